/*
 * Lists the system's TrueType faces in an owner-drawn combo box, with copies of the chosen ones on
 * top. Item data tells the two kinds apart: an ordinary entry keeps the font type from the
 * enumeration, a recent copy has 0, and DrawItem finds the section's end from that. Mouse movement
 * starts a polling timer, and its ticks update the preview and the arrow box. The two free
 * functions here also serve CFontNameCombo.
 */
#include "FontPreviewCombo.h"

#include "res/resource.h"

IMPLEMENT_DYNAMIC(CFontPreviewCombo, CComboBox)

BEGIN_MESSAGE_MAP(CFontPreviewCombo, CComboBox)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusReflect)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusReflect)
    ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
    ON_CONTROL_REFLECT(CBN_SELENDCANCEL, OnSelEndCancel)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kSelectedFill = 0xC2A055;
constexpr StateBoxColors kColors = {0xC8C8C8, 0x7C7C7C, true, 0xCDCDCD};

// Takes TrueType faces and skips names starting with '@', which Windows uses for the vertical
// variants. Returning 1 continues the enumeration even when a face is skipped.
int CALLBACK AddTrueTypeFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    auto* combo = reinterpret_cast<CComboBox*>(data);
    // A face enumerated once for each of its character sets is listed once.
    if ((type & TRUETYPE_FONTTYPE) && lf->lfFaceName[0] != L'@' && combo->FindStringExact(-1, lf->lfFaceName) == CB_ERR) {
        // A sorted box may put the string anywhere, so the item data goes to the index AddString
        // returns; a negative result means it was not added.
        const int index = combo->AddString(lf->lfFaceName);
        if (index >= 0) combo->SetItemData(index, type);
    }
    return 1;
}

}  // namespace

// When it returns false, text keeps its earlier content.
bool CurrentItemText(const CComboBox& combo, CString& text)
{
    const int sel = combo.GetCurSel();
    if (sel < 0) return false;
    combo.GetLBText(sel, text);
    return true;
}

void PreviewBesideList(const CComboBox& combo, CFontPreviewWnd& preview, int y)
{
    CString face;
    if (!combo.GetDroppedState() || !CurrentItemText(combo, face)) return;
    CRect list;
    // The dropped rectangle is in screen coordinates, as is the cursor height the callers pass, so
    // no conversion is needed.
    combo.GetDroppedControlRect(&list);
    preview.ShowFont(list.right + 5, y, face);
}

CFontPreviewCombo::CFontPreviewCombo() = default;
CFontPreviewCombo::~CFontPreviewCombo() = default;

void CFontPreviewCombo::PreSubclassWindow()
{
    SetStateComboItemHeights(*this);
    CComboBox::PreSubclassWindow();
}

void CFontPreviewCombo::FillFonts()
{
    // Dropping the old image list lets FillFonts run again. The combo's entries are not cleared;
    // the search in AddTrueTypeFace keeps faces already listed from being added twice.
    m_icons.DeleteImageList();
    m_icons.Create(IDB_FONTTYPES, 15, 1, 0xFFFFFF);
    {
        CClientDC dc(this);
        ::EnumFontsW(dc.m_hDC, nullptr, AddTrueTypeFace, LPARAM(this));
    }
    SetCurSel(0);
    if (!m_preview.Exists()) m_preview.Create(this);
}

void CFontPreviewCombo::OnMouseMove(UINT nFlags, CPoint point)
{
    m_poll.Start(*this);
    CComboBox::OnMouseMove(nFlags, point);
}

void CFontPreviewCombo::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    CComboBox::OnLButtonDown(nFlags, point);
}

void CFontPreviewCombo::OnLButtonUp(UINT nFlags, CPoint point)
{
    Invalidate(TRUE);
    CComboBox::OnLButtonUp(nFlags, point);
}

void CFontPreviewCombo::Preview()
{
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    CurrentItemText(*this, m_faceUnderCursor);
    PreviewBesideList(*this, m_preview, cursor.y);
}

void CFontPreviewCombo::OnTimer(UINT_PTR nIDEvent)
{
    Preview();
    if (nIDEvent == m_poll.Timer() && m_poll.Poll(*this, m_hover)) {
        // The current message is WM_TIMER, so Default hands that to the control, and the arrow box
        // is drawn at once without waiting for a paint. Returning here keeps the base class from
        // handling the same tick again.
        Default();
        DrawStateArrowBox(*this, m_images, m_hover.State(GetDroppedState() != FALSE), kColors);
        return;
    }
    CComboBox::OnTimer(nIDEvent);
}

void CFontPreviewCombo::OnPaint()
{
    Default();
    DrawStateArrowBox(*this, m_images, m_hover.State(GetDroppedState() != FALSE), kColors);
}

void CFontPreviewCombo::OnCloseUp()
{
    CString face;
    // With no current item (a typed name that matches no face) nothing moves.
    if (CurrentItemText(*this, face) && !face.IsEmpty()) {
        // The search covers just the recent section, whose length equals the size of m_recent, so
        // the ordinary entry below is not deleted. With B and A on top, choosing A deletes index 1
        // and inserts A at 0, giving A and B.
        if (m_recent.count(face.str())) {
            for (int i = 0; i < int(m_recent.size()) && i < GetCount(); ++i) {
                CString text;
                GetLBText(i, text);
                if (text == face) {
                    DeleteString(UINT(i));
                    break;
                }
            }
        } else {
            m_recent.insert(face.str());
        }
        InsertString(0, face);
        // Data 0 lacks the TrueType bit, which marks this entry as a recent copy.
        SetItemData(0, 0);
        SetCurSel(0);
        // OnSelEndCancel sets the flag and OnSelEndOk clears it, so the parent gets this selection
        // change when the list closed by cancelling with an item still current. The flag is
        // cleared before sending, because the parent's handler runs inside the call.
        if (m_notify == 1) {
            m_notify = 0;
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), LPARAM(m_hWnd));
        }
    }
    m_preview.Hide();
    Invalidate(FALSE);
}

void CFontPreviewCombo::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    CString face;
    // The selection field is measured with item id -1, which has no text; the face name then stays
    // empty.
    if (int(mis->itemID) >= 0 && int(mis->itemID) < GetCount()) GetLBText(int(mis->itemID), face);
    LOGFONTW lf = {};
    lf.lfHeight = m_measureHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = ANTIALIASED_QUALITY;
    // Copying at most 31 characters into the zeroed structure leaves its last one as the
    // terminator.
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&lf);
    LOGFONTW back = {};
    ::GetObjectW(font.m_hObject, sizeof back, &back);
    // The height comes back as it was requested, so 16 gives an item of 20 pixels.
    mis->itemHeight = UINT(back.lfHeight + 4);
}

void CFontPreviewCombo::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect r = dis->rcItem;
    if (dis->itemState & ODS_FOCUS) dc->DrawFocusRect(&r);
    const int index = int(dis->itemID);
    if (index < 0) return;

    const int saved = dc->SaveDC();
    COLORREF fill = ::GetBkColor(dis->hDC);
    if (dis->itemState & ODS_SELECTED) {
        fill = kSelectedFill;
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    dc->SetBkMode(TRANSPARENT);
    CBrush brush(fill);
    ::FillRect(dis->hDC, &r, HBRUSH(brush.m_hObject));
    // The icon is 15 pixels wide and starts 2 in, ending at 17; the text starts at 18.
    if (m_icons.GetSafeHandle()) m_icons.Draw(dc, 0, CPoint(r.left + 2, r.top + 4), ILD_TRANSPARENT);

    CString face;
    GetLBText(index, face);
    SIZE size = {};
    ::GetTextExtentPoint32W(dis->hDC, face, face.GetLength(), &size);
    ::TextOutW(dis->hDC, r.left + 18, r.top + (r.Height() - size.cy) / 2, face, face.GetLength());

    const bool recent = !(GetItemData(index) & TRUETYPE_FONTTYPE);
    // An entry without the TrueType bit followed by one with it is the last recent copy, the one
    // place where the double line belongs.
    if (recent && index + 1 < GetCount() && (GetItemData(index + 1) & TRUETYPE_FONTTYPE)) {
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dis->hDC, &tm);
        ::SelectObject(dis->hDC, ::GetStockObject(NULL_BRUSH));
        ::SelectObject(dis->hDC, ::GetStockObject(WHITE_PEN));
        for (int y : {r.top + int(tm.tmHeight) + 4, r.top + int(tm.tmHeight) + 6}) {
            ::MoveToEx(dis->hDC, r.left, y, nullptr);
            ::LineTo(dis->hDC, r.right, y);
        }
    }
    dc->RestoreDC(saved);
}
