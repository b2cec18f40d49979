// Where the owner-drawn menu puts an item's parts: the heights of its rows,
// the band of the pop-up's background picture behind an item, the label and
// accelerator rectangles, the check mark's box and how a separator is drawn
// by its position.
#pragma once

#include "framework/Afx.h"

namespace menulayout {
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 10;
constexpr int kTextInset = 18;      // label from the left, accelerator from the right
constexpr int kCheckBox = 20;
constexpr COLORREF kBackground = 0xE7F0F2;
constexpr COLORREF kSeparatorLine = 0xB8C2C5;
}  // namespace menulayout

// The rows [top, bottom) of a picture pictureHeight tall that lie behind
// the item rows [itemTop, itemBottom) of a pop-up menuHeight tall. False
// when the menu has no height yet: the caller fills with the colour.
bool MenuBackgroundBand(int pictureHeight, int menuHeight, int itemTop, int itemBottom, int& top, int& bottom);

enum class SeparatorLook { TopCap, BottomCap, Line };
SeparatorLook SeparatorLookAt(int position, int itemCount);
// The one-pixel line of a separator in the middle of the item.
CRect SeparatorLine(const CRect& item);

// The label before the first tab and the accelerator after it.
void SplitMenuText(const CString& text, CString& label, CString& accelerator);
CRect MenuLabelRect(const CRect& item, CSize label);
CRect MenuAcceleratorRect(const CRect& item, CSize accelerator);
// The box the check mark glyph is drawn in, centred across and raised.
CRect MenuCheckRect(const CRect& item, CSize glyph);
