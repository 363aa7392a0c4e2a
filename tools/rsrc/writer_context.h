// What a template writer gets besides its node: where the source lives (input files are named
// relative to its folder), error reporting with the source line, and checked readers of field values.
#pragma once

#include <yaml-cpp/yaml.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/rsrc/byte_writer.h"

class WriterContext {
 public:
  WriterContext(std::filesystem::path sourceFile, std::filesystem::path sourceFolder)
      : sourceFile_(std::move(sourceFile)), sourceFolder_(std::move(sourceFolder)) {}

  const std::filesystem::path& sourceFile() const { return sourceFile_; }
  const std::filesystem::path& sourceFolder() const { return sourceFolder_; }

  // Throws a SourceError at the node's line (the source file's start when the node has no place).
  [[noreturn]] void Fail(const YAML::Node& at, const std::string& message) const;
  // The same, `lines` lines below the node's start (a line inside a block of text).
  [[noreturn]] void FailBelow(const YAML::Node& at, int lines, const std::string& message) const;

  // The file a path field names, relative to the source folder; fails when it is not a readable file.
  // Every file resolved here is remembered for the build's dependency list.
  std::filesystem::path InputPath(const YAML::Node& pathNode) const;
  Bytes ReadInputFile(const YAML::Node& pathNode) const;
  const std::vector<std::filesystem::path>& inputs() const { return inputs_; }

  // The resource being compiled (a menu's default menu id is its resource id, for instance).
  void SetCurrentResource(std::string type, int id) {
    currentType_ = std::move(type);
    currentId_ = id;
  }
  const std::string& currentType() const { return currentType_; }
  int currentId() const { return currentId_; }

 private:
  std::string currentType_;
  int currentId_ = 0;
  std::filesystem::path sourceFile_;
  std::filesystem::path sourceFolder_;
  mutable std::vector<std::filesystem::path> inputs_;
};

// Checked conversions of scalar nodes; `what` names the value in messages ("field 'id'").
long long ReadInteger(const YAML::Node& n, const WriterContext& ctx, long long lo, long long hi, std::string_view what);
bool ReadBool(const YAML::Node& n, const WriterContext& ctx, std::string_view what);
// UTF-8 text converted to Mac Roman, at most maxLength bytes once converted.
std::string ReadMacString(const YAML::Node& n, const WriterContext& ctx, std::size_t maxLength, std::string_view what);
// One character ("A", "é") or, written with more than one character, a code 0..255 ("0x12", "18").
std::uint8_t ReadCharCode(const YAML::Node& n, const WriterContext& ctx, std::string_view what);

// A rectangle as the Toolbox orders it: [top, left, bottom, right], signed 16-bit each.
using TemplateRect = std::array<std::int16_t, 4>;
TemplateRect ReadRect(const YAML::Node& n, const WriterContext& ctx, std::string_view what);
inline void AppendRect(ByteWriter& out, const TemplateRect& r) {
  for (const std::int16_t v : r) out.S16(v);
}

// The fields of one mapping. Every field a writer looks at is marked; Finish() rejects the rest, so a
// misspelt field is an error rather than a silently missing value. Duplicate keys are rejected at once.
class Fields {
 public:
  Fields(const YAML::Node& map, const WriterContext& ctx, std::string what);

  const YAML::Node& node() const { return node_; }
  const WriterContext& context() const { return ctx_; }
  const std::string& what() const { return what_; }

  bool Has(std::string_view key) const;
  // The value, or an undefined node when the field is absent; the field counts as known either way.
  YAML::Node Get(std::string_view key);
  // The value; fails at the mapping's line when the field is absent.
  YAML::Node Require(std::string_view key);
  void Finish() const;

  long long Integer(std::string_view key, long long lo, long long hi);
  long long IntegerOr(std::string_view key, long long lo, long long hi, long long fallback);
  bool BoolOr(std::string_view key, bool fallback);
  std::string MacString(std::string_view key, std::size_t maxLength);
  std::string MacStringOr(std::string_view key, std::size_t maxLength, std::string fallback);
  TemplateRect Rect(std::string_view key);

 private:
  struct Entry {
    std::string key;
    YAML::Node keyNode;
    YAML::Node value;
    bool used = false;
  };
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;

  YAML::Node node_;
  const WriterContext& ctx_;
  std::string what_;
  std::vector<Entry> entries_;
};

// Makes "field 'x'" for messages.
std::string FieldName(std::string_view key);
