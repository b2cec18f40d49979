// The provider the document asks: each value dialog opens modally preset
// with the command's values and, on OK, gives back what it shows; a dialog
// without a backup does not open; ids without a row do nothing. Every tool
// dialog shows each of its controls drawn when it opens.
#include "DialogTestApp.h"
#include "ModalAnswer.h"

#include "dialogs/win/ToolDialogs.h"
#include "win/ControlLooks.h"

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {
namespace {

// Adds nothing to DialogTest but a suite name; m_shell, which gathers the messages, and m_link,
// which holds the open and the newly opened photos, come from there.
class ProviderTest : public DialogTest {};

TEST_F(ProviderTest, ValueDialogsOpenPresetAndGiveBackWhatTheyShow)
{
    CToolDialogProvider& dialogs = ProgramToolDialogs();
    {
        // The Ask call below does not return until its dialog closes, so the answer has to be set
        // up before it. The braces end one answer before the next is made.
        ModalAnswer ok(IDOK);
        // 15.5 has an exact binary form, so the value can go through the dialog's text and still
        // be compared with plain equality.
        float angle = 15.5f;
        EXPECT_TRUE(dialogs.AskRotateAngle(angle));
        EXPECT_TRUE(ModalAnswer::Pressed());
        EXPECT_EQ(15.5f, angle);
    }
    {
        ModalAnswer ok(IDOK);
        // Mode goes in as 1 and is expected back as 0, which shows that the answer is read from
        // the dialog's controls and not just left as it was passed.
        ResampleChoice choice{1600, 1200, 96, 1};
        EXPECT_TRUE(dialogs.AskResample(choice));
        EXPECT_EQ(1600, choice.width);
        EXPECT_EQ(1200, choice.height);
        EXPECT_EQ(96, choice.dpi);
        EXPECT_EQ(0, choice.mode);  // high quality is checked at opening
    }
    {
        ModalAnswer ok(IDOK);
        // Nothing is preset here, so the values checked are the ones the dialog opens with; 256
        // colours are what 8 bits can number.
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
        // A dialog that never opened could return false as well; this tells a real cancel from
        // that.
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
    // Emptied so that the next check counts only what the unknown id brings about.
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
    // The request names a document but no image, and this dialog opens all the same, unlike the
    // curves dialog, which needs an image for its backup.
    ProgramToolDialogs().RunDialog(ToolDialogRequest{IDD_TOOL_DOCUMENT_LAYOUT, doc});
    EXPECT_TRUE(ModalAnswer::Pressed());
    ASSERT_EQ(1u, m_link.m_opened.size());
    EXPECT_EQ(1500u, m_link.m_opened[0].GetWidth());
    EXPECT_EQ(1050u, m_link.m_opened[0].GetHeight());
}

TEST_F(ProviderTest, EveryToolDialogShowsItsControlsWhenItOpens)
{
    CToolDialogProvider& dialogs = ProgramToolDialogs();
    CDemoDoc* doc = NewDoc(MakePicture(320, 240));
    m_link.m_open = {doc};
    CDibImage* image = doc->GetBackgroundImage();
    // The Ask calls take these by reference and the table's lambdas capture them by reference, so
    // they are declared before the table and live until the loop is done.
    ResampleChoice resample{320, 240, 96, 0};
    DecreaseBppChoice decrease;
    int bits = 24, method = 0, percent = 100;
    float angle = 0;
    CombineChoice combine;
    CollageBoardChoice board;
    OverlayChoice overlay;
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"resample", [&] { dialogs.AskResample(resample); }},
        {"decrease_bpp", [&] { dialogs.AskDecreaseBpp(decrease); }},
        {"increase_bpp", [&] { dialogs.AskIncreaseBpp(bits); }},
        {"rotate", [&] { dialogs.AskRotateAngle(angle); }},
        {"dither", [&] { dialogs.AskDitherMethod(method); }},
        {"opacity", [&] { dialogs.AskOpacityPercent(doc, image, percent); }},
        {"combine", [&] { dialogs.AskCombine(combine); }},
        {"collage_board", [&] { dialogs.AskCollageBoard(board); }},
        {"overlay", [&] { dialogs.AskOverlay(image, overlay); }},
        {"colour_balance", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_COLOR_BALANCE, doc, image}); }},
        {"levels", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_LEVELS, doc, image}); }},
        {"curves", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_CURVES, doc, image}); }},
        {"mix_channel", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_MIX_CHANNEL, doc, image}); }},
        {"image_to_text", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_IMAGE_TO_TEXT, doc, image}); }},
        {"copy_to_doc", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_COPY_TO_DOC, doc, image}); }},
        {"document_layout", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_DOCUMENT_LAYOUT, doc, image}); }},
        {"photo_size_list", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_PHOTO_SIZE_LIST, doc, image}); }},
        {"pic_to_all", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_PIC_TO_ALL, doc, image}); }},
        {"photo_frame", [&] { dialogs.RunDialog(ToolDialogRequest{IDD_TOOL_PHOTO_FRAME, doc, image}); }},
    };
    testsupport::PointerKept pointer;
    testsupport::PointerAway();
    // Failures are gathered and checked once at the end, so a single run names each dialog at
    // fault instead of stopping at the first.
    std::vector<std::string> undrawn, unopened;
    for (const auto& c : cases) {
        {
            // The controls are looked at from inside the callback because the dialog is on screen
            // only while c.open() runs; once that returns there is no window left to inspect. The
            // case's name goes into the lines reported.
            ModalAnswer cancel(IDCANCEL, [&](HWND dialog) {
                for (std::string& line : testsupport::UndrawnControls(dialog, std::string("tool_dialog_") + c.name, false))
                    undrawn.push_back(std::move(line));
            });
            c.open();
            // Without this a dialog that fails to open would pass, as its callback never runs and
            // so reports no undrawn control.
            if (!ModalAnswer::Pressed()) unopened.push_back(c.name);
        }
        // Messages are not judged in this test; dropping them keeps one dialog's from carrying
        // over to the next.
        m_shell.m_messages.clear();
    }
    std::string all;
    for (const std::string& line : undrawn) all += line + "\n";
    for (const std::string& name : unopened) all += name + " did not open\n";
    EXPECT_TRUE(undrawn.empty() && unopened.empty()) << all;
}

}  // namespace
}  // namespace dialogtest
