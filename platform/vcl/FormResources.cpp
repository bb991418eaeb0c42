/*
 * Keeps the list of form classes that have an embedded description and can test-create them.
 * FormRegistrar registers a description as a resource and adds its class to the list; CheckForms
 * then creates and frees each listed form in check mode, turning any caught exception into exit
 * code 1.
 */
#include "vcl/FormResources.h"

#include <cstdio>

#include "vcl/Forms.h"

namespace w9x::vcl {

namespace {
std::vector<DescribedForm>& Forms() {
  // Built on first use, so a registrar run during static initialisation finds it ready.
  static std::vector<DescribedForm> forms;
  return forms;
}
}  // namespace

FormRegistrar::FormRegistrar(const w9x::win32::ResourceEntry* entry, const char* className, ClassAccessor cls) {
  w9x::win32::RegisterResources(entry, 1);
  for (const DescribedForm& f : Forms())
    if (f.className == className) return;
  Forms().push_back(DescribedForm{className, cls});
}

const std::vector<DescribedForm>& DescribedForms() { return Forms(); }

int CheckForms(int, char**) {
  SetFormCheckMode(true);
  int failures = 0;
  for (const DescribedForm& f : DescribedForms()) {
    try {
      TComponent* form = f.cls().Create(Application);
      form->Free();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "form description of %s: %s\n", f.className.c_str(), e.what());
      ++failures;
    }
  }
  SetFormCheckMode(false);
  if (failures == 0) std::printf("%zu form descriptions checked\n", DescribedForms().size());
  return failures == 0 ? 0 : 1;
}

}  // namespace w9x::vcl
