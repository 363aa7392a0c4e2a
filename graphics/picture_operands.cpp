// Region and polygon operands of pictures, and PackBits rows.
#include <algorithm>
#include <cstring>

#include "graphics/picture_internal.h"
#include "graphics/region.h"

namespace {

SInt16 Word(const std::vector<UInt8>& b, std::size_t at) {
  SInt16 v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}
void SetWord(std::vector<UInt8>& b, std::size_t at, SInt16 v) { std::memcpy(b.data() + at, &v, 2); }

// size word and that many bytes in all, every word made native.
bool ReadSized(PictureStream& in, SInt16 minimum, std::vector<UInt8>* out) {
  const SInt16 size = in.PeekS16();
  if (in.bad() || size < minimum) {
    in.Fail();
    return false;
  }
  const UInt8* bytes = in.Bytes(size);
  if (!bytes) return false;
  out->assign(bytes, bytes + size);
  if (in.bigEndian())
    for (std::size_t i = 0; i + 1 < out->size(); i += 2) std::swap((*out)[i], (*out)[i + 1]);
  return true;
}

bool Near(SInt32 c) { return c > -30000 && c < 30000; }

}  // namespace

bool ReadRegionOperand(PictureStream& in, std::vector<UInt8>* out) {
  if (!ReadSized(in, 10, out)) return false;
  if (!orva_verifie_region(out->data(), SInt32(out->size()), false)) {
    in.Fail();
    return false;
  }
  return true;
}

bool ReadPolygonOperand(PictureStream& in, std::vector<UInt8>* out) { return ReadSized(in, kPolygonHeaderSize, out); }

void MapRegionBytes(std::vector<UInt8>* rgn, const PictureMapper& map) {
  std::vector<UInt8>& b = *rgn;
  if (Word(b, 0) == kRgnRectSize) {
    const SInt16 t = Word(b, 2), l = Word(b, 4), bo = Word(b, 6), r = Word(b, 8);
    if (Near(t)) SetWord(b, 2, map.V(t));
    if (Near(l)) SetWord(b, 4, map.H(l));
    if (Near(bo)) SetWord(b, 6, map.V(bo));
    if (Near(r)) SetWord(b, 8, map.H(r));
    if (Word(b, 2) >= Word(b, 6) || Word(b, 4) >= Word(b, 8)) {
      for (std::size_t i = 2; i < 10; ++i) b[i] = 0;  // scaled down to nothing: empty
    }
    return;
  }
  // Records mapped; a scale below 1 can make points or rows meet, so equal points cancel and
  // rows that meet are merged by exclusive-or, keeping the region well formed.
  struct Record {
    SInt16 v;
    std::vector<SInt16> h;
  };
  std::vector<Record> records;
  std::size_t at = 10;
  while (at + 2 <= b.size()) {
    SInt16 v = Word(b, at);
    at += 2;
    if (v == kRgnEndMark) break;
    Record rec{Near(v) ? map.V(v) : v, {}};
    while (at + 2 <= b.size()) {
      const SInt16 h = Word(b, at);
      at += 2;
      if (h == kRgnEndMark) break;
      const SInt16 mh = Near(h) ? map.H(h) : h;
      if (!rec.h.empty() && rec.h.back() == mh)
        rec.h.pop_back();
      else
        rec.h.push_back(mh);
    }
    if (!records.empty() && records.back().v >= rec.v) {
      std::vector<SInt16> merged;
      std::set_symmetric_difference(records.back().h.begin(), records.back().h.end(), rec.h.begin(), rec.h.end(),
                                    std::back_inserter(merged));
      records.back().h = std::move(merged);
    } else {
      records.push_back(std::move(rec));
    }
  }
  std::vector<UInt8> out(10);
  auto put = [&](SInt16 w) {
    const std::size_t n = out.size();
    out.resize(n + 2);
    SetWord(out, n, w);
  };
  for (const Record& r : records) {
    if (r.h.empty()) continue;
    put(r.v);
    for (SInt16 h : r.h) put(h);
    put(kRgnEndMark);
  }
  put(kRgnEndMark);
  if (out.size() > std::size_t(kRgnMaxSize)) out.resize(12);
  SetWord(out, 0, SInt16(out.size()));
  b = std::move(out);  // the caller puts it in normal form, which recomputes the bounding box
}

void MapPolygonBytes(std::vector<UInt8>* poly, const PictureMapper& map) {
  std::vector<UInt8>& b = *poly;
  const SInt32 size = Word(b, 0);
  // polyBBox is copied unchanged; every point is mapped.
  for (SInt32 at = kPolygonHeaderSize; at + 4 <= size && std::size_t(at) + 4 <= b.size(); at += 4) {
    SetWord(b, std::size_t(at), map.V(Word(b, std::size_t(at))));
    SetWord(b, std::size_t(at) + 2, map.H(Word(b, std::size_t(at) + 2)));
  }
}

bool CheckPackBitsRow(const UInt8* packed, Size packedCount, Size rowBytes) {
  Size in = 0, out = 0;
  while (in < packedCount) {
    const SInt8 flag = SInt8(packed[in++]);
    const Size n = flag >= 0 ? Size(flag) + 1 : 1 - Size(flag);
    const Size take = flag >= 0 ? n : 1;
    if (take > packedCount - in || n > rowBytes - out) return false;
    in += take;
    out += n;
  }
  return out == rowBytes;
}

bool UnpackBitsRow(const UInt8* packed, Size packedCount, UInt8* row, Size rowBytes) {
  Size in = 0, out = 0;
  while (in < packedCount) {
    const SInt8 flag = SInt8(packed[in++]);
    if (flag >= 0) {
      const Size n = Size(flag) + 1;
      if (n > packedCount - in || n > rowBytes - out) return false;
      std::memcpy(row + out, packed + in, std::size_t(n));
      in += n;
      out += n;
    } else {
      const Size n = 1 - Size(flag);
      if (in >= packedCount || n > rowBytes - out) return false;
      std::memset(row + out, packed[in++], std::size_t(n));
      out += n;
    }
  }
  // A row unpacks to exactly rowBytes: a short one would let a few bytes stand for a huge image.
  return out == rowBytes;
}
