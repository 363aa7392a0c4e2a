// GetIndString: one string of a 'STR#' resource, read within the resource's own size.
#include <cstring>
#include <span>

#include "graphics/text.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

void GetIndString(char* buf, SInt16 listId, SInt16 index) {
  if (!buf) return;
  buf[0] = 0;
  if (index <= 0) return;
  Handle h = GetResource(FourCC("STR#"), listId);
  if (!h || !*h) return;
  ByteReader in(*h, GetHandleSize(h));
  const int count = in.U16();
  if (!in.Ok() || index > count) return;
  // Each string is a length byte and its characters; the list may end before its count says.
  for (int i = 1; i < index; ++i) in.Skip(in.U8());
  const UInt8 length = in.U8();
  const std::span<const UInt8> text = in.Bytes(length);
  if (!in.Ok()) return;
  if (length > 0) std::memcpy(buf, text.data(), length);
  buf[length] = 0;
}
