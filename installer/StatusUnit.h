#pragma once
// The progress dialog of the installer and of both uninstaller builds: a heading, the name
// of the file being handled, the bar, and the conversation with the Program Manager that
// connects when the dialog is created at start-up. Each program brings its own description
// (texts and layout); the class is one.

#include "vcl/Forms.h"

class TLabel;
class TProgressBar;
class TDdeClientConv;

class TStatusForm : public TForm {
  W9X_CLASS(TStatusForm, TForm)
  explicit TStatusForm(TComponent* owner) : TForm(owner) {}

  TLabel* Label1 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label3 = nullptr;
  TProgressBar* ProgressBar2 = nullptr;
  TDdeClientConv* DDEClient = nullptr;

  static void Publish(w9x::vcl::Published<TStatusForm>& p);
};

extern TStatusForm* StatusForm;

namespace w9x::installer {

// Lets the progress dialog handle one waiting message of its own (a paint, as a rule),
// without key translation; nothing when none waits. The runs call it after each file, so
// that the file name and the bar show while the loop holds the thread.
void DispatchStatusMessage();

// Sends a Program Manager command over the dialog's conversation through the fixed command
// buffer, without waiting for an answer. A command longer than the buffer is not sent.
void SendProgmanCommand(const std::string& command);

}  // namespace w9x::installer
