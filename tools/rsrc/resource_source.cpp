/*
 * Compiles a YAML description of resources into a list of records ready to be laid out as a file.
 * Each source is parsed, its includes are compiled first, and then its own entries are turned into
 * records, with data from hex digits, an input file or a writer chosen by type. One Merge object
 * is passed through the whole recursion, so duplicates are found across files and include cycles
 * are stopped. Problems end the work by exception, and the code after a ctx.Fail call counts on it
 * not returning.
 */
#include "tools/rsrc/resource_source.h"

#include <yaml-cpp/depthguard.h>

#include <fstream>
#include <sstream>

#include "memory_resources/resource_file_format.h"
#include "tools/rsrc/mac_roman.h"
#include "tools/rsrc/source_error.h"
#include "tools/rsrc/writer_registry.h"

namespace {

struct AttributeName {
  const char* name;
  std::uint8_t bit;
};
// The error text in ReadAttributes lists these names by hand, so a new entry must be added there
// too.
constexpr AttributeName kAttributeNames[] = {
    {"sys_ref", resSysRef},      {"sys_heap", resSysHeap}, {"purgeable", resPurgeable}, {"locked", resLocked},
    {"protected", resProtected}, {"preload", resPreload},  {"changed", resChanged},
};

// A plain number gives the whole attribute byte; a list ORs the named bits together, and an empty
// list gives 0.
std::uint8_t ReadAttributes(const YAML::Node& n, const WriterContext& ctx) {
  if (n.IsScalar()) return std::uint8_t(ReadInteger(n, ctx, 0, 255, FieldName("attributes")));
  if (!n.IsSequence()) ctx.Fail(n, "field 'attributes' must be a number or a list of attribute names");
  std::uint8_t bits = 0;
  for (const YAML::Node& item : n) {
    bool found = false;
    for (const AttributeName& a : kAttributeNames) {
      if (item.IsScalar() && item.Scalar() == a.name) {
        bits |= a.bit;
        found = true;
      }
    }
    if (!found)
      ctx.Fail(item, "unknown attribute" + (item.IsScalar() ? " '" + item.Scalar() + "'" : std::string()) +
                         " (known: sys_ref, sys_heap, purgeable, locked, protected, preload, changed)");
  }
  return bits;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Bytes ReadHex(const YAML::Node& n, const WriterContext& ctx) {
  if (!n.IsScalar()) ctx.Fail(n, "field 'hex' must be a string of hexadecimal digits");
  Bytes out;
  // Holds the first digit of a pair, or -1 between pairs. White space is skipped anywhere, even
  // inside a pair, so "4 1 fF" gives 0x41 and 0xFF.
  int pending = -1;
  for (const char c : n.Scalar()) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') continue;
    const int d = HexDigit(c);
    if (d < 0) ctx.Fail(n, std::string("field 'hex' holds '") + c + "', which is not a hexadecimal digit");
    if (pending < 0) {
      pending = d;
    } else {
      out.push_back(std::uint8_t(pending * 16 + d));
      pending = -1;
    }
  }
  if (pending >= 0) ctx.Fail(n, "field 'hex' has an odd number of digits");
  return out;
}

struct Placed {
  std::string type;
  int id;
  std::filesystem::path file;
  int line;
};

ResourceRecord CompileEntry(const YAML::Node& entry, WriterContext& ctx) {
  Fields fields(entry, ctx, "resource");
  ResourceRecord r;
  const YAML::Node typeNode = fields.Require("type");
  r.type = ReadMacString(typeNode, ctx, 4, FieldName("type"));
  // ReadMacString is given the upper limit; this test adds the lower one. Nothing is padded here,
  // so a three-letter type is refused.
  if (r.type.size() != 4)
    ctx.Fail(typeNode, "field 'type' must be exactly four characters (write 'snd ' with its space, quoted)");
  r.id = std::int16_t(fields.Integer("id", -32768, 32767));
  // Done as soon as type and id are known, so the context has them while name, attributes and data
  // are read.
  ctx.SetCurrentResource(r.type, r.id);

  const YAML::Node nameNode = fields.Get("name");
  // A missing or null name leaves storedName unset; an empty string is still stored as a name.
  if (nameNode.IsDefined() && !nameNode.IsNull()) {
    const bool driver = r.type == "DRVR";
    // The lead byte added below counts toward the stored length, so a driver's name must be one
    // byte shorter at most.
    std::string name = ReadMacString(nameNode, ctx, kResMaxNameLength - (driver ? 1 : 0), FieldName("name"));
    // The layer drops the first stored character of a driver's name.
    r.storedName = driver ? std::string(1, '\0') + name : name;
  }
  const YAML::Node attributes = fields.Get("attributes");
  if (attributes.IsDefined()) r.attributes = ReadAttributes(attributes, ctx);

  const bool hasHex = fields.Has("hex");
  const bool hasFile = fields.Has("file");
  if (hasHex && hasFile) ctx.Fail(fields.Get("file"), "give either 'hex' or 'file', not both");
  if (hasHex) {
    r.data = ReadHex(fields.Get("hex"), ctx);
  } else if (hasFile) {
    r.data = ctx.ReadInputFile(fields.Get("file"));
  } else if (WriterFunction* write = FindWriter(r.type)) {
    // Reached only without 'hex' and 'file', so either of them overrides the writer for a type.
    r.data = write(fields, ctx);
  } else {
    ctx.Fail(typeNode,
             "no template writer for type '" + MacRomanToUtf8(r.type) + "'; give its data with 'hex' or 'file'");
  }
  fields.Finish();
  return r;
}

// Shared by a source and the sources it includes: one list of records, one duplicate check, and the
// chain of files being read (an include cycle would otherwise never end).
struct Merge {
  CompiledSource out;
  std::vector<Placed> placed;
  // Canonical paths of the sources being compiled, outermost first. An entry is removed when its
  // source is done, so a file may be included again later without counting as a cycle.
  std::vector<std::filesystem::path> chain;
};

// The chain includes the outermost source, so at most 16 sources are being compiled at one time.
constexpr std::size_t kMaxIncludeDepth = 16;

YAML::Node Parse(const std::string& text, const std::filesystem::path& sourceFile);
void CompileInto(const std::string& text, const std::filesystem::path& sourceFile, Merge& merge);

std::string ReadSourceFile(const std::filesystem::path& sourceFile) {
  std::ifstream in(sourceFile, std::ios::binary);
  if (!in) throw SourceError(sourceFile.string(), 0, 0, "cannot open the source file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string PlaceName(const std::filesystem::path& file, int line, const std::filesystem::path& here) {
  return (file == here ? std::string("line ") : file.string() + ":") + std::to_string(line);
}

// `include:` names other sources, relative to this one's folder; their resources come first, in list order.
void CompileIncludes(const YAML::Node& list, WriterContext& ctx, Merge& merge) {
  if (!list.IsSequence()) ctx.Fail(list, "field 'include' must be a list of source files");
  for (const YAML::Node& item : list) {
    const std::filesystem::path path = ctx.InputPath(item);  // checked, and listed in the depfile
    std::error_code ec;
    // Brings different spellings of a path to one form for the comparison below; with ec a file
    // system error is not thrown.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ec);
    for (const std::filesystem::path& open : merge.chain)
      if (open == canonical) ctx.Fail(item, "source " + path.string() + " includes itself");
    if (merge.chain.size() >= kMaxIncludeDepth)
      ctx.Fail(item, "includes nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
    CompileInto(ReadSourceFile(path), path, merge);
  }
}

void Compile(const YAML::Node& root, WriterContext& ctx, Merge& merge) {
  Fields top(root, ctx, "the source file");
  const YAML::Node includes = top.Get("include");
  // A source that includes others may leave out its own resources; without includes they are
  // required.
  const YAML::Node list = includes.IsDefined() ? top.Get("resources") : top.Require("resources");
  top.Finish();
  if (includes.IsDefined()) CompileIncludes(includes, ctx, merge);
  if (!list.IsDefined()) return;
  if (!list.IsSequence()) ctx.Fail(list, "field 'resources' must be a list of resources");

  for (const YAML::Node& entry : list) {
    ResourceRecord r = CompileEntry(entry, ctx);
    // yaml-cpp counts lines from 0.
    const int line = entry.Mark().line + 1;
    r.sourceLine = line;
    for (const Placed& p : merge.placed)
      if (p.type == r.type && p.id == r.id)
        ctx.Fail(entry, "duplicate resource '" + MacRomanToUtf8(r.type) + "' " + std::to_string(r.id) + " (first at " +
                            PlaceName(p.file, p.line, ctx.sourceFile()) + ")");
    merge.placed.push_back(Placed{r.type, r.id, ctx.sourceFile(), line});
    merge.out.records.push_back(std::move(r));
  }
}

void CompileInto(const std::string& text, const std::filesystem::path& sourceFile, Merge& merge) {
  const YAML::Node root = Parse(text, sourceFile);
  std::filesystem::path folder = sourceFile.parent_path();
  if (folder.empty()) folder = ".";
  WriterContext ctx(sourceFile, folder);
  if (!root.IsDefined() || root.IsNull())
    throw SourceError(sourceFile.string(), 1, 0, "the source is empty; it needs a 'resources' list");
  std::error_code ec;
  // Pushed before the includes are compiled, so a source that names itself is caught. It is not
  // popped on an exception, which abandons the whole Merge.
  merge.chain.push_back(std::filesystem::weakly_canonical(sourceFile, ec));
  try {
    Compile(root, ctx, merge);
  } catch (const YAML::Exception& e) {
    // A node misused in a way the checks above did not foresee; still an error of the source.
    throw SourceError(sourceFile.string(), e.mark.line >= 0 ? e.mark.line + 1 : 0,
                      e.mark.line >= 0 ? e.mark.column + 1 : 0, e.msg);
  }
  merge.chain.pop_back();
  merge.out.inputs.insert(merge.out.inputs.end(), ctx.inputs().begin(), ctx.inputs().end());
}

YAML::Node Parse(const std::string& text, const std::filesystem::path& sourceFile) {
  // DeepRecursion derives from YAML::Exception, so its handler has to stand first.
  try {
    return YAML::Load(text);
  } catch (const YAML::DeepRecursion& e) {
    // yaml-cpp reports its nesting limit with an unrelated message.
    throw SourceError(sourceFile.string(), e.mark.line + 1, e.mark.column + 1,
                      "cannot parse the source: lists or mappings nested too deeply");
  } catch (const YAML::Exception& e) {
    // A mark with line -1 has no position and is reported as 0; others are moved from 0-based to
    // 1-based.
    throw SourceError(sourceFile.string(), e.mark.line >= 0 ? e.mark.line + 1 : 0,
                      e.mark.line >= 0 ? e.mark.column + 1 : 0, "cannot parse the source: " + e.msg);
  }
}

}  // namespace

// sourceFile is not opened here: it names the source in messages and gives the context its folder.
CompiledSource CompileResourceText(const std::string& text, const std::filesystem::path& sourceFile) {
  Merge merge;
  CompileInto(text, sourceFile, merge);
  // A member of a local is not moved on return by itself; without std::move the records would be
  // copied.
  return std::move(merge.out);
}

CompiledSource CompileResourceSource(const std::filesystem::path& sourceFile) {
  return CompileResourceText(ReadSourceFile(sourceFile), sourceFile);
}
