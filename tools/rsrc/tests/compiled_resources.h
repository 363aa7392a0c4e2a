// Test helpers: compile a source text, write the file, and read resources back through the Resource
// Manager, the way the layer will read them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "tools/rsrc/resource_file_query.h"
#include "tools/rsrc/resource_file_writer.h"
#include "tools/rsrc/resource_source.h"

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("tolka-rsrc-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  void Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << text;
  }

 private:
  std::filesystem::path path_;
};

// The whole file a source text compiles to; the source is taken to live in `folder`.
inline Bytes CompileToFile(const std::string& source, const TempFolder& folder) {
  const CompiledSource compiled = CompileResourceText(source, folder / "test.yaml");
  ResourceFileLayout layout = LayOutResourceFile(compiled.records);
  EXPECT_FALSE(layout.error.has_value()) << *layout.error;
  return layout.file;
}

// A compiled source opened with the Resource Manager for the lifetime of the object.
class OpenedSource {
 public:
  OpenedSource(const std::string& source, const TempFolder& folder, const std::string& fileName = "OUT.RSR") {
    folder.Write(fileName, CompileToFile(source, folder));
    std::string error;
    refNum_ = OpenResFileAtPath(folder / fileName, error);
    EXPECT_GT(refNum_, 0) << error;
  }
  ~OpenedSource() {
    if (refNum_ > 0) CloseResFile(refNum_);
  }
  OpenedSource(const OpenedSource&) = delete;
  OpenedSource& operator=(const OpenedSource&) = delete;
  short refNum() const { return refNum_; }

  // The data of one resource, read from this file only.
  Bytes Get(const char (&type)[5], short id) const {
    UseResFile(refNum_);
    Handle h = GetResource(FourCC(type), id);
    if (h == nullptr) {
      ADD_FAILURE() << "no resource " << type << " " << id;
      return {};
    }
    EXPECT_EQ(HomeResFile(h), refNum_);
    const Size size = GetHandleSize(h);
    if (size == 0) return {};
    return Bytes(reinterpret_cast<std::uint8_t*>(*h), reinterpret_cast<std::uint8_t*>(*h) + size);
  }

 private:
  short refNum_ = -1;
};

// Big-endian field reads over resource data, stopping the test at the first read past the end.
class FieldReader {
 public:
  explicit FieldReader(const Bytes& b) : b_(b) {}
  unsigned U8() {
    if (pos_ >= b_.size()) {
      ADD_FAILURE() << "read past the end at " << pos_;
      return 0;
    }
    return b_[pos_++];
  }
  unsigned U16() { return (U8() << 8) | U8(); }
  int S16() { return std::int16_t(U16()); }
  std::uint32_t U32() { return (std::uint32_t(U16()) << 16) | U16(); }
  std::int32_t S32() { return std::int32_t(U32()); }
  std::string PString() {
    const unsigned n = U8();
    std::string s;
    for (unsigned i = 0; i < n; ++i) s += char(U8());
    return s;
  }
  std::array<int, 4> Rect() { return {S16(), S16(), S16(), S16()}; }
  void Skip(std::size_t n) { pos_ += n; }
  std::size_t pos() const { return pos_; }
  std::size_t remaining() const { return pos_ <= b_.size() ? b_.size() - pos_ : 0; }

 private:
  const Bytes& b_;
  std::size_t pos_ = 0;
};
