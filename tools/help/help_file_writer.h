// The WinHelp 3.1 compiler's back end: a help document becomes the bytes of a .HLP file that the
// Windows 3.1 viewer (and every later WinHelp) opens: the internal file system and its directory,
// |SYSTEM, |FONT, |TOPIC (uncompressed), |CONTEXT, |TTLBTREE and the keyword index
// |KWBTREE/|KWDATA/|KWMAP.
#pragma once

#include <stdexcept>
#include <string>

#include "tools/help/help_document.h"
#include "tools/help/little_endian.h"

struct HelpWriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws HelpWriteError for a document the format cannot hold (no topics, a bad or repeated context
// name, a jump to an unknown topic, text with a NUL).
HelpBytes WriteHelpFile(const HelpDocument& document);

// The runs a paragraph shows, its bullet or number included (the viewer has no list of its own).
std::vector<HelpRun> DisplayedRuns(const HelpParagraph& paragraph);

// The fonts of the file, by descriptor number.
enum HelpFont : unsigned { kFontText, kFontBold, kFontItalic, kFontBoldItalic, kFontTitle, kFontHeading, kFontCount };
