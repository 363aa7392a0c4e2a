// The volumes the file-selection dialogs offer: the drive letters that answer on a host with
// drives, otherwise what a Linux user has: the root, the home directory and the volumes mounted
// under /media/$USER, /run/media/$USER and /mnt.
#pragma once

#include <string>
#include <vector>

struct FileVolume {
  std::string label;  // shown in the pop-ups
  std::string root;   // the directory made current when the volume is chosen
  char letter;        // the drive letter, or 0 where there are none
  bool removable;     // drives A and B, and mounted media: the floppy icon
};

std::vector<FileVolume> orva_volumes();
// The volume a directory lies on: the one with the longest root that begins the path (0 when
// none does).
std::size_t orva_volume_de(const std::vector<FileVolume>& volumes, const std::string& directory);
