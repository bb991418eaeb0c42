#pragma once
// The form descriptions embedded in a program. formc generates, per description, a source
// that holds the binary stream and registers it here (as an RCDATA resource named after
// the form's class) together with the class, which it thereby links into the program.

#include <cstddef>
#include <string>
#include <vector>

#include "vcl/TypInfo.h"
#include "win32/Resources.h"

namespace w9x::vcl {

using ClassAccessor = const TMetaClass& (*)();

struct DescribedForm {
  std::string className;
  ClassAccessor cls;
};

struct FormRegistrar {
  FormRegistrar(const w9x::win32::ResourceEntry* entry, const char* className, ClassAccessor cls);
};

const std::vector<DescribedForm>& DescribedForms();

}  // namespace w9x::vcl
