// The skin tests' application object and fixtures: skin pictures of known
// colours written to a temporary program folder (each frame of a strip its
// own colour, so a frame state is recognisable by its pixels), and the
// pixels of a whole window read back.
#pragma once

#include "win/GdiCanvas.h"
#include "TestFiles.h"

#include "framework/win/AfxWin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace skintest {

// 0xRRGGBB of the frames' border bands.
constexpr uint32_t kActiveBorder = 0x9039E0;
constexpr uint32_t kInactiveBorder = 0xAE73E9;

// Caption pictures, solid.
constexpr uint32_t kMainActiveCaption = 0x20C040;
constexpr uint32_t kMainInactiveCaption = 0xC0C020;
constexpr uint32_t kChildActiveCaption = 0x2080F0;
constexpr uint32_t kChildInactiveCaption = 0x8080A0;

// The dialog base's caption pictures, solid, and its border bands.
constexpr uint32_t kDialogActiveCaption = 0x40A0C0;
constexpr uint32_t kDialogInactiveCaption = 0xA0A0C0;
constexpr uint32_t kDialogActiveBorder = 0x8F3AF4;
// The dialog background picture: kDialogBackgroundSize, its nine parts
// (cut at x = 5 and 404, y = 5 and 224) each solid, in reading order.
constexpr int kDialogBackgroundWidth = 409, kDialogBackgroundHeight = 229;
constexpr uint32_t DialogPartColour(int part) { return testsupport::Rgb(0x10 + 0x18 * part, 0xE0 - 0x10 * part, 0x80); }

// Check box and radio button strips: four solid frames of kBoxSize square.
constexpr int kBoxSize = 13;
constexpr uint32_t CheckFrameColour(int frame) { return testsupport::Rgb(0xC0, 0x20 + 0x30 * frame, 0x10); }
constexpr uint32_t RadioFrameColour(int frame) { return testsupport::Rgb(0x10, 0x20 + 0x30 * frame, 0xC0); }

enum Strip { kCloseStrip, kMaximizeStrip, kMinimizeStrip, kRestoreStrip };
// Button strips: four frames of kFrameSize square, each solid.
constexpr int kFrameSize = 14;
constexpr uint32_t StripColour(int strip, int frame)
{
    return testsupport::Rgb(0x20 + 0x30 * strip, 0x30 + 0x40 * frame, 0x55);
}

// Writes the frames' pictures into data\images of a temporary folder and
// makes it the program folder while the object lives.
// The value slider's skin as the slider tests write it: the track's colour,
// the thumb's, and the thumb's size.
constexpr uint32_t kSliderTrack = 0x2040C0, kSliderThumb = 0xE0A020;
constexpr int kSliderThumbW = 10, kSliderThumbH = 12;

class SkinFolder {
public:
    SkinFolder();
    ~SkinFolder();
    SkinFolder(const SkinFolder&) = delete;
    SkinFolder& operator=(const SkinFolder&) = delete;

    // Writes a picture of width x height whose pixel (x, y), y from the top,
    // is colour(x, y).
    void WritePicture(const char* name, int width, int height, const std::function<uint32_t(int, int)>& colour);
    // Writes a picture of solid frames side by side (one colour each).
    void WriteStrip(const char* name, int frameWidth, int frameHeight, const std::vector<uint32_t>& colours);
    void Remove(const char* name);

private:
    testsupport::TempDir m_dir;
    CString m_savedFolder;
};

// A square bitmap of one colour, compatible with the screen; the caller
// owns it.
HBITMAP SolidBitmap(COLORREF colour, int side);

// The texts of the message boxes shown so far (none is shown: each is
// answered OK).
std::vector<CString>& ShownMessages();

// The pixels of a whole window, non-client area included, read from the
// window's own DC.
std::unique_ptr<testsupport::GdiCanvas> CaptureWindow(HWND wnd);

}  // namespace skintest
