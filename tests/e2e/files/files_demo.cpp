// files-demo: a small text viewer on the layer. 'o' opens a text file through SFGetFile (the
// layer's dialog everywhere: a file filter is given), 'w' through SFGetFile with a prompt (the
// system's open box on Windows, the layer's dialog where the host has none), 's' saves the text
// through SFPutFile (the system's save box on Windows), 'l' through the layer's save dialog (a
// dialog hook is given). The text is shown in a window as a List Manager list of its lines with a
// vertical scroll bar.
//
// Logs on standard output what the end-to-end test checks:
//   "ready" once the desktop is shown;
//   "front <left> <top> <right> <bottom>" (or "front none") whenever the front window changes;
//   "dialog <left> <top> <right> <bottom> cell <h>" when a dialog comes to the front (h: the height of
//   a file list's rows);
//   "opened <name> lines <n> dir <directory>" or "open cancelled";
//   "saved <name> dir <directory>" or "save cancelled";
//   "beep" for every SysBeep;
//   "path item <n> <left> <top> <right> <bottom>" for each item of the path pop-up while it is
//   open, then "path shown <count>";
//   "dumped <w>x<h>" after 'd' wrote the screen buffer to $TOLKA_DEMO_DUMP; 'q' quits;
//   'g' shows the page-setup dialog: "page setup <changed|unchanged|failed> paper <w> <h> error <e>";
//   'p' prints a document of four pages through the print dialog: "printed pages <n> range <first>
//   <last> error <e>" or "print cancelled error <e>".
#include <cstdio>
#include <string>
#include <vector>

#include <cstring>

#include "graphics/glyph_cache.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/file_services.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/working_directories.h"
#include "platform/ticks.h"
#include "shell/application_entry.h"
#include "shell/character_tables.h"
#include "shell/cursors.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/sound.h"
#include "shell/text_encoding.h"
#include "shell/toolbox_connection.h"
#include "tests/e2e/demo_log.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/lists/list_manager.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/printing/printing_manager.h"
#include "toolbox_ui/standard_file/standard_file.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"
#ifdef _WIN32
#include "shell/win32/printing/printer_host_win32.h"
#endif
#ifdef TOLKA_DEMO_PDF_PRINTING
#include "shell/layer_settings.h"
#include "toolbox_ui/printing/pdf/pdf_printer_host.h"
#endif

namespace {

bool (*toolboxNextEvent)(SInt16, EventRecord*) = nullptr;
WindowPtr loggedFront = nullptr;
MenuHandle loggedMenu = nullptr;  // the path pop-up whose items were logged

void LogFrontChange() {
  WindowPtr front = FrontWindow();
  if (front == loggedFront) return;
  loggedFront = front;
  loggedMenu = nullptr;
  if (front == nullptr) {
    Log("front none");
    return;
  }
  const Rect r = GlobalPortRect(Peek(front));
  Log("front %d %d %d %d", r.left, r.top, r.right, r.bottom);
  if (Peek(front)->windowKind == dialogKind) {
    // The file lists use the system font at 12 points.
    GrafPtr saved = thePort;
    SetPort(front);
    const SInt16 font = thePort->txFont, size = thePort->txSize;
    TextFont(0);
    TextSize(12);
    FontInfo fi;
    GetFontInfo(&fi);
    TextFont(font);
    TextSize(size);
    SetPort(saved);
    Log("dialog %d %d %d %d cell %d", r.left, r.top, r.right, r.bottom, fi.ascent + fi.descent + fi.leading);
  }
}

bool DemoNextEvent(SInt16 mask, EventRecord* event) {
  bool got = toolboxNextEvent != nullptr && toolboxNextEvent(mask, event);
  if (got && event->what == keyDown && (event->message & 0xFF) == 'd' && (event->modifiers & cmdKey)) {
    DumpDemoScreen();
    event->what = nullEvent;
    got = false;
  }
  LogFrontChange();
  return got;
}

// File names in the layer's character set: UTF-8 on the portable host, code page 1252 on Windows.
std::string DisplayName(const std::string& name) {
#ifdef _WIN32
  std::string text = name;
#else
  std::string text = Utf8ToCp1252(name);
#endif
  for (char& c : text) c = char(WindowsToMac(UInt8(c)));
  return text;
}

// Called on every step of menu tracking: the path pop-up's items are logged once per opening.
void LogPathPopUp() {
  MenuHandle menu = orva_menu_chemin_courant();
  if (!menu || menu == loggedMenu || !(*menu)->menuItems || (*menu)->menuItems->itemRect.bottom == 0) return;
  loggedMenu = menu;
  for (SInt16 n = 1; n <= CountMItems(menu); ++n)
    if (const MenuItemRecord* item = orva_item_menu(menu, n)) {
      const Rect& r = item->itemRect;
      Log("path item %d %d %d %d %d", n, r.left, r.top, r.right, r.bottom);
    }
  Log("path shown %d", CountMItems(menu));
}

void (*shellBeep)(SInt16) = nullptr;

void InstallConnections() {
  InstallToolboxEventHooks();
  InstallWindowManagerHooks();
  InstallMenuManagerHooks();
  InstallDialogManagerHooks();
  InstallScrapHooks();
  TheLayerInitHooks().resetGlyphCache = ResetGlyphCache;
  TheStandardFileHostDialogs().displayName = DisplayName;
  ToolboxEventHooks& events = TheToolboxEventHooks();
  toolboxNextEvent = events.getNextEvent;
  events.getNextEvent = DemoNextEvent;
  MenuHook = LogPathPopUp;
#ifdef _WIN32
  InstallWin32PrinterHost();
#endif
#ifdef TOLKA_DEMO_PDF_PRINTING
  static PdfPrinterHost printerHost([] { return int(orva_lit_mode_fonte_systeme()); }, SystemCupsCommands());
  SetPrinterHost(&printerHost);
#endif
  shellBeep = DialogSysBeep;
  DialogSysBeep = [](SInt16 duration) {
    Log("beep");
    if (shellBeep) shellBeep(duration);
  };
}

// The viewer: one window with a list of the text's lines.
WindowPtr viewer = nullptr;
ListHandle lines = nullptr;
std::vector<std::string> text;
std::string fileName = "texte.txt";

void ShowText() {
  if (!viewer) {
    const Rect bounds{60, 40, 380, 440};
    viewer = NewWindow(nullptr, &bounds, "Texte", true, noGrowDocProc, reinterpret_cast<WindowPtr>(-1), false, 0);
    if (!viewer) return;
  }
  SetPort(viewer);
  SetWTitle(viewer, fileName.c_str());
  if (lines) LDispose(lines);
  const Rect view{8, 8, 312, 384};
  const Rect bounds{0, 0, 0, 1};
  lines = LNew(&view, &bounds, Point{0, 0}, 0, viewer, false, false, false, true);
  if (!lines) return;
  (*lines)->selFlags = lOnlyOne;
  if (!text.empty()) LAddRow(SInt16(std::min<std::size_t>(text.size(), 30000)), 0, lines);
  for (std::size_t i = 0; i < text.size() && i < 30000; ++i) {
    const std::string shown = DisplayName(text[i]);
    LSetCell(shown.data(), SInt16(std::min<std::size_t>(shown.size(), 255)), Cell{SInt16(i), 0}, lines);
  }
  LDoDraw(true, lines);
  InvalRect(&viewer->portRect);
}

bool HideNothing(const char*) { return false; }
SInt16 PassItem(SInt16 item, DialogPtr) { return item; }

// Reads or writes a file of the reply's directory, which is current only for the call.
std::FILE* OpenInReply(const SFReply& reply, const char* mode) {
  SInt16 here = 0;
  GetVol(nullptr, &here);
  SetVol(nullptr, reply.vRefNum);
  std::FILE* f = std::fopen(reply.fName, mode);
  SetVol(nullptr, here);
  return f;
}

void Open(bool withPrompt) {
  SFReply reply{};
  if (withPrompt)
    SFGetFile(Point{70, 80}, "Ouvrir un texte|Textes|*.txt|Tous|*.*|", nullptr, 0, nullptr, nullptr, &reply);
  else
    SFGetFile(Point{70, 80}, "", HideNothing, 0, nullptr, nullptr, &reply);
  if (!reply.good) {
    Log("open cancelled");
    return;
  }
  std::FILE* f = OpenInReply(reply, "rb");
  if (!f) {
    Log("open failed %s", reply.fName);
    return;
  }
  text.clear();
  std::string line;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      text.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += char(c);
    }
  }
  if (!line.empty()) text.push_back(line);
  std::fclose(f);
  fileName = reply.fName;
  Log("opened %s lines %d dir %s", reply.fName, int(text.size()), orva_chemin_numero(reply.vRefNum).c_str());
  ShowText();
}

void Save(bool layer) {
  SFReply reply{};
  if (layer)
    SFPutFile(Point{70, 80}, "Enregistrer le texte :", fileName.c_str(), PassItem, &reply);
  else
    SFPutFile(Point{70, 80}, "Enregistrer le texte", fileName.c_str(), nullptr, &reply);
  if (!reply.good) {
    Log("save cancelled");
    return;
  }
  std::FILE* f = OpenInReply(reply, "wb");
  if (!f) {
    Log("save failed %s", reply.fName);
    return;
  }
  for (const std::string& l : text) std::fprintf(f, "%s\n", l.c_str());
  std::fclose(f);
  fileName = reply.fName;
  Log("saved %s dir %s", reply.fName, orva_chemin_numero(reply.vRefNum).c_str());
  if (viewer) SetWTitle(viewer, fileName.c_str());
}

// Printing: one print record for the session, filled from the default printer the first time.
THPrint printRecord = nullptr;

THPrint PrintRecord() {
  if (!printRecord) {
    printRecord = reinterpret_cast<THPrint>(NewHandle(Size(sizeof(TPrint))));
    if (!printRecord) return nullptr;
    std::memset(*printRecord, 0, sizeof(TPrint));
    PrintDefault(printRecord);
  }
  return printRecord;
}

void PageSetup() {
  PrOpen();
  THPrint rec = PrintRecord();
  if (!rec) return;
  const TPrint before = **rec;
  const bool ok = PrStlDialog(rec);
  const Rect paper = (*rec)->rPaper;
  Log("page setup %s paper %d %d error %d",
      !ok                                               ? "failed"
      : std::memcmp(&before, *rec, sizeof(TPrint)) == 0 ? "unchanged"
                                                        : "changed",
      paper.right - paper.left, paper.bottom - paper.top, PrError());
  PrClose();
}

// Page n of the document: its number as n squares along the top, a frame, text in a bitmap font
// and in a Windows font, 50 % gray over black on white, a colour picture and a region (regions
// stay off the paper).
void DrawPage(int n, const Rect& page) {
  Rect frame = page;
  InsetRect(&frame, 20, 20);
  FrameRect(&frame);
  for (int i = 0; i < n; ++i) {
    const Rect square{40, SInt16(40 + 30 * i), 60, SInt16(60 + 30 * i)};
    PaintRect(&square);
  }
  char text[64];
  TextFont(systemFont);
  TextSize(12);
  MoveTo(40, 100);
  std::snprintf(text, sizeof text, "Page %d en police bitmap", n);
  DrawString(text);
  SInt16 windowsFont = 0;
  GetFNum("Arial", &windowsFont);
  TextFont(windowsFont != 0 ? windowsFont : SInt16(kFirstWindowsFont));
  TextSize(14);
  MoveTo(40, 130);
  std::snprintf(text, sizeof text, "Page %d en police Windows", n);
  DrawString(text);
  TextFont(systemFont);
  TextSize(12);
  ForeColor(blackColor);
  BackColor(whiteColor);
  Pattern gray{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
  PenPat(&gray);
  const Rect grayBox{160, 40, 220, 200};
  PaintRect(&grayBox);
  PenNormal();
  const Rect oval{160, 220, 220, 300};
  FrameOval(&oval);
  if (PicHandle art = GetPicture(-8999)) {
    const Rect box{240, 40, 300, 160};
    DrawPicture(art, &box);
  }
  RgnHandle rgn = NewRgn();
  if (rgn) {
    SetRectRgn(rgn, 320, 40, 360, 200);
    PaintRgn(rgn);
    DisposeRgn(rgn);
  }
}

void Print() {
  PrOpen();
  THPrint rec = PrintRecord();
  if (!rec) return;
  if (!PrJobDialog(rec)) {
    Log("print cancelled error %d", PrError());
    PrClose();
    return;
  }
  GrafPtr saved = thePort;
  int pages = 0;
  TPPrPort port = PrOpenDoc(rec, nullptr, nullptr);
  if (port) {
    for (int n = 1; n <= 4; ++n) {
      PrOpenPage(port, nullptr);
      DrawPage(n, (*rec)->rPage);
      PrClosePage(port);
      ++pages;
    }
    PrCloseDoc(port);
  }
  SetPort(saved);
  Log("printed pages %d range %d %d error %d", pages, (*rec)->iFstPage, (*rec)->iLstPage, PrError());
  PrClose();
}

void Update(WindowPtr w) {
  GrafPtr saved = thePort;
  SetPort(w);
  BeginUpdate(w);
  EraseRect(&w->portRect);
  if (w == viewer && lines) LUpdate(w->visRgn, lines);
  EndUpdate(w);
  SetPort(saved);
}

}  // namespace

void RunGame(short, short) {
  InstallConnections();
  GrafPtr port = nullptr;
  InitGraf(&port);
  InitFonts();
  InitWindows();
  InitMenus();
  TEInit();
  InitDialogs(nullptr);
  InitCursor();
  FlushEvents(mDownMask | mUpMask, 0);
  orva_redessine_tout();
  DrawMenuBar();
  Log("ready");
  for (;;) {
    EventRecord e;
    if (!DemoNextEvent(everyEvent, &e)) {
      orva_attente(1);
      continue;
    }
    if (e.what == updateEvt) {
      Update(reinterpret_cast<WindowPtr>(e.message));
    } else if (e.what == mouseDown) {
      WindowPtr w = nullptr;
      if (FindWindow(e.where, &w) == inContent && w == viewer && lines) {
        SetPort(viewer);
        Point local = e.where;
        GlobalToLocal(&local);
        LClick(local, e.modifiers, lines);
      }
    } else if (e.what == keyDown) {
      switch (e.message & 0xFF) {
        case 'o':
          Open(false);
          break;
        case 'w':
          Open(true);
          break;
        case 's':
          Save(false);
          break;
        case 'l':
          Save(true);
          break;
        case 'g':
          PageSetup();
          break;
        case 'p':
          Print();
          break;
        case 'q':
          ExitToShell();
          break;
        default:
          break;
      }
    }
  }
}
