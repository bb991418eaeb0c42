// Folder texts and the destination chain on a temporary prefix, and the Program Manager
// commands byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/tests/TempPrefix.h"
#include "installer/InstallPaths.h"
#include "installer/ProgmanCommands.h"
#include "rtl/IoResult.h"

namespace fs = std::filesystem;
using namespace w9x::installer;

namespace {

// A program in a drive's root gives the bare drive, and a name without a folder gives an empty
// text. Only one backslash is taken off, so a doubled one leaves one behind.
TEST(InstallPaths, FolderOfProgramAndTrailingBackslash) {
  EXPECT_EQ(FolderOfProgram("A:\\SETUP.EXE"), "A:");
  EXPECT_EQ(FolderOfProgram("C:\\PACK\\SETUP.EXE"), "C:\\PACK");
  EXPECT_EQ(FolderOfProgram("SETUP.EXE"), "");
  EXPECT_EQ(FolderOfProgram(""), "");

  EXPECT_EQ(WithoutTrailingBackslash("C:\\"), "C:");
  EXPECT_EQ(WithoutTrailingBackslash("C:\\PACK\\\\"), "C:\\PACK\\");
  EXPECT_EQ(WithoutTrailingBackslash("C:\\PACK"), "C:\\PACK");
  EXPECT_EQ(WithoutTrailingBackslash(""), "");

  // A bare drive gets its backslash back, since C: alone would mean the current folder of that
  // drive. CC has the same length but no colon and stays as it is.
  EXPECT_EQ(FolderPath("C:"), "C:\\");
  EXPECT_EQ(FolderPath("C:\\PACK"), "C:\\PACK");
  EXPECT_EQ(FolderPath("CC"), "CC");
}

class FolderChainTest : public w9x::rtl::testing::PrefixTest {
 protected:
  void SetUp() override {
    PrefixTest::SetUp();
    prefix->MapDrive('D', prefix->Work());
  }
  fs::path Host(const std::string& below) const { return prefix->Work() / below; }
};

// The expected folders include each step on the way down, so a chain that made only the last one
// would fail. A folder already there must not leave an I/O error pending.
TEST_F(FolderChainTest, MakesEveryMissingParentAndPassesOverWhatExists) {
  struct Row {
    const char* dir;
    std::vector<std::string> existing;  // made before the call
    std::vector<std::string> expected;  // folders below D:'s root afterwards
  } rows[] = {
      {"D:\\A", {}, {"A"}},
      {"D:\\B\\C\\D", {}, {"B", "B/C", "B/C/D"}},
      {"D:\\E\\F\\G", {"E"}, {"E/F", "E/F/G"}},
      {"D:\\H", {"H"}, {"H"}},
  };
  for (const Row& r : rows) {
    for (const std::string& e : r.existing) fs::create_directories(Host(e));
    CreateFolderChain(r.dir);
    EXPECT_EQ(IOResult(), 0) << r.dir;
    for (const std::string& e : r.expected) EXPECT_TRUE(fs::is_directory(Host(e))) << r.dir << ": " << e;
  }
}

// An unmapped drive, a bare root and an empty text all leave nothing made and no error for the
// next IOResult.
TEST_F(FolderChainTest, UnreachableDestinationIsPassedOverQuietly) {
  CreateFolderChain("Q:\\NOWHERE\\DEEP");  // an unmapped drive
  CreateFolderChain("D:\\");
  CreateFolderChain("");
  EXPECT_EQ(IOResult(), 0);
  EXPECT_TRUE(fs::is_empty(prefix->Work()));
}

// The path stands in quotes, the caption does not. Letters beyond ASCII stay single bytes, and
// NEIN passes through like any other caption, so leaving such an item out is up to the caller.
TEST(ProgmanCommands, ExactBytes) {
  EXPECT_EQ(CreateGroupCommand("Orbelin Tools"), "[CreateGroup(\"Orbelin Tools\")]");
  EXPECT_EQ(AddItemCommand("C:\\ORB", "BIN\\TOOL.EXE", "Tool \xE4"),
            "[AddItem(\"C:\\ORB\\BIN\\TOOL.EXE\",Tool \xE4)]");
  EXPECT_EQ(AddItemCommand("C:", "A.EXE", "NEIN"), "[AddItem(\"C:\\A.EXE\",NEIN)]");
  EXPECT_EQ(DeleteGroupCommand("Orbelin Tools"), "[DeleteGroup(\"Orbelin Tools\")]");
}

TEST(ProgmanCommands, BufferTakesAtMost255CharactersAndNeverACutCommand) {
  CommandBuffer buffer;
  // The command adds 17 characters round the name, 14 before and 3 behind: 238 and 17 make 255,
  // the most the buffer takes, and 239 make one too many.
  const std::string fits = DeleteGroupCommand(std::string(238, 'g'));
  ASSERT_EQ(fits.size(), 255u);
  EXPECT_TRUE(buffer.Load(fits));
  EXPECT_EQ(std::string(buffer.Text()), fits);

  EXPECT_FALSE(buffer.Load(DeleteGroupCommand(std::string(239, 'g'))));
  // A refused command also empties the buffer, so the one loaded before cannot be sent again in
  // its place.
  EXPECT_EQ(std::string(buffer.Text()), "");
}

}  // namespace
