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

PhotoWindows WaitForUprightPhoto(DWORD processId, int startRounds, int stepRounds)
{
    const PhotoWindows windows = WaitForPhotoWindows(processId, startRounds, stepRounds);
    if (!windows.view) return {};
    const bool upright = testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(windows.view);
            return ReadLayout(shot, FindPhoto(shot)) == kUpright;
        },
        stepRounds);
    return upright ? windows : PhotoWindows{};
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
        *why = L"Save As showed no prompt; the program shows:\n" + DescribeTopLevelWindows(processId);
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

int DifferentPhotoPixels(const testsupport::Capture& a, const RECT& inA, const testsupport::Capture& b, const RECT& inB)
{
    const int width = inA.right - inA.left, height = inA.bottom - inA.top;
    if (width != inB.right - inB.left || height != inB.bottom - inB.top) return -1;
    int different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!(x < width / 2 && y >= height / 2))
                different += a.At(inA.left + x, inA.top + y) != b.At(inB.left + x, inB.top + y);
    return different;
}

QuarterPhotoRun::QuarterPhotoRun()
    : m_exe(ProgramPath()),
      m_photo(Wide(m_dir.File("quarters.png"))),
      m_written(WriteQuarterPhoto(m_photo, 400, 200).IsValid()),
      m_menu(m_exe),
      m_run(m_exe, m_written ? Quoted(m_photo) : std::wstring())
{
    if (m_written && m_menu.Loaded() && m_run.Started())
        m_windows = WaitForUprightPhoto(m_run.Id(), kStartRounds, kStepRounds);
}

std::wstring QuarterPhotoRun::File(const char* name) const { return Wide(m_dir.File(name)); }

bool UndoGivesPhotoBack(QuarterPhotoRun& program, const testsupport::Capture& before, const RECT& photo,
                        std::wstring* why, int rounds)
{
    if (!program.Menu().Choose(program.MainWindow(), program.Id(), ID_EDIT_UNDO_STEP, why)) return false;
    int different = 0;
    const bool back = testsupport::PumpUntil(
        [&] {
            const testsupport::Capture shot = CaptureVisibleClient(program.View());
            return (different = DifferentPhotoPixels(before, photo, shot, FindPhoto(shot))) == 0;
        },
        rounds);
    if (!back) *why = L"one undo did not give the photo back: " + std::to_wstring(different) + L" pixels differ";
    return back;
}

}  // namespace e2e
