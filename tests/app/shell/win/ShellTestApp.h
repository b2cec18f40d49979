// The shell test program's one application object (the program's own
// application class with the system prompt and the message boxes answered
// by the tests), a main frame that records what it tells the bars, and the
// fixture that hosts photo documents in it over a program folder of small
// pictures made by the tests.
#pragma once

#include "TestFiles.h"
#include "app/shell/win/DemoApp.h"
#include "app/shell/win/DemoView.h"
#include "app/shell/win/MainFrame.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxOle.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class CShellTestApp : public CDemoApp {
public:
    struct Message {
        CString text;
        UINT type;
        CString title;
    };
    // What the prompt answers, one per run: the chosen path (empty: Cancel)
    // and the 1-based filter row; the save prompt's JPEG quality.
    struct PromptAnswer {
        CString path;
        int filterIndex;
        int jpegQuality = 95;
    };

    std::vector<Message> m_messages;
    std::deque<int> m_messageAnswers;  // IDOK when none is left
    // The photos a close asked about, and the answers (IDCANCEL when none
    // is left).
    std::vector<CString> m_saveQuestions;
    std::deque<int> m_saveAnswers;
    std::deque<PromptAnswer> m_promptAnswers;
    std::vector<FilePromptRun> m_promptRuns;  // as each prompt started
    std::vector<CString> m_pages;             // web pages asked for
    // The web server every fetch goes to instead of the named one (its
    // port on 127.0.0.1); 0 lets nothing through.
    int m_webPort = 0;
    // What the download dialog answers, one per run: the address and the
    // bytes (none left: the dialog is cancelled).
    std::deque<std::pair<CString, std::string>> m_downloads;

    int MessageBox(LPCTSTR text, UINT type, LPCTSTR title) override;
    int DoMessageBox(LPCTSTR text, UINT type, UINT) override;
    int AskSaveChanges(const CString& photoName) override;
    BOOL RunFilePrompt(FilePromptRun& run) override;
    BOOL ShowsSplash() const override { return FALSE; }
    int GetWebFile(LPCTSTR agentName, LPCTSTR server, int port, LPCTSTR remotePath) override;
    void OpenWebPage(LPCTSTR url) override { m_pages.push_back(url); }
    BOOL RunDownloadDialog(CString& address, std::vector<BYTE>& bytes) override;
    // The companion buffer the import dialog lists.
    CString m_companionFolder;
    CString CompanionBufferPath() const override { return m_companionFolder; }

    // As after start-up: no prompt confirmed yet.
    void ForgetPromptChoice() { m_bPromptConfirmed = FALSE; }
    void SetIdleReleaseDelay(UINT ms) { m_nIdleReleaseDelay = ms; }
    using CDemoApp::PrepareSystem;
    using CDemoApp::StartSession;
    void Clear();
};

extern CShellTestApp g_shellApp;

// Records the change codes and the progress instead of telling bars.
class CRecordingMainFrame : public CMainFrame {
public:
    CRecordingMainFrame() : CMainFrame(FALSE) {}
    std::vector<std::pair<int, CDemoDoc*>> m_broadcasts;
    std::vector<int> m_progress;
    // Told to the bars as well only while a test asks for it.
    bool m_bTellBars = false;
    void BroadcastToBars(int code, CDemoDoc* doc) override
    {
        m_broadcasts.push_back({code, doc});
        if (m_bTellBars) CMainFrame::BroadcastToBars(code, doc);
    }
    // Shown in the bottom bar as well only while a test asks for it; the
    // hook is called once it is.
    bool m_bShowProgress = false;
    std::function<void()> m_onProgress;
    void SetProgress(int percent) override
    {
        m_progress.push_back(percent);
        if (m_bShowProgress) CMainFrame::SetProgress(percent);
        if (m_onProgress) m_onProgress();
    }
    // Whether the window had a menu when it was first shown; -1 before.
    int m_nMenuWhenShown = -1;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const bool showing = (message == WM_SHOWWINDOW && wParam) ||
                             (message == WM_WINDOWPOSCHANGING &&
                              (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW));
        if (showing && m_nMenuWhenShown < 0) m_nMenuWhenShown = ::GetMenu(m_hWnd) != nullptr;
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
    // The window picker's answer: the window on TRUE, Cancel on FALSE.
    BOOL m_bCaptureChosen = FALSE;
    HWND m_captureWindow = nullptr;
    BOOL AskCaptureWindow(HWND& window) override
    {
        window = m_captureWindow;
        return m_bCaptureChosen;
    }
};

// A main window of its own for a test that may close it, made the
// program's main window while it lives; the one before comes back after.
class CSpareMainFrame {
public:
    explicit CSpareMainFrame(CMainFrame* before);
    ~CSpareMainFrame();
    CSpareMainFrame(const CSpareMainFrame&) = delete;
    CSpareMainFrame& operator=(const CSpareMainFrame&) = delete;

    // Null when it could not be made.
    CRecordingMainFrame* Get() const { return m_frame; }
    bool IsOpen() const { return m_window && ::IsWindow(m_window); }

private:
    CMainFrame* m_before;
    CRecordingMainFrame* m_frame = nullptr;
    HWND m_window = nullptr;
};

class ShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // The two halves of SetUpTestSuite, for suites that put files of their
    // own into the program folder before the main window reads it.
    static void MakeProgramFolder();
    static void CreateMainFrame();
    void SetUp() override;
    void TearDown() override;

    // A photo of the size written as PNG and opened as the program opens
    // files: a document with its child frame and view.
    CDemoDoc* OpenPicture(const CDibImage& picture);
    // The file at path (UTF-8) opened as the program opens files.
    static CDemoDoc* OpenFile(const std::string& path);
    static CDemoView* ViewOf(CDemoDoc* doc);
    static CRecordingMainFrame* Frame();
    // The colour the navigator shows for a point of the photo (y from the
    // bottom row) as the screen has it once what was pending is handled: no
    // paint is forced, so the bars must have been told.
    static COLORREF NavigatorShows(const CDibImage& photo, CPoint p);
    // The program folder of the test pictures.
    static const std::string& ProgramFolder();
    // Until pred() holds, with what is pending handled as the program's own
    // loop handles it: each message pre-translated by the application first.
    // At most 500 rounds, each waiting at most 10 ms for a new message.
    static bool HandleUntil(const std::function<bool()>& pred);
};

// Colours of the test program folder's pictures.
const COLORREF kDarkColor = RGB(40, 50, 60);
const COLORREF kLogoColor = RGB(200, 30, 30);
const COLORREF kHintColor = RGB(30, 30, 200);
const int kLogoSize = 60;
const int kHintWidth = 50;
const int kHintHeight = 20;

// The small photo of one colour that the panel tests open.
const COLORREF kSolidPhotoColor = RGB(10, 120, 200);
const int kSolidPhotoWidth = 40;
const int kSolidPhotoHeight = 30;

// A drop source that gives a drag up at once: the press acts as a click.
class CCancelAtOnce : public COleDropSource {
public:
    SCODE QueryContinueDrag(BOOL, DWORD) override { return DRAGDROP_S_CANCEL; }
};

// A file's bytes, written (created or truncated) and read whole by a wide path.
void WriteBytes(const CString& path, const std::string& bytes);
std::string ReadBytes(const CString& path);

// A picture of one colour.
CDibImage SolidPicture(int width, int height, COLORREF color);
// A picture's colour at (x, y from the top; rows are stored bottom up).
COLORREF ColorAt(const CDibImage& image, LONG x, LONG yFromTop);
// Within 3 on each channel: the rounding of a blend or of bicubic sampling.
bool Alike(COLORREF a, COLORREF b);
// The name of the undo step the document's history stands on; empty at none.
CString CurrentStepName(CDemoDoc& doc);
