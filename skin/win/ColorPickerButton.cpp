/*
 * Draws the button straight onto the given context: white ground, swatch, outer frame, then the
 * arrow box over the right end. The colour, the pop-up and the hover and press flags come from the
 * base class, and DrawItem only reads them.
 */
#include "ColorPickerButton.h"

#include "ArrowBoxPaint.h"

#include "document/ImageCache.h"

IMPLEMENT_DYNAMIC(CColorPickerButton, CColorButtonBase)

namespace {

// COLORREF order is blue, green, red: 0xFFBC28 is a light blue with red 0x28.
constexpr COLORREF kLit = 0xFFBC28, kGrey = 0x7C7C7C, kDisabledPen = 0xC8C8C8, kDisabledFill = 0xDCDCDC;

}  // namespace

CColorPickerButton::CColorPickerButton() : CColorButtonBase(L"ColorPalette", CColorPalettePopup::Outside::Initial) {}

CColorPickerButton::~CColorPickerButton() { g_imageCache.Trim(); }

void CColorPickerButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r;
    GetClientRect(&r);
    const int h = r.Height();
    const bool disabled = (dis->itemState & ODS_DISABLED) != 0;
    const bool focused = (dis->itemState & ODS_FOCUS) != 0;
    dc->FillSolidRect(&r, 0xFFFFFF);

    const COLORREF pen = IsHover() || focused || IsPressed() ? kLit : disabled ? kDisabledPen : kGrey;
    // In a 100 x 20 button the swatch covers x 2 to 78, one white column stays at 79, and the box
    // starts at 80.
    dc->FillSolidRect(r.left + 2, r.top + 2, r.Width() - h - 3, h - 4, disabled ? kDisabledFill : GetColor());
    dc->Draw3dRect(&r, pen, pen);

    const bool lit = !disabled && (focused || IsHover() || IsPressed());
    const COLORREF boxFrame = !IsWindowEnabled() ? kDisabledPen : lit ? kLit : kGrey;
    CRect box(r.right - h, r.top, r.right, r.bottom);
    CRect inside = box;
    inside.DeflateRect(1, 1);
    // Hover is asked before pressed. Focus alone keeps the normal arrow, although the frames are
    // lit.
    ArrowLook look = ArrowLook::Normal;
    if (disabled)
        look = ArrowLook::Disabled;
    else if (IsHover())
        look = ArrowLook::Hover;
    else if (IsPressed())
        look = ArrowLook::Pressed;
    // The box gets its frame only when the strips were drawn; it then covers the right end of the
    // outer frame.
    if (DrawArrowStrips(*dc, inside, look)) dc->Draw3dRect(&box, boxFrame, boxFrame);
}
