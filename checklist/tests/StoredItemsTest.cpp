// The check list box's stored items: the bytes of "InternalVersion" and "Strings", long
// texts, a round trip through a form's stream, and the older versions still read.
#include <cstring>

#include "CheckListTestSupport.h"
#include "FormText.h"

// A check list box that counts the state changes it reports, so that a stream can create it.
class TCountingCheckListBox : public TmyCheckListBox {
  W9X_CLASS(TCountingCheckListBox, TmyCheckListBox)
  using TmyCheckListBox::TmyCheckListBox;
  // Static, because the stream creates the control itself and a test has no object to ask until
  // loading is over. It is shared by all instances, so it must be set to 0 before each load that
  // is to be counted.
  static inline int stateChanges = 0;

 protected:
  void StateChange(int index) override {
    ++stateChanges;
    inherited::StateChange(index);
  }
};
W9X_IMPLEMENT_CLASS(TCountingCheckListBox)

namespace checklist::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that value tags, numbers and characters can stand in one list; each is cut to its
// low byte.
void Put(Bytes& b, std::initializer_list<int> values) {
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
}
// Writes one length byte and then the characters, without a terminator. The text may have at most
// 255 characters, since a length of 256 would be stored as 0.
void PutStr(Bytes& b, const std::string& s) {
  b.push_back(static_cast<std::uint8_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

// The literals are split after an escape because a following b, e or f would be taken as a further
// hex digit. Each umlaut is one byte, which makes the first text 33 bytes long.
const char* const kSteps[] = {"Initiiere Zugriff \xFC" "ber VWIN32.VxD",
                              "\xDC" "berpr\xFC" "fe Diskettenformat",
                              "\xDC" "berpr\xFC" "fe Inhalt der Diskette",
                              "Formatiere logisch",
                              "\xDC" "berpr\xFC" "fe Oberfl\xE4" "che",
                              "Korrigiere Fehler",
                              "Schreibe korrigierte FAT"};

class StoredItemsTest : public ListBoxTest {
 protected:
  // What the control adds to its stream after its published properties.
  static Bytes Defined(TmyCheckListBox* box) {
    TMemoryStream stream;
    TWriter writer(stream);
    box->DefineProperties(writer);
    return stream.Bytes();
  }
  static Bytes InternalVersion(int version) {
    Bytes b;
    PutStr(b, "InternalVersion");
    // An 8-bit value is signed and ends at 127, so larger versions take the 16-bit form, low byte
    // first: 202 becomes CA 00 and 300 becomes 2C 01.
    if (version < 128)
      Put(b, {vaInt8, version});
    else
      Put(b, {vaInt16, version & 0xFF, version >> 8});
    return b;
  }
  // A form holding one counting check list "Steps" whose properties are `props`.
  TCountingCheckListBox* Load(const Bytes& props) {
    // The image starts with the signature, then the form's class name, its own name and a 0 that
    // closes its empty property list. The child follows in the same layout.
    Bytes image{'T', 'P', 'F', '0'};
    PutStr(image, "TForm");
    PutStr(image, "Stored");
    Put(image, {0});
    PutStr(image, "TCountingCheckListBox");
    PutStr(image, "Steps");
    image.insert(image.end(), props.begin(), props.end());
    // The three zeros close, in turn, the child's properties, the child's own list of children and
    // the form's list of children.
    Put(image, {0, 0, 0});
    // The reader has to create the control from its class name alone, so the class is touched
    // before reading starts.
    TCountingCheckListBox::StaticClass();
    TCountingCheckListBox::stateChanges = 0;
    // A test may load more than once. The form has no owner, so the previous one is freed here,
    // and pointers into it are dead from then on.
    if (stored) stored->Free();
    // The form is kept in the member before reading begins. If reading throws, a test can still
    // look at what was loaded, and TearDown still frees it.
    stored = Create<TForm>(nullptr);
    w9x::vcl::ReadComponentImage(image, stored);
    return dynamic_cast<TCountingCheckListBox*>(stored->FindComponent("Steps"));
  }
  void TearDown() override {
    if (stored) stored->Free();
    ListBoxTest::TearDown();
  }
  TForm* stored = nullptr;
};

TEST_F(StoredItemsTest, EmptyListStoresOnlyItsVersion) {
  auto* box = Make<TmyCheckListBox>();
  EXPECT_EQ(Defined(box), InternalVersion(202));
  // One length byte, 15 letters, one tag and two value bytes make 19. Index 16 is therefore the
  // tag of the 16-bit integer.
  EXPECT_EQ(InternalVersion(202).size(), 19u);
  EXPECT_EQ(InternalVersion(202)[16], 0x03);
}

TEST_F(StoredItemsTest, StepListBytes) {
  auto* box = Make<TmyCheckListBox>();
  for (const char* s : kSteps) box->Items()->Add(s);
  // The expected layout is the version, the property name, a list opener, then text, state and
  // enabled flag for each item, and a closing null.
  Bytes expected = InternalVersion(202);
  PutStr(expected, "Strings");
  Put(expected, {vaList});
  for (const char* s : kSteps) {
    Put(expected, {vaString});
    PutStr(expected, s);
    Put(expected, {vaInt8, 0, vaTrue});
  }
  Put(expected, {vaNull});
  Bytes written = Defined(box);
  EXPECT_EQ(written, expected);
  // The first item as it stands in the status window's form: 06 21, 33 characters, 02 00 09.
  const Bytes first(written.begin() + 19 + 8 + 1, written.begin() + 19 + 8 + 1 + 38);
  EXPECT_EQ(first[0], 0x06);
  EXPECT_EQ(first[1], 0x21);
  EXPECT_EQ(std::memcmp(first.data() + 2, kSteps[0], 33), 0);
  EXPECT_EQ(Bytes(first.end() - 3, first.end()), (Bytes{0x02, 0x00, 0x09}));
}

TEST_F(StoredItemsTest, LongTextsAndStatesInTheStream) {
  auto* box = Make<TmyCheckListBox>();
  // 255 is the longest text a one-byte length can hold. With 256 the writer must change to the
  // long string tag, whose length takes four bytes, low byte first: 00 01 00 00.
  box->Items()->Add(std::string(255, 's'));
  box->Items()->Add(std::string(256, 'l'));
  box->SetState(1, cbGrayed);
  box->SetItemEnabled(1, false);
  Bytes w = Defined(box);
  Bytes shortItem{vaString, 255};
  EXPECT_TRUE(std::search(w.begin(), w.end(), shortItem.begin(), shortItem.end()) != w.end());
  Bytes longItem{vaLString, 0x00, 0x01, 0x00, 0x00, 'l'};
  auto at = std::search(w.begin(), w.end(), longItem.begin(), longItem.end());
  ASSERT_NE(at, w.end());
  // Skipping the tag, the four length bytes and the 256 characters leads to the item's state, 2
  // for grayed, and its enabled flag.
  EXPECT_EQ(Bytes(at + 5 + 256, at + 5 + 256 + 3), (Bytes{vaInt8, 2, vaFalse}));
}

TEST_F(StoredItemsTest, RoundTripThroughAFormKeepsTextsAndLooks) {
  auto* box = Make<TmyCheckListBox>();
  // The copy is looked up by this name after reading, so the control can't stay unnamed.
  box->SetName("Steps");
  // Every item gets a data word other than null, so that the null found in the copy shows the
  // words were really left out.
  for (const char* s : kSteps) box->Items()->AddObject(s, reinterpret_cast<TObject*>(static_cast<LONG_PTR>(9)));
  box->SetState(1, cbChecked);
  box->SetState(2, cbGrayed);
  box->SetItemEnabled(3, false);
  Bytes image = w9x::vcl::WriteComponentImage(form);
  auto* back = Create<TForm>(nullptr);
  w9x::vcl::ReadComponentImage(image, back);
  auto* copy = dynamic_cast<TmyCheckListBox*>(back->FindComponent("Steps"));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->Items()->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(copy->Items()->Get(i), kSteps[i]);
    EXPECT_EQ(copy->GetState(i), box->GetState(i));
    EXPECT_EQ(copy->GetItemEnabled(i), box->GetItemEnabled(i));
    EXPECT_EQ(copy->Items()->Objects(i), nullptr) << "data words are not stored";
  }
  EXPECT_EQ(copy->StreamVersion(), 202);
  back->Free();
}

TEST_F(StoredItemsTest, LoadingTheStepListRaisesNoStateChange) {
  Bytes props = InternalVersion(202);
  PutStr(props, "Strings");
  Put(props, {vaList});
  for (const char* s : kSteps) {
    Put(props, {vaString});
    PutStr(props, s);
    Put(props, {vaInt8, 0, vaTrue});
  }
  Put(props, {vaNull});
  auto* box = Load(props);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Items()->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(box->GetState(i), cbUnchecked);
    EXPECT_TRUE(box->GetItemEnabled(i));
  }
  // The first list holds only default states, which would change nothing even if set. A checked
  // item shows that a real change of state during loading stays silent too.
  Bytes checked = InternalVersion(202);
  PutStr(checked, "Strings");
  Put(checked, {vaList, vaString});
  PutStr(checked, "a");
  Put(checked, {vaInt8, 1, vaTrue, vaNull});
  box = Load(checked);
  EXPECT_EQ(box->GetState(0), cbChecked);
  EXPECT_EQ(TCountingCheckListBox::stateChanges, 0) << "no events while the stream is read";
  // The same counter must move for a change made after loading, otherwise the 0 above would prove
  // nothing.
  box->SetState(0, cbUnchecked);
  EXPECT_EQ(TCountingCheckListBox::stateChanges, 1);
}

TEST_F(StoredItemsTest, StatusWindowDescriptionLoadsAndWritesBack) {
  // As the German status window describes its step list (UTF-8 text).
  const std::string text =
      "object Stored: TForm\n"
      "  object ExCheckListBox1: TCountingCheckListBox\n"
      "    Left = 120\n    Top = 64\n    Width = 281\n    Height = 105\n"
      "    Color = clBtnFace\n    ItemHeight = 13\n    TabOrder = 1\n"
      "    Hint = 'Zeigt die Aktionen die durchgef\xC3\xBChrt werden'\n"
      "    InternalVersion = 202\n"
      "    Strings = (\n"
      "      'Initiiere Zugriff \xC3\xBC" "ber VWIN32.VxD'\n      0\n      True\n"
      "      'Formatiere logisch'\n      0\n      True)\n"
      "  end\n"
      "end\n";
  // The description is compiled to the binary form first, so this test covers the path from text
  // through the reader to the control and back.
  w9x::formc::Result compiled = w9x::formc::TextToBinary(text);
  ASSERT_EQ(compiled.error, "");
  TCountingCheckListBox::StaticClass();
  TCountingCheckListBox::stateChanges = 0;
  stored = Create<TForm>(nullptr);
  w9x::vcl::ReadComponentImage(compiled.stream, stored);
  auto* box = dynamic_cast<TCountingCheckListBox*>(stored->FindComponent("ExCheckListBox1"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Left(), 120);
  EXPECT_EQ(box->Width(), 281);
  EXPECT_EQ(box->Color(), clBtnFace);
  // The two UTF-8 bytes of the umlaut have become the single byte FC.
  EXPECT_EQ(box->Hint(), "Zeigt die Aktionen die durchgef\xFChrt werden");
  ASSERT_EQ(box->Items()->Count(), 2);
  EXPECT_EQ(box->Items()->Get(0), kSteps[0]);
  EXPECT_EQ(box->GetState(1), cbUnchecked);
  EXPECT_EQ(TCountingCheckListBox::stateChanges, 0);

  std::string back = w9x::formc::BinaryToText(w9x::vcl::WriteComponentImage(stored));
  EXPECT_NE(back.find("InternalVersion = 202"), std::string::npos) << back;
  // The search can't be misled by the ItemHeight property, because that name doesn't contain
  // "Items".
  EXPECT_EQ(back.find("Items"), std::string::npos) << "the items travel only in Strings";
  EXPECT_NE(back.find("Strings = ("), std::string::npos) << back;
}

TEST_F(StoredItemsTest, OnlyAColourOtherThanTheWindowColourIsWritten) {
  struct Case {
    TColor color;
    const char* written;  // nullptr: no Color line
  };
  // The window colour is the control's default, so it is left out of the stream and must come back
  // on reading without a line of its own.
  for (Case c : {Case{clWindow, nullptr}, Case{clBtnFace, "Color = clBtnFace"}}) {
    auto* box = Make<TmyCheckListBox>();
    box->SetName("Steps");
    box->SetColor(c.color);
    std::string text = w9x::formc::BinaryToText(w9x::vcl::WriteComponentImage(form));
    // Text before the control is dropped, so that a Color line of the form itself isn't taken for
    // the control's.
    std::string own = text.substr(text.find("object Steps"));
    if (c.written)
      EXPECT_NE(own.find(c.written), std::string::npos) << own;
    else
      EXPECT_EQ(own.find("Color"), std::string::npos) << own;
    auto* back = Create<TForm>(nullptr);
    w9x::vcl::ReadComponentImage(w9x::vcl::WriteComponentImage(form), back);
    auto* copy = dynamic_cast<TmyCheckListBox*>(back->FindComponent("Steps"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Color(), c.color);
    back->Free();
    // The next pass puts another control named "Steps" on the same form, so this one has to go
    // first.
    box->Free();
  }
}

TEST_F(StoredItemsTest, OlderVersionsAreRead) {
  struct Case {
    const char* what;
    int version;  // -1: no "InternalVersion"
    Bytes record;
    TCheckState state;
    bool enabled;
  };
  const Case cases[] = {
      {"no version: checked, enabled", -1, {vaTrue, vaFalse}, cbChecked, false},
      {"150: checked, enabled, state", 150, {vaFalse, vaTrue, vaInt8, 2}, cbGrayed, true},
      {"300 as 202: state, enabled", 300, {vaInt8, 1, vaFalse}, cbChecked, false},
      {"202 with a wide integer", 202, {vaInt32, 2, 0, 0, 0, vaTrue}, cbGrayed, true},
  };
  for (const Case& c : cases) {
    Bytes props = c.version < 0 ? Bytes{} : InternalVersion(c.version);
    PutStr(props, "Strings");
    Put(props, {vaList, vaString});
    PutStr(props, "Schritt");
    props.insert(props.end(), c.record.begin(), c.record.end());
    Put(props, {vaNull});
    auto* box = Load(props);
    ASSERT_NE(box, nullptr) << c.what;
    // A stream without the version property leaves the version at 0.
    EXPECT_EQ(box->StreamVersion(), c.version < 0 ? 0 : c.version) << c.what;
    ASSERT_EQ(box->Items()->Count(), 1) << c.what;
    EXPECT_EQ(box->GetState(0), c.state) << c.what;
    EXPECT_EQ(box->GetItemEnabled(0), c.enabled) << c.what;
  }
}

TEST_F(StoredItemsTest, AWrongValueEndsReadingWithTheItemsSoFar) {
  Bytes props = InternalVersion(202);
  PutStr(props, "Strings");
  Put(props, {vaList, vaString});
  PutStr(props, "gut");
  Put(props, {vaInt8, 1, vaTrue, vaString});
  PutStr(props, "schlecht");
  // A text stands where the second item's state is expected. The item's own text has been added by
  // then, so two items remain, the first one complete with its state.
  Put(props, {vaString, 1, 'x', vaTrue, vaNull});
  EXPECT_THROW(Load(props), EReadError);
  // Load threw before it could return the control, so it is fetched from the form kept in the
  // fixture.
  auto* box = dynamic_cast<TmyCheckListBox*>(stored->FindComponent("Steps"));
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->Items()->Count(), 2);
  EXPECT_EQ(box->GetState(0), cbChecked);
  EXPECT_EQ(box->Items()->UpdateCount(), 0) << "the update bracket is closed";
}

}  // namespace
}  // namespace checklist::testing
