// TWAIN acquisition through the real source manager with the tests' own
// data source: default source, the transfer count, the transfer loop with
// its skips, cancels and failures, a source asking to close, and no manager.
//
// Wine's manager does not scan its folder of sources: it loads exactly two
// names from the Windows folder's "twain_64" folder, "sane.ds" and
// "gphoto2.ds". The tests' source is installed there as "sane.ds" in the
// throw-away prefix of the run (a Windows manager would find it under any
// name in that folder).
#include "ShellTestApp.h"
#include "app/shell/win/TwainAcquirer.h"
#include "tests/app/shell/twainsource/TestSourcePlan.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

// The names of the source manager's protocol and of the tests' source, for
// this source's tests alone.
namespace twaintest {

using namespace twain;
using namespace testsource;

namespace {

std::wstring ExeFolder()
{
    wchar_t path[MAX_PATH] = {0};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.rfind(L'\\'));
}

// One received picture, as read from its packed bitmap.
struct Received {
    int width = 0, height = 0;
    COLORREF topLeft = 0, rest = 0;
};

COLORREF PixelOf(const BITMAPINFOHEADER& header, int x, int y)
{
    const int stride = (header.biWidth * 3 + 3) & ~3;
    const int row = header.biHeight > 0 ? header.biHeight - 1 - y : y;
    const BYTE* p = reinterpret_cast<const BYTE*>(&header + 1) + row * stride + x * 3;
    return RGB(p[2], p[1], p[0]);
}

class CRecordingAcquirer : public CTwainAcquirer {
public:
    std::vector<Received> m_pictures;
    std::deque<int> m_choices;  // ShouldTransfer's answers in turn; then transfer

    int ShouldTransfer(const TW_IMAGEINFO&) override
    {
        if (m_choices.empty()) return kTransfer;
        const int choice = m_choices.front();
        m_choices.pop_front();
        return choice;
    }
    void CopyImage(HANDLE dib, const TW_IMAGEINFO&) override
    {
        const auto* header = static_cast<const BITMAPINFOHEADER*>(::GlobalLock(dib));
        ASSERT_NE(nullptr, header);
        Received r{header->biWidth, abs(header->biHeight), PixelOf(*header, 0, 0), PixelOf(*header, 1, 1)};
        ::GlobalUnlock(dib);
        m_pictures.push_back(r);
    }
};

HMODULE s_source = nullptr;
ConfigureProc s_configure = nullptr;
ReadLogProc s_readLog = nullptr;

// Installs the tests' source where the manager looks, once a run.
void InstallTestSource()
{
    if (s_source) return;
    wchar_t windows[MAX_PATH] = {0};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring folder = std::wstring(windows) + L"\\twain_64";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring installed = folder + L"\\sane.ds";
    ASSERT_TRUE(::CopyFileW((ExeFolder() + L"\\TestSource.ds").c_str(), installed.c_str(), FALSE));
    // Held for the whole run, so that the manager's loads share its state.
    s_source = ::LoadLibraryW(installed.c_str());
    ASSERT_NE(nullptr, s_source);
    s_configure = ExportOf<ConfigureProc>(s_source, "TestSourceConfigure");
    s_readLog = ExportOf<ReadLogProc>(s_source, "TestSourceReadLog");
}

void Configure(const Plan& plan) { s_configure(&plan); }

class TwainAcquirerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallTestSource(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_configure && s_readLog);
        Configure(Plan{});
    }

    static Log ReadLog()
    {
        Log log;
        s_readLog(&log);
        return log;
    }

    // The main frame's message pre-translation: every pending message is
    // offered to the source first while it is enabled.
    static void RunMessages(CTwainAcquirer& acquirer)
    {
        MSG msg;
        for (int round = 0; round < 200 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++round) {
            if (acquirer.IsSourceEnabled() && acquirer.ProcessMessage(msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    testsupport::TestWindow m_window{64, 64, [](HDC, const RECT&) {}};
};

void ExpectPicture(const Received& r, int index)
{
    EXPECT_EQ(PictureWidth(index), r.width) << index;
    EXPECT_EQ(kPictureHeight, r.height) << index;
    EXPECT_EQ(RGB(255, 255, 255), r.topLeft) << index;
    EXPECT_EQ(PictureColor(index), r.rest) << index;
}

TEST_F(TwainAcquirerTest, AcquireWithoutSelectionScansTheDefaultSourcesPicturesInOrder)
{
    CRecordingAcquirer acquirer;
    ASSERT_TRUE(acquirer.InitTwain(m_window.Handle()));
    ASSERT_TRUE(acquirer.Acquire(-1));
    EXPECT_STREQ("Tulvane Test Source", acquirer.GetSourceIdentity().ProductName);
    EXPECT_TRUE(acquirer.IsSourceEnabled());
    RunMessages(acquirer);

    ASSERT_EQ(size_t(kPictures), acquirer.m_pictures.size());
    for (int i = 0; i < kPictures; ++i) ExpectPicture(acquirer.m_pictures[i], i);
    const Log log = ReadLog();
    EXPECT_EQ(1, log.countsSet);
    EXPECT_EQ(TWTY_INT16, log.lastCountType);
    EXPECT_EQ(0xFFFF, log.lastCount);
    EXPECT_EQ(0, log.resets);
    // The source's dialog stays open for more scans.
    EXPECT_TRUE(acquirer.IsSourceEnabled());
}

// Runs of the transfer loop: which pictures arrive, and whether the pending
// ones were cancelled.
struct TransferCase {
    const char* name;
    Plan plan;
    std::vector<int> choices;  // ShouldTransfer's answers
    std::vector<int> pictures;
    int resets;
};

Plan WithCancelledImage(int index)
{
    Plan plan;
    plan.cancelledImage = index;
    return plan;
}

Plan WithFailingImageInfo()
{
    Plan plan;
    plan.failImageInfo = TRUE;
    return plan;
}

TEST_F(TwainAcquirerTest, TransferLoopTakesSkipsAndCancelsAsAsked)
{
    const TransferCase cases[] = {
        {"all", Plan{}, {}, {0, 1, 2}, 0},
        {"second skipped", Plan{}, {CTwainAcquirer::kTransfer, CTwainAcquirer::kSkip}, {0, 2}, 0},
        {"cancel at the second", Plan{}, {CTwainAcquirer::kTransfer, CTwainAcquirer::kCancelAll}, {0}, 1},
        {"second transfer cancelled by the source", WithCancelledImage(1), {}, {0, 2}, 0},
        {"image information fails", WithFailingImageInfo(), {}, {}, 1},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.plan);
        CRecordingAcquirer acquirer;
        acquirer.m_choices.assign(c.choices.begin(), c.choices.end());
        ASSERT_TRUE(acquirer.InitTwain(m_window.Handle()));
        ASSERT_TRUE(acquirer.Acquire(-1));
        RunMessages(acquirer);

        ASSERT_EQ(c.pictures.size(), acquirer.m_pictures.size());
        for (size_t i = 0; i < c.pictures.size(); ++i) ExpectPicture(acquirer.m_pictures[i], c.pictures[i]);
        const Log log = ReadLog();
        EXPECT_EQ(c.resets, log.resets);
        EXPECT_EQ(0, log.pending);
        // A cancelled transfer's handle is not the client's to free.
        EXPECT_TRUE(log.keptHandleValid);
    }
}

TEST_F(TwainAcquirerTest, FailedImageInformationLeavesTheProgramResponsive)
{
    Configure(WithFailingImageInfo());
    CRecordingAcquirer acquirer;
    ASSERT_TRUE(acquirer.InitTwain(m_window.Handle()));
    ASSERT_TRUE(acquirer.Acquire(-1));
    RunMessages(acquirer);
    EXPECT_TRUE(acquirer.m_pictures.empty());

    // Messages that are not the source's go on to their windows.
    ::PostMessageW(m_window.Handle(), WM_NULL, 0, 0);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, m_window.Handle(), WM_NULL, WM_NULL, PM_REMOVE));
    EXPECT_FALSE(acquirer.ProcessMessage(msg));
}

TEST_F(TwainAcquirerTest, ASourceRefusingTheSignedCountGetsItsOwnCountBack)
{
    Plan plan;
    plan.checkStatusOnCount = TRUE;
    plan.currentCount = 3;
    Configure(plan);
    CRecordingAcquirer acquirer;
    ASSERT_TRUE(acquirer.InitTwain(m_window.Handle()));
    ASSERT_TRUE(acquirer.Acquire(-1));
    const Log log = ReadLog();
    EXPECT_EQ(2, log.countsSet);
    EXPECT_EQ(TWTY_UINT16, log.lastCountType);
    EXPECT_EQ(3, log.lastCount);
    EXPECT_EQ(3, acquirer.GetImageCount());
    RunMessages(acquirer);
    EXPECT_EQ(size_t(kPictures), acquirer.m_pictures.size());
}

TEST_F(TwainAcquirerTest, ASourceAskingToCloseIsClosedAndOpensAgainOnTheNextAcquire)
{
    Plan plan;
    plan.closeAfterRun = TRUE;
    Configure(plan);
    CRecordingAcquirer acquirer;
    ASSERT_TRUE(acquirer.InitTwain(m_window.Handle()));
    ASSERT_TRUE(acquirer.Acquire(-1));
    RunMessages(acquirer);
    EXPECT_EQ(size_t(kPictures), acquirer.m_pictures.size());
    EXPECT_FALSE(acquirer.IsSourceEnabled());
    EXPECT_FALSE(acquirer.IsSourceOpen());
    Log log = ReadLog();
    EXPECT_EQ(1, log.disables);
    EXPECT_EQ(1, log.closes);

    ASSERT_TRUE(acquirer.Acquire(-1));
    RunMessages(acquirer);
    EXPECT_EQ(size_t(2 * kPictures), acquirer.m_pictures.size());
    log = ReadLog();
    EXPECT_EQ(2, log.opens);
}

TEST_F(TwainAcquirerTest, WithoutAParentWindowEveryOperationFailsQuietly)
{
    CRecordingAcquirer acquirer;
    EXPECT_FALSE(acquirer.InitTwain(nullptr));
    EXPECT_FALSE(acquirer.Acquire(-1));
    EXPECT_FALSE(acquirer.SelectSource());
    EXPECT_EQ(TWRC_FAILURE, acquirer.GetLastReturnCode());
    EXPECT_EQ(0, ReadLog().opens);
}

// The main window is the scanner's client: its scan command enables the
// source with its own dialog, the window's message handling feeds the
// source, and every picture becomes a document of its own.
class MainFrameScanTest : public ShellTest {
protected:
    static void SetUpTestSuite()
    {
        ShellTest::SetUpTestSuite();
        InstallTestSource();
    }
};

TEST_F(MainFrameScanTest, TheScanCommandMakesADocumentOfEveryPicture)
{
    ASSERT_TRUE(s_configure);
    Configure(Plan{});
    CMainFrame* frame = Frame();
    ASSERT_TRUE(frame->IsManagerLoaded()) << "the main window did not start the scanner client";
    const int before = frame->GetDocCount();
    frame->SendMessage(WM_COMMAND, ID_TWAIN_ACQUIRE);
    ASSERT_TRUE(frame->IsSourceEnabled());
    MSG msg;
    for (int round = 0; round < 200 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++round) {
        if (frame->PreTranslateMessage(&msg)) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(frame->GetDocCount(), before + kPictures);
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(nullptr, active);
    CDemoDoc* last = DYNAMIC_DOWNCAST(CDemoDoc, active->GetActiveDocument());
    ASSERT_NE(nullptr, last);
    ASSERT_NE(nullptr, last->GetBackgroundImage());
    EXPECT_EQ(LONG(last->GetBackgroundImage()->GetWidth()), PictureWidth(kPictures - 1));
    frame->DisableSource();
}

// What the manager's chooser and the main window were while it showed.
struct ChooserSeen {
    HWND chooser = nullptr;
    HWND owner = nullptr;
    BOOL frameEnabled = TRUE;
    RECT rect{};
    int ticks = 0;
    int ticksOpen = 0;
};

ChooserSeen s_seen;
HWND s_frame = nullptr;

HWND ShownDialogOfThisThread()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM result) -> BOOL {
            wchar_t name[16] = {0};
            ::GetClassNameW(window, name, 16);
            if (window == s_frame || !::IsWindowVisible(window) || wcscmp(name, L"#32770") != 0) return TRUE;
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A timer of the thread, run by the chooser's own modal loop: notes what
// shows, then cancels the chooser as a user would (and ends it if Cancel
// did nothing within a bound); gives up when no chooser came in ten seconds.
void CALLBACK WatchChooser(HWND, UINT, UINT_PTR id, DWORD)
{
    ++s_seen.ticks;
    const HWND chooser = ShownDialogOfThisThread();
    if (!chooser) {
        if (s_seen.chooser || s_seen.ticks > 500) ::KillTimer(nullptr, id);
        return;
    }
    if (!s_seen.chooser) {
        s_seen.chooser = chooser;
        s_seen.owner = ::GetWindow(chooser, GW_OWNER);
        s_seen.frameEnabled = ::IsWindowEnabled(s_frame);
        ::GetWindowRect(chooser, &s_seen.rect);
        ::PostMessageW(chooser, WM_COMMAND, IDCANCEL, 0);
    } else if (++s_seen.ticksOpen == 100) {
        ::EndDialog(chooser, IDCANCEL);
    }
}

TEST_F(MainFrameScanTest, TheSourceChooserIsModalToTheMainWindow)
{
    CMainFrame* frame = Frame();
    ASSERT_TRUE(frame->IsManagerLoaded());
    s_frame = frame->m_hWnd;
    s_seen = ChooserSeen{};
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->SetWindowPos(nullptr, 100, 80, 700, 500, SWP_NOZORDER);
    frame->SetActiveWindow();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, WatchChooser);
    frame->SendMessage(WM_COMMAND, ID_TWAIN_SELECT_SOURCE);
    ::KillTimer(nullptr, timer);

    ASSERT_TRUE(s_seen.chooser) << "no chooser showed";
    EXPECT_EQ(frame->m_hWnd, s_seen.owner) << "the chooser is not the main window's";
    EXPECT_FALSE(s_seen.frameEnabled) << "the main window took input beside the chooser";
    RECT area;
    frame->GetWindowRect(&area);
    const RECT& r = s_seen.rect;
    EXPECT_NEAR((area.left + area.right) / 2, (r.left + r.right) / 2, 2) << "not over the main window's middle";
    EXPECT_NEAR((area.top + area.bottom) / 2, (r.top + r.bottom) / 2, 2) << "not over the main window's middle";
    // Closed: the main window takes the keys again.
    EXPECT_FALSE(::IsWindow(s_seen.chooser));
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(frame->m_hWnd, ::GetActiveWindow());
}

}  // namespace

}  // namespace twaintest
