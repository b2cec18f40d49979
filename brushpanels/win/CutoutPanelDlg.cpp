#include "CutoutPanelDlg.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/win/DemoDoc.h"
#include "framework/win/AfxDDX.h"
#include "imagelib/DibImage.h"

namespace {

const wchar_t kImages[] = L"\\data\\images\\";
const int kToolFrames = 3, kToolCorner = 2;
const CSize kToolSize(82, 25);

void SkinToolButton(CSkinButton& button, const wchar_t* skin, const wchar_t* icon)
{
    if (!button.m_hWnd) return;
    button.SetSkin(g_strAppFolder + kImages + skin, kToolFrames, kToolCorner);
    button.SetFrameMap(0, 1, 0, 2, 0, 1, 1, 1);
    button.SetIcon(g_strAppFolder + kImages + icon, 1);
    button.SetIconLayout(1, 3, 2);
}

}  // namespace

CCutoutPanelDlg::CCutoutPanelDlg(const CutoutPanelSpec& spec, CDemoDoc* pDoc, int reduceLarge, int previewSelection,
                                 CWnd* pView)
    : CSliderPanelDlg(spec.panel, pDoc, reduceLarge, previewSelection, pView), m_cutoutSpec(spec),
      m_canvas(std::make_unique<CCutoutCanvas>())
{
}

CCutoutPanelDlg::~CCutoutPanelDlg()
{
    // The canvas borrows the working image and the source: it goes first.
    if (m_canvas->m_hWnd) m_canvas->DestroyWindow();
}

void CCutoutPanelDlg::DoDataExchange(CDataExchange* pDX)
{
    CSliderPanelDlg::DoDataExchange(pDX);
    DDX_Control(pDX, int(kCutoutCanvasId), *m_canvas);
    DDX_Control(pDX, int(kCutoutBrushId), m_brush);
    DDX_Control(pDX, int(kCutoutEraserId), m_eraser);
}

CDibImage* CCutoutPanelDlg::GetPreviewImage()
{
    if (m_canvas->GetKind() == CCutoutCanvas::kCutout) return m_canvas->GetSource();
    return m_canvas->GetImage();
}

int CCutoutPanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_canvas->SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

// ---- set-up

void CCutoutPanelDlg::TakePictures()
{
    if (m_pWorkImage && m_pSrcImage && m_canvas->m_hWnd) {
        m_canvas->SetImage(m_pWorkImage);
        m_canvas->SetSource(m_pSrcImage);
        m_canvas->FitToWindow();
    }
}

void CCutoutPanelDlg::InitControls()
{
    CSliderPanelDlg::InitControls();
    const CString& name = m_cutoutSpec.panel.resourceName;
    if (m_brush.m_hWnd) m_brush.SetWindowText(g_dialogText.GetText(L"m_brush" + name));
    if (m_eraser.m_hWnd) m_eraser.SetWindowText(g_dialogText.GetText(L"m_eraser" + name));
    SkinToolButton(m_brush, L"BrushBG.png", m_cutoutSpec.brushIcon);
    SkinToolButton(m_eraser, L"EraserBG.png", L"EraserIcon.png");
    m_canvas->SetCanvasKind(m_cutoutSpec.kind);
    ChooseTool(false);
    TakePictures();
}

void CCutoutPanelDlg::Layout()
{
    CSliderPanelDlg::Layout();
    if (!m_hWnd || !m_canvas->m_hWnd) return;
    m_canvas->CoverPanel(*this, GetStripHeight());
    const CRect& rows = GetControlArea();
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_brush.m_hWnd) m_brush.SetWindowPos(nullptr, rows.left, rows.top, kToolSize.cx, kToolSize.cy, flags);
    if (m_eraser.m_hWnd)
        m_eraser.SetWindowPos(nullptr, rows.left + kToolSize.cx, rows.top, kToolSize.cx, kToolSize.cy, flags);
    Invalidate(FALSE);
}

// ---- the rows and the tools

void CCutoutPanelDlg::Render()
{
    const PanelValues values = ReadValues();
    const int radius = values.positions[kCutoutRadiusRow], feather = values.positions[kCutoutFeatherRow];
    if (feather != m_nFeather) {
        m_nFeather = feather;
        m_canvas->SetRadius(radius);
        m_canvas->BuildBrushStamp(feather);
    } else if (m_canvas->GetRadius() != radius) {
        m_canvas->SetRadius(radius);
    }
}

void CCutoutPanelDlg::ChooseTool(bool eraser)
{
    if (m_brush.m_hWnd) m_brush.SetSelected(!eraser);
    if (m_eraser.m_hWnd) m_eraser.SetSelected(eraser);
    const CutoutToolSetting& setting = eraser ? m_cutoutSpec.eraser : m_cutoutSpec.brush;
    m_canvas->SetTool(setting.tool);
    m_canvas->SetEraseMode(setting.eraseMode);
    const PanelValues values = ReadValues();
    m_nFeather = values.positions[kCutoutFeatherRow];
    m_canvas->SetRadius(values.positions[kCutoutRadiusRow]);
    m_canvas->BuildBrushStamp(m_nFeather);
}

// ---- OK

void CCutoutPanelDlg::OnOK()
{
    // A failed copy or crop commits nothing: the panel stays open and says so.
    if (HasImages() && m_canvas->GetImage() &&
        !MakeCutoutResult(m_cutoutSpec, *m_pSrcImage, *m_canvas->GetColorLayer(), *m_pWorkImage))
        SetRenderResult(FALSE);
    CSliderPanelDlg::OnOK();
    SetRenderResult(TRUE);
}

void CCutoutPanelDlg::OnWorkImageChanged()
{
    CSliderPanelDlg::OnWorkImageChanged();
    // Committed (and soon deleted) or replaced: the canvas lets go of it.
    m_canvas->SetImage(m_pWorkImage);
    m_canvas->SetSource(m_pWorkImage ? m_pSrcImage : nullptr);
    if (m_canvas->m_hWnd) m_canvas->FitToWindow();
}

BOOL CCutoutPanelDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case 1141:
            m_canvas->Reset();
            return TRUE;
        case kCutoutBrushId: ChooseTool(false); return TRUE;
        case kCutoutEraserId: ChooseTool(true); return TRUE;
        // A press on the canvas is the canvas's; its click means nothing here.
        case kCutoutCanvasId: return TRUE;
        default: break;
        }
    }
    return CSliderPanelDlg::OnCommand(wParam, lParam);
}
