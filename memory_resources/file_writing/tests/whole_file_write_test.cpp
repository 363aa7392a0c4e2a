/*
 * Checks whole-file writes and the clearing of leftover temporaries on a real file system. Each
 * test gets its own fixture object and so its own fresh folder, deleted when the fixture goes; an
 * empty string from WriteWholeFile means success and anything else is the reason. The tests then
 * look at what is on disk, often at the temporary name too. Those built on links, modes, pipes or
 * mounts are compiled only off Windows, and the two that need root skip themselves when refused.
 */
#include "memory_resources/file_writing/whole_file_write.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <thread>

#include "memory_resources/file_writing/tests/temporary_folder.h"

namespace fs = std::filesystem;

namespace {

class WholeFileWrite : public ::testing::Test {
 protected:
  TemporaryFolder dir_;
};

TEST_F(WholeFileWrite, CreatesAndReplacesLeavingNoTemporary) {
  const fs::path file = dir_ / "a.cfg";
  EXPECT_EQ(WriteWholeFile(file, "first\n"), "");
  EXPECT_EQ(ReadAll(file), "first\n");
  EXPECT_EQ(WriteWholeFile(file, "second\n"), "");
  EXPECT_EQ(ReadAll(file), "second\n");
  EXPECT_FALSE(fs::exists(dir_ / "a.cfg.tmp"));
  // Empty contents still go through a temporary, here under the caller's suffix, so the old text
  // is replaced by a file of length 0.
  EXPECT_EQ(WriteWholeFile(file, "", ".new"), "");
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_FALSE(fs::exists(dir_ / "a.cfg.new"));
}

#ifndef _WIN32
TEST_F(WholeFileWrite, KeepsThePermissionsOfTheFileItReplaces) {
  const fs::path file = dir_ / "private.ini";
  WriteText(file, "old");
  // The temporary is opened with mode 0666 less the umask, so under a umask of 022 the result
  // would be 0644 if the old mode were not copied to it before the rename.
  ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
  ASSERT_EQ(WriteWholeFile(file, "new"), "");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// The link stays a link and what it points at takes the new contents (through a chain of relative
// links, and a dangling link makes its target).
TEST_F(WholeFileWrite, FollowsSymbolicLinksAndReplacesTheirTarget) {
  fs::create_directory(dir_ / "real");
  WriteText(dir_ / "real" / "options", "old");
  fs::create_symlink("real/options", dir_ / "middle");
  fs::create_symlink("middle", dir_ / "Tolka.cfg");
  ASSERT_EQ(WriteWholeFile(dir_ / "Tolka.cfg", "new"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "Tolka.cfg")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "middle")));
  EXPECT_EQ(ReadAll(dir_ / "real" / "options"), "new");
  // The temporary belongs beside real/options, the end of the chain, so both that folder and the
  // first link's are checked.
  EXPECT_FALSE(fs::exists(dir_ / "Tolka.cfg.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / "real" / "options.tmp"));

  fs::create_symlink(dir_ / "real" / "later", dir_ / "dangling");
  ASSERT_EQ(WriteWholeFile(dir_ / "dangling", "made"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "dangling")));
  EXPECT_EQ(ReadAll(dir_ / "real" / "later"), "made");
}

TEST_F(WholeFileWrite, LinkLoopIsAnErrorAndChangesNothing) {
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  // Forty hops round the loop still end on a link, which is refused before a temporary is made.
  EXPECT_NE(WriteWholeFile(dir_ / "a", "x"), "");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "a")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "b")));
}

// A link planted at the temporary name is replaced, never written through.
TEST_F(WholeFileWrite, DoesNotWriteThroughALinkAtTheTemporaryName) {
  WriteText(dir_ / "victim", "keep");
  fs::create_symlink(dir_ / "victim", dir_ / "out.tmp");
  ASSERT_EQ(WriteWholeFile(dir_ / "out", "data"), "");
  EXPECT_EQ(ReadAll(dir_ / "victim"), "keep");
  EXPECT_EQ(ReadAll(dir_ / "out"), "data");
}

#endif  // _WIN32

TEST_F(WholeFileWrite, DirectoryOrMissingFolderIsAnError) {
  fs::create_directory(dir_ / "folder");
  std::string reason = WriteWholeFile(dir_ / "folder", "x");
  EXPECT_NE(reason.find("folder"), std::string::npos) << reason;
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  // The temporary cannot be opened in a folder that does not exist, and the write does not create
  // one.
  EXPECT_NE(WriteWholeFile(dir_ / "missing" / "file", "x"), "");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

#ifndef _WIN32
// A pipe takes the bytes and stays a pipe.
TEST_F(WholeFileWrite, WritesIntoAPipeWithoutReplacingIt) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe for writing waits until it has a reader, so the reading runs in its own thread;
  // it ends when the writer closes its end.
  std::thread reader([&] { received = ReadAll(pipe); });
  // An ASSERT here could return with the thread still joinable, and destroying it then would end
  // the program.
  EXPECT_EQ(WriteWholeFile(pipe, "through the pipe"), "");
  reader.join();
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
}

// Device nodes made in the test's own folder (root only): /dev/null's and /dev/full's numbers.
TEST_F(WholeFileWrite, WritesIntoADeviceWithoutReplacingIt) {
  const fs::path null = dir_ / "null";
  const fs::path full = dir_ / "full";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "cannot make device nodes here (" << std::strerror(errno) << "): needs root";
  }
  EXPECT_EQ(WriteWholeFile(null, "discarded"), "");
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status(null)));
  std::string reason = WriteWholeFile(full, "no room");
  EXPECT_NE(reason, "");
  EXPECT_NE(reason.find(std::strerror(ENOSPC)), std::string::npos) << reason;
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status(full)));
  EXPECT_FALSE(fs::exists(dir_ / "full.tmp"));
}

// A full disk: a 64 KiB memory file system (root only). The old contents survive whole and the
// temporary file is gone.
TEST_F(WholeFileWrite, FullDiskKeepsTheOldFile) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  if (::mount("tolka-test", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs (" << std::strerror(errno) << "): needs root";
  }
  // Unmounts on leaving the test body, before the fixture deletes its folder, since a directory in
  // use as a mount point cannot be removed.
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const fs::path file = disk / "zuror.ini";
  const std::string old = "[Audio]\nVolume=1\n";
  EXPECT_EQ(WriteWholeFile(file, old), "");
  // 256 KiB is four times the size of the disk, so the temporary fills it and the write fails
  // before the rename.
  const std::string huge(256 * 1024, 'x');
  std::string reason = WriteWholeFile(file, huge);
  EXPECT_NE(reason.find(std::strerror(ENOSPC)), std::string::npos) << reason;
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_FALSE(fs::exists(disk / "zuror.ini.tmp"));
}

#endif  // _WIN32

TEST_F(WholeFileWrite, RemovesOnlyARegularLeftoverTemporary) {
  WriteText(dir_ / "Tolka.cfg.new", "half");
  EXPECT_TRUE(RemoveLeftoverTemporary(dir_ / "Tolka.cfg", ".new"));
  EXPECT_FALSE(fs::exists(dir_ / "Tolka.cfg.new"));
  // The first call took the file, so a second finds nothing and returns false.
  EXPECT_FALSE(RemoveLeftoverTemporary(dir_ / "Tolka.cfg", ".new"));
  fs::create_directory(dir_ / "zuror.ini.tmp");
  EXPECT_FALSE(RemoveLeftoverTemporary(dir_ / "zuror.ini"));
  EXPECT_TRUE(fs::is_directory(dir_ / "zuror.ini.tmp"));
#ifndef _WIN32
  // Beside the link's target, where the interrupted write made it.
  fs::create_directory(dir_ / "real");
  fs::create_symlink("real/opts", dir_ / "link");
  // real/opts itself is never made: the link is followed to that name all the same, and the suffix
  // is added there.
  WriteText(dir_ / "real" / "opts.tmp", "half");
  EXPECT_TRUE(RemoveLeftoverTemporary(dir_ / "link"));
  EXPECT_FALSE(fs::exists(dir_ / "real" / "opts.tmp"));
#endif
}

}  // namespace
