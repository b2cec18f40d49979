/*
 * Drives the real program from outside through its windows: it writes a test photo, starts the
 * program on it, chooses commands, presses buttons and then polls with PumpUntil until the
 * expected state shows. Results are checked in two ways, by captures of the view or by a PNG saved
 * through the program and read back. The two run classes own the temporary folder, the menu driver
 * and the process, and the free functions work on bare window handles. The history's current row
 * is the signal that a step was added or undone, so it is read before the action and compared
 * afterwards.
 */
#include "PanelSteps.h"

#include "QuarterPhoto.h"
#include "SavePrompt.h"
#include "Screenshots.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

// The free-crop panel's command and its box's edits.
constexpr UINT kCropCommand = 32820;
// The ids do not follow the order of the fields: x is 1510 and y is 1509, so the two must not be
// swapped to look sorted.
constexpr int kCropX = 1510, kCropY = 1509, kCropWidth = 1516, kCropHeight = 1518;

}  // namespace

CDibImage WriteQuarterPhoto(const std::wstring& path, DWORD width, DWORD height, int grain)
{
    CDibImage photo = MakeQuarterPhoto(width, height, grain);
    // Loading into the same object replaces the pixels just made, so later comparisons set one
    // decoded PNG against another.
    if (!photo.Save(path.c_str(), kPngType) || !photo.Load(path.c_str(), kPngType)) return CDibImage();
    return photo;
}

PhotoWindows WaitForPhotoWindows(DWORD processId, int startRounds, int stepRounds)
{
    PhotoWindows windows;
    windows.mainWindow = WaitForMainWindow(processId, startRounds);
    if (!windows.mainWindow) return windows;
    const std::vector<HWND> documents = WaitForDocuments(windows.mainWindow, 1, stepRounds);
    // With no document or with more than one, view stays null while mainWindow is kept, so a
    // caller has to test view and not just mainWindow.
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
    // On failure the main window found earlier is dropped too, which lets Ready() judge the whole
    // start by the view alone.
    return upright ? windows : PhotoWindows{};
}

testsupport::Capture SettledCapture(HWND wnd, int rounds) { return SettledShot(wnd, CaptureVisibleClient, rounds); }

RECT WaitForFittedPhoto(HWND view, HWND panel, HWND surface, DWORD width, DWORD height, int rounds)
{
    RECT photo = {};
    // All three client areas are read again in each round, because the panel and its surface may
    // still be moving. The bound serves twice: for these rounds and for the settling of each
    // capture within them.
    const bool fitted = testsupport::PumpUntil(
        [&] {
            RECT viewClient = {}, panelClient = {}, client = {};
            GetClientRect(view, &viewClient);
            GetClientRect(panel, &panelClient);
            GetClientRect(surface, &client);
            if (panelClient.right != viewClient.right || panelClient.bottom != viewClient.bottom) return false;
            // The tighter side decides the zoom, and 1.0 caps it. A 400 x 200 photo in a 300 x 300
            // surface gives min(1, 0.75, 1.5) = 0.75, so 300 x 150 pixels are expected.
            const double zoom = std::min({1.0, double(client.right) / width, double(client.bottom) / height});
            const int w = int(width * zoom), h = int(height * zoom);
            const testsupport::Capture shot = SettledCapture(surface, rounds);
            photo = FindPhoto(shot);
            // The size is checked first, then the centring: left + right equals the client's width
            // when the margins match. For 300 x 150 in 300 x 300, top 75 and bottom 225 add up to
            // 300. The sum moves by two for each pixel off centre, so the tolerance is half as
            // wide there.
            return std::abs(photo.right - photo.left - w) <= kSizeTolerance &&
                   std::abs(photo.bottom - photo.top - h) <= kSizeTolerance &&
                   std::abs(photo.left + photo.right - client.right) <= kSizeTolerance &&
                   std::abs(photo.top + photo.bottom - client.bottom) <= kSizeTolerance &&
                   ReadLayout(shot, photo) == kUpright;
        },
        rounds);
    // photo still holds the last round's find after a timeout, so an empty rectangle is returned
    // explicitly.
    return fitted ? photo : RECT{};
}

bool SaveAsPng(MenuBarDriver& menu, HWND mainWindow, DWORD processId, const std::wstring& path, CDibImage* saved,
               std::wstring* why, int rounds)
{
    // A file left from an earlier save would be read back before the new one is written.
    DeleteFileW(path.c_str());
    if (!menu.Choose(mainWindow, processId, ID_FILE_SAVE_AS_PICTURE, why)) return false;
    HWND prompt = WaitForDialog(processId, rounds);
    if (!prompt) {
        *why = L"Save As showed no prompt; the program shows:\n" + DescribeTopLevelWindows(processId);
        return false;
    }
    if (!AnswerSavePrompt(prompt, L"PNG", path, why)) return false;
    // WM_NULL asks nothing of the window; an answer only shows that it handles messages again. The
    // file is not opened while SendBounded gives -1, and a Load that fails is tried again in the
    // next round.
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
            // Only the colour is compared. A pixel that kept its colour but lost opacity counts as
            // equal here, so SeeThroughPixels has to be asked separately.
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            // The comparison adds 0 or 1, so a pixel counts once however many of its channels
            // differ.
            differing += p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue;
        }
    return differing;
}

int SeeThroughPixels(const CDibImage& picture)
{
    if (!picture.AlphaIsValid()) return 0;
    int seeThrough = 0;
    for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) seeThrough += picture.AlphaGet(x, y) != 255;
    return seeThrough;
}

COLORREF ColourAt(const CDibImage& picture, LONG x, LONG yFromTop)
{
    // In a picture 200 high, yFromTop 0 reads stored row 199 and yFromTop 199 reads row 0. The
    // caller keeps x and yFromTop inside the picture.
    const RGBQUAD c = picture.GetPixelColor(x, LONG(picture.GetHeight()) - 1 - yFromTop);
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

bool Near(COLORREF a, COLORREF b, int tolerance)
{
    // The channel bytes are widened to int before the subtraction, so 10 - 12 is -2 and not a
    // wrapped 254. A difference equal to the tolerance still passes.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string Show(COLORREF colour)
{
    // to_string takes each byte as a number, so RGB(10, 120, 200) reads "10,120,200".
    return std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
           std::to_string(GetBValue(colour));
}

bool WriteSolid(const std::wstring& path, LONG width, LONG height, COLORREF colour)
{
    CDibImage picture;
    if (!picture.Create(DWORD(width), DWORD(height), 24)) return false;
    // The bottom-up storage needs no flip here, as each pixel gets the same colour.
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) picture.SetPixelColor(x, y, colour);
    return picture.Save(path.c_str(), kPngType);
}

int DifferentPhotoPixels(const testsupport::Capture& a, const RECT& inA, const testsupport::Capture& b, const RECT& inB)
{
    // Positions count from each photo's own corner, so a photo that only moved still matches. In a
    // 400 x 200 photo, x 0..199 with y 100..199 is left out and 60,000 of 80,000 pixels are
    // compared. Two empty rectangles agree in size and give 0, so at least one photo must be known
    // to have been found.
    const int width = inA.right - inA.left, height = inA.bottom - inA.top;
    if (width != inB.right - inB.left || height != inB.bottom - inB.top) return -1;
    int different = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!(x < width / 2 && y >= height / 2))
                different += a.At(inA.left + x, inA.top + y) != b.At(inB.left + x, inB.top + y);
    return different;
}

// Members are built in the order of their declaration, and this order matters: the folder exists
// before the photo is written, and the photo is on disk before the program starts with its path.
// Destruction runs backwards, so m_run goes before m_dir.
QuarterPhotoRun::QuarterPhotoRun(DWORD width, DWORD height, int grain)
    : m_exe(ProgramPath()),
      m_photo(Wide(m_dir.File("quarters.png"))),
      m_opened(WriteQuarterPhoto(m_photo, width, height, grain)),
      m_menu(m_exe),
      m_run(m_exe, m_opened.IsValid() ? Quoted(m_photo) : std::wstring())
{
    // When a part failed, nothing is waited for and m_windows keeps its null members, which makes
    // Ready() false.
    if (m_opened.IsValid() && m_menu.Loaded() && m_run.Started())
        m_windows = WaitForUprightPhoto(m_run.Id(), kStartRounds, kStepRounds);
}

std::wstring QuarterPhotoRun::File(const char* name) const { return Wide(m_dir.File(name)); }

HWND QuarterPhotoRun::ChoosePanel(UINT command, std::wstring* why)
{
    if (!m_menu.Choose(m_windows.mainWindow, m_run.Id(), command, why)) return nullptr;
    HWND panel = nullptr;
    // The lambda stores what each poll found, so after a timeout panel is still null and that is
    // what the caller gets.
    if (!testsupport::PumpUntil([&] { return (panel = ShownPanel(m_windows.view)) != nullptr; }, kStepRounds))
        *why = L"no panel in the photo window; the program shows:\n" + DescribeTopLevelWindows(m_run.Id()) +
               L"the photo window holds:\n" + DescribeControls(GetParent(m_windows.view));
    return panel;
}

bool QuarterPhotoRun::SaveAs(const char* name, CDibImage* saved, std::wstring* why)
{
    return SaveAsPng(m_menu, m_windows.mainWindow, m_run.Id(), File(name), saved, why, kStepRounds);
}

int QuarterPhotoRun::HistoryRow() const { return HistoryRowOf(m_windows.mainWindow); }

bool QuarterPhotoRun::OkAndSave(HWND panel, const char* name, CDibImage* saved, std::wstring* why)
{
    int row = -1;
    // The row must be known before OK is pressed, since it is the base of the later comparison. A
    // base of -1 would let row 0, the list merely repainted, pass for a new step.
    if (!testsupport::PumpUntil([&] { return (row = HistoryRow()) >= 0; }, kStepRounds)) {
        *why = L"the history shows no current step";
        return false;
    }
    if (!EndsWithOk(panel, kStepRounds)) {
        *why = L"OK did not end the panel";
        return false;
    }
    // Exactly one step is accepted: from row 2 only row 3 will do. While the list shows no row the
    // value is -1, which never equals row + 1, so the wait simply goes on.
    if (!testsupport::PumpUntil([&] { return HistoryRow() == row + 1; }, kStepRounds)) {
        *why = L"OK added no step to the history: its current row is " + std::to_wstring(HistoryRow()) +
               L", was " + std::to_wstring(row);
        return false;
    }
    if (!SaveAs(name, saved, why)) return false;
    // This makes the method unfit for a panel that changes the photo's size, such as the crop;
    // CropTo ends its panel without this check.
    if (saved->GetWidth() == m_opened.GetWidth() && saved->GetHeight() == m_opened.GetHeight()) return true;
    *why = L"the saved photo is " + std::to_wstring(saved->GetWidth()) + L" x " + std::to_wstring(saved->GetHeight());
    return false;
}

bool QuarterPhotoRun::UndoGivesOpenedBack(std::wstring* why)
{
    if (!UndoWithButton(m_windows.mainWindow, why)) return false;
    CDibImage undone;
    if (!SaveAs("undone.png", &undone, why)) return false;
    // Both counts are needed, because DifferingPixels does not look at alpha.
    const int differing = DifferingPixels(undone, m_opened), seeThrough = SeeThroughPixels(undone);
    if (differing == 0 && seeThrough == 0) return true;
    *why = L"after one undo " + std::to_wstring(differing) + L" pixels differ from the opened photo and " +
           std::to_wstring(seeThrough) + L" are not opaque";
    return false;
}

int HistoryRowOf(HWND mainWindow)
{
    HWND history = FindHistoryList(mainWindow);
    // A missing list and a list without a current row both give -1, so pollers can treat them
    // alike.
    return history ? CurrentHistoryRow(history) : -1;
}

int ShownHistoryRow(HWND mainWindow)
{
    int row = -1;
    testsupport::PumpUntil([&] { return (row = HistoryRowOf(mainWindow)) >= 0; }, kStepRounds);
    return row;
}

bool UndoWithButton(HWND mainWindow, std::wstring* why)
{
    // The list repaints after whatever covered it last (a save prompt, a
    // panel) has gone; until then it shows no current row.
    int row = -1;
    // Row 0 has no step before it, so the wait is for 1 or more. A history that stays at 0 uses up
    // the whole bound and then fails below.
    testsupport::PumpUntil([&] { return (row = HistoryRowOf(mainWindow)) >= 1; }, kStepRounds);
    HWND undo = FindShownDescendant(mainWindow, IDC_OPENLIST_UNDO, L"Button");
    if (row < 1 || !undo) {
        *why = L"no step to undo: the history's current row is " + std::to_wstring(row) +
               (undo ? L"" : L" and the bottom bar shows no undo button");
        return false;
    }
    ClickButton(undo);
    // As row is at least 1, row - 1 is never negative, and the -1 of a list not yet repainted
    // cannot pass for the undone step.
    if (testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row - 1; }, kStepRounds)) return true;
    *why = L"the undo button did not take the history back a step: its current row is " +
           std::to_wstring(HistoryRowOf(mainWindow)) + L", was " + std::to_wstring(row);
    return false;
}

bool EndsWithOk(HWND panel, int rounds)
{
    PressButton(panel, IDOK);
    // The window must be destroyed: a panel that is only hidden still counts as staying.
    return testsupport::PumpUntil([&] { return !IsWindow(panel); }, rounds);
}

// Both paths are set before m_written uses them, and the second photo is written only if the first
// was.
SolidPhotosRun::SolidPhotosRun()
    : m_exe(ProgramPath()),
      m_first(Wide(m_dir.File("blue.png"))),
      m_second(Wide(m_dir.File("amber.png"))),
      m_written(WriteSolid(m_first, kWidth, kHeight, kBlue) && WriteSolid(m_second, kWidth, kHeight, kAmber)),
      m_menu(m_exe),
      m_run(m_exe, m_written ? Quoted(m_first) + L" " + Quoted(m_second) : std::wstring())
{
    if (!m_written || !m_menu.Loaded() || !m_run.Started()) return;
    m_mainWindow = WaitForMainWindow(m_run.Id(), kStartRounds);
    if (!m_mainWindow) return;
    std::vector<HWND> documents = WaitForDocuments(m_mainWindow, 2, kStepRounds);
    // Returning here leaves m_documents empty, so Ready() stays false even though MainWindow() may
    // already give a window.
    if (documents.size() != 2 || SendBounded(m_mainWindow, WM_NULL) == -1) return;
    WaitUntilSettled(m_mainWindow);
    // Stored last, because Ready() counts these handles and must not turn true before the main
    // window has settled.
    m_documents = std::move(documents);
}

bool SolidPhotosRun::SaveAs(const char* name, CDibImage* saved, std::wstring* why)
{
    return SaveAsPng(m_menu, m_mainWindow, m_run.Id(), Wide(m_dir.File(name)), saved, why, kStepRounds);
}

bool TypeIntoRow(HWND panel, int edit, const wchar_t* shown, const wchar_t* typed, std::wstring* why)
{
    HWND box = FindDescendant(panel, edit);
    if (!box) {
        *why = L"no row edit " + std::to_wstring(edit) + L" among:\n" + DescribeControls(panel);
        return false;
    }
    // The whole text has to match, so this wait also checks the row's starting value: "0" is not
    // accepted for "0.0".
    if (!testsupport::PumpUntil([&] { return TextOf(box) == shown; }, kStepRounds)) {
        *why = L"the row shows \"" + TextOf(box) + L"\", not \"" + shown + L"\"";
        return false;
    }
    if (SetTextOf(box, typed)) return true;
    *why = L"the row took no text";
    return false;
}

bool UndoGivesPhotoBack(QuarterPhotoRun& program, const testsupport::Capture& before, const RECT& photo,
                        std::wstring* why, int rounds)
{
    // Used only in the failure message; a history without a current row does not fail the step by
    // itself.
    const int row = ShownHistoryRow(program.MainWindow());
    if (!program.Menu().Choose(program.MainWindow(), program.Id(), ID_EDIT_UNDO_STEP, why)) return false;
    int different = 0;
    RECT shown = {};
    const bool back = testsupport::PumpUntil(
        [&] {
            // An unsettled capture is enough: a half-painted view differs from before and only
            // costs another round. A result of -1, the photo at another size, keeps the wait going
            // in the same way.
            const testsupport::Capture shot = CaptureVisibleClient(program.View());
            shown = FindPhoto(shot);
            return (different = DifferentPhotoPixels(before, photo, shot, shown)) == 0;
        },
        rounds);
    if (back) return true;
    // What a failure on a slow machine needs to be told apart: a photo shown
    // at another size or not at all, an undo that never came, a window over it.
    *why = L"one undo did not give the photo back: " +
           (different < 0 ? L"the view shows the quarters in " + std::to_wstring(shown.right - shown.left) + L" x " +
                                std::to_wstring(shown.bottom - shown.top) + L" pixels, not " +
                                std::to_wstring(photo.right - photo.left) + L" x " +
                                std::to_wstring(photo.bottom - photo.top)
                          : std::to_wstring(different) + L" pixels differ") +
           L"; the history's current row went from " + std::to_wstring(row) + L" to " +
           std::to_wstring(HistoryRowOf(program.MainWindow())) + L"; the program shows:\n" +
           DescribeTopLevelWindows(program.Id());
    // Taken after the message is put together, so the row and windows it names are read before the
    // screenshot is made.
    SaveScreenshot(program.MainWindow(), L"undo-not-back.png");
    return false;
}

bool ChooseCommand(QuarterPhotoRun& program, UINT command, std::wstring* why)
{
    return program.Menu().Choose(program.MainWindow(), program.Id(), command, why);
}

bool ConfirmDialog(DWORD processId, std::initializer_list<std::pair<int, const wchar_t*>> typed, std::wstring* why)
{
    HWND dialog = WaitForDialog(processId, kStepRounds);
    if (!dialog) {
        *why = L"no dialog showed; the program shows:\n" + DescribeTopLevelWindows(processId);
        return false;
    }
    // The edits are filled in the order given, and the first one that fails leaves the dialog open
    // with OK not pressed. An empty list just confirms the dialog as it stands.
    for (const auto& [id, text] : typed)
        if (!SetTextOf(FindDescendant(dialog, id), text)) {
            *why = L"the dialog took no text into " + std::to_wstring(id) + L":\n" + DescribeControls(dialog);
            return false;
        }
    PressButton(dialog, IDOK);
    if (testsupport::PumpUntil([&] { return !IsWindow(dialog); }, kStepRounds)) return true;
    *why = L"the dialog stayed after OK";
    return false;
}

bool TypeCropBox(HWND panel, const wchar_t* width, const wchar_t* height, std::wstring* why, const wchar_t* left,
                 const wchar_t* top)
{
    HWND x = FindDescendant(panel, kCropX), y = FindDescendant(panel, kCropY);
    HWND w = FindDescendant(panel, kCropWidth), h = FindDescendant(panel, kCropHeight);
    // The corner is typed before the size, although the parameters name the size first. The chain
    // stops at the first edit that is missing or refuses its text, and the earlier edits keep what
    // was typed.
    if (x && y && w && h && SetTextOf(x, left) && SetTextOf(y, top) && SetTextOf(w, width) && SetTextOf(h, height))
        return true;
    *why = L"the crop panel took no size:\n" + DescribeControls(panel);
    return false;
}

bool CropTo(QuarterPhotoRun& program, const wchar_t* width, const wchar_t* height, std::wstring* why,
            const wchar_t* left, const wchar_t* top)
{
    HWND panel = program.ChoosePanel(kCropCommand, why);
    // The order of the test keeps a null panel away from TypeCropBox, and why already holds the
    // reason from whichever call failed.
    if (!panel || !TypeCropBox(panel, width, height, why, left, top)) return false;
    // Success means only that the panel has gone. Neither the history nor the photo's new size is
    // checked, so a caller that depends on them has to wait for them itself.
    if (EndsWithOk(panel, kStepRounds)) return true;
    *why = L"the crop panel stayed after OK";
    return false;
}


}  // namespace e2e
