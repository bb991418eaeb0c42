// BIOS disk requests through the device against image files with fault files.

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "DisketteFixture.h"

namespace w9x::vwin32::testing {
namespace {

// Static storage, so that Address can pass it in the 32-bit EBX. The largest request here is 18
// sectors, 9216 bytes, which fills half of it.
alignas(16) std::uint8_t gTrack[36 * 512];
const std::uint8_t gConstant[512] = {1, 2, 3};  // lies in read-only memory

// Puts together the sector number that MakeImage stamps, lowest byte first, into the first four
// bytes of a sector: 2C 01 00 00 gives 300.
std::uint32_t LbaAt(const std::uint8_t* sector) {
  return sector[0] | sector[1] << 8 | sector[2] << 16 | static_cast<std::uint32_t>(sector[3]) << 24;
}

// One BIOS call as the registers carry it, with the status expected in AH; 0 stands for success
// with the carry clear.
struct Request {
  BYTE function, cylinder, head, sector, count;
  BYTE status;
};

// The requests of a case run in order on one handle and one lock, so an earlier one can change
// what a later one meets, as with the medium that goes away after two reads.
struct Case {
  const char* name;
  const char* faults;        // the fault file beside the image, or none
  std::uint64_t imageBytes;  // 0: drive A: not mapped
  bool lock;
  std::vector<Request> requests;
};

class BiosRequestsTest : public DisketteTest {};

TEST_F(BiosRequestsTest, StatusPerCase) {
  // Rows read function, cylinder, head, sector, count, status. A request may not run past its
  // track: sector 10 with 10 sectors would end at 19 of 18, hence 0x04. Sector 100 is (2 * 2 + 1)
  // * 18 + 10, so 10 sectors from sector 1 cover 90 to 99 and succeed, as do 101 to 107 from
  // sector 12. In the removal case the write between the reads does not count as a read. Function
  // 0x18 passes the last cylinder's number, so 79 asks for 80 cylinders.
  const std::vector<Case> cases = {
      {"whole tracks and single sectors", nullptr, kImage144, true,
       {{2, 0, 0, 1, 18, 0}, {2, 79, 1, 1, 18, 0}, {2, 0, 0, 18, 1, 0}, {3, 40, 1, 1, 18, 0}, {0, 0, 0, 1, 1, 0}}},
      {"outside the track or the medium", nullptr, kImage144, true,
       {{2, 0, 0, 10, 10, 0x04}, {2, 0, 0, 0, 1, 0x04}, {2, 0, 0, 19, 1, 0x04}, {2, 0, 2, 1, 1, 0x04},
        {2, 80, 0, 1, 1, 0x04}, {3, 0, 1, 18, 2, 0x04}, {2, 0, 0, 1, 0, 0x01}}},
      {"unreadable track", "track 5 1\n", kImage144, true,
       {{2, 5, 1, 1, 18, 0x10}, {2, 5, 1, 18, 1, 0x10}, {2, 5, 0, 1, 18, 0}, {2, 6, 1, 1, 18, 0}, {3, 5, 1, 1, 18, 0},
        {2, 5, 1, 1, 18, 0x10}}},
      {"unreadable sector 100 (cylinder 2, head 1, sector 11)", "sector 100\n", kImage144, true,
       {{2, 2, 1, 1, 18, 0x10}, {2, 2, 1, 1, 10, 0}, {2, 2, 1, 11, 1, 0x10}, {2, 2, 1, 12, 7, 0}}},
      {"write-protected", "readonly\n", kImage144, true, {{3, 0, 0, 1, 1, 0x03}, {3, 9, 0, 1, 18, 0x03}, {2, 0, 0, 1, 1, 0}}},
      {"removed after two reads", "removed-after-reads 2\n", kImage144, true,
       {{2, 0, 0, 1, 1, 0}, {3, 0, 0, 1, 1, 0}, {2, 3, 0, 1, 18, 0}, {2, 0, 0, 1, 1, 0x80}, {3, 0, 0, 1, 1, 0x80},
        {0x18, 79, 0, 18, 0, 0x80}, {0, 0, 0, 1, 1, 0}}},
      {"no medium", nullptr, 0, true, {{2, 0, 0, 1, 1, 0x80}, {3, 0, 0, 1, 1, 0x80}, {0, 0, 0, 1, 1, 0}}},
      {"an image of no diskette size", nullptr, 1000, true, {{2, 0, 0, 1, 1, 0x80}}},
      {"without the lock", nullptr, kImage144, false,
       {{2, 0, 0, 1, 1, 0xAA}, {3, 0, 0, 1, 1, 0xAA}, {0, 0, 0, 1, 1, 0}, {0x18, 79, 0, 18, 0, 0}}},
      {"set media type", nullptr, kImage144, true, {{0x18, 79, 0, 18, 0, 0}, {0x18, 39, 0, 9, 0, 0x0C}}},
      {"unknown functions", nullptr, kImage144, true, {{0x05, 0, 0, 1, 18, 0x01}, {0x08, 0, 0, 0, 0, 0x01}}},
  };
  // Numbers the images, so that each mapped case has a path of its own and no fault file of an
  // earlier case lies beside it.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.imageBytes) {
      const auto image = MakeImage("case" + std::to_string(n++) + ".img", c.imageBytes);
      if (c.faults) WriteFaults(image, c.faults);
      MapDrive('a', image);
    } else {
      // The mapping outlasts a case, so the image of the case before has to be taken away here.
      MapDrive('a', {});
    }
    HANDLE h = Open();
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    if (c.lock) {
      // DOS counts A: as drive 1, while the BIOS requests below call the same drive 0.
      ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));
    }
    for (const Request& q : c.requests) {
      SCOPED_TRACE(::testing::Message() << "function " << int{q.function} << " c" << int{q.cylinder} << " h"
                                        << int{q.head} << " s" << int{q.sector} << " n" << int{q.count});
      // The pattern shows whether a failed read touched the buffer: a partial read from sector 90
      // would leave 0x5A in the first byte. The writes send the same pattern.
      std::memset(gTrack, 0xEE, sizeof gTrack);
      // Reset and set media type use no buffer. A read or write with EBX 0 would be refused with
      // 0x01 before it reached the medium.
      const DWORD buffer = q.function == 0 || q.function == 0x18 ? 0 : Address(gTrack);
      const auto r = Bios(h, q.function, 0, q.cylinder, q.head, q.sector, q.count, buffer);
      EXPECT_EQ(Status(r), q.status);
      EXPECT_EQ(Carry(r), q.status != 0);
      // Status gives 0 whenever the carry is clear, so AH is checked on its own: a success that
      // left 0x10 there would pass the two checks above.
      EXPECT_EQ(HIBYTE(r.reg_EAX), q.status);
      if (q.function == 2 || q.function == 3) {
        // AL is all or nothing: the full count on success, 0 on failure, even when the sectors
        // before the bad one are readable.
        EXPECT_EQ(LOBYTE(r.reg_EAX), q.status ? 0 : q.count);
      }
      if (q.function == 2 && q.status != 0) {
        EXPECT_EQ(gTrack[0], 0xEE) << "a failed read transfers nothing";
      }
    }
    if (c.lock) {
      // The handle stays open until TearDown, so the case gives its lock back itself before the
      // next one asks for A: again.
      EXPECT_FALSE(Carry(Volume(h, 0x6A, 1)));
    }
  }
}

TEST_F(BiosRequestsTest, ReadsAndWritesTheAddressedSectors) {
  const auto image = MakeImage("a.img");
  MapDrive('a', image);
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));

  ASSERT_EQ(Status(Bios(h, 2, 0, 1, 1, 3, 2, Address(gTrack))), 0);
  EXPECT_EQ(LbaAt(gTrack), 56u);  // (1 * 2 + 1) * 18 + 2
  EXPECT_EQ(LbaAt(gTrack + 512), 57u);

  // Only the first sector of the buffer is overwritten; the second still holds sector 57. A write
  // that ran on by one sector would therefore put 57 where 113 is expected below.
  std::memset(gTrack, 'W', 512);
  ASSERT_EQ(Status(Bios(h, 3, 0, 3, 0, 5, 1, Address(gTrack))), 0);
  // Reads the image file itself and not through the device, so a wrong sector calculation shared
  // by the device's reads and writes cannot hide.
  std::ifstream in(image, std::ios::binary);
  in.seekg(112 * 512);  // (3 * 2 + 0) * 18 + 4
  std::string sector(512, '\0');
  in.read(sector.data(), 512);
  EXPECT_EQ(sector, std::string(512, 'W'));
  in.seekg(113 * 512);
  std::uint8_t next[4] = {};
  in.read(reinterpret_cast<char*>(next), 4);
  EXPECT_EQ(LbaAt(next), 113u) << "the write stays within its one sector";
}

TEST_F(BiosRequestsTest, DriveBIsTheSecondBiosDrive) {
  MapDrive('b', MakeImage("b.img", 720 * 1024));
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 2)));
  // The last track of the medium: sectors 1431 to 1439 of 80 * 2 * 9 = 1440.
  ASSERT_EQ(Status(Bios(h, 2, 1, 79, 1, 1, 9, Address(gTrack))), 0);
  EXPECT_EQ(LbaAt(gTrack), 1431u);  // (79 * 2 + 1) * 9
  EXPECT_EQ(Status(Bios(h, 2, 1, 0, 0, 10, 1, Address(gTrack))), 0x04) << "720 KB has 9 sectors a track";
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 1, Address(gTrack))), 0xAA) << "A: is not locked";
  EXPECT_EQ(Status(Bios(h, 2, 2, 0, 0, 1, 1, Address(gTrack))), 0x01) << "there is no third diskette drive";
}

TEST_F(BiosRequestsTest, BadBuffersFailTheRequest) {
  MapDrive('a', MakeImage("a.img"));
  HANDLE h = Open();
  ASSERT_FALSE(Carry(Volume(h, 0x4A, 1)));

  // Two pages below 4 GiB, the second one unmapped, the first one read-only.
  const long page = sysconf(_SC_PAGESIZE);
  // MAP_32BIT keeps the mapping low enough for its address to fit in EBX.
  void* map = mmap(nullptr, static_cast<std::size_t>(2 * page), PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  ASSERT_NE(map, MAP_FAILED);
  auto* bytes = static_cast<std::uint8_t*>(map);
  ASSERT_EQ(munmap(bytes + page, static_cast<std::size_t>(page)), 0);
  // With pages of 4096 bytes this is offset 3584: one sector ends exactly at the mapping's end,
  // and a second would lie wholly in the unmapped page.
  const DWORD lastSector = Address(bytes + page - 512);

  struct Row {
    const char* what;
    BYTE function;
    BYTE count;
    DWORD buffer;
    BYTE status;
  };
  // The first page is still writable while these rows run. A write only reads the buffer, so
  // read-only data serves as its source but not as the target of a read.
  const Row rows[] = {
      {"read to address 0", 2, 1, 0, 0x01},
      {"write from address 0", 3, 1, 0, 0x01},
      {"read to an unmapped address", 2, 1, 0x1000, 0x01},
      {"read into read-only data", 2, 1, Address(gConstant), 0x01},
      {"write from read-only data", 3, 1, Address(gConstant), 0},
      {"read of one sector ending at the mapping's end", 2, 1, lastSector, 0},
      {"read of two sectors past the mapping's end", 2, 2, lastSector, 0x01},
      {"write of two sectors past the mapping's end", 3, 2, lastSector, 0x01},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto r = Bios(h, row.function, 0, 0, 0, 1, row.count, row.buffer);
    EXPECT_EQ(Status(r), row.status);
    EXPECT_EQ(Carry(r), row.status != 0);
  }
  // The same address took a sector in the table above, so only the changed protection can make
  // this read fail.
  ASSERT_EQ(mprotect(bytes, static_cast<std::size_t>(page), PROT_READ), 0);
  EXPECT_EQ(Status(Bios(h, 2, 0, 0, 0, 1, 1, lastSector)), 0x01) << "read into a page made read-only";
  munmap(bytes, static_cast<std::size_t>(page));
}

TEST_F(BiosRequestsTest, TraceShowsRegistersInAndOut) {
  MapDrive('a', MakeImage("a.img"));
  // Cylinder 1, head 0 becomes unreadable, so the first of the two reads below fails and the
  // second succeeds.
  WriteFaults(dir_ / "a.img", "track 1 0\n");
  HANDLE h = Open();
  ClearTrace();
  Volume(h, 0x4A, 1);
  Bios(h, 2, 0, 1, 0, 1, 18, Address(gTrack));
  Bios(h, 2, 0, 0, 1, 1, 18, Address(gTrack));
  Bios(h, 0, 0, 0, 0, 1, 1, 0);
  Volume(h, 0x6A, 1);

  const auto& t = Trace();
  ASSERT_EQ(t.size(), 5u);
  const DWORD buf = Address(gTrack);
  // Fields run EBX, EDX, ECX, EAX, EDI, ESI, flags. In badIn, ECX 0x0101 is cylinder 1, sector 1,
  // and EAX 0x0212 is function 2 with 0x12 = 18 sectors; it comes back as 0x1000, status 0x10 with
  // nothing transferred. The carry goes in set, so a clear one on return is the device's doing.
  const DIOC_REGISTERS lockIn{1, 0, 0x084A, 0x440D, 0, 0, 1}, lockOut{1, 0, 0x084A, 0x440D, 0, 0, 0};
  const DIOC_REGISTERS badIn{buf, 0x0000, 0x0101, 0x0212, 0, 0, 1}, badOut{buf, 0x0000, 0x0101, 0x1000, 0, 0, 1};
  const DIOC_REGISTERS goodIn{buf, 0x0100, 0x0001, 0x0212, 0, 0, 1}, goodOut{buf, 0x0100, 0x0001, 0x0012, 0, 0, 0};
  const DIOC_REGISTERS resetIn{0, 0, 0x0001, 0x0001, 0, 0, 1}, resetOut{0, 0, 0x0001, 0x0001, 0, 0, 0};
  const DIOC_REGISTERS unlockIn{1, 0, 0x086A, 0x440D, 0, 0, 1}, unlockOut{1, 0, 0x086A, 0x440D, 0, 0, 0};
  const std::vector<TraceEntry> expected = {{1, lockIn, lockOut},
                                            {4, badIn, badOut},
                                            {4, goodIn, goodOut},
                                            {4, resetIn, resetOut},
                                            {1, unlockIn, unlockOut}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t[i].controlCode, expected[i].controlCode);
    // Seven DWORDs leave no padding in the record, so comparing its bytes compares just the
    // registers.
    EXPECT_EQ(std::memcmp(&t[i].in, &expected[i].in, 28), 0);
    EXPECT_EQ(t[i].out.reg_EAX, expected[i].out.reg_EAX);
    EXPECT_EQ(std::memcmp(&t[i].out, &expected[i].out, 28), 0);
  }
  ClearTrace();
  EXPECT_TRUE(Trace().empty());
}

TEST_F(BiosRequestsTest, CallsTheDeviceCannotTakeFail) {
  HANDLE h = Open();
  ClearTrace();
  // A valid reset request, so that each refusal below comes from the one argument that is wrong.
  DIOC_REGISTERS r{0, 0, 0x0001, 0x0001, 0, 0, 1};
  // Starts away from 0 to show that a refused call still sets the returned size.
  DWORD returned = 99;
  EXPECT_FALSE(DeviceIoControl(h, 2, &r, 28, &r, 28, &returned, nullptr)) << "another control code";
  EXPECT_EQ(returned, 0u);
  EXPECT_FALSE(DeviceIoControl(h, VWIN32_DIOC_DOS_INT13, &r, 27, &r, 28, &returned, nullptr));
  EXPECT_FALSE(DeviceIoControl(h, VWIN32_DIOC_DOS_INT13, &r, 28, nullptr, 28, &returned, nullptr));
  // The device looks the handle up among its open ones before using it, so this address is
  // compared and not followed.
  int notADevice = 0;
  EXPECT_FALSE(DeviceIoControl(&notADevice, VWIN32_DIOC_DOS_INT13, &r, 28, &r, 28, &returned, nullptr));
  EXPECT_FALSE(CloseHandle(&notADevice));
  EXPECT_EQ(r.reg_Flags, 1u) << "the record is left as it was";
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(CloseCount(), 1) << "a close of what is no device is counted too";
  // The fixture still lists h, so TearDown closes it again; that close finds no open device and
  // returns FALSE.
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(CloseCount(), 2);
  ClearTrace();
  EXPECT_EQ(CloseCount(), 0);
}

TEST_F(BiosRequestsTest, DeviceName) {
  // Calls CreateFileA directly, past the fixture's Open, and so has to close what it opened.
  const auto open = [](const char* name) {
    HANDLE h = CreateFileA(name, 0, 0, nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    const bool ok = h != INVALID_HANDLE_VALUE;
    if (ok) {
      EXPECT_TRUE(CloseHandle(h));
    }
    return ok;
  };
  EXPECT_TRUE(open("\\\\.\\VWIN32"));
  EXPECT_TRUE(open("\\\\.\\vwin32"));
  EXPECT_FALSE(open("\\\\.\\VXDLDR"));
  EXPECT_FALSE(open("VWIN32"));
  EXPECT_FALSE(open(""));
  EXPECT_FALSE(open(nullptr));
  // The variable is read at each open, so it takes effect at once, and left set it would fail
  // every later open in this process.
  setenv("W9X_NO_VWIN32", "1", 1);
  EXPECT_FALSE(open("\\\\.\\VWIN32")) << "a machine without the device";
  unsetenv("W9X_NO_VWIN32");
  EXPECT_TRUE(open("\\\\.\\VWIN32"));
}

}  // namespace
}  // namespace w9x::vwin32::testing
