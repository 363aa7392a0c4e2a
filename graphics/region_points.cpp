// The interval rules of the region algebra, on sorted lists of inversion points.
#include "graphics/region_internal.h"

namespace region_detail {

void XorPoints(const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out) {
  out.clear();
  out.reserve(a.size() + b.size());
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (a[i] < b[j]) {
      out.push_back(a[i++]);
    } else if (b[j] < a[i]) {
      out.push_back(b[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  out.insert(out.end(), a.begin() + std::ptrdiff_t(i), a.end());
  out.insert(out.end(), b.begin() + std::ptrdiff_t(j), b.end());
}

// One sweep over both lists: at every point the inside of a or b flips, and a boundary is
// written where the combined inside flips. Intervals that touch come out joined, so the list is
// always strictly increasing.
void CombinePoints(Op op, const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out) {
  out.clear();
  if (op == Op::Xor) {
    XorPoints(a, b, out);
    return;
  }
  if (op == Op::Sect && (a.empty() || b.empty())) return;
  if (b.empty()) {
    out = a;
    return;
  }
  if (a.empty()) {
    if (op == Op::Union) out = b;
    return;
  }
  out.reserve(a.size() + b.size());
  bool inA = false, inB = false, in = false;
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    SInt16 x;
    if (j >= b.size() || (i < a.size() && a[i] < b[j])) {
      x = a[i++];
      inA = !inA;
    } else if (i >= a.size() || b[j] < a[i]) {
      x = b[j++];
      inB = !inB;
    } else {
      x = a[i++];
      ++j;
      inA = !inA;
      inB = !inB;
    }
    bool now = op == Op::Sect ? (inA && inB) : op == Op::Union ? (inA || inB) : (inA && !inB);
    if (now != in) {
      out.push_back(x);
      in = now;
    }
    if (op == Op::Sect && (i >= a.size() || j >= b.size()) && !in) break;
    if (op == Op::Diff && i >= a.size() && !in) break;
  }
}

}  // namespace region_detail
