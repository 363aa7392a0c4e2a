/*
 * Pins down the settings text format and the functions that read and write it on disk. The
 * ProfileText cases work on strings in memory: lookup, edits that keep the other lines, and
 * reading a number from the front of a value. The ProfileFile cases use a temporary directory and
 * follow one file from missing, to created, to read back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/profile_file.h"
#include "shell/tests/fake_host.h"

namespace {

TEST(ProfileText, SectionsAndKeysIgnoreCaseAndValuesAreTrimmed) {
  ProfileText p("; comment\r\n[Audio]\r\nVolume = 0 \r\n[tolka]\r\nNbExec=12 (executions)\r\nquoted=\"a b\"\r\n");
  EXPECT_EQ(p.Get("AUDIO", "volume"), "0");
  EXPECT_EQ(p.Get("Tolka", "NBEXEC"), "12 (executions)");
  EXPECT_EQ(p.Get("Tolka", "quoted"), "a b");
  EXPECT_FALSE(p.Get("Tolka", "Volume"));  // keys belong to their section
  EXPECT_FALSE(p.Get("Missing", "x"));
}

TEST(ProfileText, SettingReplacesAddsAndRemovesWithoutTouchingOtherLines) {
  ProfileText p("; keep me\n[A]\nx=1\n\n[B]\ny=2\n");
  // The section is matched without regard to case, but the rewritten line takes the key as spelled
  // here: x=1 becomes X=10.
  p.Set("a", "X", "10");
  // A new key goes after the last key of its section, ahead of the blank line before [B].
  p.Set("A", "z", "3");
  p.Set("C", "w", "4");
  // A null value removes the key and leaves its section header standing.
  p.Set("B", "y", nullptr);
  EXPECT_EQ(p.Text(), "; keep me\n[A]\nX=10\nz=3\n\n[B]\n\n[C]\nw=4\n");
  ProfileText crlf("[A]\r\nx=1\r\n");
  crlf.Set("A", "y", "2");
  EXPECT_EQ(crlf.Text(), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST(ProfileText, LeadingNumbers) {
  // Reading stops at the first character that is not a digit; 4294967295 is 2^32 - 1 and wraps to
  // -1.
  const std::pair<const char*, int> cases[] = {
      {"42", 42}, {"  -7 (x)", -7}, {"+3", 3}, {"abc", 0}, {"", 0}, {"12abc", 12}, {"4294967295", -1},
  };
  for (auto [text, n] : cases) EXPECT_EQ(LeadingNumber(text), n) << text;
}

TEST(ProfileFile, DefaultsForMissingFilesAndKeysAndCreationOnWrite) {
  fake::TempDir dir;
  std::string path = (dir.path() / "zuror.ini").string();
  char out[8];
  EXPECT_EQ(ProfileGetString(path, "Audio", "Volume", "1", out, sizeof out), 1u);
  EXPECT_STREQ(out, "1");
  EXPECT_EQ(ProfileGetInt(path, "Bureau", "PICT", -9996), -9996);

  ASSERT_TRUE(ProfileWriteString(path, "Audio", "Volume", "0"));
  ASSERT_TRUE(ProfileWriteString(path, "Bureau", "PICT", "-9995 (image)"));
  EXPECT_EQ(ProfileGetInt(path, "bureau", "pict", 0), -9995);
  EXPECT_EQ(ProfileGetString(path, "Audio", "Volume", "1", out, sizeof out), 1u);
  EXPECT_STREQ(out, "0");
  EXPECT_EQ(ProfileGetString(path, "Audio", "Missing", "default!", out, sizeof out), 7u);  // truncated to size - 1
  EXPECT_STREQ(out, "default");
  // The write went through a temporary file that no longer exists.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(ProfileFile, AWriteIntoAnUnwritableDirectoryFailsAndLeavesNothing) {
  EXPECT_FALSE(ProfileWriteString("/nonexistent-dir-of-tolka/zuror.ini", "A", "b", "c"));
}

}  // namespace
