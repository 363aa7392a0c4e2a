// The search for the directory of the layer's system files (WINIT.RSR): the program's directory
// or the ZUROR variable first, then the settings entry, then the installed data directory or a
// depth-first crawl of a drive.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr const char* kSystemMarkerFile = "WINIT.RSR";
// Every path the crawl builds stays within the layer's 79-character file names.
constexpr std::size_t kMaxLayerPath = 79;

// Runs the search once (nothing when the table is already set up). When the system files are
// found nowhere, the help text goes to the error trace and the program ends with status 1.
void orva_init_path_ressource();
// The same search, returning false instead of ending the program (tests, and the call above).
bool orva_cherche_repertoire_systeme();

// The program's path when the host gives none (argv[0]).
void orva_fixe_chemin_programme(const char* path);
// The program's directory as the search takes it: cut at the last separator, keeping it when it
// ends a root ("c:\", "/").
std::string ProgramDirectoryOf(const std::string& programPath);

// The depth-first crawl over an abstract file system, for the host's root and for tests.
struct CrawlFileSystem {
  // The plain subdirectories of a directory, in enumeration order (names without the path).
  std::vector<std::string> (*subdirectories)(const std::string& directory, void* context);
  bool (*holdsMarker)(const std::string& directory, void* context);
  void* context;
  char separator;
};
// Returns the directory that holds the marker, or empty. A directory in which a subdirectory's
// path (directory + name + marker + 1) would exceed 79 characters is abandoned there: its
// remaining entries are not examined, and the level above goes on.
std::string CrawlForSystemFiles(const CrawlFileSystem& fs, const std::string& root);
// Joins a directory and a name with one separator.
std::string JoinPath(const std::string& directory, const std::string& name, char separator);

// The help text put into the trace when nothing is found, line by line.
const std::vector<std::string>& SystemFilesHelpText();
