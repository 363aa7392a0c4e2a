// DrawPicture: the opcode interpreter, executed on a temporary copy of the current port and
// mapped into the destination rectangle. Every operand is read within the picture's data; the
// drawing goes as far as the picture holds together: at an unknown opcode, or an operand that
// runs past the data or does not hold together, what was drawn stays and the opcode is named.
#include <cstdio>
#include <cstring>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/geometry_reading.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/picture_internal.h"
#include "graphics/picture_recorder.h"
#include "graphics/polygon.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"

// The hooks start out null, so a picture can be drawn before the text code has filled them in.
PictureTextHooks pictureTextHooks;

namespace {

enum class Kind { kVersion1, kVersion2, kLayer };
enum class Outcome { kEnd, kUnknownOpcode, kBadData, kNoMemory };

constexpr Size kWordPictureHeader = 40;  // picSize, picFrame, version words, 0x0C00 and 24 bytes

void ShowOpcodeMessage(const char* format, UInt16 opcode) {
  char text[96];
  std::snprintf(text, sizeof text, format, unsigned(opcode));
  orva_erreur_systeme(text);
}

// Text state through the text code when it is there, otherwise straight into the port.
void SetTextFont(SInt16 f) { pictureTextHooks.textFont ? pictureTextHooks.textFont(f) : void(thePort->txFont = f); }
void SetTextSize(SInt16 s) { pictureTextHooks.textSize ? pictureTextHooks.textSize(s) : void(thePort->txSize = s); }
void SetTextFace(UInt8 f) { pictureTextHooks.textFace ? pictureTextHooks.textFace(f) : void(thePort->txFace = f); }
void SetTextMode(SInt16 m) { pictureTextHooks.textMode ? pictureTextHooks.textMode(m) : void(thePort->txMode = m); }
void SetSpaceExtra(SInt32 e) {
  pictureTextHooks.spaceExtra ? pictureTextHooks.spaceExtra(e) : void(thePort->spExtra = e);
}

// Takes region data already mapped and in native layout. Returns null when memory runs out;
// otherwise the caller owns the region and must dispose of it.
RgnHandle RegionFromBytes(const std::vector<UInt8>& bytes) {
  RgnHandle rgn = NewRgn();
  if (!rgn) return nullptr;
  SetHandleSize(reinterpret_cast<Handle>(rgn), Size(bytes.size()));
  if (MemError() != noErr) {
    DisposeRgn(rgn);
    return nullptr;
  }
  // The copy replaces the whole region record, its size field included, so the handle must first
  // have been resized to the same number of bytes.
  std::memcpy(*rgn, bytes.data(), bytes.size());
  orva_region_normalise(rgn);
  return rgn;
}

// State of one replay. The first four members are set in this order by DrawPicture's brace
// initialiser, so new members belong after them. With run false, Step still consumes the operands
// but draws nothing and changes no port state. The remembered points, rectangle and oval size are
// kept already mapped to the destination, ready for opcodes that refer back to them.
struct Interpreter {
  PictureStream& in;
  Kind kind;
  bool run;
  PictureMapper map;
  // Lines and text each keep their own point because both use the port's single pen: text drawn
  // between two connected lines would otherwise move the start of the second line.
  Point linePoint{}, textPoint{};
  Rect lastRect{};
  Point ovalSize{};  // v = height, h = width, already scaled
  bool clipSet = false, fontChanged = false;
  UInt16 opcode = 0;

  // Clamps to 1..32767, so a pen or font shrunk to 0 by the scaling stays at 1 and a huge one does
  // not wrap negative.
  SInt16 Max1(SInt32 x) const { return SInt16(x < 1 ? 1 : x > 32767 ? 32767 : x); }

  void ScaledPenSize(Point size) {
    // A pen with a zero side draws nothing and must stay that way, so it skips the clamp that
    // would raise the zero to 1.
    if (size.h != 0 && size.v != 0)
      PenSize(Max1(map.ScaleH(size.h)), Max1(map.ScaleV(size.v)));
    else
      PenSize(size.h, size.v);
  }

  void Text(const UInt8* bytes, UInt8 count) {
    if (run && pictureTextHooks.drawText && count > 0)
      pictureTextHooks.drawText(reinterpret_cast<const char*>(bytes), 0, count);
  }

  // The verb numbers are shared by all shapes: 0 frame, 1 paint, 2 erase, 3 invert, anything else
  // fill.
  void RectVerb(int verb, const Rect& r) {
    switch (verb) {
      case 0:
        FrameRect(&r);
        break;
      case 1:
        PaintRect(&r);
        break;
      case 2:
        EraseRect(&r);
        break;
      case 3:
        InvertRect(&r);
        break;
      default: {
        // Fill takes a copy of the pattern, so its argument does not point into the port being
        // drawn on.
        const Pattern p = thePort->fillPat;
        FillRect(&r, &p);
      } break;
    }
  }
  void RRectVerb(int verb, const Rect& r) {
    // ovalSize holds what the last 0x0B opcode set; until one arrives it is zero by zero.
    const SInt16 w = ovalSize.h, h = ovalSize.v;
    switch (verb) {
      case 0:
        FrameRoundRect(&r, w, h);
        break;
      case 1:
        PaintRoundRect(&r, w, h);
        break;
      case 2:
        EraseRoundRect(&r, w, h);
        break;
      case 3:
        InvertRoundRect(&r, w, h);
        break;
      default: {
        const Pattern p = thePort->fillPat;
        FillRoundRect(&r, w, h, &p);
      } break;
    }
  }
  void OvalVerb(int verb, const Rect& r) {
    switch (verb) {
      case 0:
        FrameOval(&r);
        break;
      case 1:
        PaintOval(&r);
        break;
      case 2:
        EraseOval(&r);
        break;
      case 3:
        InvertOval(&r);
        break;
      default: {
        const Pattern p = thePort->fillPat;
        FillOval(&r, &p);
      } break;
    }
  }
  // Only the rectangle has been mapped; the two angles are passed on as the picture gives them.
  void ArcVerb(int verb, const Rect& r, SInt16 start, SInt16 arc) {
    switch (verb) {
      case 0:
        FrameArc(&r, start, arc);
        break;
      case 1:
        PaintArc(&r, start, arc);
        break;
      case 2:
        EraseArc(&r, start, arc);
        break;
      case 3:
        InvertArc(&r, start, arc);
        break;
      default: {
        const Pattern p = thePort->fillPat;
        FillArc(&r, start, arc, &p);
      } break;
    }
  }

  // Reads one opcode's operands and, when running, executes it. False ends the loop.
  bool Step(Outcome* outcome) {
    if (kind == Kind::kVersion1) {
      opcode = in.U8();
    } else {
      // Word opcodes start at even offsets, so an operand of odd length is followed by a pad byte
      // that must be passed over first.
      in.Align();
      opcode = in.OpcodeWord();
    }
    if (in.bad()) return Fail(outcome, Outcome::kBadData);
    // For the shape opcodes the low four bits choose the verb and the high four the shape: 0x41 is
    // shape 0x40 with verb 1, a painted round rectangle.
    const int verb = opcode & 0x0F;
    switch (opcode) {
      case 0x00:
        break;
      case 0x01: {
        std::vector<UInt8> rgn;
        // A break on a failed read leads to the shared in.bad() test after the switch, which turns
        // it into kBadData.
        if (!ReadRegionOperand(in, &rgn)) break;
        if (!run) break;
        MapRegionBytes(&rgn, map);
        if (RgnHandle h = RegionFromBytes(rgn)) {
          SetClip(h);
          DisposeRgn(h);
        }
        clipSet = true;
        break;
      }
      case 0x02:
      case 0x09:
      case 0x0A: {
        Pattern p;
        // Patterns are eight single bytes, so they are copied as they are, whatever the picture's
        // byte order.
        const UInt8* b = in.Bytes(8);
        if (!b || !run) break;
        std::memcpy(p.pat, b, 8);
        if (opcode == 0x02)
          BackPat(&p);
        else if (opcode == 0x09)
          PenPat(&p);
        else
          thePort->fillPat = p;
        break;
      }
      case 0x03: {
        const SInt16 f = in.S16();
        if (run && !in.bad()) {
          SetTextFont(f);
          fontChanged = true;
        }
        break;
      }
      case 0x04: {
        const UInt8 f = in.U8();
        if (run && !in.bad()) SetTextFace(f);
        break;
      }
      case 0x05: {
        const SInt16 m = in.S16();
        if (run && !in.bad()) SetTextMode(m);
        break;
      }
      case 0x06: {
        const SInt32 e = in.S32();
        if (run && !in.bad()) SetSpaceExtra(map.ScaleH(e));
        break;
      }
      case 0x07: {
        const Point p = in.Pt();
        if (run && !in.bad()) ScaledPenSize(p);
        break;
      }
      case 0x08: {
        const SInt16 m = in.S16();
        if (run && !in.bad()) PenMode(m);
        break;
      }
      case 0x0B: {
        const Point p = in.Pt();
        // No in.bad() test is needed here: after a failed read Step returns false below, before
        // the value can be used. Point takes v first, then h.
        if (run) ovalSize = Point{SInt16(map.ScaleV(p.v)), SInt16(map.ScaleH(p.h))};
        break;
      }
      case 0x0C: {
        // Declarators are evaluated from left to right, so h is read before v, in the order of the
        // data. The same holds for the other paired reads.
        const SInt16 h = in.S16(), v = in.S16();
        if (run && !in.bad()) SetOrigin(SInt16(map.ScaleH(h)), SInt16(map.ScaleV(v)));
        break;
      }
      case 0x0D: {
        SInt32 size = in.S16();
        if (!run || in.bad()) break;
        // Size 0 stands for the default and is replaced by 12 before scaling, since a scaled 0
        // would be clamped to 1.
        if (size == 0) size = 12;
        SInt32 a = map.ScaleH(size), b = map.ScaleV(size);
        // A font has one size but the picture two scales, so the smaller result wins: 24 across
        // and 36 down give 24, which keeps the text from outgrowing its space in either direction.
        SetTextSize(Max1(a < b ? a : b));
        fontChanged = true;
        break;
      }
      case 0x0E: {
        const SInt32 c = in.S32();
        if (run && !in.bad()) ForeColor(c);
        break;
      }
      case 0x0F: {
        const SInt32 c = in.S32();
        if (run && !in.bad()) BackColor(c);
        break;
      }
      case 0x10:
        // The operand is not used, but its exact length must be passed over or the next opcode
        // would be read from the middle of it.
        in.Skip(8);
        break;
      case 0x11:
        in.Skip(1);
        break;
      case 0x15:
      case 0x16:
        in.Skip(2);
        break;
      case 0x1A:
      case 0x1B: {
        RGBColor c;
        c.red = in.U16();
        c.green = in.U16();
        c.blue = in.U16();
        if (!run || in.bad()) break;
        if (opcode == 0x1A)
          RGBForeColor(&c);
        else
          RGBBackColor(&c);
        break;
      }
      case 0x1E:
        break;
      case 0x20: {
        const Point a = in.Pt(), b = in.Pt();
        if (!run || in.bad()) break;
        const Point ma = map.P(a), mb = map.P(b);
        MoveTo(ma.h, ma.v);
        LineTo(mb.h, mb.v);
        // Taken from the port after drawing, so that 0x21 and 0x23 continue from where the pen
        // really stopped.
        linePoint = thePort->pnLoc;
        break;
      }
      case 0x21: {
        const Point b = in.Pt();
        if (!run || in.bad()) break;
        const Point mb = map.P(b);
        // The pen may have been moved by text or other opcodes since the last line, so the line's
        // own point is put back first.
        thePort->pnLoc = linePoint;
        LineTo(mb.h, mb.v);
        linePoint = thePort->pnLoc;
        break;
      }
      case 0x22: {
        const Point a = in.Pt();
        const SInt8 dh = in.S8(), dv = in.S8();
        if (!run || in.bad()) break;
        // The end is added up in picture coordinates and then mapped as a point. With a.h = 100
        // and dh = -5, 95 is mapped, so the end lands where the same point would in any other
        // opcode.
        const Point ma = map.P(a), mb = map.P(Point{SInt16(a.v + dv), SInt16(a.h + dh)});
        MoveTo(ma.h, ma.v);
        LineTo(mb.h, mb.v);
        linePoint = thePort->pnLoc;
        break;
      }
      case 0x23: {
        const SInt8 dh = in.S8(), dv = in.S8();
        if (!run || in.bad()) break;
        thePort->pnLoc = linePoint;
        // Only the offset is known here, so it is scaled by itself and added to a start that is
        // already mapped.
        Line(SInt16(map.ScaleH(dh)), SInt16(map.ScaleV(dv)));
        linePoint = thePort->pnLoc;
        break;
      }
      case 0x24:
      case 0x25:
      case 0x26:
      case 0x27:
      case 0x2C:
      case 0x2D:
      case 0x2E:
      case 0x2F:
      case 0x92:
      case 0x93:
      case 0x94:
      case 0x95:
      case 0x96:
      case 0x97:
      case 0x9A:
      case 0x9B:
      case 0x9C:
      case 0x9D:
      case 0x9E:
      case 0x9F: {
        const UInt16 length = in.U16();
        in.Skip(length);
        break;
      }
      case 0x28: {
        const Point p = in.Pt();
        const UInt8 count = in.U8();
        const UInt8* text = in.Bytes(count);
        if (!run || in.bad()) break;
        const Point mp = map.P(p);
        MoveTo(mp.h, mp.v);
        // Remembers where this text starts, before drawing can move the pen; the relative text
        // opcodes count from that start, not from the end of the text.
        textPoint = thePort->pnLoc;
        Text(text, count);
        break;
      }
      case 0x29:
      case 0x2A:
      case 0x2B: {
        // 0x29 carries only dh, 0x2A only dv, and 0x2B both, dh first. The missing one stays 0.
        // Unlike the line offsets, these bytes are unsigned.
        UInt8 dh = 0, dv = 0;
        if (opcode != 0x2A) dh = in.U8();
        if (opcode != 0x29) dv = in.U8();
        const UInt8 count = in.U8();
        const UInt8* text = in.Bytes(count);
        if (!run || in.bad()) break;
        thePort->pnLoc = textPoint;
        Move(SInt16(map.ScaleH(dh)), SInt16(map.ScaleV(dv)));
        textPoint = thePort->pnLoc;
        Text(text, count);
        break;
      }
      case 0x30:
      case 0x31:
      case 0x32:
      case 0x33:
      case 0x34:
      case 0x40:
      case 0x41:
      case 0x42:
      case 0x43:
      case 0x44:
      case 0x50:
      case 0x51:
      case 0x52:
      case 0x53:
      case 0x54: {
        const Rect r = in.R();
        if (!run || in.bad()) break;
        // Kept for the "same rectangle" opcodes below, which have no operand. It is stored mapped,
        // so they must not map it again.
        lastRect = map.R(r);
        Shape(opcode & 0xF0, verb, lastRect);
        break;
      }
      case 0x38:
      case 0x39:
      case 0x3A:
      case 0x3B:
      case 0x3C:
      case 0x48:
      case 0x49:
      case 0x4A:
      case 0x4B:
      case 0x4C:
      case 0x58:
      case 0x59:
      case 0x5A:
      case 0x5B:
      case 0x5C:
        // These opcodes lie 8 above their counterparts with a rectangle: 0x4B gives shape 0x40 and
        // verb 11 - 8 = 3, an inverted round rectangle.
        if (run) Shape(opcode & 0xF0, verb - 8, lastRect);
        break;
      case 0x60:
      case 0x61:
      case 0x62:
      case 0x63:
      case 0x64: {
        const Rect r = in.R();
        const SInt16 start = in.S16(), arc = in.S16();
        if (!run || in.bad()) break;
        // Arcs update the same remembered rectangle, so a later 0x38 would frame the arc's
        // rectangle.
        lastRect = map.R(r);
        ArcVerb(verb, lastRect, start, arc);
        break;
      }
      case 0x70:
      case 0x71:
      case 0x72:
      case 0x73:
      case 0x74: {
        std::vector<UInt8> poly;
        if (!ReadPolygonOperand(in, &poly) || !run) break;
        MapPolygonBytes(&poly, map);
        Handle h = NewHandle(Size(poly.size()));
        // Without memory this polygon is left out, but its operand has been consumed and the
        // replay goes on with the next opcode.
        if (!h) break;
        std::memcpy(*h, poly.data(), poly.size());
        PolyHandle ph = reinterpret_cast<PolyHandle>(h);
        switch (verb) {
          case 0:
            FramePoly(ph);
            break;
          case 1:
            PaintPoly(ph);
            break;
          case 2:
            ErasePoly(ph);
            break;
          case 3:
            InvertPoly(ph);
            break;
          default: {
            const Pattern p = thePort->fillPat;
            FillPoly(ph, &p);
          } break;
        }
        DisposHandle(h);
        break;
      }
      case 0x80:
      case 0x81:
      case 0x82:
      case 0x83:
      case 0x84: {
        std::vector<UInt8> rgn;
        if (!ReadRegionOperand(in, &rgn) || !run) break;
        MapRegionBytes(&rgn, map);
        RgnHandle h = RegionFromBytes(rgn);
        // As with polygons, a region that cannot be built is left out and the picture continues.
        if (!h) break;
        switch (verb) {
          case 0:
            FrameRgn(h);
            break;
          case 1:
            PaintRgn(h);
            break;
          case 2:
            EraseRgn(h);
            break;
          case 3:
            InvertRgn(h);
            break;
          default: {
            const Pattern p = thePort->fillPat;
            FillRgn(h, &p);
          } break;
        }
        DisposeRgn(h);
        break;
      }
      case 0x90:
      case 0x98: {
        // ReadPixelImage consumes the image data itself and gets run and map for the drawing. Its
        // result separates bad data from lack of memory, because DrawPicture shows a message only
        // for the first.
        const PixelImageResult r = ReadPixelImage(in, run, map);
        if (r == PixelImageResult::kBadData) return Fail(outcome, Outcome::kBadData);
        if (r == PixelImageResult::kNoMemory) return Fail(outcome, Outcome::kNoMemory);
        break;
      }
      case 0xA0: {
        const SInt16 k = in.S16();
        if (run && !in.bad()) PicComment(k, 0, nullptr);
        break;
      }
      case 0xA1: {
        const SInt16 k = in.S16();
        const SInt16 size = in.S16();
        // A negative size cannot be a length; marking the stream bad ends the picture through the
        // usual test.
        if (size < 0) in.Fail();
        const UInt8* data = in.Bytes(size);
        if (!run || in.bad()) break;
        Handle h = NewHandle(size);
        if (h) {
          if (size > 0) std::memcpy(*h, data, std::size_t(size));
          PicComment(k, size, h);
          // The block is freed as soon as PicComment returns, so whatever handles the comment must
          // not keep the handle.
          DisposHandle(h);
        }
        break;
      }
      case 0xFF:
        *outcome = Outcome::kEnd;
        return false;
      default:
        // The operand length of an unknown opcode is unknown too, so there is no way to find the
        // next one and the replay has to stop.
        return Fail(outcome, Outcome::kUnknownOpcode);
    }
    // One test serves all cases above: an opcode whose operands ran past the data stops the replay
    // here.
    if (in.bad()) return Fail(outcome, Outcome::kBadData);
    return true;
  }

  void Shape(int shape, int verb, const Rect& r) {
    if (shape == 0x30)
      RectVerb(verb, r);
    else if (shape == 0x40)
      RRectVerb(verb, r);
    else
      OvalVerb(verb, r);
  }

  // Returns false so that a case can store the outcome and leave Step in one statement.
  static bool Fail(Outcome* outcome, Outcome o) {
    *outcome = o;
    return false;
  }

  Outcome Loop() {
    Outcome outcome = Outcome::kEnd;
    // Step stores an outcome whenever it returns false, so the initial kEnd is only a placeholder.
    while (Step(&outcome)) {
    }
    return outcome;
  }
};

// The kind of picture from the words after picFrame; the opcodes start at *start.
bool DecideKind(const UInt8* p, Size size, Kind* kind, Size* start) {
  if (size < 12) return false;
  ByteReader words(p, size);
  words.Seek(10);
  const UInt16 first = words.U16();
  if (first == 0x1101) {
    *kind = Kind::kVersion1;
    *start = 12;
    return true;
  }
  if (first != 0x0011) {
    orva_erreur_systeme(kPictUnknownKindMessage);
    return false;
  }
  const UInt16 version = words.U16();  // zero when the picture ends first
  if (version == 0x02FF)
    *kind = Kind::kVersion2;
  else if (version == 0xCAFE)
    *kind = Kind::kLayer;
  else {
    orva_erreur_systeme(kPictBadVersionMessage);
    return false;
  }
  // The header opcode 0x0C00 and its 24 bytes are passed over unread.
  *start = kWordPictureHeader;
  return true;
}

// picSize and picFrame, in the picture's byte order (a layer picture's are native).
struct PictureHeader {
  SInt16 size;
  Rect frame;
};

// The byte order must suit the kind: the bytes 00 64 read as 100 in big-endian order but as 25600
// in little-endian.
PictureHeader ReadPictureHeader(const UInt8* p, Size size, bool bigEndian) {
  ByteReader in(p, size, bigEndian ? ByteOrder::big : ByteOrder::little);
  PictureHeader header;
  header.size = in.S16();
  header.frame = ReadRect(in);
  return header;
}

}  // namespace

void DrawPicture(PicHandle pic, const Rect* dst) {
  if (!pic || !*pic || !dst || !thePort) return;
  Handle h = reinterpret_cast<Handle>(pic);
  const Size size = GetHandleSize(h);
  if (size < 10) return;
  const SignedByte state = HGetState(h);
  // Drawing allocates memory, which may move unlocked blocks. The lock keeps p valid for the whole
  // replay, and each way out below restores the handle's earlier state.
  HLock(h);
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  Kind kind;
  Size start = 0;
  // The kind is not known yet, but a zero size reads as zero in either byte order. Testing it
  // first lets an empty picture end without an unknown-kind message.
  const bool kindKnown = ReadPictureHeader(p, size, true).size != 0 && DecideKind(p, size, &kind, &start);
  const bool big = kindKnown && kind != Kind::kLayer;
  const PictureHeader header = ReadPictureHeader(p, size, big);
  // picSize 0 draws nothing; otherwise only the end opcode ends the picture (picSize wraps).
  if (!kindKnown || header.size == 0 || start > size) {
    HSetState(h, state);
    return;
  }
  PictureMapper map;
  map.frame = header.frame;
  map.dst = *dst;
  // The widening keeps the difference from overflowing 16 bits: -32768 to 32767 is 65535 wide.
  map.fw = SInt32(map.frame.right) - map.frame.left;
  map.fh = SInt32(map.frame.bottom) - map.frame.top;
  map.dw = SInt32(dst->right) - dst->left;
  map.dh = SInt32(dst->bottom) - dst->top;
  // An empty frame cannot be scaled from, and an empty destination shows nothing.
  if (map.fw <= 0 || map.fh <= 0 || map.dw <= 0 || map.dh <= 0) {
    HSetState(h, state);
    return;
  }

  // The temporary port: the caller's fields, visible only inside dst, clip wide open; made
  // current without SetPort, so the caller's effective clip holds until the picture clips.
  GrafPtr caller = thePort;
  // The copy still shares the caller's region handles, so both are replaced by new regions before
  // anything is drawn; the picture's clip opcodes must not alter the caller's own.
  GrafPort temp = *caller;
  temp.visRgn = NewRgn();
  temp.clipRgn = NewRgn();
  if (!temp.visRgn || !temp.clipRgn) {
    if (temp.visRgn) DisposeRgn(temp.visRgn);
    if (temp.clipRgn) DisposeRgn(temp.clipRgn);
    HSetState(h, state);
    return;
  }
  // The visible region becomes dst cut down by the caller's visible and clip regions. A clip set
  // by the picture can therefore only narrow the drawing, not let it out of dst.
  RectRgn(temp.visRgn, dst);
  if (caller->visRgn) SectRgn(temp.visRgn, caller->visRgn, temp.visRgn);
  if (caller->clipRgn) SectRgn(temp.visRgn, caller->clipRgn, temp.visRgn);
  SetRectRgn(temp.clipRgn, -32767, -32767, 32767, 32767);
  thePort = &temp;

  BeginDrawing();
  MoveTo(SInt16(dst->left - map.frame.left), SInt16(dst->top - map.frame.top));
  // The pen inherited from the caller is scaled like one set by the picture, and a pen with a zero
  // side is again left alone.
  if (temp.pnSize.h != 0 && temp.pnSize.v != 0) {
    const SInt32 w = map.ScaleH(temp.pnSize.h), ht = map.ScaleV(temp.pnSize.v);
    PenSize(SInt16(w < 1 ? 1 : w > 32767 ? 32767 : w), SInt16(ht < 1 ? 1 : ht > 32767 ? 32767 : ht));
  }
  PictureStream stream(p, size, big);
  stream.Skip(start);
  Interpreter run{stream, kind, true, map};
  // A picture may begin with a relative line or text opcode, so both points start at the pen
  // position just set.
  run.linePoint = run.textPoint = temp.pnLoc;
  const Outcome o = run.Loop();
  // An operand that cannot be read ends the picture as an unknown opcode does.
  if (o == Outcome::kUnknownOpcode || o == Outcome::kBadData) ShowOpcodeMessage(kPictUnknownOpcodeFormat, run.opcode);

  // Back to the caller's port, its clip and its drawing state.
  caller->picSave = temp.picSave;
  // The recording handles are copied back so that changes made to them in the temporary port
  // during the replay are not lost with it.
  caller->rgnSave = temp.rgnSave;
  caller->polySave = temp.polySave;
  // The caller must be current again before the temporary regions are disposed of, and before
  // temp, a local variable, goes out of scope.
  SetPort(caller);
  DisposeRgn(temp.visRgn);
  DisposeRgn(temp.clipRgn);
  if (run.clipSet && caller->clipRgn) SetClip(caller->clipRgn);
  if (run.fontChanged && pictureTextHooks.refreshFont) pictureTextHooks.refreshFont();
  // The caller's fields still hold these values. Setting them again through the pen calls sends
  // them to a picture being recorded, where the replay has left other values.
  MoveTo(caller->pnLoc.h, caller->pnLoc.v);
  PenSize(caller->pnSize.h, caller->pnSize.v);
  // The remaining settings are repeated only where the replay changed them; PenMode and PenPat
  // also set penChanged, so the caller's pen is taken up again.
  if (caller->pnMode != temp.pnMode) PenMode(caller->pnMode);
  if (caller->txFont != temp.txFont) SetTextFont(caller->txFont);
  if (caller->txSize != temp.txSize) SetTextSize(caller->txSize);
  if (caller->txFace != temp.txFace) SetTextFace(caller->txFace);
  if (caller->spExtra != temp.spExtra) SetSpaceExtra(caller->spExtra);
  if (caller->fgColor != temp.fgColor || caller->fgIndex != temp.fgIndex) {
    // ForeColor may work out an index of its own from the classic colour, so the caller's index is
    // saved before the call.
    const SInt32 index = caller->fgIndex;
    ForeColor(caller->fgColor);
    caller->fgIndex = index;  // an RGB foreground keeps its own index
  }
  if (caller->bkColor != temp.bkColor || caller->bkIndex != temp.bkIndex) {
    const SInt32 index = caller->bkIndex;
    BackColor(caller->bkColor);
    caller->bkIndex = index;
  }
  if (!EqualPattern(&caller->pnPat, &temp.pnPat)) {
    // PenPat assigns its argument to the port's own pattern, so it is given a copy instead of a
    // pointer to the field it writes.
    const Pattern pat = caller->pnPat;
    PenPat(&pat);
  }
  if (!EqualPattern(&caller->bkPat, &temp.bkPat)) {
    const Pattern pat = caller->bkPat;
    BackPat(&pat);
  }
  // Pairs with BeginDrawing above. The early returns all come before that call, so the bracket
  // stays balanced.
  EndDrawing();
  HSetState(h, state);
}
