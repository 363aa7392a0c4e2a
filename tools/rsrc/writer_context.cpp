/*
 * Reads YAML field values for the template writers and reports bad ones as errors with a source
 * position. A Fields object indexes one mapping when built; its typed getters look a key up and
 * hand the node to the matching free reader, which returns a checked value or calls Fail. Get and
 * Require mark the field as used, so Finish has to run after the writer has taken its fields.
 * Input paths are recorded in the context as they are resolved.
 */
#include "tools/rsrc/writer_context.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "tools/rsrc/mac_roman.h"
#include "tools/rsrc/source_error.h"

namespace {

// yaml-cpp counts lines from 0 and gives -1 to a node without a place, so 0 here means no known
// line.
int LineOf(const YAML::Node& n) {
  if (!n.IsDefined()) return 0;
  const YAML::Mark m = n.Mark();
  return m.line >= 0 ? m.line + 1 : 0;
}

int ColumnOf(const YAML::Node& n) {
  if (!n.IsDefined()) return 0;
  const YAML::Mark m = n.Mark();
  return m.line >= 0 ? m.column + 1 : 0;
}

// Reads an optional sign, an optional 0x or 0b prefix, then digits: -0x1F gives -31. Without a
// prefix the base is 10, leading zeros included, so 010 is 10. On failure out is left alone.
bool ParseInteger(const std::string& s, long long& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int base = 10;
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16, i += 2;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'b' || s[i + 1] == 'B')) {
    base = 2, i += 2;
  }
  if (i >= s.size()) return false;
  unsigned long long value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c == '_') {
      continue;  // digit grouping, as in 0xFFFF_FFFF
    } else {
      return false;
    }
    // Letters up to f got this far, so this rejects the e of 1e3, or a 2 after 0b.
    if (digit >= base) return false;
    value = value * unsigned(base) + unsigned(digit);
    if (value > (1ull << 40)) return false;  // far beyond any template field; keeps the arithmetic exact
  }
  out = negative ? -static_cast<long long>(value) : static_cast<long long>(value);
  return true;
}

}  // namespace

void WriterContext::Fail(const YAML::Node& at, const std::string& message) const {
  throw SourceError(sourceFile_.string(), LineOf(at), ColumnOf(at), message);
}

void WriterContext::FailBelow(const YAML::Node& at, int lines, const std::string& message) const {
  const int line = LineOf(at);
  throw SourceError(sourceFile_.string(), line > 0 ? line + lines : 0, 0, message);
}

std::filesystem::path WriterContext::InputPath(const YAML::Node& pathNode) const {
  if (!pathNode.IsScalar() || pathNode.Scalar().empty()) Fail(pathNode, "a file name is expected here");
  std::filesystem::path path = sourceFolder_ / std::filesystem::path(pathNode.Scalar());
  std::error_code ec;
  // With ec a failed lookup returns false instead of throwing, so it is reported at the node.
  if (!std::filesystem::is_regular_file(path, ec)) Fail(pathNode, "input file not found: " + path.string());
  // inputs_ is mutable so that const contexts can record; a file named twice is listed twice.
  inputs_.push_back(std::filesystem::absolute(path, ec));
  return path;
}

Bytes WriterContext::ReadInputFile(const YAML::Node& pathNode) const {
  const std::filesystem::path path = InputPath(pathNode);
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(pathNode, "cannot read input file: " + path.string());
  // The extra parentheses keep this from parsing as a function declaration. An empty file yields
  // empty data.
  Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail(pathNode, "cannot read input file: " + path.string());
  return data;
}

std::string FieldName(std::string_view key) { return "field '" + std::string(key) + "'"; }

long long ReadInteger(const YAML::Node& n, const WriterContext& ctx, long long lo, long long hi,
                      std::string_view what) {
  long long v = 0;
  if (!n.IsScalar() || !ParseInteger(n.Scalar(), v)) ctx.Fail(n, std::string(what) + " must be an integer");
  if (v < lo || v > hi)
    ctx.Fail(n, std::string(what) + " is out of range (" + std::to_string(v) + " not in " + std::to_string(lo) + ".." +
                    std::to_string(hi) + ")");
  return v;
}

// Exact spelling counts: True or yes ends in Fail.
bool ReadBool(const YAML::Node& n, const WriterContext& ctx, std::string_view what) {
  if (n.IsScalar()) {
    if (n.Scalar() == "true") return true;
    if (n.Scalar() == "false") return false;
  }
  ctx.Fail(n, std::string(what) + " must be true or false");
}

std::string ReadMacString(const YAML::Node& n, const WriterContext& ctx, std::size_t maxLength, std::string_view what) {
  if (!n.IsScalar()) ctx.Fail(n, std::string(what) + " must be a string");
  std::string bad;
  std::optional<std::string> text = Utf8ToMacRoman(n.Scalar(), &bad);
  if (!text) ctx.Fail(n, std::string(what) + " holds " + bad + ", which the Macintosh character set cannot encode");
  // Measured after conversion: é takes two bytes in UTF-8 but one here.
  if (text->size() > maxLength)
    ctx.Fail(n, std::string(what) + " is too long (" + std::to_string(text->size()) + " bytes, at most " +
                    std::to_string(maxLength) + ")");
  return *text;
}

std::uint8_t ReadCharCode(const YAML::Node& n, const WriterContext& ctx, std::string_view what) {
  if (!n.IsScalar()) ctx.Fail(n, std::string(what) + " must be one character or a character code");
  std::string bad;
  const std::optional<std::string> text = Utf8ToMacRoman(n.Scalar(), &bad);
  // A single character wins over a number: 7 gives 55, the code of the digit, while 07 goes on to
  // ReadInteger and gives 7.
  if (text && text->size() == 1) return static_cast<std::uint8_t>((*text)[0]);
  return static_cast<std::uint8_t>(ReadInteger(n, ctx, 0, 255, what));
}

TemplateRect ReadRect(const YAML::Node& n, const WriterContext& ctx, std::string_view what) {
  if (!n.IsSequence() || n.size() != 4) ctx.Fail(n, std::string(what) + " must be [top, left, bottom, right]");
  TemplateRect r{};
  // The cast is exact after the range check; the order of the sides is not checked.
  for (std::size_t i = 0; i < 4; ++i) r[i] = static_cast<std::int16_t>(ReadInteger(n[i], ctx, -32768, 32767, what));
  return r;
}

Fields::Fields(const YAML::Node& map, const WriterContext& ctx, std::string what)
    : node_(map), ctx_(ctx), what_(std::move(what)) {
  if (!map.IsMap()) ctx.Fail(map, what_ + " must be a mapping of fields");
  for (const auto& pair : map) {
    if (!pair.first.IsScalar()) ctx.Fail(pair.first, "field names must be plain words");
    const std::string key = pair.first.Scalar();
    // Find sees the entries before this pair, so the second of two equal keys is the one rejected.
    if (const Entry* earlier = Find(key))
      ctx.Fail(pair.first, "duplicate " + FieldName(key) + " in " + what_ + " (first at line " +
                               std::to_string(LineOf(earlier->keyNode)) + ")");
    entries_.push_back(Entry{key, pair.first, pair.second, false});
  }
}

// The pointer stays valid between calls because entries_ grows in the constructor alone.
Fields::Entry* Fields::Find(std::string_view key) {
  for (Entry& e : entries_)
    if (e.key == key) return &e;
  return nullptr;
}

const Fields::Entry* Fields::Find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.key == key) return &e;
  return nullptr;
}

// Does not mark the field, so one tested by Has alone is still rejected by Finish.
bool Fields::Has(std::string_view key) const { return Find(key) != nullptr; }

YAML::Node Fields::Get(std::string_view key) {
  Entry* e = Find(key);
  // An absent key gives an undefined node; a key with an empty value gives a null node, which is
  // defined.
  if (e == nullptr) return YAML::Node(YAML::NodeType::Undefined);
  e->used = true;
  return e->value;
}

YAML::Node Fields::Require(std::string_view key) {
  Entry* e = Find(key);
  if (e == nullptr) ctx_.Fail(node_, what_ + " needs " + FieldName(key));
  e->used = true;
  return e->value;
}

void Fields::Finish() const {
  for (const Entry& e : entries_)
    if (!e.used) ctx_.Fail(e.keyNode, "unknown " + FieldName(e.key) + " in " + what_);
}

long long Fields::Integer(std::string_view key, long long lo, long long hi) {
  return ReadInteger(Require(key), ctx_, lo, hi, FieldName(key));
}

// The fallback is returned unchecked and serves absent fields; an empty value goes to ReadInteger
// and fails, as null is no scalar.
long long Fields::IntegerOr(std::string_view key, long long lo, long long hi, long long fallback) {
  const YAML::Node n = Get(key);
  return n.IsDefined() ? ReadInteger(n, ctx_, lo, hi, FieldName(key)) : fallback;
}

bool Fields::BoolOr(std::string_view key, bool fallback) {
  const YAML::Node n = Get(key);
  return n.IsDefined() ? ReadBool(n, ctx_, FieldName(key)) : fallback;
}

std::string Fields::MacString(std::string_view key, std::size_t maxLength) {
  return ReadMacString(Require(key), ctx_, maxLength, FieldName(key));
}

// The fallback is neither converted nor measured, so it must already be Mac Roman and fit.
std::string Fields::MacStringOr(std::string_view key, std::size_t maxLength, std::string fallback) {
  const YAML::Node n = Get(key);
  return n.IsDefined() ? ReadMacString(n, ctx_, maxLength, FieldName(key)) : std::move(fallback);
}

TemplateRect Fields::Rect(std::string_view key) { return ReadRect(Require(key), ctx_, FieldName(key)); }
