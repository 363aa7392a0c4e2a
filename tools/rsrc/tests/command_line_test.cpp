// The tolka-rsrc executable: exit codes, messages, and that a failed build leaves no output behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/rsrc/tests/compiled_resources.h"

namespace {

// The exit code of one run, or -1 when the pipe could not be opened or the process did not exit
// normally, for example when a signal ended it. No test expects -1, so both cases fail the status
// check.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output; standard error goes to err
  std::string err;
};

// Single quotes keep the shell from splitting or expanding a path. A single quote inside `s` would
// end the quoting early, so the strings passed here must hold none.
std::string Quote(const std::string& s) { return "'" + s + "'"; }

// popen pipes standard output alone, so standard error is sent to stderr.txt in `folder` and read
// back afterwards. The next run in the same folder overwrites that file. `arguments` reaches the
// shell as it stands, so callers quote the paths in it.
ToolRun RunTool(const std::string& arguments, const TempFolder& folder) {
  const std::string errFile = (folder / "stderr.txt").string();
  const std::string command = Quote(TOLKA_RSRC_PATH) + " " + arguments + " 2>" + Quote(errFile);
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  // Appending by count keeps zero bytes, which `extract` may write since its output is raw
  // resource data.
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
  // pclose waits for the command to end, so stderr.txt is complete before it is read below. It
  // returns a wait status, not the exit code, hence the WIFEXITED and WEXITSTATUS step.
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

// A file that cannot be opened reads as an empty string, so a test that cares whether the file
// exists has to ask the file system.
std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One built file serves the whole test: dump and extract read what build wrote, so the ASSERT on
// the build's status stops the test before they run on a missing file.
TEST(CommandLine, BuildDumpExtract) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "sub");
  folder.Write("sub/blob.bin", Bytes{9, 8, 7});
  folder.Write("game.yaml", std::string("resources:\n"
                                        "  - {type: STR#, id: 100, name: Textes, strings: [Bonjour]}\n"
                                        "  - {type: PICT, id: 0, file: sub/blob.bin}\n"));
  const std::string out = (folder / "GAME.RSR").string();
  const std::string dep = (folder / "GAME.RSR.d").string();
  ToolRun build = RunTool(
      "build " + Quote((folder / "game.yaml").string()) + " -o " + Quote(out) + " --depfile " + Quote(dep), folder);
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(build.out, "");
  const std::string depfile = ReadText(dep);
  // A find result of 0 means the text starts with this: the output as the target, a colon, then
  // the main source. The data file named by `file:` must follow somewhere after it.
  EXPECT_EQ(depfile.find(out + ": " + (folder / "game.yaml").string()), 0u) << depfile;
  EXPECT_NE(depfile.find("blob.bin"), std::string::npos) << depfile;

  const ToolRun dump = RunTool("dump " + Quote(out), folder);
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The size of 10 is a two-byte string count, one length byte and the seven letters of "Bonjour".
  EXPECT_EQ(dump.out.find("[\n{\"type\":\"STR#\",\"id\":100,\"name\":\"Textes\",\"attributes\":0,\"size\":10,"), 0u)
      << dump.out;
  EXPECT_NE(dump.out.find("{\"type\":\"PICT\",\"id\":0,\"name\":null,\"attributes\":0,\"size\":3,"), std::string::npos);

  const ToolRun extract = RunTool("extract " + Quote(out) + " PICT 0", folder);
  ASSERT_EQ(extract.status, 0) << extract.err;
  // The comparison is exact, so extract must add no newline or other framing to the three data
  // bytes.
  EXPECT_EQ(extract.out, std::string("\x09\x08\x07"));
  // The type exists but the id does not. The error goes to standard error and standard output
  // stays empty, so a caller that redirects it gets no false data.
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
  EXPECT_EQ(build.err, (folder / "bad.yaml").string() + ":3:5: error: duplicate resource 'STR#' 1 (first at line 2)\n");
  EXPECT_FALSE(std::filesystem::exists(out));

  // An earlier good output stays as it was, and no temporary file is left.
  folder.Write("BAD.RSR", std::string("earlier"));
  build = RunTool("build " + Quote((folder / "bad.yaml").string()) + " -o " + Quote(out), folder);
  EXPECT_EQ(build.status, 1);
  EXPECT_EQ(ReadText(out), "earlier");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();

  // With no source to point into, the message goes from the file name straight to "error:",
  // without line or column.
  build = RunTool("build " + Quote((folder / "absent.yaml").string()) + " -o " + Quote(out), folder);
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find("absent.yaml: error: cannot open the source file"), std::string::npos) << build.err;
}

// -o into a device replaced the device with a plain file through the rename (as root, -o /dev/null
// or /dev/full); -o through a link replaced the link. Device nodes of /dev/null's and /dev/full's
// numbers are made in the test's folder (root only).
TEST(CommandLine, OutputIntoADeviceOrThroughALink) {
  TempFolder folder;
  folder.Write("one.yaml", std::string("resources:\n  - {type: STR#, id: 1, strings: [a]}\n"));
  const std::string source = Quote((folder / "one.yaml").string());

  std::filesystem::create_directory(folder / "real");
  folder.Write("real/ONE.RSR", std::string("earlier"));
  // The link's target is relative, so it resolves from the folder that holds the link, not from
  // the working directory of the test.
  std::filesystem::create_symlink("real/ONE.RSR", folder / "ONE.RSR");
  ToolRun build = RunTool("build " + source + " -o " + Quote((folder / "ONE.RSR").string()), folder);
  ASSERT_EQ(build.status, 0) << build.err;
  // symlink_status looks at the link itself; plain status would follow it and report the regular
  // file behind it.
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder / "ONE.RSR")));
  // "earlier" is 7 bytes long, so a larger file shows that the build wrote through the link to its
  // target.
  EXPECT_GT(std::filesystem::file_size(folder / "real" / "ONE.RSR"), 7u);

  const std::filesystem::path null = folder / "null";
  const std::filesystem::path full = folder / "full";
  // The skip returns from the test here, after the link checks, so those still count when the test
  // runs without root.
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make device nodes here: needs root";
  }
  build = RunTool("build " + source + " -o " + Quote(null.string()), folder);
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_TRUE(std::filesystem::is_character_file(std::filesystem::symlink_status(null)));
  // Each write to this device fails as if the disk were full, so the tool has to notice the failed
  // write, report it with the path and exit with 1, leaving the node in place.
  build = RunTool("build " + source + " -o " + Quote(full.string()), folder);
  EXPECT_EQ(build.status, 1);
  EXPECT_NE(build.err.find("cannot write " + full.string()), std::string::npos) << build.err;
  EXPECT_TRUE(std::filesystem::is_character_file(std::filesystem::symlink_status(full)));
}

// The layer's messages are code page 1252; on standard error they are UTF-8, as the terminal reads
// (the conversion itself is tested with the shell's character tables).
TEST(CommandLine, LayerMessagesReachStandardErrorInUtf8) {
  TempFolder folder;
  // A picture whose clip region is shorter than a region can be.
  folder.Write("pict.yaml", std::string("resources:\n  - {type: PICT, id: 6, hex: \"0020 0000 0000 0010 0010 0011 "
                                        "02ff 0c00 fffe 0000 0048 0000 0048 0000 0000 0000 0010 0010 0000 0000 "
                                        "0001 0002 00ff\"}\n"));
  const std::string file = (folder / "PICT.RSR").string();
  // The hex bytes are stored as given, so the build succeeds and the bad region, which states a
  // size of 2 bytes where a region takes at least 10, comes to light when render draws the
  // picture.
  ASSERT_EQ(RunTool("build " + Quote((folder / "pict.yaml").string()) + " -o " + Quote(file), folder).status, 0);
  ToolRun render = RunTool("render " + Quote(file) + " PICT 6 -o " + Quote((folder / "out.png").string()), folder);
  EXPECT_NE(render.err.find("tolka-rsrc: layer message: PICT 2: Opcode $0001 inconnu"), std::string::npos)
      << render.err;
}

// Status 2 stands for a command line that does not form a command: none given, no output named, or
// an unknown word. A well-formed command with a bad value exits with 1.
TEST(CommandLine, UsageErrors) {
  TempFolder folder;
  EXPECT_EQ(RunTool("", folder).status, 2);
  EXPECT_EQ(RunTool("build only.yaml", folder).status, 2);
  EXPECT_EQ(RunTool("frobnicate", folder).status, 2);
  // The test makes no x.RSR, so the id must be refused before a failure to open the file is
  // reported.
  const ToolRun bad = RunTool("extract x.RSR PICT twelve", folder);
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("'twelve' is not a resource id"), std::string::npos) << bad.err;
}

}  // namespace
