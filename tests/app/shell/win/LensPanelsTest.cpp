// The lens and perspective correction panels inside the view: the size of
// what they preview and commit at each position, the zoom kept across
// renders that change the size, and OK at 0 committing the picture as it is.
#include "ShellTestApp.h"

#include "app/shell/win/ProgramPanels.h"
#include "document/win/DemoDocCommandIds.h"
#include "imagelib/DibImage.h"
#include "panels/win/SliderPanels.h"
#include "win/TestWindow.h"

#include <string>

namespace {

const DWORD kLensPhotoWidth = 1000, kLensPhotoHeight = 800;

class LensPanelsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        m_doc = OpenPicture(SolidPicture(int(kLensPhotoWidth), int(kLensPhotoHeight), RGB(30, 120, 200)));
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }
    CLensPanelDlg* Open(UINT id)
    {
        m_doc->OpenEffectPanel(int(id));
        return dynamic_cast<CLensPanelDlg*>(m_view->GetPanel());
    }
    // As a user releasing the slider there.
    static void Release(CLensPanelDlg& panel, int position)
    {
        panel.Slider(0).SetPos(position);
        panel.SendMessage(WM_SLIDER_RELEASED, panel.GetSpec().rows[0].slider, position);
    }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }
    int History() { return m_doc->m_layers.GetHistoryCount(); }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

TEST_F(LensPanelsTest, EachPositionPreviewsAndCommitsTheCroppedSize)
{
    struct Case {
        UINT panel;
        int position;
        SIZE size;
    } cases[] = {
        {359, 15, {926, 740}},  {359, 100, {500, 400}},  {359, -15, {1000, 800}}, {359, 0, {1000, 800}},
        {360, 15, {926, 800}},  {360, 100, {500, 800}},  {360, -15, {926, 800}},  {360, 0, {1000, 800}},
        {361, 15, {1000, 740}}, {361, -15, {1000, 740}}, {361, 0, {1000, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.panel) + " at " + std::to_string(c.position));
        CLensPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        Release(*panel, c.position);
        ASSERT_TRUE(panel->LastRenderSucceeded());
        EXPECT_EQ(c.size.cx, LONG(panel->GetPreviewImage()->GetWidth()));
        EXPECT_EQ(c.size.cy, LONG(panel->GetPreviewImage()->GetHeight()));
        EXPECT_EQ(panel->GetPreviewImage(), panel->Preview().GetImage());
        m_doc->CloseEffectPanel();
    }
    // OK commits the cropped picture as one step; Undo brings the old size.
    CLensPanelDlg* panel = Open(359);
    ASSERT_NE(nullptr, panel);
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    EXPECT_EQ(926u, Photo()->GetWidth());
    EXPECT_EQ(740u, Photo()->GetHeight());
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
    EXPECT_EQ(kLensPhotoWidth, Photo()->GetWidth());
    EXPECT_EQ(kLensPhotoHeight, Photo()->GetHeight());
}

TEST_F(LensPanelsTest, AZoomTheViewReadKeepsAcrossRendersElseEachRenderFits)
{
    CLensPanelDlg* panel = Open(359);
    ASSERT_NE(nullptr, panel);
    panel->Place(CRect(0, 0, 600, 500));
    // Before the view asks, each render fits: half the size, twice the zoom.
    Release(*panel, 0);
    const float whole = panel->Preview().GetZoom();
    Release(*panel, 100);
    EXPECT_NEAR(2 * whole, panel->Preview().GetZoom(), 0.01f);
    EXPECT_FLOAT_EQ(0.0f, panel->GetRememberedZoom());

    // The zoom bar sets 200 % and reads it back, as the view does; the
    // preview then shows each new size at 200 %.
    m_view->SetZoom(2.0f);
    EXPECT_FLOAT_EQ(2.0f, m_view->GetZoom());
    for (int position : {80, -30, 0, 15}) {
        Release(*panel, position);
        EXPECT_FLOAT_EQ(2.0f, panel->Preview().GetZoom()) << position;
        RECT shown;
        panel->Preview().GetImageRect(&shown);
        EXPECT_EQ(2 * LONG(panel->GetPreviewImage()->GetWidth()), shown.right - shown.left) << position;
    }
}

TEST_F(LensPanelsTest, OkAtZeroCommitsThePictureAsItIsAsOneStep)
{
    for (UINT id : {359u, 360u, 361u}) {
        SCOPED_TRACE(id);
        CLensPanelDlg* panel = Open(id);
        ASSERT_NE(nullptr, panel);
        const CDibImage before(*Photo());
        const CString caption = panel->GetCaption();
        const int history = History();
        panel->Edit(0).SetWindowText(L"0");
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(0, m_doc->m_nPanelId);
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(caption.ToUtf8(), CurrentStepName(*m_doc).ToUtf8());
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(kLensPhotoWidth, Photo()->GetWidth());
        EXPECT_EQ(kLensPhotoHeight, Photo()->GetHeight());
        EXPECT_EQ(ColorAt(before, 0, 0), ColorAt(*Photo(), 0, 0));
        ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }));
    }
}

}  // namespace
