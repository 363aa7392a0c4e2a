/*
 * Makes a directory current by name or by number, and gives the number of the current one. SetVol
 * wraps its arguments in a parameter block for PBHSetVol, where a non-empty name wins over both
 * numbers.
 */
#include "memory_resources/working_directories.h"

#include <string>

#include "memory_resources/file_services.h"
#include "memory_resources/system_error.h"

SInt16 orva_repertoire_de_travail() {
  const std::string here = orva_repertoire_courant();
  if (here.empty()) return -1;
  return orva_numero_repertoire(here);
}

OSErr PBHSetVol(HParmBlkPtr pb) {
  if (!pb) return 1;
  OSErr result = 1;
  if (pb->ioNamePtr && pb->ioNamePtr[0] != '\0') {
    result = orva_change_repertoire(pb->ioNamePtr) ? 0 : 1;
  } else {
    const SInt32 number = pb->ioVRefNum != 0 ? pb->ioVRefNum : pb->ioWDDirID;
    // The range is tested before narrowing to short; otherwise 65537 would become 1 and select the
    // first directory.
    const std::string path = number > 0 && number <= 0x7FFF ? orva_chemin_numero(short(number)) : std::string();
    if (path.empty())
      orva_erreur_systeme(kPBHSetVolBadPath);
    else
      result = orva_change_repertoire(path) ? 0 : 1;
  }
  pb->ioResult = result;
  return result;
}

OSErr SetVol(const char* volName, SInt16 vRefNum) {
  HParamBlockRec pb{volName, vRefNum, 0, 0};
  return PBHSetVol(&pb);
}

OSErr GetVol(char* volName, SInt16* vRefNum) {
  if (volName) volName[0] = '\0';
  const SInt16 number = orva_repertoire_de_travail();
  if (vRefNum) *vRefNum = number;
  return number > 0 ? OSErr(0) : OSErr(1);
}
