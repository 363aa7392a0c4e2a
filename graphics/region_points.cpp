// The interval rules of the region algebra, on sorted lists of inversion points. The merges write
// through raw pointers into a list sized for the worst case and cut it afterwards: these loops
// are where the algebra spends its time.
#include "graphics/region_internal.h"

namespace region_detail {

void XorPoints(const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out) {
  out.resize(a.size() + b.size());
  const SInt16 *pa = a.data(), *ea = pa + a.size(), *pb = b.data(), *eb = pb + b.size();
  SInt16* o = out.data();
  while (pa < ea && pb < eb) {
    const SInt16 x = *pa, y = *pb;
    if (x < y) {
      *o++ = x;
      ++pa;
    } else if (y < x) {
      *o++ = y;
      ++pb;
    } else {
      ++pa;
      ++pb;
    }
  }
  while (pa < ea) *o++ = *pa++;
  while (pb < eb) *o++ = *pb++;
  out.resize(std::size_t(o - out.data()));
}

// One sweep over both lists: at every point the inside of a or b flips, and a boundary is
// written where the combined inside flips. Intervals that touch come out joined, so the list is
// always strictly increasing.
template <Op kOp>
void Sweep(const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out) {
  out.resize(a.size() + b.size());
  const SInt16 *pa = a.data(), *ea = pa + a.size(), *pb = b.data(), *eb = pb + b.size();
  SInt16* o = out.data();
  bool inA = false, inB = false, in = false;
  while (pa < ea || pb < eb) {
    SInt16 x;
    if (pb >= eb || (pa < ea && *pa < *pb)) {
      x = *pa++;
      inA = !inA;
    } else if (pa >= ea || *pb < *pa) {
      x = *pb++;
      inB = !inB;
    } else {
      x = *pa++;
      ++pb;
      inA = !inA;
      inB = !inB;
    }
    const bool now = kOp == Op::Sect ? (inA && inB) : kOp == Op::Union ? (inA || inB) : (inA && !inB);
    if (now != in) {
      *o++ = x;
      in = now;
    }
    if (kOp == Op::Sect && !in && (pa >= ea || pb >= eb)) break;
    if (kOp == Op::Diff && !in && pa >= ea) break;
  }
  out.resize(std::size_t(o - out.data()));
}

void CombinePoints(Op op, const std::vector<SInt16>& a, const std::vector<SInt16>& b, std::vector<SInt16>& out) {
  switch (op) {
    case Op::Xor:
      XorPoints(a, b, out);
      return;
    case Op::Sect:
      if (a.empty() || b.empty()) {
        out.clear();
      } else {
        Sweep<Op::Sect>(a, b, out);
      }
      return;
    case Op::Union:
      if (a.empty() || b.empty()) {
        out = a.empty() ? b : a;
      } else {
        Sweep<Op::Union>(a, b, out);
      }
      return;
    case Op::Diff:
      if (a.empty() || b.empty()) {
        out = a;
      } else {
        Sweep<Op::Diff>(a, b, out);
      }
      return;
  }
}

}  // namespace region_detail
