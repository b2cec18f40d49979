// Quitting the real Tulvane.exe by a click on its caption's close box (and
// once through File exit on its menu bar page) with
// a picture of each kind that holds work no file has: a photo opened and
// changed, one saved and then changed again, one with a decoration layer
// over it, and a new ID-photo sheet never saved. Each quit is answered
// picture by picture as a row of the table says: every such picture is
// asked about once, by name, whatever the others got; 取消 keeps the program
// and every picture as it is; 保存 writes each where it belongs, the new
// sheet through the save prompt. One quit's close arrives twice more while
// its question is open, as the task bar's can.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "QuarterPhoto.h"
#include "SavePrompt.h"
#include "TestFiles.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/MenuBarDriver.h"
#include "driver/ProgramRun.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"
#include "framework/win/AfxFrameWnd.h"
#include "skin/win/CaptionSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace e2e;

const int kQuitDecorationBrowser = 1644;
const int kQuitLayoutSheet = 1671;

// The kinds of picture, in the order the program opened them.
enum PictureKind { kOpenedChanged, kSavedChanged, kLayered, kNewSheet, kPictureKinds };
const char* const kPictureKindNames[] = {"opened and changed", "saved then changed", "layered", "new sheet"};

enum Answer { kSave = IDYES, kDiscard = IDNO, kCancel = IDCANCEL };

// The photos' sizes, of three shapes, so that each window can be told by
// what it shows.
const SIZE kQuitPhotoSizes[] = {{400, 200}, {300, 200}, {200, 200}};

// The quarter a picture's pixel shows (y counted from the bottom).
Quarter PixelQuarter(const CDibImage& picture, LONG x, LONG y)
{
    const RGBQUAD c = picture.GetPixelColor(x, y);
    return ClassifyPixel(uint32_t(c.rgbRed) << 16 | c.rgbGreen << 8 | c.rgbBlue);
}

// The quarter at a saved photo's top left, where a flip or a mirror moves
// another.
Quarter TopLeftQuarter(const CDibImage& picture) { return PixelQuarter(picture, 20, LONG(picture.GetHeight()) - 21); }

// Pixels of a picture that no longer show the quarter they show in the
// quarter photo of its size: what covers it.
int PixelsOffTheirQuarter(const CDibImage& picture)
{
    const CDibImage photo = MakeQuarterPhoto(picture.GetWidth(), picture.GetHeight());
    int off = 0;
    for (LONG y = 0; y < LONG(photo.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(photo.GetWidth()); ++x) off += PixelQuarter(picture, x, y) != PixelQuarter(photo, x, y);
    return off;
}

// The middle of the main window's close box, where its caption skin lays
// it: at the right end of the caption band, one frame of the close strip
// wide.
POINT CloseBoxPoint(HWND main, const std::wstring& exe)
{
    RECT window = {};
    GetWindowRect(main, &window);
    const NonClientBands bands = LayoutNonClient(DWORD(GetWindowLongW(main, GWL_STYLE)), window.right - window.left,
                                                 window.bottom - window.top, SystemFrameMetrics());
    CDibImage strip;
    const std::wstring folder = exe.substr(0, exe.find_last_of(L'\\') + 1);
    if (!strip.Load((folder + L"data\\images\\Close.png").c_str(), kPngType)) return {-1, -1};
    const CSize frame = StripFrameSize(int(strip.GetWidth()), int(strip.GetHeight()), 4);
    const CSize sizes[kCaptionButtonCount] = {frame, frame, frame};
    CRect rects[kCaptionButtonCount];
    LayoutCaptionButtons(bands.caption, sizes, rects);
    const CPoint middle = rects[kCloseButton].CenterPoint();
    return {window.left + middle.x, window.top + middle.y};
}

class QuitQuestions : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_exe = ProgramPath();
        ASSERT_NE(GetFileAttributesW(m_exe.c_str()), INVALID_FILE_ATTRIBUTES) << "no program at " << Narrow(m_exe);
        m_menu = std::make_unique<MenuBarDriver>(m_exe);
        ASSERT_TRUE(m_menu->Loaded());
    }

    std::wstring File(const char* name) const { return Wide(m_dir.File(name)); }

    void Choose(UINT command)
    {
        std::wstring why;
        EXPECT_TRUE(m_menu->Choose(m_main, m_run->Id(), command, &why)) << Narrow(why);
    }

    // The picture's window brought to the front, as a click on it in the
    // picture pool does; its view.
    HWND Activate(PictureKind kind)
    {
        SendBounded(FindMdiClient(m_main), WM_MDIACTIVATE, WPARAM(m_windows[kind]), 0);
        return FindView(m_windows[kind]);
    }

    // The active photo turned by the command; false when the view did not
    // come to show it so.
    bool Turn(HWND view, UINT command, const QuarterLayout& expected)
    {
        Choose(command);
        return WaitToSee(view, [&](const Seen& s) { return s.layout == expected; }).layout == expected;
    }

    // The three photos opened from their files, each given its kind of
    // unsaved work, and the new sheet made from the first.
    void MakeEveryKind()
    {
        const std::array<const char*, 3> names = {"changed.jpg", "saved.png", "layered.jpg"};
        std::wstring arguments;
        for (size_t i = 0; i < names.size(); ++i) {
            m_paths[i] = File(names[i]);
            CDibImage photo = MakeQuarterPhoto(DWORD(kQuitPhotoSizes[i].cx), DWORD(kQuitPhotoSizes[i].cy));
            photo.SetJpegQuality(95);
            ASSERT_TRUE(photo.Save(m_paths[i].c_str(), i == kSavedChanged ? kPngType : kJpegType));
            m_titles[i] = Wide(names[i]);
            arguments += (i ? L" " : L"") + Quoted(m_paths[i]);
        }
        m_run = std::make_unique<ProgramRun>(m_exe, arguments);
        ASSERT_TRUE(m_run->Started());
        m_main = WaitForMainWindow(m_run->Id(), kStartRounds);
        ASSERT_TRUE(m_main);
        const std::vector<HWND> opened = WaitForDocuments(m_main, 3, kStartRounds);
        ASSERT_EQ(3u, opened.size()) << Narrow(DescribeTopLevelWindows(m_run->Id()));
        // Each window told by its photo's shape, the window brought to the
        // front first.
        for (HWND window : opened) {
            SendBounded(FindMdiClient(m_main), WM_MDIACTIVATE, WPARAM(window), 0);
            size_t shown = names.size();
            const Seen seen = WaitToSee(FindView(window), [&](const Seen& s) {
                for (shown = 0; shown < names.size(); ++shown)
                    if (!m_windows[shown] && s.Width() > 50 &&
                        std::abs(s.Width() * int(kQuitPhotoSizes[shown].cy) - s.Height() * int(kQuitPhotoSizes[shown].cx)) <
                            4 * s.Height())
                        return true;
                return false;
            });
            ASSERT_LT(shown, names.size()) << "a window shows none of the photos: " << seen;
            m_windows[shown] = window;
        }

        // A decoration over the photo: a layer of its own.
        HWND view = Activate(kLayered);
        const testsupport::Capture plain = SettledCapture(view, kStepRounds);
        Choose(ID_COMPOSE_DECORATIONS);
        HWND browser = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return (browser = FindShownDescendant(m_main, kQuitDecorationBrowser, L"Button")) != nullptr; },
            kStepRounds));
        ASSERT_NO_FATAL_FAILURE(ChooseFirstMaterial(m_main, browser));
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] { return ChangedPixels(plain, CaptureVisibleClient(view)) > 100; }, kStepRounds))
            << "no decoration came over the photo";

        // Flipped and saved, then mirrored.
        view = Activate(kSavedChanged);
        ASSERT_TRUE(Turn(view, ID_IMAGE_FLIP, kFlipped));
        Choose(ID_FILE_SAVE_CURRENT);
        CDibImage saved;
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] {
                return saved.Load(m_paths[kSavedChanged].c_str(), kPngType) && TopLeftQuarter(saved) == Quarter::Blue;
            },
            kStepRounds))
            << "the flipped photo was not saved";
        ASSERT_TRUE(Turn(view, ID_IMAGE_MIRROR, kFlippedAndMirrored));

        // Flipped; and the ID-photo sheet made from it, a new picture.
        view = Activate(kOpenedChanged);
        ASSERT_TRUE(Turn(view, ID_IMAGE_FLIP, kFlipped));
        Choose(ID_TOOL_DOCUMENT_LAYOUT);
        HWND dialog = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] {
                dialog = FindDialog(m_run->Id());
                HWND sheet = dialog ? FindDescendant(dialog, kQuitLayoutSheet) : nullptr;
                return sheet && IsWindowVisible(sheet);
            },
            kStepRounds))
            << "the ID-photo layout did not open: " << Narrow(DescribeTopLevelWindows(m_run->Id()));
        PressButton(dialog, IDOK);
        const std::vector<HWND> all = WaitForDocuments(m_main, 4, kStepRounds);
        ASSERT_EQ(4u, all.size()) << "no new sheet";
        for (HWND window : all)
            if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end()) m_windows[kNewSheet] = window;
        ASSERT_TRUE(m_windows[kNewSheet]);
        for (size_t i = 0; i < names.size(); ++i) m_bytes[i] = testsupport::ReadFileBytes(Narrow(m_paths[i]));
    }

    // The kind of picture a question names (the new sheet by a name that is
    // none of the files'); kPictureKinds when it names none.
    PictureKind KindAskedAbout(HWND question) const
    {
        const std::wstring text = MessageOf(question);
        const size_t open = text.find(L"“"), close = text.find(L"”");
        if (open == std::wstring::npos || close == std::wstring::npos || close <= open + 1) return kPictureKinds;
        const std::wstring name = text.substr(open + 1, close - open - 1);
        for (size_t kind = 0; kind < m_paths.size(); ++kind)
            if (name == m_titles[kind]) return PictureKind(kind);
        return kNewSheet;
    }

    // The next question of a close (not `asked`), once it shows; null when
    // the program ended first.
    HWND NextQuestion(HWND asked) const
    {
        HWND box = nullptr;
        testsupport::PumpUntil(
            [&] {
                box = FindDialog(m_run->Id());
                return !m_run->Running() || (box != asked && IsSaveQuestion(box) && IsWindowVisible(box));
            },
            kStepRounds);
        return m_run->Running() && box != asked && IsSaveQuestion(box) ? box : nullptr;
    }

    // The save prompt the new sheet's 保存 opens, answered with a PNG path.
    void SaveSheetThroughPrompt(HWND question)
    {
        HWND prompt = nullptr;
        ASSERT_TRUE(testsupport::PumpUntil(
            [&] {
                prompt = FindDialog(m_run->Id());
                return prompt && prompt != question && PromptNameBox(prompt) && IsWindowVisible(prompt);
            },
            kStepRounds))
            << "保存 for the new sheet opened no save prompt: " << Narrow(DescribeTopLevelWindows(m_run->Id()));
        std::wstring why;
        ASSERT_TRUE(AnswerSavePrompt(prompt, L"PNG", File("sheet.png"), &why)) << Narrow(why);
    }

    std::wstring m_exe;
    std::unique_ptr<MenuBarDriver> m_menu;
    testsupport::TempDir m_dir;
    std::unique_ptr<ProgramRun> m_run;
    HWND m_main = nullptr;
    // For each kind its window; for the three files, their titles, paths
    // and bytes once every kind was made.
    std::array<HWND, kPictureKinds> m_windows = {};
    std::array<std::wstring, 3> m_titles;
    std::array<std::wstring, 3> m_paths;
    std::array<std::vector<uint8_t>, 3> m_bytes;
};

TEST_F(QuitQuestions, QuittingAsksAboutEveryPictureWithUnsavedWorkAndCancelKeepsThemAll)
{
    ASSERT_NO_FATAL_FAILURE(MakeEveryKind());
    const struct {
        const char* name;
        std::array<Answer, kPictureKinds> answers;
        // The first question's answer comes after two more closes of the
        // main window, as from the task bar: they must leave the question
        // standing, not cancel it and ask it again.
        bool closedTwice;
        // File exit on the menu bar page instead of the close box.
        bool throughMenu;
    } closes[] = {
        {"取消 for the first", {kCancel, kDiscard, kDiscard, kDiscard}, false, false},
        {"取消 for the saved one, after a close twice", {kDiscard, kCancel, kDiscard, kDiscard}, true, false},
        {"取消 for the layered one", {kDiscard, kDiscard, kCancel, kDiscard}, false, true},
        {"取消 for the new sheet", {kDiscard, kDiscard, kDiscard, kCancel}, false, false},
        {"保存 for each", {kSave, kSave, kSave, kSave}, false, false},
    };
    bool shotTaken = false;
    for (const auto& close : closes) {
        SCOPED_TRACE(close.name);
        ASSERT_TRUE(m_run->Running());
        if (close.throughMenu) {
            Choose(ID_APP_EXIT);
        } else {
            const POINT closeBox = CloseBoxPoint(m_main, m_exe);
            ASSERT_GE(closeBox.x, 0) << "the close box's strip is missing from the program folder";
            ASSERT_TRUE(ClickOn(closeBox));
        }
        std::vector<PictureKind> asked;
        HWND question = NextQuestion(nullptr);
        while (question) {
            const PictureKind kind = KindAskedAbout(question);
            ASSERT_NE(kPictureKinds, kind) << "a question names no picture: " << Narrow(MessageOf(question));
            ASSERT_EQ(asked.end(), std::find(asked.begin(), asked.end(), kind))
                << kPictureKindNames[kind] << " asked about again";
            asked.push_back(kind);
            if (kind == kNewSheet && !shotTaken) {
                SaveSettledScreenshot(question, L"quit-new-picture-question.png");
                shotTaken = true;
            }
            const Answer answer = close.answers[kind];
            if (close.closedTwice && asked.size() == 1) {
                for (int i = 0; i < 2; ++i) PostMessageW(m_main, WM_CLOSE, 0, 0);
                // Posted after the closes: handled after them.
                PressButton(question, answer);
            } else {
                ASSERT_TRUE(ClickOn(MiddleOf(GetDlgItem(question, answer))));
            }
            if (answer == kSave && kind == kNewSheet) {
                ASSERT_NO_FATAL_FAILURE(SaveSheetThroughPrompt(question));
            }
            if (answer == kCancel) {
                ASSERT_TRUE(testsupport::PumpUntil([&] { return !IsWindow(question); }, kStepRounds));
                break;
            }
            question = NextQuestion(question);
        }

        // Asked in turn up to the cancelled one, or about every picture.
        const auto cancelled = std::find(close.answers.begin(), close.answers.end(), kCancel);
        std::vector<PictureKind> expected;
        for (int kind = 0; kind <= std::min(int(cancelled - close.answers.begin()), kPictureKinds - 1); ++kind)
            expected.push_back(PictureKind(kind));
        std::string named;
        for (PictureKind kind : asked) named += std::string(" ") + kPictureKindNames[kind] + ";";
        EXPECT_EQ(expected, asked) << "asked about:" << named;

        if (cancelled != close.answers.end()) {
            ASSERT_NE(SendBounded(m_main, WM_NULL), -1) << "the program stopped answering";
            EXPECT_TRUE(m_run->Running()) << "取消 ended the program";
            EXPECT_EQ(4u, PhotoCount(m_main)) << "取消 closed a picture";
            HWND box = FindDialog(m_run->Id());
            EXPECT_FALSE(box) << "a question stands after 取消: " << Narrow(MessageOf(box));
            for (size_t i = 0; i < m_bytes.size(); ++i)
                EXPECT_EQ(m_bytes[i], testsupport::ReadFileBytes(Narrow(m_paths[i]))) << kPictureKindNames[i];
            continue;
        }
        DWORD code = 1;
        ASSERT_TRUE(m_run->WaitForExit(kExitBoundMs, &code)) << "the program still runs after the last answer";
        EXPECT_EQ(0u, code);
    }

    // 保存 wrote each picture as it was shown: the photos in their own files,
    // the sheet where the prompt said.
    CDibImage written;
    ASSERT_TRUE(written.Load(m_paths[kOpenedChanged].c_str(), kJpegType));
    EXPECT_EQ(Quarter::Blue, TopLeftQuarter(written)) << "the opened photo was not saved flipped";
    ASSERT_TRUE(written.Load(m_paths[kSavedChanged].c_str(), kPngType));
    EXPECT_EQ(Quarter::Yellow, TopLeftQuarter(written)) << "the saved photo was not saved mirrored too";
    ASSERT_TRUE(written.Load(m_paths[kLayered].c_str(), kJpegType));
    // Without its decoration every pixel would show its quarter still (a
    // JPEG's re-encoding moves none out of it but a few at the borders).
    EXPECT_GT(PixelsOffTheirQuarter(written), 100)
        << "the layered photo was saved without its decoration";
    ASSERT_TRUE(written.Load(File("sheet.png").c_str(), kPngType)) << "the new sheet was not saved";
    EXPECT_EQ(1500u, written.GetWidth());
    EXPECT_EQ(1050u, written.GetHeight());
}

}  // namespace
