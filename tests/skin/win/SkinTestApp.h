// The skin tests' application object and fixtures: skin pictures of known
// colours written to a temporary program folder (each frame of a strip its
// own colour, so a frame state is recognisable by its pixels), and the
// pixels of a whole window read back.
#pragma once

#include "win/GdiCanvas.h"
#include "TestFiles.h"

#include "framework/win/AfxWin.h"

#include <cstdint>
#include <memory>

namespace skintest {

// 0xRRGGBB of the frames' border bands.
constexpr uint32_t kActiveBorder = 0x9039E0;
constexpr uint32_t kInactiveBorder = 0xAE73E9;

// Caption pictures, solid.
constexpr uint32_t kMainActiveCaption = 0x20C040;
constexpr uint32_t kMainInactiveCaption = 0xC0C020;
constexpr uint32_t kChildActiveCaption = 0x2080F0;
constexpr uint32_t kChildInactiveCaption = 0x8080A0;

enum Strip { kCloseStrip, kMaximizeStrip, kMinimizeStrip, kRestoreStrip };
// Button strips: four frames of kFrameSize square, each solid.
constexpr int kFrameSize = 14;
constexpr uint32_t StripColour(int strip, int frame)
{
    return testsupport::Rgb(0x20 + 0x30 * strip, 0x30 + 0x40 * frame, 0x55);
}

// Writes the frames' pictures into data\images of a temporary folder and
// makes it the program folder while the object lives.
class SkinFolder {
public:
    SkinFolder();
    ~SkinFolder();
    SkinFolder(const SkinFolder&) = delete;
    SkinFolder& operator=(const SkinFolder&) = delete;

    // Writes a picture of solid frames side by side (one colour each).
    void WriteStrip(const char* name, int frameWidth, int frameHeight, const std::vector<uint32_t>& colours);
    void Remove(const char* name);

private:
    testsupport::TempDir m_dir;
    CString m_savedFolder;
};

// The pixels of a whole window, non-client area included, read from the
// window's own DC.
std::unique_ptr<testsupport::GdiCanvas> CaptureWindow(HWND wnd);

}  // namespace skintest
