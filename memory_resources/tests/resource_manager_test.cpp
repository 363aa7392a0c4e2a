/*
 * Runs the resource calls against small files that the fixture builds in memory, writes to disk
 * and opens. The open-file chain, the current file, the load switch and the last error are shared
 * by the whole process, so the order of calls inside a test matters and the fixture resets what
 * the next test depends on. ResError and MemError tell the outcome of the latest call, so each
 * check of them directly follows the call it judges. Where a lookup should fail, the tests compare
 * the handle with null; elsewhere they compare the text it reaches.
 */
#include "memory_resources/resource_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/tests/resource_file_builder.h"

namespace {

const ResType PICT = FourCC("PICT");
const ResType STR_ = FourCC("STR ");
const ResType DRVR = FourCC("DRVR");
const ResType FONT = FourCC("FONT");

std::vector<UInt8> Data(const char* s) { return Bytes(s); }

class ResourceManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearRecordedSystemErrors();
    SetResLoad(1);
  }
  // Files are closed from the front of the chain until its number is 0, and only then deleted,
  // since some systems refuse to delete an open file. This also empties the chain, so the next
  // test's first file gets number 1 again.
  void TearDown() override {
    while (orva_fichier_systeme() != 0) CloseResFile(orva_fichier_systeme());
    SetResLoad(1);
    for (const std::string& p : paths_) std::remove(p.c_str());
  }
  // Writes the file under a name of this test's own and opens it.
  std::string Write(const std::string& stem, const std::vector<UInt8>& bytes) {
    // The test's name keeps equal stems apart: "a.rsr" is used by two tests and gives two
    // different files.
    const std::string path = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + stem;
    WriteBytes(path, bytes);
    paths_.push_back(path);
    return path;
  }
  short Open(const std::string& stem, const std::vector<BuiltResource>& resources) {
    return OpenResFile(Write(stem, BuildResourceFile(resources).Bytes()).c_str());
  }
  // Paths in the order they were written, so paths_[1] is the second file of a test; some tests
  // reopen files by this index.
  std::vector<std::string> paths_;
};

// The length comes from the handle, not from a terminating NUL. A null handle, an unloaded one and
// one of length 0 all give "", so tests that must tell these apart look at the handle itself.
std::string HandleText(Handle h) {
  return h == nullptr || *h == nullptr ? "" : std::string(*h, std::size_t(GetHandleSize(h)));
}

TEST_F(ResourceManager, FindsResourcesByIdAndNameWithTheirData) {
  // Covers a positive and a negative number, and the difference between no name (nullopt) and a
  // stored name of length 0. PICT and STR_ share number 128, so a lookup has to match the type as
  // well.
  const short ref = Open("a.rsr", {{PICT, 128, "Board", 0, Data("picture")},
                                   {PICT, -4000, std::nullopt, 0, Data("neg")},
                                   {STR_, 128, "", 0, Data("text")}});
  ASSERT_GT(ref, 0);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(CurResFile(), ref);
  EXPECT_EQ(HandleText(GetResource(PICT, 128)), "picture");
  EXPECT_EQ(HandleText(GetResource(PICT, -4000)), "neg");
  EXPECT_EQ(HandleText(GetNamedResource(PICT, "Board")), "picture");
  EXPECT_EQ(GetNamedResource(PICT, "board"), nullptr);  // names are case-sensitive
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(GetResource(STR_, 129), nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  // The same handle comes back while the resource stays loaded.
  EXPECT_EQ(GetResource(PICT, 128), GetNamedResource(PICT, "Board"));

  short id = 0;
  ResType type = 0;
  char name[kResNameBufferSize];
  GetResInfo(GetResource(PICT, 128), &id, &type, name);
  EXPECT_EQ(id, 128);
  EXPECT_EQ(type, PICT);
  EXPECT_STREQ(name, "Board");
  GetResInfo(GetResource(PICT, -4000), &id, &type, name);
  EXPECT_STREQ(name, "");  // no name
  GetResInfo(GetResource(STR_, 128), &id, &type, name);
  EXPECT_STREQ(name, "");  // an empty name
  // The failed lookups above only set ResError; none of them is recorded as a system error.
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(ResourceManager, DriverNamesDropTheirFirstStoredCharacter) {
  Open("drvr.rsr", {{DRVR, 12, ".Sync", 0, Data("d")}, {DRVR, 13, "", 0, Data("e")}, {STR_, 1, ".Sync", 0, Data("s")}});
  char name[kResNameBufferSize];
  // Null is accepted for results the caller does not want, here the number and the type.
  GetResInfo(GetResource(DRVR, 12), nullptr, nullptr, name);
  EXPECT_STREQ(name, "Sync");
  // The search compares with the shortened name, so "Sync" finds the stored ".Sync" and the full
  // stored name finds nothing.
  EXPECT_EQ(HandleText(GetNamedResource(DRVR, "Sync")), "d");
  EXPECT_EQ(GetNamedResource(DRVR, ".Sync"), nullptr);
  GetResInfo(GetResource(DRVR, 13), nullptr, nullptr, name);
  EXPECT_STREQ(name, "");  // a stored length of 0 stays empty
  GetResInfo(GetResource(STR_, 1), nullptr, nullptr, name);
  EXPECT_STREQ(name, ".Sync");  // only 'DRVR' names are shifted
}

TEST_F(ResourceManager, CountFieldsOf0xFFFFMeanNone) {
  // No types at all: the builder stores 0xFFFF.
  const short empty = Open("empty.rsr", {});
  ASSERT_GT(empty, 0);
  EXPECT_EQ(Count1Types(), 0);
  EXPECT_EQ(GetResource(PICT, 1), nullptr);

  // A type whose count field is 0xFFFF: its references are not read.
  BuiltFile f = BuildResourceFile({{PICT, 1, std::nullopt, 0, Data("x")}, {STR_, 2, std::nullopt, 0, Data("y")}});
  // The type list starts at offset 28 of the map with a 2-byte type count; the first entry then
  // has a 4-byte type code before its own count, so offset 34 is the count of PICT. Such fields
  // hold the count minus one, which makes 0xFFFF mean zero.
  ResWriteU16(f.map.data() + 28 + 2 + 4, 0xFFFF);
  ASSERT_GT(OpenResFile(Write("ffff.rsr", f.Bytes()).c_str()), 0);
  EXPECT_EQ(Count1Resources(PICT), 0);
  EXPECT_EQ(GetResource(PICT, 1), nullptr);
  EXPECT_EQ(HandleText(GetResource(STR_, 2)), "y");
  // PICT still has its entry in the map, but a type without resources is not counted.
  EXPECT_EQ(Count1Types(), 1);
}

TEST_F(ResourceManager, SearchGoesFromTheCurrentFileToOlderOnes) {
  const short wlang =
      Open("wlang.rsr", {{PICT, 1, std::nullopt, 0, Data("wlang")}, {STR_, 5, std::nullopt, 0, Data("only wlang")}});
  const short winit =
      Open("winit.rsr", {{PICT, 1, std::nullopt, 0, Data("winit")}, {PICT, 2, std::nullopt, 0, Data("winit 2")}});
  const short tolka =
      Open("tolka.rsr", {{PICT, 2, std::nullopt, 0, Data("tolka 2")}, {STR_, 9, std::nullopt, 0, Data("only tolka")}});
  EXPECT_EQ(wlang, 1);
  EXPECT_EQ(winit, 2);
  EXPECT_EQ(tolka, 3);
  EXPECT_EQ(CurResFile(), tolka);
  EXPECT_EQ(orva_fichier_systeme(), tolka);

  EXPECT_EQ(HandleText(GetResource(PICT, 1)), "winit");  // nearer the front than wlang's
  EXPECT_EQ(HandleText(GetResource(PICT, 2)), "tolka 2");
  EXPECT_EQ(HandleText(GetResource(STR_, 5)), "only wlang");
  EXPECT_EQ(HomeResFile(GetResource(STR_, 5)), wlang);
  // Duplicates count separately: one PICT in wlang, two in winit and one in tolka make 4, although
  // only numbers 1 and 2 occur. Types are counted once over all files, hence 2 below.
  EXPECT_EQ(CountResources(PICT), 4);
  EXPECT_EQ(Count1Resources(PICT), 1);
  EXPECT_EQ(CountTypes(), 2);

  // This moves only the starting point of searches. The chain keeps its order, so its front is
  // still tolka afterwards.
  UseResFile(winit);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(GetResource(STR_, 9), nullptr);  // only in the newer file
  EXPECT_EQ(HandleText(GetResource(STR_, 5)), "only wlang");
  EXPECT_EQ(HandleText(GetResource(PICT, 2)), "winit 2");
  EXPECT_EQ(orva_fichier_systeme(), tolka);

  UseResFile(77);
  EXPECT_EQ(ResError(), resFNotFound);
  EXPECT_EQ(CurResFile(), winit);

  // Opening a file again (in any letter case) gives its number and leaves the current file alone.
  std::string upper = paths_[1];
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  // paths_[1] is winit.rsr and paths_[2] is tolka.rsr, following the order of the Open calls.
  EXPECT_EQ(OpenResFile(paths_[1].c_str()), winit);
  EXPECT_EQ(OpenResFile(upper.c_str()), winit);
  // With winit current, reopening winit could not show a change of current file; reopening tolka
  // while wlang is current can.
  UseResFile(wlang);
  EXPECT_EQ(OpenResFile(paths_[2].c_str()), tolka);
  EXPECT_EQ(CurResFile(), wlang);
}

TEST_F(ResourceManager, ClosingTheCurrentFileMakesTheFrontFileCurrent) {
  const short a = Open("a.rsr", {{PICT, 1, std::nullopt, 0, Data("a")}});
  const short b = Open("b.rsr", {{PICT, 1, std::nullopt, 0, Data("b")}});
  const short c = Open("c.rsr", {{PICT, 1, std::nullopt, 0, Data("c")}});
  UseResFile(b);
  CloseResFile(a);  // not current: the current file stays
  EXPECT_EQ(CurResFile(), b);
  // b was current, so the current file becomes the front one, c, even though c is newer than b.
  CloseResFile(b);
  EXPECT_EQ(CurResFile(), c);
  EXPECT_EQ(HandleText(GetResource(PICT, 1)), "c");
  CloseResFile(99);  // unknown: nothing happens
  EXPECT_EQ(CurResFile(), c);
  CloseResFile(c);
  EXPECT_EQ(CurResFile(), 0);
  EXPECT_EQ(GetResource(PICT, 1), nullptr);
  // Numbers restart once the chain is empty.
  EXPECT_EQ(Open("d.rsr", {}), 1);
}

TEST_F(ResourceManager, LoadSwitchOffGivesAnEmptyHandleThenOnGivesAFilledOne) {
  Open("load.rsr", {{PICT, 1, std::nullopt, 0, Data("payload")}});
  SetResLoad(0);
  Handle empty = GetResource(PICT, 1);
  // A non-null handle with a null master pointer means the resource was found but not loaded; a
  // null handle would mean it was not found.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(*empty, nullptr);
  EXPECT_EQ(GetHandleSize(empty), 0);
  EXPECT_EQ(GetResource(PICT, 1), empty);  // still off: the same empty handle
  SetResLoad(1);
  Handle full = GetResource(PICT, 1);
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(HandleText(full), "payload");
  // The empty handle was disposed of before the new one was made, so its master pointer (the first
  // free one) is the one the filled handle got: the caller's old handle now reaches the data too.
  EXPECT_EQ(full, empty);
}

TEST_F(ResourceManager, AResourceOfLengthZeroKeepsItsHandle) {
  Open("zero.rsr", {{PICT, 1, std::nullopt, 0, {}}});
  Handle h = GetResource(PICT, 1);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetHandleSize(h), 0);
  EXPECT_EQ(GetResource(PICT, 1), h);
  // A disposed handle also reports size 0, so only the MemError check after this call tells the
  // two cases apart.
  EXPECT_EQ(GetHandleSize(h), 0);
  EXPECT_EQ(MemError(), noErr);  // still a live handle
}

TEST_F(ResourceManager, ReleaseDetachAndUnknownHandles) {
  Open("rel.rsr", {{PICT, 1, std::nullopt, 0, Data("one")}, {PICT, 2, std::nullopt, 0, Data("two")}});
  // This handle comes from the memory manager and belongs to no resource, so each resource call
  // below must refuse it and leave its 4 bytes alone.
  Handle stranger = NewHandle(4);
  ReleaseResource(stranger);
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(GetHandleSize(stranger), 4);  // not disposed of
  DetachResource(stranger);
  EXPECT_EQ(ResError(), resNotFound);
  EXPECT_EQ(HomeResFile(stranger), -1);
  EXPECT_EQ(ResError(), resNotFound);
  ReleaseResource(nullptr);
  EXPECT_EQ(ResError(), resNotFound);
  DisposHandle(stranger);

  Handle one = GetResource(PICT, 1);
  // Detaching ends the link between resource and handle without freeing the data. The next
  // GetResource therefore reads a second copy, and the caller must dispose of the first with
  // DisposHandle.
  DetachResource(one);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(HomeResFile(one), -1);
  Handle again = GetResource(PICT, 1);
  EXPECT_NE(again, one);
  EXPECT_EQ(HandleText(one), "one");  // the detached copy is the caller's
  DisposHandle(one);

  ReleaseResource(again);
  EXPECT_EQ(ResError(), noErr);
  EXPECT_EQ(GetHandleSize(again), 0);
  EXPECT_EQ(MemError(), memWZErr);                     // disposed of
  EXPECT_EQ(HandleText(GetResource(PICT, 1)), "one");  // read again
}

TEST_F(ResourceManager, AHandleTheCallerDisposedOfIsNotHandedOutAgain) {
  Open("disposed.rsr", {{PICT, 1, std::nullopt, 0, Data("one")}});
  Handle h = GetResource(PICT, 1);
  DisposHandle(h);  // wrong (ReleaseResource is the way), but it must not leave a dead handle behind
  Handle again = GetResource(PICT, 1);
  ASSERT_NE(again, nullptr);
  // The new handle is not compared with h, because a freed master pointer can be given out again;
  // the 3 bytes of "one" and a clear MemError show that it is live.
  EXPECT_EQ(GetHandleSize(again), 3);
  EXPECT_EQ(MemError(), noErr);
  EXPECT_EQ(HandleText(again), "one");
}

TEST_F(ResourceManager, IndexedAccessFollowsTheResourceList) {
  // Entries are pushed at the front as the map is read, so the list runs from the last reference back.
  Open("ind.rsr", {{PICT, 10, "ten", 0, Data("10")},
                   {PICT, 11, std::nullopt, 0, Data("11")},
                   {STR_, 20, std::nullopt, 0, Data("20")},
                   {FONT, 30, std::nullopt, 0, Data("30")}});
  EXPECT_EQ(Count1Types(), 3);
  ResType t = 0;
  // The list runs FONT 30, STR_ 20, PICT 11, PICT 10, so the types are numbered FONT 1, STR_ 2,
  // PICT 3. An index past the end stores 0.
  Get1IndType(&t, 1);
  EXPECT_EQ(t, FONT);
  Get1IndType(&t, 3);
  EXPECT_EQ(t, PICT);
  Get1IndType(&t, 4);
  EXPECT_EQ(t, 0u);
  EXPECT_EQ(HandleText(Get1IndResource(PICT, 1)), "11");
  EXPECT_EQ(HandleText(Get1IndResource(PICT, 2)), "10");
  EXPECT_EQ(Get1IndResource(PICT, 3), nullptr);
  EXPECT_EQ(Get1IndResource(PICT, 0), nullptr);

  const short older = CurResFile();
  Open("ind2.rsr", {{PICT, 40, "forty", 0, Data("40")}});
  short id = -1;
  char name[kResNameBufferSize];
  // Unlike the Get1 calls, this index runs on through the older file: 1 is PICT 40 of ind2.rsr, 2
  // is PICT 11, 3 is PICT 10, and 4 is past the end, which clears both results.
  orva_info_ressource_indexee(PICT, 1, &id, name);
  EXPECT_EQ(id, 40);
  EXPECT_STREQ(name, "forty");
  orva_info_ressource_indexee(PICT, 3, &id, name);
  EXPECT_EQ(id, 10);
  EXPECT_STREQ(name, "ten");
  orva_info_ressource_indexee(PICT, 4, &id, name);
  EXPECT_EQ(id, 0);
  EXPECT_STREQ(name, "");
  UseResFile(older);
  // The count covers all open files whichever is current: two in ind.rsr plus one in the newer
  // ind2.rsr, which a search starting at ind.rsr would skip.
  EXPECT_EQ(CountResources(PICT), 3);
}

TEST_F(ResourceManager, ReleasingAWholeTypeDisposesItsLoadedHandlesInEveryFile) {
  Open("f1.rsr", {{FONT, 12, std::nullopt, 0, Data("f12")}, {PICT, 1, std::nullopt, 0, Data("p")}});
  Open("f2.rsr", {{FONT, 140, std::nullopt, 0, Data("f140")}});
  Handle f12 = GetResource(FONT, 12);
  Handle f140 = GetResource(FONT, 140);
  Handle pict = GetResource(PICT, 1);
  orva_libere_type_ressource(FONT);
  // These checks come before any new load, since a later GetResource could reuse a freed master
  // pointer and give an old handle a home again.
  EXPECT_EQ(HomeResFile(f12), -1);
  EXPECT_EQ(HomeResFile(f140), -1);
  EXPECT_EQ(HomeResFile(pict), 1);
  EXPECT_EQ(HandleText(GetResource(FONT, 12)), "f12");
}

TEST_F(ResourceManager, OpeningTellsTheFontCache) {
  static int invalidations = 0;
  ResFontCacheInvalidate previous = SetResFontCacheInvalidateHook([] { ++invalidations; });
  // The counter is static so that the lambda can reach it without a capture; it therefore keeps
  // its value if the test is repeated in one process and must be reset.
  invalidations = 0;
  const short a = Open("font.rsr", {});
  EXPECT_EQ(invalidations, 1);
  OpenResFile(paths_[0].c_str());  // already open: nothing is read
  EXPECT_EQ(invalidations, 1);
  CloseResFile(a);
  EXPECT_EQ(invalidations, 2);
  // The hook outlives the test, so the previous one is put back.
  SetResFontCacheInvalidateHook(previous);
}

}  // namespace
