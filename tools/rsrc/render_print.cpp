// The picture goes through the same page converter as a printed page, onto the cairo back end,
// with bitmap-font text at the printer's resolution as the layer's default setting has it.
#include "tools/rsrc/render_print.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/print/paper.h"
#include "graphics/print/picture_page.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "shell/text_encoding.h"
#include "tools/rsrc/resource_file_query.h"
#ifdef TOLKA_HAVE_CAIRO
#include "graphics/print/cairo/pdf_printer.h"
#endif

namespace {

// Returns the exit status, so a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "tolka-rsrc: error: %s\n", message.c_str());
  return 1;
}

int layerMessages = 0;
void PrintSystemError(const char* text) {
  ++layerMessages;
  std::fprintf(stderr, "tolka-rsrc: layer message: %s\n", Cp1252ToUtf8(text != nullptr ? text : "").c_str());
}

}  // namespace

// Checks the arguments first, then extracts the picture, sets up the layer and prints one page.
// The picture's bytes are copied into a handle because the page converter takes a PicHandle.
int RenderPrintCommand(int argc, char** argv) {
  const char* usage = "usage: tolka-rsrc render-print FILE PICT ID -o OUT.pdf [--paper a4|letter] [--fonts FONTS.RSR]";
  if (argc < 5) return Fail(usage);
  const std::string file = argv[2];
  const std::string type = argv[3];
  if (type != "PICT") return Fail("render-print prints PICT, not '" + type + "'");
  char* end = nullptr;
  // Base 0 lets the prefix choose: 0x10 is 16, and a leading zero means octal.
  const long id = std::strtol(argv[4], &end, 0);
  if (!end || *end || id < -32768 || id > 32767) return Fail(std::string("'") + argv[4] + "' is not a resource id");
  std::string out, fonts;
  // The locale's paper stands unless --paper replaces it.
  PaperKind kind = PaperKindForLocale();
  for (int i = 5; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--paper" && i + 1 < argc) {
      if (!PaperKindFromName(argv[++i], &kind)) return Fail("--paper takes a4 or letter");
    } else if (a == "--fonts" && i + 1 < argc) {
      fonts = argv[++i];
    } else {
      return Fail("unknown argument '" + a + "'");
    }
  }
  if (out.empty()) return Fail("render-print needs -o OUT.pdf");
#ifndef TOLKA_HAVE_CAIRO
  (void)id;
  // The arguments have been checked by now, so a wrong command line gets its own message in this
  // build too.
  return Fail("this build cannot write PDF: it was made without cairo");
#else
  std::string error;
  const std::optional<Bytes> data = ExtractResource(file, type, int(id), error);
  if (!data) return Fail(error);
  if (data->size() < 12) return Fail("the picture is shorter than its header");

  // Installed before the other layer calls so that messages raised during setup also reach stderr.
  SetSystemErrorHandler(PrintSystemError);
  ThePortablePixelBuffers().SetWindowSize(16, 16);
  Rect screen{0, 0, 16, 16};
  InitGrafScreen(&screen);
  InitFonts();
  // Only a font file named on the command line must open. Keep it ahead of the picture's file, as
  // Resource Manager lookups depend on the order of opening.
  const short fontRef = fonts.empty() ? short(0) : OpenResFile(fonts.c_str());
  if (!fonts.empty() && fontRef <= 0) return Fail("cannot open " + fonts);
  // Failing to open this one is not fatal: the picture's data is already in memory, and the file
  // stays open only for resources such as fonts that the drawing may look up.
  const short ref = OpenResFile(file.c_str());

  Handle h = NewHandle(Size(data->size()));
  if (!h) return Fail("out of memory");
  std::memcpy(*h, data->data(), data->size());

  const Paper paper = PaperOf(kind);
  PdfPrinter printer;
  PdfPrinter::Paper sheet;
  // The sheet is measured in points while the page setup below counts dots; both take their
  // resolution from the same Paper, which keeps them in step.
  sheet.widthPoints = paper.widthPoints;
  sheet.heightPoints = paper.heightPoints;
  sheet.pageLeft = sheet.pageTop = paper.marginPoints;
  sheet.resolution = paper.resolution;
  int status = 0;
  // A failed open skips the page but still reaches the cleanup at the end.
  if (!printer.Open(out, sheet)) {
    status = Fail(printer.error());
  } else {
    printer.StartPage();
    const PicturePageSetup setup{paper.pageWidthDots, paper.pageHeightDots, paper.resolution, paper.resolution,
                                 PrinterTextResolution(0, paper.resolution, paper.resolution)};
    const PageResult result = PrintPicturePage(reinterpret_cast<PicHandle>(h), setup, printer.device());
    // The page is ended whatever the result, so that Close has a finished page to write.
    printer.EndPage();
    // Close is tested first because a file that could not be written matters more than what the
    // page holds. An empty frame still leaves a PDF with a blank page, yet the status is 1.
    if (!printer.Close())
      status = Fail("cannot write " + out + ": " + printer.error());
    else if (result == PageResult::kEmptyFrame)
      status = Fail("the picture's frame is empty: the page is blank");
    else if (result != PageResult::kPrinted)
      status = Fail("the picture could not be printed in full");
  }
  DisposHandle(h);
  // Zero stands for no font file and a ref that is not positive for one that did not open, so only
  // positive refs are closed.
  if (ref > 0) CloseResFile(ref);
  if (fontRef > 0) CloseResFile(fontRef);
  return status;
#endif
}
