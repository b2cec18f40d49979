// The print-size table: its rows, and applying one trims the active photo
// as one undo step "调整大小"; without a row or a photo it only closes, and
// without an active photo it stays open and changes nothing.
#include "DialogTestApp.h"

#include "dialogs/win/PhotoSizeListDlg.h"
#include "document/ImageLayer.h"
#include "res/resource.h"

#include "win/TestWindow.h"

namespace dialogtest {
namespace {

class PhotoSizeListDlgTest : public DialogTest {
protected:
    // Applies a row (or none) in a fresh dialog; whether it closed.
    bool Apply(int row)
    {
        CPhotoSizeListDlg dlg;
        EXPECT_TRUE(dlg.Create(IDD_PHOTOSIZELIST));
        EXPECT_EQ(27, dlg.GetTable().GetItemCount());
        if (row >= 0) dlg.GetTable().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        dlg.ShowWindow(SW_SHOW);
        Click(dlg, IDC_PHOTOSIZE_APPLY);
        const bool closed = !dlg.IsWindowVisible();
        dlg.DestroyWindow();
        return closed;
    }
};

TEST_F(PhotoSizeListDlgTest, ARowTrimsTheActivePhotoAsOneStep)
{
    CDemoDoc* doc = NewDoc(MakePicture(30, 20));
    m_link.m_open = {doc};
    m_link.m_active = doc;
    const CDibImage before = *Background(doc)->GetImage();
    EXPECT_TRUE(Apply(15));  // 1寸, 1.4: a column cut on each side
    const CDibImage* trimmed = Background(doc)->GetImage();
    ASSERT_EQ(28u, trimmed->GetWidth());
    ASSERT_EQ(20u, trimmed->GetHeight());
    EXPECT_EQ(CString(L"调整大小"), LatestCaption(doc));
    for (int y : {0, 19}) EXPECT_EQ(before.GetPixelColor(1, y).rgbRed, trimmed->GetPixelColor(0, y).rgbRed);

    CDemoDoc* big = NewDoc(MakePicture(1024, 768));
    m_link.m_open = {doc, big};
    m_link.m_active = big;
    EXPECT_TRUE(Apply(25));  // into 720 x 576, keeping proportions
    EXPECT_EQ(720u, Background(big)->GetImage()->GetWidth());
    EXPECT_EQ(540u, Background(big)->GetImage()->GetHeight());
}

TEST_F(PhotoSizeListDlgTest, WithoutARowOrAPhotoNothingChanges)
{
    CDemoDoc* doc = NewDoc(MakePicture(30, 20));
    const CString caption = LatestCaption(doc);
    m_link.m_open = {doc};
    m_link.m_active = doc;
    EXPECT_TRUE(Apply(-1));  // no row: only closes
    m_link.m_active = nullptr;
    EXPECT_FALSE(Apply(3));  // no active photo: stays open
    m_link.m_open.clear();
    EXPECT_TRUE(Apply(3));   // no photo open: only closes
    EXPECT_EQ(30u, Background(doc)->GetImage()->GetWidth());
    EXPECT_EQ(caption, LatestCaption(doc));
}

}  // namespace
}  // namespace dialogtest
