// The GIF animation maker's frame list in its dialog: inserting the chosen
// open picture, choosing a frame shows its delay, typing a delay sets it,
// deleting keeps the others'.
#include "ShellTestApp.h"
#include "app/shell/win/GifFrameDlg.h"

namespace {

class GifFrameDlgTest : public ShellTest {
protected:
    void Command(CGifFrameDlg& dlg, int id, int code)
    {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(dlg.GetDlgItem(id)->m_hWnd));
    }
    CString DelayText(CGifFrameDlg& dlg)
    {
        CString text;
        dlg.GetDlgItemText(IDC_GIF_DELAY, text);
        return text;
    }
};

TEST_F(GifFrameDlgTest, FramesAreInsertedChosenTimedAndDeleted)
{
    const int first = 0, second = 0;
    CGifFrameDlg dlg;
    dlg.AddOpenPicture(L"一.jpg", &first);
    dlg.AddOpenPicture(L"二.jpg", &second);
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    CListBox* open = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_OPEN_PICTURES));
    CListBox* frames = static_cast<CListBox*>(dlg.GetDlgItem(IDC_GIF_FRAMES));

    open->SetCurSel(1);
    for (int i = 0; i < 3; ++i) Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    open->SetCurSel(0);
    Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    ASSERT_EQ(4, frames->GetCount());
    CString title;
    frames->GetText(3, title);
    EXPECT_EQ(CString(L"一.jpg"), title);
    EXPECT_EQ(CString(L"1"), DelayText(dlg));

    frames->SetCurSel(1);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    dlg.SetDlgItemText(IDC_GIF_DELAY, L"50");
    EXPECT_EQ(50, dlg.Frames().Frames()[1].delay);
    frames->SetCurSel(2);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    EXPECT_EQ(CString(L"1"), DelayText(dlg));

    frames->SetCurSel(0);
    Command(dlg, IDC_GIF_FRAMES, LBN_SELCHANGE);
    Command(dlg, IDC_GIF_DELETE, BN_CLICKED);
    ASSERT_EQ(3, frames->GetCount());
    EXPECT_EQ(50, dlg.Frames().Frames()[0].delay);
    EXPECT_EQ(CString(L"0"), DelayText(dlg));
    // Without a chosen frame, delete and the delay edit change nothing.
    Command(dlg, IDC_GIF_DELETE, BN_CLICKED);
    dlg.SetDlgItemText(IDC_GIF_DELAY, L"70");
    EXPECT_EQ(3, frames->GetCount());
    EXPECT_EQ(50, dlg.Frames().Frames()[0].delay);
    dlg.DestroyWindow();
}

TEST_F(GifFrameDlgTest, WithoutOpenPicturesNothingIsInserted)
{
    CGifFrameDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_GIFANIMATION));
    Command(dlg, IDC_GIF_INSERT, BN_CLICKED);
    EXPECT_TRUE(dlg.Frames().Frames().empty());
    dlg.DestroyWindow();
}

}  // namespace
