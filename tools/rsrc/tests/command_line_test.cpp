// The tolka-rsrc executable: exit codes, messages, and that a failed build leaves no output behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/rsrc/tests/compiled_resources.h"

namespace {

struct ToolRun {
  int status = -1;
  std::string out;  // standard output; standard error goes to err
  std::string err;
};

std::string Quote(const std::string& s) { return "'" + s + "'"; }

ToolRun RunTool(const std::string& arguments, const TempFolder& folder) {
  const std::string errFile = (folder / "stderr.txt").string();
  const std::string command = Quote(TOLKA_RSRC_PATH) + " " + arguments + " 2>" + Quote(errFile);
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CommandLine, BuildDumpExtract) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "sub");
  folder.Write("sub/blob.bin", Bytes{9, 8, 7});
  folder.Write("game.yaml", std::string("resources:\n"
                                        "  - {type: STR#, id: 100, name: Textes, strings: [Bonjour]}\n"
                                        "  - {type: PICT, id: 0, file: sub/blob.bin}\n"));
  const std::string out = (folder / "GAME.RSR").string();
  const std::string dep = (folder / "GAME.RSR.d").string();
  ToolRun build = RunTool("build " + Quote((folder / "game.yaml").string()) + " -o " + Quote(out) + " --depfile " +
                          Quote(dep),
                      folder);
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.out, "");
  const std::string depfile = ReadText(dep);
  EXPECT_EQ(depfile.find(out + ": " + (folder / "game.yaml").string()), 0u) << depfile;
  EXPECT_NE(depfile.find("blob.bin"), std::string::npos) << depfile;

  const ToolRun dump = RunTool("dump " + Quote(out), folder);
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.out.find("[\n{\"type\":\"STR#\",\"id\":100,\"name\":\"Textes\",\"attributes\":0,\"size\":10,"), 0u)
      << dump.out;
  EXPECT_NE(dump.out.find("{\"type\":\"PICT\",\"id\":0,\"name\":null,\"attributes\":0,\"size\":3,"), std::string::npos);

  const ToolRun extract = RunTool("extract " + Quote(out) + " PICT 0", folder);
  ASSERT_EQ(extract.status, 0) << extract.err;
  EXPECT_EQ(extract.out, std::string("\x09\x08\x07"));
  const ToolRun missing = RunTool("extract " + Quote(out) + " PICT 1", folder);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("holds no resource 'PICT' 1"), std::string::npos) << missing.err;
}

TEST(CommandLine, FailedBuildWritesNothing) {
  TempFolder folder;
  folder.Write("bad.yaml", std::string("resources:\n  - {type: STR#, id: 1, strings: [a]}\n  - {type: STR#, id: 1, "
                                       "strings: [b]}\n"));
  const std::string out = (folder / "BAD.RSR").string();
  ToolRun build = RunTool("build " + Quote((folder / "bad.yaml").string()) + " -o " + Quote(out), folder);
  EXPECT_EQ(build.status, 1);
  EXPECT_EQ(build.err, (folder / "bad.yaml").string() +
                           ":3:5: error: duplicate resource 'STR#' 1 (first at line 2)\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  // An earlier good output stays as it was, and no temporary file is left.
  folder.Write("BAD.RSR", std::string("earlier"));
  build = RunTool("build " + Quote((folder / "bad.yaml").string()) + " -o " + Quote(out), folder);
  EXPECT_EQ(build.status, 1);
  EXPECT_EQ(ReadText(out), "earlier");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

  build = RunTool("build " + Quote((folder / "absent.yaml").string()) + " -o " + Quote(out), folder);
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find("absent.yaml: error: cannot open the source file"), std::string::npos) << build.err;
}

TEST(CommandLine, UsageErrors) {
  TempFolder folder;
  EXPECT_EQ(RunTool("", folder).status, 2);
  EXPECT_EQ(RunTool("build only.yaml", folder).status, 2);
  EXPECT_EQ(RunTool("frobnicate", folder).status, 2);
  const ToolRun bad = RunTool("extract x.RSR PICT twelve", folder);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("'twelve' is not a resource id"), std::string::npos) << bad.err;
}

}  // namespace
