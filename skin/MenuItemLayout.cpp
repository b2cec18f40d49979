/*
 * Splits a menu item's text and computes where its parts are drawn. The functions keep no state:
 * each works from the item rectangle, measured sizes or position it is given.
 */
#include "MenuItemLayout.h"

using namespace menulayout;

bool MenuBackgroundBand(int pictureHeight, int menuHeight, int itemTop, int itemBottom, int& top, int& bottom)
{
    if (menuHeight <= 0 || pictureHeight <= 0) return false;
    // One ratio scales both edges, so neighbouring items meet on the same picture row. A picture
    // of 100 behind a menu of 200 gives the item 22 to 44 the rows 11 to 22.
    double ratio = (double)pictureHeight / menuHeight;
    top = (int)(itemTop * ratio + 0.499999);
    bottom = (int)(itemBottom * ratio + 0.499999);
    if (top < 0) top = 0;
    if (bottom > pictureHeight) bottom = pictureHeight;
    // A band that rounds to no rows also returns false, but by then top and bottom have been set.
    return bottom > top;
}

SeparatorLook SeparatorLookAt(int position, int itemCount)
{
    // Tested first, so a separator that is the sole item gets the top cap.
    if (position == 0) return SeparatorLook::TopCap;
    if (position == itemCount - 1) return SeparatorLook::BottomCap;
    return SeparatorLook::Line;
}

CRect SeparatorLine(const CRect& item)
{
    int mid = item.top + (item.bottom - item.top) / 2;
    return CRect(item.left + kTextInset, mid - 1, item.right - kTextInset, mid);
}

void SplitMenuText(const CString& text, CString& label, CString& accelerator)
{
    int tab = text.Find(L'\t');
    if (tab < 0) {
        label = text;
        accelerator.Empty();
        return;
    }
    label = text.Left(tab);
    accelerator = text.Mid(tab + 1);
}

CRect MenuLabelRect(const CRect& item, CSize label)
{
    return CRect(item.left + kTextInset, item.top + (item.Height() - label.cy) / 2, item.right, item.bottom);
}

CRect MenuAcceleratorRect(const CRect& item, CSize accelerator)
{
    return CRect(item.right - accelerator.cx - kTextInset, item.top + (item.Height() - accelerator.cy) / 2, item.right,
                 item.bottom);
}

CRect MenuCheckRect(const CRect& item, CSize glyph)
{
    CRect box(item.left + 1, item.top + 1, item.left + 1 + kCheckBox, item.top + 1 + kCheckBox);
    box.left += (box.Width() - glyph.cx) / 2;
    // The height is still 20 here: a glyph 12 high moves the top by 8 / 2 - 4 = 0. Right and
    // bottom stay put.
    box.top += (box.Height() - glyph.cy) / 2 - 4;
    return box;
}
