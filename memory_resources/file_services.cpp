/*
 * Opens files by name across three directory slots and collects a text trace in memory. Paths are
 * registered once and known by a number starting at 1, and each slot of gTable holds such a
 * number. A search changes the process's current directory, tries the name there and finally
 * returns to the starting directory; orva_installe_ouverture_fichiers makes that search the opener
 * behind OpenLayerFile. Trace lines gather in a Handle until orva_ecrit_trace prints and releases
 * them.
 */
#include "memory_resources/file_services.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <vector>

#include "memory_resources/file_open_hook.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/search_path.h"
#include "platform/host.h"

namespace {

// Never destroyed: the exit routines (restoring the starting directory) use it after static
// objects have started to go away.
std::vector<std::string>& Registry() {
  static auto* paths = new std::vector<std::string>;
  return *paths;
}

// Registry numbers, with -1 for a slot without a directory. A -1 in slot 0 also makes
// orva_choisit_repertoire call orva_init_path_ressource.
short gTable[3] = {-1, -1, -1};
Handle gTrace = nullptr;

constexpr std::size_t kMaxNameLength = 79;

std::FILE* TryOpen(const std::string& name, const char* mode) { return std::fopen(name.c_str(), mode); }

}  // namespace

// Gives a known path its existing number and registers a new one. The comparison is exact, so two
// spellings of one directory get two numbers.
short orva_numero_repertoire(const std::string& path) {
  std::vector<std::string>& paths = Registry();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i] == path) return short(i + 1);
  }
  // Keeps the numbers within a short, whose largest value is 32767.
  if (paths.size() >= 32000) return -1;
  paths.push_back(path);
  return short(paths.size());
}

std::string orva_chemin_numero(short number) {
  std::vector<std::string>& paths = Registry();
  if (number < 1 || std::size_t(number) > paths.size()) return {};
  return paths[std::size_t(number - 1)];
}

short orva_repertoire_table(short index) { return index >= 0 && index < 3 ? gTable[index] : -1; }

void orva_fixe_repertoire_table(short index, short number) {
  if (index >= 0 && index < 3) gTable[index] = number;
}

// Empty on failure. orva_change_repertoire refuses an empty path, so a search that began this way
// leaves the directory where it ended.
std::string orva_repertoire_courant() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::current_path(ec);
  return ec ? std::string() : p.string();
}

bool orva_change_repertoire(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  std::filesystem::current_path(path, ec);
  return !ec;
}

// A slot without a registered path changes nothing, and the name is then looked for in whatever
// directory is current.
void orva_choisit_repertoire(short index) {
  if (gTable[0] == -1) orva_init_path_ressource();
  std::string path = orva_chemin_numero(orva_repertoire_table(index));
  if (!path.empty()) orva_change_repertoire(path);
}

// Returns the name with its extension cut to three characters: "PICTURE.JPEG" becomes
// "PICTURE.JPE". Null, or a name of 80 characters or more, gives an empty string, which
// orva_ouvre_nom refuses.
std::string orva_nom_effectif(const char* name) {
  if (name == nullptr) return {};
  std::size_t length = std::strlen(name);
  if (length >= kMaxNameLength + 1) return {};
  std::string n(name, length);
  // The last '.', ':', '\' (or '/', a separator too) decides whether the name has an extension.
  std::size_t last = n.find_last_of(".:\\/");
  // A dot counts only when no separator follows it, so "A.DIR\FILE" is left whole.
  if (last != std::string::npos && n[last] == '.' && n.size() > last + 4) n.resize(last + 4);
  return n;
}

std::FILE* orva_ouvre_nom(const char* name, const char* mode) {
  if (mode == nullptr) return nullptr;
  std::string n = orva_nom_effectif(name);
  if (n.empty()) return nullptr;
  // The given spelling goes first, so a mode that creates files normally creates it under that
  // name and never reaches the others.
  if (std::FILE* f = TryOpen(n, mode)) return f;
  // The layer's names are written in either case; a case-sensitive system finds the file under
  // the spelling it was installed with. Only the last path component changes.
  std::size_t slash = n.find_last_of("/\\");
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string lower = n, upper = n;
  for (std::size_t i = start; i < n.size(); ++i) {
    lower[i] = char(std::tolower(static_cast<unsigned char>(n[i])));
    upper[i] = char(std::toupper(static_cast<unsigned char>(n[i])));
  }
  if (lower != n) {
    if (std::FILE* f = TryOpen(lower, mode)) return f;
  }
  // Skips spellings already tried: "Tolka.rsr" is followed by "tolka.rsr" and "TOLKA.RSR", while a
  // name without letters is tried once.
  if (upper != n && upper != lower) {
    if (std::FILE* f = TryOpen(upper, mode)) return f;
  }
  return nullptr;
}

// An index of 0 or more searches that one slot. A negative one tries the current directory, then
// the slots from kProgramDirectory to kSystemDirectory, and stops at the first file that opens.
std::FILE* orva_ouvre_fichier(const char* name, const char* mode, short index) {
  std::string remembered = orva_repertoire_courant();
  std::FILE* f = nullptr;
  if (index >= 0) {
    orva_choisit_repertoire(index);
    f = orva_ouvre_nom(name, mode);
  } else {
    f = orva_ouvre_nom(name, mode);
    for (short i = kProgramDirectory; f == nullptr && i <= kSystemDirectory; ++i) {
      orva_choisit_repertoire(i);
      f = orva_ouvre_nom(name, mode);
    }
  }
  // Done whether or not a file was found; a file already open is not affected by the change.
  orva_change_repertoire(remembered);
  return f;
}

void orva_trace(const char* line) {
  if (line == nullptr) return;
  if (gTrace == nullptr) {
    gTrace = NewHandle(0);
    if (gTrace == nullptr) return;
  }
  Size old = GetHandleSize(gTrace);
  // Room for the text and a CR LF, with no terminating null: "abc" adds 5 bytes.
  Size add = Size(std::strlen(line)) + 2;
  SetHandleSize(gTrace, old + add);
  // When the block cannot grow, this line is dropped and the earlier trace is kept.
  if (MemError() != noErr) return;
  // The handle is dereferenced only after the resize, which may have moved the block.
  std::memcpy(*gTrace + old, line, std::size_t(add - 2));
  (*gTrace)[old + add - 2] = '\r';
  (*gTrace)[old + add - 1] = '\n';
}

std::string orva_contenu_trace() {
  if (gTrace == nullptr) return {};
  return std::string(*gTrace, std::size_t(GetHandleSize(gTrace)));
}

namespace {

// The trace holds the layer's code-page-1252 texts; a terminal outside Windows reads UTF-8.
void PutTraceCharacter(unsigned char c) {
#ifdef _WIN32
  std::fputc(c, stdout);
#else
  static const unsigned short k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                         0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  // Only 0x80 to 0x9F need the table; the other bytes equal their Unicode value. 0xE9 is then
  // written as C3 A9, and 0x80, mapped to 0x20AC, as E2 82 AC.
  unsigned cp = c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
  if (cp < 0x80) {
    std::fputc(int(cp), stdout);
  } else if (cp < 0x800) {
    std::fputc(int(0xC0 | (cp >> 6)), stdout);
    std::fputc(int(0x80 | (cp & 0x3F)), stdout);
  } else {
    std::fputc(int(0xE0 | (cp >> 12)), stdout);
    std::fputc(int(0x80 | ((cp >> 6) & 0x3F)), stdout);
    std::fputc(int(0x80 | (cp & 0x3F)), stdout);
  }
#endif
}

}  // namespace

// Printing also empties the trace, so a second call prints nothing until orva_trace starts a new
// one.
void orva_ecrit_trace() {
  if (gTrace == nullptr) return;
  Size n = GetHandleSize(gTrace);
  for (Size i = 0; i < n; ++i) PutTraceCharacter(static_cast<unsigned char>((*gTrace)[i]));
  std::fflush(stdout);
  DisposHandle(gTrace);
  gTrace = nullptr;
}

// A host that does not provide the function counts as having no drives, and below as having none
// that answers.
int orva_nombre_lecteurs() { return TOLKA_HOST_HAS(logicalDriveCount) ? theHost->logicalDriveCount() : 0; }

bool orva_lecteur_repond(int drive) { return TOLKA_HOST_HAS(driveAnswers) && theHost->driveAnswers(drive); }

void orva_installe_ouverture_fichiers() { SetFileOpenHook(orva_ouvre_fichier); }

// Numbers handed out earlier lose their meaning here, and a trace not yet written is discarded.
// With slot 0 back at -1, the next directory choice sets the table up again.
void orva_oublie_repertoires() {
  Registry().clear();
  gTable[0] = gTable[1] = gTable[2] = -1;
  if (gTrace != nullptr) DisposHandle(gTrace);
  gTrace = nullptr;
}
