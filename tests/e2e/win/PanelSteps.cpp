#include "PanelSteps.h"

#include "QuarterPhoto.h"
#include "SavePrompt.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

namespace e2e {

namespace {

const DWORD kPngType = 4;

}  // namespace

CDibImage WriteQuarterPhoto(const std::wstring& path, DWORD width, DWORD height)
{
    CDibImage photo = MakeQuarterPhoto(width, height);
    if (!photo.Save(path.c_str(), kPngType) || !photo.Load(path.c_str(), kPngType)) return CDibImage();
    return photo;
}

PhotoWindows WaitForPhotoWindows(DWORD processId, int startRounds, int stepRounds)
{
    PhotoWindows windows;
    windows.mainWindow = WaitForMainWindow(processId, startRounds);
    if (!windows.mainWindow) return windows;
    const std::vector<HWND> documents = WaitForDocuments(windows.mainWindow, 1, stepRounds);
    if (documents.size() == 1) windows.view = FindView(documents[0]);
    return windows;
}

testsupport::Capture SettledCapture(HWND wnd, int rounds)
{
    testsupport::Capture shot = CaptureVisibleClient(wnd);
    testsupport::PumpUntil(
        [&] {
            testsupport::Capture next = CaptureVisibleClient(wnd);
            const bool settled = next.width == shot.width && next.height == shot.height && next.pixels == shot.pixels;
            shot = std::move(next);
            return settled;
        },
        rounds);
    return shot;
}

HWND ShownPanel(HWND view)
{
    // A panel another replaced may linger hidden until its end is handled,
    // before or after the new one among the view's children.
    for (HWND panel = FindWindowExW(view, nullptr, L"#32770", nullptr); panel;
         panel = FindWindowExW(view, panel, L"#32770", nullptr))
        if (IsWindowVisible(panel)) return panel;
    return nullptr;
}

std::wstring ScreenshotPath(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\" + name;
}

bool SaveAsPng(MenuBarDriver& menu, HWND mainWindow, DWORD processId, const std::wstring& path, CDibImage* saved,
               std::wstring* why, int rounds)
{
    if (!menu.Choose(mainWindow, processId, ID_FILE_SAVE_AS_PICTURE, why)) return false;
    HWND prompt = WaitForDialog(processId, rounds);
    if (!prompt) {
        *why = L"Save As showed no prompt";
        return false;
    }
    if (!AnswerSavePrompt(prompt, L"PNG", path, why)) return false;
    if (testsupport::PumpUntil(
            [&] { return SendBounded(mainWindow, WM_NULL) != -1 && saved->Load(path.c_str(), kPngType); }, rounds))
        return true;
    *why = L"the saved file cannot be read";
    return false;
}

int DifferingPixels(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return int(a.GetWidth() * a.GetHeight());
    int differing = 0;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            differing += p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue;
        }
    return differing;
}

}  // namespace e2e
