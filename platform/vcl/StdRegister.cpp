/*
 * Passes the listed component classes to RegisterClasses in one call; they are template arguments,
 * so a class added to the list needs its header included here.
 */
#include "vcl/Buttons.h"
#include "vcl/CheckLst.h"
#include "vcl/ComCtrls.h"
#include "vcl/DdeMan.h"
#include "vcl/ExtCtrls.h"
#include "vcl/FileCtrl.h"
#include "vcl/StdCtrls.h"

namespace w9x::vcl {

void RegisterStandardControls() {
  RegisterClasses<TLabel, TEdit, TButton, TRadioButton, TGroupBox, TListBox, TComboBox, TBitBtn, TCheckListBox,
                  TProgressBar, TBevel, TPanel, TImage, TRadioGroup, TTimer, TDirectoryListBox, TDriveComboBox,
                  TDdeClientConv>();
}

}  // namespace w9x::vcl
