// Sources that take in other sources: merge order, checks across files, cycles and the dependency list.
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/rsrc/source_error.h"
#include "tools/rsrc/tests/compiled_resources.h"

namespace {

// Reduces the records to type and id pairs in their compiled order, so a test can compare content
// and order in one check.
std::vector<std::pair<std::string, int>> Keys(const CompiledSource& c) {
  std::vector<std::pair<std::string, int>> keys;
  for (const ResourceRecord& r : c.records) keys.emplace_back(r.type, r.id);
  return keys;
}

// Both sides are made canonical before the comparison, so b.yaml and sub/../b.yaml count as the
// same input. weakly_canonical also takes paths whose last parts do not exist, and the error_code
// overload reports file system errors without throwing.
bool Lists(const CompiledSource& c, const std::filesystem::path& p) {
  std::error_code ec;
  const auto want = std::filesystem::weakly_canonical(p, ec);
  return std::any_of(c.inputs.begin(), c.inputs.end(),
                     [&](const std::filesystem::path& q) { return std::filesystem::weakly_canonical(q, ec) == want; });
}

// Includes are expanded depth first, before a source's own resources: sub/a.yaml gives PICT 1,
// b.yaml takes in the empty sub/c.yaml and then gives PICT 2, and top.yaml adds STR# 5 last.
TEST(SourceInclude, IncludedResourcesComeFirstInListOrderAndTheirFilesAreInputs) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "sub");
  folder.Write("sub/a.yaml", std::string("resources:\n  - {type: PICT, id: 1, file: a.bin}\n"));
  folder.Write("sub/a.bin", Bytes{7});
  folder.Write("b.yaml", std::string("include: [sub/c.yaml]\nresources:\n  - {type: PICT, id: 2, hex: \"02\"}\n"));
  folder.Write("sub/c.yaml", std::string("resources: []\n"));
  folder.Write("top.yaml", std::string("include: [sub/a.yaml, b.yaml]\n"
                                       "resources:\n  - {type: STR#, id: 5, strings: [x]}\n"));
  const CompiledSource c = CompileResourceSource(folder / "top.yaml");
  const std::vector<std::pair<std::string, int>> expected = {{"PICT", 1}, {"PICT", 2}, {"STR#", 5}};
  EXPECT_EQ(Keys(c), expected);
  EXPECT_EQ(c.records[0].data, Bytes{7});  // the file is found relative to the included source
  // The input list must also reach nested includes and data files, not just the sources that
  // top.yaml names.
  for (const char* name : {"sub/a.yaml", "sub/a.bin", "b.yaml", "sub/c.yaml"})
    EXPECT_TRUE(Lists(c, folder / name)) << name;
}

TEST(SourceInclude, ResourcesMayBeLeftOutWhenIncludeIsGiven) {
  TempFolder folder;
  folder.Write("empty.yaml", std::string("resources: []\n"));
  // Without 'include', a source that lacks 'resources' is an error.
  const CompiledSource c = CompileResourceText("include: [empty.yaml]\n", folder / "top.yaml");
  EXPECT_TRUE(c.records.empty());
}

// A pair of sources and the one error expected from compiling top.yaml.
struct BadInclude {
  const char* top;
  const char* other;  // written as other.yaml
  const char* file;   // the file the error names: "top" or "other"
  int line;
  const char* message;
};

TEST(SourceInclude, FaultsNameTheFileAndLine) {
  const BadInclude cases[] = {
      {"include: [other.yaml]\nresources:\n  - {type: PICT, id: 3, hex: \"\"}\n",
       "resources:\n  - {type: PICT, id: 4, hex: \"\"}\n  - {type: PICT, id: 3, hex: \"\"}\n", "top", 3,
       "duplicate resource 'PICT' 3 (first at "},
      {"include: [other.yaml, other.yaml]\n", "resources:\n  - {type: PICT, id: 3, hex: \"\"}\n", "other", 2,
       "duplicate resource 'PICT' 3 (first at "},
      {"include: [other.yaml]\n", "include: [top.yaml]\n", "other", 1, "includes itself"},
      {"include: [missing.yaml]\n", "resources: []\n", "top", 1, "input file not found"},
      {"include: other.yaml\n", "resources: []\n", "top", 1, "field 'include' must be a list"},
      {"include: [other.yaml]\n", "resources:\n  - {type: ABCD, id: 1}\n", "other", 2, "no template writer"},
      {"include: [other.yaml]\n", "resources: [\n", "other", 2, "cannot parse the source"},
  };
  for (const BadInclude& bad : cases) {
    // Each case gets a new folder, so no source from an earlier case can be picked up.
    TempFolder folder;
    folder.Write("top.yaml", std::string(bad.top));
    folder.Write("other.yaml", std::string(bad.other));
    try {
      CompileResourceSource(folder / "top.yaml");
      ADD_FAILURE() << "no error for: " << bad.top;
    } catch (const SourceError& e) {
      // Only the file name is compared, because the table cannot know the path of the temporary
      // folder.
      EXPECT_EQ(std::filesystem::path(e.file).filename().string(), std::string(bad.file) + ".yaml") << e.Format();
      EXPECT_EQ(e.line, bad.line) << e.Format();
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.Format();
    }
  }
}

TEST(SourceInclude, DuplicateAcrossFilesNamesTheFirstFile) {
  TempFolder folder;
  folder.Write("other.yaml", std::string("resources:\n\n  - {type: PICT, id: 3, hex: \"\"}\n"));
  folder.Write("top.yaml", std::string("include: [other.yaml]\nresources:\n  - {type: PICT, id: 3, hex: \"\"}\n"));
  try {
    CompileResourceSource(folder / "top.yaml");
    ADD_FAILURE() << "no error";
  } catch (const SourceError& e) {
    EXPECT_NE(std::string(e.what()).find("other.yaml:3)"), std::string::npos) << e.Format();
  }
}

}  // namespace
