#include "scanner/StatusUnit.h"

// The check list control's states: 0 unchecked, 1 checked. Its SelectItem raises the
// list-index error for an index outside the list; the check only names its seven steps.
void UntickStep(int item) { StatusForm->ExCheckListBox1->SetState(item, cbUnchecked); }

void TickStep(int item) { StatusForm->ExCheckListBox1->SetState(item, cbChecked); }

void HighlightStep(int item) { StatusForm->ExCheckListBox1->SelectItem(item, true); }
