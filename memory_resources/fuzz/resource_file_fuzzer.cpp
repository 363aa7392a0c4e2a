// Whole resource files through the Resource Manager, from memory. Inputs hold their map in plain
// form; it is scrambled here before opening, so the mutations reach the map's structure.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "memory_resources/byte_reader.h"
#include "memory_resources/file_open_hook.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_format.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/resource_map_scramble.h"
#include "memory_resources/system_error.h"

namespace {

// fmemopen reads these bytes where they lie, so they must not be resized or freed until the file
// is closed.
std::vector<UInt8> gFile;

std::FILE* OpenFromMemory(const char*, const char*, short) {
  if (gFile.empty()) return nullptr;
  return fmemopen(gFile.data(), gFile.size(), "rb");
}

void Quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetFileOpenHook(OpenFromMemory);
  SetSystemErrorHandler(Quiet);
  gFile.assign(data, data + size);
  if (size >= kResHeaderSize) {
    ByteReader header(gFile.data(), std::ptrdiff_t(kResHeaderSize));
    header.Seek(kResHeaderMapOffset);
    const std::uint64_t at = header.U32();
    header.Seek(kResHeaderMapLength);
    const std::uint64_t length = header.U32();
    if (at < size) {
      // The sum is taken in 64 bits so it cannot wrap, and the range is clipped to the input: with
      // size 300, offset 256 and length 100 the end is 300 and 44 bytes are scrambled.
      const std::uint64_t end = at + length < size ? at + length : size;
      ScrambleResourceMap(gFile.data() + at, std::size_t(end - at));
    }
  }
  const short ref = OpenResFile("fuzz.rsr");
  if (ref > 0) {
    const short types = Count1Types();
    for (short t = 1; t <= types; ++t) {
      ResType type = 0;
      Get1IndType(&type, t);
      const short count = Count1Resources(type);
      for (short i = 1; i <= count; ++i) {
        // Odd indexes are first asked for with loading on, even ones with it off. The second
        // request has loading on for both, so it meets resources already loaded as well as ones
        // first asked for without their data.
        SetResLoad(Boolean(i & 1));
        Handle h = Get1IndResource(type, i);
        SetResLoad(1);
        h = Get1IndResource(type, i);
        short id = 0;
        ResType got = 0;
        char name[kResNameBufferSize];
        GetResInfo(h, &id, &got, name);
        GetResource(type, id);
        GetNamedResource(type, name);
        // Releasing each third one leaves a mixture for the release of the whole type below: of
        // six, numbers 3 and 6 have already been released.
        if (i % 3 == 0) ReleaseResource(h);
      }
      short id = 0;
      char name[kResNameBufferSize];
      orva_info_ressource_indexee(type, 1, &id, name);
      orva_libere_type_ressource(type);
    }
    CloseResFile(ref);
  }
  return 0;
}
