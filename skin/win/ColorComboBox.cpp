/*
 * Draws a combo box of colour swatches whose last entry opens the colour dialog. The list items
 * are empty strings; m_colors holds the colours under the same indices, so both must grow
 * together, as they do in AddColor and OnSelChange. OnSelChange settles the selection and posts
 * the colour to the parent, DrawItem paints the list entries, and OnPaint composes the closed box
 * in memory. Focus and hover changes only ask for a repaint.
 */
#include "ColorComboBox.h"

#include "ArrowBoxPaint.h"
#include "ColorDialogs.h"
#include "SkinPainter.h"
#include "SkinStateCombo.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "imagelib/DibFormat.h"
#include "imagelib/DibImage.h"

IMPLEMENT_DYNAMIC(CColorComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CColorComboBox, CComboBox)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEHOVER()
    ON_WM_MOUSELEAVE()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
END_MESSAGE_MAP()

namespace {

// Indexed by the closed box's state. A COLORREF is 0x00BBGGRR, so 0xFFBC28 is red 0x28, green
// 0xBC, blue 0xFF.
constexpr COLORREF kFrame[] = {0x8F8F8F, 0xFFBC28, 0xFFBC28, 0xFFBC28, 0xCDCDCD};
constexpr int kStripFrames = 5;

std::unique_ptr<CDibImage> LoadPicture(const wchar_t* path)
{
    auto picture = std::make_unique<CDibImage>();
    picture->Load(g_strAppFolder + path, kDibAnyFormat);
    return picture;
}

}  // namespace

CColorComboBox::CColorComboBox()
    : m_background(LoadPicture(kArrowBackgroundStrip)), m_arrow(LoadPicture(kArrowStrip))
{
}

CColorComboBox::~CColorComboBox() = default;

void CColorComboBox::PreSubclassWindow()
{
    SetStateComboItemHeights(*this);
    CComboBox::PreSubclassWindow();
}

// The colour added last takes the custom entry's place, so the caller adds that one after the real
// colours.
void CColorComboBox::AddColor(COLORREF color)
{
    AddString(L"");
    m_lastChosen = color;
    m_colors.push_back(color);
}

// With nothing selected it gives 0, the same value as black.
COLORREF CColorComboBox::GetSelColor() const
{
    const int sel = GetCurSel();
    return IsSelection(sel) ? m_colors[size_t(sel)] : 0;
}

void CColorComboBox::OnSelChange()
{
    const int sel = GetCurSel();
    const int last = int(m_colors.size()) - 1;
    if (sel >= 0 && sel != last) m_lastReal = sel;
    if (sel >= 0 && sel == last) {
        COLORREF chosen;
        if (ChooseColorFor(*this, chosen)) {
            m_lastChosen = chosen;
            // With five entries, picking index 4 puts the new colour at 4 and moves the custom
            // entry to 5; AddString adds the matching sixth item.
            m_colors.insert(m_colors.end() - 1, chosen);
            AddString(L"");
            SetCurSel(sel);
            m_lastReal = sel;  // the index now designates the new colour
        } else {
            // Cancelled: back to the last real colour, so the custom entry doesn't stay selected.
            SetCurSel(m_lastReal);
        }
    }
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COLORCOMBO_SELECTED, GetDlgCtrlID(), LPARAM(GetSelColor()));
    Repaint();
}

void CColorComboBox::OnSetFocusReflect() { Repaint(); }

void CColorComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    Repaint();
}

void CColorComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CComboBox::OnMouseMove(nFlags, point);
    TrackHoverAndLeave(*this);
}

void CColorComboBox::OnMouseHover(UINT, CPoint)
{
    m_hover = true;
    Repaint();
}

void CColorComboBox::OnMouseLeave()
{
    m_hover = false;
    Repaint();
}

void CColorComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r = dis->rcItem;
    r.DeflateRect(1, 1);
    const int index = int(dis->itemID);
    if (!IsSelection(index)) return;
    if (index == int(m_colors.size()) - 1) {
        dc->FillSolidRect(&r, 0x000000);
        // The context is the system's, so font, text colour and background mode are put back
        // afterwards.
        const int saved = dc->SaveDC();
        if (CFont* font = GetFont()) ::SelectObject(dis->hDC, font->m_hObject);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(0xFFFFFF);
        dc->DrawText(g_messageText.GetText(L"ComboCustom"), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc->RestoreDC(saved);
    } else {
        dc->FillSolidRect(&r, m_colors[size_t(index)]);
    }
    if (dis->itemState & ODS_SELECTED) dc->DrawFocusRect(&r);
}

void CColorComboBox::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC* dc = m_memory.Prepare(paint, client.Size());
    if (!dc) return;
    const int w = client.Width(), h = client.Height();
    const int state = ClosedBoxStateOf(*this, m_hover);
    const COLORREF frame = kFrame[state];

    dc->FillSolidRect(&client, frame);
    dc->FillSolidRect(1, 1, w - 2, h - 2, 0xFFFFFF);
    DrawStripFrame(dc->m_hDC, m_background.get(), kStripFrames, state, CRect(w - 18, 1, w - 1, 19));
    {
        CPen pen(PS_SOLID, 1, frame);
        CDCSelect keep(*dc, pen);
        dc->MoveTo(w - 19, 0);
        dc->LineTo(w - 19, 20);
    }
    if (m_arrow->IsValid()) {
        const double aw = m_arrow->GetWidth(), ah = m_arrow->GetHeight();
        // One frame is a fifth of the strip, centred in the 17-pixel arrow area: for w = 100 and a
        // 35-pixel strip, (17 - 7) * 0.5 + 82 gives 87.
        const int left = int(((w - 1) - (w - 18) - aw * 0.2) * 0.5 + (w - 18));
        const int top = int((18 - ah) * 0.5 + 2);
        DrawStripFrame(dc->m_hDC, m_arrow.get(), kStripFrames, state, CRect(left, top, left + int(aw * 0.2), top + int(ah)));
    }
    const int sel = GetCurSel();
    // For w = 100 the fill covers x 2 to 79, leaving a white column on each side, before the frame
    // and before the separator at x = 81.
    if (state == kBoxDisabled)
        dc->FillSolidRect(2, 2, w - 22, h - 4, frame);
    else if (IsSelection(sel))
        dc->FillSolidRect(2, 2, w - 22, h - 4, m_colors[size_t(sel)]);
    m_memory.CopyTo(paint);
}
