/*
 * Lists the places a file dialog can offer and finds which of them holds a given directory.
 * orva_volumes takes one of two routes: if the host reports drives it returns just the letters
 * that answer, otherwise it puts the root first, then the home directory, then the mounted folders
 * gathered by AddMounts. orva_volume_de matches a path against the roots in such a list, so its
 * result is an index into the vector it was given.
 */
#include "memory_resources/file_volumes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "memory_resources/file_services.h"
#include "platform/host.h"

namespace {

namespace fs = std::filesystem;

void AddMounts(std::vector<FileVolume>& out, const fs::path& parent) {
  std::error_code ec;
  if (!fs::is_directory(parent, ec)) return;
  // Entries are gathered apart from out so that the sort orders this parent's folders alone and
  // leaves the volumes already listed in their places.
  std::vector<FileVolume> found;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code dirError;
    if (name.empty() || name[0] == '.' || !it->is_directory(dirError)) continue;
    found.push_back(FileVolume{name, it->path().string(), 0, true});
  }
  std::sort(found.begin(), found.end(), [](const FileVolume& a, const FileVolume& b) { return a.label < b.label; });
  for (FileVolume& v : found)
    if (std::none_of(out.begin(), out.end(), [&](const FileVolume& o) { return o.root == v.root; })) out.push_back(v);
}

}  // namespace

std::vector<FileVolume> orva_volumes() {
  std::vector<FileVolume> out;
  const int drives = orva_nombre_lecteurs();
  if (drives > 0) {
    for (int d = 0; d < drives && d < 26; ++d) {
      if (!orva_lecteur_repond(d)) continue;
      const char letter = char('A' + d);
      char label[64] = {0};
      if (!TOLKA_HOST_HAS(driveLabel) || !theHost->driveLabel(d, label, sizeof label)) label[0] = '\0';
      out.push_back(FileVolume{label, std::string(1, letter) + ":\\", letter, d < 2});
    }
    return out;
  }
  out.push_back(FileVolume{"/", "/", 0, false});
  const char* home = std::getenv("HOME");
  if (home && *home) {
    const fs::path h(home);
    out.push_back(FileVolume{h.filename().empty() ? std::string(home) : h.filename().string(), h.string(), 0, false});
  }
  const char* user = std::getenv("USER");
  if (user && *user) {
    AddMounts(out, fs::path("/media") / user);
    AddMounts(out, fs::path("/run/media") / user);
  }
  AddMounts(out, "/mnt");
  return out;
}

std::size_t orva_volume_de(const std::vector<FileVolume>& volumes, const std::string& directory) {
  std::size_t best = 0, bestLength = 0;
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    const std::string& root = volumes[i].root;
    if (directory.size() < root.size() || directory.compare(0, root.size(), root) != 0) continue;
    // "/home/ab" does not lie on "/home/a".
    const bool boundary = directory.size() == root.size() || root.back() == '/' || root.back() == '\\' ||
                          directory[root.size()] == '/' || directory[root.size()] == '\\';
    // The longest root wins: with / and /home/a listed, /home/a/doc matches both, and length 7
    // beats length 1. Of equal lengths the later entry is taken.
    if (boundary && root.size() >= bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  return best;
}
