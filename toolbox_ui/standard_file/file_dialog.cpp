// The part both layer file dialogs share: the dialog's set-up and end, the file list with its
// small icons and dimmed cells, the drive and path pop-ups, and the events and items they share.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/file_services.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "memory_resources/working_directories.h"
#include "toolbox_ui/controls/control_manager.h"
#include "toolbox_ui/standard_file/file_dialog_internal.h"
#include "toolbox_ui/windows/window_manager.h"

namespace standard_file {

namespace {

namespace fs = std::filesystem;

constexpr SInt16 kPathMenuID = -3990;
constexpr SInt16 kDriveMenuID = -3991;
constexpr SInt16 kIconBytes = 32;
constexpr SInt16 kIconSize = 16;
const RGBColor kDimmed{0x8000, 0x8000, 0x8000};

// The last dot decides and case does not matter: "jeu.exe" is a program, "jeu.exe.txt" is not.
bool IsProgram(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1, 3);
  for (char& c : ext) c = char(std::toupper(UInt8(c)));
  return ext == "COM" || ext == "EXE";
}

// "5-label X:" for a drive, "5-label" where there are no letters.
std::string VolumeItem(const FileVolume& v) {
  std::string s = std::string(1, char('0' + (v.removable ? kFloppyIcon : kDiskIcon))) + "-" + DisplayName(v.label);
  if (v.letter) s += std::string(" ") + v.letter + ":";
  return s;
}

// Builds a menu whose items may start with an icon digit and a dash, and gives it a drawing
// procedure that turns this prefix into a picture. The caller owns the menu and disposes of it;
// null means it could not be made.
MenuHandle NewIconMenu(SInt16 id, const char* title, const std::vector<std::string>& items) {
  MenuHandle m = NewMenu(id, title);
  if (!m) return nullptr;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A placeholder, then the literal text: names may hold the meta characters of AppendMenu.
    AppendMenu(m, "x");
    SetItem(m, SInt16(i + 1), items[i].c_str());
  }
  (*m)->itemProc = [](MenuHandle menu, MenuItemRecord* item, SInt16 itemNo, bool highlighted) {
    char* text = item->text;
    // Text without the digit and dash is handed to the standard drawing unchanged.
    const bool iconic = text && std::isdigit(UInt8(text[0])) && text[1] == '-';
    if (!iconic) {
      orva_item_menu_standard(menu, item, itemNo, highlighted);
      return;
    }
    // Room for the icon: the standard look draws the name after a few spaces, the icon goes there.
    std::string shown = std::string("     ") + (text + 2);
    // The item borrows the local string for one call. Its own text must be back before shown is
    // destroyed, or the menu would keep a dangling pointer.
    item->text = shown.data();
    orva_item_menu_standard(menu, item, itemNo, highlighted);
    item->text = text;
    // The procedure captures nothing, so the icons are reached through the open dialog; with none
    // open the name is drawn without its icon.
    if (FileDialog* fd = Current()) {
      const Rect r = item->itemRect;
      ForeColor(highlighted ? whiteColor : blackColor);
      DrawSmallIcon(fd->icons, SInt16(text[0] - '0'), SInt16(r.left + 4),
                    SInt16(r.top + (r.bottom - r.top - kIconSize) / 2));
      ForeColor(blackColor);
    }
  };
  return m;
}

std::string CurrentDirectory() { return orva_repertoire_courant(); }

std::string CurrentVolumeText(const FileDialog& fd) {
  if (fd.volumes.empty()) return "?";
  const FileVolume& v = fd.volumes[orva_volume_de(fd.volumes, CurrentDirectory())];
  std::string s = DisplayName(v.label);
  if (v.letter) s += std::string(" ") + v.letter + ":";
  return s;
}

// The shadow lies on r.bottom and r.right, one pixel beyond what FrameRect covers. Callers
// therefore pass a rectangle one pixel short of the room they have, or the shadow would fall
// outside it.
void ShadowBox(const Rect& r) {
  EraseRect(&r);
  FrameRect(&r);
  MoveTo(SInt16(r.left + 1), r.bottom);
  LineTo(r.right, r.bottom);
  LineTo(r.right, SInt16(r.top + 1));
}

// Item 4: the current drive's icon and label in a shadowed box.
void DrawDrivePopUp(DialogPtr d, SInt16 itemNo) {
  // A user item's procedure receives just the dialog and the item number, so the rest of the state
  // comes from Current().
  FileDialog* fd = Current();
  if (!fd) return;
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  Rect r = box;
  r.right = SInt16(r.right - 1);
  r.bottom = SInt16(r.bottom - 1);
  ShadowBox(r);
  const FileVolume* v = fd->volumes.empty() ? nullptr : &fd->volumes[orva_volume_de(fd->volumes, CurrentDirectory())];
  DrawSmallIcon(fd->icons, v && v->removable ? kFloppyIcon : kDiskIcon, SInt16(r.left + 3),
                SInt16(r.top + (r.bottom - r.top - kIconSize) / 2));
  FontInfo fi;
  GetFontInfo(&fi);
  const std::string label = CurrentVolumeText(*fd);
  Rect text = r;
  text.left = SInt16(r.left + 22);
  text.right = SInt16(r.right - 2);
  // Centres the text between ascent and descent: in a box 18 high with ascent 12 and descent 3,
  // the baseline is (18 + 12 - 3) / 2 = 13 below the top.
  MoveTo(text.left, SInt16(r.top + (r.bottom - r.top + fi.ascent - fi.descent) / 2));
  DrawText(label.data(), 0, SInt16(label.size()));
}

// The file-list item: its frame (the list draws itself through updates).
void DrawListItem(DialogPtr d, SInt16 itemNo) {
  FileDialog* fd = Current();
  if (!fd) return;
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, itemNo, &type, &h, &box);
  FrameRect(&box);
  if (fd->list) {
    RgnHandle all = NewRgn();
    if (!all) return;
    RectRgn(all, &box);
    LUpdate(all, fd->list);
    DisposeRgn(all);
  }
}

// The path band: the current directory's name with the open-folder icon, in a shadowed box.
void DrawPathPopUp(FileDialog& fd) {
  // At the root of a volume the path has no last name, so the volume's text is shown instead; the
  // same happens when no volume is known.
  std::string name = fd.pathDirectories.empty() ? std::string() : fs::path(CurrentDirectory()).filename().string();
  if (name.empty())
    name = CurrentVolumeText(fd);
  else
    name = DisplayName(name);
  // The 30 pixels are the 22 before the text plus a margin of 8; the box never grows wider than
  // the list below it.
  const SInt16 width = SInt16(std::min<int>(fd.listBox.right - fd.listBox.left, StringWidth(name.c_str()) + 30));
  Rect r{SInt16(fd.pathArea.top), fd.listBox.left, SInt16(fd.pathArea.bottom - 1), SInt16(fd.listBox.left + width)};
  ShadowBox(r);
  DrawSmallIcon(fd.icons, kOpenFolderIcon, SInt16(r.left + 3), SInt16(r.top + (r.bottom - r.top - kIconSize) / 2));
  FontInfo fi;
  GetFontInfo(&fi);
  MoveTo(SInt16(r.left + 22), SInt16(r.top + (r.bottom - r.top + fi.ascent - fi.descent) / 2));
  // A long name stops at the box.
  Rect text = r;
  InsetRect(&text, 1, 1);
  NarrowClipScope clip(text);
  if (clip.ok()) DrawText(name.data(), 0, SInt16(name.size()));
}

// The cells: "<icon digit><mark><name>"; a "-" cell is dimmed and never inverted.
void FileCell(SInt16 lMessage, Boolean lSelect, const Rect* lRect, Cell, SInt16 lDataOffset, SInt16 lDataLen,
              ListHandle lHandle) {
  if (lMessage == lInitMsg || lMessage == lCloseMsg) return;
  if (lMessage != lDrawMsg && lMessage != lHiliteMsg) {
    orva_erreur_systeme(kListMessageError);
    return;
  }
  // A cell shorter than its two-character prefix has no icon or mark to read, so it is blanked and
  // the code below can rely on data[0] and data[1].
  if (lDataLen < 2) {
    if (lMessage == lDrawMsg) EraseRect(lRect);
    return;
  }
  const char* data = *(*lHandle)->cells + lDataOffset;
  const bool dimmed = data[1] == '-';
  // Inverting twice gives back the first image, so the same step serves for selecting and
  // deselecting. It matches the inversion that ends the drawing of a selected cell.
  if (lMessage == lHiliteMsg) {
    if (!dimmed) InvertRect(lRect);
    return;
  }
  const SInt16 icon = SInt16(data[0] - '0');
  // Copied out of the list's block before any drawing, so nothing below reads through data again.
  const std::string name(data + 2, std::size_t(lDataLen - 2));
  EraseRect(lRect);
  FileDialog* fd = Current();
  if (dimmed) RGBForeColor(&kDimmed);
  if (fd)
    DrawSmallIcon(fd->icons, icon, SInt16(lRect->left + 3),
                  SInt16(lRect->top + (lRect->bottom - lRect->top - kIconSize) / 2));
  FontInfo fi;
  GetFontInfo(&fi);
  MoveTo(SInt16(lRect->left + 22), SInt16(lRect->top + (lRect->bottom - lRect->top + fi.ascent - fi.descent) / 2));
  DrawText(name.data(), 0, SInt16(name.size()));
  if (dimmed) ForeColor(blackColor);
  if (lSelect && !dimmed) InvertRect(lRect);
}

SInt16 VolumeIndexOfCurrent(const FileDialog& fd) {
  return fd.volumes.empty() ? SInt16(-1) : SInt16(orva_volume_de(fd.volumes, CurrentDirectory()));
}

// Makes volume i current; a volume that does not answer gives back the previous directory.
void ChooseVolume(FileDialog& fd, std::size_t i) {
  if (i >= fd.volumes.size()) return;
  const std::string before = CurrentDirectory();
  // The list is rebuilt in both cases, so it shows the directory really in force after a failed
  // change too.
  if (!orva_change_repertoire(fd.volumes[i].root)) orva_change_repertoire(before);
  Rebuild(fd);
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(fd.dialog, kDriveItem, &type, &h, &box);
  InvalRect(&box);
}

void DrivePopUp(FileDialog& fd) {
  // Read again at each opening so that the menu matches the drives present now. Item n of the menu
  // is fd.volumes[n - 1], so the two must come from the same reading.
  fd.volumes = orva_volumes();
  std::vector<std::string> items;
  for (const FileVolume& v : fd.volumes) items.push_back(VolumeItem(v));
  MenuHandle m = NewIconMenu(kDriveMenuID, "Disques", items);
  if (!m) {
    orva_erreur_systeme(kFileMenuError);
    return;
  }
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(fd.dialog, kDriveItem, &type, &h, &box);
  Point at{box.top, box.left};
  // The conversion goes through the current port, which has to be the dialog's; Open sets it.
  LocalToGlobal(&at);
  const SInt32 choice = PopUpMenuSelect(m, at.v, at.h, SInt16(VolumeIndexOfCurrent(fd) + 1));
  DisposeMenu(m);
  // The low word is the item, counted from 1, and 0 when nothing was chosen. A result of
  // 0xF0690002 is item 2, hence volume index 1.
  const SInt16 item = SInt16(choice & 0xFFFF);
  if (item > 0) ChooseVolume(fd, std::size_t(item - 1));
}

void PathPopUp(FileDialog& fd) {
  if (!fd.pathMenu) return;
  Point at{fd.pathArea.top, fd.listBox.left};
  LocalToGlobal(&at);
  // The last item is the current directory, so the menu opens with that one under the pointer.
  const SInt32 choice = PopUpMenuSelect(fd.pathMenu, at.v, at.h, SInt16(fd.pathDirectories.size()));
  const SInt16 item = SInt16(choice & 0xFFFF);
  if (item < 1 || std::size_t(item) > fd.pathDirectories.size()) return;
  Enter(fd, fd.pathDirectories[std::size_t(item - 1)]);
}

// Cuts the current directory into one item per level, from the volume down, and keeps
// pathDirectories in step so that item n leads to pathDirectories[n - 1]. With root "C:\" and
// current directory "C:\JEUX\ORVA" the entries are "C:\", "C:\JEUX" and "C:\JEUX\ORVA".
void RebuildPathMenu(FileDialog& fd) {
  if (fd.pathMenu) DisposeMenu(fd.pathMenu);
  fd.pathMenu = nullptr;
  fd.pathDirectories.clear();
  const std::string here = CurrentDirectory();
  std::vector<std::string> items;
  if (!fd.volumes.empty()) {
    const FileVolume& v = fd.volumes[orva_volume_de(fd.volumes, here)];
    items.push_back(VolumeItem(v));
    fd.pathDirectories.push_back(v.root);
    std::string rest = here.size() > v.root.size() ? here.substr(v.root.size()) : std::string();
    std::string path = v.root;
    std::size_t at = 0;
    while (at < rest.size()) {
      std::size_t next = rest.find_first_of("/\\", at);
      if (next == std::string::npos) next = rest.size();
      const std::string part = rest.substr(at, next - at);
      // Empty parts come from a separator left at the start, when the root does not end with one,
      // or from doubled separators; they are no level of their own.
      if (!part.empty()) {
        path = (fs::path(path) / part).string();
        items.push_back(std::string(1, char('0' + kOpenFolderIcon)) + "-" + DisplayName(part));
        fd.pathDirectories.push_back(path);
      }
      at = next + 1;
    }
  }
  fd.pathMenu = NewIconMenu(kPathMenuID, "", items);
  if (!fd.pathMenu) orva_erreur_systeme(kFileMenuError);
}

}  // namespace

}  // namespace standard_file

// Null when no file dialog is open. The menu belongs to the dialog and is replaced at each
// rebuild, so the result should not be kept.
MenuHandle orva_menu_chemin_courant() {
  standard_file::FileDialog* fd = standard_file::Current();
  return fd ? fd->pathMenu : nullptr;
}

namespace standard_file {

// Returns a reference so that Open and Close can set it. There is one slot, so the drawing
// procedures serve one dialog at a time.
FileDialog*& Current() {
  static FileDialog* current = nullptr;
  return current;
}

std::string DisplayName(const std::string& name) {
  auto f = TheStandardFileHostDialogs().displayName;
  return f ? f(name) : name;
}

// Paints one icon of a list dot by dot in the current foreground colour, leaving the clear bits
// untouched, so the caller chooses the colour and erases first.
void DrawSmallIcon(Handle icons, SInt16 index, SInt16 left, SInt16 top) {
  if (!icons || !*icons || index < 0) return;
  const Size size = GetHandleSize(icons);
  // The whole icon must lie inside the resource: index 2 reads bytes 64 to 95, so at least 96 are
  // needed.
  if (Size(index + 1) * kIconBytes > size) return;
  ByteReader bits(*icons, size);
  bits.Skip(std::size_t(index) * std::size_t(kIconBytes));
  DrawingScope bracket;
  for (SInt16 y = 0; y < kIconSize; ++y) {
    const UInt16 row = bits.U16();
    // The highest bit is the leftmost dot, and each row is one 16-bit word.
    for (SInt16 x = 0; x < kIconSize; ++x)
      if (row & (0x8000 >> x)) {
        const Rect dot{SInt16(top + y), SInt16(left + x), SInt16(top + y + 1), SInt16(left + x + 1)};
        PaintRect(&dot);
      }
  }
}

// On false, whatever had been obtained is released again and Current() is untouched, so Close is
// owed after true alone. The port is left set to the dialog.
bool Open(FileDialog& fd, SInt16 dlgID, Point where, const char* iconsMissing, const char* dialogMissing) {
  fd.icons = GetResource(FourCC("SICN"), kFileIconsID);
  if (!fd.icons) {
    orva_erreur_systeme(iconsMissing);
    return false;
  }
  fd.dialog = GetNewDialog(dlgID, nullptr, reinterpret_cast<WindowPtr>(std::intptr_t(-1)));
  if (!fd.dialog) {
    orva_erreur_systeme(dialogMissing);
    ReleaseResource(fd.icons);
    fd.icons = nullptr;
    return false;
  }
  // Set before the window is shown and the list is built, since the item and cell procedures find
  // their icons and list through it.
  Current() = &fd;
  DialogPtr d = fd.dialog;
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(d, kInactiveItem, &type, &h, &box);
  // The low seven bits hold the item's kind and the eighth marks it disabled, so the mask lets a
  // disabled control pass the test too. Highlight 255 draws the control inactive.
  if ((type & 0x7F) >= ctrlItem && (type & 0x7F) < statText && h)
    HiliteControl(reinterpret_cast<ControlHandle>(h), 255);
  MoveWindow(d, where.h, where.v, true);
  ShowWindow(d);
  SelectWindow(d);
  SetPort(d);
  GetDItem(d, kDriveItem, &type, &h, &box);
  SetDItem(d, kDriveItem, userItem, UserItemHandle(DrawDrivePopUp), &box);
  GetDItem(d, fd.listItem, &type, &h, &box);
  SetDItem(d, fd.listItem, userItem, UserItemHandle(DrawListItem), &box);
  fd.listBox = box;
  // The band is 18 pixels high and ends 4 above the list: a list starting at 100 gives 78 to 96.
  // It spans the whole dialog, so a click beside the path box counts as well.
  fd.pathArea = Rect{SInt16(box.top - 22), 0, SInt16(box.top - 4), d->portRect.right};
  // Rebuild needs listBox, pathArea and the volumes, so it comes after all three.
  fd.volumes = orva_volumes();
  Rebuild(fd);
  return true;
}

// The list goes before the dialog because it was created in that window. Pointers are cleared as
// they are released, and Current() last.
void Close(FileDialog& fd) {
  if (fd.pathMenu) DisposeMenu(fd.pathMenu);
  fd.pathMenu = nullptr;
  if (fd.list) LDispose(fd.list);
  fd.list = nullptr;
  if (fd.dialog) DisposDialog(fd.dialog);
  fd.dialog = nullptr;
  if (fd.icons) ReleaseResource(fd.icons);
  fd.icons = nullptr;
  Current() = nullptr;
}

// Makes a new list for the process's current directory: reads the entries, sorts them, cuts them
// to what the list can hold, fills the cells, then renews the path menu. Afterwards row i of the
// list is fd.entries[i], which the rest of the dialog can count on.
void Rebuild(FileDialog& fd) {
  DialogPtr d = fd.dialog;
  PortScope scope(d);
  // Set before LNew, which is given a cell size of 0, 0 and so works it out from the port's font.
  TextFont(0);
  TextSize(12);
  if (fd.list) LDispose(fd.list);
  fd.list = nullptr;
  Rect view = fd.listBox;
  InsetRect(&view, 1, 1);
  // Leaves 15 pixels for the vertical scroll bar, which stands outside the list's view.
  view.right = SInt16(view.right - 15);
  const Rect bounds{0, 0, 0, 1};
  // Created with drawing off and no rows; LDoDraw turns it on once the cells are filled, so the
  // filling does not flicker.
  fd.list = LNew(&view, &bounds, Point{0, 0}, 0, d, false, false, false, true);
  if (!fd.list) return;
  (*fd.list)->selFlags = lOnlyOne;
  (*fd.list)->listDefProc = FileCell;
  fd.entries.clear();
  std::error_code ec;
  // The error-code forms throw nothing: an unreadable directory gives an empty list, and a failure
  // midway keeps the entries read so far.
  for (fs::directory_iterator it(fs::current_path(ec), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kindError;
    const bool directory = it->is_directory(kindError);
    // A true answer from the filter hides the file. Directories are not put to it, and neither are
    // files when saving, where they appear dimmed.
    if (!directory && !fd.save && fd.fileFilter && fd.fileFilter(name.c_str())) continue;
    fd.entries.push_back(Entry{name, DisplayName(name), directory});
  }
  // Sorted by the name on display, not the one on disk, so that the order looks right to the user;
  // the stable sort keeps equal names in reading order.
  std::stable_sort(fd.entries.begin(), fd.entries.end(), [](const Entry& a, const Entry& b) {
    return orva_compare_cellule(a.display.data(), b.display.data(),
                                SInt16(std::min<std::size_t>(a.display.size(), 255)),
                                SInt16(std::min<std::size_t>(b.display.size(), 255))) < 0;
  });
  // The cells' data shares the list's 32 KB; a directory beyond it is listed as far as it goes.
  SInt32 total = 0;
  std::size_t kept = 0;
  for (const Entry& e : fd.entries) {
    // Two bytes of prefix and at most 253 of name make 255 at most. The cut here must match the
    // one used to build the cell, or the total would be wrong.
    const SInt32 len = SInt32(std::min<std::size_t>(e.display.size(), 253)) + 2;
    if (total + len > kMaxListData) break;
    total += len;
    ++kept;
  }
  // Entries without a row are dropped, so a row number stays a valid index.
  fd.entries.resize(kept);
  if (kept > 0) LAddRow(SInt16(kept), 0, fd.list);
  for (std::size_t i = 0; i < kept; ++i) {
    const Entry& e = fd.entries[i];
    const char digit = e.directory         ? char('0' + kFolderIcon)
                       : IsProgram(e.name) ? char('0' + kProgramIcon)
                                           : char('0' + kFileIcon);
    // When saving, existing files are marked "-" and drawn dimmed; directories keep "+" because
    // they can still be entered.
    const char mark = e.directory || !fd.save ? '+' : '-';
    std::string cell = std::string(1, digit) + mark + e.display.substr(0, 253);
    LSetCell(cell.data(), SInt16(cell.size()), Cell{SInt16(i), 0}, fd.list);
  }
  if (kept > 0) LSetSelect(true, Cell{0, 0}, fd.list);
  LDoDraw(true, fd.list);
  // One area takes in the path band and the list with its border, as both change with the
  // directory.
  Rect area = fd.listBox;
  InsetRect(&area, -1, -1);
  area.top = fd.pathArea.top;
  InvalRect(&area);
  // The letters typed so far were meant for the previous list.
  fd.typed.clear();
  RebuildPathMenu(fd);
}

SInt16 SelectedRow(const FileDialog& fd) {
  if (!fd.list) return -1;
  Cell c{0, 0};
  // The search starts at row 0 and gives the first selected cell; the list allows one selection,
  // so that is the selected row.
  return LGetSelect(true, &c, fd.list) ? c.v : SInt16(-1);
}

// A row outside the list is ignored. The old row is deselected before the new one is selected, and
// the list scrolls so that the selection is in view even when it did not change.
void SelectRow(FileDialog& fd, SInt16 row) {
  if (!fd.list || row < 0 || row >= (*fd.list)->dataBounds.bottom) return;
  const SInt16 old = SelectedRow(fd);
  if (old == row) {
    LAutoScroll(fd.list);
    return;
  }
  if (old >= 0) LSetSelect(false, Cell{old, 0}, fd.list);
  LSetSelect(true, Cell{row, 0}, fd.list);
  LAutoScroll(fd.list);
}

void Enter(FileDialog& fd, const std::string& directory) {
  // The argument may be an element of fd.pathDirectories, which Rebuild clears, so it must not be
  // read after that call. A refused change leaves the list as it was.
  if (orva_change_repertoire(directory)) Rebuild(fd);
}

void DrawDefaultFrame(FileDialog& fd) {
  SInt16 type = 0;
  Handle h = nullptr;
  Rect box;
  GetDItem(fd.dialog, 1, &type, &h, &box);
  // The frame lies outside the button's own rectangle, so DrawDialog does not draw it and it is
  // added after each update.
  InsetRect(&box, -4, -4);
  PortScope scope(fd.dialog);
  orva_cadre_relief(&box);
}

// True means the event is settled and itemHit holds the item; false leaves the event to the usual
// dialog handling. The place and modifiers of a press are noted in both cases, for whoever handles
// the item later.
bool CommonEvent(FileDialog& fd, EventRecord* event, SInt16* itemHit) {
  if (event->what == mouseDown) {
    Point local = event->where;
    {
      PortScope scope(fd.dialog);
      GlobalToLocal(&local);
    }
    fd.clickAt = local;
    fd.clickModifiers = event->modifiers;
    if (PtInRect(local, &fd.pathArea) && FrontWindow() == fd.dialog) {
      *itemHit = kPathItem;
      return true;
    }
    return false;
  }
  if (event->what == updateEvt && reinterpret_cast<WindowPtr>(event->message) == fd.dialog) {
    {
      // DrawDialog calls the drive and list procedures; the default frame and path box are not
      // items and are drawn by hand. All of it stays between BeginUpdate and EndUpdate, which
      // limit it to the damaged part.
      PortScope scope(fd.dialog);
      BeginUpdate(fd.dialog);
      DrawDialog(fd.dialog);
      DrawDefaultFrame(fd);
      DrawPathPopUp(fd);
      EndUpdate(fd.dialog);
    }
    // The update is done, so the event is blanked to keep the caller from drawing it a second
    // time.
    event->what = nullEvent;
    return false;
  }
  return false;
}

// True when the item was dealt with here; false hands it back to the open or save dialog that
// called.
bool CommonItem(FileDialog& fd, SInt16 item) {
  switch (item) {
    case kDriveItem:
      DrivePopUp(fd);
      return true;
    case kNextDriveItem: {
      fd.volumes = orva_volumes();
      if (fd.volumes.empty()) return true;
      const std::size_t now = std::size_t(std::max<SInt16>(VolumeIndexOfCurrent(fd), 0));
      // Wraps after the last volume: with three volumes and index 2 current, (2 + 1) % 3 = 0. The
      // test for an empty list above keeps the divisor from being zero.
      ChooseVolume(fd, (now + 1) % fd.volumes.size());
      return true;
    }
    case kRebuildItem:
      Rebuild(fd);
      return true;
    case kPathItem:
      PathPopUp(fd);
      return true;
    default:
      return false;
  }
}

}  // namespace standard_file
