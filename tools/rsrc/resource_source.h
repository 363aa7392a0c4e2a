// Reads a resource source (YAML) and compiles every entry into a resource record.
//
//   resources:
//     - type: STR#          # four characters; 'snd ' keeps its space (quote it)
//       id: 100             # -32768..32767; a type and id appear once per file
//       name: Messages      # optional; for 'DRVR' the stored name gets a leading 0 byte
//       attributes: [purgeable]   # optional: 0..255 or names (sys_ref, sys_heap, purgeable,
//                                 # locked, protected, preload, changed)
//       strings: [...]      # the fields of the type's template writer, or for any type
//                           # hex: "00 01 ..." or file: relative/path.bin
//
//   include: [menus.yaml]   # optional: other sources, relative to this one's folder; their resources
//                           # come first, in list order; a type and id still appear once in all of them
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/rsrc/resource_file_writer.h"

struct CompiledSource {
  std::vector<ResourceRecord> records;        // in source order
  std::vector<std::filesystem::path> inputs;  // every file the source referred to, included sources too
};

// Throws SourceError (with the source file and line) on any fault of the source.
CompiledSource CompileResourceSource(const std::filesystem::path& sourceFile);

// The same from text in memory; `sourceFile` names it in messages and its folder resolves input files.
CompiledSource CompileResourceText(const std::string& text, const std::filesystem::path& sourceFile);
