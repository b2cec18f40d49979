// The mode tab page in a real window over a program folder of test
// pictures: the tabs following documents, tab clicks, the layout and skins
// by the page's width, the mode's picture, the help page, and a page without
// its pictures, a main window or a document.
#include "SidebarTestApp.h"

#include "TestFiles.h"
#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/TopTabBar.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using sidebartest::CRecordingFrame;

namespace {

// Indexed by mode: the click and layout tests take entry n as the tab of mode n.
const UINT kTabIds[] = {1124, 1143, 1286, 1337, 1349, 1158};
const UINT kHelpId = 1568;
// The layout test writes the same 42 out in its expected tab rectangles, so both must change
// together.
const int kTabBarHeight = 42;

// The test pictures' colours: each mode's frame of the mode picture, the
// background, and the wide and narrow tab skins.
const COLORREF kModeColors[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200),
                                RGB(200, 200, 0), RGB(0, 200, 200), RGB(200, 0, 200)};
// No two test colours are equal, and none is the 0xF3F3F3 of a page without pictures, so a single
// pixel tells which picture was drawn.
const COLORREF kBackgroundColor = RGB(90, 60, 30);
const COLORREF kWideColor = RGB(250, 120, 10);
const COLORREF kNarrowColor = RGB(10, 120, 250);
const int kModeFrameWidth = 20;
const int kModePictureHeight = 30;

using sidebartest::Rgb;

// Writes one row of equally wide frames, one for each colour given. Pixel x belongs to frame x /
// frameWidth: with frames 20 wide, x = 45 falls in frame 2.
void SavePicture(const std::string& folder, const char* name, const std::vector<COLORREF>& frameColors, int frameWidth,
                 int height)
{
    CDibImage picture(DWORD(frameWidth * int(frameColors.size())), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) picture.SetPixelColor(x, y, frameColors[size_t(x / frameWidth)]);
    // A failed ASSERT_TRUE leaves only this helper, which must return void for it. The test is
    // marked as failed, but the folder's constructor goes on with the next picture.
    ASSERT_TRUE(picture.Save(CString::FromUtf8((folder + "\\data\\images\\" + name).c_str()), 4)) << name;
}

// A program folder with the page's pictures; the tab skins are one colour
// for all frames, wide and narrow apart.
class TestProgramFolder {
public:
    // Runs while the fixture is constructed, before SetUp points the program folder here.
    // CreateDirectoryW makes one level at a time, so data has to come before data\images.
    TestProgramFolder()
    {
        ::CreateDirectoryW(CString::FromUtf8((m_dir.Path() + "\\data").c_str()), nullptr);
        ::CreateDirectoryW(CString::FromUtf8((m_dir.Path() + "\\data\\images").c_str()), nullptr);
        SavePicture(m_dir.Path(), "TopTab_Mode.png", std::vector<COLORREF>(std::begin(kModeColors), std::end(kModeColors)),
                    kModeFrameWidth, kModePictureHeight);
        SavePicture(m_dir.Path(), "TopTabBG.png", {kBackgroundColor}, 8, 8);
        // Each skin is saved twice, the "_sm" file in the narrow colour. All seven frames share
        // one colour, so the pixel check does not depend on which frame a tab draws for its state.
        for (const char* skin : {"BaseAdjust", "CameraRevise", "SuperRestore", "OriginalCompose", "DigitalDarkroom", "TextArt"}) {
            SavePicture(m_dir.Path(), (std::string(skin) + ".png").c_str(), std::vector<COLORREF>(7, kWideColor), 20, 20);
            SavePicture(m_dir.Path(), (std::string(skin) + "_sm.png").c_str(), std::vector<COLORREF>(7, kNarrowColor), 20, 20);
        }
    }
    CString Path() const { return CString::FromUtf8(m_dir.Path().c_str()); }

private:
    testsupport::TempDir m_dir;
};

// The main window as the page reaches it: the pages it was asked to show,
// and the documents it registers, which it tells of a closing document as
// the real one does.
class CRecordingLink : public CMainFrameLink {
public:
    std::vector<int> m_shown;  // kinds asked for with show 1
    // Not owned. It stays null until SetUp has created the page, and calls arriving before that
    // reach no page.
    CSideBarDlg* m_page = nullptr;
    std::vector<CDemoDoc*> m_docs;

    void AddDocument(CDemoDoc* doc) override { m_docs.push_back(doc); }
    void RemoveDocument(CDemoDoc* doc) override
    {
        // Erased first, so that the test for an empty list below already leaves this document out.
        // With two documents listed, the first to close sends 0x4 with its own pointer and the
        // second sends 0x1 with null.
        m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), doc), m_docs.end());
        if (m_page) m_page->OnDocUpdate(m_docs.empty() ? 0x1 : 0x4, m_docs.empty() ? nullptr : doc);
    }
    void BroadcastToBars(int code, CDemoDoc* doc) override
    {
        if (m_page) m_page->OnDocUpdate(unsigned(code), doc);
    }
    // No page is really shown; the tests compare the recorded kinds, in order. Calls with another
    // show value are left out of the list.
    void ShowPanel(int kind, int show) override
    {
        if (show == 1) m_shown.push_back(kind);
    }
    BOOL IsFunctionBarVisible() override { return TRUE; }
    CPreviewZoom* GetActivePanelZoom() override { return nullptr; }
};

// Counts the requests for the guide and opens nothing.
class CHelpCountingShell : public CAppShell {
public:
    int m_helpPages = 0;
    void OpenQuickGuide() override { ++m_helpPages; }
};

class TopTabBarTest : public ::testing::Test {
protected:
    // The folder, link and shell are in place before Create, so the page finds them from its first
    // message on. The old folder is kept for TearDown.
    void SetUp() override
    {
        m_oldFolder = g_strAppFolder;
        g_strAppFolder = m_folder.Path();
        SetMainFrameLink(&m_link);
        SetAppShell(&m_shell);
        // Room for the widest page.
        m_frame.SetWindowPos(nullptr, 0, 0, 1100, 200, SWP_NOZORDER);
        ASSERT_TRUE(m_page.Create(CTopTabBar::IDD, &m_frame));
        m_link.m_page = &m_page;
        m_page.Place(0, 0, 1000, kTabBarHeight);
        // Whatever was recorded while the page was created and placed does not count, so each test
        // starts with an empty list.
        m_link.m_shown.clear();
    }
    // The window goes while the link and shell are still installed. The cache is cleared so that
    // no picture from this test's folder is handed to the next test under the same name.
    void TearDown() override
    {
        m_page.DestroyWindow();
        SetAppShell(nullptr);
        SetMainFrameLink(nullptr);
        g_imageCache.Clear();
        g_strAppFolder = m_oldFolder;
    }

    // The selected tab's mode; -1 when none or several are.
    int SelectedTab() const
    {
        int selected = -1;
        for (int mode = 0; mode < CTopTabBar::kModeCount; ++mode) {
            if (!m_page.GetTab(mode).GetCheck()) continue;
            // A second checked tab spoils the answer, so comparing with one mode also proves that
            // the other tabs are unchecked.
            if (selected >= 0) return -1;
            selected = mode;
        }
        return selected;
    }
    // Pressed and released in its middle, as a user clicks it once it is
    // painted.
    void Click(UINT id)
    {
        // The mouse messages go to the button itself. A tab of 124 by 42 is clicked at (62, 21),
        // and the final pump lets posted messages finish before the test reads the result.
        HWND button = m_page.GetDlgItem(int(id))->m_hWnd;
        ::UpdateWindow(button);
        RECT r;
        ::GetClientRect(button, &r);
        testsupport::Mouse(button, WM_LBUTTONDOWN, r.right / 2, r.bottom / 2, MK_LBUTTON);
        testsupport::Mouse(button, WM_LBUTTONUP, r.right / 2, r.bottom / 2);
        testsupport::PumpPending();
    }
    // In the page's client coordinates, so the expected rectangles do not depend on where the
    // frame stands on the screen.
    CRect ControlRect(UINT id)
    {
        CRect r;
        m_page.GetDlgItem(int(id))->GetWindowRect(&r);
        m_page.ScreenToClient(&r);
        return r;
    }
    // Repaints the page and its children at once, so the capture shows the present mode and not an
    // earlier painting.
    testsupport::Capture Paint()
    {
        ::RedrawWindow(m_page.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        testsupport::PumpPending();
        return testsupport::CaptureClient(m_page.m_hWnd);
    }
    // Setting the two fields tells the page nothing; a test hands the document over with
    // OnDocUpdate.
    std::unique_ptr<CDemoDoc> Document(int mode, int kind)
    {
        auto doc = std::make_unique<CDemoDoc>();
        doc->m_nMode = mode;
        doc->m_nPanelKind = kind;
        return doc;
    }

    // Members are destroyed in reverse order: the page before its parent frame, and both before
    // the link, the shell and the folder they use.
    TestProgramFolder m_folder;
    CString m_oldFolder;
    CRecordingLink m_link;
    CHelpCountingShell m_shell;
    CRecordingFrame m_frame;
    CTopTabBar m_page;
};

TEST_F(TopTabBarTest, StartsInTheFirstModeWithItsTabSelected)
{
    EXPECT_EQ(m_page.GetMode(), 0);
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(m_page.GetName(), CString(L"TopTabBar"));
}

TEST_F(TopTabBarTest, TheTabsFollowTheActiveDocumentsModeAndPage)
{
    auto textArt = Document(5, 15);
    auto plain = Document(0, 5);
    auto framed = Document(3, 10);
    // The steps run in order on one page. Coming back to the text-art document must bring back 5
    // and 15, which shows that the visit to the plain one did not overwrite them. The framed
    // document has kind 10, not mode 3's own page 8, and 10 is what must be shown.
    const struct {
        unsigned code;
        CDemoDoc* doc;
        int tab, shown;
    } steps[] = {
        {0x2, textArt.get(), 5, 15}, {0x2, plain.get(), 0, 5},  {0x2, textArt.get(), 5, 15},
        {0x2, framed.get(), 3, 10},  {0x10, plain.get(), 0, 5}, {0x1, nullptr, 0, 5},
    };
    for (const auto& s : steps) {
        // Cleared for each step, so exactly one page must be shown for each update.
        m_link.m_shown.clear();
        m_page.OnDocUpdate(s.code, s.doc);
        EXPECT_EQ(SelectedTab(), s.tab) << s.tab;
        EXPECT_EQ(m_link.m_shown, std::vector<int>{s.shown}) << s.tab;
        EXPECT_EQ(m_page.GetDocument(), s.doc);
    }
    // Each document kept its own mode and page.
    EXPECT_EQ(framed->m_nMode, 3);
    EXPECT_EQ(framed->m_nPanelKind, 10);
    EXPECT_EQ(textArt->m_nPanelKind, 15);
}

TEST_F(TopTabBarTest, OtherChangesLeaveTheTabsAlone)
{
    auto doc = Document(4, 14);
    // Had any of these codes taken the document over, tab 4 would be selected.
    for (unsigned code : {0x20u, 0x80u, 0x180u, 0x400u, 0x800u}) m_page.OnDocUpdate(code, doc.get());
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(m_page.GetDocument(), nullptr);
    EXPECT_TRUE(m_link.m_shown.empty());
}

TEST_F(TopTabBarTest, ClicksSwitchModesButTheSelectedTabOnlyLeavesAMaterialPage)
{
    // Mode 3's own page is kind 8. From {3, 10} a click on tab 3 shows 8 and stores it in the
    // document, while from {3, 8} the same click shows nothing. A click on another tab goes to
    // that tab's own page whatever the old kind was: {3, 11} with tab 1 ends in mode 1, kind 6.
    const struct {
        int mode, kind;  // the document's before the click
        int clicked;
        std::vector<int> shown;
        int modeAfter, kindAfter;
    } cases[] = {
        {0, 5, 0, {}, 0, 5},         {5, 15, 5, {}, 5, 15},       {3, 8, 3, {}, 3, 8},
        {3, 10, 3, {8}, 3, 8},       {3, 12, 3, {8}, 3, 8},       {0, 5, 4, {14}, 4, 14},
        {3, 11, 1, {6}, 1, 6},       {5, 15, 3, {8}, 3, 8},       {2, 7, 5, {15}, 5, 15},
    };
    for (const auto& c : cases) {
        auto doc = Document(c.mode, c.kind);
        m_page.OnDocUpdate(0x2, doc.get());
        // Taking the document over has shown its page; only what the click shows is to be
        // compared.
        m_link.m_shown.clear();
        Click(kTabIds[c.clicked]);
        EXPECT_EQ(m_link.m_shown, c.shown) << c.mode << "/" << c.kind << " clicked " << c.clicked;
        EXPECT_EQ(doc->m_nMode, c.modeAfter) << c.mode << "/" << c.kind << " clicked " << c.clicked;
        EXPECT_EQ(doc->m_nPanelKind, c.kindAfter) << c.mode << "/" << c.kind << " clicked " << c.clicked;
        EXPECT_EQ(SelectedTab(), c.modeAfter) << c.mode << "/" << c.kind << " clicked " << c.clicked;
        // The page lets the document go before the end of this round destroys it.
        m_page.OnDocUpdate(0x1, nullptr);
    }
}

TEST_F(TopTabBarTest, WithoutADocumentTheTabsShowEachModesOwnPage)
{
    // The second click on tab 3 finds it selected and shows nothing, so five clicks give four
    // kinds.
    for (int clicked : {3, 3, 5, 2, 0}) Click(kTabIds[clicked]);
    EXPECT_EQ(m_link.m_shown, (std::vector<int>{8, 15, 7, 5}));
    EXPECT_EQ(SelectedTab(), 0);
}

TEST_F(TopTabBarTest, AClosedDocumentIsNoLongerWrittenTo)
{
    // Outlives the closing document, so that its own end can come later, while the page holds yet
    // another one.
    auto other = Document(0, 5);
    auto closing = Document(3, 10);
    m_page.OnDocUpdate(0x2, closing.get());
    closing.reset();  // the main window tells the bars it closes
    EXPECT_EQ(m_page.GetDocument(), nullptr);
    m_link.m_shown.clear();
    // The page holds no document now: the click must write to none and still show mode 1's own
    // page, 6.
    Click(kTabIds[1]);
    EXPECT_EQ(m_link.m_shown, std::vector<int>{6});
    // Another document closing leaves the bar's own alone.
    auto kept = Document(2, 7);
    m_page.OnDocUpdate(0x2, kept.get());
    other.reset();
    EXPECT_EQ(m_page.GetDocument(), kept.get());
}

TEST_F(TopTabBarTest, ModesOutOfRangeAreTheFirstAndNoMainWindowShowsNothing)
{
    // Mode 9 lies past the last of the six. The document itself is corrected to mode 0, and its
    // kind 14 gives way to that mode's page 5.
    auto doc = Document(9, 14);
    m_page.OnDocUpdate(0x2, doc.get());
    EXPECT_EQ(SelectedTab(), 0);
    EXPECT_EQ(doc->m_nMode, 0);
    EXPECT_EQ(doc->m_nPanelKind, 5);
    EXPECT_EQ(m_link.m_shown, std::vector<int>{5});

    // During start-up there is no main window yet: the tabs still switch.
    SetMainFrameLink(nullptr);
    m_page.SetMode(-2);
    EXPECT_EQ(SelectedTab(), 0);
    m_page.SetMode(4);
    EXPECT_EQ(SelectedTab(), 4);
    // The document still receives mode 4's page, 14, although the list keeps just the 5 recorded
    // before the link was removed.
    EXPECT_EQ(doc->m_nPanelKind, 14);
    EXPECT_EQ(m_link.m_shown, std::vector<int>{5});
}

TEST_F(TopTabBarTest, WideAndNarrowPagesLayOutAndSkinTheTabs)
{
    // The tabs stand side by side from x = 183. At width 1000 the tab of mode 2 runs from 431 to
    // 555, at 900 from 361 to 450. The change of layout lies above 960, and the last case goes
    // back to 1000 to show that a page can become wide again.
    const struct {
        int width, tabWidth;
        COLORREF skin;
    } cases[] = {{1000, 124, kWideColor}, {900, 89, kNarrowColor}, {960, 89, kNarrowColor}, {1000, 124, kWideColor}};
    for (const auto& c : cases) {
        m_page.Place(0, 0, c.width, kTabBarHeight);
        for (int mode = 0; mode < CTopTabBar::kModeCount; ++mode)
            EXPECT_EQ(ControlRect(kTabIds[mode]), CRect(183 + mode * c.tabWidth, 0, 183 + (mode + 1) * c.tabWidth, 42))
                << c.width << " mode " << mode;
        // The help button keeps its distance from the right edge: 965 to 995 on a page 1000 wide.
        EXPECT_EQ(ControlRect(kHelpId), CRect(c.width - 35, 2, c.width - 5, 32)) << c.width;
        const testsupport::Capture shot = Paint();
        ASSERT_EQ(shot.width, c.width);
        // The middle of an unselected tab shows its skin.
        EXPECT_EQ(shot.At(183 + c.tabWidth + c.tabWidth / 2, 21), Rgb(c.skin)) << c.width;
    }
}

TEST_F(TopTabBarTest, ThePageShowsTheModesFrameOfTheModePicture)
{
    // The order jumps forward and back, so each picture must come from the mode just set and not
    // from a step to the next frame.
    for (int mode : {0, 4, 5, 1}) {
        m_page.SetMode(mode);
        const testsupport::Capture shot = Paint();
        // The same rectangle, 123 by 30, for every mode. The three samples are its middle and
        // points just inside two opposite corners, so the frame, only 20 wide in the file, has to
        // fill it all.
        EXPECT_EQ(m_page.GetIndicatorRect(), CRect(22, 6, 145, 36)) << mode;
        EXPECT_EQ(shot.At(83, 21), Rgb(kModeColors[mode])) << mode;
        EXPECT_EQ(shot.At(23, 7), Rgb(kModeColors[mode])) << mode;
        EXPECT_EQ(shot.At(143, 34), Rgb(kModeColors[mode])) << mode;
        // Around it the background.
        EXPECT_EQ(shot.At(10, 21), Rgb(kBackgroundColor)) << mode;
        EXPECT_EQ(shot.At(83, 3), Rgb(kBackgroundColor)) << mode;
        EXPECT_EQ(shot.At(160, 21), Rgb(kBackgroundColor)) << mode;
    }
}

TEST_F(TopTabBarTest, WithoutItsPicturesThePageStillPaints)
{
    testsupport::TempDir empty;
    // The fixture's page was created with the pictures present, and a cached copy would hide that
    // the folder is empty.
    g_imageCache.Clear();
    // TearDown puts the real folder back, also when an ASSERT ends the test early.
    g_strAppFolder = CString::FromUtf8(empty.Path().c_str());
    CTopTabBar bare;
    ASSERT_TRUE(bare.Create(CTopTabBar::IDD, &m_frame));
    bare.Place(0, 0, 1000, kTabBarHeight);
    bare.SetMode(2);
    ::RedrawWindow(bare.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpPending();
    const testsupport::Capture shot = testsupport::CaptureClient(bare.m_hWnd);
    ASSERT_EQ(shot.width, 1000);
    // The point that shows the mode's picture otherwise has the plain page colour here, and the
    // empty rectangle below tells the same.
    EXPECT_EQ(shot.At(83, 21), 0xF3F3F3u);
    EXPECT_TRUE(bare.GetIndicatorRect().IsRectEmpty());
    EXPECT_EQ(bare.GetMode(), 2);
    bare.DestroyWindow();
}

TEST_F(TopTabBarTest, TheHelpButtonOpensTheLocalHelpPage)
{
    Click(kHelpId);
    EXPECT_EQ(m_shell.m_helpPages, 1);
    // The help button is no tab: clicking it must leave the mode as it was.
    EXPECT_EQ(SelectedTab(), 0);
}

}  // namespace
