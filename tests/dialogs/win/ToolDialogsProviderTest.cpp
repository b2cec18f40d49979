// The provider the document asks: each value dialog opens modally preset
// with the command's values and, on OK, gives back what it shows; a dialog
// without a backup does not open; ids without a row do nothing.
#include "DialogTestApp.h"
#include "ModalAnswer.h"

#include "dialogs/win/ToolDialogs.h"

namespace dialogtest {
namespace {

class ProviderTest : public DialogTest {};

TEST_F(ProviderTest, ValueDialogsOpenPresetAndGiveBackWhatTheyShow)
{
    CToolDialogProvider& dialogs = ProgramToolDialogs();
    {
        ModalAnswer ok(IDOK);
        float angle = 15.5f;
        EXPECT_TRUE(dialogs.AskRotateAngle(angle));
        EXPECT_TRUE(ModalAnswer::Pressed());
        EXPECT_EQ(15.5f, angle);
    }
    {
        ModalAnswer ok(IDOK);
        ResampleChoice choice{1600, 1200, 96, 1};
        EXPECT_TRUE(dialogs.AskResample(choice));
        EXPECT_EQ(1600, choice.width);
        EXPECT_EQ(1200, choice.height);
        EXPECT_EQ(96, choice.dpi);
        EXPECT_EQ(0, choice.mode);  // high quality is checked at opening
    }
    {
        ModalAnswer ok(IDOK);
        DecreaseBppChoice choice;
        EXPECT_TRUE(dialogs.AskDecreaseBpp(choice));
        EXPECT_EQ(1, choice.method);
        EXPECT_EQ(8, choice.bits);
        EXPECT_TRUE(choice.errorDiffusion);
        EXPECT_EQ(256, choice.colors);
    }
    {
        ModalAnswer ok(IDOK);
        int bits = 24;
        EXPECT_TRUE(dialogs.AskIncreaseBpp(bits));
        EXPECT_EQ(24, bits);
    }
    {
        ModalAnswer cancel(IDCANCEL);
        int method = 0;
        EXPECT_FALSE(dialogs.AskDitherMethod(method));
        EXPECT_TRUE(ModalAnswer::Pressed());
    }
}

TEST_F(ProviderTest, ALivePreviewWithoutABackupTellsTheUserAndDoesNotOpen)
{
    CToolDialogProvider& dialogs = ProgramToolDialogs();
    CDemoDoc* doc = NewDoc(MakePicture());
    ToolDialogRequest request;
    request.dialogId = IDD_TOOL_CURVES;
    request.doc = doc;
    dialogs.RunDialog(request);  // no image: no backup
    EXPECT_EQ(1u, m_shell.m_messages.size());
    m_shell.m_messages.clear();
    request.dialogId = 9999;
    dialogs.RunDialog(request);
    EXPECT_TRUE(m_shell.m_messages.empty());
}

TEST_F(ProviderTest, TheIdPhotoLayoutOpensItsSheetAsANewPhoto)
{
    CDemoDoc* doc = NewDoc(MakePicture());
    m_link.m_open = {doc};
    ModalAnswer ok(IDOK);
    ProgramToolDialogs().RunDialog(ToolDialogRequest{IDD_TOOL_DOCUMENT_LAYOUT, doc});
    EXPECT_TRUE(ModalAnswer::Pressed());
    ASSERT_EQ(1u, m_link.m_opened.size());
    EXPECT_EQ(1500u, m_link.m_opened[0].GetWidth());
    EXPECT_EQ(1050u, m_link.m_opened[0].GetHeight());
}

}  // namespace
}  // namespace dialogtest
