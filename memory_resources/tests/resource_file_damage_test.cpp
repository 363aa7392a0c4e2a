// Damaged and truncated files: every offset and count that points outside its area gives the
// documented failure and its message, never a read outside the buffers.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace {

const ResType PICT = FourCC("PICT");
const ResType STR_ = FourCC("STR ");

const char* const kHeaderMessage = "Erreur #1: Lecture du fichier Header ";
const char* const kMapMessage = "Erreur de lecture de la map de la ressource";

// PICT 1 "pic" = "abcdef" at data offset 0, STR 2 = "xy" at 10; data length 16. Map: type list at
// 28, references at 46 (PICT) and 58 (STR), names at 70 ("\3pic"), 74 bytes in all.
BuiltFile Sample() {
  // The type list takes 2 + 2 * 8 = 18 bytes, so references start at 28 + 18 = 46, and two of 12
  // bytes put the names at 70. The data is 4 + 6 plus 4 + 2 bytes. With the 16-byte header, the
  // map starts at 32 and the file has 106 bytes.
  return BuildResourceFile({{PICT, 1, "pic", 0, Bytes("abcdef")}, {STR_, 2, std::nullopt, 0, Bytes("xy")}});
}

// One way to spoil a sample file. make edits the parts it is given and returns the bytes to write;
// result is compared only by the opening test.
struct Damage {
  const char* what;
  std::function<std::vector<UInt8>(BuiltFile&)> make;
  short result;
  const char* message;  // null: none
};

// Scrambles the map while joining the parts, so edits to map fields come before this call and cuts
// to the file after it.
std::vector<UInt8> Whole(BuiltFile& f) { return f.Bytes(); }

class DamagedFile : public ::testing::Test {
 protected:
  void SetUp() override { ClearRecordedSystemErrors(); }
  void TearDown() override {
    while (orva_fichier_systeme() != 0) CloseResFile(orva_fichier_systeme());
    std::remove(path_.c_str());
  }
  // The file is named after the running test, so tests run in parallel do not share one. Later
  // calls in the same test overwrite it.
  short OpenBytes(const std::vector<UInt8>& bytes) {
    path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".rsr";
    WriteBytes(path_, bytes);
    return OpenResFile(path_.c_str());
  }
  std::string path_;
};

TEST_F(DamagedFile, OpeningFailsWithTheDocumentedResultAndMessage) {
  const Damage cases[] = {
      {"header of 10 bytes",
       [](BuiltFile& f) {
         auto b = Whole(f);
         b.erase(b.begin() + 10, b.end());
         return b;
       },
       kResBadHeader, kHeaderMessage},
      {"empty file", [](BuiltFile&) { return std::vector<UInt8>{}; }, kResBadHeader, kHeaderMessage},
      {"map beyond the end",
       [](BuiltFile& f) {
         // The map offset, far past the 106 bytes of the file.
         ResWriteU32(f.header.data() + 4, 5000);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"map cut short",
       [](BuiltFile& f) {
         // 69 bytes of map remain while the header still claims 74.
         auto b = Whole(f);
         b.erase(b.end() - 5, b.end());
         return b;
       },
       kResBadMap, kMapMessage},
      {"map length 0xFFFFFFFF",
       [](BuiltFile& f) {
         // In 32 bits, 32 + 0xFFFFFFFF wraps to 31, which would seem to end inside the file.
         ResWriteU32(f.header.data() + 12, 0xFFFFFFFF);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"map length 0",
       [](BuiltFile& f) {
         ResWriteU32(f.header.data() + 12, 0);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"map shorter than its fixed part",
       [](BuiltFile& f) {
         // One byte less than the 28 that precede the type list.
         ResWriteU32(f.header.data() + 12, 27);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"type list beyond the map",
       [](BuiltFile& f) {
         ResWriteU16(f.map.data() + 24, 0x7000);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"type list before the map",
       [](BuiltFile& f) {
         // Read as a signed 16-bit value this is -16, a position ahead of the map.
         ResWriteU16(f.map.data() + 24, 0xFFF0);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"type count past the map",
       [](BuiltFile& f) {
         // Counts are stored less one, so 99 claims 100 types: 28 + 2 + 800 = 830, well past 74.
         ResWriteU16(f.map.data() + 28, 99);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"reference list beyond the map",
       [](BuiltFile& f) {
         // The reference list offset of the first type, counted from the start of the type list.
         ResWriteU16(f.map.data() + 28 + 2 + 6, 0x4000);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"reference list before the map",
       [](BuiltFile& f) {
         // As a signed value, -256 from the type list at 28 lands before the map.
         ResWriteU16(f.map.data() + 28 + 2 + 6, 0xFF00);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"reference count past the map",
       [](BuiltFile& f) {
         // The second type now claims three references from 58, ending at 58 + 36 = 94 in a map of
         // 74 bytes.
         ResWriteU16(f.map.data() + 28 + 2 + 8 + 4, 2);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"name beyond the map",
       [](BuiltFile& f) {
         // The names start at 70, so offset 4 puts the length byte at 74, just past the last byte.
         ResWriteU16(f.map.data() + 46 + 2, 4);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"name running past the map",
       [](BuiltFile& f) {
         // The length byte says 200, but three characters follow it.
         f.map[70] = 200;
         return Whole(f);
       },
       kResBadMap, kMapMessage},
      {"name list before the map",
       [](BuiltFile& f) {
         // The name list now starts at -2 when read as signed, and so does the name at offset 0.
         ResWriteU16(f.map.data() + 26, 0xFFFE);
         return Whole(f);
       },
       kResBadMap, kMapMessage},
  };
  for (const Damage& c : cases) {
    // Each case damages its own copy, so a fresh sample is built every time.
    BuiltFile f = Sample();
    ClearRecordedSystemErrors();
    EXPECT_EQ(OpenBytes(c.make(f)), c.result) << c.what;
    // The return value tells a bad header from a bad map; ResError gives the same code for both.
    EXPECT_EQ(ResError(), resFNotFound) << c.what;
    ASSERT_EQ(RecordedSystemErrors().size(), 1u) << c.what;
    EXPECT_EQ(RecordedSystemErrors()[0], c.message) << c.what;
    EXPECT_EQ(orva_fichier_systeme(), 0) << c.what;  // nothing joined the chain
  }
}

TEST_F(DamagedFile, MissingFileGivesMinusOneAndFileNotFound) {
  EXPECT_EQ(OpenResFile("no such file.rsr"), kResOpenFailed);
  EXPECT_EQ(ResError(), resFNotFound);
  // A file that is not there is reported by its codes alone, without a message.
  EXPECT_TRUE(RecordedSystemErrors().empty());
  EXPECT_EQ(OpenResFile(std::string(70, 'n').c_str()), kResOpenFailed);  // too long to keep
}

// The control for the tests around it: the undamaged sample must open and read, so their failures
// come from the damage.
TEST_F(DamagedFile, TheSampleItselfReadsCleanly) {
  BuiltFile f = Sample();
  ASSERT_GT(OpenBytes(f.Bytes()), 0);
  Handle h = GetResource(PICT, 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::string(*h, 6), "abcdef");
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(DamagedFile, DataOutsideTheDataAreaGivesANullHandleAndItsMessage) {
  const Damage cases[] = {
      {"data offset past the area",
       [](BuiltFile& f) {
         // The length field would take bytes 14 to 17 of a 16-byte area, so not even the length
         // can be read; that is the "#2" message.
         f.map[46 + 7] = 14;
         return Whole(f);
       },
       0, "Erreur lecture datas ressource #2"},
      {"negative data offset",
       [](BuiltFile& f) {
         // The 24-bit offset becomes 0xFFFF00, which is -256 when read as signed.
         f.map[46 + 5] = 0xFF;
         f.map[46 + 6] = 0xFF;
         return Whole(f);
       },
       0, "Erreur lecture datas ressource #2"},
      {"length past the area",
       [](BuiltFile& f) {
         // 4 + 13 = 17, one byte more than the area holds.
         ResWriteU32(f.data.data(), 13);
         return Whole(f);
       },
       0, "Erreur lecture datas ressource"},
      {"length 0xFFFFFFFF",
       [](BuiltFile& f) {
         // Adding the 4 bytes of the length field in 32 bits would wrap to 3 and seem to fit.
         ResWriteU32(f.data.data(), 0xFFFFFFFF);
         return Whole(f);
       },
       0, "Erreur lecture datas ressource"},
      {"area past the end of the file",
       [](BuiltFile& f) {
         // 500 bytes fit the claimed area but not the 106-byte file, so the failure has to come
         // from the file's real end.
         ResWriteU32(f.header.data() + 8, 100000);
         ResWriteU32(f.data.data(), 500);
         return Whole(f);
       },
       0, "Erreur lecture datas ressource"},
      {"data offset past 32 bits",
       [](BuiltFile& f) {
         // The claimed area is large enough for offset 0x40, but 0xFFFFFFF0 + 0x40 wraps to 0x30
         // in 32 bits, a position that exists in the file. The sum has to be made in a wider type.
         ResWriteU32(f.header.data() + 0, 0xFFFFFFF0);
         ResWriteU32(f.header.data() + 8, 0xFFFFFFFF);
         f.map[46 + 7] = 0x40;
         return Whole(f);
       },
       0, "Erreur lecture datas ressource #2"},
  };
  for (const Damage& c : cases) {
    BuiltFile f = Sample();
    ClearRecordedSystemErrors();
    // Opening still succeeds, because resource data is not checked until it is asked for.
    ASSERT_GT(OpenBytes(c.make(f)), 0) << c.what;
    EXPECT_EQ(GetResource(PICT, 1), nullptr) << c.what;
    EXPECT_EQ(ResError(), resNotFound) << c.what;
    ASSERT_EQ(RecordedSystemErrors().size(), 1u) << c.what;
    EXPECT_EQ(RecordedSystemErrors()[0], c.message) << c.what;
    // Closed before the next case, so that its search does not go on into this file.
    CloseResFile(CurResFile());
  }
}

TEST_F(DamagedFile, AnUnreadableCopyLetsTheSearchGoOnToOlderFiles) {
  const std::string older = "older_copy.rsr";
  WriteBytes(older, BuildResourceFile({{PICT, 1, std::nullopt, 0, Bytes("good")}}).Bytes());
  // Opened first, so the search reaches it after the damaged file.
  ASSERT_GT(OpenResFile(older.c_str()), 0);
  BuiltFile f = Sample();
  ResWriteU32(f.data.data(), 0xFFFFFF);
  ASSERT_GT(OpenBytes(f.Bytes()), 0);
  Handle h = GetResource(PICT, 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::string(*h, 4), "good");
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  // The damaged resource is tried again on the next search, and fails again the same way.
  EXPECT_EQ(GetResource(PICT, 1), h);
  EXPECT_EQ(RecordedSystemErrors().size(), 2u);
  std::remove(older.c_str());
}

}  // namespace
