// New documents from outside the files, each from the real source: the
// clipboard of the session, the screen, the collage board's answer, the
// scanner's transfer block and a tool dialog's picture. Each source gives one
// document with the expected pixels and title, which its frame's caption
// shows, or, without a picture, none.
#include "ShellTestApp.h"

#include "app/shell/win/CaptureDlg.h"
#include "app/shell/win/KelvaraInfoDlg.h"
#include "app/shell/win/KvinDlg.h"
#include "app/win/LangText.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/LayerDragData.h"
#include "document/win/DemoDocToolDialogs.h"
#include "document/win/LayerDragBlock.h"
#include "skin/win/ZTChildFrame.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Walks the template's list in its own order. Run and several tests take the last entry for the
// newest document, so the order must be kept.
std::vector<CDemoDoc*> Documents()
{
    std::vector<CDemoDoc*> docs;
    CDocTemplate* docTemplate = g_shellApp.DocTemplate();
    // GetNextDoc hands back the document at pos and moves pos on; after the last one pos is null,
    // which ends the loop. An empty list gives an empty vector.
    for (POSITION pos = docTemplate->GetFirstDocPosition(); pos;)
        docs.push_back(DYNAMIC_DOWNCAST(CDemoDoc, docTemplate->GetNextDoc(pos)));
    return docs;
}

// The expected title is built from the program's own text under the key, a format that takes one
// integer, so the tests hold in whatever language the texts are loaded.
CString Counted(const wchar_t* key, int number)
{
    CString title;
    title.Format(g_messageText.GetText(key), number);
    return title;
}

// A global memory block holding the bytes.
HGLOBAL Block(const void* bytes, size_t size)
{
    // The clipboard takes only movable global memory, and such a block has to be locked to get an
    // address to copy to. The caller owns the handle until the clipboard accepts it.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(::GlobalLock(block), bytes, size);
    ::GlobalUnlock(block);
    return block;
}

// The clipboard holding exactly these formats (taken over by the system).
void PutOnClipboard(const std::vector<std::pair<UINT, HGLOBAL>>& entries)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // Once SetClipboardData succeeds the system owns the handle, so nothing here frees it and an
    // entry can be put on the clipboard only once.
    for (const auto& entry : entries) ::SetClipboardData(entry.first, entry.second);
    ::CloseClipboard();
}

// The text the caption of the document's frame shows.
CString FrameCaption(CDemoDoc* doc)
{
    // A document without a view, or a view whose parent frame is of another class, gives the text
    // "(no frame)". The comparison in the test then fails with a readable message instead of
    // reading through a null pointer.
    POSITION pos = doc->GetFirstViewPosition();
    CView* view = pos ? doc->GetNextView(pos) : nullptr;
    auto* frame = view ? DYNAMIC_DOWNCAST(CZTChildFrame, view->GetParentFrame()) : nullptr;
    return frame ? frame->Caption().Text() : CString(L"(no frame)");
}

COLORREF PixelAt(const CDibImage* image, LONG x, LONG y)
{
    // RGBQUAD stores blue first while COLORREF keeps red in its lowest byte, so the colour is
    // rebuilt channel by channel and not copied as a whole.
    const RGBQUAD c = image->GetPixelColor(x, y);
    return RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
}

// Titles carry numbers from a counter in the shared application object, and the dialogs' answers
// are shared too. The fixture therefore sets the counter before each test and takes the answers
// back afterwards, so that tests can run in any order.
class NewDocumentsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        g_shellApp.m_nNewPictureCount = 1;
    }
    void TearDown() override
    {
        // The collage test registers a provider that lives on its own stack. The pointer is
        // cleared here, which also happens when a failed ASSERT leaves the test body early, so no
        // later test calls into a dead object.
        SetToolDialogProvider(nullptr);
        Frame()->m_bCaptureChosen = FALSE;
        ShellTest::TearDown();
    }
    // Runs the command; the document it made, or null when it made none
    // (and then no document was made at all).
    CDemoDoc* Run(UINT command)
    {
        // SendMessage returns after the command handler has finished, and pumping then lets
        // messages it posted be handled. Comparing the counts before and after shows whether a
        // document was made: with 2 before and 3 after, the last of the 3 is returned; with 2 and
        // 2, null.
        const size_t before = Documents().size();
        Frame()->SendMessage(WM_COMMAND, command);
        testsupport::PumpPending();
        const std::vector<CDemoDoc*> after = Documents();
        EXPECT_LE(after.size(), before + 1);
        return after.size() > before ? after.back() : nullptr;
    }
};

TEST_F(NewDocumentsTest, PasteMakesOneTitledDocumentPerClipboardPictureAndNoneWithoutOne)
{
    // The two pictures differ in both size and colour (12 wide and red, 6 wide and green), so the
    // width and one pixel tell which source a paste really used.
    const CDibImage red = SolidPicture(12, 8, RGB(200, 10, 10));
    CDemoDoc* source = OpenPicture(SolidPicture(6, 5, RGB(10, 200, 10)));
    ASSERT_NE(nullptr, source);
    // A photo from a file shows its path; a new picture, its title.
    EXPECT_EQ(source->GetPathName(), FrameCaption(source));
    // The layer drag's block naming the document, and the same document's
    // serial from another process, its address as an older token and a block
    // naming no open document.
    unsigned char named[kLayerDragDataSize], otherProcess[kLayerDragDataSize], noDocument[kLayerDragDataSize];
    // The three blocks differ only in the process id or the serial. The second keeps a valid
    // serial but names another process, and the third names this process with a serial that no
    // open document is expected to have.
    WriteLayerDragData(::GetCurrentProcessId(), source->GetSerial(), named);
    WriteLayerDragData(::GetCurrentProcessId() + 1, source->GetSerial(), otherProcess);
    WriteLayerDragData(::GetCurrentProcessId(), source->GetSerial() + 1000, noDocument);
    const UINT_PTR address = reinterpret_cast<UINT_PTR>(source);
    const char text[] = "only text";
    // The header promises 4000 x 4000 pixels of 24 bits, which is 12,000 bytes a row and
    // 48,000,000 bytes in all, while the block ends right after the header. Paste has to notice
    // this from the block's size.
    const BITMAPINFOHEADER cut = {sizeof(BITMAPINFOHEADER), 4000, 4000, 1, 24};  // no pixels follow
    struct Case {
        const char* what;
        std::vector<std::pair<UINT, HGLOBAL>> entries;
        int width;  // 0: no document
        COLORREF colour;
    } cases[] = {
        {"a device-independent bitmap", {{CF_DIB, CDibImage(red).CopyToHandle()}}, 12, RGB(200, 10, 10)},
        {"text only", {{CF_TEXT, Block(text, sizeof text)}}, 0, 0},
        {"a bitmap block cut short", {{CF_DIB, Block(&cut, sizeof cut)}}, 0, 0},
        {"an open document's block", {{LayerDragFormat(), Block(named, sizeof named)}}, 6, RGB(10, 200, 10)},
        {"another process's block, beside a bitmap",
         {{LayerDragFormat(), Block(otherProcess, sizeof otherProcess)}, {CF_DIB, CDibImage(red).CopyToHandle()}},
         12, RGB(200, 10, 10)},
        {"a block of no open document", {{LayerDragFormat(), Block(noDocument, sizeof noDocument)}}, 0, 0},
        {"a document's address", {{LayerDragFormat(), Block(&address, sizeof address)}}, 0, 0},
        {"a block cut short", {{LayerDragFormat(), Block(named, sizeof named / 2)}}, 0, 0},
    };
    // Counts only the pastes that succeed. Three of the cases make a document, titled 1, 2 and 3,
    // so number ends at 4 and must equal the application's counter: a paste that makes nothing
    // must not use up a number.
    int number = 1;
    for (const Case& c : cases) {
        PutOnClipboard(c.entries);
        CDemoDoc* doc = Run(ID_EDIT_PASTE);
        if (!c.width) {
            EXPECT_EQ(nullptr, doc) << c.what;
            continue;
        }
        ASSERT_NE(nullptr, doc) << c.what;
        EXPECT_EQ(Counted(L"MainFrame5", number++), doc->GetTitle()) << c.what;
        EXPECT_EQ(doc->GetTitle(), FrameCaption(doc)) << c.what;
        const CDibImage* picture = doc->GetBackgroundImage();
        ASSERT_NE(nullptr, picture) << c.what;
        EXPECT_EQ(DWORD(c.width), picture->GetWidth()) << c.what;
        // The point (2, 2) lies inside both the 12 x 8 and the 6 x 5 picture, so one check serves
        // every case.
        EXPECT_EQ(c.colour, PixelAt(picture, 2, 2)) << c.what;
    }
    EXPECT_EQ(number, g_shellApp.m_nNewPictureCount);
}

// The provider answers in place of the dialog, so the command runs without waiting for a user. Two
// boards in a row show that the boards' own number and the pictures' counter both move on.
TEST_F(NewDocumentsTest, CollageBoardIsFilledWithTheColourAndOpacityAndCountsBoardsApart)
{
    struct Provider : CToolDialogProvider {
        BOOL answer = TRUE;
        BOOL AskCollageBoard(CollageBoardChoice& choice) override
        {
            choice.width = 100;
            choice.height = 50;
            choice.color = RGB(30, 60, 90);
            choice.opacityPercent = 50;
            return answer;
        }
    } provider;
    SetToolDialogProvider(&provider);
    for (int board = 0; board < 2; ++board) {
        CDemoDoc* doc = Run(ID_NEW_COLLAGE_BOARD);
        ASSERT_NE(nullptr, doc);
        // The boards are numbered from 0 while the pictures' counter starts at 1, so a title that
        // took its number from the wrong counter would not match.
        EXPECT_EQ(Counted(L"CollageBoard1", board), doc->GetTitle());
        EXPECT_EQ(doc->GetTitle(), FrameCaption(doc));
        const CDibImage* picture = doc->GetBackgroundImage();
        ASSERT_TRUE(picture && picture->AlphaIsValid());
        EXPECT_EQ(100u, picture->GetWidth());
        EXPECT_EQ(50u, picture->GetHeight());
        // The points are the first pixel, the last one of a 100 x 50 picture and one inside, so a
        // fill that stops short of an edge is caught.
        for (const POINT p : {POINT{0, 0}, POINT{99, 49}, POINT{50, 20}}) {
            EXPECT_EQ(RGB(30, 60, 90), PixelAt(picture, p.x, p.y));
            // 50 percent of 255 is 127.5, and the expected alpha is that value rounded down. The
            // colour itself stays unmixed, as the check above shows.
            EXPECT_EQ(127, picture->AlphaGet(p.x, p.y));
        }
    }
    // The pictures' counter grew with each board.
    EXPECT_EQ(3, g_shellApp.m_nNewPictureCount);
    // The provider still fills in a complete choice but returns FALSE, so the return value alone
    // has to stop the board from being made.
    provider.answer = FALSE;
    EXPECT_EQ(nullptr, Run(ID_NEW_COLLAGE_BOARD));
}

TEST_F(NewDocumentsTest, ToolResultAndScannedBlockBecomeCopiesTitledWithTheCounter)
{
    CDibImage result = SolidPicture(9, 7, RGB(1, 2, 250));
    const size_t before = Documents().size();
    // A null picture and an empty one must both leave the documents as they were. They must not
    // use up a number either, since the next title is expected to carry 1.
    Frame()->OpenImageAsDocument(nullptr);
    CDibImage empty;
    Frame()->OpenImageAsDocument(&empty);
    EXPECT_EQ(before, Documents().size());

    Frame()->OpenImageAsDocument(&result);
    ASSERT_EQ(before + 1, Documents().size());
    CDemoDoc* tool = Documents().back();
    EXPECT_EQ(Counted(L"MainFrame15", 1), tool->GetTitle());
    EXPECT_EQ(tool->GetTitle(), FrameCaption(tool));
    EXPECT_NE(&result, tool->GetBackgroundImage());  // a copy; ours is still ours
    EXPECT_EQ(RGB(1, 2, 250), PixelAt(tool->GetBackgroundImage(), 4, 3));

    // The block stays the caller's: it is freed right after the call, and the pixel is read later,
    // so the document must hold its own copy of the pixels.
    HANDLE block = CDibImage(SolidPicture(5, 4, RGB(120, 0, 60))).CopyToHandle();
    CDemoDoc* scanned = Frame()->OpenScannedPicture(block);
    ::GlobalFree(block);
    ASSERT_NE(nullptr, scanned);
    // The scanned picture gets 2 because it shares the counter with the tool's result before it.
    // The null block below makes nothing, so the counter stops at 3.
    EXPECT_EQ(Counted(L"MainFrame8", 2), scanned->GetTitle());
    EXPECT_EQ(scanned->GetTitle(), FrameCaption(scanned));
    EXPECT_EQ(RGB(120, 0, 60), PixelAt(scanned->GetBackgroundImage(), 1, 1));
    EXPECT_EQ(nullptr, Frame()->OpenScannedPicture(nullptr));
    EXPECT_EQ(3, g_shellApp.m_nNewPictureCount);
}

TEST_F(NewDocumentsTest, CaptureTakesTheVisiblePartOfTheChosenWindowOrTheWholeScreen)
{
    // Each column of the client area has its own red, so a column of the
    // picture tells where in the window it came from.
    testsupport::TestWindow window(120, 60, [](HDC dc, const RECT& client) {
        // Red can hold a column number up to 255, so a window this narrow gives each column a red
        // of its own.
        for (int x = client.left; x < client.right; ++x) {
            RECT column = {x, client.top, x + 1, client.bottom};
            HBRUSH brush = ::CreateSolidBrush(RGB(x, 90, 40));
            ::FillRect(dc, &column, brush);
            ::DeleteObject(brush);
        }
    });
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN), screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* what;
        int left;  // where the window is put
    } cases[] = {{"on the screen", 40}, {"partly off the left edge", -30}};
    // The flag says that the picker was confirmed, and m_captureWindow, set in each case, is the
    // window it chose.
    Frame()->m_bCaptureChosen = TRUE;
    int number = 1;
    for (const Case& c : cases) {
        ::SetWindowPos(window.Handle(), HWND_TOP, c.left, 50, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        // The window has just been moved, so its columns must be painted at the new place before
        // the capture reads them.
        ASSERT_TRUE(window.Repaint()) << c.what;
        RECT rect;
        ::GetWindowRect(window.Handle(), &rect);
        // The captured picture begins at the window's outer edge, not at its client area. The
        // client origin in screen coordinates is needed to find a client column in the picture.
        POINT clientOrigin = {0, 0};
        ::ClientToScreen(window.Handle(), &clientOrigin);
        Frame()->m_captureWindow = window.Handle();
        CDemoDoc* doc = Run(ID_SCREEN_CAPTURE);
        ASSERT_NE(nullptr, doc) << c.what;
        EXPECT_EQ(Counted(L"MainFrame9", number++), doc->GetTitle()) << c.what;
        EXPECT_EQ(doc->GetTitle(), FrameCaption(doc)) << c.what;
        const CDibImage* picture = doc->GetBackgroundImage();
        ASSERT_NE(nullptr, picture) << c.what;
        // The part left of the screen is cut off. With the window at -30 this is 0, the picture is
        // 30 columns narrower than the window, and client column 50 would lie at picture column 20
        // if there were no border. At 40 nothing is cut, and the same column would lie at 50.
        const LONG visibleLeft = std::max<LONG>(rect.left, 0);
        EXPECT_EQ(DWORD(rect.right - visibleLeft), picture->GetWidth()) << c.what;
        EXPECT_EQ(DWORD(rect.bottom - rect.top), picture->GetHeight()) << c.what;
        // A column inside the client area: its red is its client x.
        const LONG column = clientOrigin.x + 50 - visibleLeft;
        const LONG row = LONG(picture->GetHeight()) / 2;
        EXPECT_EQ(RGB(50, 90, 40), PixelAt(picture, column, row)) << c.what;
    }

    // Choosing the desktop window stands for the whole screen, so the picture must have the size
    // of the primary screen.
    Frame()->m_captureWindow = ::GetDesktopWindow();
    CDemoDoc* desktop = Run(ID_SCREEN_CAPTURE);
    ASSERT_NE(nullptr, desktop);
    EXPECT_EQ(DWORD(screenWidth), desktop->GetBackgroundImage()->GetWidth());
    EXPECT_EQ(DWORD(screenHeight), desktop->GetBackgroundImage()->GetHeight());

    // A window closed while the picker was up, and Cancel, make nothing.
    HWND gone = ::CreateWindowExW(0, L"STATIC", L"gone", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ::DestroyWindow(gone);
    // The flag is still TRUE here, so only the dead window handle can keep the command from making
    // a document.
    Frame()->m_captureWindow = gone;
    EXPECT_EQ(nullptr, Run(ID_SCREEN_CAPTURE));
    Frame()->m_bCaptureChosen = FALSE;
    // Now the window is a live one and the flag is FALSE, so only the cancelled choice can stop
    // the command.
    Frame()->m_captureWindow = window.Handle();
    EXPECT_EQ(nullptr, Run(ID_SCREEN_CAPTURE));
}

TEST_F(NewDocumentsTest, PickerListsDesktopFirstThenTheTitledVisibleWindowsAndKeepsTheChoice)
{
    testsupport::TestWindow shown(80, 40, [](HDC, const RECT&) {}, L"capture me");
    testsupport::TestWindow hidden(80, 40, [](HDC, const RECT&) {}, L"hidden one");
    ::ShowWindow(hidden.Handle(), SW_HIDE);
    CCaptureDlg dlg(Frame());
    // Create makes the dialog modeless, so the test can read the list and press OK without a modal
    // loop. The dialog must then be destroyed by hand at the end.
    ASSERT_TRUE(dlg.Create(IDD_CAPTURE, Frame()));
    CListBox* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_CAPTURE_LIST));
    ASSERT_NE(nullptr, list);
    CString first;
    list->GetText(0, first);
    EXPECT_EQ(g_messageText.GetText(L"CaptureDlg1"), first);
    EXPECT_EQ(DWORD_PTR(::GetDesktopWindow()), list->GetItemData(0));
    EXPECT_EQ(0, list->GetCurSel());
    // FindString searches the whole list from the top for an entry that begins with the text, and
    // gives -1 when there is none. The result must be above 0 because entry 0 is the desktop.
    const int mine = list->FindString(-1, L"capture me");
    ASSERT_GT(mine, 0);
    EXPECT_EQ(DWORD_PTR(shown.Handle()), list->GetItemData(mine));
    EXPECT_LT(list->FindString(-1, L"hidden one"), 0);

    list->SetCurSel(mine);
    // The message is the one a click on OK sends. The choice is read from the dialog's members
    // afterwards, while the dialog object is still there.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(shown.Handle(), dlg.m_hChosen);
    EXPECT_EQ(CString(L"capture me"), dlg.m_strChosen);
    dlg.DestroyWindow();
}

}  // namespace

namespace {

// Runs one step when the message posted to it comes through a modal loop.
class CPostedStep : public CWnd {
public:
    explicit CPostedStep(std::function<void()> step) : m_step(std::move(step))
    {
        // An invisible window of no size. A real window is needed because a modal loop dispatches
        // posted messages to windows, and this one has to be reached from inside the dialog's
        // loop.
        CreateEx(0, AfxRegisterWndClass(0), L"step", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    }
    // The destructor's body runs before the members go, so the window is gone before m_step is,
    // and no message can call a dead step.
    ~CPostedStep() override { DestroyWindow(); }
    // Posting returns at once and leaves the message in the queue until some loop fetches it.
    // Sending would run the step immediately, before the dialog exists.
    void Post() { PostMessage(WM_APP); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            m_step();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void()> m_step;
};

// The companion program recorded as installed, for as long as it lives.
class InstalledCompanion {
public:
    explicit InstalledCompanion(const CString& program)
    {
        WriteBytes(program, "program");
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Kelvara", 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        // Without the right to write under HKEY_LOCAL_MACHINE the key stays null and Recorded
        // stays false, which the test asserts on before it goes further.
        if (!key) return;
        ::RegSetValueExW(key, L"isrun", 0, REG_SZ, reinterpret_cast<const BYTE*>(LPCTSTR(program)),
                         DWORD((program.GetLength() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
        m_recorded = true;
    }
    // Runs on every way out of the test, a failed ASSERT included, so the key does not stay behind
    // for later tests.
    ~InstalledCompanion() { ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"Software\\Kelvara"); }
    bool Recorded() const { return m_recorded; }

private:
    bool m_recorded = false;
};

// The import dialog among the thread's windows, by its caption.
HWND FindImportDialog()
{
    // The enumeration takes a plain function pointer, so its lambda cannot capture anything. The
    // caption and the result travel through the LPARAM in this struct.
    struct Search {
        CString caption;
        HWND found = nullptr;
    } search{g_dialogText.GetText(L"IDD_KVINDLG")};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND wnd, LPARAM lp) {
            Search& s = *reinterpret_cast<Search*>(lp);
            wchar_t text[128] = {0};
            ::GetWindowTextW(wnd, text, 128);
            // Returning FALSE ends the enumeration at the first visible window with the caption.
            // With no match, found stays null and the caller gets null.
            if (s.caption == text && ::IsWindowVisible(wnd)) s.found = wnd;
            return s.found ? FALSE : TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The import command over a buffer of three BMP pictures of known colours
// and a JPEG, or over a missing buffer: the dialog is driven by messages
// posted before its loop starts (clicks on the grid's cells, then a button),
// and the picked pictures, only they, become documents.
TEST_F(NewDocumentsTest, CompanionPicturesPickedInTheGridBecomeDocuments)
{
    testsupport::TempDir dir;
    const CString folder = CString::FromUtf8(dir.Path().c_str());
    const std::map<CString, COLORREF> colours = {
        {L"red", RGB(220, 20, 20)}, {L"green", RGB(20, 200, 40)}, {L"blue", RGB(30, 40, 210)}};
    for (const auto& picture : colours)
        ASSERT_TRUE(SolidPicture(24, 16, picture.second).Save(folder + L"\\" + picture.first + L".bmp", 1));
    // This file is there to be left out: the folder holds four pictures, yet the grid is expected
    // to list 3.
    ASSERT_TRUE(SolidPicture(24, 16, RGB(1, 1, 1)).Save(folder + L"\\other.jpg", 3));
    InstalledCompanion companion(folder + L"\\Kelvara.exe");
    ASSERT_TRUE(companion.Recorded());

    struct Case {
        const char* what;
        bool missing;                          // the buffer folder is not there
        std::vector<const wchar_t*> picks;     // clicked in turn, later ones with Ctrl
        UINT button;
        const char* expected;  // the documents' pictures by name, sorted
    } cases[] = {
        {"one picked", false, {L"green"}, IDOK, "green"},
        {"two picked, the second with Ctrl", false, {L"red", L"blue"}, IDOK, "blue red"},
        {"picked, then Cancel", false, {L"green"}, IDCANCEL, ""},
        {"nothing picked", false, {}, IDOK, ""},
        {"a missing buffer", true, {}, IDCANCEL, ""},
    };
    CRect work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const Case& c : cases) {
        g_shellApp.m_companionFolder = c.missing ? folder + L"\\missing" : folder;
        // Messages gather in the application object, so they are cleared for each case; the later
        // check counts only this case's own.
        g_shellApp.m_messages.clear();
        bool shown = false, okEnabled = false;
        size_t listed = 0;
        CRect placed, client, grid;
        // The step runs inside the command's modal loop and writes to these locals by reference.
        // That works because the SendMessage below does not return until the dialog has closed.
        CPostedStep step([&] {
            const HWND dlgWnd = FindImportDialog();
            // FromHandlePermanent gives null when no dialog was found. The step then leaves shown
            // false, which is the first thing checked after the command.
            auto* dlg = static_cast<CKvinDlg*>(CWnd::FromHandlePermanent(dlgWnd));
            if (!dlg) return;
            shown = true;
            listed = dlg->m_pictures.size();
            okEnabled = ::IsWindowEnabled(::GetDlgItem(dlgWnd, IDOK)) != FALSE;
            dlg->GetWindowRect(&placed);
            dlg->GetClientRect(&client);
            CWnd* gridWnd = dlg->GetDlgItem(1075);
            gridWnd->GetWindowRect(&grid);
            // The expected place of the grid is given relative to the dialog's client area, so the
            // screen rectangle is converted first.
            dlg->ScreenToClient(&grid);
            auto* thumbnails = static_cast<CThumbnailGrid*>(CWnd::FromHandlePermanent(gridWnd->m_hWnd));
            thumbnails->UpdateWindow();  // laid out at its first paint
            for (size_t i = 0; i < c.picks.size(); ++i) {
                const auto at = std::find_if(dlg->m_pictures.begin(), dlg->m_pictures.end(),
                                             [&](const CompanionPicture& p) { return p.name == c.picks[i]; });
                if (at == dlg->m_pictures.end()) continue;
                // A picture's index in m_pictures is also its cell's index in the grid's layout,
                // so the centre of that cell is where a user would click to pick it.
                const CPoint centre = thumbnails->GetLayout().Cell(int(at - dlg->m_pictures.begin())).CenterPoint();
                // The first click carries no Ctrl and starts a new selection; each later one
                // carries it and adds to the selection, so red and then blue leaves both picked.
                const WPARAM keys = i ? MK_CONTROL : 0;
                thumbnails->PostMessage(WM_LBUTTONDOWN, keys | MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
                thumbnails->PostMessage(WM_LBUTTONUP, keys, MAKELPARAM(centre.x, centre.y));
            }
            // Posted last, so the queued clicks are handled before the button closes the dialog.
            // Sent directly, it would close the dialog with nothing picked.
            dlg->PostMessage(WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
        });
        step.Post();
        const size_t before = Documents().size();
        Frame()->SendMessage(WM_COMMAND, ID_COMPANION_IMPORT);
        testsupport::PumpPending();

        ASSERT_TRUE(shown) << c.what;
        EXPECT_EQ(c.missing ? 0u : 3u, listed) << c.what;
        EXPECT_EQ(!c.missing, okEnabled) << c.what;
        EXPECT_EQ(work, placed) << c.what;
        // The grid keeps 12 pixels free at each side, 36 above and 50 below. In a client area of
        // 800 x 600 it would span from (12, 36) to (788, 550).
        EXPECT_EQ(CRect(12, 36, client.right - 12, client.bottom - 50), grid) << c.what;
        // The bool becomes the expected count: one message for a missing folder, none otherwise.
        ASSERT_EQ(size_t(c.missing), g_shellApp.m_messages.size()) << c.what;
        if (c.missing) {
            EXPECT_EQ(g_messageText.GetText(L"KvinDlg2"), g_shellApp.m_messages[0].text);
            EXPECT_TRUE(g_shellApp.m_messages[0].type & MB_ICONHAND);
        }
        std::vector<CDemoDoc*> made = Documents();
        // New documents are added at the end, so dropping the first ones leaves those that the
        // import made.
        made.erase(made.begin(), made.begin() + before);
        std::vector<std::string> names;
        for (CDemoDoc* doc : made) {
            // Cuts the folder and its backslash off the path, then everything from the first dot:
            // "green.bmp" in the folder gives "green". The name then serves for the title and as
            // the key to the expected colour.
            const CString name = doc->m_strSourcePath.Mid(folder.GetLength() + 1).SpanExcluding(L".");
            names.push_back(name.ToUtf8());
            EXPECT_EQ(L"KVImg: " + name, doc->GetTitle()) << c.what;
            ASSERT_TRUE(colours.count(name)) << c.what;
            EXPECT_EQ(colours.at(name), PixelAt(doc->GetBackgroundImage(), 5, 5)) << c.what;
        }
        // Sorted so that the order in which the documents were opened does not matter: red and
        // blue, picked in that order, are compared as "blue red".
        std::sort(names.begin(), names.end());
        std::string joined;
        for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
        EXPECT_EQ(c.expected, joined) << c.what;
        g_shellApp.CloseAllDocuments(FALSE);
    }
    g_shellApp.m_companionFolder.Empty();
}

TEST_F(NewDocumentsTest, CompanionNoticeShowsItsPictureLinkAndOkWhereTheyBelong)
{
    // The using declarations make the two controls reachable from the test without changing the
    // dialog class.
    class CShown : public CKelvaraInfoDlg {
    public:
        using CKelvaraInfoDlg::m_link;
        using CKelvaraInfoDlg::m_ok;
    } dlg;
    ASSERT_TRUE(dlg.Create(IDD_KELVARAINFO, Frame()));
    EXPECT_EQ(CString(CKelvaraInfoDlg::MakerPage()), dlg.m_link.GetURL());
    struct Placed {
        CWnd& control;
        RECT expected;
    } placed[] = {{dlg.m_ok, {337, 247, 412, 271}}, {dlg.m_link, {18, 234, 278, 246}}};
    // The expected rectangles are in client coordinates, so each control's screen rectangle is
    // converted before it is compared. The OK button, for example, must be 75 wide and 24 high.
    for (const Placed& p : placed) {
        CRect rect;
        p.control.GetWindowRect(&rect);
        dlg.ScreenToClient(&rect);
        EXPECT_EQ(CRect(p.expected), rect);
    }
    // The picture static holds the generated bitmap.
    HWND picture = ::FindWindowExW(dlg.m_hWnd, nullptr, L"Static", nullptr);
    ASSERT_TRUE(picture);
    // STM_GETIMAGE returns the handle of the bitmap the control holds, or null if none was set, so
    // a non-null answer is enough here.
    EXPECT_TRUE(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
    dlg.DestroyWindow();
}

}  // namespace
