/*
 * Finds the directory that holds the marker file and records it, with the starting and the
 * program's directories, in the layer's directory table. orva_cherche_repertoire_systeme tries one
 * source after another and stops at the first that succeeds. It works largely by changing the
 * layer's current directory and opening the marker by its bare name, so the order of the steps
 * matters, and the starting directory is made current again at the end. orva_init_path_ressource
 * turns a failed search into a trace and an exit.
 */
#include "memory_resources/search_path.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "memory_resources/file_services.h"
#include "memory_resources/system_error.h"
#include "platform/host.h"

namespace {

std::string gProgramPath;

char Separator() {
  if (theHost != nullptr && theHost->pathSeparator != 0) return theHost->pathSeparator;
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string HostText(std::size_t (*entry)(char*, std::size_t)) {
  if (entry == nullptr) return {};
  char buffer[1024] = {};
  std::size_t n = entry(buffer, sizeof buffer);
  // A length of 0 or one that does not fit counts as no answer: with this buffer at most 1023
  // characters are accepted, rather than using a cut path.
  if (n == 0 || n >= sizeof buffer) return {};
  return std::string(buffer, n);
}

bool MarkerOpensHere() {
  if (std::FILE* f = orva_ouvre_nom(kSystemMarkerFile, "r")) {
    std::fclose(f);
    return true;
  }
  return false;
}

bool MarkerOpensIn(const std::string& directory, void*) {
  std::string path = JoinPath(directory, kSystemMarkerFile, Separator());
  if (std::FILE* f = orva_ouvre_nom(path.c_str(), "r")) {
    std::fclose(f);
    return true;
  }
  // The layer's 79-character rule would refuse the joined name; try the directory itself.
  std::string remembered = orva_repertoire_courant();
  bool found = orva_change_repertoire(directory) && MarkerOpensHere();
  // Put back whether or not the marker was found, since the crawl tests many directories in turn.
  orva_change_repertoire(remembered);
  return found;
}

std::vector<std::string> HostSubdirectories(const std::string& directory, void*) {
  std::vector<std::string> names;
  if (TOLKA_HOST_HAS(listDirectory)) {
    std::vector<HostDirectoryEntry> entries(512);
    std::size_t count = 0;
    if (!theHost->listDirectory(directory.c_str(), entries.data(), entries.size(), &count)) return names;
    // count is held to the array size as well, so a host that reports more entries than it had
    // room for causes no read past the end.
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
      entries[i].name[sizeof entries[i].name - 1] = '\0';
      if (entries[i].plainDirectory) names.emplace_back(entries[i].name);
    }
    return names;
  }
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(directory, ec)) {
    // Links are left out because one that leads to a parent would send the crawl over the same
    // directories again.
    if (e.is_directory(ec) && !e.is_symlink(ec)) names.push_back(e.path().filename().string());
  }
  return names;
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name, char separator) {
  if (directory.empty()) return name;
  if (IsSeparator(directory.back())) return directory + name;
  return directory + separator + name;
}

// Gives "c:\orva" for "c:\orva\prog.exe", "c:\" for "c:\prog.exe" (separator at index 2), and an
// empty string when there is no separator.
std::string ProgramDirectoryOf(const std::string& programPath) {
  std::size_t cut = programPath.find_last_of("/\\");
  if (cut == std::string::npos) return {};
  // Keep the separator of a root: "c:\" (third character) or "/".
  if (cut == 2 && programPath[1] == ':') return programPath.substr(0, 3);
  if (cut == 0) return programPath.substr(0, 1);
  return programPath.substr(0, cut);
}

void orva_fixe_chemin_programme(const char* path) { gProgramPath = path != nullptr ? path : ""; }

std::string CrawlForSystemFiles(const CrawlFileSystem& fs, const std::string& directory) {
  if (fs.holdsMarker(directory, fs.context)) return directory;
  // The marker's name has 9 characters, so with the 1 added below, directory and name together may
  // reach 69.
  const std::size_t markerLength = std::string(kSystemMarkerFile).size();
  for (const std::string& name : fs.subdirectories(directory, fs.context)) {
    // Names with a leading dot are passed over, which also keeps "." and ".." from being entered.
    if (name.empty() || name[0] == '.') continue;
    // Too long a path met here ends the search of this directory only.
    if (directory.size() + name.size() + markerLength + 1 > kMaxLayerPath) return {};
    std::string found = CrawlForSystemFiles(fs, JoinPath(directory, name, fs.separator));
    if (!found.empty()) return found;
  }
  return {};
}

// The layer's texts are in code page 1252, as everywhere in the layer.
const std::vector<std::string>& SystemFilesHelpText() {
  static const std::vector<std::string> lines = {
      "Impossible de trouver le r\xE9pertoire VARUDIR contenant les fichiers du syst\xE8me\n",
      "V\xE9rifiez votre configuration :\n",
      " * Pr\xE9sence d'un r\xE9pertoire contenant les fichiers ORVA\n",
      " * Variable d'environnement ZUROR=nom du r\xE9pertoire\n",
      // Split so that the escape \xE9 does not take the f into its hex digits.
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      "A d\xE9"
      "faut, reinstallez le logiciel\n",
      "\n",
      "Impossible to find the path containing the system files\n",
      "Verify your software configuration. Check :\n",
      " * if a subdirectory containing the ORVA system files exists\n",
      " * if the environment variable ZUROR=path name is set\n",
      "If all seems correct, reinstall the software\n",
  };
  return lines;
}

bool orva_cherche_repertoire_systeme() {
  if (orva_repertoire_table(kStartingDirectory) != -1) return true;
  std::string starting = orva_repertoire_courant();
  // Recorded before anything changes the current directory.
  orva_fixe_repertoire_table(kStartingDirectory, orva_numero_repertoire(starting));

  std::string program = TOLKA_HOST_HAS(programPath) ? HostText(theHost->programPath) : std::string();
  if (program.empty()) program = gProgramPath;
  if (!orva_change_repertoire(ProgramDirectoryOf(program))) orva_erreur_systeme("orva_init_path_ressource, erreur 1");
  // Read back from the layer rather than taken from the computed path, so after a failed change
  // the table holds the directory that is really current.
  orva_fixe_repertoire_table(kProgramDirectory, orva_numero_repertoire(orva_repertoire_courant()));

  bool found = false;
  const char* variable = std::getenv("ZUROR");
  if (variable != nullptr && variable[0] != '\0') {
    // The variable is trusted: its directory is not examined.
    orva_change_repertoire(variable);
    found = true;
  }
  // Still in the directory just recorded as the program's.
  if (!found) found = MarkerOpensHere();
  if (!found) {
    char setting[256] = {};
    std::string directory;
    if (TOLKA_HOST_HAS(profileGetString) &&
        theHost->profileGetString("Chemin", "ZUROR", "", setting, sizeof setting, "ZUROR.INI") > 0) {
      directory = setting;
    } else if (Separator() == '\\') {
      // Tried only when no setting was read from the host.
      directory = "c:\\zuror";
    }
    if (!directory.empty() && orva_change_repertoire(directory)) found = MarkerOpensHere();
  }
  if (!found) {
    std::string data = TOLKA_HOST_HAS(dataDirectory) ? HostText(theHost->dataDirectory) : std::string();
    // A data directory named by the host rules out the crawl, even if the marker does not open
    // there.
    if (!data.empty()) {
      found = orva_change_repertoire(data) && MarkerOpensHere();
    } else if (TOLKA_HOST_HAS(crawlRoot) && theHost->crawlRoot() != nullptr) {
      CrawlFileSystem fs{HostSubdirectories, MarkerOpensIn, nullptr, Separator()};
      std::string where = CrawlForSystemFiles(fs, theHost->crawlRoot());
      // No second marker test: the crawl returns only a directory in which the marker already
      // opened.
      found = !where.empty() && orva_change_repertoire(where);
    }
  }
  if (!found) {
    orva_change_repertoire(starting);
    return false;
  }
  // Must come before the return to the starting directory, as it records the current one.
  orva_fixe_repertoire_table(kSystemDirectory, orva_numero_repertoire(orva_repertoire_courant()));
  orva_change_repertoire(starting);
  return true;
}

void orva_init_path_ressource() {
  if (orva_cherche_repertoire_systeme()) return;
  for (const std::string& line : SystemFilesHelpText()) orva_trace(line.c_str());
  std::exit(1);  // a fatal stop (kFatalExitStatus of the shell, which this layer lies below)
}
