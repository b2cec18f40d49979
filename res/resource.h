// Resource ids of the program's own resources (menus, accelerators, icons,
// dialog templates, bitmaps, strings), shared by the resource scripts and
// the code.
#pragma once

// Main frame: menu, accelerators, icon and title string.
#define IDR_MAINFRAME 106
// The photo document type: shared menu, icon and document strings.
#define IDR_DEMOTYPE 107
// The empty child template of the docking bars and the panel host in them.
#define IDD_DLGBAR 351
#define IDD_PANELHOST 344
// The scroll-bar skin of the panel host.
#define IDB_SCROLLSKIN 352
