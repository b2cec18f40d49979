// The picture combo box: where items are inserted, selection by picture,
// item heights from the thumbnail size, and the thumbnail and text drawn
// (the first item in an unselected field).
#include "ComboTestParent.h"

#include "skin/win/ImageComboBox.h"

#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

// Makes one-colour pictures, puts them into a drop-down list on a recording parent and checks item
// order, lookup and drawing. The tests own the pictures and hand over raw pointers, and an item is
// found again by that pointer, not by its pixels. The image size set in SetUp decides the item
// height, and drawing is checked on a capture of the closed field.
std::unique_ptr<CDibImage> Solid(int w, int h, COLORREF c)
{
    auto picture = std::make_unique<CDibImage>(DWORD(w), DWORD(h), 24);
    // RGBQUAD starts with blue, so the colour's parts go in as blue, green, red.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) picture->SetPixelColor(x, y, RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return picture;
}

class ImageComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel(320, 260));
        ASSERT_TRUE(m_combo.Create(kDropList, CRect(10, 10, 200, 220), &m_parent, 1400));
        m_combo.SetImageSize(36, 36);
        m_combo.SetItemFont(13, FALSE, L"宋体");
        m_combo.SetTextColor(RGB(0, 0, 0));
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (int i = 0; i < m_combo.GetCount(); ++i) {
            CString t;
            m_combo.GetLBText(i, t);
            texts.push_back(t);
        }
        return texts;
    }

    SkinFolder m_folder;
    CRecordingParent m_parent;
    CImageComboBox m_combo;
};

TEST_F(ImageComboBoxTest, InsertPlacesAndSelectionByPicture)
{
    struct Case {
        int index;
        std::vector<CString> after;  // starting from a, b
    };
    // With two items present, negative indices and those from 2 up append; 0 and 1 insert before
    // the item there.
    const Case cases[] = {
        {-2, {L"a", L"b", L"x"}}, {5, {L"a", L"b", L"x"}}, {-1, {L"a", L"b", L"x"}},
        {2, {L"a", L"b", L"x"}},  {0, {L"x", L"a", L"b"}}, {1, {L"a", L"x", L"b"}},
    };
    auto picture = Solid(4, 4, RGB(1, 2, 3));
    for (const Case& c : cases) {
        m_combo.ResetContent();
        m_combo.AddItem(L"a", nullptr);
        m_combo.AddItem(L"b", nullptr);
        const int at = m_combo.InsertItem(c.index, L"x", picture.get());
        EXPECT_EQ(c.after, Texts()) << c.index;
        // Only x carries a picture, so the returned index must be its real place: 2 when 5 was
        // asked for.
        EXPECT_EQ(picture.get(), m_combo.GetItemImage(at));
    }
    m_combo.SetCurSel(0);
    auto other = Solid(4, 4, RGB(9, 9, 9));
    // A miss answers with the item count, here 3, and leaves the selection alone.
    EXPECT_EQ(m_combo.GetCount(), m_combo.SelectItemByImage(other.get()));
    EXPECT_EQ(0, m_combo.GetCurSel());
    // The last row of the table left x at index 1.
    EXPECT_EQ(1, m_combo.SelectItemByImage(picture.get()));
    EXPECT_EQ(1, m_combo.GetCurSel());

    EXPECT_EQ(36, m_combo.GetItemHeight(0));
    // Wine answers the selection field's height with its 2-pixel edge added.
    const int field = m_combo.GetItemHeight(-1);
    EXPECT_TRUE(field == 36 || field == 38) << field;
}

TEST_F(ImageComboBoxTest, UnselectedFieldShowsTheFirstItemsThumbnail)
{
    auto red = Solid(20, 20, RGB(220, 0, 0));
    m_combo.AddItem(L"红", red.get());
    // The second item has no picture, so red can only come from the first.
    m_combo.AddItem(L"无", nullptr);
    ASSERT_EQ(-1, m_combo.GetCurSel());
    m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(m_combo.m_hWnd);
    bool sawThumbnail = false;
    // Searches the middle row, so the test does not depend on the thumbnail's exact left edge.
    for (int x = 0; x < 40 && !sawThumbnail; ++x) sawThumbnail = shot.At(x, shot.height / 2) == testsupport::Rgb(220, 0, 0);
    EXPECT_TRUE(sawThumbnail);
}

}  // namespace
