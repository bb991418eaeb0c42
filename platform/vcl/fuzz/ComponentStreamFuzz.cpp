// A component stream is read from whatever bytes it is given: a description a program
// embeds, or one written by someone else. Reading must end in a component or in one of
// the library's own exceptions (StreamFuzzing.h says what else is checked); anything else
// (a crash, a sanitizer report, a foreign exception) is a fault.

#include <cstdint>
#include <string>
#include <vector>

#include "StreamFuzzing.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

namespace {

// The root a stream is read into: a plain form ("TForm" in the stream, or its ancestors)
// that offers a field and handlers of three event types by name, as a program's form does.
class TFuzzForm : public TForm {
  W9X_CLASS(TFuzzForm, TForm)
  using TForm::TForm;
  TButton* Button1 = nullptr;
  void Notify(TObject*) {}
  void CloseHandler(TObject*, TCloseAction&) {}
  void CloseQueryHandler(TObject*, bool&) {}
  static void Publish(w9x::vcl::Published<TFuzzForm>& p) {
    p.Field("Button1", &TFuzzForm::Button1);
    p.Method("Notify", &TFuzzForm::Notify);
    p.Method("CloseHandler", &TFuzzForm::CloseHandler);
    p.Method("CloseQueryHandler", &TFuzzForm::CloseQueryHandler);
  }
};
W9X_IMPLEMENT_CLASS(TFuzzForm)

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  w9x::vcl::fuzzing::StartHeadless();
  w9x::vcl::RegisterStandardControls();
  TFuzzForm::StaticClass();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> image(data, data + size);

  // The compiler's view of the same bytes: text or an error, never a crash.
  std::string error;
  const std::string text = w9x::formc::BinaryToText(image, &error);
  if (!text.empty()) (void)w9x::formc::TextToBinary(text);

  // The form is made directly, not through the registry: it has no description to read.
  w9x::vcl::fuzzing::CheckStream(image, [] { return new TFuzzForm(nullptr); });
  return 0;
}
