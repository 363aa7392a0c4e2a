// The Scrap Manager: the never-used scrap, entries appended in order with the first of a type
// returned, zeroing, the contents moved to the scrap file and read back, a damaged file, and the
// text exchange the shell's clipboard glue calls.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "memory_resources/file_services.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "shell/toolbox_connection.h"
#include "toolbox_ui/scrap/scrap.h"

namespace {

// The routines the shell's clipboard exchange is given have the hooks' exact types.
static_assert(std::is_same_v<decltype(&orva_scrap_lit_texte), decltype(ShellUiHooks::scrapGetText)>);
static_assert(std::is_same_v<decltype(&orva_scrap_ecrit_texte), decltype(ShellUiHooks::scrapPutText)>);

const ResType kText = FourCC("TEXT");

// Takes the length from the handle, not from a terminator, so zero bytes in the data are kept.
std::string HandleText(Handle h) { return std::string(*h, std::size_t(GetHandleSize(h))); }

// Reads count 32-bit words at byte offset from. Entries are not padded, so an offset such as 15 is
// unaligned and needs memcpy. The scrap must be in memory, with from + 4 * count bytes in it.
std::vector<SInt32> Words(SInt32 from, int count) {
  std::vector<SInt32> out(std::size_t(count), 0);
  std::memcpy(out.data(), *scrapHandle + from, std::size_t(count) * 4);
  return out;
}

// Each test gets its own temporary directory, named after the test, and starts from a forgotten
// scrap because the scrap's state is global and would carry over.
class ScrapTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_;
  void SetUp() override {
    orva_scrap_oublie();
    ClearRecordedSystemErrors();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("tolka_scrap_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const short here = orva_numero_repertoire(orva_repertoire_courant());
    orva_fixe_repertoire_table(kStartingDirectory, here);
    orva_fixe_repertoire_table(kProgramDirectory, here);
    // Only the system directory points at dir_; the scrap file is expected there, which is what
    // File() relies on.
    orva_fixe_repertoire_table(kSystemDirectory, orva_numero_repertoire(dir_.string()));
  }
  void TearDown() override {
    orva_scrap_oublie();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path File() const { return dir_ / kScrapFileName; }
};

TEST_F(ScrapTest, NeverUsedScrapHasNoTypeAndBecomesEmptyInMemory) {
  // Any value but -1 will do: the check below then shows that a failed lookup writes the offset.
  SInt32 offset = 7;
  EXPECT_EQ(GetScrap(nullptr, kText, &offset), noTypeErr);
  EXPECT_EQ(offset, -1);
  EXPECT_EQ(scrapState, 1);
  EXPECT_EQ(scrapSize, 0);
  EXPECT_EQ(scrapCount, 1);
  const ScrapStuff* info = InfoScrap();
  EXPECT_EQ(info->scrapState, 1);
  EXPECT_STREQ(info->scrapName, "ClpBoard.srp");
}

TEST_F(ScrapTest, EntriesAreAppendedAndTheFirstOfATypeIsReturned) {
  ASSERT_EQ(PutScrap(3, kText, "one"), 0);
  ASSERT_EQ(PutScrap(2, FourCC("styl"), "\x00\x01"), 0);
  ASSERT_EQ(PutScrap(5, kText, "three"), 0);
  // Each entry is a 12-byte header plus its data: 3, 2 and 5 bytes make 15, 14 and 17, so 46 in
  // all.
  EXPECT_EQ(scrapSize, 15 + 14 + 17);
  // Type, entry size (length + 4), length, data; no padding.
  EXPECT_EQ(Words(0, 3), (std::vector<SInt32>{SInt32(kText), 7, 3}));
  EXPECT_EQ(std::string(*scrapHandle + 12, 3), "one");
  EXPECT_EQ(Words(15, 3), (std::vector<SInt32>{SInt32(FourCC("styl")), 6, 2}));
  Handle h = NewHandle(0);
  SInt32 offset = -1;
  EXPECT_EQ(GetScrap(h, kText, &offset), 3);
  // The offset is that of the data, not of the entry: 0 + 12 here, and 15 + 12 = 27 for the second
  // entry.
  EXPECT_EQ(offset, 12);
  EXPECT_EQ(HandleText(h), "one");
  // With a null handle nothing is copied; the length and offset still come back.
  EXPECT_EQ(GetScrap(nullptr, FourCC("styl"), &offset), 2);
  EXPECT_EQ(offset, 27);
  EXPECT_EQ(GetScrap(h, FourCC("PICT"), &offset), noTypeErr);
  EXPECT_EQ(offset, -1);
  // Zeroing empties it and counts.
  const SInt16 count = scrapCount;
  EXPECT_EQ(ZeroScrap(), 0);
  EXPECT_EQ(scrapSize, 0);
  EXPECT_EQ(scrapCount, count + 1);
  EXPECT_EQ(GetScrap(h, kText, &offset), noTypeErr);
  DisposHandle(h);
}

TEST_F(ScrapTest, UnloadedContentsAreReadBackFromTheFileAndStayThere) {
  ASSERT_EQ(PutScrap(5, kText, "hello"), 0);
  const SInt32 size = scrapSize;
  // Unloading writes the contents out and gives up the handle; state 0 means on disk, 1 in memory.
  ASSERT_EQ(UnloadScrap(), 0);
  EXPECT_EQ(scrapState, 0);
  EXPECT_EQ(scrapHandle, nullptr);
  EXPECT_EQ(std::filesystem::file_size(File()), std::uintmax_t(size));
  Handle h = NewHandle(0);
  SInt32 offset = -1;
  EXPECT_EQ(GetScrap(h, kText, &offset), 5);
  EXPECT_EQ(HandleText(h), "hello");
  // Reading from the file does not load the scrap, so the state is still 0.
  EXPECT_EQ(scrapState, 0);
  // A put on disk is written back to the file.
  ASSERT_EQ(PutScrap(2, FourCC("abcd"), "xy"), 0);
  EXPECT_EQ(scrapState, 0);
  // The new entry adds 12 header bytes and 2 of data to the 17 already in the file, giving 31.
  EXPECT_EQ(std::filesystem::file_size(File()), std::uintmax_t(size + 14));
  ASSERT_EQ(LoadScrap(), 0);
  EXPECT_EQ(scrapState, 1);
  EXPECT_EQ(GetScrap(h, FourCC("abcd"), &offset), 2);
  EXPECT_EQ(HandleText(h), "xy");
  // Zeroing on disk truncates the file.
  ASSERT_EQ(UnloadScrap(), 0);
  ZeroScrap();
  EXPECT_EQ(std::filesystem::file_size(File()), 0u);
  EXPECT_EQ(GetScrap(h, kText, &offset), noTypeErr);
  DisposHandle(h);
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ScrapTest, MissingOrDamagedFileFailsWithoutReadingPastIt) {
  ASSERT_EQ(PutScrap(1, kText, "a"), 0);
  ASSERT_EQ(UnloadScrap(), 0);
  // The state still says on disk, so the next access has to go to a file that is gone.
  std::filesystem::remove(File());
  SInt32 offset = 0;
  EXPECT_EQ(GetScrap(nullptr, kText, &offset), -1);
  // Fatal on purpose: calling back() on an empty list is undefined.
  ASSERT_FALSE(RecordedSystemErrors().empty());
  // The texts are compared exactly, spelling included; GetScrap records this one and PutScrap the
  // one below.
  EXPECT_EQ(RecordedSystemErrors().back(), "ScapMangger: Putscrap: Loadscrap Error");
  EXPECT_EQ(PutScrap(1, kText, "a"), -1);
  EXPECT_EQ(RecordedSystemErrors().back(), "ScrapManager: Putscrap: Loadscrap Error");
  // Entries whose sizes run past the file's end, or are negative.
  const std::vector<std::vector<SInt32>> files = {
      {SInt32(kText), 1004, 1000},
      {SInt32(FourCC("zzzz")), 0x7FFFFFF0, 0, SInt32(kText), 5, 1},
      {SInt32(kText), 3, -1},
      {SInt32(FourCC("zzzz")), -20, 0},
  };
  // In turn: 1000 bytes claimed in a 12-byte file; a huge size that puts the next entry out of
  // reach, so the valid text behind it is not found; a length of -1 whose size of 3 agrees with
  // it; and a size of -20 that would step backwards.
  for (const auto& words : files) {
    // The temporary stream closes at the end of the statement, so the words are in the file before
    // GetScrap reads it. Opening it also truncates the previous case.
    std::ofstream(File(), std::ios::binary)
        .write(reinterpret_cast<const char*>(words.data()), std::streamsize(words.size() * 4));
    Handle h = NewHandle(0);
    EXPECT_EQ(GetScrap(h, kText, &offset), noTypeErr);
    EXPECT_EQ(offset, -1);
    DisposHandle(h);
  }
}

#ifdef __linux__
// A full disk: the contents stay in memory instead of being lost with the file.
TEST_F(ScrapTest, UnloadToAFullDiskKeepsTheContents) {
  ASSERT_EQ(PutScrap(4, kText, "keep"), 0);
  // Writes to /dev/full fail with "no space left", which stands in for a full disk; the device
  // exists on Linux, hence the #ifdef.
  std::filesystem::create_symlink("/dev/full", File());
  EXPECT_EQ(UnloadScrap(), dskFulErr);
  EXPECT_EQ(scrapState, 1);
  Handle h = NewHandle(0);
  SInt32 offset = -1;
  EXPECT_EQ(GetScrap(h, kText, &offset), 4);
  EXPECT_EQ(HandleText(h), "keep");
  DisposHandle(h);
}
#endif

TEST_F(ScrapTest, TextExchangeForTheClipboard) {
  std::int32_t length = -1;
  // Without text the result is null and the length is set to 0, replacing the -1.
  EXPECT_EQ(orva_scrap_lit_texte(&length), nullptr);
  EXPECT_EQ(length, 0);
  PutScrap(3, kText, "old");
  orva_scrap_ecrit_texte("a\rb", 3);
  char* text = orva_scrap_lit_texte(&length);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(length, 3);
  // Both texts are 3 bytes long, so it is this comparison that tells the new one from the old.
  EXPECT_STREQ(text, "a\rb");  // NUL-terminated; the old entry is gone
  // The text is a separate block that the caller owns and must release with DisposPtr.
  DisposPtr(text);
  SInt32 offset = -1;
  EXPECT_EQ(GetScrap(nullptr, kText, &offset), 3);
  EXPECT_EQ(offset, 12);
}

}  // namespace
