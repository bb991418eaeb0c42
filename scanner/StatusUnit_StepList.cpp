/*
 * Changes the tick or highlight of one step in the status window's list.
 */
#include "scanner/StatusUnit.h"

void UntickStep(int item) { StatusForm->ExCheckListBox1->SetChecked(item, false); }

void TickStep(int item) { StatusForm->ExCheckListBox1->SetChecked(item, true); }

void HighlightStep(int item) { StatusForm->ExCheckListBox1->SelectItem(item, true); }
