#include "ProgramSteps.h"

#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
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

int ChangedPixels(const testsupport::Capture& before, const testsupport::Capture& after, int distance)
{
    if (before.width != after.width || before.height != after.height) return -1;
    int changed = 0;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) changed += ColourDistance(before.At(x, y), after.At(x, y)) > distance;
    return changed;
}

namespace {

// A header's left end, which the browser draws from its picture unscaled:
// the strip sampled there, rows symmetric about the middle so that pictures
// stored either way up read alike.
const RECT kHeaderSample = {0, 9, 3, 17};
// How far a sample may lie from a header picture's and still be it.
const int kHeaderTolerance = 30;

enum class Header { None, Open, Closed };

// The mean colour of the header picture's sample, read from the program's
// own skin; 0 when it cannot be read.
uint32_t HeaderPictureColour(const wchar_t* name)
{
    const std::wstring program = ProgramPath();
    const std::wstring path = program.substr(0, program.find_last_of(L'\\')) + L"\\data\\images\\" + name;
    CDibImage picture;
    if (!picture.Load(path.c_str(), kPngType)) return 0;
    uint64_t sum[3] = {0, 0, 0};
    for (LONG y = kHeaderSample.top; y < kHeaderSample.bottom; ++y)
        for (LONG x = kHeaderSample.left; x < kHeaderSample.right; ++x) {
            const RGBQUAD c = picture.GetPixelColor(x, y);
            sum[0] += c.rgbRed, sum[1] += c.rgbGreen, sum[2] += c.rgbBlue;
        }
    const uint64_t count = uint64_t(kHeaderSample.right - kHeaderSample.left) * (kHeaderSample.bottom - kHeaderSample.top);
    return uint32_t(sum[0] / count << 16 | sum[1] / count << 8 | sum[2] / count);
}

// Which header picture the browser shows for its first group: none while
// it shows no group (an empty browser, or one not painted yet).
Header FirstHeader(HWND browser)
{
    static const uint32_t open = HeaderPictureColour(L"frameTitleOpen.png");
    static const uint32_t closed = HeaderPictureColour(L"frameTitleClose.png");
    const testsupport::Capture shot = CaptureVisibleClient(browser);
    if (shot.height < kHeaderSample.bottom || shot.width < kHeaderSample.right) return Header::None;
    const uint32_t shown =
        MeanColour(shot, kHeaderSample.left, kHeaderSample.top, kHeaderSample.right, kHeaderSample.bottom);
    const int toOpen = ColourDistance(shown, open), toClosed = ColourDistance(shown, closed);
    if (std::min(toOpen, toClosed) > kHeaderTolerance) return Header::None;
    return toOpen < toClosed ? Header::Open : Header::Closed;
}

}  // namespace

// The group's state is read from its header's picture: a closed group's
// first cell would be a guess (the next header, or the gap below it).
void ChooseFirstMaterial(HWND mainWindow, HWND browser)
{
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    // A page just shown may still show the pixels of the one before it (the
    // frame page's open group where the scene page's is closed): it paints
    // now, and the pixels are read once they stay.
    ::RedrawWindow(browser, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_NE(SendBounded(browser, WM_NULL), -1);
    WaitUntilSettled(browser);
    Header first = Header::None;
    ASSERT_TRUE(testsupport::PumpUntil([&] { return (first = FirstHeader(browser)) != Header::None; }, kStepRounds))
        << "the browser showed no group";
    if (first == Header::Closed) {
        PostMessageW(browser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kFirstGroupHeader.x, kFirstGroupHeader.y));
        PostMessageW(browser, WM_LBUTTONUP, 0, MAKELPARAM(kFirstGroupHeader.x, kFirstGroupHeader.y));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return FirstHeader(browser) == Header::Open; }, kStepRounds))
            << "the first group did not open";
    }
    ClickFirstRowCell(browser, 0);
}

testsupport::Capture SettledShot(HWND window, testsupport::Capture (*capture)(HWND), int rounds)
{
    // A shot counts once the program has handled what was queued for the
    // window and no part of it waits for a paint: on a busy machine two
    // shots of a window erased for its next paint can come out alike. A
    // window that never stops painting falls back to two shots alike.
    const bool paints = testsupport::PumpUntil(
        [&] { return SendBounded(window, WM_NULL) != -1 && !PaintPending(window); }, rounds);
    testsupport::Capture shot = capture(window);
    testsupport::PumpUntil(
        [&] {
            if (paints && (SendBounded(window, WM_NULL) == -1 || PaintPending(window))) return false;
            testsupport::Capture next = capture(window);
            const bool settled = next.width == shot.width && next.height == shot.height && next.pixels == shot.pixels;
            shot = std::move(next);
            return settled;
        },
        rounds);
    return shot;
}

void WaitUntilSettled(HWND window) { SettledShot(window, CaptureWindow, kStepRounds); }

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
    text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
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
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] {
                box = FindDialog(run.Id());
                return !run.Running() || (box && box != asked && IsWindowVisible(box));
            },
            kStepRounds))
            << "\"don't save\" left the question standing";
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

}  // namespace e2e
