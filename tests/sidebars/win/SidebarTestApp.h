// The side-bar tests' application object, a main window that records the
// commands reaching it, and a page that records the host's calls on it.
#pragma once

#include "sidebars/win/SideBarDlg.h"

#include "framework/win/AfxWin.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sidebartest {

// A colour as the screen captures hold it (0xRRGGBB).
inline uint32_t Rgb(COLORREF c) { return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c); }

// A plain frame that becomes the application's main window while it lives.
// It takes every command and records it (so no menu item is greyed for
// want of a handler), and records the update queries apart.
class CRecordingFrame : public CFrameWnd {
public:
    CRecordingFrame();
    ~CRecordingFrame() override;

    std::vector<UINT> m_commands;
    std::vector<UINT> m_updateQueries;
    // Called when a pop-up menu this frame owns waits for input: a menu loop
    // tells its owner once a loop, which lets a test act inside it.
    std::function<void()> m_onMenuIdle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The tests own their frames (on the stack or as members): the window's
    // end must not delete the object as a frame's usually does.
    void PostNcDestroy() override {}
};

// A page on the empty child template; Place fills the rectangle and, with
// a minimum size, extends it. Every call of the host is logged as
// "<name>:<call>" in the shared log.
class CLogPage : public CSideBarDlg {
public:
    CLogPage(const wchar_t* name, std::vector<std::string>& log, CSize minSize = CSize(0, 0));

    CRect Place(int left, int top, int right, int bottom) override;
    void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) override;
    void OnShow() override;
    void Reset() override;
    void OnOK() override {}
    void OnCancel() override {}

    CSize m_minSize;

private:
    void Log(const char* call);

    std::vector<std::string>& m_log;
};

// The program folder the build writes (pictures, icons and text tables),
// as a full path; the current folder when the test runs without it.
CString ProgramFolder();

// The program folder and its text table in use while it lives.
class CProgramFolderInUse {
public:
    CProgramFolderInUse();
    ~CProgramFolderInUse();

private:
    CString m_saved;
};

}  // namespace sidebartest
