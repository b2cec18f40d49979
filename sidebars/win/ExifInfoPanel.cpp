/*
 * Paints the title strip, the camera data lines and the EXIF button by hand, with the histogram as
 * a child window between strip and lines. Each paint works out the lines and the button's
 * rectangle afresh, and the mouse handlers test against the rectangle of the last paint. The two
 * drawn buttons keep their own state: the handlers feed them hits, repaint when something changed
 * and forward a command once a click is complete.
 */
#include "ExifInfoPanel.h"

#include "SideBarDlg.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DrawImage.h"
#include "imagectrls/ToneHistogram.h"
#include "imagelib/DibImageJPG.h"
#include "res/resource.h"
#include "sidebars/InfoPageRules.h"
#include "skin/win/CachedPicture.h"

using namespace infopage;

namespace {

const wchar_t kExifButton[] = L"\\data\\images\\ExifBtn.png";
constexpr int kButtonFrames = 3;
constexpr UINT kHistogramId = 1534;

const ExifRecord* CameraData(const CDemoDoc* doc)
{
    // The record lies inside the document's EXIF image, so it is looked up at each paint instead
    // of being kept; null stands for no document, no such image or no camera data.
    const CDibImageJPG* jpeg = doc ? doc->m_layers.GetExifImage() : nullptr;
    return jpeg && jpeg->m_exif.isExif ? &jpeg->m_exif : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CExifInfoPanel, CPaintedPanel)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CExifInfoPanel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPaintedPanel::OnCreate(lpCreateStruct) == -1) return -1;
    const CRect area(0, kStripHeight, std::max(1, int(lpCreateStruct->cx)), kHistogramBottom);
    m_histogram.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, area, this, kHistogramId);
    return 0;
}

void CExifInfoPanel::OnSize(UINT nType, int cx, int cy)
{
    CPaintedPanel::OnSize(nType, cx, cy);
    if (m_histogram.m_hWnd) m_histogram.MoveWindow(0, kStripHeight, cx, kHistogramBottom - kStripHeight, TRUE);
}

void CExifInfoPanel::SetDocument(CDemoDoc* doc)
{
    m_pDoc = doc;
    m_histogram.SetDocument(doc);
    m_histogram.SetImage(doc ? doc->GetActiveImage() : nullptr, kHistRgb);
    // The document may be set before the window exists; it is then only stored, and the first
    // paint picks it up.
    if (m_hWnd) Invalidate(FALSE);
}

CRect CExifInfoPanel::CloseRect() const
{
    CRect client;
    GetClientRect(&client);
    return PanelCloseRect(client.Width());
}

void CExifInfoPanel::PaintPanel(CDC& dc, const CRect& client)
{
    dc.FillSolidRect(&client, RGB(255, 255, 255));
    PaintTitleStrip(dc, client.Width(), g_messageText.GetText(L"InfoBar10"), m_close.state);
    m_lines.clear();
    // Emptied before the early return, because no point lies in an empty rectangle: a picture
    // without camera data leaves no button to click where the last one was.
    m_exifRect.SetRectEmpty();
    const ExifRecord* exif = CameraData(m_pDoc);
    if (!exif) return;
    m_lines = ExifSummaryLines(*exif, client.Height(), [](const wchar_t* key) { return g_messageText.GetText(key); });
    dc.SetTextColor(0);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        CRect line = ExifLineRect(int(i), client.Width());
        dc.DrawText(m_lines[i], -1, &line, DT_SINGLELINE | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    m_exifRect = ExifButtonRect(int(m_lines.size()), client.Width());
    CCachedPicture button(g_strAppFolder + kExifButton);
    if (CDibImage* picture = button.Get()) {
        // The button picture holds its states side by side: at 90 pixels wide a frame is 30, and
        // state 1 takes the columns from 30 to 60.
        const int frame = int(picture->GetWidth()) / kButtonFrames;
        DrawImagePart(dc.m_hDC, picture, frame * m_exif.state, 0, frame * (m_exif.state + 1),
                      int(picture->GetHeight()), m_exifRect);
    }
}

void CExifInfoPanel::OnMouseMove(UINT, CPoint point)
{
    m_hover.Move(m_hWnd);
    const bool closeChanged = m_close.Hover(CloseRect().PtInRect(point));
    const bool exifChanged = m_exif.Hover(m_exifRect.PtInRect(point));
    if (closeChanged || exifChanged) Invalidate(FALSE);
}

void CExifInfoPanel::OnMouseLeave()
{
    m_hover.Leave();
    // The single bar makes both calls run; with a short-circuit the second button would keep its
    // old state whenever the first had changed. OnLButtonDown relies on the same.
    if (m_close.Hover(false) | m_exif.Hover(false)) Invalidate(FALSE);
}

void CExifInfoPanel::OnLButtonDown(UINT, CPoint point)
{
    if (m_close.Press(CloseRect().PtInRect(point)) | m_exif.Press(m_exifRect.PtInRect(point))) {
        // The release comes back here wherever it happens.
        SetCapture();
        Invalidate(FALSE);
    }
}

void CExifInfoPanel::OnLButtonUp(UINT, CPoint point)
{
    if (GetCapture() == this) ReleaseCapture();
    const bool close = m_close.Release(CloseRect().PtInRect(point));
    const bool exif = m_exif.Release(m_exifRect.PtInRect(point));
    // Both buttons are released and the repaint is asked for before a command is forwarded, so the
    // panel's state is settled whatever the command does.
    Invalidate(FALSE);
    if (close) RunCloseCommand(ID_VIEW_FILE_INFO);
    if (exif) ForwardCommand(ID_EXIF_VIEW);
}
