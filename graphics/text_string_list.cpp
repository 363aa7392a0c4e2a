// GetIndString: one string of a 'STR#' resource, read within the resource's own size.
#include <cstring>

#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

void GetIndString(char* buf, SInt16 listId, SInt16 index) {
  if (!buf) return;
  buf[0] = 0;
  if (index <= 0) return;
  Handle h = GetResource(FourCC("STR#"), listId);
  if (!h || !*h) return;
  const auto* p = reinterpret_cast<const UInt8*>(*h);
  const Size size = GetHandleSize(h);
  if (size < 2) return;
  const int count = (p[0] << 8) | p[1];
  if (index > count) return;
  Size at = 2;
  for (int i = 1; i < index; ++i) {
    if (at >= size) return;  // the list ends before its count says
    at += 1 + p[at];
  }
  if (at >= size) return;
  const int length = p[at];
  if (at + 1 + length > size) return;
  std::memcpy(buf, p + at + 1, std::size_t(length));
  buf[length] = 0;
}
