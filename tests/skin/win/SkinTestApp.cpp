/*
 * Gives the skin tests a program object that records message boxes, a temporary application folder
 * full of generated pictures, and helpers that make a solid bitmap or copy a window's pixels. A
 * SkinFolder points g_strAppFolder at its own directory while it lives and puts the former value
 * back at its end, so code that loads skins by that path must run within its lifetime. The
 * pictures are flat colours chosen by frame or part, which lets a test tell from one pixel what
 * was drawn.
 */
#include "SkinTestApp.h"

#include "app/AppFolder.h"
#include "imagelib/DibImage.h"

#include <filesystem>

namespace {

std::vector<CString> g_shownMessages;

class CSkinTestApp : public CWinApp {
public:
    CSkinTestApp() : CWinApp(L"Tulvane") {}
    // Answers OK at once, so a message box cannot block an unattended run.
    int DoMessageBox(LPCTSTR text, UINT, UINT) override
    {
        g_shownMessages.push_back(text);
        return IDOK;
    }
};

CSkinTestApp g_app;

}  // namespace

namespace skintest {

// Hands out the list itself, so a test can clear it; nothing here empties it between tests.
std::vector<CString>& ShownMessages() { return g_shownMessages; }

// The former folder is saved in the initializer, before the body overwrites it.
SkinFolder::SkinFolder() : m_savedFolder(g_strAppFolder)
{
    std::filesystem::create_directories(std::filesystem::path(m_dir.Path()) / "data" / "images");
    g_strAppFolder = CString::FromUtf8(m_dir.Path().c_str());

    const struct { const char* name; uint32_t colour; } captions[] = {
        {"MainFrmTitleBGA.png", kMainActiveCaption}, {"MainFrmTitleBG.png", kMainInactiveCaption},
        {"ChildFrmTitleBGA.png", kChildActiveCaption}, {"ChildFrmTitleBG.png", kChildInactiveCaption},
        {"ZTDlgTitleBGA.jpg", kDialogActiveCaption}, {"ZTDlgTitleBG.jpg", kDialogInactiveCaption},
    };
    for (const auto& c : captions) WriteStrip(c.name, 8, 8, {c.colour});
    const char* const strips[] = {"Close.png", "Maximize.png", "Minimize.png", "Restore.png"};
    // The index into strips is also the one given to StripColour, so reordering the names changes
    // their colours.
    for (int strip = 0; strip < 4; ++strip) {
        std::vector<uint32_t> colours;
        for (int frame = 0; frame < 4; ++frame) colours.push_back(StripColour(strip, frame));
        WriteStrip(strips[strip], kFrameSize, kFrameSize, colours);
    }
    // Nine parts numbered row by row, cut at x 5 and 404 and at y 5 and 224: the pixel (10, 230)
    // is in column 1, row 2, so part 7.
    WritePicture("ZTDlgBG.png", kDialogBackgroundWidth, kDialogBackgroundHeight, [](int x, int y) {
        const int column = x < 5 ? 0 : x < 404 ? 1 : 2, row = y < 5 ? 0 : y < 224 ? 1 : 2;
        return DialogPartColour(row * 3 + column);
    });
    std::vector<uint32_t> check, radio;
    for (int frame = 0; frame < 4; ++frame) {
        check.push_back(CheckFrameColour(frame));
        radio.push_back(RadioFrameColour(frame));
    }
    WriteStrip("checkbox.png", kBoxSize, kBoxSize, check);
    WriteStrip("RadioButton.png", kBoxSize, kBoxSize, radio);
}

SkinFolder::~SkinFolder() { g_strAppFolder = m_savedFolder; }

void SkinFolder::WritePicture(const char* name, int width, int height, const std::function<uint32_t(int, int)>& colour)
{
    CDibImage picture(DWORD(width), DWORD(height), 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Colours are 0xRRGGBB while RGBQUAD starts with blue: 0xC02080 gives blue 0x80, green
            // 0x20, red 0xC0.
            const uint32_t c = colour(x, y);
            // The picture's rows run bottom-up.
            picture.SetPixelColor(x, height - 1 - y, RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0});
        }
    const std::string path = (std::filesystem::path(m_dir.Path()) / "data" / "images" / name).string();
    picture.Save(path.c_str(), 4);
}

// Lays the frames side by side, one colour each: with frames 10 wide, x = 25 falls in frame 2.
void SkinFolder::WriteStrip(const char* name, int frameWidth, int frameHeight, const std::vector<uint32_t>& colours)
{
    WritePicture(name, frameWidth * int(colours.size()), frameHeight,
                 [&](int x, int) { return colours[size_t(x / frameWidth)]; });
}

void SkinFolder::Remove(const char* name)
{
    std::filesystem::remove(std::filesystem::path(m_dir.Path()) / "data" / "images" / name);
}

// The caller owns the bitmap and must delete it.
HBITMAP SolidBitmap(COLORREF colour, int side)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would give
    // a monochrome one.
    bitmap.CreateCompatibleBitmap(&screen, side, side);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    {
        // The inner block ends the selection before the bitmap is detached and handed out.
        CDCSelect in(memory, bitmap);
        memory.FillSolidRect(0, 0, side, side, colour);
    }
    return (HBITMAP)bitmap.Detach();
}

// Copies the frame and caption too, so pixels count from the window's corner, not the client
// area's.
std::unique_ptr<testsupport::GdiCanvas> CaptureWindow(HWND wnd)
{
    RECT r;
    ::GetWindowRect(wnd, &r);
    auto canvas = std::make_unique<testsupport::GdiCanvas>(r.right - r.left, r.bottom - r.top);
    HDC dc = ::GetWindowDC(wnd);
    ::BitBlt(canvas->Dc(), 0, 0, canvas->Width(), canvas->Height(), dc, 0, 0, SRCCOPY);
    ::ReleaseDC(wnd, dc);
    return canvas;
}

}  // namespace skintest
