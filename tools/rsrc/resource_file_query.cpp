/*
 * Reads compiled resource files back through the Resource Manager, as a JSON listing of everything
 * or as the bytes of one resource. A path reaches the layer through file-level globals:
 * OpenResFileAtPath stores it, installs a hook that opens it whatever name is asked for, and puts
 * the previous hooks back afterwards. Because of those globals, opens must not overlap. The
 * listing combines two readings of the same file, the raw map for order, attributes and name
 * presence and the Resource Manager for the data, and gives up when they disagree on which
 * resources exist.
 */
#include "tools/rsrc/resource_file_query.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "memory_resources/file_open_hook.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "shell/text_encoding.h"
#include "tools/rsrc/mac_roman.h"
#include "tools/rsrc/resource_map_listing.h"
#include "tools/rsrc/sha256.h"

namespace {

// The Resource Manager opens files by a short name through the layer's opener; the tool hands it the
// real path this way, so paths of any length and extension work.
std::string gPathToOpen;
std::string gSystemErrors;
unsigned gOpenCount = 0;

std::FILE* OpenChosenPath(const char* /*name*/, const char* mode, short /*index*/) {
  return std::fopen(gPathToOpen.c_str(), mode);
}

void CollectSystemError(const char* text) {
  if (!gSystemErrors.empty()) gSystemErrors += "; ";
  // Reported on standard error, in UTF-8 as a terminal reads it (the layer speaks code page 1252).
  gSystemErrors += Cp1252ToUtf8(text != nullptr ? text : "");
}

// Packs the four bytes with the first one highest, so "PICT" becomes 0x50494354. The string must
// hold four bytes; the UInt8 casts keep bytes above 0x7F from being sign-extended into the others.
ResType TypeCode(const std::string& type) {
  return (ResType(UInt8(type[0])) << 24) | (ResType(UInt8(type[1])) << 16) | (ResType(UInt8(type[2])) << 8) |
         ResType(UInt8(type[3]));
}

std::string TypeText(ResType code) {
  const char chars[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
  return std::string(chars, 4);
}

// One open file of the Resource Manager, closed again on every way out.
class OpenedFile {
 public:
  OpenedFile(const std::filesystem::path& path, std::string& error) : refNum_(OpenResFileAtPath(path, error)) {}
  ~OpenedFile() {
    if (refNum_ > 0) CloseResFile(refNum_);
  }
  // A copy would close the same reference number a second time.
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  bool ok() const { return refNum_ > 0; }

 private:
  short refNum_ = -1;
};

bool ReadWholeFile(const std::filesystem::path& path, Bytes& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path.string();
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

struct LoadedResource {
  ResType type;
  short id;
  std::string name;
  Handle handle;
  // Set once a map reference has claimed this entry, so two references with the same type and id
  // cannot both match it.
  bool taken = false;
};

}  // namespace

short OpenResFileAtPath(const std::filesystem::path& path, std::string& error) {
  gPathToOpen = path.string();
  gSystemErrors.clear();
  const FileOpenFunction previousOpen = SetFileOpenHook(OpenChosenPath);
  const SystemErrorHandler previousErrors = SetSystemErrorHandler(CollectSystemError);
  // A name no other open file has, so an earlier open file is never taken for this one.
  const short refNum = OpenResFile(("tolka-rsrc " + std::to_string(++gOpenCount)).c_str());
  // Both hooks are restored before the result is examined, so they are put back after a failed
  // open too.
  SetSystemErrorHandler(previousErrors);
  SetFileOpenHook(previousOpen);
  if (refNum < 0) {
    error = "the Resource Manager cannot open " + path.string() + " (result " + std::to_string(refNum) + ")";
    if (!gSystemErrors.empty()) error += ": " + gSystemErrors;
  }
  return refNum;
}

std::optional<std::string> DumpResourceFile(const std::filesystem::path& file, std::string& error) {
  // The map read directly gives the order, the attributes and which names are present.
  Bytes bytes;
  if (!ReadWholeFile(file, bytes, error)) return std::nullopt;
  const std::optional<MapListing> listing = ListResourceMap(bytes, error);
  if (!listing) {
    error = file.string() + ": " + error;
    return std::nullopt;
  }

  // Declared before the handles are collected and alive until return, because the handles belong
  // to the open file.
  OpenedFile opened(file, error);
  if (!opened.ok()) return std::nullopt;
  std::vector<LoadedResource> loaded;
  const short types = Count1Types();
  for (short t = 1; t <= types; ++t) {
    ResType type = 0;
    Get1IndType(&type, t);
    const short count = Count1Resources(type);
    for (short i = 1; i <= count; ++i) {
      Handle h = Get1IndResource(type, i);
      LoadedResource r{type, 0, {}, h};
      char name[kResNameBufferSize] = {};
      // A resource that fails to load is still recorded, with id 0 and a null handle, so the
      // totals agree and the failure is reported below with the type and id from the map.
      if (h != nullptr) GetResInfo(h, &r.id, nullptr, name);
      r.name = name;
      loaded.push_back(std::move(r));
    }
  }
  if (loaded.size() != listing->references.size()) {
    error = file.string() + ": the Resource Manager finds " + std::to_string(loaded.size()) +
            " resources where the map lists " + std::to_string(listing->references.size());
    return std::nullopt;
  }

  // The array is put together by hand to get one object a line; with no resources the result is
  // "[]" and a newline.
  std::string out = "[";
  bool first = true;
  for (const MapReference& ref : listing->references) {
    LoadedResource* match = nullptr;
    for (LoadedResource& r : loaded) {
      if (!r.taken && r.type == TypeCode(ref.type) && r.id == ref.id) {
        match = &r;
        break;
      }
    }
    if (match == nullptr || match->handle == nullptr) {
      error = file.string() + ": the Resource Manager cannot load '" + MacRomanToUtf8(ref.type) + "' " +
              std::to_string(ref.id);
      return std::nullopt;
    }
    match->taken = true;
    const Size size = GetHandleSize(match->handle);
    nlohmann::ordered_json o;
    o["type"] = MacRomanToUtf8(TypeText(match->type));
    o["id"] = match->id;
    // Null means no name is stored, which differs from a stored empty name. Only the map shows the
    // difference, so presence comes from ref and the text from the Resource Manager.
    o["name"] = ref.storedName ? nlohmann::ordered_json(MacRomanToUtf8(match->name)) : nlohmann::ordered_json(nullptr);
    o["attributes"] = ref.attributes;
    o["size"] = size;
    // An empty resource may sit in a handle without a block.
    const std::uint8_t* data = size > 0 ? reinterpret_cast<const std::uint8_t*>(*match->handle) : nullptr;
    o["sha256"] = Sha256Hex(data, std::size_t(size));
    out += first ? "\n" : ",\n";
    out += o.dump();
    first = false;
  }
  out += first ? "]\n" : "\n]\n";
  return out;
}

std::optional<Bytes> ExtractResource(const std::filesystem::path& file, const std::string& type, int id,
                                     std::string& error) {
  std::string bad;
  std::optional<std::string> code = Utf8ToMacRoman(type, &bad);
  if (!code || code->empty() || code->size() > 4) {
    error = "a resource type is one to four characters of the Macintosh character set";
    return std::nullopt;
  }
  code->resize(4, ' ');
  // Checked as int before the cast to short, which would turn 65536 into 0.
  if (id < -32768 || id > 32767) {
    error = "a resource id lies in -32768..32767";
    return std::nullopt;
  }
  OpenedFile opened(file, error);
  if (!opened.ok()) return std::nullopt;
  Handle h = GetResource(TypeCode(*code), short(id));
  if (h == nullptr) {
    error = file.string() + " holds no resource '" + MacRomanToUtf8(*code) + "' " + std::to_string(id);
    return std::nullopt;
  }
  const Size size = GetHandleSize(h);
  // An empty resource gives empty Bytes, not nullopt, which is kept for failures.
  if (size <= 0 || *h == nullptr) return Bytes();
  // Copies the data out while the file is still open; the destructor of opened closes it on
  // return.
  return Bytes(reinterpret_cast<const std::uint8_t*>(*h), reinterpret_cast<const std::uint8_t*>(*h) + size);
}
