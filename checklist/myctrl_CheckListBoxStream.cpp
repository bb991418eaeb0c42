// TmyCheckListBox: the strings class that keeps states on exchange and move, assigning
// Items, and the control's own stored format ("InternalVersion" and "Strings").
#include "checklist/myctrl_CheckListBox.h"
#include "vcl/Filer.h"

W9X_IMPLEMENT_CLASS(TCheckListBoxStrings)

namespace {
// The version this control writes; older ones are still read.
constexpr int kInternalVersion = 202;

}  // namespace

// ---- TCheckListBoxStrings --------------------------------------------------------------
// The platform's exchange and move put texts back by deleting and inserting, which gives
// the items fresh objects; the looks are read before and set again after.
void TCheckListBoxStrings::Exchange(int index1, int index2) {
  auto* box = static_cast<TmyCheckListBox*>(ListBox);
  const auto first = box->LookAt(index1);
  const auto second = box->LookAt(index2);
  TExListBoxStrings::Exchange(index1, index2);
  box->ApplyLook(index1, second);
  box->ApplyLook(index2, first);
}

void TCheckListBoxStrings::Move(int curIndex, int newIndex) {
  auto* box = static_cast<TmyCheckListBox*>(ListBox);
  const auto look = box->LookAt(curIndex);
  TExListBoxStrings::Move(curIndex, newIndex);
  box->ApplyLook(newIndex, look);
}

// ---- Assigning Items -------------------------------------------------------------------
void TmyCheckListBox::SetItems(TStrings* value) {
  w9x::vcl::UpdateBracket bracket(*Items());
  auto* strings = dynamic_cast<TExListBoxStrings*>(value);
  auto* source = strings ? dynamic_cast<TmyCheckListBox*>(strings->ListBox) : nullptr;
  if (!source || source == this) return inherited::SetItems(value);
  // The items are added one by one, as the base's assignment does; a sorted list chooses
  // each place, and the source item's look goes with its own item.
  Items()->Clear();
  placedLooks_.clear();
  const int sourceCount = strings->Count();
  for (int i = 0; i < sourceCount; ++i) {
    const int at = Items()->AddObject(strings->Strings(i), strings->Objects(i));
    placedLooks_[GetItemObject(at)] = source->LookAt(i);
  }
  ApplyPlacedLooks();
}

// ---- The stored format -----------------------------------------------------------------
void TmyCheckListBox::DefineProperties(TFiler& filer) {
  inherited::DefineProperties(filer);
  filer.DefineProperty(
      "InternalVersion", [this](TReader& r) { ReadInternalVersion(r); },
      [this](TWriter& w) { WriteInternalVersion(w); }, true);
  // Only a writer asks whether there are items: a reader must not make the window early.
  bool hasItems = dynamic_cast<TWriter*>(&filer) != nullptr && Items()->Count() > 0;
  filer.DefineProperty(
      "Strings", [this](TReader& r) { ReadStrings(r); }, [this](TWriter& w) { WriteStrings(w); }, hasItems);
}

void TmyCheckListBox::WriteInternalVersion(TWriter& writer) { writer.WriteInteger(kInternalVersion); }

void TmyCheckListBox::ReadInternalVersion(TReader& reader) { streamVersion_ = reader.ReadInteger(); }

void TmyCheckListBox::WriteStrings(TWriter& writer) {
  writer.WriteListBegin();
  int count = Items()->Count();
  for (int i = 0; i < count; ++i) {
    writer.WriteString(Items()->Get(i));
    writer.WriteInteger(GetState(i));
    writer.WriteBoolean(GetItemEnabled(i));
  }
  writer.WriteListEnd();
}

void TmyCheckListBox::ReadStrings(TReader& reader) {
  w9x::vcl::UpdateBracket bracket(*Items());
  reader.ReadListBegin();
  Clear();
  while (!reader.EndOfList()) {
    int index = Items()->Add(reader.ReadString());
    if (streamVersion_ >= kInternalVersion) {
      SetState(index, static_cast<TCheckState>(reader.ReadInteger()));
      SetItemEnabled(index, reader.ReadBoolean());
    } else if (streamVersion_ >= 1) {
      // Versions before the state integer came first; the integer decides.
      SetChecked(index, reader.ReadBoolean());
      SetItemEnabled(index, reader.ReadBoolean());
      SetState(index, static_cast<TCheckState>(reader.ReadInteger()));
    } else {
      SetChecked(index, reader.ReadBoolean());
      SetItemEnabled(index, reader.ReadBoolean());
    }
  }
  reader.ReadListEnd();
}
