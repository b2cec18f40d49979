// Steps the end-to-end tests of the effect panels share: the program started
// over the quarter photo or two photos of one colour, settled captures, the
// panel shown in a photo window, a row typed, the photo as a panel's picture
// shows it, saving the photo as PNG through the menu and its prompt,
// counting the pixels two pictures or two captures differ in, and reading
// the colours of a saved picture.
#pragma once

#include "ProgramSteps.h"
#include "TestFiles.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "imagelib/DibImage.h"
#include "win/TestWindow.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// The controls the panel tests find: the before/after view of the effect
// panels (the canvas of the cutout and retouch brushes), the restore
// brush's canvas, the material browser of the mask and art-photo pages,
// and the Gaussian blur (Alt+G) with its radius box.
constexpr int kPanelView = 1115;
constexpr int kRestoreBrushCanvas = 1530;
constexpr int kMaskBrowser = 1637;
constexpr UINT kGaussianBlurCommand = 32857;
constexpr int kGaussianRadiusEdit = 1473;

// The quarter photo (with its grain) written as PNG to `path` and read back
// as the program will read it; an empty picture when either failed.
CDibImage WriteQuarterPhoto(const std::wstring& path, DWORD width, DWORD height, int grain = 0);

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

// The program started over the quarter photo (400 x 200 unless said),
// written as PNG into a temporary folder, with the menu bar page's driver:
// Ready() when both worked and the photo shows upright.
class QuarterPhotoRun {
public:
    explicit QuarterPhotoRun(DWORD width = kPhotoWidth, DWORD height = kPhotoHeight, int grain = 0);
    bool Ready() const { return m_windows.view != nullptr; }
    DWORD Id() const { return m_run.Id(); }
    const ProgramRun& Run() const { return m_run; }
    MenuBarDriver& Menu() { return m_menu; }
    HWND MainWindow() const { return m_windows.mainWindow; }
    HWND View() const { return m_windows.view; }
    std::wstring File(const char* name) const;
    // The photo as the program read it when it started.
    const CDibImage& Opened() const { return m_opened; }

    // The command chosen from the menu bar page, then the panel it shows
    // over the view; null, with the step that failed in `why`, when none.
    HWND ChoosePanel(UINT command, std::wstring* why);
    // Save As PNG into the temporary folder under `name`, read back.
    bool SaveAs(const char* name, CDibImage* saved, std::wstring* why);
    // OK on the panel, then SaveAs once the information page's history
    // has moved on by one step; false with `why` when the panel stays, the
    // history does not move, the save fails or the saved photo is not of
    // the opened size.
    bool OkAndSave(HWND panel, const char* name, CDibImage* saved, std::wstring* why);
    // One undo with UndoWithButton, then the photo saved: whether it is
    // the opened one pixel for pixel and opaque; the difference in `why`.
    bool UndoGivesOpenedBack(std::wstring* why);

private:
    // The row the history shows as current; -1 while it shows none.
    int HistoryRow() const;

    testsupport::TempDir m_dir;
    std::wstring m_exe, m_photo;
    CDibImage m_opened;
    MenuBarDriver m_menu;
    ProgramRun m_run;
    PhotoWindows m_windows;
};

// The program started over two photos of one colour each (blue, then
// amber), 320 x 240, written as PNG into a temporary folder, with the menu
// bar page's driver: Ready() once both photo windows show and the main
// window has settled.
class SolidPhotosRun {
public:
    static constexpr LONG kWidth = 320, kHeight = 240;
    static constexpr COLORREF kBlue = RGB(10, 120, 200), kAmber = RGB(200, 160, 40);

    SolidPhotosRun();
    bool Ready() const { return m_documents.size() == 2; }
    DWORD Id() const { return m_run.Id(); }
    const ProgramRun& Run() const { return m_run; }
    MenuBarDriver& Menu() { return m_menu; }
    HWND MainWindow() const { return m_mainWindow; }
    const std::vector<HWND>& Documents() const { return m_documents; }
    // Save As PNG into the temporary folder under `name`, read back.
    bool SaveAs(const char* name, CDibImage* saved, std::wstring* why);

private:
    testsupport::TempDir m_dir;
    std::wstring m_exe, m_first, m_second;
    bool m_written;
    MenuBarDriver m_menu;
    ProgramRun m_run;
    HWND m_mainWindow = nullptr;
    std::vector<HWND> m_documents;
};

// One undo from the menu, then until the view shows the photo as `before`
// did at `photo`; false with the step or the differing pixels in `why`.
bool UndoGivesPhotoBack(QuarterPhotoRun& program, const testsupport::Capture& before, const RECT& photo,
                        std::wstring* why, int rounds);

// The row the information page's history shows as current; -1 while it
// shows none.
int HistoryRowOf(HWND mainWindow);
// The history's current row once the list shows one: after whatever covered
// it (a panel, a prompt, a step back) it shows none until it repaints; -1
// when none shows within the bound.
int ShownHistoryRow(HWND mainWindow);
// The bottom bar's undo button clicked, then until the history's current
// row has gone back by one; false with the step that failed in `why`.
bool UndoWithButton(HWND mainWindow, std::wstring* why);

// OK pressed on a panel, then until it has gone; false when it stays.
bool EndsWithOk(HWND panel, int rounds);

// Commands of the menu bar page that turn or resize the photo, and the
// resize dialog's width.
constexpr UINT kTurnLeft = 32826, kTurnRight = 32827, kRotateAngle = 32779, kResize = 32792;
constexpr int kResampleWidth = 1033;
// The text-art page's tab.
constexpr int kTextArtTab = 1158;

// The command chosen from the menu bar page; false with `why`.
bool ChooseCommand(QuarterPhotoRun& program, UINT command, std::wstring* why);

// A dialog's edits set and its OK pressed once it shows; false with `why`.
bool ConfirmDialog(DWORD processId, std::initializer_list<std::pair<int, const wchar_t*>> typed, std::wstring* why);

// The free-crop panel's box typed: at 100, 50 unless said, of the size
// given; false with `why`.
bool TypeCropBox(HWND panel, const wchar_t* width, const wchar_t* height, std::wstring* why,
                 const wchar_t* left = L"100", const wchar_t* top = L"50");
// The free-crop panel from the menu bar page with the box typed into it, and
// its OK; false with `why`.
bool CropTo(QuarterPhotoRun& program, const wchar_t* width, const wchar_t* height, std::wstring* why,
            const wchar_t* left = L"100", const wchar_t* top = L"50");

// `typed` set into a panel's row edit once the row shows `shown`, its
// start (the panel renders the value before the text is set); false with
// the step that failed in `why`.
bool TypeIntoRow(HWND panel, int edit, const wchar_t* shown, const wchar_t* typed, std::wstring* why);

// A capture of the window's visible client area once it has settled
// (SettledShot), so that no half-painted picture is read.
testsupport::Capture SettledCapture(HWND wnd, int rounds);

// Where a panel's picture control (`surface`) shows the quarter photo of
// `width` x `height`, once the panel covers the view (it is made at its
// template's size and placed after) and the surface shows the photo
// upright, fitted (never enlarged) and centred; empty when it does not
// within the bound.
RECT WaitForFittedPhoto(HWND view, HWND panel, HWND surface, DWORD width, DWORD height, int rounds);

// Save As from the menu bar page, PNG into `path`, read back into `saved`
// once the program has written it. False with `why` when a step failed.
bool SaveAsPng(MenuBarDriver& menu, HWND mainWindow, DWORD processId, const std::wstring& path, CDibImage* saved,
               std::wstring* why, int rounds);

// The pixels whose colour differs; every pixel when the sizes differ.
int DifferingPixels(const CDibImage& a, const CDibImage& b);
// The pixels that are not fully opaque (none in a picture without alpha).
int SeeThroughPixels(const CDibImage& picture);

// A picture's colour at (x, y from the top; rows are stored bottom up).
COLORREF ColourAt(const CDibImage& picture, LONG x, LONG yFromTop);
// Within `tolerance` on each channel.
bool Near(COLORREF a, COLORREF b, int tolerance);
// "r,g,b" for a failure's message.
std::string Show(COLORREF colour);
// A picture of one colour written as PNG.
bool WriteSolid(const std::wstring& path, LONG width, LONG height, COLORREF colour);

// Pixels of two captures of the photo (at `inA` and `inB`; the view grows
// when a panel opens) that differ at all, the lower-left quarter left out:
// the view's fading zoom text comes and goes there. -1 when the photos
// differ in size.
int DifferentPhotoPixels(const testsupport::Capture& a, const RECT& inA, const testsupport::Capture& b,
                         const RECT& inB);

}  // namespace e2e
