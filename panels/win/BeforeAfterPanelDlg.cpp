/*
 * Shared base of the panels that compare two pictures side by side, the source on the left and the
 * working image on the right. The constructor hands the strip metrics to the base class, the data
 * exchange binds the controls, and the layout places them from those metrics. The view only
 * borrows the pictures, so it has to be given new pointers or cleared whenever the panel's images
 * change. A click in the view takes the picked colour as the reference and renders again.
 */
#include "BeforeAfterPanelDlg.h"

#include "SliderPanelDlg.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"

// A control the template lacks has no window and is skipped. Stacking order and activation stay as
// they are.
void MoveIfMade(CWnd& control, const CRect& rect)
{
    if (control.m_hWnd) ::SetWindowPos(control.m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                       SWP_NOZORDER | SWP_NOACTIVATE);
}

CBeforeAfterPanelDlg::CBeforeAfterPanelDlg(UINT nIDTemplate, const wchar_t* resourceName, const StripMetrics& metrics,
                                           CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CEffectPanelDlg(nIDTemplate, pDoc, reduceLarge, previewSelection, pView), m_resourceName(resourceName)
{
    // Only stores the caption, as no window exists yet; SetTexts puts it on the title bar later.
    SetCaption(g_dialogText.GetText(resourceName));
    SetMinLeft(metrics.minLeft);
    SetMinRightMargin(metrics.minRightMargin);
    SetControlAreaPadding(metrics.padTop, metrics.padBottom);
    SetControlAreaSize(metrics.areaWidth, metrics.areaHeight);
    SetCompactAreaSize(metrics.compactWidth, metrics.compactHeight);
    SetRowHeight(metrics.rowHeight);
    SetLabelGap(metrics.labelGap);
    SetRowGap(metrics.rowGap);
}

CBeforeAfterPanelDlg::~CBeforeAfterPanelDlg()
{
    // The view borrows the panel's pictures: it goes first.
    m_view.ClearImages();
    if (m_view.m_hWnd) m_view.DestroyWindow();
}

void CBeforeAfterPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CEffectPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, kViewId, m_view);
    // The comparison panel has no OK.
    if (::GetDlgItem(m_hWnd, IDOK)) DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

CRect CBeforeAfterPanelDlg::GetVisibleRect()
{
    CRect rect;
    m_view.GetVisibleRect(&rect);
    return rect;
}

CRect CBeforeAfterPanelDlg::GetImageRect()
{
    CRect rect;
    m_view.GetImageRect(&rect);
    return rect;
}

CRect CBeforeAfterPanelDlg::GetImageExtent()
{
    CRect rect;
    m_view.GetImageExtent(&rect);
    return rect;
}

// Returns the position asked for, not the previous one as the window class's own method does.
int CBeforeAfterPanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_view.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

// Entries whose control has no window are passed over, so one list can serve panels with and
// without an OK button.
void CBeforeAfterPanelDlg::SetTexts(std::initializer_list<ControlText> texts)
{
    if (m_hWnd) SetWindowText(GetCaption());
    for (const ControlText& text : texts)
        if (text.control->m_hWnd) text.control->SetWindowText(g_dialogText.GetText(Key(text.member)));
    SkinEffectButton(m_ok);
    SkinEffectButton(m_cancel);
}

void CBeforeAfterPanelDlg::SetProgressWindow()
{
    // Progress goes to the document's first view. Without a document or a view the handle is null.
    POSITION pos = m_pDoc ? m_pDoc->GetFirstViewPosition() : nullptr;
    CView* firstView = pos ? m_pDoc->GetNextView(pos) : nullptr;
    m_processor.m_hProgressWnd = firstView ? firstView->m_hWnd : nullptr;
}

// Does nothing before the view exists. Picking is only switched on here; passing false does not
// switch it off. The zoom comes last so that it fits the pictures just set.
void CBeforeAfterPanelDlg::ShowPictures(CDibImage* left, CDibImage* right, bool picking)
{
    if (!m_view.m_hWnd) return;
    m_view.SetLeftCaption(g_dialogText.GetText(Key(L"m_static1")));
    m_view.SetRightCaption(g_dialogText.GetText(Key(L"m_static2")));
    if (picking) m_view.EnablePickCursor(1);
    m_view.SetLeftImage(left, kPictureBorrow);
    m_view.SetRightImage(right, kPictureBorrow);
    m_view.ZoomToFit();
}

void CBeforeAfterPanelDlg::Layout()
{
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    MoveIfMade(m_ok, PlaceButton(client, StripButton::Ok));
    MoveIfMade(m_cancel, PlaceButton(client, StripButton::Cancel));
    // The view gets its new size before the zoom below, which would otherwise fit the pictures to
    // the old one.
    MoveIfMade(m_view, PlacePreview(client, GetStripHeight()));
    LayoutArea();
    m_view.ZoomToFit();
    Invalidate(FALSE);
}

void CBeforeAfterPanelDlg::OnWorkImageChanged()
{
    // The right pane shows the working image and the left one the source;
    // both may be about to go.
    if (!m_pWorkImage) {
        m_view.ClearImages();
        return;
    }
    // Both panes are handed the current pointers again, since the view would otherwise keep
    // drawing from the images it borrowed before. The zoom is left alone.
    m_view.SetLeftImage(m_pSrcImage, kPictureBorrow);
    m_view.SetRightImage(m_pWorkImage, kPictureBorrow);
}

BOOL CBeforeAfterPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only a plain click is taken here, and returning TRUE ends its handling; other notifications
    // of the view go on to the base class.
    if (LOWORD(wParam) == kViewId && HIWORD(wParam) == BN_CLICKED) {
        OnViewClicked();
        return TRUE;
    }
    return CEffectPanelDlg::OnCommand(wParam, lParam);
}

void CBeforeAfterPanelDlg::OnViewClicked()
{
    if (!m_view.m_hWnd) return;
    // The -1 start values mark that no point was picked. Without a point or a colour the old
    // reference stays and nothing is rendered.
    int x = -1, y = -1, value = 0;
    m_view.GetPickedPoint(&x, &y);
    if (x == -1 || y == -1 || !m_view.GetPickedColor(&value)) return;
    // The reference and the flag are set before the render, so that it already works with the new
    // pick.
    m_reference = ReferenceFromPicked(value);
    m_bPicked = true;
    Render();
}
