// Steps the end-to-end tests of the effect panels share: the program started
// over a photo, settled captures, the panel shown in a photo window, a
// screenshot's path, saving the photo as PNG through the menu and its
// prompt, and counting the pixels two pictures or two captures differ in.
#pragma once

#include "ProgramSteps.h"
#include "TestFiles.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <string>

namespace e2e {

// The quarter photo written as PNG to `path` and read back as the program
// will read it; an empty picture when either failed.
CDibImage WriteQuarterPhoto(const std::wstring& path, DWORD width, DWORD height);

// The main window and the view of the one photo the program was started
// with; null members when they did not show.
struct PhotoWindows {
    HWND mainWindow = nullptr;
    HWND view = nullptr;
};
PhotoWindows WaitForPhotoWindows(DWORD processId, int startRounds, int stepRounds);
// As WaitForPhotoWindows, then until the quarter photo shows upright in
// the view; null members when it did not.
PhotoWindows WaitForUprightPhoto(DWORD processId, int startRounds, int stepRounds);

// The program started over the 400 x 200 quarter photo, written as PNG
// into a temporary folder, with the menu bar page's driver: ready() when
// both worked and the photo shows upright.
class QuarterPhotoRun {
public:
    QuarterPhotoRun();
    bool Ready() const { return m_windows.view != nullptr; }
    DWORD Id() const { return m_run.Id(); }
    const ProgramRun& Run() const { return m_run; }
    MenuBarDriver& Menu() { return m_menu; }
    HWND MainWindow() const { return m_windows.mainWindow; }
    HWND View() const { return m_windows.view; }
    std::wstring File(const char* name) const;

private:
    testsupport::TempDir m_dir;
    std::wstring m_exe, m_photo;
    bool m_written;
    MenuBarDriver m_menu;
    ProgramRun m_run;
    PhotoWindows m_windows;
};

// One undo from the menu, then until the view shows the photo as `before`
// did at `photo`; false with the step or the differing pixels in `why`.
bool UndoGivesPhotoBack(QuarterPhotoRun& program, const testsupport::Capture& before, const RECT& photo,
                        std::wstring* why, int rounds);

// A capture of the window's visible client area once it has settled (two
// captures in a row alike), so that no half-painted picture is read.
testsupport::Capture SettledCapture(HWND wnd, int rounds);

// The effect or composition panel shown over a photo window's view; null
// while there is none.
HWND ShownPanel(HWND view);

// Where a screenshot of that name goes, beside the test program.
std::wstring ScreenshotPath(const wchar_t* name);

// Save As from the menu bar page, PNG into `path`, read back into `saved`
// once the program has written it. False with `why` when a step failed.
bool SaveAsPng(MenuBarDriver& menu, HWND mainWindow, DWORD processId, const std::wstring& path, CDibImage* saved,
               std::wstring* why, int rounds);

// The pixels whose colour differs; every pixel when the sizes differ.
int DifferingPixels(const CDibImage& a, const CDibImage& b);

// Pixels of two captures of the photo (at `inA` and `inB`; the view grows
// when a panel opens) that differ at all, the lower-left quarter left out:
// the view's fading zoom text comes and goes there. -1 when the photos
// differ in size.
int DifferentPhotoPixels(const testsupport::Capture& a, const RECT& inA, const testsupport::Capture& b,
                         const RECT& inB);

}  // namespace e2e
