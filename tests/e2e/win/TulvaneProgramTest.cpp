// The real Tulvane.exe, started with photos on its command line and driven
// from outside the way a user drives it: its windows found by class and
// hierarchy, its commands sent as the menu sends them, its prompts answered
// through their controls, what it shows read from the screen, what it saves
// read back from disk. Screenshots of the main window go to a "screenshots"
// folder beside this test program.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "SavePrompt.h"
#include "Screenshots.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/ScreenCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const uint32_t kEmptyAreaGrey = 0xCACACA;
// The bands around a small photo are darker than this; the checkerboard
// under a transparent picture and the empty area are far brighter.
const int kDarkBand = 100;


// Waits until what a step should do has happened, or a message box came
// instead; true when it happened. A box that came with it is found by the
// caller afterwards, once the program has finished the step.
bool WaitForOutcomeOrBox(const ProgramRun& run, const std::function<bool()>& happened)
{
    bool done = false;
    testsupport::PumpUntil([&] { return (done = happened()) || FindDialog(run.Id()); }, kStepRounds);
    return done;
}

// Pixels of a saved file that differ from the opened photo seen through
// `source` (which maps a saved pixel to the photo pixel it must show); the
// first of them in `first`.
int WrongPixels(const CDibImage& saved, const CDibImage& opened, const std::function<POINT(LONG, LONG)>& source,
                std::string* first)
{
    int wrong = 0;
    for (LONG y = 0; y < LONG(saved.GetHeight()); ++y) {
        for (LONG x = 0; x < LONG(saved.GetWidth()); ++x) {
            const POINT from = source(x, y);
            const RGBQUAD got = saved.GetPixelColor(x, y), want = opened.GetPixelColor(from.x, from.y);
            if (got.rgbRed == want.rgbRed && got.rgbGreen == want.rgbGreen && got.rgbBlue == want.rgbBlue) continue;
            if (wrong++ == 0) *first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
    }
    return wrong;
}

std::wstring SettingsFile()
{
    wchar_t windows[MAX_PATH] = {0};
    GetWindowsDirectoryW(windows, MAX_PATH);
    return std::wstring(1, windows[0]) + L":\\winqzdll\\QZConfig.ini";
}

// The "QZConfig" section as the file holds it: "key=value" lines in order.
std::wstring SettingsSection()
{
    std::vector<wchar_t> buffer(4096);
    const DWORD n = GetPrivateProfileSectionW(L"QZConfig", buffer.data(), DWORD(buffer.size()), SettingsFile().c_str());
    std::wstring lines;
    for (const wchar_t* entry = buffer.data(); entry < buffer.data() + n && *entry; entry += wcslen(entry) + 1)
        lines += std::wstring(entry) + L"\n";
    return lines;
}

std::wstring RegistryText(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {0};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Tulvane", name, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

// The last write of a file, 0 while there is none; read without opening it.
ULONGLONG LastWrite(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

// Waits until the program has written the file anew (its last write moved
// on from `before`) and has finished the command that writes it: a message
// sent to the main window is answered only after that. Only then may the
// test open the file; opening it while the program writes makes the save fail.
bool WaitForSave(HWND mainWindow, const std::wstring& path, ULONGLONG before)
{
    return testsupport::PumpUntil([&] { return LastWrite(path) != before; }, kStepRounds) &&
           SendBounded(mainWindow, WM_NULL) != -1;
}

// The button that Enter presses: the one drawn as the default. (Wine's
// message box answers DM_GETDEFID with its first button whatever it chose.)
int DefaultButtonOf(HWND box)
{
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0 &&
            (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return GetDlgCtrlID(child);
    return 0;
}

// Two photo windows holding a 400x200 and a 200x100 photo, tiled side by
// side: what each view shows once both show their own photo upright (until
// repainted where it was moved, a view's place on the screen can still show
// the photo that covered it), the big photo's window first; false, with the
// last looks, when that did not come within the bound.
// Tiles the two photo windows side by side, so that neither covers the
// other, and waits to see each show its photo whole. The tiling is asked
// again while the two are not seen: a window that was still being fitted to
// its photo when first tiled takes its own size back.
bool TileAndSeeBigAndSmall(HWND client, const std::vector<HWND>& documents, size_t* big, Seen (*seen)[2])
{
    const auto shows = [](const Seen& s, int width, int height) {
        return s.layout == kUpright && s.HasSize(width, height);
    };
    return testsupport::PumpUntil(
        [&] {
            SendBounded(client, WM_MDITILE, MDITILE_VERTICAL);
            for (size_t i = 0; i < 2; ++i) (*seen)[i] = Look(FindView(documents[i]));
            *big = shows((*seen)[0], 400, 200) ? 0 : 1;
            return shows((*seen)[*big], 400, 200) && shows((*seen)[1 - *big], 200, 100);
        },
        kStepRounds);
}

// A message box of the process, among the dialogs its start makes before
// it shows; null when none came within the start's bound.
HWND WaitForMessageBox(DWORD processId)
{
    HWND box = nullptr;
    testsupport::PumpUntil(
        [&] {
            for (HWND wnd : TopLevelWindows(processId))
                if (ClassOf(wnd) == L"#32770" && IsWindowVisible(wnd) && !MessageOf(wnd).empty()) box = wnd;
            return box != nullptr;
        },
        kStartRounds);
    return box;
}

class TulvaneProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_exe = ProgramPath();
        ASSERT_NE(GetFileAttributesW(m_exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << Narrow(m_exe);
        m_menu = std::make_unique<MenuBarDriver>(m_exe);
        ASSERT_TRUE(m_menu->Loaded()) << "no document menu in " << Narrow(m_exe);
    }

    // The command chosen from the menu bar page, as a user does.
    void Choose(const ProgramRun& run, HWND mainWindow, UINT command)
    {
        std::wstring why;
        EXPECT_TRUE(m_menu->Choose(mainWindow, run.Id(), command, &why)) << Narrow(why);
    }

    std::wstring PhotoFile(const char* name) const { return Wide(m_dir.File(name)); }

    // Starts the program and waits for its main window with `documents` photo
    // windows; the photo windows (empty when they did not come).
    std::vector<HWND> Start(ProgramRun& run, size_t documents, HWND* mainWindow)
    {
        *mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
        if (!*mainWindow) return {};
        return WaitForDocuments(*mainWindow, documents, kStepRounds);
    }

    std::wstring m_exe;
    std::unique_ptr<MenuBarDriver> m_menu;
    testsupport::TempDir m_dir;
};

TEST_F(TulvaneProgram, EditsAPhotoSavesItThroughThePromptAndClosesWritingItsSettings)
{
    const std::wstring photoPath = PhotoFile("quarters.jpg");
    ASSERT_TRUE(WritePhoto(photoPath));
    const std::vector<uint8_t> photoBytes = testsupport::ReadFileBytes(Narrow(photoPath));
    CDibImage opened;  // the pixels the program reads from the file
    ASSERT_TRUE(opened.Load(photoPath.c_str(), kJpegType));
    DeleteFileW(SettingsFile().c_str());  // this run must write it

    ProgramRun run(m_exe, Quoted(photoPath));
    ASSERT_TRUE(run.Started()) << "cannot start " << Narrow(m_exe);
    HWND mainWindow = nullptr;
    const std::vector<HWND> documents = Start(run, 1, &mainWindow);
    ASSERT_TRUE(mainWindow) << "no main window";
    ASSERT_EQ(documents.size(), 1u) << "the photo of the command line got no photo window with a view";
    HWND document = documents[0];
    HWND view = FindView(document);

    // A photo smaller than the window opens at 100 %, upright.
    Seen seen = WaitToSee(view, [](const Seen& s) { return s.HasSize(1.0) && s.layout == kUpright; });
    ASSERT_TRUE(seen.HasSize(1.0) && seen.layout == kUpright) << "opened: " << seen;
    SaveSettledScreenshot(mainWindow, L"main-photo.png");

    // Start-up recorded the program in the registry.
    const std::wstring folder = m_exe.substr(0, m_exe.find_last_of(L'\\'));
    EXPECT_EQ(_wcsicmp(RegistryText(L"isrun").c_str(), m_exe.c_str()), 0) << Narrow(RegistryText(L"isrun"));
    EXPECT_EQ(_wcsicmp(RegistryText(L"InstallDirectory").c_str(), folder.c_str()), 0)
        << Narrow(RegistryText(L"InstallDirectory"));
    DWORD installed = 0, size = sizeof installed;
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Tulvane", L"InstallBool", RRF_RT_REG_DWORD, nullptr,
                           &installed, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(installed, 1u);

    // Zoom commands in steps of a quarter from the menu; the photo
    // stays centred and upright at every size.
    struct ZoomStep {
        const char* name;
        UINT command;
        double zoom;
    };
    const ZoomStep zoomSteps[] = {
        {"zoom out", ID_VIEW_ZOOM_OUT, 0.75},
        {"zoom out again", ID_VIEW_ZOOM_OUT, 0.5},
        {"zoom in", ID_VIEW_ZOOM_IN, 0.75},
        {"actual size", ID_VIEW_ZOOM_ACTUAL, 1.0},
        {"zoom out before fitting", ID_VIEW_ZOOM_OUT, 0.75},
        {"fit to the window (a small photo fits at 100 %)", ID_VIEW_ZOOM_FIT, 1.0},
    };
    // The whole look is waited for: until the view has painted where the
    // menu's pop-ups were, the screen still shows them there.
    const auto onDarkBands = [](const Seen& s) {
        return s.leftBand >= 0 && s.leftBand < kDarkBand && s.topBand >= 0 && s.topBand < kDarkBand;
    };
    for (const ZoomStep& step : zoomSteps) {
        Choose(run, mainWindow, step.command);
        // A photo smaller than the view lies on dark bands.
        const auto expected = [&](const Seen& s) {
            return s.HasSize(step.zoom) && s.layout == kUpright && s.Centred() && (step.zoom >= 1.0 || onDarkBands(s));
        };
        seen = WaitToSee(view, expected);
        EXPECT_TRUE(expected(seen)) << step.name << ": expected " << step.zoom * 100 << " %, centred"
                                    << (step.zoom < 1.0 ? " on dark bands; " : "; ") << seen;
    }

    // Flip, undo, redo: the view follows each step of the history.
    struct EditStep {
        const char* name;
        UINT command;
        const QuarterLayout& layout;
    };
    const EditStep editSteps[] = {
        {"flip", ID_IMAGE_FLIP, kFlipped},
        {"undo", ID_EDIT_UNDO_STEP, kUpright},
        {"redo", ID_EDIT_REDO_STEP, kFlipped},
    };
    for (const EditStep& step : editSteps) {
        Choose(run, mainWindow, step.command);
        seen = WaitToSee(view, [&](const Seen& s) { return s.layout == step.layout && s.HasSize(1.0); });
        EXPECT_TRUE(seen.layout == step.layout && seen.HasSize(1.0)) << step.name << ": " << seen;
    }

    // Save As through the system's save prompt, as PNG under a new name.
    const std::wstring savedPath = PhotoFile("flipped.png");
    Choose(run, mainWindow, ID_FILE_SAVE_AS_PICTURE);
    HWND prompt = WaitForDialog(run.Id(), kStepRounds);
    ASSERT_TRUE(prompt) << "Save As showed no prompt";
    std::wstring why;
    ASSERT_TRUE(AnswerSavePrompt(prompt, L"PNG", savedPath, &why)) << Narrow(why);
    CDibImage saved;
    ASSERT_TRUE(WaitForSave(mainWindow, savedPath, 0) && saved.Load(savedPath.c_str(), kPngType))
        << "no PNG at " << Narrow(savedPath)
        << (FindDialog(run.Id()) ? " (a dialog is still open: " + Narrow(TextOf(FindDialog(run.Id()))) + ")"
                                 : std::string());
    ASSERT_EQ(saved.GetWidth(), kPhotoWidth);
    ASSERT_EQ(saved.GetHeight(), kPhotoHeight);
    const LONG right = LONG(kPhotoWidth) - 1, top = LONG(kPhotoHeight) - 1;
    std::string first;
    EXPECT_EQ(WrongPixels(saved, opened, [&](LONG x, LONG y) { return POINT{x, top - y}; }, &first), 0)
        << "pixels of the saved file that are not the flipped photo, first at " << first;

    // The photo now is that file: saving after a mirror writes it there,
    // without a prompt, and leaves the opened JPEG alone.
    Choose(run, mainWindow, ID_IMAGE_MIRROR);
    seen = WaitToSee(view, [](const Seen& s) { return s.layout == kFlippedAndMirrored; });
    EXPECT_TRUE(seen.layout == kFlippedAndMirrored) << "mirror: " << seen;
    const ULONGLONG firstSave = LastWrite(savedPath);
    Choose(run, mainWindow, ID_FILE_SAVE_CURRENT);
    const bool rewritten = WaitForSave(mainWindow, savedPath, firstSave) && saved.Load(savedPath.c_str(), kPngType) &&
                           WrongPixels(saved, opened, [&](LONG x, LONG y) { return POINT{right - x, top - y}; }, &first) == 0;
    EXPECT_TRUE(rewritten) << "saving did not write the flipped and mirrored photo to " << Narrow(savedPath)
                           << (FindDialog(run.Id()) ? " (it opened a dialog: " + Narrow(TextOf(FindDialog(run.Id()))) + ")"
                                                    : std::string());
    EXPECT_EQ(testsupport::ReadFileBytes(Narrow(photoPath)), photoBytes) << "saving changed the opened file";

    // Closing asks first, with Cancel as the default; Cancel keeps everything.
    HWND box = AskToClose(mainWindow, run.Id(), kStepRounds);
    ASSERT_TRUE(box) << "closing the main window asked nothing";
    const std::wstring question = MessageOf(box), caption = TextOf(box);
    EXPECT_TRUE(!question.empty() && question != L"MainFrame6") << "question: " << Narrow(question);
    EXPECT_TRUE(!caption.empty() && caption != L"MainFrame7") << "caption: " << Narrow(caption);
    EXPECT_TRUE(GetDlgItem(box, IDOK) && GetDlgItem(box, IDCANCEL)) << Narrow(DescribeControls(box));
    EXPECT_EQ(DefaultButtonOf(box), IDCANCEL);
    PressButton(box, IDCANCEL);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !FindDialog(run.Id()); }, kStepRounds));
    EXPECT_TRUE(run.Running() && IsWindow(mainWindow)) << "Cancel ended the program";
    EXPECT_EQ(DocumentWindows(FindMdiClient(mainWindow)).size(), 1u) << "Cancel closed the photo";

    CloseConfirmed(run, mainWindow);

    // Shutdown wrote all eight settings, in their order, into the per-user folder.
    EXPECT_EQ(Narrow(SettingsSection()),
              "QZMode=0\nHisSize=100\nLBShow=1\nRBShow=1\nTBShow=1\nBBShow=1\nRecordError=0\nShowPanelCloseTip=1\n")
        << "in " << Narrow(SettingsFile());
}

// Command lines naming two photos, one with a space in its name, as the
// shell passes them: each file becomes a photo window of its own. The photos
// differ in size, so that each window shows which file it holds.
TEST_F(TulvaneProgram, OpensEveryPhotoOfTheCommandLine)
{
    const std::wstring spaced = PhotoFile("photo one.jpg"), plain = PhotoFile("second.jpg");
    ASSERT_TRUE(WritePhoto(spaced, 400, 200));
    ASSERT_TRUE(WritePhoto(plain, 200, 100));
    const struct {
        const char* name;
        std::wstring line;
    } lines[] = {
        {"both quoted", Quoted(spaced) + L" " + Quoted(plain)},
        {"quoted, then bare", Quoted(spaced) + L" " + plain},
        {"bare, then quoted", plain + L" " + Quoted(spaced)},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.name);
        ProgramRun run(m_exe, line.line);
        ASSERT_TRUE(run.Started());
        HWND mainWindow = nullptr;
        const std::vector<HWND> documents = Start(run, 2, &mainWindow);
        ASSERT_TRUE(mainWindow) << "no main window";
        EXPECT_EQ(documents.size(), 2u) << "photo windows: "
                                        << DocumentWindows(FindMdiClient(mainWindow)).size();
        if (documents.size() == 2) {
            size_t bigWindow = 0;
            Seen seen[2];
            EXPECT_TRUE(TileAndSeeBigAndSmall(FindMdiClient(mainWindow), documents, &bigWindow, &seen))
                << "the windows show: " << seen[0] << "; " << seen[1];
        }
        CloseConfirmed(run, mainWindow);
    }
}

// A name of the command line is taken as the prompts take it: "trail.jpg."
// opens trail.jpg; one that cannot be opened is told of with the cause, not
// passed over without a word.
TEST_F(TulvaneProgram, TakesANameOfTheCommandLineAsThePromptsDo)
{
    const std::wstring trail = PhotoFile("trail.jpg"), bare = PhotoFile("picture");
    ASSERT_TRUE(WritePhoto(trail, 400, 200));
    ASSERT_TRUE(WritePhoto(bare, 200, 100));
    ProgramRun run(m_exe, Quoted(bare) + L" " + Quoted(trail + L"."));
    ASSERT_TRUE(run.Started());
    const HWND box = WaitForMessageBox(run.Id());
    ASSERT_TRUE(box) << "no message about the name without an extension: " << Narrow(DescribeTopLevelWindows(run.Id()));
    const std::wstring message = MessageOf(box);
    EXPECT_NE(message.find(L"“" + bare + L"”"), std::wstring::npos) << Narrow(message);
    EXPECT_NE(message.find(L"没有扩展名"), std::wstring::npos) << Narrow(message);
    PressButton(box, IDOK);
    HWND mainWindow = nullptr;
    const std::vector<HWND> documents = Start(run, 1, &mainWindow);
    ASSERT_TRUE(mainWindow) << "no main window";
    ASSERT_EQ(documents.size(), 1u) << "trail.jpg. opened no photo";
    EXPECT_TRUE(WaitToSee(FindView(documents[0]), [](const Seen& s) { return s.HasSize(400, 200); }).HasSize(400, 200))
        << "the photo window does not show trail.jpg";
    CloseConfirmed(run, mainWindow);
}

// What a user is told when a save or an open cannot be done: a photo larger
// than an icon holds, saved as ICO, names both sizes and leaves no file; a
// damaged icon file, opened, is named damaged with its reader's reason.
TEST_F(TulvaneProgram, TellsWhyAPhotoIsNoIconAndADamagedIconDoesNotOpen)
{
    const std::wstring photoPath = PhotoFile("wide.jpg"), iconPath = PhotoFile("wide.ico");
    const std::wstring damaged = PhotoFile("damaged.ico");
    ASSERT_TRUE(WritePhoto(photoPath, 600, 400));
    ASSERT_TRUE(testsupport::WriteFileBytes(Narrow(damaged), {0x02, 0x00, 0x00}));
    const struct {
        const char* name;
        std::wstring commandLine;
        size_t documents;
        const wchar_t* told;
    } steps[] = {
        {"Save As ICO", Quoted(photoPath), 1, L"ICO 图片最大只能是 255 × 255 像素，这张是 600 × 400 像素"},
        {"open a damaged icon", Quoted(damaged), 0, L"它已损坏，或者不是本程序能读取的图片。文件的内容不是这种格式的图片"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        ProgramRun run(m_exe, step.commandLine);
        ASSERT_TRUE(run.Started());
        // A file that does not open is told of before the main window shows.
        HWND mainWindow = nullptr;
        if (step.documents) {
            mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
            ASSERT_TRUE(mainWindow) << "no main window";
            ASSERT_EQ(WaitForDocuments(mainWindow, step.documents, kStepRounds).size(), step.documents);
            Choose(run, mainWindow, ID_FILE_SAVE_AS_PICTURE);
            HWND prompt = WaitForDialog(run.Id(), kStepRounds);
            ASSERT_TRUE(prompt) << "Save As showed no prompt";
            std::wstring why;
            ASSERT_TRUE(AnswerSavePrompt(prompt, L"ICO", iconPath, &why)) << Narrow(why);
            testsupport::PumpUntil([&] { return !IsWindow(prompt); }, kStepRounds);
        }
        const HWND box = WaitForMessageBox(run.Id());
        ASSERT_TRUE(box) << "no message came: " << Narrow(DescribeTopLevelWindows(run.Id()));
        const std::wstring message = MessageOf(box);
        EXPECT_NE(message.find(step.told), std::wstring::npos) << Narrow(message);
        EXPECT_EQ(message.find(L"磁盘"), std::wstring::npos) << Narrow(message);
        EXPECT_EQ(message.find(L"图片不存在"), std::wstring::npos) << Narrow(message);
        PressButton(box, IDOK);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !FindDialog(run.Id()); }, kStepRounds)) << "the message stayed";
        if (!mainWindow) mainWindow = WaitForMainWindow(run.Id(), kStartRounds);
        ASSERT_TRUE(mainWindow) << "no main window";
        EXPECT_EQ(DocumentWindows(FindMdiClient(mainWindow)).size(), step.documents);
        EXPECT_EQ(GetFileAttributesW(iconPath.c_str()), INVALID_FILE_ATTRIBUTES) << "an icon was written";
        CloseConfirmed(run, mainWindow);
    }
}

// Started without a photo, the program shows its empty main window; a second
// start while it runs only says so and ends, opening nothing in either.
TEST_F(TulvaneProgram, StartsEmptyAndRefusesASecondInstance)
{
    const std::wstring photoPath = PhotoFile("quarters.jpg");
    ASSERT_TRUE(WritePhoto(photoPath));
    ProgramRun first(m_exe, L"");
    ASSERT_TRUE(first.Started());
    HWND mainWindow = nullptr;
    Start(first, 0, &mainWindow);
    ASSERT_TRUE(mainWindow) << "no main window";
    HWND client = FindMdiClient(mainWindow);
    EXPECT_TRUE(DocumentWindows(client).empty());
    // The empty area: grey, with the logo inviting to open a photo in its middle.
    testsupport::Capture area;
    auto logoPixels = [&] {
        int logo = 0;
        for (int y = area.height / 2 - 20; y < area.height / 2 + 20; ++y)
            for (int x = area.width / 2 - 20; x < area.width / 2 + 20; ++x) logo += area.At(x, y) != kEmptyAreaGrey;
        return logo;
    };
    testsupport::PumpUntil(
        [&] {
            area = CaptureVisibleClient(client);
            return area.width > 0 && area.At(2, 2) == kEmptyAreaGrey && logoPixels() > 0;
        },
        kStepRounds);
    ASSERT_GT(area.width, 0);
    EXPECT_EQ(area.At(2, 2), kEmptyAreaGrey) << "the empty area's corner";
    EXPECT_GT(logoPixels(), 0) << "nothing but grey in the middle of the empty area";
    SaveSettledScreenshot(mainWindow, L"main-empty.png");

    ProgramRun second(m_exe, Quoted(photoPath));
    ASSERT_TRUE(second.Started());
    HWND box = WaitForDialog(second.Id(), kStartRounds);
    ASSERT_TRUE(box) << "the second start showed no message";
    EXPECT_FALSE(MessageOf(box).empty());
    EXPECT_FALSE(FindMainWindow(second.Id())) << "the second start made a main window";
    PressButton(box, IDOK);
    EXPECT_TRUE(second.WaitForExit(kExitBoundMs)) << "the second start still runs after its message";
    EXPECT_TRUE(DocumentWindows(client).empty()) << "the photo opened in the first program";

    CloseConfirmed(first, mainWindow);
}

// File Open shows the prompt with preview: the photo chosen in its folder
// appears in the preview upright before OK opens it in a photo window.
TEST_F(TulvaneProgram, OpensAPhotoThroughFileOpenWithItsPreview)
{
    const UINT kFileOpen = 0xE101;
    const std::wstring photoPath = PhotoFile("quarters.jpg");
    ASSERT_TRUE(WritePhoto(photoPath));
    ProgramRun run(m_exe, L"");
    ASSERT_TRUE(run.Started());
    HWND mainWindow = nullptr;
    Start(run, 0, &mainWindow);
    ASSERT_TRUE(mainWindow) << "no main window";

    Choose(run, mainWindow, kFileOpen);
    HWND prompt = WaitForDialog(run.Id(), kStepRounds);
    ASSERT_TRUE(prompt) << "File Open showed no prompt";
    HWND preview = FindDescendant(prompt, 1115);
    HWND name = PromptNameBox(prompt);
    ASSERT_TRUE(preview && name) << Narrow(DescribeControls(prompt));
    // Into the photo's folder first, as a typed folder and Enter do; then
    // the photo's name.
    const std::wstring folder = photoPath.substr(0, photoPath.find_last_of(L'\\'));
    SetTextOf(name, folder);
    PressButton(prompt, IDOK);
    testsupport::PumpUntil([&] { return TextOf(name).empty(); }, kStepRounds);
    SetTextOf(name, L"quarters.jpg");
    Seen previewed;
    testsupport::PumpUntil(
        [&] {
            const testsupport::Capture capture = CaptureVisibleClient(preview);
            previewed.photo = FindPhoto(capture);
            if (previewed.Width() > 0) previewed.layout = ReadLayout(capture, previewed.photo);
            return previewed.Width() > 0 && previewed.layout == kUpright;
        },
        kStepRounds);
    EXPECT_TRUE(previewed.Width() > 0 && previewed.layout == kUpright) << "the preview shows: " << previewed;
    SaveScreenshot(prompt, L"open-prompt-preview.png");

    PressButton(prompt, IDOK);
    const std::vector<HWND> documents = WaitForDocuments(mainWindow, 1, kStepRounds);
    ASSERT_EQ(documents.size(), 1u) << "OK opened no photo window";
    const Seen seen = WaitToSee(FindView(documents[0]), [](const Seen& s) { return s.HasSize(1.0) && s.layout == kUpright; });
    EXPECT_TRUE(seen.HasSize(1.0) && seen.layout == kUpright) << "opened: " << seen;
    CloseConfirmed(run, mainWindow);
}

// The program has no native menu: its menu is the page of the top bar. A
// click on its first item opens that item's pop-up, and the pop-up's first
// entry, chosen from the keyboard, reaches the program as its command (the
// open-photo prompt). Edits through the menu are in the test above.
TEST_F(TulvaneProgram, TheMenuBarPageIsTheMenu)
{
    ProgramRun run(m_exe, L"");
    ASSERT_TRUE(run.Started());
    HWND mainWindow = nullptr;
    Start(run, 0, &mainWindow);
    ASSERT_TRUE(mainWindow) << "no main window";

    const UINT openPhoto = 0xE101;  // the framework's File Open
    Choose(run, mainWindow, openPhoto);
    HWND prompt = WaitForDialog(run.Id(), kStepRounds);
    ASSERT_TRUE(prompt) << "the first entry opened no prompt";
    PressButton(prompt, IDCANCEL);
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !FindDialog(run.Id()); }, kStepRounds));
    CloseConfirmed(run, mainWindow);
}

// The mouse tools in the running program: a rectangle selection in one photo
// window shows its marching ants; a press with the arrow tool on that photo
// drops its selected part on the other window under the pointer, where it
// arrives as a layer; dragging that layer in its tracker moves it.
TEST_F(TulvaneProgram, SelectsDropsALayerOnAnotherWindowAndMovesIt)
{
    const std::wstring big = PhotoFile("big.jpg"), small = PhotoFile("small.jpg");
    ASSERT_TRUE(WritePhoto(big, 400, 200));
    ASSERT_TRUE(WritePhoto(small, 200, 100));
    ProgramRun run(m_exe, Quoted(big) + L" " + Quoted(small));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = nullptr;
    const std::vector<HWND> documents = Start(run, 2, &mainWindow);
    ASSERT_EQ(documents.size(), 2u);
    HWND client = FindMdiClient(mainWindow);
    size_t bigWindow = 0;
    Seen seen[2];
    ASSERT_TRUE(TileAndSeeBigAndSmall(client, documents, &bigWindow, &seen)) << seen[0] << "; " << seen[1];
    HWND sourceFrame = documents[bigWindow], source = FindView(sourceFrame);
    HWND target = FindView(documents[1 - bigWindow]);
    const Seen sourceSeen = seen[bigWindow], targetSeen = seen[1 - bigWindow];

    // A rectangle in the red quarter of the big photo.
    SendBounded(client, WM_MDIACTIVATE, WPARAM(sourceFrame));
    Choose(run, mainWindow, 32886);
    const POINT from = {sourceSeen.photo.left + 20, sourceSeen.photo.top + 20};
    EXPECT_TRUE(DrawsMarchingAnts(source, from, {from.x + 100, from.y + 50})) << "no marching ants";
    SaveScreenshot(mainWindow, L"selection.png");

    // The pointer over the small photo's yellow quarter; a press on the big
    // photo with the arrow tool drags its selected part there.
    POINT drop = {targetSeen.photo.left + 110, targetSeen.photo.top + 55};
    POINT dropOnScreen = drop;
    ClientToScreen(target, &dropOnScreen);
    // The drag reads the pointer where the display last reported it: it must
    // stay over the drop point, so that a late report of where it was before
    // cannot move the drop back onto the source.
    EXPECT_TRUE(MovePointer(dropOnScreen, kStepRounds)) << "the pointer did not stay over the drop point";
    PostMessageW(source, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(sourceSeen.photo.left + 300, sourceSeen.photo.top + 150));
    PostMessageW(source, WM_LBUTTONUP, 0, MAKELPARAM(sourceSeen.photo.left + 300, sourceSeen.photo.top + 150));
    auto quarterAt = [](HWND view, POINT p) {
        const testsupport::Capture shot = CaptureVisibleClient(view);
        return p.x < shot.width && p.y < shot.height ? ClassifyPixel(shot.At(p.x, p.y)) : Quarter::None;
    };
    const POINT inside = {drop.x + 30, drop.y + 20};
    EXPECT_TRUE(testsupport::PumpUntil([&] { return quarterAt(target, inside) == Quarter::Red; }, kStepRounds))
        << "the dropped part is not on the small photo: " << QuarterName(quarterAt(target, inside));

    // Dragged 80 to the left in its tracker, the layer covers the blue quarter.
    PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    PostMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x - 40, inside.y));
    PostMessageW(target, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x - 80, inside.y));
    PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(inside.x - 80, inside.y));
    const POINT moved = {drop.x - 60, drop.y + 20};
    EXPECT_TRUE(testsupport::PumpUntil([&] { return quarterAt(target, moved) == Quarter::Red; }, kStepRounds))
        << "the layer did not move: " << QuarterName(quarterAt(target, moved));
    SaveScreenshot(mainWindow, L"dropped-layer.png");
    CloseConfirmed(run, mainWindow);
}

// The composition commands' material pages in the running program: each
// command shows its page in the left bar in place of the one before, with the
// program's sample materials in its browser; a click on the first group's
// header opens it onto its thumbnails, and choosing the first material finds
// its full picture (a missing one would bring a message box).
TEST_F(TulvaneProgram, TheCompositionCommandsShowTheirMaterialPages)
{
    const std::wstring photo = PhotoFile("compose.jpg");
    ASSERT_TRUE(WritePhoto(photo));
    ProgramRun run(m_exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = nullptr;
    const std::vector<HWND> documents = Start(run, 1, &mainWindow);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    ASSERT_TRUE(view);

    const int kFitPhotoRadio = 1601, kBrowser = 1126;
    struct Case {
        UINT command;
        const wchar_t* fitPhotoText;
        const wchar_t* screenshot;
    };
    const Case cases[] = {
        {ID_COMPOSE_FRAMES, L"相片适应相框", L"frame-page.png"},
        {ID_COMPOSE_SCENES, L"相片适应场景", L"scene-page.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.fitPhotoText));
        Choose(run, mainWindow, c.command);
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] {
                HWND radio = FindShownDescendant(mainWindow, kFitPhotoRadio);
                return radio && TextOf(radio) == c.fitPhotoText;
            },
            kStepRounds))
            << "the page did not show";
        // The browser, not the scroll frame around it that has its id too.
        HWND browser = FindShownDescendant(mainWindow, kBrowser, L"Button");
        ASSERT_TRUE(browser) << Narrow(DescribeControls(mainWindow));

        // The material's panel takes the place of the page's earlier one.
        const HWND before = ShownPanel(view);
        ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(mainWindow, browser));
        EXPECT_TRUE(WaitForOutcomeOrBox(run, [&] {
            const HWND panel = ShownPanel(view);
            return panel && panel != before;
        })) << "choosing a sample material opened no panel";
        ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
        HWND box = FindDialog(run.Id());
        EXPECT_FALSE(box) << "choosing a sample material: " << Narrow(MessageOf(box));
        // The page with its open group and the material over the photo, once
        // every part of the window has painted.
        SaveSettledScreenshot(mainWindow, c.screenshot);
    }
    CloseConfirmed(run, mainWindow);
}

TEST_F(TulvaneProgram, TheFramePanelPutsTheFirstSampleFrameAroundThePhotoOnOk)
{
    const std::wstring photo = PhotoFile("frame.jpg");
    ASSERT_TRUE(WritePhoto(photo));
    ProgramRun run(m_exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = nullptr;
    const std::vector<HWND> documents = Start(run, 1, &mainWindow);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    ASSERT_TRUE(view);
    WaitToSee(view, [](const Seen& s) { return s.HasSize(1.0) && s.layout == kUpright; });

    const int kFitPhotoRadio = 1601, kBrowser = 1126;
    Choose(run, mainWindow, ID_COMPOSE_FRAMES);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return FindShownDescendant(mainWindow, kFitPhotoRadio) != nullptr; },
                                       kStepRounds))
        << "the frame page did not show";
    HWND browser = FindShownDescendant(mainWindow, kBrowser, L"Button");
    ASSERT_TRUE(browser) << Narrow(DescribeControls(mainWindow));
    ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(mainWindow, browser));

    // The panel covers the photo window's view.
    HWND panel = nullptr;
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            panel = FindWindowExW(view, nullptr, L"#32770", nullptr);
            return panel && IsWindowVisible(panel);
        },
        kStepRounds))
        << "no composition panel in the photo window";
    ASSERT_TRUE(panel);
    SaveSettledScreenshot(mainWindow, L"frame-panel.png");

    // Its OK button: 230 x 60, centred, 25 pixels above the bottom.
    RECT client = {};
    GetClientRect(panel, &client);
    const POINT ok = {client.right / 2, client.bottom - 55};
    PostMessageW(panel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ok.x, ok.y));
    PostMessageW(panel, WM_LBUTTONUP, 0, MAKELPARAM(ok.x, ok.y));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(panel); }, kStepRounds)) << "OK did not end the panel";
    // The left bar is back on the creative-composition page.
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            HWND first = FindShownDescendant(mainWindow, 32905, L"Button");
            return first && TextOf(first) == L"创意相框/贴纸照";
        },
        kStepRounds))
        << "OK did not bring back the creative-composition page";

    // The photo shows through the frame's window: along a row through the
    // photo's upper half, the view's dark surround, then the frame for a
    // clear stretch, then the photo's upper-left quarter.
    const Seen seen = WaitToSee(view, [](const Seen& s) { return s.Width() > 0 && s.layout == kUpright; });
    EXPECT_EQ(seen.layout, kUpright) << "the photo is gone";
    const testsupport::Capture shot = CaptureVisibleClient(view);
    const int row = shot.height / 2 - 40;
    const uint32_t surround = shot.At(2, row);
    const uint32_t quarter = shot.At(shot.width / 2 - 40, row);
    int frameStart = -1, photoStart = -1;
    for (int x = 0; x < shot.width / 2 && photoStart < 0; ++x) {
        const uint32_t colour = shot.At(x, row);
        if (frameStart < 0 && ColourDistance(colour, surround) > 60) frameStart = x;
        if (ColourDistance(colour, quarter) < 30) photoStart = x;
    }
    EXPECT_GT(frameStart, 0) << "the picture fills the view";
    EXPECT_GT(photoStart - frameStart, 20) << "no frame beside the photo: " << frameStart << " " << photoStart;
    CloseConfirmed(run, mainWindow);
}

TEST_F(TulvaneProgram, TheDecorationsCommandAddsTheChosenDecorationOverThePhoto)
{
    const std::wstring photo = PhotoFile("adorn.jpg");
    ASSERT_TRUE(WritePhoto(photo));
    ProgramRun run(m_exe, Quoted(photo));
    ASSERT_TRUE(run.Started());
    HWND mainWindow = nullptr;
    const std::vector<HWND> documents = Start(run, 1, &mainWindow);
    ASSERT_EQ(documents.size(), 1u);
    HWND view = FindView(documents[0]);
    ASSERT_TRUE(view);
    WaitToSee(view, [](const Seen& s) { return s.HasSize(1.0) && s.layout == kUpright; });
    const testsupport::Capture photoOnly = CaptureVisibleClient(view);

    const int kDescription = 1082, kBrowser = 1644;
    const wchar_t kDescriptionText[] = L"装饰物可以让相片更可爱有趣，";
    Choose(run, mainWindow, ID_COMPOSE_DECORATIONS);
    EXPECT_TRUE(testsupport::PumpUntil(
        [&] {
            HWND label = FindShownDescendant(mainWindow, kDescription);
            return label && TextOf(label) == kDescriptionText;
        },
        kStepRounds))
        << "the decorations page did not show";
    HWND browser = FindShownDescendant(mainWindow, kBrowser, L"Button");
    ASSERT_TRUE(browser) << Narrow(DescribeControls(mainWindow));

    ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(mainWindow, browser));
    // The photo window shows the decoration's layer over the photo: a
    // clear part of what it showed changes, and the photo is still there.
    int changed = 0;
    WaitForOutcomeOrBox(run, [&] {
        changed = ChangedPixels(photoOnly, CaptureVisibleClient(view));
        return changed > 400;
    });
    EXPECT_GT(changed, 400) << "no decoration over the photo";
    ASSERT_NE(SendBounded(mainWindow, WM_NULL), -1);
    HWND box = FindDialog(run.Id());
    EXPECT_FALSE(box) << "choosing a sample decoration: " << Narrow(MessageOf(box));
    const Seen seen = Look(view);
    EXPECT_GT(seen.Width(), 0) << "the photo is gone";
    SaveScreenshot(mainWindow, L"decorations-page.png");
    CloseConfirmed(run, mainWindow);
}

}  // namespace
