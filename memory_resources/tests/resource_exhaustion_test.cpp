// The Resource Manager when the heap runs out: each allocation's own message and result, and a file
// that could not be built completely leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_resources/master_pointer_blocks.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_records.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/failing_heap.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace {

const ResType PICT = FourCC("PICT");
const ResType STR_ = FourCC("STR ");
const char* const kNewPtrMessage = "NewPtr: plus de place memoire";

int EntriesInUse() {
  int n = 0;
  for (MasterPointerBlock* b = FirstMasterPointerBlock(); b != nullptr; b = b->next)
    for (UInt16 i = 0; i < b->count; ++i) n += (MasterPointerBlockEntries(b)[i].flags & kMasterInUse) ? 1 : 0;
  return n;
}

class ResourceExhaustion : public ::testing::Test {
 protected:
  void SetUp() override {
    // PICT 1 "pic" = 6 bytes, STR 2 = 2 bytes; a 74-byte map.
    WriteBytes(
        path_,
        BuildResourceFile({{PICT, 1, "pic", 0, Bytes("abcdef")}, {STR_, 2, std::nullopt, 0, Bytes("xy")}}).Bytes());
    FailingHeap::Install();
    ClearRecordedSystemErrors();
  }
  void TearDown() override {
    FailingHeap::Remove();
    while (orva_fichier_systeme() != 0) CloseResFile(orva_fichier_systeme());
    std::remove(path_.c_str());
  }
  std::vector<std::string> Messages() const { return RecordedSystemErrors(); }
  // One file per test: CTest runs the cases of this program in parallel in one folder.
  const std::string path_ = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".rsr";
};

TEST_F(ResourceExhaustion, NoRoomForTheMap) {
  FailingHeap::failSize = 74;
  EXPECT_EQ(OpenResFile(path_.c_str()), kResNoMapMemory);
  EXPECT_EQ(Messages(), (std::vector<std::string>{kNewPtrMessage, "Erreur 4:Pas de place m\xE9moire"}));
  EXPECT_EQ(orva_fichier_systeme(), 0);
}

TEST_F(ResourceExhaustion, NoRoomForAnEntryOrANameUndoesTheWholeFile) {
  struct Case {
    std::size_t size;
    const char* message;
  };
  const int inUse = EntriesInUse();
  for (Case c : {Case{sizeof(ResEntry), "#NewHandle 254"}, Case{4, "Erreur #125477"}}) {
    ClearRecordedSystemErrors();
    FailingHeap::failSize = c.size;
    EXPECT_EQ(OpenResFile(path_.c_str()), kResOpenFailed) << c.message;
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(Messages(), (std::vector<std::string>{kNewPtrMessage, c.message}));
    EXPECT_EQ(orva_fichier_systeme(), 0);
    EXPECT_EQ(EntriesInUse(), inUse) << c.message;  // no entry or table left allocated
  }
  // With room again, the same file opens.
  FailingHeap::failSize = SIZE_MAX;
  EXPECT_GT(OpenResFile(path_.c_str()), 0);
}

TEST_F(ResourceExhaustion, NoRoomForTheDataGivesNullAndIsRetriedLater) {
  ASSERT_GT(OpenResFile(path_.c_str()), 0);
  FailingHeap::failSize = 6;
  EXPECT_EQ(GetResource(PICT, 1), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{kNewPtrMessage, "No more mem #25446"}));
  FailingHeap::failSize = SIZE_MAX;
  Handle h = GetResource(PICT, 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(std::string(*h, 6), "abcdef");
}

TEST_F(ResourceExhaustion, ALengthTheFileCannotHoldIsNeverAllocated) {
  // The header claims a 2 GB data area; the resource claims 1 GB of it; the file holds 100 bytes.
  BuiltFile f = BuildResourceFile({{PICT, 1, std::nullopt, 0, Bytes("abcdef")}});
  ResWriteU32(f.header.data() + 8, 0x7FFFFFF0);
  ResWriteU32(f.data.data(), 0x40000000);
  WriteBytes(path_, f.Bytes());
  FailingHeap::failFrom = 1 << 20;
  ASSERT_GT(OpenResFile(path_.c_str()), 0);
  EXPECT_EQ(GetResource(PICT, 1), nullptr);
  EXPECT_EQ(FailingHeap::refused, 0);  // nothing that large was even asked for
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Erreur lecture datas ressource"}));
}

}  // namespace
