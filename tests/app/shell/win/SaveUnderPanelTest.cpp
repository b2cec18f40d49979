// Saving while a panel is open: Save, Save As and Save as decoration write
// nothing, say why, and leave the panel open with its preview and the
// history as they were; after OK the same save writes the picture the
// screen shows. What comes right after OK, before any message is handled
// (keys and clicks queued while OK worked), reaches the photo: the panel
// OK accepted takes no save, undo, redo or click.
#include "SliderPanelFixture.h"

#include "app/DocTypeTable.h"
#include "app/win/LangText.h"
#include "document/ImageLoader.h"
#include "document/Layer.h"
#include "document/win/DemoDocCommandIds.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <cstdint>
#include <vector>

namespace {

using namespace slidertest;

const UINT kHueSaturationPanel = 264;

TEST_F(SliderPanelsTest, ASaveUnderAnOpenPanelWritesNothingAndSaysWhy)
{
    CSliderPanelDlg* panel = Open(kHueSaturationPanel);
    ASSERT_NE(nullptr, panel);
    Type(*panel, 0, L"50");
    const CDibImage preview(*panel->GetPreviewImage());
    ASSERT_FALSE(SamePixels(preview, *Photo())) << "hue 50 changed nothing";
    const std::string path = m_doc->GetPathName().ToUtf8();
    const std::vector<uint8_t> file = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(file.empty());
    const int history = History();

    const struct {
        const char* what;
        UINT command;
    } saves[] = {
        {"Save (Ctrl+S)", ID_FILE_SAVE_CURRENT},
        {"Save As", ID_FILE_SAVE_AS_PICTURE},
        {"Save as decoration", ID_FILE_SAVE_DECORATION},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.what);
        g_shellApp.m_messages.clear();
        g_shellApp.m_promptRuns.clear();
        Frame()->SendMessage(WM_COMMAND, save.command, 0);
        testsupport::PumpPending();
        ASSERT_EQ(1u, g_shellApp.m_messages.size());
        EXPECT_EQ(Narrow(g_messageText.GetText(L"DemoView1")), Narrow(g_shellApp.m_messages[0].text));
        EXPECT_TRUE(g_shellApp.m_promptRuns.empty()) << "a file prompt ran";
        EXPECT_TRUE(file == testsupport::ReadFileBytes(path)) << "the photo's file was written";
        EXPECT_EQ(panel, m_view->GetPanel());
        EXPECT_EQ(int(kHueSaturationPanel), m_doc->m_nPanelId);
        EXPECT_TRUE(SamePixels(preview, *panel->GetPreviewImage())) << "the preview changed";
        EXPECT_EQ(history, History());
    }

    // OK, then Save: the file holds the picture the screen shows.
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; })) << "OK left the panel open";
    g_shellApp.m_messages.clear();
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_CURRENT, 0);
    testsupport::PumpPending();
    EXPECT_TRUE(g_shellApp.m_messages.empty());
    CDibImage saved;
    ASSERT_TRUE(LoadImageFile(&saved, m_doc->GetPathName(), 0, 0));
    EXPECT_TRUE(SamePixels(preview, saved));
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(SliderPanelsTest, SavesUndoRedoAndClicksRightAfterOkReachThePhotoNotTheAcceptedPanel)
{
    const CString photoFile = m_doc->GetPathName();
    const CString savedAs = CString::FromUtf8((ProgramFolder() + "\\saved right after OK.png").c_str());
    struct Step {
        UINT command;
        bool undone;  // the photo as before OK, else as committed
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        const CString* written;  // the file that holds the committed picture, if any
    } rows[] = {
        {"Save (Ctrl+S)", {{ID_FILE_SAVE_CURRENT, false}}, &photoFile},
        {"Save As", {{ID_FILE_SAVE_AS_PICTURE, false}}, &savedAs},
        {"Ctrl+Z", {{ID_EDIT_UNDO_STEP, true}}, nullptr},
        {"Ctrl+Z, Ctrl+Y", {{ID_EDIT_UNDO_STEP, true}, {ID_EDIT_REDO_STEP, false}}, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const CDibImage before(*Photo());
        const int index = m_doc->m_layers.GetHistoryIndex();
        CSliderPanelDlg* panel = Open(kHueSaturationPanel);
        ASSERT_NE(nullptr, panel);
        Type(*panel, 0, L"50");
        g_shellApp.m_messages.clear();
        g_shellApp.m_promptRuns.clear();
        g_shellApp.m_promptAnswers = {{savedAs, TypeToFilterIndex(4, FALSE) + 1}};  // the PNG row
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        const CDibImage committed(*Photo());
        ASSERT_FALSE(SamePixels(before, committed)) << "OK committed nothing";
        for (const Step& step : row.steps) {
            Frame()->SendMessage(WM_COMMAND, step.command, 0);
            EXPECT_TRUE(SamePixels(step.undone ? before : committed, *Photo()));
            EXPECT_EQ(step.undone ? index : index + 1, m_doc->m_layers.GetHistoryIndex());
        }
        EXPECT_TRUE(g_shellApp.m_messages.empty()) << Narrow(g_shellApp.m_messages[0].text);
        if (row.written) {
            CDibImage saved;
            EXPECT_TRUE(LoadImageFile(&saved, *row.written, 0, 0) && SamePixels(committed, saved))
                << "the file does not hold the committed picture";
        }
        testsupport::PumpPending();
        EXPECT_EQ(nullptr, m_view->GetPanel());
    }

    // A click on a layer over the photo chooses it.
    CDibImage patch = SolidPicture(30, 20, RGB(200, 20, 20));
    ASSERT_NE(nullptr, m_doc->AddImageLayer(&patch));
    m_doc->m_layers.SelectLayerByIndex(-1);
    CSliderPanelDlg* panel = Open(kHueSaturationPanel);
    ASSERT_NE(nullptr, panel);
    Type(*panel, 0, L"50");
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    RECT layer;
    m_doc->m_layers.GetLayerAt(1)->GetBounds(&layer);
    m_doc->m_layers.CanvasRectToDisplay(&layer);
    const CPoint click = CRect(layer).CenterPoint() - m_view->GetScrollPosition();
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(click.x, click.y));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(click.x, click.y));
    EXPECT_EQ(1, m_doc->m_layers.GetSelectedLayerIndex()) << "the click did not reach the photo";
}

}  // namespace
