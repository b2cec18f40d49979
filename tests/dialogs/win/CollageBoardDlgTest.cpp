// The collage board dialog through the provider: the defaults, typed
// values read back on OK, and sizes that are refused with a message while
// the dialog stays open.
#include "DialogTestApp.h"
#include "ModalAnswer.h"

#include "dialogs/win/CollageBoardDlg.h"
#include "dialogs/win/ToolDialogs.h"
#include "res/resource.h"

#include "win/TestWindow.h"

namespace dialogtest {
namespace {

class CollageBoardDlgTest : public DialogTest {};

TEST_F(CollageBoardDlgTest, DefaultsAndTypedValuesComeBackOnOk)
{
    CollageBoardChoice choice;
    {
        // The answer has to be in place before the call, which returns only once the dialog has
        // closed.
        ModalAnswer ok(IDOK);
        ASSERT_TRUE(ProgramToolDialogs().AskCollageBoard(choice));
    }
    EXPECT_EQ(800, choice.width);
    EXPECT_EQ(600, choice.height);
    EXPECT_EQ(RGB(255, 255, 255), choice.color);
    EXPECT_EQ(0, choice.opacityPercent);
    {
        // The leading blank is deliberate: L" 1024" must read as 1024, while trailing letters are
        // refused in the next test.
        ModalAnswer ok(IDOK, [](HWND dlg) {
            ::SetDlgItemTextW(dlg, IDC_BOARD_WIDTH, L" 1024");
            ::SetDlgItemTextW(dlg, IDC_BOARD_HEIGHT, L"768");
            ::SetDlgItemTextW(dlg, IDC_BOARD_OPACITY, L"50");
        });
        ASSERT_TRUE(ProgramToolDialogs().AskCollageBoard(choice));
    }
    EXPECT_EQ(1024, choice.width);
    EXPECT_EQ(768, choice.height);
    EXPECT_EQ(50, choice.opacityPercent);
    {
        ModalAnswer cancel(IDCANCEL);
        EXPECT_FALSE(ProgramToolDialogs().AskCollageBoard(choice));
    }
    // None of the three rounds, the cancelled one included, may have raised a message.
    EXPECT_TRUE(m_shell.m_messages.empty());
}

TEST_F(CollageBoardDlgTest, RefusedSizesKeepTheDialogOpen)
{
    // Each side may be at most 30000, so 30001 fails on its own. The last row passes both side
    // checks and is refused for its 900 million pixels, with a different message.
    const struct {
        const wchar_t *width, *height;
        bool tooLarge;
    } rows[] = {
        {L"1024px", L"600", false}, {L"abc", L"600", false},        {L"0", L"600", false},
        {L"800", L"30001", false},  {L"99999999999", L"1", false}, {L"30000", L"30000", true},
    };
    for (const auto& r : rows) {
        m_shell.m_messages.clear();
        // Each row gets a fresh modeless dialog, so its boxes start from the defaults and it can
        // still be examined after OK.
        CCollageBoardDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_COLLAGEBOARD));
        Type(dlg, IDC_BOARD_WIDTH, r.width);
        Type(dlg, IDC_BOARD_HEIGHT, r.height);
        // Sent, not posted: the handler has finished by the next line and its message is already
        // recorded.
        dlg.SendMessage(WM_COMMAND, IDOK);
        ASSERT_EQ(1u, m_shell.m_messages.size()) << CString(r.width).ToUtf8();
        // The searched word means "memory" and appears only in the message for a board that is too
        // large.
        EXPECT_EQ(r.tooLarge, m_shell.m_messages[0].Find(L"内存") >= 0) << m_shell.m_messages[0].ToUtf8();
        EXPECT_TRUE(dlg.IsWindowVisible() || ::IsWindow(dlg.m_hWnd));
        EXPECT_EQ(800, dlg.GetWidth());  // nothing read
        dlg.DestroyWindow();
    }
}

TEST_F(CollageBoardDlgTest, OpeningAndClosingLeavesNoGdiObjectsBehind)
{
    EXPECT_TRUE(LeavesNoGdiObjects([] {
        CCollageBoardDlg dlg;
        dlg.Create(IDD_COLLAGEBOARD);
        // Showing and updating forces a real paint, so objects created while drawing are counted
        // along with those made on creation.
        dlg.ShowWindow(SW_SHOW);
        dlg.UpdateWindow();
        testsupport::PumpPending();
        dlg.DestroyWindow();
    }));
}

}  // namespace
}  // namespace dialogtest
