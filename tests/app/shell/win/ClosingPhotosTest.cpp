// Closing photos in the real main window: the material pages showing when
// every photo closes forget it (a click then does nothing) and work for the
// next photo; and the question a changed photo asks before it closes, by
// its close box, by "close all" and with the main window, answered each way,
// with a save that fails and a new picture saved through the prompt.
#include "ShellTestApp.h"

#include "app/DocTypeTable.h"
#include "app/shell/win/ProgramPanels.h"
#include "app/win/LangText.h"
#include "document/MaterialContainerWriter.h"
#include "document/win/DemoDocCommandIds.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/MaterialBarDlg.h"
#include "win/TestWindow.h"
#include "Utf8Text.h"

#include <string>
#include <vector>

namespace {

using testsupport::Wide;

// A picture's PNG bytes as a material container.
std::vector<BYTE> PackedPicture(const CDibImage& picture)
{
    CDibImage copy(picture);
    BYTE* buffer = nullptr;
    LONG size = 0;
    EXPECT_TRUE(copy.Encode(buffer, size, 4));
    const std::vector<BYTE> png(buffer, buffer + size);
    free(buffer);
    return PackMaterial(png, 1);
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    WriteBytes(Wide(path), std::string(bytes.begin(), bytes.end()));
}

// Clicks the browser's first material as a user does.
void ClickFirstMaterial(CMaterialPanel& browser)
{
    browser.SelectItem(0);
    // The group's smooth reveal, to its end.
    for (int i = 0; i < 25; ++i) browser.SendMessage(WM_TIMER, CMaterialPanel::kTimerReveal);
    int pos = 0;
    MaterialGroup* group = browser.GetNextGroup(pos);
    ASSERT_NE(nullptr, group);
    const CPoint at =
        browser.GetLayout().Cell(*group, 0).CenterPoint() - CPoint(0, ::GetScrollPos(browser.m_hWnd, SB_VERT));
    testsupport::Mouse(browser.m_hWnd, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    testsupport::Mouse(browser.m_hWnd, WM_LBUTTONUP, at.x, at.y);
    testsupport::PumpPending();
}

// The program folder also holds one frame, one scene and one decoration.
class MaterialPagesClosingTest : public ShellTest {
protected:
    static void SetUpTestSuite()
    {
        MakeProgramFolder();
        const std::string root = ProgramFolder();
        CDibImage material = SolidPicture(40, 30, RGB(200, 20, 20));
        material.AlphaCreate();
        material.AlphaSet(120);
        for (const char* kind : {"frames", "scene"}) {
            ::CreateDirectoryW(Wide(root + "\\" + kind), nullptr);
            ::CreateDirectoryW(Wide(root + "\\" + kind + "\\plain"), nullptr);
            CDibImage thumbnail = SolidPicture(40, 30, RGB(200, 20, 20));
            ASSERT_TRUE(thumbnail.Save(Wide(root + "\\" + kind + "\\plain\\A.prs"), 3));
            WriteFile(root + "\\" + kind + "\\plain\\A.dct", PackedPicture(material));
        }
        ::CreateDirectoryW(Wide(root + "\\tools"), nullptr);
        ::CreateDirectoryW(Wide(root + "\\tools\\01"), nullptr);
        WriteFile(root + "\\tools\\01\\Stamp.pfw", PackedPicture(material));
        CreateMainFrame();
    }

    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        Frame()->m_bTellBars = true;
    }

    static CMaterialBarDlg* ShownMaterialPage()
    {
        return dynamic_cast<CMaterialBarDlg*>(Frame()->GetBar(CMainFrame::kLeftBar).GetActivePanel());
    }
};

TEST_F(MaterialPagesClosingTest, APageShowingWhenEveryPhotoClosesForgetsItAndServesTheNextPhoto)
{
    const struct {
        UINT command;
        const char* page;
        int panel;  // the panel a material opens; 0: added as a layer
    } pages[] = {{ID_COMPOSE_DECORATIONS, "AdorningBar", 0},
                 {ID_COMPOSE_FRAMES, "PhotoFrameBar", 32905},
                 {ID_COMPOSE_SCENES, "SceneBar", 32957}};
    for (const auto& p : pages) {
        // Used once, so that the page holds the photo and its panel.
        CDemoDoc* doc = OpenPicture(SolidPicture(60, 40, RGB(10, 120, 200)));
        ASSERT_NE(nullptr, doc);
        Frame()->SendMessage(WM_COMMAND, p.command);
        testsupport::PumpPending();
        CMaterialBarDlg* page = ShownMaterialPage();
        ASSERT_NE(nullptr, page) << p.page;
        ASSERT_EQ(p.page, page->GetName().ToUtf8());
        ClickFirstMaterial(page->GetBrowser());
        ASSERT_EQ(doc, page->GetDocument()) << p.page;

        // A decoration changed the photo: it is not kept.
        g_shellApp.m_saveAnswers = {IDNO};
        Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE_ALL);
        testsupport::PumpPending();
        ASSERT_EQ(0, Frame()->GetDocCount());
        // The first mode's page takes the bar; this one, hidden, still gets
        // the click a user made just before.
        EXPECT_EQ(nullptr, page->GetDocument()) << p.page;
        ClickFirstMaterial(page->GetBrowser());
        EXPECT_EQ(0, Frame()->GetDocCount()) << p.page;
        EXPECT_TRUE(g_shellApp.m_messages.empty()) << p.page;

        // The next photo, the same command: the page works for it.
        CDemoDoc* next = OpenPicture(SolidPicture(60, 40, RGB(20, 200, 60)));
        ASSERT_NE(nullptr, next);
        Frame()->SendMessage(WM_COMMAND, p.command);
        testsupport::PumpPending();
        ASSERT_EQ(page, ShownMaterialPage()) << p.page;
        EXPECT_EQ(next, page->GetDocument()) << p.page;
        ClickFirstMaterial(page->GetBrowser());
        if (p.panel) {
            EXPECT_EQ(p.panel, next->m_nPanelId) << p.page;
            EXPECT_NE(nullptr, ViewOf(next)->GetPanel()) << p.page;
        } else {
            EXPECT_EQ(2, next->m_layers.GetLayerCount()) << p.page;
        }
        g_shellApp.CloseAllDocuments(FALSE);
        testsupport::PumpPending();
    }
}

TEST_F(MaterialPagesClosingTest, AfterOneOfTwoPhotosClosesThePageServesTheOneLeftActive)
{
    CDemoDoc* first = OpenPicture(SolidPicture(60, 40, RGB(10, 120, 200)));
    CDemoDoc* second = OpenPicture(SolidPicture(60, 40, RGB(20, 200, 60)));
    ASSERT_TRUE(first && second);
    for (CDemoDoc* doc : {first, second}) {
        Frame()->MDIActivate(ViewOf(doc)->GetParentFrame());
        Frame()->SendMessage(WM_COMMAND, ID_COMPOSE_FRAMES);
        testsupport::PumpPending();
    }
    CMaterialBarDlg* page = ShownMaterialPage();
    ASSERT_NE(nullptr, page);
    ASSERT_EQ(second, page->GetDocument());
    ViewOf(second)->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::PumpPending();
    EXPECT_EQ(first, page->GetDocument());
    ClickFirstMaterial(page->GetBrowser());
    EXPECT_EQ(32905, first->m_nPanelId);
}

// The roads that close a photo.
enum class Road { kCloseBox, kCloseAll, kMainWindow };

const char* Name(Road road)
{
    switch (road) {
    case Road::kCloseBox: return "close box";
    case Road::kCloseAll: return "close all";
    default: return "main window";
    }
}

class CloseQuestionTest : public ShellTest {
protected:
    static bool IsOpenDocument(CDemoDoc* doc)
    {
        for (POSITION pos = g_shellApp.DocTemplate()->GetFirstDocPosition(); pos;)
            if (g_shellApp.DocTemplate()->GetNextDoc(pos) == doc) return true;
        return false;
    }
    static void Close(Road road, CDemoDoc* doc, CMainFrame* main)
    {
        switch (road) {
        case Road::kCloseBox: ViewOf(doc)->GetParentFrame()->SendMessage(WM_CLOSE); break;
        case Road::kCloseAll: main->SendMessage(WM_COMMAND, ID_FILE_CLOSE_ALL); break;
        case Road::kMainWindow: main->SendMessage(WM_CLOSE); break;
        }
        testsupport::PumpPending();
    }
    static bool AskedToConfirmQuitting()
    {
        const CString text = g_messageText.GetText(L"MainFrame6");
        for (const auto& m : g_shellApp.m_messages)
            if (m.text == text) return true;
        return false;
    }
};

TEST_F(CloseQuestionTest, AChangedPhotoAsksBeforeItClosesAndTheAnswerDecides)
{
    enum Answer { kSave = IDYES, kDiscard = IDNO, kCancel = IDCANCEL };
    // Blue with a red left edge: a mirrored copy shows it on the right.
    CDibImage original = SolidPicture(30, 20, RGB(10, 120, 200));
    for (LONG y = 0; y < 20; ++y) original.SetPixelColor(0, y, RGBQUAD{0, 0, 255, 0});
    const struct {
        bool changed;
        Road road;
        Answer answer;  // to the photo's question, or to the program's when unchanged
        bool saveFails;
        bool closed;    // the photo (and, by the main window, the program)
        bool saved;     // the file holds the changed picture
    } cases[] = {
        {false, Road::kCloseBox, kSave, false, true, false},
        {false, Road::kCloseBox, kCancel, false, true, false},
        {false, Road::kCloseAll, kSave, false, true, false},
        {false, Road::kCloseAll, kCancel, false, true, false},
        {false, Road::kMainWindow, kSave, false, true, false},
        {false, Road::kMainWindow, kDiscard, false, true, false},
        {false, Road::kMainWindow, kCancel, false, false, false},
        {true, Road::kCloseBox, kSave, false, true, true},
        {true, Road::kCloseBox, kDiscard, false, true, false},
        {true, Road::kCloseBox, kCancel, false, false, false},
        {true, Road::kCloseAll, kSave, false, true, true},
        {true, Road::kCloseAll, kDiscard, false, true, false},
        {true, Road::kCloseAll, kCancel, false, false, false},
        {true, Road::kMainWindow, kSave, false, true, true},
        {true, Road::kMainWindow, kDiscard, false, true, false},
        {true, Road::kMainWindow, kCancel, false, false, false},
        {true, Road::kCloseBox, kSave, true, false, false},
        {true, Road::kCloseAll, kSave, true, false, false},
        {true, Road::kMainWindow, kSave, true, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(Name(c.road)) + (c.changed ? ", changed" : ", unchanged") + ", answer " +
                                 std::to_string(c.answer) + (c.saveFails ? ", save fails" : "");
        CSpareMainFrame spare(Frame());
        ASSERT_NE(nullptr, spare.Get()) << what;
        CDemoDoc* doc = OpenPicture(original);
        ASSERT_NE(nullptr, doc) << what;
        const CString path = doc->GetPathName();
        const CString title = doc->GetTitle();
        const std::string before = ReadBytes(path);
        ASSERT_FALSE(before.empty()) << what;
        if (c.changed) spare.Get()->SendMessage(WM_COMMAND, ID_IMAGE_MIRROR);
        ASSERT_EQ(c.changed ? 255 : 10, doc->GetBackgroundImage()->GetPixelColor(29, 0).rgbRed) << what;
        // A file held open by another program, which may not be replaced:
        // the save fails.
        const HANDLE held = c.saveFails ? ::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                        : INVALID_HANDLE_VALUE;
        g_shellApp.Clear();
        g_shellApp.m_saveAnswers = {c.answer};
        g_shellApp.m_messageAnswers = {c.answer == kCancel ? IDCANCEL : IDOK};

        Close(c.road, doc, spare.Get());
        if (held != INVALID_HANDLE_VALUE) ::CloseHandle(held);

        EXPECT_EQ(c.changed ? std::vector<CString>{title} : std::vector<CString>{}, g_shellApp.m_saveQuestions)
            << what;
        EXPECT_EQ(c.road == Road::kMainWindow && !c.changed, AskedToConfirmQuitting()) << what;
        EXPECT_EQ(c.closed, !IsOpenDocument(doc)) << what;
        if (c.road == Road::kMainWindow) {
            EXPECT_EQ(c.closed, !spare.IsOpen()) << what;
        }
        if (c.saved) {
            CDibImage written;
            ASSERT_TRUE(written.Load(path, 0)) << what;
            EXPECT_EQ(255, written.GetPixelColor(29, 0).rgbRed) << what;
            EXPECT_EQ(10, written.GetPixelColor(0, 0).rgbRed) << what;
        } else {
            EXPECT_EQ(before, ReadBytes(path)) << what;
        }
        if (c.saveFails) {
            EXPECT_FALSE(g_shellApp.m_messages.empty()) << what;  // the user is told why
            EXPECT_TRUE(doc->IsModified()) << what;
        }
    }
}

TEST_F(CloseQuestionTest, CancelStopsCloseAllAtThatPhoto)
{
    CDemoDoc* docs[3] = {};
    for (CDemoDoc*& doc : docs) {
        doc = OpenPicture(SolidPicture(30, 20, RGB(10, 120, 200)));
        ASSERT_NE(nullptr, doc);
        Frame()->SendMessage(WM_COMMAND, ID_IMAGE_MIRROR);
    }
    g_shellApp.m_saveAnswers = {IDNO, IDCANCEL};
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE_ALL);
    testsupport::PumpPending();
    ASSERT_EQ(2u, g_shellApp.m_saveQuestions.size());
    EXPECT_EQ(docs[1]->GetTitle(), g_shellApp.m_saveQuestions[1]);
    EXPECT_FALSE(IsOpenDocument(docs[0]));
    EXPECT_TRUE(IsOpenDocument(docs[1]));
    EXPECT_TRUE(IsOpenDocument(docs[2]));
}

// A new picture is in no file: quitting and close all ask about it by
// name, unchanged as it is, after any answer for a changed photo before it,
// and the program's own confirmation is not asked over it. Before, it was
// never asked about: the program ended or the confirmation came alone.
TEST_F(CloseQuestionTest, ANewPictureIsAskedAboutWhateverTheChangedPhotoGot)
{
    const struct {
        bool changedPhoto;  // a changed photo opened before the new picture
        Road road;
        std::vector<int> answers;
        bool photoClosed, pictureClosed;  // with the picture, the program by the main window
    } cases[] = {
        {true, Road::kMainWindow, {IDNO, IDNO}, true, true},
        {true, Road::kMainWindow, {IDNO, IDCANCEL}, false, false},
        {true, Road::kCloseAll, {IDNO, IDNO}, true, true},
        {true, Road::kCloseAll, {IDNO, IDCANCEL}, true, false},
        {false, Road::kMainWindow, {IDCANCEL}, false, false},
        {false, Road::kMainWindow, {IDNO}, false, true},
        {false, Road::kCloseBox, {IDCANCEL}, false, false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(Name(c.road)) + (c.changedPhoto ? ", changed photo, " : ", ") +
                                 std::to_string(c.answers.size()) + " answers, last " +
                                 std::to_string(c.answers.back());
        CSpareMainFrame spare(Frame());
        ASSERT_NE(nullptr, spare.Get()) << what;
        CDemoDoc* photo = nullptr;
        if (c.changedPhoto) {
            photo = OpenPicture(SolidPicture(30, 20, RGB(10, 120, 200)));
            ASSERT_NE(nullptr, photo) << what;
            spare.Get()->SendMessage(WM_COMMAND, ID_IMAGE_MIRROR);
        }
        const CDibImage sheet = SolidPicture(40, 30, RGB(240, 240, 240));
        spare.Get()->OpenImageAsDocument(&sheet);
        testsupport::PumpPending();
        CDemoDoc* picture = DYNAMIC_DOWNCAST(CDemoDoc, spare.Get()->GetActiveDocument());
        ASSERT_TRUE(picture && picture != photo && picture->GetPathName().IsEmpty()) << what;
        std::vector<CString> asked;
        if (photo) asked.push_back(photo->GetTitle());
        asked.push_back(picture->GetTitle());
        g_shellApp.Clear();
        g_shellApp.m_saveAnswers.assign(c.answers.begin(), c.answers.end());

        Close(c.road, picture, spare.Get());

        EXPECT_EQ(asked, g_shellApp.m_saveQuestions) << what;
        EXPECT_FALSE(AskedToConfirmQuitting()) << what;
        if (photo) {
            EXPECT_EQ(c.photoClosed, !IsOpenDocument(photo)) << what;
        }
        EXPECT_EQ(c.pictureClosed, !IsOpenDocument(picture)) << what;
        if (c.road == Road::kMainWindow) {
            EXPECT_EQ(c.pictureClosed, !spare.IsOpen()) << what;
        }
    }
}

TEST_F(CloseQuestionTest, ANewPictureIsSavedThroughThePromptBeforeItCloses)
{
    const CDibImage picture = SolidPicture(30, 20, RGB(10, 120, 200));
    Frame()->OpenImageAsDocument(&picture);
    testsupport::PumpPending();
    CDemoDoc* doc = DYNAMIC_DOWNCAST(CDemoDoc, Frame()->GetActiveDocument());
    ASSERT_NE(nullptr, doc);
    ASSERT_TRUE(doc->GetPathName().IsEmpty());
    Frame()->SendMessage(WM_COMMAND, ID_IMAGE_MIRROR);
    const CString target = Wide(ProgramFolder() + "\\new picture.png");
    // The prompt cancelled: the picture stays; then saved under a name.
    for (const CString& chosen : {CString(), target}) {
        g_shellApp.m_saveAnswers = {IDYES};
        g_shellApp.m_promptAnswers = {{chosen, TypeToFilterIndex(4, FALSE) + 1}};  // the PNG row
        ViewOf(doc)->GetParentFrame()->SendMessage(WM_CLOSE);
        testsupport::PumpPending();
        EXPECT_EQ(chosen.IsEmpty(), IsOpenDocument(doc)) << chosen.ToUtf8();
        EXPECT_EQ(1u, g_shellApp.m_promptRuns.size());
        g_shellApp.m_promptRuns.clear();
    }
    CDibImage written;
    EXPECT_TRUE(written.Load(target, 0));
}

}  // namespace
