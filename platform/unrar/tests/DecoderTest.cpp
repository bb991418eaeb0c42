// The helper process: a crash or a stall there costs the request an error code only, and what
// it says on its standard error reaches the caller's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "RarWriter.h"
#include "UnrarSupport.h"
#include "unrar/Decoder.h"
#include "unrar/Unrar.h"

using namespace w9x::unrar;
using namespace w9x::unrar::testing;

namespace {

// The tests drive Decoder directly because the library's own calls read a stored entry straight
// from the archive and start no helper. The one entry is 4 MiB, sixteen times kChunkSize, so
// plenty is still to come when the first bytes arrive.
class DecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RarItem big;
    big.name = "big.bin";
    big.data.assign(4u << 20, 'z');
    std::filesystem::path arc = tmp_.path() / "big.rar";
    WriteBytes(arc, WriteRar(RarFormat::Rar4, {big}));
    fd_ = open(arc.c_str(), O_RDONLY);
    auto catalogue = std::make_shared<Catalogue>();
    // An upper bound serves as the size here: the headers add 66 bytes to the data, not 200. If
    // this fails, the test body does not run, so it never sees a null catalogue_.
    ASSERT_EQ(ReadCatalogue(fd_, big.data.size() + 200, *catalogue), 0);
    catalogue_ = catalogue;
  }
  void TearDown() override {
    // The limit is shared by the whole process, so a test that lowers it must not pass it on.
    SetDecodeSilenceLimit(30000);
    close(fd_);
  }
  // Reads entry 0, sending `signal` to the helper when the first bytes arrive.
  int ReadSignalling(Decoder& d, int signal, std::size_t& total) {
    total = 0;
    return d.Read(0, [&](const char*, std::size_t n) {
      // The check on total makes this fire once, before the first bytes are counted; signal 0
      // means an undisturbed read.
      if (total == 0 && signal != 0) kill(d.ChildPid(), signal);
      total += n;
      return true;
    });
  }
  TempDir tmp_;
  int fd_ = -1;
  std::shared_ptr<const Catalogue> catalogue_;
};

TEST_F(DecoderTest, HelperThatCrashesGivesAnErrorAndTheNextRequestStartsAfresh) {
  Decoder d(fd_, catalogue_);
  std::size_t total = 0;
  EXPECT_EQ(ReadSignalling(d, SIGSEGV, total), ERAR_BAD_DATA);
  EXPECT_FALSE(d.Running());
  EXPECT_EQ(ReadSignalling(d, 0, total), 0);
  EXPECT_EQ(total, 4u << 20);
}

TEST_F(DecoderTest, HelperThatFallsSilentIsGivenUp) {
  SetDecodeSilenceLimit(100);
  Decoder d(fd_, catalogue_);
  std::size_t total = 0;
  // A stopped helper keeps its socket open, so no end of stream arrives and only the silence limit
  // can end the read.
  EXPECT_EQ(ReadSignalling(d, SIGSTOP, total), ERAR_BAD_DATA);
  EXPECT_LT(total, 4u << 20);
  EXPECT_FALSE(d.Running());
}

// The decoding library complains about each damaged file on the helper's standard error.
TEST(DecoderErrors, WhatTheHelperSaysComesOutMarkedAndBounded) {
  TempDir tmp;
  std::vector<RarItem> items;
  for (int i = 0; i < 50; ++i) {
    RarItem item{"f" + std::to_string(i) + ".txt", "contents " + std::to_string(i)};
    item.badDataCrc = true;
    items.push_back(item);
  }
  std::filesystem::path arc = tmp.path() / "damaged.rar";
  std::string bytes = WriteRar(RarFormat::Rar4, items);
  WriteBytes(arc, bytes);
  int fd = open(arc.c_str(), O_RDONLY);
  auto catalogue = std::make_shared<Catalogue>();
  ASSERT_EQ(ReadCatalogue(fd, bytes.size(), *catalogue), 0);

  std::vector<int> results;
  ::testing::internal::CaptureStderr();
  {
    // The block destroys the decoder, and so ends its helper, before the captured text is
    // collected.
    Decoder d(fd, catalogue);
    d.ReadAll([](std::size_t, const char*, std::size_t) { return true; },
              [&](std::size_t, int result) { results.push_back(result); });
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  close(fd);
  EXPECT_EQ(results, std::vector<int>(items.size(), ERAR_BAD_DATA));
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = said.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(said.substr(start, end - start));
  // Fifty complaints give 40 lines passed on and one that counts the other 10.
  ASSERT_EQ(lines.size(), 41u) << said;
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("unrar helper: ", 0), 0u) << line;
  EXPECT_EQ(lines.back(), "unrar helper: 10 more lines");
}

}  // namespace
