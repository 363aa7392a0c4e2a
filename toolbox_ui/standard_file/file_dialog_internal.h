// What the layer's two file dialogs share: their state (one dialog at a time, since filters and
// user items get no context), the file list and the pop-ups, drawing, and the common items.
#pragma once

#include <string>
#include <vector>

#include "memory_resources/file_volumes.h"
#include "toolbox_ui/lists/list_manager.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/standard_file/standard_file.h"

namespace standard_file {

// Pseudo items of the filters.
constexpr SInt16 kRebuildItem = 101;
constexpr SInt16 kPathItem = 102;
constexpr SInt16 kTypedItem = 255;

constexpr SInt16 kDriveItem = 4;
constexpr SInt16 kInactiveItem = 5;
constexpr SInt16 kNextDriveItem = 6;

constexpr SInt16 kFileIcon = 0;
constexpr SInt16 kFolderIcon = 1;
constexpr SInt16 kFloppyIcon = 2;
constexpr SInt16 kOpenFolderIcon = 3;
constexpr SInt16 kProgramIcon = 4;
constexpr SInt16 kDiskIcon = 5;

struct Entry {
  std::string name;     // the real bytes, as opened
  std::string display;  // in the layer's character set
  bool directory;
};

struct FileDialog {
  DialogPtr dialog = nullptr;
  bool save = false;
  Handle icons = nullptr;
  ListHandle list = nullptr;
  MenuHandle pathMenu = nullptr;
  SInt16 listItem = 7;
  Rect listBox{};
  Rect pathArea{};
  FileFilterProcPtr fileFilter = nullptr;
  ModalFilterProcPtr userFilter = nullptr;
  std::vector<Entry> entries;  // by row
  std::vector<FileVolume> volumes;
  std::vector<std::string> pathDirectories;  // by path menu item, from 1
  std::string typed;
  SInt32 lastKey = 0;
  Point clickAt{};
  SInt16 clickModifiers = 0;
};

// The dialog being shown, null between dialogs.
FileDialog*& Current();

// The small icon `index` of SICN -15744 at (left, top), in the foreground colour.
void DrawSmallIcon(Handle icons, SInt16 index, SInt16 left, SInt16 top);
// The file name as the layer shows it.
std::string DisplayName(const std::string& name);

// Sets up the dialog shared by both kinds: notes nothing, loads the icons, makes the dialog,
// places, shows and selects it, installs the user items. False (reported) when a resource is
// missing; everything made is then released.
bool Open(FileDialog& fd, SInt16 dlgID, Point where, const char* iconsMissing, const char* dialogMissing);
// Disposes of the pop-up menu, the list, the dialog and the icons.
void Close(FileDialog& fd);
// Lists the current directory again (and rebuilds the path pop-up).
void Rebuild(FileDialog& fd);
// The filters' common part: a mouse-down in the path band, update events. True when handled
// (the event then needs nothing more).
bool CommonEvent(FileDialog& fd, EventRecord* event, SInt16* itemHit);
// The bevelled frame 4 pixels outside item 1 (the default button).
void DrawDefaultFrame(FileDialog& fd);
// Items 4, 6, 101, 102 (true when handled).
bool CommonItem(FileDialog& fd, SInt16 item);
// The selected row, -1 when none.
SInt16 SelectedRow(const FileDialog& fd);
// Makes a directory current and lists it.
void Enter(FileDialog& fd, const std::string& directory);
// Selects a row alone and scrolls it into view.
void SelectRow(FileDialog& fd, SInt16 row);

}  // namespace standard_file
