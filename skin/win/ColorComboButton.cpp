/*
 * Paints the button off screen and copies it over in one step. DrawItem settles the look once per
 * paint and keeps it in m_state, which serves both as the index into kPen and as the frame number
 * in the two strips, so frame, dividing line, box and arrow agree. A new colour goes to the base
 * class first and to the parent after that.
 */
#include "ColorComboButton.h"

#include "ArrowBoxPaint.h"
#include "ComboClosedBox.h"
#include "SkinPainter.h"

#include "app/AppFolder.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"

IMPLEMENT_DYNAMIC(CColorComboButton, CColorButtonBase)

namespace {

constexpr COLORREF kPen[] = {0x8F8F8F, 0xFFBC28, 0xFFBC28, 0xFFBC28, 0xCDCDCD};
constexpr int kFrames = 5;

// Gives an object even when the picture fails to load, so the strip pointers are not null and
// DrawItem asks IsValid before it measures the arrow.
std::unique_ptr<CDibImage> LoadStrip(const wchar_t* path)
{
    auto picture = std::make_unique<CDibImage>();
    picture->Load(g_strAppFolder + path, kDibAnyFormat);
    return picture;
}

}  // namespace

CColorComboButton::CColorComboButton()
    : CColorButtonBase(L"ColorComboPalette", CColorPalettePopup::Outside::ScreenPixel),
      m_background(LoadStrip(kArrowBackgroundStrip)),
      m_arrow(LoadStrip(kArrowStrip))
{
}

CColorComboButton::~CColorComboButton() = default;

void CColorComboButton::SetColor(COLORREF color)
{
    CColorButtonBase::SetColor(color);
    NotifyParent(true);
}

void CColorComboButton::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* target = CDC::FromHandle(dis->hDC);
    const CRect r = dis->rcItem;
    // CopyTo writes at the target's 0,0, so the item rectangle has to start there.
    CDC* dc = m_memory.Prepare(*target, r.Size());
    if (!dc) return;
    const int h = r.Height();
    // First match wins: a pressed button under the pointer shows pressed, not hover.
    if (dis->itemState & ODS_DISABLED)
        m_state = kBoxDisabled;
    else if (IsPressed())
        m_state = 1;
    else if (IsHover())
        m_state = kBoxHover;
    else if (dis->itemState & ODS_FOCUS)
        m_state = kBoxFocused;
    else
        m_state = kBoxNormal;
    const COLORREF pen = kPen[m_state];

    dc->FillSolidRect(&r, 0xFFFFFF);
    dc->Draw3dRect(&r, pen, pen);
    // Disabled shows grey; the colour itself is kept for when it is enabled again.
    dc->FillSolidRect(r.left + 2, r.top + 2, r.Width() - h - 4, h - 4, m_state == kBoxDisabled ? pen : GetColor());
    DrawStripFrame(dc->m_hDC, m_background.get(), kFrames, m_state, CRect(r.right - h - 1, r.top + 1, r.right - 1, r.bottom - 1));
    {
        CPen line(PS_SOLID, 1, pen);
        CDCSelect keep(*dc, line);
        dc->MoveTo(r.right - h - 1, r.top);
        dc->LineTo(r.right - h - 1, r.bottom);
    }
    if (m_arrow->IsValid()) {
        const double aw = m_arrow->GetWidth(), ah = m_arrow->GetHeight();
        // Centres one fifth of the strip in the box, then shifts it 1 right and 2 down. In a 100 x
        // 20 button with a 50 x 6 strip, left is 5 + 79 + 1 = 85 and top is 6 + 1 + 2 = 9.
        const int left = int(((r.right - 1) - (r.right - h - 1) - aw * 0.2) * 0.5 + (r.right - h - 1) + 1);
        const int top = int(((r.bottom - 1) - ah - (r.top + 1)) * 0.5 + (r.top + 1) + 2);
        DrawStripFrame(dc->m_hDC, m_arrow.get(), kFrames, m_state, CRect(left, top, left + int(aw * 0.2), top + int(ah)));
    }
    m_memory.CopyTo(*target);
}
