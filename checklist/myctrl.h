#pragma once
// The unit myctrl: the display-only check list box on which the German scanner build keeps
// its step list, with the list box control and the item store it builds on.

#include "checklist/myctrl_CheckListBox.h"
#include "checklist/myctrl_CustomListBox.h"
#include "checklist/myctrl_ListBoxStrings.h"
