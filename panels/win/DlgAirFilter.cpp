/*
 * Lays a sky gradient over a box of the photo, turned to the angle of a dial. The dial's release
 * and the box's move arrive as messages and both end in Render, which copies the source into the
 * working image and overlays the gradient there, so one render does not build on the last. The
 * preview borrows that working image: a repaint is enough to show a render, and the preview has to
 * be given the new image or hidden when the panel's image changes.
 */
#include "DlgAirFilter.h"

#include "SliderPanelDlg.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"
#include "panels/SkyFilterBox.h"
#include "res/resource.h"

#include <memory>

namespace {

const wchar_t kResourceName[] = L"IDD_AIRFILTER";
const int kStartAngle = 90;
const int kLabelWidth = 60, kLabelHeight = 12, kLabelDrop = 32;
const int kDialLeft = 55, kDialSize = 80;
const int kHintWidth = 200, kHintHeight = 56;

// A text key is the member's name followed by the resource name: m_ok gives "m_okIDD_AIRFILTER".
CString Key(const wchar_t* member) { return CString(member) + kResourceName; }

void MoveIfMade(CWnd& control, const CRect& rect)
{
    // SWP_NOZORDER keeps the control's place among its siblings, which is also the dialog's tab
    // order.
    if (control.m_hWnd) ::SetWindowPos(control.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgAirFilter, CEffectPanelDlg)
    ON_MESSAGE(WM_ANGLE_RELEASED, OnDialReleased)
    ON_MESSAGE(WM_SKY_BOX_MOVED, OnBoxMoved)
END_MESSAGE_MAP()

CDlgAirFilter::CDlgAirFilter(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CEffectPanelDlg(IDD_AIRFILTER, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(g_dialogText.GetText(kResourceName));
    // These measures are only stored here, before the window exists; Layout reads them back
    // through GetMetrics and GetControlArea.
    SetControlAreaPadding(8, 8);
    SetMinRightMargin(98);
    SetMinLeft(20);
    SetControlAreaSize(380, 84);
    SetCompactAreaSize(360, 84);
    SetRowHeight(20);
    SetLabelGap(12);
    SetRowGap(6);
}

CDlgAirFilter::~CDlgAirFilter()
{
    // The preview borrows the working image: it goes first.
    if (m_preview.m_hWnd) m_preview.DestroyWindow();
}

void CDlgAirFilter::DoDataExchange(CDataExchange* pDX)
{
    CEffectPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kPreviewId, m_preview);
    DDX_Control(pDX, kDialId, m_dial);
    DDX_Control(pDX, kLabelId, m_label);
    DDX_Control(pDX, kHintId, m_hint);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

CRect CDlgAirFilter::GetVisibleRect()
{
    CRect rect;
    m_preview.GetVisibleRect(&rect);
    return rect;
}

CRect CDlgAirFilter::GetImageRect()
{
    CRect rect;
    m_preview.GetImageRect(&rect);
    return rect;
}

CRect CDlgAirFilter::GetImageExtent()
{
    CRect rect;
    m_preview.GetImageExtent(&rect);
    return rect;
}

int CDlgAirFilter::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_preview.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

void CDlgAirFilter::OnWorkImageChanged()
{
    // The preview holds a borrowed pointer, so it is given the new image at once; otherwise it
    // would go on painting from the old one.
    if (m_pWorkImage) {
        m_preview.SetPreviewImage(m_pWorkImage, kPictureBorrow);
    } else if (m_preview.m_hWnd) {
        // The picture it showed is committed and gone from the panel.
        m_preview.ShowWindow(SW_HIDE);
    }
}

void CDlgAirFilter::InitControls()
{
    if (m_hWnd) SetWindowText(GetCaption());
    // The text table already turns "\n" into line breaks.
    const struct {
        CWnd* control;
        const wchar_t* member;
    } texts[] = {{&m_label, L"m_static1"}, {&m_hint, L"m_static2"}, {&m_ok, L"m_ok"}, {&m_cancel, L"m_cancel"}};
    for (const auto& text : texts)
        if (text.control->m_hWnd) text.control->SetWindowText(g_dialogText.GetText(Key(text.member)));
    SkinEffectButton(m_ok);
    SkinEffectButton(m_cancel);
    if (m_dial.m_hWnd) {
        m_dial.SetKnobCount(1);
        // The same angle that Render falls back on when the dial has no window.
        m_dial.SetAngle(0, kStartAngle);
    }
    // The processor reports its progress to the document's first view; without a document or a
    // view the handle is null.
    POSITION pos = m_pDoc ? m_pDoc->GetFirstViewPosition() : nullptr;
    CView* firstView = pos ? m_pDoc->GetNextView(pos) : nullptr;
    m_processor.m_hProgressWnd = firstView ? firstView->m_hWnd : nullptr;
    if (m_pWorkImage && m_preview.m_hWnd) {
        m_preview.SetPreviewImage(m_pWorkImage, kPictureBorrow);
        // Fitted after the picture is set, since the fit depends on the picture's size.
        m_preview.ZoomToFit();
    }
}

void CDlgAirFilter::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    MoveIfMade(m_ok, PlaceButton(client, StripButton::Ok));
    MoveIfMade(m_cancel, PlaceButton(client, StripButton::Cancel));
    MoveIfMade(m_preview, PlacePreview(client, GetStripHeight()));
    const StripMetrics& m = GetMetrics();
    const CRect& area = GetControlArea();
    // With the row height of 20 the label starts (20 - 12) / 2 + 32 = 36 below the area's top. Its
    // middle is then at 42, close to the middle of the 80-pixel dial at 40.
    MoveIfMade(m_label, CRect(CPoint(area.left, area.top + (m.rowHeight - kLabelHeight) / 2 + kLabelDrop),
                              CSize(kLabelWidth, kLabelHeight)));
    MoveIfMade(m_dial, CRect(CPoint(area.left + m.labelGap + kDialLeft, area.top), CSize(kDialSize, kDialSize)));
    // Aligned to the area's right edge. The first term is negative here: (20 - 56) / 2 + 32 = 14,
    // so the hint runs from 14 to 70 and shares the label's middle.
    MoveIfMade(m_hint, CRect(CPoint(area.right - kHintWidth, area.top + (m.rowHeight - kHintHeight) / 2 + kLabelDrop),
                             CSize(kHintWidth, kHintHeight)));
    // The preview has a new size by now, so the picture is fitted afresh, replacing a zoom set
    // before.
    if (m_preview.m_hWnd && m_pWorkImage) m_preview.ZoomToFit();
    Invalidate(FALSE);
}

void CDlgAirFilter::Render()
{
    if (!HasImages()) return;
    ++m_nRenderCount;
    const float angle = float(m_dial.m_hWnd ? m_dial.GetAngle(0) : kStartAngle);
    // The flag tells SkyFilterBox whether the user has moved the box yet; the preview's box is
    // passed along in either case.
    const SkyFilterArea box = SkyFilterBox(int(m_pSrcImage->GetWidth()), int(m_pSrcImage->GetHeight()),
                                           m_nDefaultBox != 0, m_preview.GetSkyBox());
    // If the copy fails, the gradient is skipped and the failure is what gets reported.
    bool ok = CopyIntoWork(*m_pSrcImage, *m_pWorkImage);
    // A box without rows or columns takes no gradient: the picture as it is.
    if (ok && !box.IsEmpty()) {
        // The gradient is made at the box's own size and owned here until the overlay is done. A
        // null one counts as a failed render.
        std::unique_ptr<CDibImage> gradient(m_processor.MakeSkyGradient(int(box.width), int(box.height), angle));
        ok = gradient && m_processor.OverlaySkyGradient(gradient.get(), m_pWorkImage, m_pWorkImage, box.x, box.y,
                                                        box.width, box.height);
    }
    SetRenderResult(ok ? TRUE : FALSE);
    if (m_preview.m_hWnd) m_preview.Invalidate(FALSE);
}

LRESULT CDlgAirFilter::OnDialReleased(WPARAM wParam, LPARAM)
{
    if (UINT(wParam) == kDialId) Render();
    return 0;
}

LRESULT CDlgAirFilter::OnBoxMoved(WPARAM, LPARAM)
{
    // Cleared before Render, which reads it. Nothing sets it again, so the user's box counts for
    // the rest of the panel's life.
    m_nDefaultBox = 0;
    Render();
    return 0;
}
