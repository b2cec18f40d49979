// The effect panels on every kind of picture a user can open: a panel reads
// a palette picture as true colour, so that its preview and its OK both give
// what the same panel gives the picture's true-colour copy (a blur of a
// 1-bit picture gets its greys, a hue turn its new colours), the preview
// equals what OK commits, and one undo gives the palette picture back.
#include "SliderPanelFixture.h"

#include "KindsOfPicture.h"
#include "app/shell/win/ProgramPanels.h"
#include "document/win/DemoDocCommandIds.h"
#include "imagelib/DibImage.h"
#include "panels/win/SliderPanels.h"
#include "win/TestWindow.h"

#include <vector>

namespace {

using slidertest::SliderPanelsTest;

struct PalettePanelCase {
    const char* name;
    UINT panel;
    bool selection;
    // Values set as a user sets them, each rendered; null keeps the defaults.
    void (*set)(CSliderPanelDlg& panel);
};

const PalettePanelCase kPalettePanelCases[] = {
    {"Gaussian blur", 263, false, nullptr},
    // The preview runs on the selected part, OK on the whole picture.
    {"Gaussian blur of a selection", 263, true, nullptr},
    {"hue 120", 264, false, [](CSliderPanelDlg& p) { p.Edit(0).SetWindowText(L"120"); }},
    // Works on the colours of the selected pixels, not on the palette's
    // entries, which every pixel shows.
    {"brightness of a selection", 262, true, [](CSliderPanelDlg& p) { p.Edit(0).SetWindowText(L"60"); }},
};

class PalettePanelsTest : public SliderPanelsTest {
protected:
    // Each panel's preview and what its OK commits on one document of the
    // picture, each taken back by one undo that gives the picture back.
    std::vector<testsupport::EffectOutcome> RunPanels(const CDibImage& picture)
    {
        std::vector<testsupport::EffectOutcome> outcomes;
        m_doc = OpenPicture(picture);
        if (!m_doc) {
            ADD_FAILURE() << "the picture did not open";
            return outcomes;
        }
        m_view = ViewOf(m_doc);
        EXPECT_EQ(picture.GetBpp(), Photo()->GetBpp()) << "opened as another kind";
        const CDibImage opened(*Photo());
        for (const PalettePanelCase& c : kPalettePanelCases) {
            SCOPED_TRACE(c.name);
            if (c.selection) Select(RECT{3, 14, 15, 4});
            CSliderPanelDlg* panel = Open(c.panel);
            if (!panel) {
                ADD_FAILURE() << "the panel did not open";
                return outcomes;
            }
            if (c.set) c.set(*panel);
            EXPECT_TRUE(panel->LastRenderSucceeded());
            testsupport::EffectOutcome outcome{c.name, *panel->GetPreviewImage(), CDibImage(), !c.selection};
            const int step = m_doc->m_layers.GetHistoryIndex();
            panel->SendMessage(WM_COMMAND, IDOK, 0);
            EXPECT_EQ(step + 1, m_doc->m_layers.GetHistoryIndex());
            outcome.committed = *Photo();
            outcomes.push_back(outcome);
            EXPECT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }))
                << "the view removing the panel after OK";
            m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO_STEP, 0);
            Photo()->SelectionDelete();
            EXPECT_TRUE(testsupport::SamePicture(opened, *Photo())) << "undo";
        }
        return outcomes;
    }
};

TEST_F(PalettePanelsTest, EachKindPreviewsAndCommitsWhatItsTrueColourCopyGets)
{
    testsupport::ExpectEachKindAsItsTrueColourCopy([&](const CDibImage& picture) { return RunPanels(picture); });
}

}  // namespace
