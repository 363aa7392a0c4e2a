#include "tools/rsrc/writer_registry.h"

#include <iterator>

// A function may serve several types; declaring it again for each line is harmless.
#define TOLKA_RSRC_WRITER(type, function) WriterFunction function;
#include "tools/rsrc/writer_list.h"
#undef TOLKA_RSRC_WRITER

namespace {

const WriterEntry kWriters[] = {
#define TOLKA_RSRC_WRITER(type, function) {type, function},
#include "tools/rsrc/writer_list.h"
#undef TOLKA_RSRC_WRITER
};

}  // namespace

WriterFunction* FindWriter(std::string_view type) {
  for (const WriterEntry& w : kWriters)
    if (type == w.type) return w.write;
  return nullptr;
}

const WriterEntry* WritersBegin() { return std::begin(kWriters); }
const WriterEntry* WritersEnd() { return std::end(kWriters); }
