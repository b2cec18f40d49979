// The material pages in real windows, over a temporary program folder of
// known materials: the browser's groups and foot buttons, the layout, the
// documents a page works for, choosing materials (overlay mode, missing
// pictures, the composition panel, decorations added as layers), the web
// pages, the return button, custom pictures, Enter and Esc; a screenshot
// of the frame page over the program's own sample materials, and the foot
// buttons' captions on the screen.
#include "SidebarTestApp.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "document/MaterialContainerWriter.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "document/ImageLayer.h"
#include "document/LayerUndoRecord.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/AdorningBar.h"
#include "sidebars/win/PhotoFrameBar.h"
#include "sidebars/win/SceneBar.h"
#include "skin/LinkLabelLogic.h"
#include "skin/win/SkinScrollWnd.h"

#include "TestFiles.h"
#include "driver/ScreenCapture.h"
#include "win/TestWindow.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The material bar's names, for this source's tests alone.
namespace materialbarwintest {

namespace {

namespace fs = std::filesystem;
using namespace materialbar;
using sidebartest::CRecordingFrame;

using testsupport::Narrow;

// A picture with or without an alpha plane.
CDibImage MakePicture(bool alpha)
{
    CDibImage img(40, 30, 24);
    img.Clear(0x60);
    if (alpha) {
        // The plane is made before it is set; the one level, 200, lies below 255, so the picture
        // really is translucent and not just one that carries an opaque plane.
        img.AlphaCreate();
        img.AlphaSet(200);
    }
    return img;
}

void WriteBytes(const fs::path& path, const std::vector<BYTE>& bytes)
{
    // A fatal assertion leaves only this helper: after a failed write the calling SetUp goes on,
    // with the test already marked as failed. The same holds for the ASSERTs in the other void
    // helpers here, such as WriteMaterial, Create and Choose.
    ASSERT_TRUE(testsupport::WriteFileBytes(path.string(), std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

// A thumbnail (JPEG) and, unless it is left out, its full picture (a
// material container of a PNG).
void WriteMaterial(const fs::path& folder, const char* name, bool alpha, bool withPicture = true)
{
    // Parent folders are made as needed, and a folder that is already there is no error, so
    // several materials can share one.
    fs::create_directories(folder);
    // The thumbnail never has an alpha plane, whatever `alpha` says: only the full picture tells
    // whether a material is transparent.
    CDibImage thumbnail = MakePicture(false);
    ASSERT_TRUE(thumbnail.Save((folder / (std::string(name) + ".prs")).wstring().c_str(), 3));
    if (!withPicture) return;
    // The picture takes a detour through a file because Save writes files while PackMaterial wants
    // bytes. The PNG is removed again before the container is written, so the folder ends up with
    // the .prs and the .dct alone.
    const fs::path png = folder / (std::string(name) + ".png.tmp");
    CDibImage full = MakePicture(alpha);
    ASSERT_TRUE(full.Save(png.wstring().c_str(), 4));
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(png.string());
    fs::remove(png);
    WriteBytes(folder / (std::string(name) + ".dct"), PackMaterial(std::vector<BYTE>(bytes.begin(), bytes.end()), 1));
}

void WriteInfo(const fs::path& folder, const std::u16string& text)
{
    // The mark FF FE announces UTF-16 with the low byte first, and each unit is then written in
    // that order: '[' (U+005B) becomes 5B 00. Text and mark have to agree or the names in the file
    // cannot be read.
    std::vector<BYTE> bytes = {0xFF, 0xFE};
    for (char16_t c : text) bytes.push_back(BYTE(c & 0xFF)), bytes.push_back(BYTE(c >> 8));
    WriteBytes(folder / "info.ini", bytes);
}

// Records the page's message boxes and answers its custom-picture prompt.
class CRecordingShell : public CAppShell {
public:
    // The arguments of one prompt. The path is left out because it is only the prompt's answer.
    struct Prompt {
        CString title, filter, extension;
        DWORD flags;
        BOOL preview;
    };
    // Text and box type in the order shown; the third argument of MessageBox is not kept.
    std::vector<std::pair<CString, UINT>> m_messages;
    std::vector<Prompt> m_prompts;
    CString m_answer;  // empty: the prompt is cancelled

    // Answers at once as if OK had been pressed, so no real box waits for a user and the page
    // carries on inside the same call.
    int MessageBox(LPCTSTR text, UINT type, LPCTSTR) override
    {
        m_messages.emplace_back(text, type);
        return IDOK;
    }
    BOOL PromptOpenFile(CString& path, const CString& title, const CString& filter, const CString& extension,
                        DWORD flags, BOOL preview) override
    {
        // Recorded before the answer is looked at, so a cancelled prompt counts too. On
        // cancelling, `path` keeps whatever the caller had in it.
        m_prompts.push_back({title, filter, extension, flags, preview});
        if (m_answer.IsEmpty()) return FALSE;
        path = m_answer;
        return TRUE;
    }
};

// Records the web pages opened; every opening succeeds.
class CRecordingLinkShell : public LinkShell {
public:
    std::vector<CString> m_opened;
    int Open(const CString& target) override
    {
        m_opened.push_back(target);
        // Above 32, the range in which ShellExecute reports success. CFailingLinkShell further
        // down returns 2 to get the opposite.
        return 33;
    }
    bool HtmCommand(CString&) override { return false; }
    int Run(const CString&) override { return 0; }
};

// Records the pages the document and the page ask the main window to show.
class CRecordingFrameLink : public CMainFrameLink {
public:
    std::vector<int> m_shown;
    void AddDocument(CDemoDoc*) override {}
    void RemoveDocument(CDemoDoc*) override {}
    void BroadcastToBars(int, CDemoDoc*) override {}
    // Only requests to show a page are kept; hiding one leaves no trace, so the expected lists
    // hold nothing but the pages brought up.
    void ShowPanel(int kind, int show) override { if (show) m_shown.push_back(kind); }
    BOOL IsFunctionBarVisible() override { return TRUE; }
    CPreviewZoom* GetActivePanelZoom() override { return nullptr; }
};

// The program folder of every test: frames and scenes alike hold
//   "zz" (info.ini: 00-Missing) with C, whose full picture is missing;
//   "more" (info.ini: 01-More, button 1) with B, a picture without alpha;
//   "plain" (no info.ini) with A, a picture with an alpha plane.
// Display indices after the sort: C 0, B 1, A 2.
class MaterialBarTest : public ::testing::Test {
protected:
    // The order proves that the titles decide: by folder name "more" would come first, then
    // "plain", then "zz", but 00-Missing and 01-More put "zz" in front and "more" after it.
    enum { kMissing = 0, kOpaque = 1, kAlpha = 2 };

    static void SetUpTestSuite()
    {
        // The texts come from the program's real LANG.ini, not from the temporary folder. Being a
        // static of the base fixture, this runs for the suite of AdorningBarTest as well.
        const CString program = sidebartest::ProgramFolder();
        g_messageText.SetFile(program + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
    }

    void SetUp() override
    {
        // The folder is a global that outlives the test, so the former value is kept here and put
        // back in TearDown.
        m_savedFolder = g_strAppFolder;
        const fs::path root = fs::path(m_dir.Path());
        for (const char* kind : {"frames", "scene"}) {
            WriteMaterial(root / kind / "zz", "C", false, false);
            WriteMaterial(root / kind / "more", "B", false);
            WriteMaterial(root / kind / "plain", "A", true);
            WriteInfo(root / kind / "zz", u"[Info]\r\nname=00-Missing\r\n");
            WriteInfo(root / kind / "more", u"[Info]\r\nname=01-More\r\nbtnID=1\r\n");
        }
        // The pages are created in the test bodies, after this, so the temporary folder is already
        // in place when they look for their materials.
        g_strAppFolder = CString(root.wstring().c_str());
        SetAppShell(&m_shell);
        SetMainFrameLink(&m_link);
    }

    void TearDown() override
    {
        // The documents go first, while the frame link and the shell are still set. Both are
        // members of this fixture, so the globals pointing at them have to be cleared before the
        // fixture itself is destroyed.
        for (auto& doc : m_docs) doc.reset();
        SetMainFrameLink(nullptr);
        SetAppShell(nullptr);
        // The cache is global too and would otherwise carry this test's pictures into the next
        // one.
        g_imageCache.Trim();
        g_strAppFolder = m_savedFolder;
    }

    // Creates the page in the frame, with its web pages recorded.
    void Create(CMaterialBarDlg& bar)
    {
        ASSERT_TRUE(bar.Create(bar.GetDialogId(), &m_frame));
        // Has to come before the first click on a download link, which would otherwise not go to
        // the recorder. A test that wants another shell sets it after Create, since this line
        // would replace it.
        bar.SetLinkShell(&m_web);
        // This size, 200 by 460, is what the layout tests rely on for pages they do not place
        // again.
        bar.Place(0, 0, 200, 460);
        testsupport::PumpPending();
    }

    // A document on a picture whose left-bar page is `kind`.
    CDemoDoc* NewDoc(int kind)
    {
        // Held by pointer, so the documents stay where they are while the vector grows and the
        // plain pointers handed to the tests remain valid until TearDown.
        m_docs.push_back(std::make_unique<CDemoDoc>());
        CDemoDoc* doc = m_docs.back().get();
        const CDibImage picture = MakePicture(false);
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_NE(nullptr, doc->m_layers.OpenImage(&picture));
        doc->m_nPanelKind = kind;
        return doc;
    }

    // Clicks the item with the display index as a user does.
    static void Choose(CMaterialBarDlg& bar, int index)
    {
        CMaterialPanel& browser = bar.GetBrowser();
        // Selecting starts the reveal of the item's group. The timer messages are then sent
        // directly, so the helper waits for no real timer and the cell stands still when it is
        // clicked.
        browser.SelectItem(index);
        // The group's smooth reveal, to its end.
        for (int i = 0; i < 25; ++i) browser.SendMessage(WM_TIMER, CMaterialPanel::kTimerReveal);
        // Turns an index over all groups into a group and a cell in it; `first` is the index of
        // the current group's first item. With one item in each of the first three groups, index 2
        // passes groups at 0 and 1 and finds cell 0 of the third, since 2 < 2 + 1. Groups without
        // items are passed over by themselves.
        int first = 0, pos = 0;
        while (MaterialGroup* g = browser.GetNextGroup(pos)) {
            if (index < first + g->ItemCount()) {
                // Cells are given in the coordinates of the whole layout, the mouse messages need
                // those of the window: the scroll position is what lies between them. A cell at
                // 500 in a browser scrolled by 350 is clicked at 150.
                const CPoint at = browser.GetLayout().Cell(*g, index - first).CenterPoint() -
                                  CPoint(0, ::GetScrollPos(browser.m_hWnd, SB_VERT));
                testsupport::Mouse(browser.m_hWnd, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
                testsupport::Mouse(browser.m_hWnd, WM_LBUTTONUP, at.x, at.y);
                break;
            }
            first += g->ItemCount();
            // GetNextGroup still returns the last group when it makes `pos` negative, so the test
            // for the end stands after the group has been used. A negative `pos` is not passed in
            // again.
            if (pos < 0) break;
        }
        testsupport::PumpPending();
        // The index was selected before the click as well, so this notices a click that landed on
        // some other item.
        ASSERT_EQ(index, browser.GetSelectedId());
    }

    static void Click(CMaterialBarDlg& bar, int id)
    {
        // The message a button sends its parent when it is clicked, sent directly: no pointer is
        // moved and the control's own state plays no part.
        bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(bar.m_hWnd, id)));
        testsupport::PumpPending();
    }

    // Writes every group as title:items:button with a blank behind it, such as "More:1:1 ". The
    // expected strings therefore end in a blank, and a browser without groups gives "". The title
    // comes without its sorting prefix, "01-More" as "More".
    static std::string Groups(CMaterialPanel& browser)
    {
        std::string s;
        int pos = 0;
        while (MaterialGroup* g = browser.GetNextGroup(pos)) {
            s += Narrow(g->Title()) + ":" + std::to_string(g->ItemCount()) + ":" + std::to_string(g->buttonId) + " ";
            if (pos < 0) break;
        }
        return s;
    }

    // Members are destroyed from the last to the first, so the temporary folder goes after
    // everything that uses it. The pages are locals of the test bodies and are gone before
    // TearDown destroys the documents they may hold.
    testsupport::TempDir m_dir;
    CString m_savedFolder;
    CRecordingShell m_shell;
    CRecordingLinkShell m_web;
    CRecordingFrameLink m_link;
    CRecordingFrame m_frame;
    std::vector<std::unique_ptr<CDemoDoc>> m_docs;
};

TEST_F(MaterialBarTest, TheBrowserListsTheSortedGroupsThenThePagesOwnWithTheirFootButtons)
{
    CPhotoFrameBar frame;
    CSceneBar scene;
    Create(frame);
    Create(scene);
    // A folder without info.ini is titled by its name and offers "download
    // this kind" (2); one whose info.ini names button 1 keeps it.
    EXPECT_EQ("Missing:1:2 More:1:1 plain:1:2 自定义:0:3 下载更多相框:0:0 ", Groups(frame.GetBrowser()));
    // The scene page has no custom group, hence no foot button 3; its caption is expected empty
    // below.
    EXPECT_EQ("Missing:1:2 More:1:1 plain:1:2 下载更多场景:0:0 ", Groups(scene.GetBrowser()));
    const struct {
        CMaterialBarDlg& bar;
        const char* texts[3];
    } cases[] = {
        {frame, {"下载更多该类相框", "下载该类相框", "打开自定义相框"}},
        {scene, {"下载更多该类场景", "下载该类场景", ""}},
    };
    for (const auto& c : cases)
        for (int button = 1; button <= 3; ++button)
            EXPECT_EQ(c.texts[button - 1], Narrow(c.bar.GetBrowser().GetButtonText(button))) << c.bar.GetName().ToUtf8();
    // The first item is selected, the browser sits in its scroll frame.
    EXPECT_EQ(0, frame.GetBrowser().GetSelectedId());
    // Fatal, because the next line would also hold if both sides were null.
    ASSERT_NE(nullptr, frame.GetScrollFrame());
    EXPECT_EQ(frame.GetScrollFrame(), CSkinScrollWnd::FromTarget(frame.GetBrowser().m_hWnd));
}

TEST_F(MaterialBarTest, TheControlsStartAsTheirPageSays)
{
    CPhotoFrameBar frame;
    CSceneBar scene;
    Create(frame);
    Create(scene);
    for (CMaterialBarDlg* bar : {static_cast<CMaterialBarDlg*>(&frame), static_cast<CMaterialBarDlg*>(&scene)}) {
        EXPECT_EQ(BST_CHECKED, bar->SendDlgItemMessage(kFitPhotoRadio, BM_GETCHECK, 0, 0)) << bar->GetName().ToUtf8();
        EXPECT_EQ(BST_UNCHECKED, bar->SendDlgItemMessage(kFitMaterialRadio, BM_GETCHECK, 0, 0));
    }
    CSkinStateCombo& overlay = frame.GetOverlayCombo();
    // Fatal, so the loop does not ask for entries that are not there.
    ASSERT_EQ(4, overlay.GetCount());
    const char* modes[] = {"相框黑色部分平滑透明", "相框白色部分平滑透明", "相框黑色部分直接透明", "相框白色部分直接透明"};
    for (int i = 0; i < 4; ++i) {
        CString text;
        overlay.GetLBText(i, text);
        EXPECT_EQ(modes[i], Narrow(text));
    }
    EXPECT_EQ(0, overlay.GetCurSel());
    // A mode is chosen from the start, but the box stays disabled until a picture without alpha is
    // chosen; creating the page selects only the first item, whose picture cannot be loaded.
    EXPECT_FALSE(overlay.IsWindowEnabled());
    EXPECT_EQ(nullptr, scene.GetDlgItem(kOverlayCombo));
}

TEST_F(MaterialBarTest, PlaceLaysTheControlsOutByThePagesTable)
{
    CPhotoFrameBar frame;
    CSceneBar scene;
    Create(frame);
    Create(scene);
    // A control's place in the coordinates of its page, the ones the layout tables use;
    // GetWindowRect alone answers in screen coordinates.
    auto where = [](CWnd& bar, HWND control) {
        CRect r;
        ::GetWindowRect(control, &r);
        bar.ScreenToClient(&r);
        return r;
    };
    // The rectangle is given by its edges, not by a size: the page becomes 210 wide and 500 high.
    // The scene page keeps the 200 by 460 of Create, so the two show the layout at different
    // widths: the download button, 178 wide, starts at (210 - 178) / 2 = 16 here and at (200 -
    // 178) / 2 = 11 there.
    EXPECT_EQ(CRect(10, 20, 220, 520), frame.Place(10, 20, 220, 520));
    EXPECT_TRUE(frame.IsWindowVisible());
    const struct {
        CMaterialBarDlg& bar;
        int id;
        CRect rect;
    } cases[] = {
        {frame, kReturnButton, CRect(4, 8, 175, 34)},
        {frame, kFitMaterialRadio, CRect(4, 65, 94, 79)},
        {frame, kOverlayCombo, CRect(4, 105, 175, 125)},
        // Centred across the 210 pixels of the page.
        {frame, kDownloadButton, CRect(16, 134, 194, 172)},
        {frame, kPromptLabel, CRect(4, 175, 148, 187)},
        {scene, kUpperLabel, CRect(4, 88, 176, 114)},
        {scene, kDownloadButton, CRect(11, 128, 189, 166)},
    };
    for (const auto& c : cases) {
        HWND control = ::GetDlgItem(c.bar.m_hWnd, c.id);
        // The two corners' positions that can be relied on are checked, the height is not.
        if (c.id == kOverlayCombo) {
            // A drop list is as tall as its edit field whatever it is given.
            CRect r = where(c.bar, control);
            EXPECT_EQ(c.rect.TopLeft(), r.TopLeft());
            EXPECT_EQ(c.rect.Width(), r.Width());
            continue;
        }
        EXPECT_EQ(c.rect, where(c.bar, control)) << c.bar.GetName().ToUtf8() << " " << c.id;
    }
    // The browser's frame takes the rest, the browser fills it.
    EXPECT_EQ(CRect(0, 199, 210, 500), where(frame, frame.GetScrollFrame()->m_hWnd));
    // The browser reaches the bottom of each page: 500 for the frame page, 460 for this one.
    EXPECT_EQ(CRect(0, 193, 200, 460), where(scene, scene.GetScrollFrame()->m_hWnd));

    // Without the combo the controls below move up by its advance only.
    ::DestroyWindow(::GetDlgItem(frame.m_hWnd, kOverlayCombo));
    // The layout is worked out anew only by another Place. The button's top goes from 134 to 105
    // and the browser's from 199 to 170, both by 29. The page is 200 wide this time, so the button
    // starts at 11 instead of 16.
    frame.Place(0, 0, 200, 460);
    EXPECT_EQ(CRect(11, 105, 189, 143), where(frame, ::GetDlgItem(frame.m_hWnd, kDownloadButton)));
    EXPECT_EQ(CRect(0, 170, 200, 460), where(frame, frame.GetScrollFrame()->m_hWnd));
}

TEST_F(MaterialBarTest, PlaceBeforeTheWindowExistsMovesNothing)
{
    CSceneBar scene;
    // The answer is an empty rectangle and not the one asked for, so a caller can tell that
    // nothing was placed.
    EXPECT_TRUE(scene.Place(0, 0, 200, 400).IsRectEmpty());
}

TEST_F(MaterialBarTest, ThePageHoldsTheActiveDocumentOfItsKindUntilItGoes)
{
    CPhotoFrameBar frame;
    Create(frame);
    CDemoDoc* mine = NewDoc(10);
    CDemoDoc* other = NewDoc(10);
    // Its kind is 8 and not the 10 of the frame page, so activating it must not make the page hold
    // it.
    CDemoDoc* elsewhere = NewDoc(8);
    // One page goes through the steps in order, so each `held` depends on the rows before it; a
    // row put in between can change what the later ones have to expect.
    const struct {
        unsigned code;
        CDemoDoc* doc;
        CDemoDoc* held;  // afterwards
    } steps[] = {
        {0x2, elsewhere, nullptr},  // not on the frame page
        {0x2, mine, mine},
        {0x10, other, mine},        // not an activation
        {0x4, other, mine},         // another document closing
        {0x2, other, other},        // switched to another frame document
        {0x1, nullptr, nullptr},    // the last one closed, told without it
        {0x2, mine, mine},
        {0x4, mine, nullptr},
        {0x2, nullptr, nullptr},
    };
    for (const auto& s : steps) {
        frame.OnDocUpdate(s.code, s.doc);
        EXPECT_EQ(s.held, frame.GetDocument()) << std::hex << s.code;
    }
    // A document is held again first, so that Reset has something to let go.
    frame.OnDocUpdate(0x2, other);
    frame.Reset();
    EXPECT_EQ(nullptr, frame.GetDocument());
}

TEST_F(MaterialBarTest, ChoosingAMaterialOpensThePagesPanelInTheHeldDocument)
{
    CPhotoFrameBar frame;
    CSceneBar scene;
    Create(frame);
    Create(scene);
    // `kind` is the left-bar page a document has to show for the bar to hold it; `panel` is the id
    // expected in m_nPanelId once a material is chosen. An id of 0 means that no panel is open.
    const struct {
        CMaterialBarDlg& bar;
        int kind;
        int panel;
    } cases[] = {{frame, 10, 32905}, {scene, 11, 32957}};
    for (const auto& c : cases) {
        CDemoDoc* previous = NewDoc(c.kind);
        CDemoDoc* doc = NewDoc(c.kind);
        // Nothing is held: the click only selects.
        Choose(c.bar, kOpaque);
        EXPECT_EQ(0, doc->m_nPanelId);
        // Two activations in a row: the second takes the place of the first, and only the document
        // activated last may get the panel.
        c.bar.OnDocUpdate(0x2, previous);
        c.bar.OnDocUpdate(0x2, doc);
        Choose(c.bar, kAlpha);
        EXPECT_EQ(c.panel, doc->m_nPanelId) << c.bar.GetName().ToUtf8();
        // Never in the document held before.
        EXPECT_EQ(0, previous->m_nPanelId);
        EXPECT_TRUE(m_shell.m_messages.empty());
    }
}

TEST_F(MaterialBarTest, TheOverlayModeIsOfferedOnlyForFramesWithoutTransparency)
{
    CPhotoFrameBar frame;
    Create(frame);
    CSkinStateCombo& overlay = frame.GetOverlayCombo();
    // The box is disabled at the start, so the first row checks that a picture with alpha leaves
    // it so. The pair of equal rows makes sure that choosing the same picture again does not
    // switch the box back, and the last row that it can be enabled more than once.
    const struct {
        int index;
        bool enabled;
    } steps[] = {{kAlpha, false}, {kOpaque, true}, {kOpaque, true}, {kAlpha, false}, {kOpaque, true}};
    for (const auto& s : steps) {
        Choose(frame, s.index);
        EXPECT_EQ(s.enabled, overlay.IsWindowEnabled() != FALSE) << s.index;
    }
}

TEST_F(MaterialBarTest, AMissingMaterialIsExplainedAndChangesNothing)
{
    CPhotoFrameBar frame;
    CSceneBar scene;
    Create(frame);
    Create(scene);
    const struct {
        CMaterialBarDlg& bar;
        int kind;
        const char* message;
    } cases[] = {{frame, 10, "您所选的相框不存在或路径不正确!"}, {scene, 11, "您所选的场景不存在或路径不正确!"}};
    // Gives the last check of the test its meaning: the box is enabled here, and choosing the
    // frame without a picture must not disable it.
    Choose(frame, kOpaque);  // the combo enabled
    for (const auto& c : cases) {
        CDemoDoc* doc = NewDoc(c.kind);
        c.bar.OnDocUpdate(0x2, doc);
        // Each case counts its own messages; without this the second would see the first one's
        // too.
        m_shell.m_messages.clear();
        Choose(c.bar, kMissing);
        ASSERT_EQ(1u, m_shell.m_messages.size()) << c.bar.GetName().ToUtf8();
        EXPECT_EQ(c.message, Narrow(m_shell.m_messages[0].first));
        EXPECT_EQ(UINT(MB_OK), m_shell.m_messages[0].second);
        // A document is held, so a panel could have opened: it stays shut because of the picture
        // and not for want of a document.
        EXPECT_EQ(0, doc->m_nPanelId);
    }
    EXPECT_TRUE(frame.GetOverlayCombo().IsWindowEnabled());
}

TEST_F(MaterialBarTest, TheDownloadLinksOpenThePagesWebPage)
{
    CPhotoFrameBar frame;
    CSceneBar scene;
    Create(frame);
    Create(scene);
    const CString framePage = L"http://www.tulvane.com/qz/sc/frame.htm";
    const CString scenePage = L"http://www.tulvane.com/qz/sc/scene.htm";
    // Sends what the browser sends for a click on a group's header, with the group itself as the
    // argument. FindGroup takes the full name, so it is "01-More" here although Groups shows
    // "More".
    auto header = [](CMaterialBarDlg& bar, const wchar_t* name) {
        bar.SendMessage(CMaterialPanel::WM_MATERIAL_GROUP_CLICKED, WPARAM(bar.GetBrowser().FindGroup(name)), 0);
    };
    auto foot = [](CMaterialBarDlg& bar, int button) {
        bar.SendMessage(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, WPARAM(button), 0);
    };
    // `opened` is the exact list of a case: two buttons mean two entries, an empty list that
    // nothing was opened. The frame page's button 3 is not among the cases because it asks for a
    // file instead; the scene page has no button 3, and 7 belongs to neither.
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<CString> opened;
    } cases[] = {
        {"frame download button", [&] { Click(frame, kDownloadButton); }, {framePage}},
        {"scene download button", [&] { Click(scene, kDownloadButton); }, {scenePage}},
        {"frame download group", [&] { header(frame, L"下载更多相框"); }, {framePage}},
        {"scene download group", [&] { header(scene, L"下载更多场景"); }, {scenePage}},
        {"another group's header", [&] { header(frame, L"01-More"); }, {}},
        {"a foreign group", [&] { frame.SendMessage(CMaterialPanel::WM_MATERIAL_GROUP_CLICKED, 0, 0); }, {}},
        {"frame foot buttons 1 and 2", [&] { foot(frame, 1), foot(frame, 2); }, {framePage, framePage}},
        {"scene foot buttons 1 and 2", [&] { foot(scene, 1), foot(scene, 2); }, {scenePage, scenePage}},
        {"scene foot buttons 3 and 7", [&] { foot(scene, 3), foot(scene, 7); }, {}},
    };
    for (const auto& c : cases) {
        m_web.m_opened.clear();
        c.act();
        EXPECT_EQ(c.opened, m_web.m_opened) << c.what;
    }
    // None of the buttons pressed may have led to the custom-picture prompt.
    EXPECT_TRUE(m_shell.m_prompts.empty());
}

TEST_F(MaterialBarTest, AWebPageThatCannotBeOpenedIsExplained)
{
    // Declared before the page, so it is destroyed after it: the page keeps a pointer to this
    // shell.
    class CFailingLinkShell : public CRecordingLinkShell {
        int Open(const CString&) override { return 2; }
    } failing;
    CSceneBar scene;
    Create(scene);
    // After Create, which sets the recording shell.
    scene.SetLinkShell(&failing);
    Click(scene, kDownloadButton);
    ASSERT_EQ(1u, m_shell.m_messages.size());
    // The message is the common head followed by the text whose key ends in the code that Open
    // returned, 2.
    EXPECT_EQ(g_messageText.GetText(L"LinkErrorHead") + g_messageText.GetText(L"LinkError2"),
              m_shell.m_messages[0].first);
}

TEST_F(MaterialBarTest, TheReturnButtonBringsBackTheCompositionPage)
{
    CPhotoFrameBar frame;
    Create(frame);
    // Without a document only the page changes.
    Click(frame, kReturnButton);
    // 8 is the kind of the composition page, the same number that the document's m_nPanelKind
    // takes below.
    EXPECT_EQ(std::vector<int>{8}, m_link.m_shown);

    CDemoDoc* doc = NewDoc(10);
    frame.OnDocUpdate(0x2, doc);
    Choose(frame, kOpaque);
    // Fatal, because without an open panel the 0 expected after the click would prove nothing.
    ASSERT_EQ(32905, doc->m_nPanelId);
    // Only what the button itself brings up is to be compared, not the page shown before without a
    // document.
    m_link.m_shown.clear();
    Click(frame, kReturnButton);
    EXPECT_EQ(8, doc->m_nPanelKind);
    EXPECT_EQ(0, doc->m_nPanelId);  // the panel closed without committing
    EXPECT_EQ(std::vector<int>{8}, m_link.m_shown);
}

TEST_F(MaterialBarTest, AFrameOfTheUsersOwnJoinsTheCustomGroup)
{
    CPhotoFrameBar frame;
    Create(frame);
    // The name has ".prs" in the middle on purpose: a page that took it for a thumbnail's and
    // looked for the matching .dct would find no picture and show a message.
    const fs::path picture = fs::path(m_dir.Path()) / "mine.prs.png";
    CDibImage own = MakePicture(true);
    ASSERT_TRUE(own.Save(picture.wstring().c_str(), 4));
    const CString path = CString(picture.wstring().c_str());

    // The answer is set before the message goes out. SendMessage returns only when the page has
    // dealt with it, so prompt and import are over when the lambda returns.
    auto importOnce = [&](const CString& answer) {
        m_shell.m_answer = answer;
        frame.SendMessage(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, kCustomButton, 0);
    };
    importOnce(CString());  // cancelled
    // The same pointer is used again after the import: the picture joins the group that is already
    // there, the groups are not built anew.
    MaterialGroup* custom = frame.GetBrowser().FindGroup(L"自定义");
    ASSERT_NE(nullptr, custom);
    EXPECT_EQ(0, custom->ItemCount());
    ASSERT_EQ(1u, m_shell.m_prompts.size());
    // A reference into the vector, good only until the next prompt is recorded; all its checks
    // therefore stand before the second import.
    const CRecordingShell::Prompt& prompt = m_shell.m_prompts[0];
    EXPECT_EQ("请打开自定义的相框：", Narrow(prompt.title));
    EXPECT_EQ("所有支持的格|*.jpg;*.JPG;*.bmp;*.BMP;*.gif;*.GIF;*.tif;*.TIF;*.png;*.PNG|", Narrow(prompt.filter));
    EXPECT_EQ("jpg", Narrow(prompt.extension));
    EXPECT_EQ(DWORD(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), prompt.flags);
    EXPECT_TRUE(prompt.preview);

    importOnce(path);
    ASSERT_EQ(1, custom->ItemCount());
    // The title is the file's name with its extension, the path stays complete.
    EXPECT_EQ(CString(L"mine.prs.png"), custom->items[0]->title);
    EXPECT_EQ(path, custom->items[0]->path);

    // Chosen, it is used as it is: its path is no thumbnail's.
    CDemoDoc* doc = NewDoc(10);
    frame.OnDocUpdate(0x2, doc);
    // The three materials of the program folder have the indices 0 to 2 and the custom group
    // follows them, so its first picture is 3.
    Choose(frame, 3);
    EXPECT_TRUE(m_shell.m_messages.empty());
    // The picture has an alpha plane, so no overlay mode is offered for it.
    EXPECT_FALSE(frame.GetOverlayCombo().IsWindowEnabled());
    EXPECT_EQ(32905, doc->m_nPanelId);
}

TEST_F(MaterialBarTest, EnterAndEscLeaveThePageAsItIs)
{
    CSceneBar scene;
    Create(scene);
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        MSG msg = {scene.m_hWnd, WM_KEYDOWN, key, 0};
        // If the page does not take the key itself, it gets the command that a dialog makes of it:
        // IDOK for Enter, IDCANCEL for Esc. The standard handlers of a dialog end it on both and
        // would hide the page.
        if (!scene.PreTranslateMessage(&msg)) scene.SendMessage(WM_COMMAND, key == VK_RETURN ? IDOK : IDCANCEL, 0);
        testsupport::PumpPending();
        EXPECT_TRUE(scene.IsWindowVisible()) << key;
    }
    // Enter must not press a button of the page either: no web page is opened and no other page
    // asked for.
    EXPECT_TRUE(m_web.m_opened.empty());
    EXPECT_TRUE(m_link.m_shown.empty());
}

// The decorations page over the temporary program folder's
//   "tools/01" with Alpha.pfw, a picture with an alpha plane, and
//   "tools/02" with Gone.pfw, which cannot be read;
// and a user folder with
//   loose.png, directly in it, and "我的装饰物/White.png", a picture
//   without alpha: pure white with a near-white block and a dark block.
// Display indices after a showing: Alpha 0, Gone 1, White 2.
class AdorningBarTest : public MaterialBarTest {
protected:
    enum { kAlphaDecoration = 0, kGone = 1, kWhite = 2 };
    // One step of red away from pure white, so a keying that allows any tolerance would make it
    // transparent and be noticed.
    static constexpr COLORREF kNearWhite = RGB(254, 255, 255);
    static constexpr COLORREF kDark = RGB(30, 60, 90);

    void SetUp() override
    {
        // First the base fixture: it sets the globals and points the program folder at the
        // temporary one that is filled here.
        MaterialBarTest::SetUp();
        const fs::path root = fs::path(m_dir.Path());
        const fs::path png = root / "alpha.png.tmp";
        ASSERT_TRUE(AlphaPicture().Save(png.wstring().c_str(), 4));
        const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(png.string());
        fs::remove(png);
        fs::create_directories(root / "tools" / "01");
        fs::create_directories(root / "tools" / "02");
        WriteBytes(root / "tools" / "01" / "Alpha.pfw", PackMaterial(std::vector<BYTE>(bytes.begin(), bytes.end()), 1));
        // The file exists and is listed as an item, but its bytes are no picture. This differs
        // from the base fixture's C, whose full picture is not there at all.
        WriteBytes(root / "tools" / "02" / "Gone.pfw", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});

        m_user = root / "user" / "tools";
        fs::create_directories(m_user / L"我的装饰物");
        ASSERT_TRUE(WhitePicture().Save((m_user / "loose.png").wstring().c_str(), 4));
        ASSERT_TRUE(WhitePicture().Save((m_user / L"我的装饰物" / "White.png").wstring().c_str(), 4));
    }

    // Created, pointed at the user folder and shown.
    void CreateShown(CAdorningBar& bar)
    {
        // The user folder is read when the page is shown, so it has to be known before OnShow;
        // Create alone leaves the browser empty.
        bar.SetUserFolder(CString(m_user.wstring().c_str()));
        Create(bar);
        bar.OnShow();
        testsupport::PumpPending();
    }

    // White, with (254, 255, 255) at the top left and a dark block.
    static CDibImage WhitePicture()
    {
        CDibImage img(40, 30, 24);
        // The near-white block covers columns and rows 0 to 15, the dark one columns 24 to 39 and
        // rows 8 to 23. What lies outside both stays pure white, the corner (39, 0) among it.
        img.Clear(0xFF);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                img.SetPixelColor(x, y, kNearWhite);
                img.SetPixelColor(x + 24, y + 8, kDark);
            }
        return img;
    }

    // White and grey halves under an alpha plane of two levels.
    static CDibImage AlphaPicture()
    {
        CDibImage img(40, 30, 24);
        img.Clear(0xFF);
        img.AlphaCreate();
        // The left half stays white under an alpha of 200, the right half gets 90. Were white
        // keyed here as well, the left half would come out as 0.
        img.AlphaSet(200);
        for (int y = 0; y < 30; ++y)
            for (int x = 20; x < 40; ++x) img.SetPixelColor(x, y, RGB(128, 128, 128)), img.AlphaSet(x, y, 90);
        return img;
    }

    static CDibImage* TopLayerImage(const CDemoDoc* doc)
    {
        // The layers are counted from the bottom, so the last index is the top one. A top layer of
        // another type gives null, which the tests check before using the picture.
        CLayer* top = doc->m_layers.GetLayerAt(doc->m_layers.GetLayerCount() - 1);
        return top && top->GetType() == kImageLayer ? static_cast<CImageLayer*>(top)->GetImage() : nullptr;
    }

    static CString LatestCaption(const CDemoDoc* doc)
    {
        // The record at the current place in the history, which right after a change is that
        // change's own; without a record the caption is empty.
        POSITION pos = doc->m_layers.GetHistoryPosition(doc->m_layers.GetHistoryIndex());
        const CLayerUndoRecord* record = pos ? doc->m_layers.GetNextHistoryRecord(pos) : nullptr;
        return record ? record->m_strCaption : CString();
    }

    // Every pixel of the layer: the source's colour, with the alpha the
    // source had or, without an alpha plane, 0 exactly where it is pure
    // white and 255 elsewhere.
    static void ExpectLayerOf(const CDibImage& layer, const CDibImage& source, const char* what)
    {
        // Fatal, since the loops read both pictures at the source's coordinates and need them to
        // be equally large.
        ASSERT_EQ(source.GetWidth(), layer.GetWidth()) << what;
        ASSERT_EQ(source.GetHeight(), layer.GetHeight()) << what;
        ASSERT_TRUE(layer.AlphaIsValid()) << what;
        // Wrong pixels are counted and reported once: with 40 by 30 pixels a check for each could
        // fill the log with 1200 failures.
        int wrong = 0;
        for (LONG y = 0; y < LONG(source.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(source.GetWidth()); ++x) {
                const RGBQUAD s = source.GetPixelColor(x, y), l = layer.GetPixelColor(x, y);
                const bool white = s.rgbRed == 255 && s.rgbGreen == 255 && s.rgbBlue == 255;
                const BYTE alpha = source.AlphaIsValid() ? source.AlphaGet(x, y) : (white ? 0 : 255);
                if (s.rgbRed != l.rgbRed || s.rgbGreen != l.rgbGreen || s.rgbBlue != l.rgbBlue ||
                    layer.AlphaGet(x, y) != alpha)
                    ++wrong;
            }
        EXPECT_EQ(0, wrong) << what;
    }

    fs::path m_user;
};

TEST_F(AdorningBarTest, TheBrowserStaysEmptyUntilShownThenListsTheProgramsAndTheUsersGroups)
{
    CAdorningBar bar;
    bar.SetUserFolder(CString(m_user.wstring().c_str()));
    Create(bar);
    // Unlike the frame and scene pages, which have their groups right after Create.
    EXPECT_EQ("", Groups(bar.GetBrowser()));
    bar.OnShow();
    // The loose user picture is in no group; "我的装饰物" has no foot button.
    EXPECT_EQ("01:1:2 02:1:2 我的装饰物:1:0 自定义:0:3 下载更多装饰物:0:0 ", Groups(bar.GetBrowser()));
    const char* texts[] = {"下载更多该类装饰物", "下载该类装饰物", "打开自定义装饰物"};
    for (int button = 1; button <= 3; ++button)
        EXPECT_EQ(texts[button - 1], Narrow(bar.GetBrowser().GetButtonText(button)));
    EXPECT_EQ(0, bar.GetBrowser().GetSelectedId());
    ASSERT_NE(nullptr, bar.GetScrollFrame());
    EXPECT_EQ(bar.GetScrollFrame(), CSkinScrollWnd::FromTarget(bar.GetBrowser().m_hWnd));

    // A user folder that does not exist adds no group.
    bar.SetUserFolder(CString((m_user / "none").wstring().c_str()));
    bar.OnShow();
    EXPECT_EQ("01:1:2 02:1:2 自定义:0:3 下载更多装饰物:0:0 ", Groups(bar.GetBrowser()));
}

TEST_F(AdorningBarTest, EveryShowingReloadsSoACustomDecorationGoesAndNewFilesCome)
{
    CAdorningBar bar;
    CreateShown(bar);
    const fs::path own = fs::path(m_dir.Path()) / "own.png";
    ASSERT_TRUE(WhitePicture().Save(own.wstring().c_str(), 4));
    m_shell.m_answer = CString(own.wstring().c_str());
    bar.SendMessage(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, kCustomButton, 0);
    ASSERT_EQ(1u, m_shell.m_prompts.size());
    EXPECT_EQ("请打开自定义的装饰物：", Narrow(m_shell.m_prompts[0].title));
    EXPECT_EQ("所有支持的格|*.jpg;*.JPG;*.bmp;*.BMP;*.gif;*.GIF;*.tif;*.TIF;*.png;*.PNG|",
              Narrow(m_shell.m_prompts[0].filter));
    EXPECT_EQ(DWORD(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY), m_shell.m_prompts[0].flags);
    // The frame page asks for a preview in its prompt, this page does not.
    EXPECT_FALSE(m_shell.m_prompts[0].preview);
    EXPECT_EQ("01:1:2 02:1:2 我的装饰物:1:0 自定义:1:3 下载更多装饰物:0:0 ", Groups(bar.GetBrowser()));
    // Moves the selection off the first item, so that finding it at 0 after the reload shows that
    // the reload put it there.
    Choose(bar, 3);

    // Added while the page is up: the group goes from one picture to two only if OnShow reads the
    // folder again.
    ASSERT_TRUE(WhitePicture().Save((m_user / L"我的装饰物" / "Later.png").wstring().c_str(), 4));
    bar.ShowWindow(SW_HIDE);
    bar.OnShow();
    bar.ShowWindow(SW_SHOW);
    EXPECT_EQ("01:1:2 02:1:2 我的装饰物:2:0 自定义:0:3 下载更多装饰物:0:0 ", Groups(bar.GetBrowser()));
    EXPECT_EQ(0, bar.GetBrowser().GetSelectedId());
}

TEST_F(AdorningBarTest, AChosenDecorationBecomesANewTopLayerWithWhiteKeyedOnlyWithoutAlpha)
{
    CAdorningBar bar;
    CreateShown(bar);
    // A JPEG of the user's, imported: no alpha plane of its own.
    const fs::path jpeg = fs::path(m_dir.Path()) / "own.jpg";
    ASSERT_TRUE(WhitePicture().Save(jpeg.wstring().c_str(), 3));
    m_shell.m_answer = CString(jpeg.wstring().c_str());
    bar.SendMessage(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, kCustomButton, 0);
    // JPEG does not keep the colours exactly, so the layer is compared with the file as it decodes
    // and not with the picture it was made from.
    CDibImage decodedJpeg;
    ASSERT_TRUE(decodedJpeg.Load(jpeg.wstring().c_str()));
    const CDibImage white = WhitePicture(), alpha = AlphaPicture();

    // Any page kind: the page works for the active document.
    CDemoDoc* doc = NewDoc(3);
    bar.OnDocUpdate(0x2, doc);
    const struct {
        int index;
        const CDibImage& source;
        const char* what;
    } cases[] = {
        {kWhite, white, "PNG without alpha"},
        // Again: the cached picture was keyed once and is added as it is.
        {kWhite, white, "the same again"},
        {kAlphaDecoration, alpha, "PNG with alpha, unchanged"},
        {3, decodedJpeg, "JPEG"},
    };
    for (const auto& c : cases) {
        // Taken anew for every case, since the document keeps the layers of the cases before.
        const int before = doc->m_layers.GetLayerCount();
        const int history = doc->m_layers.GetHistoryCount();
        Choose(bar, c.index);
        ASSERT_EQ(before + 1, doc->m_layers.GetLayerCount()) << c.what;
        const CDibImage* layer = TopLayerImage(doc);
        ASSERT_NE(nullptr, layer) << c.what;
        ExpectLayerOf(*layer, c.source, c.what);
        EXPECT_EQ(history + 1, doc->m_layers.GetHistoryCount()) << c.what;
        EXPECT_EQ("添加图层", Narrow(LatestCaption(doc))) << c.what;
    }
    // The fixture's own pixels: the near-white block stays opaque.
    const CDibImage* first = static_cast<CImageLayer*>(doc->m_layers.GetLayerAt(1))->GetImage();
    EXPECT_EQ(255, first->AlphaGet(3, 3));
    EXPECT_EQ(254, first->GetPixelColor(3, 3).rgbRed);
    EXPECT_EQ(0, first->AlphaGet(39, 0));
    EXPECT_TRUE(m_shell.m_messages.empty());
    EXPECT_EQ(0, doc->m_nPanelId);

    // Undone, the decoration's layer goes.
    const int layers = doc->m_layers.GetLayerCount();
    // One step of undo takes back one decoration and no more.
    doc->m_layers.Undo(FALSE);
    EXPECT_EQ(layers - 1, doc->m_layers.GetLayerCount());
}

TEST_F(AdorningBarTest, WithoutADocumentOrAPictureNothingIsAdded)
{
    CAdorningBar bar;
    CreateShown(bar);
    CDemoDoc* doc = NewDoc(9);
    const struct {
        CDemoDoc* held;
        int index;
        const char* message;  // null: none
    } cases[] = {
        {nullptr, kWhite, nullptr},
        {nullptr, kGone, "您所选的装饰物不存在或路径不正确!"},
        {doc, kGone, "您所选的装饰物不存在或路径不正确!"},
    };
    for (const auto& c : cases) {
        // Lets go of the document of the round before, so that a case whose `held` is null really
        // runs without one.
        bar.Reset();
        if (c.held) bar.OnDocUpdate(0x2, c.held);
        m_shell.m_messages.clear();
        Choose(bar, c.index);
        // The one layer is the picture the document was opened on. In the first two cases the
        // document exists but is not held, and it must not be changed either.
        EXPECT_EQ(1, doc->m_layers.GetLayerCount()) << c.index;
        ASSERT_EQ(c.message ? 1u : 0u, m_shell.m_messages.size()) << c.index;
        if (c.message) {
            EXPECT_EQ(c.message, Narrow(m_shell.m_messages[0].first));
        }
    }
}

TEST_F(AdorningBarTest, ThePageHoldsTheActiveDocumentOfAnyKindUntilItGoes)
{
    CAdorningBar bar;
    Create(bar);
    CDemoDoc* first = NewDoc(9);
    CDemoDoc* second = NewDoc(2);
    // The documents' kinds, 9 and 2, play no part here, unlike on the frame page. 0x6 carries the
    // bits of both activation (0x2) and closing (0x4), and the closing wins. 0x1 empties the page
    // even when a document comes with it.
    const struct {
        unsigned code;
        CDemoDoc* doc;
        CDemoDoc* held;  // afterwards
    } steps[] = {
        {0x2, second, second}, {0x2, first, first}, {0x10, second, first}, {0x4, second, first},
        // A closing document is forgotten and nothing more happens.
        {0x6, first, nullptr}, {0x2, second, second}, {0x1, second, nullptr},
    };
    for (const auto& s : steps) {
        bar.OnDocUpdate(s.code, s.doc);
        EXPECT_EQ(s.held, bar.GetDocument()) << std::hex << s.code;
    }
}

TEST_F(AdorningBarTest, ThePageIsLaidOutByItsTableWithTheTipButtonBesideTheText)
{
    CAdorningBar bar;
    CreateShown(bar);
    bar.Place(0, 0, 200, 460);
    const struct {
        int id;
        CRect rect;
    } cases[] = {
        {kReturnButton, CRect(4, 8, 175, 34)},   {kUpperLabel, CRect(4, 44, 184, 80)},
        {kLowerLabel, CRect(4, 63, 175, 99)},    {kTipButton, CRect(124, 58, 144, 78)},
        {kDownloadButton, CRect(11, 91, 189, 129)}, {kPromptLabel, CRect(4, 132, 148, 144)},
    };
    for (const auto& c : cases) {
        CRect r;
        ::GetWindowRect(::GetDlgItem(bar.m_hWnd, c.id), &r);
        bar.ScreenToClient(&r);
        EXPECT_EQ(c.rect, r) << c.id;
    }
    CRect frame;
    bar.GetScrollFrame()->GetWindowRect(&frame);
    bar.ScreenToClient(&frame);
    EXPECT_EQ(CRect(0, 149, 200, 460), frame);
    // There are no fit choices on this page, so the dialog must not have the control at all.
    EXPECT_EQ(nullptr, bar.GetDlgItem(kFitPhotoRadio));
    EXPECT_EQ("提示：如果自定义装饰\n物图，确保它的透明区\n域使用透明色。另外\nPNG格式可直接导入。",
              Narrow(CAdorningBar::TipText()));
    EXPECT_NE(nullptr, bar.GetTip().m_hWnd);
}

TEST_F(AdorningBarTest, TheDownloadLinksOpenTheDecorationsWebPage)
{
    CAdorningBar bar;
    CreateShown(bar);
    const CString page = L"http://www.tulvane.com/qz/sc/adornment.htm";
    // The same exact lists as for the frame and scene pages. Button 3 is left out because it opens
    // the file prompt.
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<CString> opened;
    } cases[] = {
        {"download button", [&] { Click(bar, kDownloadButton); }, {page}},
        {"download group",
         [&] {
             bar.SendMessage(CMaterialPanel::WM_MATERIAL_GROUP_CLICKED,
                             WPARAM(bar.GetBrowser().FindGroup(L"下载更多装饰物")), 0);
         },
         {page}},
        {"another group", [&] {
             bar.SendMessage(CMaterialPanel::WM_MATERIAL_GROUP_CLICKED, WPARAM(bar.GetBrowser().FindGroup(L"01")), 0);
         }, {}},
        {"foot buttons 1 and 2",
         [&] {
             bar.SendMessage(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, 1, 0);
             bar.SendMessage(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, 2, 0);
         },
         {page, page}},
    };
    for (const auto& c : cases) {
        m_web.m_opened.clear();
        c.act();
        EXPECT_EQ(c.opened, m_web.m_opened) << c.what;
    }
}

// The frame page over the program's own sample frames, every group open,
// saved as screenshots\frame-bar.png beside the test program.
TEST(MaterialBarScreenshot, TheFramePageShowsTheSampleFrames)
{
    // This test has no fixture, so it keeps the global folder and puts it back itself.
    const CString saved = g_strAppFolder;
    g_strAppFolder = sidebartest::ProgramFolder();
    g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
    g_messageText.SetSection(L"TULVANE");
    {
        // Page and host live in a block of their own, so both are gone before the cache is trimmed
        // and the folder put back.
        CRecordingFrame host;
        CPhotoFrameBar frame;
        ASSERT_TRUE(frame.Create(frame.GetDialogId(), &host));
        frame.Place(0, 0, 210, 440);
        CMaterialPanel& browser = frame.GetBrowser();
        int pos = 0, frames = 0;
        while (MaterialGroup* g = browser.GetNextGroup(pos)) {
            // The flag is set directly, without the reveal's animation; UpdateLayout after the
            // loop makes the browser take it into account.
            g->open = TRUE;
            frames += g->ItemCount();
            if (pos < 0) break;
        }
        EXPECT_EQ(3, frames);
        browser.UpdateLayout();
        // Paints the page and its children at once, so the capture does not catch a window still
        // waiting for its paint messages.
        frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        testsupport::PumpPending();
        const testsupport::Capture shot = testsupport::CaptureClient(frame.m_hWnd);
        // The page's own background beside the controls, and the browser
        // in its frame below them.
        EXPECT_EQ(0xF3F3F3u, shot.At(198, 40));
        EXPECT_TRUE(frame.GetScrollFrame()->IsWindowVisible());
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring folder = exe;
        folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\screenshots";
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\frame-bar.png";
        ASSERT_TRUE(e2e::SavePng(shot, path));
        std::printf("screenshot: %s\n", CString(path.c_str()).ToUtf8().c_str());
        frame.DestroyWindow();
    }
    g_imageCache.Trim();
    g_strAppFolder = saved;
}

// The columns of `row` between `from` and `to` whose colour is not `ground`:
// first and last, or -1 and -1.
std::pair<int, int> Differing(const testsupport::Capture& shot, int row, int from, int to, uint32_t ground)
{
    std::pair<int, int> span(-1, -1);
    // `to` itself is not looked at. Only the outermost differing columns count, so ground colour
    // between them does no harm: a button from 20 to 79 gives {20, 79} whatever is drawn on it.
    for (int x = from; x < to; ++x)
        if (shot.At(x, row) != ground) {
            if (span.first < 0) span.first = x;
            span.second = x;
        }
    return span;
}

// All three channels have to be in the lower half: 0x7F7F7F is dark, 0x7F7F80 is not. A strong
// single colour is not taken for ink.
bool Dark(uint32_t rgb) { return (rgb >> 16 & 0xFF) < 0x80 && (rgb >> 8 & 0xFF) < 0x80 && (rgb & 0xFF) < 0x80; }

// Every foot button of the material pages over the program's own materials
// shows its whole caption on the screen: the caption's ink keeps clear of
// the button's sides, where a caption wider than its button is cut.
TEST(MaterialBarScreenshot, EveryFootCaptionFitsItsButton)
{
    sidebartest::CProgramFolderInUse program;
    testsupport::TempDir user;
    CRecordingFrame host;
    CPhotoFrameBar frame;
    CSceneBar scene;
    CAdorningBar adorning;
    // An empty folder, so that the page shows no groups of the user's and the captions come from
    // the program's materials alone.
    adorning.SetUserFolder(CString::FromUtf8(user.Path().c_str()));
    int captions = 0;
    for (CMaterialBarDlg* bar : {static_cast<CMaterialBarDlg*>(&frame), static_cast<CMaterialBarDlg*>(&scene),
                                 static_cast<CMaterialBarDlg*>(&adorning)}) {
        SCOPED_TRACE(bar->GetName().ToUtf8());
        ASSERT_TRUE(bar->Create(bar->GetDialogId(), &host));
        bar->Place(0, 0, 210, 440);
        // Needed for the decorations page, whose browser has no groups before it is shown.
        bar->OnShow();
        CMaterialPanel& browser = bar->GetBrowser();
        int pos = 0;
        while (MaterialGroup* g = browser.GetNextGroup(pos)) {
            g->open = TRUE;
            if (pos < 0) break;
        }
        browser.UpdateLayout();
        // Starts the walk over, as the first one left `pos` negative. The strips can be asked for
        // only now, with every group open and the layout brought up to date.
        pos = 0;
        while (MaterialGroup* g = browser.GetNextGroup(pos)) {
            // A group whose button is 0 has no foot button and is passed over.
            const CString caption = g->buttonId ? browser.GetButtonText(g->buttonId) : CString();
            if (!caption.IsEmpty()) {
                SCOPED_TRACE(caption.ToUtf8());
                // The button's strip scrolled into view.
                CRect strip = browser.GetLayout().ButtonStrip(*g);
                // Aims at having the strip 40 pixels below the top of the browser. Near the end of
                // the list the browser may scroll less than asked, so the next line goes by the
                // position really reached: a strip at 300 stands at 40 when scrolled by 260, but
                // at 80 when only 220 are possible.
                browser.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, strip.top - 40), 0);
                strip.OffsetRect(0, -::GetScrollPos(browser.m_hWnd, SB_VERT));
                ::MapWindowPoints(browser.m_hWnd, bar->m_hWnd, reinterpret_cast<POINT*>(&strip), 2);
                bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                testsupport::PumpPending();
                const testsupport::Capture shot = testsupport::CaptureClient(bar->m_hWnd);
                // The whole strip has to lie in the capture before its pixels are read.
                ASSERT_GE(strip.top, 0);
                ASSERT_LE(strip.bottom, shot.height);
                // The button's face beside the strip's ground, above the caption.
                const uint32_t ground = shot.At(strip.left, strip.top + 2);
                const auto button = Differing(shot, strip.top + 2, strip.left, strip.right, ground);
                // The strip's first column served as the ground colour, so the button has to begin
                // to the right of it; the width asked for next keeps a stray pixel from passing as
                // a button.
                ASSERT_GT(button.first, strip.left);
                ASSERT_GT(button.second - button.first, 20);
                // Starting values beyond both ends: the first dark pixel replaces both, and -1
                // left in inkRight means that none was found. The scan leaves out the button's
                // outermost columns and three rows above and below, so its border is not taken for
                // ink.
                int inkLeft = shot.width, inkRight = -1;
                for (int y = strip.top + 3; y < strip.bottom - 3; ++y)
                    for (int x = button.first + 1; x < button.second; ++x)
                        if (Dark(shot.At(x, y))) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                ASSERT_GE(inkRight, 0) << "no caption shows";
                // A button from 20 to 119 passes with ink from 23 to 116, three columns on either
                // side; a caption that is cut off runs up to the edge and fails.
                EXPECT_GE(inkLeft - button.first, 3) << "the caption reaches the button's left side";
                EXPECT_GE(button.second - inkRight, 3) << "the caption reaches the button's right side";
                ++captions;
            }
            if (pos < 0) break;
        }
        // Each page is taken down before the next is created in the same host, so no capture shows
        // two of them.
        bar->DestroyWindow();
    }
    // At least one caption a page.
    EXPECT_GE(captions, 3);
    g_imageCache.Trim();
}

}  // namespace

}  // namespace materialbarwintest
