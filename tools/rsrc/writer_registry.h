// Which template writer compiles each resource type. A writer turns the fields of one source entry
// into the resource's data bytes; the entry's own keys (type, id, name, attributes) are taken before.
//
// Adding a writer: put its function in a file of its own and add one line to writer_list.h.
#pragma once

#include <string_view>

#include "tools/rsrc/byte_writer.h"
#include "tools/rsrc/writer_context.h"

// Reads the fields it needs from `fields` (unread fields become "unknown field" errors afterwards)
// and fails through ctx.Fail with the offending node.
using WriterFunction = Bytes(Fields& fields, const WriterContext& ctx);

struct WriterEntry {
  const char* type;  // four characters, Mac Roman ('snd ' keeps its space)
  WriterFunction* write;
};

// Null when the type has no writer (such resources need `hex:` or `file:`).
WriterFunction* FindWriter(std::string_view type);

// Every registered writer, for listing in help texts.
const WriterEntry* WritersBegin();
const WriterEntry* WritersEnd();
