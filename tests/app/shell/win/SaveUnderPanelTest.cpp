// Saving while a panel is open: Save, Save As and Save as decoration write
// nothing, say why, and leave the panel open with its preview and the
// history as they were; after OK the same save writes the picture the
// screen shows.
#include "SliderPanelFixture.h"

#include "app/win/LangText.h"
#include "document/ImageLoader.h"
#include "document/win/DemoDocCommandIds.h"

#include "TestFiles.h"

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

}  // namespace
