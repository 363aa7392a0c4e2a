// The file container: header, data area and scrambled map as the Resource Manager reads them, and the
// dump the tool prints from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "memory_resources/byte_reader.h"
#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_map_scramble.h"
#include "tools/rsrc/resource_map_listing.h"
#include "tools/rsrc/sha256.h"
#include "tools/rsrc/tests/compiled_resources.h"

namespace {

// Five resources of three types, with the PICT entries spread out so that grouping by type changes
// their order. The names cover absent, empty, accented and plain, and the DRVR entry has no data
// bytes. Several tests rely on these exact counts and ids, so an entry added here needs new
// expectations in them.
const char* const kMixedSource = R"(
resources:
  - {type: PICT, id: 0, hex: "0102"}
  - {type: "snd ", id: 2, name: "Pierre tombée", hex: "00"}
  - {type: PICT, id: -9999, name: "", attributes: [purgeable, preload], hex: "03"}
  - {type: DRVR, id: 12, name: Alarm, attributes: 0x44, hex: ""}
  - {type: PICT, id: 134, hex: "040506"}
)";

// The map groups references by type, in the order in which each type first appears, so PICT 134,
// last in the source, comes third, before 'snd ' 2.
TEST(ResourceFile, MapListsTypesByFirstAppearanceAndReferencesInSourceOrder) {
  TempFolder folder;
  const Bytes file = CompileToFile(kMixedSource, folder);
  std::string error;
  const std::optional<MapListing> listing = ListResourceMap(file, error);
  ASSERT_TRUE(listing.has_value()) << error;
  const struct {
    const char* type;
    int id;
    std::optional<std::string> name;
    unsigned attributes;
    Bytes data;
  } expected[] = {
      {"PICT", 0, std::nullopt, 0, {1, 2}},
      {"PICT", -9999, std::string(), resPurgeable | resPreload, {3}},
      {"PICT", 134, std::nullopt, 0, {4, 5, 6}},
      {"snd ",
       2,
       std::string("Pierre tomb\x8E"
                   "e"),
       0,
       {0}},
      {"DRVR", 12, std::string("\0Alarm", 6), 0x44, {}},  // the lead byte the layer drops
  };
  ASSERT_EQ(listing->references.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const MapReference& ref = listing->references[i];
    EXPECT_EQ(ref.type, expected[i].type) << i;
    EXPECT_EQ(ref.id, expected[i].id) << i;
    // Comparing optionals keeps a missing name apart from an empty one, and the DRVR name is
    // checked with its leading zero byte because the listing holds names as stored.
    EXPECT_EQ(ref.storedName, expected[i].name) << i;
    EXPECT_EQ(ref.attributes, expected[i].attributes) << i;
    EXPECT_EQ(ref.dataLength, expected[i].data.size()) << i;
    // Each data block begins with four length bytes, which dataPosition points at and dataLength
    // leaves out. For PICT 134 the slice runs from dataPosition + 4 up to dataPosition + 7.
    EXPECT_EQ(Bytes(file.begin() + ref.dataPosition + 4, file.begin() + ref.dataPosition + 4 + ref.dataLength),
              expected[i].data);
  }
  // Header: data area at 256 right after the reserved bytes, the map right after the data.
  EXPECT_EQ(listing->header[0], 256u);
  // The header words are data offset, map offset, data length and map length, so the two areas
  // must join without a gap and end exactly where the file ends.
  EXPECT_EQ(listing->header[1], listing->header[0] + listing->header[2]);
  EXPECT_EQ(listing->header[1] + listing->header[3], file.size());
}

TEST(ResourceFile, MapIsStoredScrambledAndUnscramblesToTheClassicLayout) {
  TempFolder folder;
  const Bytes file = CompileToFile(kMixedSource, folder);
  ByteReader header{std::span<const UInt8>(file)};
  header.Seek(kResHeaderMapOffset);
  const std::uint32_t mapOffset = header.U32();
  Bytes map(file.begin() + mapOffset, file.end());
  EXPECT_NE(Bytes(map.begin(), map.begin() + 16), Bytes(file.begin(), file.begin() + 16));
  // The same function scrambles and unscrambles, working in place on this copy of the map.
  ScrambleResourceMap(map.data(), map.size());
  EXPECT_EQ(Bytes(map.begin(), map.begin() + 16), Bytes(file.begin(), file.begin() + 16));  // header copy
  ByteReader fields{std::span<const UInt8>(map)};
  fields.Seek(kResMapTypeListOffset);
  EXPECT_EQ(fields.U16(), 28u);
  fields.Seek(28);
  // The count is stored less one, and its offset is taken from the start of the map, not of the
  // file.
  EXPECT_EQ(fields.U16(), 2u);  // three types
  EXPECT_TRUE(fields.Ok());
  // The same source always gives the same bytes.
  EXPECT_EQ(CompileToFile(kMixedSource, folder), file);
}

TEST(ResourceFile, ResourceManagerReadsTypesCountsNamesAndData) {
  TempFolder folder;
  OpenedSource file(kMixedSource, folder);
  EXPECT_EQ(Count1Types(), 3);
  EXPECT_EQ(Count1Resources(FourCC("PICT")), 3);
  EXPECT_EQ(Count1Resources(FourCC("snd ")), 1);
  // Names are looked up in Mac Roman, where é is 8E. The literal is split because a hex escape
  // takes in every hex digit after it, and the following e would become part of it.
  Handle h = GetNamedResource(FourCC("snd "),
                              "Pierre tomb\x8E"
                              "e");
  ASSERT_NE(h, nullptr);
  short id = 0;
  ResType type = 0;
  char name[kResNameBufferSize] = {};
  GetResInfo(h, &id, &type, name);
  EXPECT_EQ(id, 2);
  EXPECT_EQ(type, FourCC("snd "));
  Handle driver = GetResource(FourCC("DRVR"), 12);
  ASSERT_NE(driver, nullptr);
  GetResInfo(driver, &id, &type, name);
  // A leading zero byte would make this an empty C string, so the match shows that it was dropped
  // on the way out.
  EXPECT_STREQ(name, "Alarm");
  EXPECT_EQ(file.Get("PICT", 134), (Bytes{4, 5, 6}));
  EXPECT_EQ(file.Get("PICT", -9999), (Bytes{3}));
}

TEST(ResourceFile, EmptySourceGivesAnEmptyMap) {
  TempFolder folder;
  OpenedSource file("resources: []\n", folder);
  EXPECT_EQ(Count1Types(), 0);
  EXPECT_EQ(CurResFile(), file.refNum());
}

// The limit applies to where a record starts. Counting the four length bytes before each block,
// record 1 starts at 4194308 and record 2 at 8388616, past 8 MB (8388608).
TEST(ResourceFile, DataBeyondWhatReferencesAddressIsRefused) {
  std::vector<ResourceRecord> records(3);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].type = "PICT";
    records[i].id = std::int16_t(i);
    records[i].data.assign(4u << 20, 0);  // 4 MB each: the third starts past 8 MB
  }
  const ResourceFileLayout layout = LayOutResourceFile(records);
  ASSERT_TRUE(layout.error.has_value());
  EXPECT_EQ(layout.failedRecord, 2u);
  EXPECT_TRUE(layout.file.empty());
  records.pop_back();
  // Two records are accepted although the second one ends at 8388616, because its start is still
  // in range.
  EXPECT_FALSE(LayOutResourceFile(records).error.has_value());
}

TEST(ResourceFile, DumpListsEveryResourceInMapOrder) {
  TempFolder folder;
  folder.Write("M.RSR", CompileToFile(kMixedSource, folder));
  std::string error;
  const std::optional<std::string> text = DumpResourceFile(folder / "M.RSR", error);
  ASSERT_TRUE(text.has_value()) << error;
  const nlohmann::ordered_json dump = nlohmann::ordered_json::parse(*text);
  ASSERT_EQ(dump.size(), 5u);
  const std::uint8_t bytes[] = {4, 5, 6};
  EXPECT_EQ(dump[2].dump(),
            R"({"type":"PICT","id":134,"name":null,"attributes":0,"size":3,"sha256":")" + Sha256Hex(bytes, 3) + "\"}");
  EXPECT_EQ(dump[0]["id"], 0);
  EXPECT_EQ(dump[1]["name"], "");  // present but empty, unlike null
  EXPECT_EQ(dump[1]["attributes"], resPurgeable | resPreload);
  EXPECT_EQ(dump[3]["type"], "snd ");
  EXPECT_EQ(dump[3]["name"], "Pierre tombée");
  EXPECT_EQ(dump[4]["name"], "Alarm");
  EXPECT_EQ(dump[4]["size"], 0);
  EXPECT_EQ(dump[4]["sha256"], "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // One object a line.
  EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 7);

  // The type is given with three letters and still finds 'snd ', whose fourth character is a
  // space.
  const std::optional<Bytes> extracted = ExtractResource(folder / "M.RSR", "snd", 2, error);
  ASSERT_TRUE(extracted.has_value()) << error;
  EXPECT_EQ(*extracted, Bytes{0});
  EXPECT_FALSE(ExtractResource(folder / "M.RSR", "PICT", 1, error).has_value());
  EXPECT_NE(error.find("no resource 'PICT' 1"), std::string::npos) << error;
}

// The layer's opener takes names below 80 characters and cuts extensions to three letters; the tool
// reads files at any path.
TEST(ResourceFile, DumpAndExtractTakeAnyPath) {
  TempFolder folder;
  // The directory name alone passes 80 characters and the extension has four letters, so this path
  // breaks both of the opener's limits.
  const std::filesystem::path deep = folder.path() / std::string(90, 'd') / "resources of the game.rsrc";
  std::filesystem::create_directories(deep.parent_path());
  {
    // The inner block closes the stream, so the bytes are written out before the dump opens the
    // file.
    std::ofstream out(deep, std::ios::binary);
    const Bytes file = CompileToFile(kMixedSource, folder);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  }
  std::string error;
  EXPECT_TRUE(DumpResourceFile(deep, error).has_value()) << error;
  const std::optional<Bytes> data = ExtractResource(deep, "PICT", 134, error);
  ASSERT_TRUE(data.has_value()) << error;
  EXPECT_EQ(*data, (Bytes{4, 5, 6}));
}

TEST(ResourceFile, DumpRefusesDamagedFiles) {
  TempFolder folder;
  Bytes file = CompileToFile(kMixedSource, folder);
  file.resize(file.size() - 3);  // the map is cut short
  folder.Write("BAD.RSR", file);
  std::string error;
  EXPECT_FALSE(DumpResourceFile(folder / "BAD.RSR", error).has_value());
  EXPECT_NE(error.find("map"), std::string::npos) << error;
  EXPECT_FALSE(DumpResourceFile(folder / "MISSING.RSR", error).has_value());
}

}  // namespace
