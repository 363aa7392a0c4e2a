// Reads the files of the independent writer through the Resource Manager and compares every type,
// resource, name, attribute and data byte with the writer's listing.
//   resource_reference_check DIR   (DIR holds expected.txt and the files it names)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_file_records.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"

namespace {

// An unnamed resource has named false and an empty name; the flag keeps it apart from one whose
// name is the empty string.
struct Resource {
  short id;
  int attributes;
  bool named;
  std::string name;
  std::string data;
};
struct Type {
  ResType code;
  std::vector<Resource> resources;
};
struct File {
  std::string name;
  std::vector<Type> types;
};

int gFailures = 0;

// Checking goes on after a failure, so one run lists the differences of all files; the count
// decides the exit status.
void Fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
  ++gFailures;
}

// Each pair of digits becomes one byte, so "4142" gives "AB". An odd last digit is dropped, and
// zero bytes are kept because the string carries its own length.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(char(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
  return out;
}

// A TYPE line belongs to the last FILE and a RES line to the last TYPE, so the listing must give
// them in that order: back() on an empty vector is undefined. Lines of another kind are skipped.
std::vector<File> ReadListing(const std::string& path) {
  std::vector<File> files;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "FILE") {
      files.emplace_back();
      words >> files.back().name;
    } else if (kind == "TYPE") {
      std::string code;
      words >> code;
      files.back().types.push_back({ResType(std::strtoul(code.c_str(), nullptr, 16)), {}});
    } else if (kind == "RES") {
      Resource r;
      std::string name, data;
      words >> r.id >> r.attributes >> name >> data;
      // A lone "-" means no name. Otherwise the first character is a marker and the hex follows
      // it; the data field has such a marker too. It lets an empty name or empty data still be a
      // word that >> can read.
      r.named = name != "-";
      r.name = r.named ? FromHex(name.substr(1)) : "";
      r.data = FromHex(data.substr(1));
      files.back().types.back().resources.push_back(r);
    }
  }
  return files;
}

// The length comes from the handle and not from a terminator, so data with zero bytes compares in
// full. A handle whose master pointer is null gives an empty string.
std::string Text(Handle h) { return *h == nullptr ? "" : std::string(*h, std::size_t(GetHandleSize(h))); }

// Rebuilds from the listing the order in which the manager should hold the resources, then walks
// types and resources by index and compares each answer. A file that doesn't open is reported once
// and its other checks are skipped.
void CheckFile(const std::string& dir, const File& file) {
  const std::string where = file.name;
  const std::string path = dir + "/" + file.name;
  ClearRecordedSystemErrors();
  const short ref = OpenResFile(path.c_str());
  if (ref <= 0) return Fail(where, "OpenResFile gave " + std::to_string(ref));

  // The resource list is built by pushing every reference, in map order, at its front.
  struct Entry {
    ResType type;
    const Resource* res;
  };
  // Inserting at the front reverses the listing: references A, B, C are expected as C, B, A. The
  // entries point into file, which must stay unchanged while they are used.
  std::vector<Entry> list;
  for (const Type& t : file.types)
    for (const Resource& r : t.resources) list.insert(list.begin(), Entry{t.code, &r});
  // Types are numbered by first appearance in the reversed list, so a file listing type A and then
  // type B expects B as the first type and A as the second.
  std::vector<ResType> distinct;
  for (const Entry& e : list) {
    bool seen = false;
    for (ResType d : distinct) seen = seen || d == e.type;
    if (!seen) distinct.push_back(e.type);
  }

  if (Count1Types() != short(distinct.size())) Fail(where, "Count1Types " + std::to_string(Count1Types()));
  for (std::size_t i = 0; i < distinct.size(); ++i) {
    ResType t = 0;
    // The manager's indexes start at one, the vector's at zero.
    Get1IndType(&t, short(i + 1));
    if (t != distinct[i]) Fail(where, "Get1IndType " + std::to_string(i + 1));
  }
  for (ResType type : distinct) {
    std::vector<const Resource*> ofType;
    for (const Entry& e : list)
      if (e.type == type) ofType.push_back(e.res);
    const std::string tw = where + " type " + std::to_string(type);
    if (Count1Resources(type) != short(ofType.size())) Fail(tw, "Count1Resources");
    for (std::size_t i = 0; i < ofType.size(); ++i) {
      const Resource& r = *ofType[i];
      const std::string rw = tw + " id " + std::to_string(r.id);
      Handle h = Get1IndResource(type, short(i + 1));
      if (h == nullptr) {
        Fail(rw, "Get1IndResource gave null");
        continue;
      }
      if (Text(h) != r.data) Fail(rw, "data differ");
      // Handles are compared here, not contents: asking by id must give the very handle that
      // asking by index gave, not a second copy.
      if (GetResource(type, r.id) != h) Fail(rw, "GetResource gives another handle");
      short id = 0;
      ResType got = 0;
      char name[kResNameBufferSize];
      GetResInfo(h, &id, &got, name);
      if (id != r.id || got != type) Fail(rw, "GetResInfo id or type");
      if (std::string(name) != r.name) Fail(rw, std::string("name '") + name + "'");
      const ResEntry* entry = EntryHolding(h, nullptr);
      if (entry == nullptr || entry->attributes != r.attributes) Fail(rw, "attributes");
      if (HomeResFile(h) != ref) Fail(rw, "HomeResFile");
      if (r.named) {
        // The first entry of the type's run with this name.
        const Resource* first = nullptr;
        // Several resources of a type may share a name, and the lookup should give the first in
        // list order, so the data expected may be another resource's than r's. The search can't
        // come back empty, since r itself is in ofType and is named.
        for (const Resource* o : ofType)
          if (first == nullptr && o->named && o->name == r.name) first = o;
        Handle byName = GetNamedResource(type, r.name.c_str());
        if (byName == nullptr || Text(byName) != first->data) Fail(rw, "GetNamedResource");
      }
    }
  }
  // Any system error recorded since the file was opened counts as a failure, even if every
  // comparison held; only the first is quoted.
  if (!RecordedSystemErrors().empty()) Fail(where, "message: " + RecordedSystemErrors()[0]);
  CloseResFile(ref);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: resource_reference_check DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<File> files = ReadListing(dir + "/expected.txt");
  // Without this a missing or empty listing would end with no differences and pass.
  if (files.empty()) {
    std::fprintf(stderr, "no listing in %s\n", dir.c_str());
    return 1;
  }
  std::size_t resources = 0;
  for (const File& f : files) {
    CheckFile(dir, f);
    for (const Type& t : f.types) resources += t.resources.size();
  }
  std::printf("%zu files, %zu resources, %d differences\n", files.size(), resources, gFailures);
  return gFailures == 0 ? 0 : 1;
}
