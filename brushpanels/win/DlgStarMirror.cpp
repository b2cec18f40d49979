/*
 * Runs a canvas that stamps a star texture into the working image, with a slider for the size and
 * a combo for the shape. The constructor takes the first texture from the image cache,
 * InitControls gives it to the canvas, and ChooseStar later exchanges it. m_pStar and
 * m_strStarPath must change together, because the path is the key under which the picture is
 * released. The canvas only borrows its images and the texture, so it has to drop them before they
 * go away.
 */
#include "DlgStarMirror.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "brushpanels/BrushSliderPanels.h"
#include "document/ImageCache.h"
#include "framework/win/AfxDDX.h"

namespace {

const int kComboX = 80, kComboWidth = 80, kComboHeight = 20;

CString StarPath(int star) { return g_strAppFolder + StarTexturePath(star); }

}  // namespace

CDlgStarMirror::CDlgStarMirror(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CSliderPanelDlg(StarMirrorPanelSpec(), pDoc, reduceLarge, previewSelection, pView), m_strStarPath(StarPath(0))
{
    // The first texture matches combo entry 0, which InitControls selects. It may be null, so
    // later uses check it.
    m_pStar = g_imageCache.Get(m_strStarPath);
}

CDlgStarMirror::~CDlgStarMirror()
{
    // The canvas goes before the pictures it shows and the texture it stamps.
    if (m_canvas.m_hWnd) m_canvas.DestroyWindow();
    // Release is called only if Get delivered a picture, which keeps the holds on the cache
    // balanced.
    if (m_pStar) g_imageCache.Release(m_strStarPath);
}

void CDlgStarMirror::DoDataExchange(CDataExchange* pDX)
{
    CSliderPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kCanvasId), m_canvas);
    DDX_Control(pDX, int(kComboId), m_combo);
}

int CDlgStarMirror::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_canvas.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

void CDlgStarMirror::OnWorkImageChanged()
{
    CSliderPanelDlg::OnWorkImageChanged();
    // OK hands the working image to the layer: the canvas lets go first.
    if (!m_pWorkImage) {
        m_canvas.ForgetImages();
        if (m_canvas.m_hWnd) m_canvas.ShowWindow(SW_HIDE);
        return;
    }
    m_canvas.SetImage(m_pWorkImage);
    m_canvas.SetBackground(m_pSrcImage);
}

void CDlgStarMirror::InitControls()
{
    CSliderPanelDlg::InitControls();
    if (m_combo.m_hWnd) {
        m_combo.ResetContent();
        for (int star = 1; star <= kStarKinds; ++star) {
            CString key;
            // The text keys count from 1 but the combo from 0: the text "m_stypeIDD_STARMIRROR1"
            // becomes entry 0, which stands for StarPath(0).
            key.Format(L"m_stypeIDD_STARMIRROR%d", star);
            m_combo.AddString(g_dialogText.GetText(key));
        }
        m_combo.SetCurSel(0);
    }
    Render();
    if (m_pWorkImage && m_canvas.m_hWnd) {
        m_canvas.SetImage(m_pWorkImage);
        m_canvas.SetBackground(m_pSrcImage);
        m_canvas.FitToWindow();
    }
    if (m_pStar && m_pStar->IsValid() && m_canvas.m_hWnd) m_canvas.SetStarImage(m_pStar);
}

void CDlgStarMirror::Layout()
{
    CSliderPanelDlg::Layout();
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const CRect canvas = PlacePreview(client, GetStripHeight());
    const StripMetrics& m = GetMetrics();
    // The combo sits in the row with index 1, below the size slider, and starts at the label gap
    // plus 80.
    const CRect combo =
        PlaceInRow(m, GetControlArea(), RowTop(m, GetControlArea().top, 1), m.labelGap + kComboX, kComboWidth, kComboHeight);
    for (auto [control, rect] : {std::pair<CWnd*, CRect>{&m_canvas, canvas}, {&m_combo, combo}})
        if (control->m_hWnd)
            ::SetWindowPos(control->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    // The canvas has just been given a new size, so the picture is fitted again after the move and
    // not before it.
    m_canvas.FitToWindow();
}

void CDlgStarMirror::Render()
{
    // Before the slider has a window its position cannot be read, and the row's default from the
    // spec is used.
    m_canvas.SetRadius(Slider(0).m_hWnd ? Slider(0).GetPos() : GetSpec().rows[0].def);
}

void CDlgStarMirror::ChooseStar()
{
    const int star = m_combo.GetCurSel();
    // GetCurSel gives -1 when nothing is selected.
    if (star < 0 || star >= kStarKinds) return;
    const CString path = StarPath(star);
    // Choosing the current star again would take a second hold on the same texture. If no texture
    // is held, the same path is tried once more.
    if (path == m_strStarPath && m_pStar) return;
    // The new texture first: the canvas keeps stamping with the old one
    // until another has replaced it, and the old one is let go only then.
    CDibImage* picture = g_imageCache.Get(path, TRUE);
    if (!picture) return;
    if (!picture->IsValid()) {
        // Get returned a picture, so its hold must be given back even though the picture is of no
        // use. The old star stays in place.
        g_imageCache.Release(path);
        return;
    }
    m_canvas.SetStarImage(picture);
    m_canvas.SetStarIndex(star);
    // The old texture is released under the old path, so this must come before m_strStarPath is
    // overwritten.
    if (m_pStar) g_imageCache.Release(m_strStarPath);
    m_pStar = picture;
    m_strStarPath = path;
}

void CDlgStarMirror::UndoStep()
{
    m_canvas.Undo();
    TellPreviewChanged();
}

BOOL CDlgStarMirror::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (lParam && code == BN_CLICKED && id == kUndoId) {
        UndoStep();
        return TRUE;
    }
    // The canvas's click is the end of a stroke.
    if (lParam && code == BN_CLICKED && id == kCanvasId) TellPreviewChanged();
    if (lParam && code == CBN_SELCHANGE && id == kComboId) {
        ChooseStar();
        return TRUE;
    }
    return CSliderPanelDlg::OnCommand(wParam, lParam);
}
