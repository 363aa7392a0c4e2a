/*
 * Builds a B+ tree in memory from the bottom up and returns it as a header followed by pages of
 * equal size. Entries are packed into leaves in the order given, without sorting, so they must
 * come in key order. Index levels are then laid over the leaves until one page is left, the root.
 * A page's number is its position in the list, so pages may only be appended.
 */
#include "tools/help/btree_writer.h"

#include <stdexcept>

namespace {

// Four 16-bit fields: free bytes, entry count, previous and next leaf. An index page has three,
// with its first child in place of the neighbours.
constexpr std::size_t kLeafHeader = 8;
constexpr std::size_t kIndexHeader = 6;

struct Page {
  HelpBytes bytes;
  HelpBytes firstKey;
};

// Pages of one level: each gets as many items as fit after its header.
template <typename Item>
std::vector<std::vector<Item>> Pack(const std::vector<Item>& items, std::size_t header, std::size_t pageSize,
                                    std::size_t (*sizeOf)(const Item&)) {
  // Starting with one page means that an empty list still gives one empty leaf, and so a root.
  std::vector<std::vector<Item>> pages(1);
  std::size_t used = header;
  for (const Item& item : items) {
    const std::size_t size = sizeOf(item);
    if (header + size > pageSize) throw std::length_error("a B+ tree entry does not fit a page");
    // With pages of 100 bytes and a header of 8, items of 50 and 40 fill 98; one of 10 more would
    // make 108 and opens the next page.
    if (used + size > pageSize && !pages.back().empty()) {
      pages.emplace_back();
      used = header;
    }
    pages.back().push_back(item);
    used += size;
  }
  return pages;
}

std::size_t LeafSize(const BTreeEntry& e) { return e.key.size() + e.value.size(); }

struct IndexItem {
  HelpBytes key;
  unsigned page = 0;
};
std::size_t IndexSize(const IndexItem& i) { return i.key.size() + 2; }

}  // namespace

HelpBytes WriteBTree(const BTreeLayout& layout, const std::vector<BTreeEntry>& entries,
                     std::vector<unsigned>* leafStarts) {
  const std::size_t pageSize = layout.pageSize;
  std::vector<HelpBytes> pages;

  // Leaves, linked both ways.
  const auto leaves = Pack<BTreeEntry>(entries, kLeafHeader, pageSize, LeafSize);
  std::vector<IndexItem> level;
  unsigned firstEntry = 0;
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    // Leaves of 5, 4 and 3 entries give the starts 0, 5 and 9.
    if (leafStarts != nullptr) leafStarts->push_back(firstEntry);
    firstEntry += unsigned(leaves[i].size());
    HelpBytes page;
    std::size_t used = kLeafHeader;
    for (const BTreeEntry& e : leaves[i]) used += LeafSize(e);
    Put16(page, unsigned(pageSize - used));
    Put16(page, unsigned(leaves[i].size()));
    // Leaves are the first pages written, so leaf i is page i; 0xFFFF marks a missing neighbour.
    Put16(page, i == 0 ? 0xFFFFu : unsigned(i - 1));
    Put16(page, i + 1 == leaves.size() ? 0xFFFFu : unsigned(i + 1));
    for (const BTreeEntry& e : leaves[i]) {
      Append(page, e.key);
      Append(page, e.value);
    }
    page.resize(pageSize, 0);
    // Must come before the push below, while the size of the list is still this page's number.
    level.push_back({leaves[i].empty() ? HelpBytes{} : leaves[i].front().key, unsigned(pages.size())});
    pages.push_back(std::move(page));
  }

  // Index levels: the first child is the page's PreviousPage, the others follow with their first keys.
  unsigned levels = 1;
  while (level.size() > 1) {
    std::vector<IndexItem> children(level.begin(), level.end());
    // Each index page holds its first child without a key; pack the keyed rest.
    std::vector<IndexItem> next;
    std::size_t i = 0;
    while (i < children.size()) {
      HelpBytes page;
      const IndexItem first = children[i++];
      std::vector<IndexItem> keyed;
      std::size_t used = kIndexHeader;
      // With pages of 30 bytes and 6-byte keys, each keyed child takes 8, so three fit beside the
      // first. Nine leaves then need index pages of 4, 4 and 1 children and a root above: three
      // levels.
      while (i < children.size() && used + IndexSize(children[i]) <= pageSize) {
        used += IndexSize(children[i]);
        keyed.push_back(children[i++]);
      }
      Put16(page, unsigned(pageSize - used));
      Put16(page, unsigned(keyed.size()));
      Put16(page, first.page);
      for (const IndexItem& k : keyed) {
        Append(page, k.key);
        Put16(page, k.page);
      }
      page.resize(pageSize, 0);
      // The first child's key is not in the page itself; it goes up to separate this page from its
      // left neighbour.
      next.push_back({first.key, unsigned(pages.size())});
      pages.push_back(std::move(page));
    }
    level = std::move(next);
    ++levels;
  }
  if (pages.size() > 0x7FFF) throw std::length_error("a B+ tree has too many pages");

  HelpBytes out;
  Put16(out, 0x293B);
  Put16(out, layout.flags);
  Put16(out, unsigned(pageSize));
  std::string structure = layout.structure;
  // Pads a short text with zeros or cuts a long one, as the field is 16 bytes wide.
  structure.resize(16, '\0');
  out.insert(out.end(), structure.begin(), structure.end());
  Put16(out, 0);                                  // MustBeZero
  Put16(out, 0);                                  // PageSplits
  Put16(out, level.empty() ? 0 : level[0].page);  // RootPage
  Put16(out, 0xFFFF);                             // MustBeNegOne
  Put16(out, unsigned(pages.size()));
  Put16(out, levels);
  Put32(out, std::uint32_t(entries.size()));
  // The header takes 38 bytes, so page n starts at 38 + n * pageSize.
  for (const HelpBytes& p : pages) Append(out, p);
  return out;
}
