#include "SkinTestApp.h"

#include "app/AppFolder.h"
#include "imagelib/DibImage.h"

#include <filesystem>

namespace {

class CSkinTestApp : public CWinApp {
public:
    CSkinTestApp() : CWinApp(L"Tulvane") {}
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CSkinTestApp g_app;

}  // namespace

namespace skintest {

SkinFolder::SkinFolder() : m_savedFolder(g_strAppFolder)
{
    std::filesystem::create_directories(std::filesystem::path(m_dir.Path()) / "data" / "images");
    g_strAppFolder = CString::FromUtf8(m_dir.Path().c_str());

    const struct { const char* name; uint32_t colour; } captions[] = {
        {"MainFrmTitleBGA.png", kMainActiveCaption}, {"MainFrmTitleBG.png", kMainInactiveCaption},
        {"ChildFrmTitleBGA.png", kChildActiveCaption}, {"ChildFrmTitleBG.png", kChildInactiveCaption},
    };
    for (const auto& c : captions) WriteStrip(c.name, 8, 8, {c.colour});
    const char* const strips[] = {"Close.png", "Maximize.png", "Minimize.png", "Restore.png"};
    for (int strip = 0; strip < 4; ++strip) {
        std::vector<uint32_t> colours;
        for (int frame = 0; frame < 4; ++frame) colours.push_back(StripColour(strip, frame));
        WriteStrip(strips[strip], kFrameSize, kFrameSize, colours);
    }
}

SkinFolder::~SkinFolder() { g_strAppFolder = m_savedFolder; }

void SkinFolder::WriteStrip(const char* name, int frameWidth, int frameHeight, const std::vector<uint32_t>& colours)
{
    CDibImage picture(DWORD(frameWidth * int(colours.size())), DWORD(frameHeight), 24);
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < int(picture.GetWidth()); ++x) {
            const uint32_t c = colours[size_t(x / frameWidth)];
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0});
        }
    const std::string path = (std::filesystem::path(m_dir.Path()) / "data" / "images" / name).string();
    picture.Save(path.c_str(), 4);
}

void SkinFolder::Remove(const char* name)
{
    std::filesystem::remove(std::filesystem::path(m_dir.Path()) / "data" / "images" / name);
}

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
