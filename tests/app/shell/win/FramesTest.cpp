// The main frame, the child frame and the grey background behind them: the
// open-document register, the minimum sizes, the close confirmation and
// the logo and hint pictures.
#include "ShellTestApp.h"

#include "app/shell/win/ChildFrame.h"
#include "app/win/LangText.h"
#include "win/TestWindow.h"

#include <shlobj.h>

namespace {

class FramesTest : public ShellTest {};

// The struct goes in zeroed and the message is sent by hand, so the result holds what the window's
// own handling writes, not the defaults the system fills in before a real resize.
POINT MinTrackSize(CWnd* wnd)
{
    MINMAXINFO info = {};
    wnd->SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&info));
    return info.ptMinTrackSize;
}

TEST_F(FramesTest, ClosingDocumentsTellsTheBarsWhichOneWentAndWhenNoneIsLeft)
{
    CDemoDoc* first = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    CDemoDoc* second = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, Frame()->GetDocCount());
    // Drops whatever opening the two documents sent, so that back() below can only come from a
    // close.
    Frame()->m_broadcasts.clear();

    first->OnCloseDocument();
    ASSERT_FALSE(Frame()->m_broadcasts.empty());
    // While a document remains, the last broadcast is 0x4 with the closed one. Its pointer is
    // compared as an address only, since OnCloseDocument may already have deleted the object.
    EXPECT_EQ(0x4, Frame()->m_broadcasts.back().first);
    EXPECT_EQ(first, Frame()->m_broadcasts.back().second);
    EXPECT_EQ(1, Frame()->GetDocCount());

    second->OnCloseDocument();
    // Closing the last document must end with 0x1 and a null document instead.
    EXPECT_EQ(0x1, Frame()->m_broadcasts.back().first);
    EXPECT_EQ(nullptr, Frame()->m_broadcasts.back().second);
    EXPECT_EQ(0, Frame()->GetDocCount());
}

TEST_F(FramesTest, RegisterIgnoresDocumentsItNeverHad)
{
    // Unlinked first, so that the document made below finds no frame to register with.
    SetMainFrameLink(nullptr);
    {
        CDemoDoc stranger;  // made while no main window listens
        SetMainFrameLink(Frame());
        Frame()->AddDocument(nullptr);
        Frame()->RemoveDocument(nullptr);
        // A valid document that was never added: the count must not fall below 0 and nothing may
        // be broadcast.
        Frame()->RemoveDocument(&stranger);
        EXPECT_EQ(0, Frame()->GetDocCount());
        EXPECT_TRUE(Frame()->m_broadcasts.empty());
        // Unlinked again before the scope ends, so that the stranger is also destroyed with no
        // frame to tell.
        SetMainFrameLink(nullptr);
    }
    SetMainFrameLink(Frame());
}

// A drop of files as the shell hands it over: the names after a DROPFILES
// header, each NUL-ended, and one more NUL.
HDROP MakeDrop(const std::vector<CString>& files)
{
    std::wstring names;
    // append takes each name up to its NUL, so the terminator has to be pushed separately.
    for (const CString& file : files) names.append(file.GetString()).push_back(L'\0');
    // The empty name that ends the list: "a" and "b" become a, NUL, b, NUL, NUL, and size() counts
    // all five.
    names.push_back(L'\0');
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    DROPFILES* header = static_cast<DROPFILES*>(::GlobalLock(block));
    // pFiles is the byte offset from the start of the header to the first name, which is why the
    // names are copied to header + 1.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    memcpy(header + 1, names.data(), names.size() * sizeof(wchar_t));
    ::GlobalUnlock(block);
    // Not freed here: by the shell's convention the window that receives WM_DROPFILES releases the
    // block with DragFinish.
    return HDROP(block);
}

TEST_F(FramesTest, DroppedFilesOpenEachAsADocument)
{
    testsupport::TempDir dir;
    std::vector<CString> files;
    // The second name has a space in it, so splitting the list at anything but the NULs would
    // show.
    for (const char* name : {"one.png", "two words.png"}) {
        CDibImage picture = SolidPicture(10, 10, RGB(5, 5, 5));
        files.push_back(CString::FromUtf8(dir.File(name).c_str()));
        ASSERT_TRUE(picture.Save(files.back(), 4));
    }
    // SendMessage returns after the handler has run, so the counts can be checked without pumping
    // messages.
    Frame()->SendMessage(WM_DROPFILES, WPARAM(MakeDrop(files)), 0);
    EXPECT_EQ(2, Frame()->GetDocCount());
    EXPECT_EQ(2, g_shellApp.GetOpenDocumentCount());
}

TEST_F(FramesTest, MainWindowKeepsItsMinimumSize)
{
    const POINT min = MinTrackSize(Frame());
    EXPECT_EQ(800, min.x);
    EXPECT_EQ(570, min.y);
}

TEST_F(FramesTest, ChildFrameKeepsRoomForAnOpenPanelOnly)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    CFrameWnd* frame = ViewOf(doc)->GetParentFrame();
    // Makes sure the sizes below are asked of the child frame and not of the main one.
    ASSERT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CChildFrame)));
    const POINT plain = MinTrackSize(frame);
    // Only the id is set and no panel is opened, so the minimum has to follow m_nPanelId at the
    // time of each query.
    doc->m_nPanelId = 7;
    const POINT withPanel = MinTrackSize(frame);
    EXPECT_EQ(490, withPanel.x);
    EXPECT_EQ(374, withPanel.y);
    doc->m_nPanelId = 0;
    const POINT after = MinTrackSize(frame);
    // With the id back at 0 the earlier minimum returns; a panel size that stuck would fail here.
    EXPECT_EQ(plain.x, after.x);
    EXPECT_EQ(plain.y, after.y);
    EXPECT_LT(after.x, 490);
}

TEST_F(FramesTest, CloseAsksFirstAndCancelKeepsEverything)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    // The answer has to be queued before WM_CLOSE, because the question is asked and answered
    // inside that SendMessage.
    g_shellApp.m_messageAnswers = {IDCANCEL};
    Frame()->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_EQ(1u, g_shellApp.m_messages.size());
    const CShellTestApp::Message& asked = g_shellApp.m_messages[0];
    // MB_DEFBUTTON2 makes Cancel the default, so a stray Enter does not close the program.
    EXPECT_EQ(UINT(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2), asked.type);
    EXPECT_EQ(g_messageText.GetText(L"MainFrame6"), asked.text);
    EXPECT_EQ(g_messageText.GetText(L"MainFrame7"), asked.title);
    EXPECT_TRUE(::IsWindow(Frame()->m_hWnd));
    EXPECT_EQ(1, Frame()->GetDocCount());
}

// A main window of its own: the hint shows only until the first photo of
// the window's life.
class LogoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        g_shellApp.CloseAllDocuments(FALSE);
        // Painted first while it is not the main window yet, as at start-up.
        g_shellApp.m_pMainWnd = nullptr;
        // Never deleted here: an MFC frame window deletes itself once its window is destroyed,
        // which TearDown does.
        m_frame = new CRecordingMainFrame;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        g_shellApp.CloseAllDocuments(FALSE);
        // Has to come before DestroyWindow, since MFC posts a quit message when the application's
        // main window is destroyed.
        g_shellApp.m_pMainWnd = Frame();
        m_frame->DestroyWindow();
        // Set after the destroy, so that it overrides whatever the second frame left in the link.
        SetMainFrameLink(Frame());
        ShellTest::TearDown();
    }

    CRecordingMainFrame* m_frame = nullptr;
};

TEST_F(LogoTest, EmptyAreaShowsTheLogoAndTheHintUntilAPhotoWasOpen)
{
    CLogoMdi& logo = m_frame->LogoWindow();
    ASSERT_NE(nullptr, logo.m_hWnd);
    // RDW_UPDATENOW repaints before the call returns, so each capture shows the present state and
    // not an older paint.
    auto shoot = [&] {
        logo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        testsupport::PumpPending();
        return testsupport::CaptureClient(logo.m_hWnd);
    };
    CRect client;
    logo.GetClientRect(&client);
    const uint32_t grey = 0xCACACA;
    const uint32_t logoColor = 0xC81E1E, hintColor = 0x1E1EC8;

    const testsupport::Capture before = shoot();
    before.SaveBmp(ProgramFolder() + "\\logo-before.bmp");
    EXPECT_EQ(logoColor, before.At(client.Width() / 2, client.Height() / 2));
    // The logo's edges: centred.
    const int left = (client.Width() - kLogoSize) / 2, top = (client.Height() - kLogoSize) / 2;
    EXPECT_EQ(logoColor, before.At(left, top));
    // One pixel outside the logo. In a client 800 wide, a logo of 200 would start at 300 and cover
    // 300 to 499, leaving 299 and 500 grey.
    EXPECT_EQ(grey, before.At(left - 1, top));
    EXPECT_EQ(logoColor, before.At(left + kLogoSize - 1, top + kLogoSize - 1));
    EXPECT_EQ(grey, before.At(left + kLogoSize, top + kLogoSize - 1));
    // The hint: 10 pixels in from the left, on the bottom edge.
    EXPECT_EQ(hintColor, before.At(10, client.Height() - 1));
    // The hint's opposite corner, its last column and top row; the two checks after it lie one
    // pixel outside, to the left and above.
    EXPECT_EQ(hintColor, before.At(10 + kHintWidth - 1, client.Height() - kHintHeight));
    EXPECT_EQ(grey, before.At(9, client.Height() - 1));
    EXPECT_EQ(grey, before.At(10, client.Height() - kHintHeight - 1));

    // From here the second frame is the application's main window, and its own count below proves
    // that the photo registered there.
    g_shellApp.m_pMainWnd = m_frame;
    CDemoDoc* doc = OpenPicture(SolidPicture(20, 20, RGB(1, 2, 3)));
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(1, m_frame->GetDocCount());
    // Painted once with a photo open: the hint is done with.
    const testsupport::Capture during = shoot();
    EXPECT_EQ(grey, during.At(client.Width() - 2, client.Height() - 2));
    EXPECT_FALSE(logo.ShowsHint());
    // Empties the area again: the logo must come back, while the spot that showed the hint stays
    // grey.
    doc->OnCloseDocument();

    const testsupport::Capture after = shoot();
    EXPECT_EQ(logoColor, after.At(client.Width() / 2, client.Height() / 2));
    EXPECT_EQ(grey, after.At(10, client.Height() - 1));
}

}  // namespace
