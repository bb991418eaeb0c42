// The component stream: integer forms, defined properties, value kinds, and form
// descriptions that go through the compiler, the reader and the writer.
#include <gtest/gtest.h>

#include "FormText.h"
#include "testing/forms/FormTest.h"
#include "vcl/StdCtrls.h"

namespace {

using w9x::testing::FormTest;

// A component with published members and two defined properties of its own.
class TSample : public TComponent {
  W9X_CLASS(TSample, TComponent)
  explicit TSample(TComponent* owner) : TComponent(owner) {}
  int Count() const { return count_; }
  void SetCount(int v) { count_ = v; }
  bool Flag() const { return flag_; }
  void SetFlag(bool v) { flag_ = v; }
  TAlign Place() const { return place_; }
  void SetPlace(TAlign v) { place_ = v; }
  TStrings* Lines() const { return lines_.get(); }
  int version = 0;
  std::vector<std::pair<std::string, int>> items;
  TNotifyEvent OnPing;
  bool readingSeen = false;

  // The last argument of each call tells the writer whether there is anything to write:
  // InternalVersion goes out in every stream, Items only when the list holds something.
  void DefineProperties(TFiler& filer) override {
    // The writer puts the constant 202, not the version field. The field starts at 0, so a copy
    // that shows 202 proves that the read callback ran.
    filer.DefineProperty(
        "InternalVersion", [this](TReader& r) { version = r.ReadInteger(); },
        [](TWriter& w) { w.WriteInteger(202); }, true);
    filer.DefineProperty(
        "Items",
        [this](TReader& r) {
          // Noted while the property is being read, because the flag is gone again once
          // ReadComponentImage returns.
          readingSeen = ComponentState().Contains(csReading);
          r.ReadListBegin();
          items.clear();
          // The list carries no count; the loop stops at its end mark. Two items such as {"one",
          // 1} and {"two", 2} are four values in a row, text before number.
          while (!r.EndOfList()) {
            // The string needs a statement of its own: C++ leaves the order of evaluating
            // arguments open, so two reads inside one emplace_back call could take the number
            // first.
            std::string s = r.ReadString();
            items.emplace_back(s, r.ReadInteger());
          }
          r.ReadListEnd();
        },
        [this](TWriter& w) {
          w.WriteListBegin();
          for (auto& [s, n] : items) {
            w.WriteString(s);
            w.WriteInteger(n);
          }
          w.WriteListEnd();
        },
        !items.empty());
  }
  static void Publish(w9x::vcl::Published<TSample>& p) {
    // A property that equals its default is left out of the stream, and the reader then leaves the
    // constructor's value alone. Each default here must therefore match the initial value of its
    // field below.
    p.Int("Count", &TSample::Count, &TSample::SetCount).Default(0);
    p.Bool("Flag", &TSample::Flag, &TSample::SetFlag).Default(false);
    p.Enum("Place", &TSample::Place, &TSample::SetPlace).Default(alNone);
    // Published without a setter: the component keeps its own list, and reading fills that list in
    // place.
    p.Object("Lines", &TSample::Lines);
    p.Event("OnPing", &TSample::OnPing);
  }

 private:
  int count_ = 0;
  bool flag_ = false;
  TAlign place_ = alNone;
  std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
};
W9X_IMPLEMENT_CLASS(TSample)

// A root that offers a handler and a field for its child.
class TSampleRoot : public TComponent {
  W9X_CLASS(TSampleRoot, TComponent)
  explicit TSampleRoot(TComponent* owner) : TComponent(owner) {}
  TSample* Child = nullptr;
  int pings = 0;
  void Ping(TObject*) { ++pings; }
  static void Publish(w9x::vcl::Published<TSampleRoot>& p) {
    // The name must equal the Name of the child component, for that is how the reader finds the
    // pointer to fill. A root built in code keeps a null Child.
    p.Field("Child", &TSampleRoot::Child);
    // Makes the handler known by name, so that a line such as OnPing = Ping can be bound to this
    // root.
    p.Method("Ping", &TSampleRoot::Ping);
  }
};
W9X_IMPLEMENT_CLASS(TSampleRoot)

std::vector<std::uint8_t> Bytes(std::initializer_list<int> b) {
  std::vector<std::uint8_t> v;
  // Taking int lets character literals, value kinds and bytes above 127 stand in one braced list;
  // each is cut to eight bits here.
  for (int x : b) v.push_back(static_cast<std::uint8_t>(x));
  return v;
}

TEST(Filer, IntegersAreWrittenSmallestAndReadInEveryForm) {
  TMemoryStream out;
  TWriter w(out);
  w.WriteInteger(202);
  w.WriteInteger(-5);
  w.WriteInteger(70000);
  // The first byte of each value is its kind, and the number follows with its low byte first. 202
  // is above 127, the largest signed byte, so it takes two bytes, CA 00; -5 fits one, FB; 70000 is
  // above 32767 and takes four, 70 11 01 00.
  EXPECT_EQ(out.Bytes(), Bytes({0x03, 0xCA, 0x00, 0x02, 0xFB, 0x04, 0x70, 0x11, 0x01, 0x00}));

  // The number 7 in one, two and four bytes, then a string of length one. The reader must take the
  // wide forms too, though the writer would not choose them for 7.
  TMemoryStream in(Bytes({0x02, 0x07, 0x03, 0x07, 0x00, 0x04, 0x07, 0x00, 0x00, 0x00, 0x06, 0x01, 'x'}));
  TReader r(in);
  EXPECT_EQ(r.ReadInteger(), 7);
  EXPECT_EQ(r.ReadInteger(), 7);
  EXPECT_EQ(r.ReadInteger(), 7);
  EXPECT_THROW(r.ReadInteger(), EReadError);  // a string where an integer stands
}

TEST(Filer, StringsBooleansAndTheirKinds) {
  TMemoryStream out;
  TWriter w(out);
  w.WriteString(std::string(300, 'a'));
  // The literal is split after \xFC because the b and e that follow are hex digits and would be
  // read as part of the escape.
  w.WriteString("Initiiere Zugriff \xFC" "ber VWIN32.VxD");
  EXPECT_EQ(out.Bytes()[0], vaLString);
  // 300 characters do not fit a one-byte length, so the first string takes 1 byte of kind, 4 of
  // length and 300 of text. The second one starts at 305, with its length, 33, at 306.
  EXPECT_EQ(out.Bytes()[305], vaString);
  EXPECT_EQ(out.Bytes()[306], 33);

  TMemoryStream in(out.Bytes());
  TReader r(in);
  EXPECT_EQ(r.ReadString().size(), 300u);
  EXPECT_EQ(r.ReadString(), "Initiiere Zugriff \xFC" "ber VWIN32.VxD");

  TMemoryStream bools(Bytes({vaTrue, vaFalse, vaNil, vaInt8}));
  TReader rb(bools);
  EXPECT_TRUE(rb.ReadBoolean());
  EXPECT_FALSE(rb.ReadBoolean());
  // The third value is vaNil, which reads as false. The fourth is an integer kind, so asking for a
  // list there fails.
  EXPECT_FALSE(rb.ReadBoolean());
  EXPECT_THROW(rb.ReadListBegin(), EReadError);
}

class StreamTest : public FormTest {};

TEST_F(StreamTest, DefinedPropertiesRoundTripAndAreReadWithCsReading) {
  TSampleRoot root(nullptr);
  root.SetName("Root");
  auto* child = new TSample(&root);
  child->SetName("Child");
  child->SetCount(202);
  child->SetFlag(true);
  child->SetPlace(alClient);
  child->Lines()->Add("first");
  child->items = {{"one", 1}, {"two", 2}};
  // The root's own Child pointer is still null here; the child is written because the root owns
  // it.
  std::vector<std::uint8_t> image = w9x::vcl::WriteComponentImage(&root);

  std::string text = w9x::formc::BinaryToText(image);
  EXPECT_NE(text.find("InternalVersion = 202"), std::string::npos) << text;
  EXPECT_NE(text.find("Lines.Strings = ("), std::string::npos) << text;

  TSampleRoot copy(nullptr);
  w9x::vcl::ReadComponentImage(image, &copy);
  ASSERT_NE(copy.Child, nullptr);
  EXPECT_EQ(copy.Child->Count(), 202);
  EXPECT_TRUE(copy.Child->Flag());
  EXPECT_EQ(copy.Child->Place(), alClient);
  // Text ends every line with CR LF, the last one included.
  EXPECT_EQ(copy.Child->Lines()->Text(), "first\r\n");
  EXPECT_EQ(copy.Child->version, 202);
  EXPECT_EQ(copy.Child->items, child->items);
  EXPECT_TRUE(copy.Child->readingSeen);
  EXPECT_FALSE(copy.Child->ComponentState().Contains(csReading));
  EXPECT_FALSE(copy.Child->ComponentState().Contains(csLoading));
  // Written again, the copy gives the same stream.
  EXPECT_EQ(w9x::vcl::WriteComponentImage(&copy), image);
}

TEST_F(StreamTest, DescriptionsBindHandlersAndRejectUnknownNames) {
  // For the text to come back unchanged it must follow the writer: published properties in the
  // order of Publish, then the defined ones, no property at its default (Flag is missing for that
  // reason), and 202 as the version.
  const char* good = R"(object Root: TSampleRoot
  object Child: TSample
    Count = 3
    Place = alTop
    OnPing = Ping
    InternalVersion = 202
  end
end
)";
  w9x::formc::Result r = w9x::formc::TextToBinary(good);
  ASSERT_EQ(r.error, "");
  TSampleRoot root(nullptr);
  w9x::vcl::ReadComponentImage(r.stream, &root);
  ASSERT_NE(root.Child, nullptr);
  root.Child->OnPing(root.Child);
  EXPECT_EQ(root.pings, 1);
  // The description comes back as it was written.
  EXPECT_EQ(w9x::formc::BinaryToText(w9x::vcl::WriteComponentImage(&root)), good);

  // Each text is well formed, so the compiler takes it; the class, property, handler, enum value
  // or value type is checked against the real classes only when the stream is read.
  const char* bad[] = {
      "object Root: TSampleRoot\n object X: TNoSuchClass\n end\nend\n",
      "object Root: TSampleRoot\n object Child: TSample\n Colour = 1\n end\nend\n",
      "object Root: TSampleRoot\n object Child: TSample\n OnPing = NoSuchHandler\n end\nend\n",
      "object Root: TSampleRoot\n object Child: TSample\n Place = alNowhere\n end\nend\n",
      "object Root: TSampleRoot\n object Child: TSample\n Count = 'three'\n end\nend\n",
  };
  for (const char* text : bad) {
    w9x::formc::Result b = w9x::formc::TextToBinary(text);
    ASSERT_EQ(b.error, "") << text;
    TSampleRoot other(nullptr);
    EXPECT_THROW(w9x::vcl::ReadComponentImage(b.stream, &other), EFilerError) << text;
  }
}

TEST(FormCompiler, TextsAndErrors) {
  // Joined parts become one string: #252 is ü, and the doubled quote stands for a single one. The
  // way back gives one literal in UTF-8, with the quote doubled again.
  w9x::formc::Result r = w9x::formc::TextToBinary(
      "object F: TForm\n  Caption = 'Gr' + #252 + '''n' + 'ä'\n  Items = ('a' 'b')\nend\n");
  ASSERT_EQ(r.error, "");
  std::string text = w9x::formc::BinaryToText(r.stream);
  EXPECT_NE(text.find("Caption = 'Gr\xC3\xBC''n\xC3\xA4'"), std::string::npos) << text;
  EXPECT_NE(text.find("Items = (\n    'a'\n    'b')"), std::string::npos) << text;
  // The string left open is on the second line, and the message begins with that line number.
  EXPECT_EQ(w9x::formc::TextToBinary("object F: TForm\n  Caption = 'x\nend\n").error.substr(0, 2), "2:");
  EXPECT_NE(w9x::formc::TextToBinary("object F: TForm\n  Caption = '\xE2\x82\xAC\xE2\x98\x83'\nend\n").error, "");
}

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

TEST(FormCompiler, NumbersOutOfRangeAndDeepNestingAreErrors) {
  struct Case {
    std::string text;
    const char* error;  // a part of the message; empty: compiles
  };
  // With the form around them, 63 panels make 64 levels, the deepest that compiles. One more panel
  // makes 65 and must be refused.
  const std::string deep = Repeat("object P: TPanel\n", 63);
  const Case cases[] = {
      {"object F: TForm\n  Ratio = 1e999\nend\n", "outside the range of a double"},
      {"object F: TForm\n  Tag = 99999999999999999999\nend\n", "outside the 32-bit range"},
      {"object F: TForm\n  Tag = 4294967296\nend\n", "outside the 32-bit range"},
      {"object F: TForm\n" + deep + Repeat("end\n", 64), ""},
      {"object F: TForm\n" + deep + "object P: TPanel\n" + Repeat("end\n", 65), "nested deeper than 64 levels"},
      {"object F: TForm\n  Items = " + Repeat("(", 100000) + Repeat(")", 100000) + "\nend\n",
       "nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    w9x::formc::Result r = w9x::formc::TextToBinary(c.text);
    if (*c.error == '\0') {
      EXPECT_EQ(r.error, "") << c.text.substr(0, 60);
      // What compiles goes back to text.
      std::string error;
      // An empty text means that the conversion failed; the reason is then in error, which is
      // filled before the message is built.
      EXPECT_NE(w9x::formc::BinaryToText(r.stream, &error), "") << error;
    } else {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
}

// A stream of `levels` panels below a form, each inside the one before.
std::vector<std::uint8_t> NestedPanels(int levels) {
  // After the signature come the length-prefixed class name, an empty component name and a vaNull
  // that ends the empty property list.
  std::vector<std::uint8_t> b{'T', 'P', 'F', '0', 5, 'T', 'F', 'o', 'r', 'm', 0, vaNull};
  for (int i = 0; i < levels; ++i) b.insert(b.end(), {6, 'T', 'P', 'a', 'n', 'e', 'l', 0, vaNull});
  // Every object also needs a vaNull to end its list of children. As each panel sits inside the
  // one before, all of these gather at the end: one panel below the form needs two, so the count
  // is levels + 1.
  b.insert(b.end(), static_cast<std::size_t>(levels) + 1, vaNull);
  return b;
}

TEST_F(StreamTest, DeepStreamsAreRefusedBeforeTheStackRunsOut) {
  // TPanel must be known to the reader, or the streams would fail for the unknown class and say
  // nothing about depth.
  w9x::vcl::RegisterStandardControls();
  struct Case {
    int levels;
    bool reads;
  };
  for (const Case c : {Case{63, true}, Case{64, false}, Case{100000, false}}) {
    const std::vector<std::uint8_t> image = NestedPanels(c.levels);
    auto* form = new TForm(nullptr);
    if (c.reads) {
      EXPECT_NO_THROW(w9x::vcl::ReadComponentImage(image, form)) << c.levels;
      // The form owns the panels at every depth, though only the first is directly inside it, so
      // the count equals the number of levels.
      EXPECT_EQ(form->ComponentCount(), c.levels);
    } else {
      EXPECT_THROW(w9x::vcl::ReadComponentImage(image, form), EReadError) << c.levels;
    }
    form->Free();
    std::string error;
    // The conversion to text must draw the line at the same depth as the reader: its result is
    // empty exactly where reading throws.
    EXPECT_EQ(w9x::formc::BinaryToText(image, &error).empty(), !c.reads) << c.levels << ": " << error;
  }
}

}  // namespace
