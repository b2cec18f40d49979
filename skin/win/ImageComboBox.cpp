/*
 * Draws combo box items as a picture followed by text. Each item's data is a bare pointer, which
 * DrawItem turns into a picture through the virtual PictureOf, so the document variant differs in
 * that step alone. SetImageSize sets the picture's box and the row height together. Nothing here
 * frees the pointers, so what they point to must outlive the item.
 */
#include "ImageComboBox.h"

#include "document/win/DemoDoc.h"
#include "document/win/DrawImage.h"

IMPLEMENT_DYNAMIC(CImageComboBox, CSkinComboBox)
IMPLEMENT_DYNAMIC(CDocImageComboBox, CImageComboBox)

namespace {

constexpr COLORREF kSelectedFill = 0xF7EDD0;
constexpr int kTextGap = 5;

}  // namespace

CImageComboBox::CImageComboBox() = default;
CImageComboBox::~CImageComboBox() = default;

void CImageComboBox::SetItemHeight(int height)
{
    m_itemHeight = height;
    // Index -1 means the selection field, the part seen while the list is closed.
    CComboBox::SetItemHeight(-1, UINT(height & 0xFFFF));
    CComboBox::SetItemHeight(1, UINT(height & 0xFFFF));
}

void CImageComboBox::SetImageSize(int width, int height)
{
    m_imageWidth = width;
    m_imageHeight = height;
    SetItemHeight(height);
}

void CImageComboBox::SetItemFont(int height, BOOL bold, LPCTSTR face)
{
    // A CFont holds one handle, so the earlier font is deleted before the new one is made.
    m_itemFont.DeleteObject();
    m_itemFont.CreateFont(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                          OUT_CHARACTER_PRECIS, 0, 0, 0x50, face);
}

int CImageComboBox::AddItem(LPCTSTR text, void* data)
{
    const int index = AddString(text);
    // A sorted list puts the text where it belongs, so the data goes to the index returned; a
    // negative one means the text was not added.
    if (index >= 0) SetItemData(index, data);
    return index;
}

int CImageComboBox::InsertItem(int index, LPCTSTR text, CDibImage* image)
{
    // InsertString takes -1 as append, so -1 passes. With 3 items, index 3 inserts at the end,
    // while 4 and -2 go to AddItem.
    if (index > GetCount() || index < -1) return AddItem(text, image);
    const int at = InsertString(index, text);
    if (at >= 0) SetItemData(at, image);
    return at;
}

void CImageComboBox::SetItemData(int index, void* data)
{
    CComboBox::SetItemData(index, DWORD_PTR(data));
    Invalidate(TRUE);
}

int CImageComboBox::SelectItemByImage(CDibImage* image)
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (GetItemImage(i) == image) return SetCurSel(i);
    return count;
}

void CImageComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (GetCount() <= 0) return;
    int index = int(dis->itemID);
    if (index < 0) index = 0;  // nothing selected: the field shows the first item
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r = dis->rcItem;
    const COLORREF oldBack = ::GetBkColor(dis->hDC);
    const COLORREF fill = (dis->itemState & ODS_SELECTED) ? kSelectedFill : oldBack;
    dc->FillSolidRect(&r, fill);  // leaves the fill as the background colour

    CDibImage* picture = PictureOf(GetItemImage(index));
    int textLeft = r.left + kTextGap;
    // With an image width of 40 the text starts 45 pixels in, without a picture 5. An invalid
    // picture is not drawn but still keeps its room.
    if (picture) {
        if (picture->IsValid())
            DrawImageInRect(dis->hDC, picture, CRect(r.left, r.top, r.left + m_imageWidth, r.top + m_imageHeight),
                            kDrawFit);
        textLeft = r.left + m_imageWidth + kTextGap;
    }
    CString text;
    GetLBText(index, text);
    // One RestoreDC then undoes both the font and the text colour.
    const int saved = dc->SaveDC();
    if (m_itemFont.m_hObject) ::SelectObject(dis->hDC, m_itemFont.m_hObject);
    dc->SetTextColor(m_textColor);
    CRect textRect(textLeft, r.top, r.right, r.bottom);
    dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER);
    dc->RestoreDC(saved);
    // RestoreDC brings back the background colour as it was at SaveDC, which was already the fill,
    // so the original is set separately.
    dc->SetBkColor(oldBack);
}

CDibImage* CDocImageComboBox::PictureOf(void* data) const
{
    return data ? static_cast<CDemoDoc*>(data)->GetBackgroundDisplayImage() : nullptr;
}
