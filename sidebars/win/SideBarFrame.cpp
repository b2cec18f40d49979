/*
 * Finds the bar interface by casting the application's main window.
 */
#include "SideBarFrame.h"

#include "framework/win/AfxWin.h"

CSideBarFrame* GetSideBarFrame() { return dynamic_cast<CSideBarFrame*>(AfxGetMainWnd()); }
