// The volume a directory lies on, and the volumes of a host without drive letters.
#include <gtest/gtest.h>

#include "memory_resources/file_volumes.h"

namespace {

TEST(FileVolumes, TheLongestRootThatBeginsThePathOnAWholeComponent) {
  // The expected numbers in the table are indexes into this list. "/" also begins
  // "/home/ana/docs", so the longer root at index 1 has to win over it.
  const std::vector<FileVolume> volumes = {{"/", "/", 0, false},
                                           {"ana", "/home/ana", 0, false},
                                           {"CLE", "/media/ana/CLE", 0, true},
                                           {"", "C:\\", 'C', false}};
  // "/home/anabel" starts with the text of "/home/ana", but the next character continues the name,
  // so it falls back to 0. "D:\" matches no root and gives 0 too.
  struct Case {
    const char* directory;
    std::size_t volume;
  } cases[] = {
      {"/", 0},
      {"/etc", 0},
      {"/home/ana", 1},
      {"/home/ana/docs", 1},
      {"/home/anabel", 0},
      {"/media/ana/CLE/x", 2},
      {"C:\\JEUX\\TOLKA", 3},
      {"D:\\", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(orva_volume_de(volumes, c.directory), c.volume) << c.directory;
}

TEST(FileVolumes, WithoutDriveLettersTheRootComesFirst) {
  const std::vector<FileVolume> volumes = orva_volumes();
  ASSERT_FALSE(volumes.empty());
#ifndef _WIN32
  EXPECT_EQ(volumes[0].root, "/");
  for (const FileVolume& v : volumes) EXPECT_EQ(v.letter, 0) << v.root;
#endif
}

}  // namespace
