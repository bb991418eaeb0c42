// TmyCheckListBox: the strings class that keeps states on exchange and move, assigning
// Items, and the control's own stored format ("InternalVersion" and "Strings").
#include "checklist/myctrl_CheckListBox.h"
#include "vcl/Filer.h"

W9X_IMPLEMENT_CLASS(TCheckListBoxStrings)

namespace {
// The version this control writes; older ones are still read.
constexpr int kInternalVersion = 202;

// BeginUpdate, and EndUpdate on every way out.
struct UpdateBracket {
  explicit UpdateBracket(TStrings* s) : strings(s) { strings->BeginUpdate(); }
  ~UpdateBracket() { strings->EndUpdate(); }
  UpdateBracket(const UpdateBracket&) = delete;
  UpdateBracket& operator=(const UpdateBracket&) = delete;
  TStrings* strings;
};

struct ItemLook {
  TCheckState state;
  bool enabled;
};
ItemLook LookOf(TmyCheckListBox* box, int index) { return {box->GetState(index), box->GetItemEnabled(index)}; }
void Apply(TmyCheckListBox* box, int index, ItemLook look) {
  box->SetState(index, look.state);
  box->SetItemEnabled(index, look.enabled);
}
}  // namespace

// ---- TCheckListBoxStrings --------------------------------------------------------------
// The platform's exchange and move put texts back by deleting and inserting, which gives
// the items fresh objects; the looks are read before and set again after.
void TCheckListBoxStrings::Exchange(int index1, int index2) {
  auto* box = static_cast<TmyCheckListBox*>(ListBox);
  ItemLook first = LookOf(box, index1);
  ItemLook second = LookOf(box, index2);
  TExListBoxStrings::Exchange(index1, index2);
  Apply(box, index1, second);
  Apply(box, index2, first);
}

void TCheckListBoxStrings::Move(int curIndex, int newIndex) {
  auto* box = static_cast<TmyCheckListBox*>(ListBox);
  ItemLook look = LookOf(box, curIndex);
  TExListBoxStrings::Move(curIndex, newIndex);
  Apply(box, newIndex, look);
}

// ---- Assigning Items -------------------------------------------------------------------
void TmyCheckListBox::SetItems(TStrings* value) {
  UpdateBracket bracket(Items());
  inherited::SetItems(value);
  auto* strings = dynamic_cast<TExListBoxStrings*>(value);
  auto* source = strings ? dynamic_cast<TmyCheckListBox*>(strings->ListBox) : nullptr;
  if (!source) return;
  int count = Items()->Count();
  int sourceCount = strings->Count();
  for (int i = 0; i < count && i < sourceCount; ++i) Apply(this, i, LookOf(source, i));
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
  UpdateBracket bracket(Items());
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
