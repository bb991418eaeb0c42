#include "ProgmanFixture.h"

#include "progman/AtomicFile.h"
#include "progman/Commands.h"
#include "progman/HostCommand.h"

#include <cstdlib>
#include <map>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace w9x::progman::testing {
namespace {

using Files = std::vector<fs::path>;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// desktop-file-validate checks desktop and directory entries (not menus); where it is not
// installed, nothing is checked.
void ExpectValid(const fs::path& file) {
  // Static, so the shell is asked once per run of the test program and not for every file.
  static const bool installed =
      std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0;
  if (!installed || file.extension() == ".menu") return;
  // The single quotes keep blanks in the path together for the shell; the path itself must hold no
  // apostrophe.
  const std::string command = "desktop-file-validate '" + file.string() + "'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
}

TEST_F(ProgmanTest, CreateAddAndDeleteAGroup) {
  const fs::path scanner = MakeFile("Programme/Orbelin Tools/VARNEL.EXE", true);
  const fs::path readme = MakeFile("Programme/Orbelin Tools/LIESMICH.TXT", false);
  ProgramManager manager = NewManager();
  std::optional<std::string> selected;
  // As the installer sends them: one command an execute, the folder with a blank and not
  // quoted apart from the whole, the caption bare; Windows-1252 texts.
  EXPECT_TRUE(manager.Execute("[CreateGroup(\"Orbelin Gr\xFC" "n\")]", &selected));
  EXPECT_TRUE(manager.Execute(
      "[AddItem(\"C:\\Programme\\Orbelin Tools\\VARNEL.EXE\",Varnel - Diskettenpr\xFC" "fer)]",
      &selected));
  EXPECT_TRUE(manager.Execute(
      "[AddItem(\"C:\\Programme\\Orbelin Tools\\LIESMICH.TXT\",Lies mich)]\r\n"
      "[ADDITEM(\"C:\\Programme\\Orbelin Tools\\VARNEL.EXE /e 100%\")]",
      &selected));
  ASSERT_EQ(manager.Groups().size(), 1u);
  ASSERT_EQ(manager.Groups()[0].items.size(), 3u);
  EXPECT_EQ(manager.Groups()[0].items[2].name, "VARNEL");  // no caption: the file's name

  const Files files = FilesOutsidePrefix();
  ASSERT_EQ(files.size(), 5u);  // directory entry, merge file, three items
  std::string entries;
  for (const auto& f : files) {
    EXPECT_TRUE(f.string().rfind((data_ / "applications").string(), 0) == 0 ||
                f.string().rfind((data_ / "desktop-directories").string(), 0) == 0 ||
                f.string().rfind((config_ / "menus" / "applications-merged").string(), 0) == 0)
        << f;
    ExpectValid(f);
    entries += Read(f);
  }
  EXPECT_TRUE(Contains(entries, "Name=Orbelin Gr\xC3\xBCn\n"));
  EXPECT_TRUE(Contains(entries, "Name=Varnel - Diskettenpr\xC3\xBC" "fer\n"));
  EXPECT_TRUE(Contains(entries, "Exec=\"" + scanner.string() + "\"\n"));
  EXPECT_TRUE(Contains(entries, "Exec=\"" + scanner.string() + "\" /e 100%%\n"));
  EXPECT_TRUE(Contains(entries, "Exec=xdg-open \"" + readme.string() + "\"\n"));
  EXPECT_TRUE(Contains(entries, "Path=" + scanner.parent_path().string() + "\n"));
  EXPECT_TRUE(Contains(entries, "<Filename>"));

  // Deleting takes every file of the group with it, and nothing else.
  EXPECT_TRUE(manager.Execute("[DeleteGroup(\"ORBELIN GR\xDCN\")]", &selected));
  EXPECT_TRUE(manager.Groups().empty());
  EXPECT_EQ(FilesOutsidePrefix(), Files{});
  EXPECT_FALSE(manager.Execute("[AddItem(\"C:\\X.EXE\",X)]", &selected));  // selection gone
}

TEST_F(ProgmanTest, ExecLinesAreQuotedForDesktopEntries) {
  struct Case {
    const char* commandLine;
    const char* exec;
  };
  // Drive Z: stands for the root, so Z:\bin\sh becomes /bin/sh. Arguments with reserved characters
  // get double quotes, and inside these a backslash, a dollar sign or a quote is escaped: a\b
  // becomes "a\\b". A drive that is not mapped keeps its DOS path, which is then quoted for its
  // backslashes.
  const Case cases[] = {
      {"Z:\\bin\\sh -c \"echo $HOME\"", "/bin/sh -c \"echo \\$HOME\""},
      {"\"Z:\\bin\\sh\" a\\b 50% 'q' x;y", "/bin/sh \"a\\\\b\" 50%% \"'q'\" \"x;y\""},
      {"Z:\\bin\\..\\..\\bin\\sh \"a \\\"b\\\"\"", "/bin/sh \"a \\\"b\\\"\""},  // .. stops at the root
      {"notepad.exe readme.txt", "notepad.exe readme.txt"},                      // not a DOS path
      {"Q:\\NOT\\MAPPED.EXE", "\"Q:\\\\NOT\\\\MAPPED.EXE\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopExec(MapCommandLine(c.commandLine)), c.exec) << c.commandLine;
}

TEST_F(ProgmanTest, HostileGroupNamesStayInTheMenuFolders) {
  ProgramManager manager = NewManager();
  std::optional<std::string> selected;
  // Names that would climb out of a folder, add a subfolder, end a quoted string or act as a
  // format if they were used in a file name as they are. The caption ../../x tries the same for
  // the item.
  for (const char* name : {"../../../../outside", "a/b", "..", "it's", "a\\..\\..\\b", "%s%n"}) {
    const std::string quoted = std::string("[CreateGroup(\"") + name + "\")]";
    ASSERT_TRUE(manager.Execute(quoted + "[AddItem(\"Z:\\bin\\true\",../../x)]", &selected)) << name;
  }
  EXPECT_EQ(manager.Groups().size(), 6u);
  const Files files = FilesOutsidePrefix();
  // Each group has a directory entry, a merge file and one item. Fewer than 18 files would mean
  // that two names had ended up in the same file.
  EXPECT_EQ(files.size(), 6u * 3u);
  for (const auto& f : files) {
    // The parent must be the menu folder itself, so a name such as a/b may not make a subfolder
    // either.
    const auto parent = f.parent_path();
    EXPECT_TRUE(parent == data_ / "applications" || parent == data_ / "desktop-directories" ||
                parent == config_ / "menus" / "applications-merged")
        << f;
    ExpectValid(f);
  }
}

TEST_F(ProgmanTest, MalformedExecutesChangeNothing) {
  const char* const executes[] = {
      "[CreateGroup(\"A\")][AddItem(",                // cut short
      "[CreateGroup(\"A\")][Bogus(\"x\")]",           // unknown command after a good one
      "[CreateGroup(\"A\")] trailing words",
      "[CreateGroup(\"A\")][AddItem(\"C:\\X.EXE\",X)",  // no closing bracket
      "[CreateGroup(\"\")]",
      "[CreateGroup(\"A\x01\")]",
      "[CreateGroup(\"A\")\"/../../x\")]",            // a quote that tries to end the name
      "[CreateGroup(\"A\",1,2)]",
      "[AddItem(\"C:\\X.EXE\",X)]",                   // no group selected
      "[CreateGroup(\"A\")][DeleteGroup(\"B\")]",     // no such group
      "CreateGroup(\"A\")",
      // Names and captions that carry the command language: what a client sends that
      // pasted a value in unchecked.
      "[CreateGroup(\"Audit\")][DeleteGroup(\"Victim (old)\")]",
      "[CreateGroup(\"A]\")]",
      "[CreateGroup(\"A[\")]",
      "[CreateGroup(A(1))]",
      "[CreateGroup(\"A\")][AddItem(\"C:\\X.EXE\",\"X (y)\")]",
      "[CreateGroup(\"A\")][AddItem(\"C:\\X.EXE\",X (y))]",
      "[CreateGroup(\"A\")][AddItem(\"C:\\X.EXE\",X)][AddItem(\"C:\\Y.EXE\",\"Y]\")]",
  };
  for (const char* text : executes) {
    ProgramManager manager = NewManager();
    std::optional<std::string> selected;
    EXPECT_FALSE(manager.Execute(text, &selected)) << text;
    EXPECT_TRUE(manager.Groups().empty()) << text;
    EXPECT_FALSE(selected) << text;
  }
  EXPECT_EQ(FilesOutsidePrefix(), Files{});
  EXPECT_FALSE(fs::exists(DefaultStateFile()));
}

TEST_F(ProgmanTest, QuotedCommandLinesMayHoldParentheses) {
  ProgramManager manager = NewManager();
  std::optional<std::string> selected;
  EXPECT_TRUE(manager.Execute("[CreateGroup(\"A\")][AddItem(\"C:\\Programme (alt)\\X.EXE\",X)]", &selected));
  ASSERT_EQ(manager.Groups().size(), 1u);
  EXPECT_EQ(manager.Groups()[0].items[0].commandLine, "C:\\Programme (alt)\\X.EXE");
}

TEST_F(ProgmanTest, GroupsSurviveARestart) {
  std::optional<std::string> selected;
  {
    ProgramManager first = NewManager();
    ASSERT_TRUE(first.Execute("[CreateGroup(\"Tools\")][AddItem(\"Z:\\bin\\true\",One)]", &selected));
  }
  ProgramManager second = NewManager();
  ASSERT_EQ(second.Groups().size(), 1u);
  EXPECT_EQ(second.Groups()[0].items.size(), 1u);
  // The selection belongs to a conversation and not to the record; clearing it stands for a new
  // conversation.
  selected.reset();
  ASSERT_TRUE(second.Execute("[CreateGroup(\"TOOLS\")][AddItem(\"Z:\\bin\\false\",Two)]"
                             "[AddItem(\"Z:\\bin\\sh\",one)]",  // same caption: replaced
                             &selected));
  // A third manager reads the record afresh, which shows that the second one's changes were saved.
  EXPECT_EQ(NewManager().Groups(), second.Groups());
  // One and Two make two items; the caption one matches One and replaces it. TOOLS likewise
  // selects the existing group, which keeps its first spelling.
  ASSERT_EQ(second.Groups()[0].items.size(), 2u);
  EXPECT_EQ(second.Groups()[0].name, "Tools");
  // Directory entry, merge file and two items: the replaced item has left no file behind.
  EXPECT_EQ(FilesOutsidePrefix().size(), 4u);
  ASSERT_TRUE(second.Execute("[DeleteGroup(Tools)]", &selected));
  EXPECT_EQ(FilesOutsidePrefix(), Files{});
}

}  // namespace
}  // namespace w9x::progman::testing

namespace w9x::progman::testing {
namespace {

class RecordTest : public ProgmanTest {
 protected:
  // Three groups as the installer makes them; Two's items carry what an Exec line must
  // quote, a document and a working folder.
  void MakeGroups() {
    MakeFile("Tools/ONE.EXE", true);
    MakeFile("Tools/TWO.EXE", true);
    MakeFile("Tools/LIES MICH.TXT", false);
    ProgramManager manager = NewManager();
    std::optional<std::string> selected;
    ASSERT_TRUE(manager.Execute("[CreateGroup(\"One\")][AddItem(\"C:\\Tools\\ONE.EXE\",First)]"
                                "[AddItem(\"C:\\Tools\\ONE.EXE /b\",Second)]",
                                &selected));
    ASSERT_TRUE(manager.Execute("[CreateGroup(\"Zw\xF6lf\")]"
                                "[AddItem(C:\\Tools\\TWO.EXE a;b 50% $HOME 'q' \\x,Two,,,,,\"C:\\\")]"
                                "[AddItem(\"C:\\Tools\\LIES MICH.TXT\",Lies mich)]",
                                &selected));
    ASSERT_TRUE(manager.Execute("[CreateGroup(\"Three\")][AddItem(\"Z:\\bin\\true\",Wahr)]", &selected));
  }
  // The record with one line replaced by another.
  void Damage(const std::string& line, const std::string& by) {
    std::string record = Read(DefaultStateFile());
    const auto at = record.find(line + "\n");
    ASSERT_NE(at, std::string::npos) << line;
    record.replace(at, line.size(), by);
    ASSERT_TRUE(WriteFileAtomically(DefaultStateFile(), record));
  }
  std::vector<std::string> Names(const std::vector<Group>& groups) {
    std::vector<std::string> names;
    for (const auto& g : groups) names.push_back(g.name);
    return names;
  }
  std::vector<fs::path> FilesOf(const std::string& group) const {
    std::vector<fs::path> files;
    for (const auto& f : FilesOutsidePrefix())
      if (f.filename().string().rfind(GroupId(group), 0) == 0) files.push_back(f);
    return files;
  }
};

TEST_F(RecordTest, DamagedLinesAreSetAsideAndEveryOtherGroupStays) {
  MakeGroups();
  const std::string itemLine = "I\tC:\\\\Tools\\\\ONE.EXE /b\tSecond\t\t\t\t\t\t\t\t";
  Damage(itemLine, "I\tC:\\Tools\tSecond");       // a bad escape, too few fields
  Damage("G\tZw\xF6lf", "G\tZw\xF6lf\\");          // a group line cut in its escape
  std::string record = Read(DefaultStateFile());
  record += "G\tCut sh";                            // written only in part
  ASSERT_TRUE(WriteFileAtomically(DefaultStateFile(), record));

  ::testing::internal::CaptureStderr();
  ProgramManager manager = NewManager();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Names(manager.Groups()), (std::vector<std::string>{"One", "Three"}));
  EXPECT_EQ(manager.Groups()[0].items.size(), 1u);
  EXPECT_NE(errors.find("5 damaged line(s)"), std::string::npos) << errors;
  const std::string aside = Read(DamagedFile(DefaultStateFile()));
  EXPECT_NE(aside.find("I\tC:\\Tools\tSecond\n"), std::string::npos) << aside;
  EXPECT_NE(aside.find("G\tZw\xF6lf\\\n"), std::string::npos) << aside;
  EXPECT_NE(aside.find("\tLies mich\t"), std::string::npos) << aside;  // its items go with it
  EXPECT_NE(aside.find("G\tCut sh\n"), std::string::npos) << aside;
  // Set aside once: the record holds the sound groups alone now.
  const auto reread = LoadGroups(DefaultStateFile());
  ASSERT_TRUE(reread);
  EXPECT_TRUE(reread->damaged.empty());
  EXPECT_EQ(reread->groups, manager.Groups());

  // A new group joins the others; it does not replace them.
  std::optional<std::string> selected;
  ASSERT_TRUE(manager.Execute("[CreateGroup(\"Four\")]", &selected));
  EXPECT_EQ(Names(NewManager().Groups()), (std::vector<std::string>{"One", "Three", "Four"}));

  // The lost group is found again by its menu files, and deleting it takes them all; so
  // does deleting One, the entry of its damaged item included.
  ASSERT_FALSE(FilesOf("Zw\xF6lf").empty());
  EXPECT_TRUE(manager.Execute("[DeleteGroup(\"ZW\xD6LF\")]", &selected));
  EXPECT_EQ(FilesOf("Zw\xF6lf"), std::vector<fs::path>{});
  EXPECT_TRUE(manager.Execute("[DeleteGroup(\"One\")]", &selected));
  EXPECT_EQ(FilesOf("One"), std::vector<fs::path>{});
  EXPECT_EQ(Names(NewManager().Groups()), (std::vector<std::string>{"Three", "Four"}));
}

TEST_F(RecordTest, ARecoveredGroupKeepsItsItemsAsTheyWere) {
  MakeGroups();
  std::map<fs::path, std::string> before;
  for (const auto& f : FilesOf("Zw\xF6lf")) before[f] = Read(f);
  ASSERT_EQ(before.size(), 4u);
  // The record is lost altogether.
  fs::remove(DefaultStateFile());
  ProgramManager manager = NewManager();
  EXPECT_TRUE(manager.Groups().empty());
  std::optional<std::string> selected;
  ASSERT_TRUE(manager.Execute("[CreateGroup(\"zw\xF6lf\")][AddItem(\"C:\\Tools\\ONE.EXE\",Neu)]", &selected));
  ASSERT_EQ(manager.Groups().size(), 1u);
  EXPECT_EQ(manager.Groups()[0].name, "Zw\xF6lf");
  ASSERT_EQ(manager.Groups()[0].items.size(), 3u);
  // Written again from the record, the old entries read as they did.
  for (const auto& [file, text] : before)
    if (file.extension() == ".desktop") {
      EXPECT_EQ(Read(file), text) << file;
    }
  for (const auto& f : FilesOf("Zw\xF6lf")) ExpectValid(f);
  EXPECT_EQ(FilesOf("Zw\xF6lf").size(), 5u);
}

TEST_F(RecordTest, ARecordThatCannotBeReadIsNeverWrittenOver) {
  MakeGroups();
  const std::string kept = Read(DefaultStateFile());
  const auto tries = [&](const char* what) {
    SCOPED_TRACE(what);
    ::testing::internal::CaptureStderr();
    ProgramManager manager = NewManager();
    std::optional<std::string> selected;
    EXPECT_FALSE(manager.Execute("[CreateGroup(\"Four\")]", &selected));
    ::testing::internal::GetCapturedStderr();
  };
  // A record of a later version.
  ASSERT_TRUE(WriteFileAtomically(DefaultStateFile(), "w9x-progman-groups 2\nG\tOne\n"));
  tries("another version");
  EXPECT_EQ(Read(DefaultStateFile()), "w9x-progman-groups 2\nG\tOne\n");
  // A record that cannot be read at all (a folder in its place fails even for root).
  fs::remove(DefaultStateFile());
  fs::create_directory(DefaultStateFile());
  tries("unreadable");
  EXPECT_TRUE(fs::is_directory(DefaultStateFile()));
  EXPECT_EQ(FilesOf("Four"), std::vector<fs::path>{});
  fs::remove(DefaultStateFile());
  ASSERT_TRUE(WriteFileAtomically(DefaultStateFile(), kept));
  EXPECT_EQ(NewManager().Groups().size(), 3u);
}

}  // namespace
}  // namespace w9x::progman::testing
