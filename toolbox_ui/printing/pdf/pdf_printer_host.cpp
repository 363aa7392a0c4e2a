/*
 * Turns a print record into either a PDF file or a job for the lp command, with the record's port
 * name as the switch: kLpPortName means lp, other text is the path of the PDF. DefaultPrinter and
 * the two dialogs write their choices to the record through ChoiceFor and StoreDialogChoice.
 * OpenDocument copies what it needs from the record into State, and the page calls then draw
 * through the PdfPrinter held there. CloseDocument finishes the file and, for lp, prints and
 * deletes it. Pages can start only between a successful OpenDocument and CloseDocument.
 */
#include "toolbox_ui/printing/pdf/pdf_printer_host.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/grafport.h"
#include "graphics/print/cairo/pdf_printer.h"
#include "graphics/print/paper.h"
#include "memory_resources/file_services.h"
#include "memory_resources/system_error.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/standard_file/standard_file.h"

// POSIX leaves this declaration to the program; LpPrint passes it on so that lp runs with the same
// environment.
extern char** environ;

namespace {

// The device-mode values the record keeps, as Windows numbers them.
constexpr SInt16 kPortrait = 1, kLandscape = 2;
constexpr SInt16 kPaperLetter = 1, kPaperA4 = 9;
constexpr UInt32 kOrientationField = 0x1, kPaperSizeField = 0x2, kCopiesField = 0x100;
constexpr SInt16 kDriverVersion = 0x0100;

// Page-setup items.
constexpr SInt16 kStyleA4 = 5, kStyleLetter = 6, kStylePortrait = 7, kStyleLandscape = 8;
// Print items.
constexpr SInt16 kJobAll = 4, kJobRange = 5, kJobFrom = 6, kJobTo = 8, kJobCopies = 10, kJobPdf = 12, kJobPrinter = 13;

// Any stored size other than Letter, zero included, counts as A4.
PaperKind PaperOfRecord(const TPrint& rec) {
  return rec.paperSize == kPaperLetter ? PaperKind::kLetter : PaperKind::kA4;
}
bool Landscape(const TPrint& rec) { return rec.orientation == kLandscape; }

// Fills a dialog choice from the record, with paper and orientation passed separately so that a
// dialog can supply new ones. Zero or negative pages and copies are replaced by defaults.
PrinterDialogChoice ChoiceFor(const TPrint& rec, PaperKind kind, bool landscape) {
  PrinterDialogChoice c;
  c.flags = rec.dialogFlags;
  // Pages 1 to 9999 stand for the whole document, so 1 to 3 is a range while 1 to 9999 is not. A
  // first page of zero is no range either.
  c.pageRange = !(rec.fromPage == 1 && rec.toPage == 9999) && rec.fromPage > 0;
  c.fromPage = rec.fromPage > 0 ? rec.fromPage : 1;
  c.toPage = rec.toPage > 0 ? rec.toPage : 9999;
  c.minPage = 0;
  c.maxPage = 9999;
  c.copies = rec.copies > 0 ? rec.copies : 1;
  c.deviceName = rec.deviceName;
  c.fields = kOrientationField | kPaperSizeField | kCopiesField;
  c.orientation = landscape ? kLandscape : kPortrait;
  c.paperSize = kind == PaperKind::kLetter ? kPaperLetter : kPaperA4;
  c.driverName = "tolka-pdf";
  c.portName = rec.portName;
  c.defaultFlag = rec.defaultFlag;
  const Paper paper = PaperOf(kind);
  c.metrics.driverVersion = kDriverVersion;
  c.metrics.logPixelsX = c.metrics.logPixelsY = paper.resolution;
  // The paper is described upright, so landscape swaps width and height, in dots here and in
  // millimetres below.
  c.metrics.horzRes = landscape ? paper.pageHeightDots : paper.pageWidthDots;
  c.metrics.vertRes = landscape ? paper.pageWidthDots : paper.pageHeightDots;
  c.metrics.horzSizeMM = landscape ? paper.heightMM : paper.widthMM;
  c.metrics.vertSizeMM = landscape ? paper.widthMM : paper.heightMM;
  return c;
}

void SetRadio(DialogPtr d, SInt16 item, bool on) { orva_set_valeur_item(d, item, on ? 1 : 0); }

void SetNumber(DialogPtr d, SInt16 item, long value) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, item, &type, &h, &box);
  char text[32];
  std::snprintf(text, sizeof text, "%ld", value);
  if (h) SetIText(h, text);
}

// The number in an edit field, or -1 when it is not one within 1..max.
long Number(DialogPtr d, SInt16 item, long max) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, item, &type, &h, &box);
  char text[256] = {};
  if (h) GetIText(h, text);
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Rejects an empty field, trailing characters such as "12a", and values out of bounds. A number
  // too large for long is clamped by strtol and so still exceeds max.
  if (end == text || *end != '\0' || v < 1 || v > max) return -1;
  return v;
}

// Highlight value 255 draws a control as inactive. The item must be a control, since its handle is
// cast to one.
void Disable(DialogPtr d, SInt16 item) {
  SInt16 type;
  Handle h;
  Rect box;
  GetDItem(d, item, &type, &h, &box);
  if (h) HiliteControl(reinterpret_cast<ControlHandle>(h), 255);
}

void Beep() {
  if (DialogSysBeep) DialogSysBeep(1);
}

// Adds a slash only where one is missing; with an empty folder the bare name is returned, a path
// relative to the current folder.
std::string Join(const std::string& dir, const char* name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// The PDF file to write, asked with SFPutFile; empty when cancelled.
std::string AskPdfPath(const char* previous) {
  SFReply reply{};
  // Only the file name of the earlier path is proposed, not its folder.
  const std::string name = previous && *previous ? BaseName(previous) : kPdfDefaultFileName;
  SFPutFile(Point{70, 80}, kPdfSavePrompt, name.c_str(), nullptr, &reply);
  if (!reply.good) return {};
  std::string dir = orva_chemin_numero(reply.vRefNum);
  // If the reply's folder number gives no path, the current folder is used instead.
  if (dir.empty()) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) dir = cwd;
  }
  return Join(dir, reply.fName);
}

// The format must hold exactly one %s; a message longer than 599 bytes is cut.
void ShowPath(const char* format, const std::string& path) {
  char text[600];
  std::snprintf(text, sizeof text, format, path.c_str());
  orva_erreur_systeme(text);
}

std::string LpstatDefault() {
  std::FILE* p = popen("lpstat -d 2>/dev/null", "r");
  if (!p) return {};
  char line[512] = {};
  std::string out;
  if (std::fgets(line, sizeof line, p)) out = line;
  pclose(p);
  // Only this wording is recognised: "system default destination: office" gives "office". Any
  // other output, or none, gives an empty name, which callers take as having no printer.
  const std::string key = "system default destination: ";
  const std::size_t at = out.find(key);
  if (at == std::string::npos) return {};
  std::string name = out.substr(at + key.size());
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
  return name;
}

bool LpPrint(const std::string& printer, const std::string& file, int copies) {
  const std::string n = std::to_string(copies < 1 ? 1 : copies);
  // Each value is an argument of its own with no shell in between, and "--" keeps a file name that
  // begins with a dash from being read as an option.
  const char* argv[] = {"lp", "-d", printer.c_str(), "-n", n.c_str(), "--", file.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "lp", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  // Waiting for lp to end matters, because CloseDocument deletes the file as soon as this function
  // returns.
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

CupsCommands SystemCupsCommands() { return CupsCommands{LpstatDefault, LpPrint}; }

struct PdfPrinterHost::State {
  int (*textMode)() = nullptr;
  CupsCommands cups;
  PdfPrinter printer;
  bool open = false;
  // When set, path names a temporary file that CloseDocument prints and removes; otherwise it is
  // the user's own PDF.
  bool viaLp = false;
  std::string path, lpPrinter;
  int copies = 1;
  Paper paper;
  bool landscape = false;
};

PdfPrinterHost::PdfPrinterHost(int (*textMode)(), CupsCommands cups) : state_(new State) {
  state_->textMode = textMode;
  state_->cups = cups;
}

PdfPrinterHost::~PdfPrinterHost() {
  // Closing here does the full work, so a document still open for lp is also printed and its
  // temporary file removed.
  if (state_->open) CloseDocument();
  delete state_;
}

UInt32 PdfPrinterHost::DefaultPrinter(TPrint* rec) {
  const std::string printer = state_->cups.defaultPrinter ? state_->cups.defaultPrinter() : std::string();
  TPrint fresh{};
  std::snprintf(fresh.deviceName, sizeof fresh.deviceName, "%s", printer.empty() ? kPdfDeviceName : printer.c_str());
  // Without a default printer the port name stays empty, which is what makes OpenDocument ask for
  // a file.
  std::snprintf(fresh.portName, sizeof fresh.portName, "%s", printer.empty() ? "" : kLpPortName);
  fresh.defaultFlag = 1;
  fresh.fromPage = 1;
  fresh.toPage = 9999;
  fresh.copies = 1;
  StoreDialogChoice(rec, ChoiceFor(fresh, PaperKindForLocale(), false));
  return 0;
}

PrinterDialogOutcome PdfPrinterHost::StyleDialog(TPrint* rec, UInt32* error) {
  DialogPtr d = GetNewDialog(kPageSetupDialogID, nullptr, reinterpret_cast<WindowPtr>(-1));
  if (!d) {
    *error = 9999;
    return PrinterDialogOutcome::kError;
  }
  GrafPtr saved = thePort;
  SetPort(d);
  bool letter = rec->paperSize == kPaperLetter;
  // A size that is neither Letter nor A4 is replaced by the usual paper of the locale.
  if (rec->paperSize != kPaperLetter && rec->paperSize != kPaperA4) letter = PaperKindForLocale() == PaperKind::kLetter;
  bool landscape = Landscape(*rec);
  SInt16 item = 0;
  for (;;) {
    // The buttons are set from two flags on each pass, so exactly one of each pair is on.
    SetRadio(d, kStyleA4, !letter);
    SetRadio(d, kStyleLetter, letter);
    SetRadio(d, kStylePortrait, !landscape);
    SetRadio(d, kStyleLandscape, landscape);
    ModalDialog(nullptr, &item);
    if (item == 1 || item == 2 || item == -1) break;
    if (item == kStyleA4 || item == kStyleLetter) letter = item == kStyleLetter;
    if (item == kStylePortrait || item == kStyleLandscape) landscape = item == kStyleLandscape;
  }
  DisposDialog(d);
  // The dialog was made the current port, so the caller's port must be put back once it is gone.
  SetPort(saved);
  if (item != 1) return PrinterDialogOutcome::kCancel;
  StoreDialogChoice(rec, ChoiceFor(*rec, letter ? PaperKind::kLetter : PaperKind::kA4, landscape));
  return PrinterDialogOutcome::kOk;
}

PrinterDialogOutcome PdfPrinterHost::JobDialog(TPrint* rec, UInt32* error) {
  DialogPtr d = GetNewDialog(kPrintJobDialogID, nullptr, reinterpret_cast<WindowPtr>(-1));
  if (!d) {
    *error = 9999;
    return PrinterDialogOutcome::kError;
  }
  GrafPtr saved = thePort;
  SetPort(d);
  // Asked once, so the printer offered in the dialog is the one stored at the end.
  const std::string cupsPrinter = state_->cups.defaultPrinter ? state_->cups.defaultPrinter() : std::string();
  bool range = rec->fromPage > 1 || (rec->toPage > 0 && rec->toPage < 9999);
  bool toPrinter = !cupsPrinter.empty() && std::strcmp(rec->portName, kLpPortName) == 0;
  SetNumber(d, kJobFrom, rec->fromPage > 0 && rec->fromPage < 9999 ? rec->fromPage : 1);
  // An open end is shown as the first page: a record with pages 3 to 9999 shows 3 to 3.
  SetNumber(d, kJobTo, rec->toPage > 0 && rec->toPage < 9999 ? rec->toPage : (rec->fromPage > 0 ? rec->fromPage : 1));
  SetNumber(d, kJobCopies, rec->copies > 0 ? rec->copies : 1);
  if (cupsPrinter.empty()) Disable(d, kJobPrinter);
  SInt16 item = 0;
  long from = 1, to = 9999, copies = 1;
  for (;;) {
    SetRadio(d, kJobAll, !range);
    SetRadio(d, kJobRange, range);
    SetRadio(d, kJobPdf, !toPrinter);
    SetRadio(d, kJobPrinter, toPrinter);
    ModalDialog(nullptr, &item);
    if (item == 2 || item == -1) break;
    if (item == 1) {
      copies = Number(d, kJobCopies, 999);
      from = range ? Number(d, kJobFrom, 9999) : 1;
      to = range ? Number(d, kJobTo, 9999) : 9999;
      // A bad field reads as -1 and fails here, as does a range from 5 to 3. With "all" selected
      // the page fields are not read, so their contents cannot block OK.
      if (copies > 0 && from > 0 && to >= from) break;
      Beep();  // a number is missing or the range runs backwards: stay in the dialog
      continue;
    }
    if (item == kJobAll || item == kJobRange) range = item == kJobRange;
    // Touching either page field selects the range button too.
    if (item == kJobFrom || item == kJobTo) range = true;
    if (item == kJobPdf) toPrinter = false;
    if (item == kJobPrinter && !cupsPrinter.empty()) toPrinter = true;
  }
  DisposDialog(d);
  SetPort(saved);
  if (item != 1) return PrinterDialogOutcome::kCancel;

  // Changes go to a copy, so cancelling the file dialog leaves the caller's record as it was.
  TPrint chosen = *rec;
  if (toPrinter) {
    std::snprintf(chosen.deviceName, sizeof chosen.deviceName, "%s", cupsPrinter.c_str());
    std::snprintf(chosen.portName, sizeof chosen.portName, "%s", kLpPortName);
  } else {
    const std::string path = AskPdfPath(std::strcmp(rec->portName, kLpPortName) == 0 ? "" : rec->portName);
    if (path.empty()) return PrinterDialogOutcome::kCancel;
    // The port name field also needs room for its closing zero. A longer path would be cut and
    // name a different file, so it is reported and the dialog counts as cancelled.
    if (path.size() >= sizeof chosen.portName) {
      ShowPath(kPdfWriteFailedFormat, path);
      return PrinterDialogOutcome::kCancel;
    }
    std::snprintf(chosen.deviceName, sizeof chosen.deviceName, "%s", kPdfDeviceName);
    std::snprintf(chosen.portName, sizeof chosen.portName, "%s", path.c_str());
  }
  // Number limits pages to 9999 and copies to 999, so these casts lose nothing.
  chosen.fromPage = SInt16(from);
  chosen.toPage = SInt16(to);
  chosen.copies = SInt16(copies);
  PrinterDialogChoice c = ChoiceFor(chosen, PaperOfRecord(*rec), Landscape(*rec));
  // ChoiceFor would take 1 to 9999 as no range; the button the user left selected decides instead.
  c.pageRange = range;
  StoreDialogChoice(rec, c);
  return PrinterDialogOutcome::kOk;
}

bool PdfPrinterHost::OpenDocument(const TPrint& rec, const char*) {
  State& st = *state_;
  if (st.open) return false;
  st.viaLp = std::strcmp(rec.portName, kLpPortName) == 0;
  st.copies = rec.iCopies > 0 ? rec.iCopies : 1;
  st.paper = PaperOf(PaperOfRecord(rec));
  st.landscape = Landscape(rec);
  if (st.viaLp) {
    st.lpPrinter = rec.deviceName;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolka-print-XXXXXX.pdf";
    // Replaces the six X's with a unique name and creates the file; 4 is the length of ".pdf",
    // which must stay at the end. The descriptor is closed at once because the printer opens the
    // file by its path.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return false;
    close(fd);
    st.path = pattern;
  } else {
    st.path = rec.portName;
    if (st.path.empty()) st.path = AskPdfPath("");
    if (st.path.empty()) return false;
  }
  PdfPrinter::Paper sheet;
  sheet.widthPoints = st.landscape ? st.paper.heightPoints : st.paper.widthPoints;
  sheet.heightPoints = st.landscape ? st.paper.widthPoints : st.paper.heightPoints;
  sheet.pageLeft = sheet.pageTop = st.paper.marginPoints;
  sheet.resolution = st.paper.resolution;
  if (!st.printer.Open(st.path, sheet)) {
    ShowPath(kPdfWriteFailedFormat, st.path);
    // The open flag is still false here, so CloseDocument would not remove the temporary file
    // later.
    if (st.viaLp) std::remove(st.path.c_str());
    return false;
  }
  st.open = true;
  return true;
}

// Gives the page size in dots, turned for landscape, from the paper that OpenDocument stored.
PicturePageSetup PdfPrinterHost::PageSetup() {
  const State& st = *state_;
  const int mode = st.textMode ? st.textMode() : 0;
  const std::int32_t res = st.paper.resolution;
  return PicturePageSetup{st.landscape ? st.paper.pageHeightDots : st.paper.pageWidthDots,
                          st.landscape ? st.paper.pageWidthDots : st.paper.pageHeightDots, res, res,
                          PrinterTextResolution(mode, res, res)};
}

bool PdfPrinterHost::StartPage() { return state_->open && state_->printer.StartPage(); }
PageDevice& PdfPrinterHost::Device() { return state_->printer.device(); }
bool PdfPrinterHost::EndPage() { return state_->open && state_->printer.EndPage(); }

bool PdfPrinterHost::CloseDocument() {
  State& st = *state_;
  if (!st.open) return false;
  // Cleared before anything can fail, so neither a second call nor the destructor closes or prints
  // the document again.
  st.open = false;
  bool ok = st.printer.Close();
  if (!ok) ShowPath(kPdfWriteFailedFormat, st.path);
  if (st.viaLp) {
    if (ok) {
      // The PDF must be closed before lp reads it, and nothing is printed if closing failed. The
      // temporary file is removed in either case.
      ok = st.cups.print && st.cups.print(st.lpPrinter, st.path, st.copies);
      if (!ok) orva_erreur_systeme(kLpFailedMessage);
    }
    std::remove(st.path.c_str());
  }
  return ok;
}
