// The B+ trees of a WinHelp file (its directory, |CONTEXT, |TTLBTREE, |KWBTREE): entries already
// in key order are packed into leaf pages, and index pages are added above them until one page,
// the root, remains.
#pragma once

#include <string>
#include <vector>

#include "tools/help/little_endian.h"

struct BTreeEntry {
  HelpBytes key;    // the key as stored (a STRINGZ or a long)
  HelpBytes value;  // what follows the key in a leaf entry
};

struct BTreeLayout {
  unsigned flags = 0x0002;     // 0x0402 for the directory
  unsigned pageSize = 0x0800;  // 0x0400 for the directory
  std::string structure;       // the format letters, for example "z4"
};

// The tree as an internal file's content. Throws std::length_error when one entry cannot fit a page.
// leafStarts, when given, receives for each leaf page the index of its first entry (|KWMAP's list).
HelpBytes WriteBTree(const BTreeLayout& layout, const std::vector<BTreeEntry>& entries,
                     std::vector<unsigned>* leafStarts = nullptr);
