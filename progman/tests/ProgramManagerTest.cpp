/*
 * Drives the Program Manager through the text of its executes and judges it by three things: the
 * groups in memory, the files found outside the prefix, and what a newly loaded manager reads
 * back. The tests pass the selected group along themselves, as a conversation would. One test
 * leaves the manager out and checks only how a Windows command line becomes an Exec line. File
 * counts are exact, so a stray or forgotten file fails a test.
 */
#include "ProgmanFixture.h"

#include "progman/Commands.h"
#include "progman/HostCommand.h"

#include <cstdlib>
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
  // The literal is split after \xFC because the f and e that follow are hex digits and would be
  // read as part of the escape.
  EXPECT_TRUE(manager.Execute(
      "[AddItem(\"C:\\Programme\\Orbelin Tools\\VARNEL.EXE\",Varnel (Diskettenpr\xFC" "fer))]",
      &selected));
  // Two commands in one execute, parted by a line break, the second verb in capitals. Its command
  // line is unquoted inside, so the program's end has to be found although the folder name has a
  // blank too: the path ends after VARNEL.EXE, and /e 100% are arguments.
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
  // The byte FC of Windows-1252 must arrive as C3 BC, its UTF-8 form, since desktop entries are
  // UTF-8.
  EXPECT_TRUE(Contains(entries, "Name=Orbelin Gr\xC3\xBCn\n"));
  EXPECT_TRUE(Contains(entries, "Name=Varnel (Diskettenpr\xC3\xBC" "fer)\n"));
  EXPECT_TRUE(Contains(entries, "Exec=\"" + scanner.string() + "\"\n"));
  // A single percent sign would start a field code in an Exec line, so 100% is written as 100%%.
  EXPECT_TRUE(Contains(entries, "Exec=\"" + scanner.string() + "\" /e 100%%\n"));
  // The text file was made without execute permission, so it is opened through xdg-open instead of
  // being run.
  EXPECT_TRUE(Contains(entries, "Exec=xdg-open \"" + readme.string() + "\"\n"));
  EXPECT_TRUE(Contains(entries, "Path=" + scanner.parent_path().string() + "\n"));
  EXPECT_TRUE(Contains(entries, "<Filename>"));

  // Deleting takes every file of the group with it, and nothing else.
  EXPECT_TRUE(manager.Execute("[DeleteGroup(\"ORBELIN GR\xDCN\")]", &selected));
  // The name was sent in capitals, with DC for FC, so names must match without regard to case for
  // umlauts too.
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
  // Most of these begin with a CreateGroup that is good by itself. Carried out command by command,
  // they would leave group A behind.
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
  };
  for (const char* text : executes) {
    ProgramManager manager = NewManager();
    std::optional<std::string> selected;
    EXPECT_FALSE(manager.Execute(text, &selected)) << text;
    EXPECT_TRUE(manager.Groups().empty()) << text;
    // CreateGroup selects its group, but that too must not reach the conversation when a later
    // command fails.
    EXPECT_FALSE(selected) << text;
  }
  EXPECT_EQ(FilesOutsidePrefix(), Files{});
  // The record lies inside the prefix, where FilesOutsidePrefix does not look, so it needs a check
  // of its own.
  EXPECT_FALSE(fs::exists(DefaultStateFile()));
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
