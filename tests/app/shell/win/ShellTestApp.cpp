/*
 * Stands in for the user and the network so that the shell can run unattended: each override on
 * the application object logs what was asked, takes an answer from the front of a queue, or falls
 * back to a fixed reply when the queue is empty. The suite set-up builds a temporary program
 * folder and then one main frame, which the tests of a suite share through the globals below.
 * SetUp therefore resets the recorded state before each test and TearDown closes the documents
 * after it. Small helpers make pictures, compare colours and pump messages.
 */
#include "ShellTestApp.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "document/ImagePlacement.h"
#include "document/LayerUndoRecord.h"
#include "sidebars/win/InfoBar.h"
#include "win/TestWindow.h"

#include <cstdio>
#include <cstdlib>

CShellTestApp g_shellApp;

namespace {

testsupport::TempDir* g_programDir = nullptr;
CRecordingMainFrame* g_frame = nullptr;
// Keeps its text after the folder object is deleted; the next MakeProgramFolder overwrites it.
std::string g_programPath;

// The assertion returns from this helper only, so after a failed save the caller still carries on
// with its next step.
void SavePicture(const std::string& folder, const char* name, int width, int height, COLORREF color)
{
    CDibImage picture = SolidPicture(width, height, color);
    ASSERT_TRUE(picture.Save(CString::FromUtf8((folder + "\\data\\images\\" + name).c_str()), 4)) << name;
}

}  // namespace

int CShellTestApp::MessageBox(LPCTSTR text, UINT type, LPCTSTR title)
{
    // Logged before an answer is looked up, so a box nobody planned for still shows in m_messages.
    // With one queued IDNO, the first box returns IDNO and the second IDOK.
    m_messages.push_back({text, type, title ? CString(title) : CString()});
    if (m_messageAnswers.empty()) return IDOK;
    const int answer = m_messageAnswers.front();
    m_messageAnswers.pop_front();
    return answer;
}

int CShellTestApp::AskSaveChanges(const CString& photoName)
{
    m_saveQuestions.push_back(photoName);
    if (m_saveAnswers.empty()) return IDCANCEL;
    const int answer = m_saveAnswers.front();
    m_saveAnswers.pop_front();
    return answer;
}

// Goes through the same log and answer queue as MessageBox; its entries have an empty title.
int CShellTestApp::DoMessageBox(LPCTSTR text, UINT type, UINT) { return MessageBox(text, type, nullptr); }

BOOL CShellTestApp::RunFilePrompt(FilePromptRun& run)
{
    // The copy is taken before the fields below are overwritten, so a test sees what the program
    // proposed, not the answer.
    m_promptRuns.push_back(run);
    if (m_promptAnswers.empty()) return FALSE;
    const PromptAnswer answer = m_promptAnswers.front();
    m_promptAnswers.pop_front();
    // A queued Cancel is used up like any other answer and leaves run unchanged.
    if (answer.path.IsEmpty()) return FALSE;
    run.name = answer.path;
    run.chosen = {answer.path};
    run.filterIndex = answer.filterIndex;
    run.jpegQuality = answer.jpegQuality;
    return TRUE;
}

int CShellTestApp::GetWebFile(LPCTSTR agentName, LPCTSTR, int, LPCTSTR remotePath)
{
    // The requested server and port are dropped; only the agent name and the remote path reach the
    // base class.
    return m_webPort ? CDemoApp::GetWebFile(agentName, L"127.0.0.1", m_webPort, remotePath) : 0;
}

BOOL CShellTestApp::RunDownloadDialog(CString& address, std::vector<BYTE>& bytes)
{
    if (m_downloads.empty()) return FALSE;
    address = m_downloads.front().first;
    bytes.assign(m_downloads.front().second.begin(), m_downloads.front().second.end());
    m_downloads.pop_front();
    return TRUE;
}

// Answers that a test queued but never used are dropped here, or they would answer the prompts of
// the next test.
void CShellTestApp::Clear()
{
    m_downloads.clear();
    m_pages.clear();
    m_webPort = 0;
    m_messages.clear();
    m_messageAnswers.clear();
    m_saveQuestions.clear();
    m_saveAnswers.clear();
    m_promptAnswers.clear();
    m_promptRuns.clear();
}

void WriteBytes(const CString& path, const std::string& bytes)
{
    // A file that can't be opened is skipped silently; the caller gets no sign of it.
    if (FILE* file = _wfopen(path, L"wb")) {
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}

std::string ReadBytes(const CString& path)
{
    std::string bytes;
    if (FILE* file = _wfopen(path, L"rb")) {
        char chunk[256];
        // A 600-byte file arrives as 256, 256 and 88 bytes, and the read of 0 ends the loop. A
        // missing file gives the same empty string as an empty one.
        for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
        fclose(file);
    }
    return bytes;
}

CDibImage SolidPicture(int width, int height, COLORREF color)
{
    CDibImage picture(DWORD(width), DWORD(height), 24);
    // RGBQUAD starts with blue, so RGB(40, 50, 60) is stored as {60, 50, 40, 0}.
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0});
    return picture;
}

COLORREF ColorAt(const CDibImage& image, LONG x, LONG yFromTop)
{
    // In a picture 30 rows high, yFromTop 0 reads stored row 29 and yFromTop 29 reads row 0.
    const RGBQUAD c = image.GetPixelColor(x, LONG(image.GetHeight()) - 1 - yFromTop);
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

bool Alike(COLORREF a, COLORREF b)
{
    // The channel values are promoted to int before subtracting, so the difference may be
    // negative: 200 against 203 passes, 200 against 204 does not.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 3 && std::abs(GetGValue(a) - GetGValue(b)) <= 3 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 3;
}

CString CurrentStepName(CDemoDoc& doc)
{
    POSITION pos = doc.m_layers.GetCurrentHistoryPosition();
    return pos ? doc.m_layers.GetNextHistoryRecord(pos)->m_strCaption : CString();
}

void ShellTest::SetUpTestSuite()
{
    MakeProgramFolder();
    CreateMainFrame();
}

void ShellTest::MakeProgramFolder()
{
    // Parent folders come first below, because CreateDirectoryW makes one level at a time.
    g_programDir = new testsupport::TempDir;
    g_programPath = g_programDir->Path();
    ::CreateDirectoryW(CString::FromUtf8((g_programPath + "\\data").c_str()), nullptr);
    ::CreateDirectoryW(CString::FromUtf8((g_programPath + "\\data\\images").c_str()), nullptr);
    SavePicture(g_programPath, "dark.png", 8, 8, kDarkColor);
    SavePicture(g_programPath, "OpenImg.png", kLogoSize, kLogoSize, kLogoColor);
    SavePicture(g_programPath, "OpenTip.png", kHintWidth, kHintHeight, kHintColor);
    g_strAppFolder = CString::FromUtf8(g_programPath.c_str());
    // The program's own texts, as the build installed them.
    if (const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER")) {
        for (const wchar_t* table : {L"\\FRAME.ini", L"\\LANG.ini"})
            ::CopyFileW(CString::FromUtf8(installed) + table, g_strAppFolder + table, FALSE);
    }
    g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
    g_dialogText.SetSection(L"HEAD");
    g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
    g_messageText.SetSection(L"TULVANE");
}

void ShellTest::CreateMainFrame()
{
    // OLE as the program starts it: the views take drops and the picture
    // pool drags through it.
    AfxOleInit();
    g_shellApp.PrepareSystem();
    g_frame = new CRecordingMainFrame;
    // A failure is not reported here: g_frame stays null and the assertion in SetUp then fails
    // each test.
    if (!g_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        g_frame = nullptr;  // deleted with its window
        return;
    }
    g_shellApp.m_pMainWnd = g_frame;
    g_frame->ShowWindow(SW_SHOWMAXIMIZED);
    testsupport::PumpPending();
}

// Documents close while their frame still exists, and the folder object goes last, once nothing
// here needs its files. The frame object is freed with its window, so it is not deleted here.
void ShellTest::TearDownTestSuite()
{
    g_shellApp.CloseAllDocuments(FALSE);
    g_shellApp.m_pMainWnd = nullptr;
    if (g_frame) g_frame->DestroyWindow();
    g_frame = nullptr;
    g_imageCache.Clear();
    delete g_programDir;
    g_programDir = nullptr;
}

COLORREF ShellTest::NavigatorShows(const CDibImage& photo, CPoint p)
{
    testsupport::PumpPending();
    CNavigatorPanel& navigator = Frame()->GetInfoBar()->Navigator();
    const NavigatorMap& map = navigator.GetMap();
    if (!map.valid) return CLR_INVALID;
    const int width = int(photo.GetWidth()), height = int(photo.GetHeight());
    const ImagePlace place = FitImage(width, height, map.background);
    // Scales the photo point into the fitted picture and flips y. For a 40 by 30 photo placed at
    // (10, 5) with size 80 by 60, point (10, 0) gives x = 10 + 10 * 80 / 40 = 30 and y = 5 + 29 *
    // 60 / 30 = 63.
    const int x = place.x + int(p.x) * place.width / width;
    const int y = place.y + (height - 1 - int(p.y)) * place.height / height;
    const uint32_t rgb = testsupport::CaptureClient(navigator.m_hWnd).At(x, y);
    // The capture holds red in the higher bits and COLORREF in the lowest, so the channels are
    // swapped: 0x28323C becomes RGB(40, 50, 60).
    return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void ShellTest::SetUp()
{
    ASSERT_NE(nullptr, g_frame);
    g_shellApp.Clear();
    g_frame->m_broadcasts.clear();
    g_frame->m_bTellBars = false;
    g_frame->m_progress.clear();
    g_frame->m_bShowProgress = false;
    // A hook left from an earlier test could refer to locals that no longer exist.
    g_frame->m_onProgress = nullptr;
    SetAppShell(&g_shellApp);
    SetMainFrameLink(g_frame);
}

void ShellTest::TearDown()
{
    g_shellApp.CloseAllDocuments(FALSE);
    testsupport::PumpPending();
}

CDemoDoc* ShellTest::OpenPicture(const CDibImage& picture)
{
    static int count = 0;
    // The counter runs on across tests, so no two photos share a file name.
    const std::string path = g_programPath + "\\photo" + std::to_string(++count) + ".png";
    CDibImage copy(picture);
    if (!copy.Save(CString::FromUtf8(path.c_str()), 4)) return nullptr;
    return OpenFile(path);
}

CDemoDoc* ShellTest::OpenFile(const std::string& path)
{
    CDemoDoc* doc = DYNAMIC_DOWNCAST(CDemoDoc, g_shellApp.OpenDocumentFile(CString::FromUtf8(path.c_str())));
    testsupport::PumpPending();
    return doc;
}

CDemoView* ShellTest::ViewOf(CDemoDoc* doc)
{
    // A null document gives a null view, so the result of a failed open can be passed straight in.
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    return pos ? DYNAMIC_DOWNCAST(CDemoView, doc->GetNextView(pos)) : nullptr;
}

CRecordingMainFrame* ShellTest::Frame() { return g_frame; }

const std::string& ShellTest::ProgramFolder() { return g_programPath; }

bool ShellTest::HandleUntil(const std::function<bool()>& pred)
{
    for (int round = 0; round < 500; ++round) {
        testsupport::PumpPending([](MSG& msg) {
            // A message the application takes itself, such as an accelerator key, must not be
            // dispatched a second time.
            if (g_shellApp.PreTranslateMessage(&msg)) return;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        });
        if (pred()) return true;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // One more check, since the condition may have come true during the last wait.
    return pred();
}

CSpareMainFrame::CSpareMainFrame(CMainFrame* before) : m_before(before)
{
    m_frame = new CRecordingMainFrame;
    if (!m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        m_frame = nullptr;  // deleted with its window
        return;
    }
    m_frame->m_bTellBars = true;
    // The handle is kept apart from m_frame because the frame object dies with its window; IsOpen
    // can then ask without touching the object.
    m_window = m_frame->m_hWnd;
    g_shellApp.m_pMainWnd = m_frame;
}

CSpareMainFrame::~CSpareMainFrame()
{
    g_shellApp.CloseAllDocuments(FALSE);
    // If the test has already closed the window, m_frame points to a deleted object and must not
    // be used.
    if (IsOpen()) m_frame->DestroyWindow();
    // A main window's end asks the program to quit.
    MSG quit;
    // A WM_QUIT left in the queue would end a message loop run by a later test.
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // The earlier main window is put back before pumping, so leftover messages are handled with it
    // in place.
    g_shellApp.m_pMainWnd = m_before;
    SetMainFrameLink(m_before);
    testsupport::PumpPending();
}
