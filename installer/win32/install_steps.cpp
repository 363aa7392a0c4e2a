// The installation's sequence and its file copies.
#include <direct.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/utime.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "installer/core/make_path.h"
#include "installer/win32/install.h"

namespace {

// Source name on the distribution and the name it gets in the target directory. CopyOneFile copies
// the bytes unchanged, so a name ending in an underscore implies no unpacking.
struct FileCopy {
  const char* source;
  const char* target;
};

// The game's files, in the order they are copied.
constexpr FileCopy kGameFiles[] = {
    {"TOLKA.EX_", "TOLKA.EXE"},       {"TOLKA.RS_", "TOLKA.RSR"},       {"TOLKA.HL_", "TOLKA.HLP"},
    {"TOLKA_GB.HL_", "TOLKA_GB.HLP"}, {"WINIT.RS_", "WINIT.RSR"},       {"WLANG.RS_", "WLANG.RSR"},
    {"ZUROR.IN_", "ZUROR.INI"},       {"LISEZMOI.TXT", "LISEZMOI.TXT"}, {"README.TXT", "README.TXT"},
};

// An empty dir gives the bare name, relative to the current directory; a leading backslash would
// mean the root of the drive instead.
void JoinPath(char* out, std::size_t size, const char* dir, const char* name) {
  if (dir[0])
    std::snprintf(out, size, "%s\\%s", dir, name);
  else
    std::snprintf(out, size, "%s", name);
}

// _chdrive counts drives from 1, so 'C' gives 3. The letter must be upper case.
bool SelectDrive(char letter, void*) { return _chdrive(letter - 'A' + 1) == 0; }
bool ChangeDirectory(const char* path, void*) { return _chdir(path) == 0; }
bool MakeDirectory(const char* path, void*) { return _mkdir(path) == 0; }

// The target could not be made or written: its box, and no half-written file left under its name.
bool TargetFailed(std::FILE* source, std::FILE* target, const char* targetPath) {
  std::fclose(source);
  if (target) std::fclose(target);
  // Both files are closed first, since Windows does not delete a file that is still open here.
  std::remove(targetPath);
  ErrorBox(LoadText(102), targetPath);
  return false;
}

}  // namespace

// Tests by opening for reading, so a file that is there but cannot be opened counts as absent.
bool FileExists(const char* dir, const char* name) {
  char path[512];
  JoinPath(path, sizeof path, dir, name);
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Returns false, after showing a box, when the contents could not be copied. Trouble with the date
// alone also shows a box, but the copy stands and the result is true.
bool CopyOneFile(const char* sourceDir, const char* sourceName, const char* targetDir, const char* targetName) {
  char sourcePath[512], targetPath[512];
  JoinPath(sourcePath, sizeof sourcePath, sourceDir, sourceName);
  JoinPath(targetPath, sizeof targetPath, targetDir, targetName);
  ShowStatus(LoadText(101), targetPath);

  std::FILE* source = std::fopen(sourcePath, "rb");
  if (!source) {
    ErrorBox(LoadText(102), sourcePath);
    return false;
  }
  std::FILE* target = std::fopen(targetPath, "wb");
  if (!target) return TargetFailed(source, nullptr, targetPath);

  constexpr std::size_t kBufferSize = 8192;
  char* buffer = static_cast<char*>(std::malloc(kBufferSize));
  // Without memory for the buffer the copy still goes ahead, one character at a time.
  if (buffer) {
    for (;;) {
      const std::size_t n = std::fread(buffer, 1, kBufferSize, source);
      if (n && std::fwrite(buffer, 1, n, target) != n) {
        std::free(buffer);
        return TargetFailed(source, target, targetPath);
      }
      // A short read means the end or an error, which ferror tells apart below. A file of 20000
      // bytes is read as 8192, 8192 and 3616; one of 16384 ends with a read of 0, which writes
      // nothing.
      if (n < kBufferSize) break;
    }
    std::free(buffer);
  } else {
    for (int c; (c = std::fgetc(source)) != EOF;)
      if (std::fputc(c, target) == EOF) return TargetFailed(source, target, targetPath);
  }
  // A read that stopped short of the end is no copy.
  if (std::ferror(source)) {
    std::fclose(source);
    std::fclose(target);
    std::remove(targetPath);
    ErrorBox(LoadText(102), sourcePath);
    return false;
  }

  struct _stat sourceInfo;
  // The dates are read through the source's descriptor, so this has to come before it is closed.
  const bool haveDate = _fstat(_fileno(source), &sourceInfo) == 0;
  if (!haveDate) ErrorBox(LoadText(103), sourcePath);
  std::fclose(source);
  // Closing flushes what is still buffered, so a full disk may show only here.
  if (std::fclose(target) != 0) {
    std::remove(targetPath);
    ErrorBox(LoadText(102), targetPath);
    return false;
  }
  if (haveDate) {
    struct _utimbuf times;
    times.actime = sourceInfo.st_atime;
    times.modtime = sourceInfo.st_mtime;
    // Set once the target is closed, because writing to it would change the modification time
    // again.
    if (_utime(targetPath, &times) != 0) ErrorBox(LoadText(104), targetPath);
  }
  return true;
}

bool RunInstallation() {
  if (!CreateInstallWindow()) return false;
  if (!Win32Available() && !AskYesNo(LoadText(200))) return false;

  char sourceDir[256];
  // Taken before MakePath, which changes the current drive and directory through the operations
  // above. The copies below need this absolute path to find their sources.
  if (!_getcwd(sourceDir, 255)) return false;
  std::size_t length = std::strlen(sourceDir);
  // A root directory comes back with its backslash: "A:\" becomes "A:", and JoinPath then gives
  // "A:\TOLKA.EX_".
  if (length > 0 && sourceDir[length - 1] == '\\') sourceDir[--length] = 0;

  char targetDir[256] = "C:\\TOLKA";
  if (!AskTargetPath(LoadText(106), targetDir)) return false;
  const PathOperations operations{SelectDrive, ChangeDirectory, MakeDirectory, nullptr};
  if (!MakePath(targetDir, operations)) {
    ErrorBox("%s", LoadText(107));
    return false;
  }

  // The first failure ends the installation, and the files already copied stay in place.
  for (const FileCopy& file : kGameFiles)
    if (!CopyOneFile(sourceDir, file.source, targetDir, file.target)) return false;

  // WinG: our WING32.DLL goes beside TOLKA.EXE, where the game loads it first; current Windows keeps
  // its system directory for itself, and the 16-bit WinG files are not part of this distribution.
  char wingDir[256];
  std::snprintf(wingDir, sizeof wingDir, "%s\\WING", sourceDir);
  // The WING subdirectory is preferred. When the file is in neither place, CopyOneFile reports it
  // under sourceDir.
  if (!FileExists(wingDir, "WING32.DL_")) std::snprintf(wingDir, sizeof wingDir, "%s", sourceDir);
  if (!CopyOneFile(wingDir, "WING32.DL_", targetDir, "WING32.DLL")) return false;

  return ConfigureSystem(targetDir);
}
