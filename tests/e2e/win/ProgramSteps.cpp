#include "ProgramSteps.h"

#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace e2e {

std::wstring Wide(const std::string& text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(size_t(MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), &wide[0], int(wide.size()))));
    return wide;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow(text.size() * 3, '\0');
    narrow.resize(size_t(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &narrow[0], int(narrow.size()), nullptr, nullptr)));
    return narrow;
}

// The quarter photo written as a JPEG, as a camera leaves it.
bool WritePhoto(const std::wstring& path, DWORD width, DWORD height)
{
    CDibImage photo = MakeQuarterPhoto(width, height);
    photo.SetJpegQuality(95);
    return photo.Save(path.c_str(), kJpegType);
}

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    if (seen.Width() <= 0) return out << "no photo in the view";
    return out << "photo " << seen.Width() << "x" << seen.Height() << " at (" << seen.photo.left << ","
               << seen.photo.top << ") in a view of " << seen.viewWidth << "x" << seen.viewHeight << ", quarters "
               << QuarterName(seen.layout[0][0]) << " " << QuarterName(seen.layout[0][1]) << " / "
               << QuarterName(seen.layout[1][0]) << " " << QuarterName(seen.layout[1][1]) << ", bands left "
               << seen.leftBand << " top " << seen.topBand;
}

int Brightness(const testsupport::Capture& capture, int left, int top, int right, int bottom)
{
    if (left >= right || top >= bottom) return -1;
    long long sum = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const uint32_t rgb = capture.At(x, y);
            sum += (rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF);
        }
    return int(sum / (3LL * (right - left) * (bottom - top)));
}

uint32_t MeanColour(const testsupport::Capture& capture, int left, int top, int right, int bottom)
{
    if (left >= right || top >= bottom) return 0;
    uint64_t sum[3] = {0, 0, 0};
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            for (int channel = 0; channel < 3; ++channel) sum[channel] += capture.At(x, y) >> (16 - 8 * channel) & 0xFF;
    const uint64_t count = uint64_t(right - left) * uint64_t(bottom - top);
    return uint32_t(sum[0] / count << 16 | sum[1] / count << 8 | sum[2] / count);
}

int ColourDistance(uint32_t a, uint32_t b)
{
    int distance = 0;
    for (int shift = 0; shift < 24; shift += 8) distance += std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF));
    return distance;
}

int ChangedPixels(const testsupport::Capture& before, const testsupport::Capture& after)
{
    if (before.width != after.width || before.height != after.height) return -1;
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) changed += ColourDistance(before.At(x, y), after.At(x, y)) > 60;
    return changed;
}

namespace {

// In the browser's client: the first group's header, and the middle of its
// first cell, where a closed group shows the next header instead; the cells
// of a row lie this far apart.
const POINT kFirstHeader = {40, 14}, kFirstCellMiddle = {41, 58};
const int kCellPitch = 80;

}  // namespace

void ClickFirstRowCell(HWND browser, int column)
{
    const LPARAM at = MAKELPARAM(kFirstCellMiddle.x + column * kCellPitch, kFirstCellMiddle.y);
    PostMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(browser, WM_LBUTTONUP, 0, at);
}

// Headers span the browser's width and cells leave a margin at the left
// edge: beside the first cell an open group shows that margin, a closed one
// the next header.
void ChooseFirstMaterial(HWND mainWindow, HWND browser)
{
    const POINT header = kFirstHeader, cellMiddle = kFirstCellMiddle;
    const int kMargin = 3;
    const auto groupOpen = [&] {
        const testsupport::Capture shot = CaptureVisibleClient(browser);
        return ColourDistance(MeanColour(shot, 0, header.y - 4, kMargin, header.y + 4),
                              MeanColour(shot, 0, cellMiddle.y - 8, kMargin, cellMiddle.y + 8)) > 60;
    };
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    // A page just shown may still show the pixels of the one before it.
    WaitUntilSettled(browser);
    if (!groupOpen()) {
        PostMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(header.x, header.y));
        PostMessageW(browser, WM_LBUTTONUP, 0, MAKELPARAM(header.x, header.y));
        EXPECT_TRUE(testsupport::PumpUntil(groupOpen, kStepRounds)) << "the first group did not open";
    }
    ClickFirstRowCell(browser, 0);
}

void WaitUntilSettled(HWND window)
{
    testsupport::Capture shot = CaptureWindow(window);
    testsupport::PumpUntil(
        [&] {
            testsupport::Capture next = CaptureWindow(window);
            const bool settled = next.width == shot.width && next.height == shot.height && next.pixels == shot.pixels;
            shot = std::move(next);
            return settled;
        },
        kStepRounds);
}

Seen Look(HWND view)
{
    Seen seen;
    const testsupport::Capture capture = CaptureVisibleClient(view);
    seen.viewWidth = capture.width;
    seen.viewHeight = capture.height;
    seen.photo = FindPhoto(capture);
    if (seen.Width() <= 0) return seen;
    seen.layout = ReadLayout(capture, seen.photo);
    // Edge strips beside the photo, clear of the zoom text in the lower left.
    seen.leftBand = Brightness(capture, 0, seen.photo.top, seen.photo.left - kSizeTolerance,
                               (seen.photo.top + seen.photo.bottom) / 2);
    seen.topBand = Brightness(capture, seen.photo.left, 0, seen.photo.right, seen.photo.top - kSizeTolerance);
    return seen;
}

Seen WaitToSee(HWND view, const std::function<bool(const Seen&)>& expected)
{
    Seen seen;
    testsupport::PumpUntil([&] { return expected(seen = Look(view)); }, kStepRounds);
    return seen;
}

bool DrawsMarchingAnts(HWND view, POINT from, POINT to)
{
    PostMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    PostMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    return testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(view);
            int white = 0, black = 0;
            for (LONG x = from.x + 10; x < to.x - 10; ++x) {
                const uint32_t c = shot.At(x, from.y);
                white += c == 0xFFFFFF;
                black += c == 0x000000;
            }
            return white > 20 && black > 20;
        },
        kStepRounds);
}

void SaveSettledScreenshot(HWND window, const wchar_t* name)
{
    WaitUntilSettled(window);
    SaveScreenshot(window, name);
}

std::wstring MessageOf(HWND box)
{
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0) text += TextOf(child);
    return text;
}

bool IsSaveQuestion(HWND dialog) { return dialog && GetDlgItem(dialog, IDYES) && GetDlgItem(dialog, IDNO); }

void CloseConfirmed(const ProgramRun& run, HWND mainWindow)
{
    HWND box = AskToClose(mainWindow, run.Id(), kStepRounds);
    ASSERT_TRUE(box) << "closing the main window asked nothing";
    // Each changed photo asks in turn; then the program ends without the
    // confirmation.
    while (IsSaveQuestion(box)) {
        PressButton(box, IDNO);
        HWND asked = box;
        testsupport::PumpUntil(
            [&] {
                box = FindDialog(run.Id());
                return !run.Running() || (box && box != asked && IsWindowVisible(box));
            },
            kStepRounds);
        if (!run.Running()) box = nullptr;
    }
    if (box) PressButton(box, IDOK);
    DWORD code = 1;
    ASSERT_TRUE(run.WaitForExit(kExitBoundMs, &code)) << "the program still runs after the close was confirmed";
    EXPECT_EQ(code, 0u) << "exit code";
}

void ClickButton(HWND button)
{
    RECT r;
    GetClientRect(button, &r);
    SendBounded(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    SendBounded(button, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
}

namespace {

const int kHistoryList = 1534;
const int kHistoryRowHeight = 16;
// The current row's fill, as the list paints it.
const uint32_t kCurrentRow = 0x418EDA;

}  // namespace

HWND FindHistoryList(HWND mainWindow)
{
    HWND panel = FindShownDescendant(mainWindow, IDC_INFOBAR_HISTORY, L"Button");
    return panel ? FindShownDescendant(panel, kHistoryList, L"Button") : nullptr;
}

int CurrentHistoryRow(HWND historyList)
{
    const testsupport::Capture list = CaptureVisibleClient(historyList);
    for (int y = 0; y < list.height; ++y)
        if (list.At(2, y) == kCurrentRow) return y / kHistoryRowHeight;
    return -1;
}

}  // namespace e2e
