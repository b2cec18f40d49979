/*
 * Draws an outline, a shadow or both into the selected image layer, first as a preview and then
 * for good. SetDocument has to run before the dialog opens, since it picks up the layer, its
 * display picture and the saved copy that the later steps work from. UpdatePreview puts the saved
 * copy back and draws the pages' current settings over it. OnOK takes the same path through
 * ReadSettings and Draw, but scales the settings up to the layer's own picture and hands the layer
 * the result, while OnCancel only restores.
 */
#include "StrokeToolDlg.h"

#include "ToolDialogLook.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCopy.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DrawImage.h"
#include "document/win/StrokeShadow.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "skin/win/SkinPicture.h"

#include <cmath>

namespace {

// The frame told of a floating layer's new content.
constexpr int kLayerContentChanged = 0x100;

constexpr int kWidth = 300, kHeight = 373;
constexpr RECT kPagePlace = {0, 40, 294, 248};  // left, top, width, height
// The beam strip behind the tabs and where the background starts under it.
constexpr int kBeamBottom = 41, kBackgroundTop = 39;

// Null for no document, no selection or a layer of another kind. The type test has to come before
// the static_cast, which checks nothing itself.
CImageLayer* SelectedImageLayer(CDemoDoc* document)
{
    CLayer* layer = document ? document->m_layers.GetSelectedLayer() : nullptr;
    return layer && layer->GetType() == kImageLayer ? static_cast<CImageLayer*>(layer) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CStrokeToolDlg, CZTDialog)
    ON_BN_CLICKED(IDC_STROKETOOL_STROKE, OnStrokeTab)
    ON_BN_CLICKED(IDC_STROKETOOL_SHADOW, OnShadowTab)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CStrokeToolDlg::CStrokeToolDlg(CWnd* pParent)
    : CZTDialog(IDD_STROKETOOL, pParent), m_beam(LoadSkinPicture(L"StrokeToolBeamBG.png")),
      m_background(LoadSkinPicture(L"StrokeToolBG.png"))
{
    SetSkinBackground(FALSE);
}

CStrokeToolDlg::~CStrokeToolDlg()
{
    // The pages are null if OnInitDialog never ran. A window that still exists is destroyed here,
    // while its page object is whole, and not later from the base class destructor.
    for (CDialog* page : {static_cast<CDialog*>(m_strokePage.get()), static_cast<CDialog*>(m_shadowPage.get())})
        if (page && page->GetSafeHwnd()) page->DestroyWindow();
}

// A null document counts as success: the dialog then opens without a preview, and OK and Cancel
// merely close it. With a document, a missing layer, display picture or copy all end in a null
// m_saved and so in false.
bool CStrokeToolDlg::SetDocument(CDemoDoc* document)
{
    m_document = document;
    m_layer = SelectedImageLayer(document);
    m_display = m_layer ? m_layer->GetDisplayImage() : nullptr;
    m_saved.reset(m_display ? CopyLayerImage(m_display) : nullptr);
    CMainFrameLink* frame = GetMainFrameLink();
    // A frame without open documents is dropped here, so ShowLayerHighlight needs to test only the
    // pointer.
    m_frame = frame && !frame->GetOpenDocuments().empty() ? frame : nullptr;
    return !document || m_saved != nullptr;
}

void CStrokeToolDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STROKETOOL_STROKE, m_strokeTab);
    DDX_Control(pDX, IDC_STROKETOOL_SHADOW, m_shadowTab);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
}

BOOL CStrokeToolDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    // The size is set before CenterWindow, which centres the window by the size it has at that
    // moment.
    SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    SetKeyedTexts(*this, {{IDOK, L"m_okIDD_STROKETOOL"},
                          {IDCANCEL, L"m_cancelIDD_STROKETOOL"},
                          {IDC_STROKETOOL_STROKE, L"m_strokeIDD_STROKETOOL"},
                          {IDC_STROKETOOL_SHADOW, L"m_shadowIDD_STROKETOOL"}});
    m_ok.MoveWindow(140, 307, 65, 24);
    m_cancel.MoveWindow(215, 307, 65, 24);
    SkinToolButtons({&m_ok, &m_cancel});
    m_strokeTab.MoveWindow(4, 12, 79, 27);
    m_shadowTab.MoveWindow(85, 12, 79, 27);
    for (CSkinButton* tab : {&m_strokeTab, &m_shadowTab}) {
        tab->SetSkin(g_strAppFolder + L"\\data\\images\\StrokeToolButton.png", 3, 1);
        tab->SetFrameMap(0, 1, 0, 2, 0, 1, 1, 1);
    }

    m_strokePage = std::make_unique<CStrokeDlg>(this);
    m_shadowPage = std::make_unique<CStrShadowDlg>(this);
    // Create makes modeless child windows that live beside each other, so the settings of the
    // hidden page can still be read.
    m_strokePage->Create(IDD_STROKE, this);
    m_shadowPage->Create(IDD_STRSHADOW, this);
    for (CDialog* page : {static_cast<CDialog*>(m_strokePage.get()), static_cast<CDialog*>(m_shadowPage.get())})
        page->MoveWindow(kPagePlace.left, kPagePlace.top, kPagePlace.right, kPagePlace.bottom);
    // Any mode other than 1 opens the shadow page.
    const bool stroke = m_mode == 1;
    ShowPage(stroke);
    m_strokePage->SetActive(stroke);
    m_shadowPage->SetActive(!stroke);
    // A preview reads both pages, so it is switched on only after both have their windows and
    // their starting state.
    m_strokePage->EnableLivePreview(TRUE);
    m_shadowPage->EnableLivePreview(TRUE);
    return TRUE;
}

// Changes only which page is visible and which tab looks pressed. Whether an effect is drawn
// depends on each page's IsActivated, so stroke and shadow can both be on whichever page shows.
void CStrokeToolDlg::ShowPage(bool stroke)
{
    m_strokePage->ShowWindow(stroke ? SW_SHOW : SW_HIDE);
    m_shadowPage->ShowWindow(stroke ? SW_HIDE : SW_SHOW);
    m_strokeTab.SetSelected(stroke);
    m_shadowTab.SetSelected(!stroke);
}

void CStrokeToolDlg::OnStrokeTab() { ShowPage(true); }

void CStrokeToolDlg::OnShadowTab() { ShowPage(false); }

// Needs both pages to exist. Lengths come out in pixels of the display picture, and OnOK scales
// them afterwards.
CStrokeToolDlg::Settings CStrokeToolDlg::ReadSettings() const
{
    Settings s;
    s.stroke = m_strokePage->IsActivated();
    s.shadow = m_shadowPage->IsActivated();
    // The drawing takes half the width, as the stroke is centred on the shape's edge: a width of 5
    // becomes 2.5.
    s.halfWidth = ReadStrokeWidth(m_strokePage->GetValueText()) * 0.5;
    s.distance = ReadShadowDistance(m_shadowPage->GetValueText());
    s.strokeColour = m_strokePage->GetColor();
    s.shadowColour = m_shadowPage->GetColor();
    s.strokeAlpha = OpacityToAlpha(m_strokePage->GetOpacity());
    s.shadowAlpha = OpacityToAlpha(m_shadowPage->GetOpacity());
    s.angle = m_shadowPage->GetAngle();
    return s;
}

bool CStrokeToolDlg::Draw(CDibImage& picture, const Settings& s)
{
    // The room the effects need around the shape is checked before any drawing, so a picture that
    // cannot hold them is left as it was.
    const StrokeGrowth growth = PreviewGrowth(s.stroke, s.shadow, s.halfWidth, s.distance, s.angle);
    if (!GrowthFits(picture.GetWidth(), picture.GetHeight(), growth)) return false;
    if (s.stroke && s.halfWidth > 0.0) {
        // One call draws stroke and shadow together. With the shadow off, its alpha and distance
        // go in as 0.
        StrokeAlphaShape(&picture, float(s.halfWidth), s.strokeColour, s.strokeAlpha, kStrokeCentre, s.shadowColour,
                         s.shadow ? s.shadowAlpha : 0, s.shadow ? s.distance : 0, float(s.angle));
        return true;
    }
    // The shadow is drawn alone only when the stroke is off. A stroke that is on with width 0
    // draws nothing, even with a shadow set, and a shadow at distance 0 draws nothing either.
    if (s.shadow && !s.stroke && s.distance > 0) {
        ShadowAlphaShape(&picture, s.shadowColour, s.shadowAlpha, s.distance, float(s.angle));
        return true;
    }
    return false;
}

void CStrokeToolDlg::UpdatePreview()
{
    if (!m_document) return;
    // A request may come while only one page has its window, and ReadSettings needs both. A
    // display picture also implies a layer, because SetDocument takes it from m_layer, so m_layer
    // needs no test of its own below.
    if (m_saved && m_display && m_strokePage && m_strokePage->GetSafeHwnd() && m_shadowPage &&
        m_shadowPage->GetSafeHwnd()) {
        const Settings s = ReadSettings();
        // Every preview starts from the saved picture. Drawing over the last preview would pile up
        // strokes and shadows with each change of a setting.
        m_display->Copy(*m_saved, true, true, true);
        if (Draw(*m_display, s)) {
            RECT bounds;
            m_layer->GetDisplayBounds(&bounds);
            // The layer is shown in a rectangle enlarged by the same growth that Draw checked,
            // adjusted to the view's zoom.
            const RECT grown = GrownPreviewRect(bounds, m_document->m_layers.GetZoom(),
                                                PreviewGrowth(s.stroke, s.shadow, s.halfWidth, s.distance, s.angle));
            m_layer->SetFixedDisplayRect(grown.left, grown.top, grown.right, grown.bottom, TRUE);
            // The frame would outline the layer's old size.
            ShowLayerHighlight(FALSE);
        } else {
            // Nothing was drawn, so the enlarged rectangle of an earlier preview is given up.
            m_layer->SetFixedDisplayRect(0, 0, 0, 0, FALSE);
        }
    }
    m_document->UpdateAllViews(nullptr, 0);
}

void CStrokeToolDlg::ShowLayerHighlight(BOOL on)
{
    if (m_frame) m_frame->ShowLayerHighlight(on);
}

// The saved copy stays intact, so this may be called more than once. It does nothing when
// SetDocument found no display picture.
void CStrokeToolDlg::EndPreview()
{
    if (m_saved && m_display) m_display->Copy(*m_saved, true, true, true);
}

void CStrokeToolDlg::OnOK()
{
    if (m_document && m_strokePage && m_shadowPage) {
        // The document is asked again for the selected layer, and its full picture is the source.
        // If either is gone, the scale becomes 0 and nothing is committed.
        CImageLayer* layer = SelectedImageLayer(m_document);
        const CDibImage* source = layer ? layer->GetImage() : nullptr;
        Settings s = ReadSettings();
        // The width and distance keep their size relative to the picture.
        const double scale = source && m_saved ? CommitScale(source->GetWidth(), source->GetHeight(),
                                                             m_saved->GetWidth(), m_saved->GetHeight())
                                               : 0.0;
        // With a scale of 4, a half width of 2.5 becomes 10 and a distance of 3 becomes 12.
        s.halfWidth *= scale;
        // The distance stays a whole number and loses its fraction: 7 at a scale of 1.5 gives 10.5
        // and is cut to 10.
        s.distance = int(std::trunc(s.distance * scale));
        const wchar_t* caption = s.stroke ? (s.shadow ? L"m_static1IDD_STROKETOOL" : L"m_static2IDD_STROKETOOL")
                                          : L"m_static3IDD_STROKETOOL";
        std::unique_ptr<CDibImage> copy(scale > 0.0 ? CopyLayerImage(source) : nullptr);
        // The order of the tests matters: the copy is released to AdoptImage only after Draw has
        // succeeded. If the copy fails or nothing is drawn, the unique_ptr frees it and the
        // layer's picture is not touched.
        const bool committed = copy && Draw(*copy, s) && layer->AdoptImage(g_dialogText.GetText(caption), copy.release());
        // Without a commit the display picture would keep showing a preview
        // that the layer lacks.
        if (!committed) EndPreview();
        // UpdatePreview may have hidden the highlight and fixed the display rectangle, so both are
        // undone whether or not a commit took place.
        ShowLayerHighlight(TRUE);
        if (m_layer) m_layer->SetFixedDisplayRect(0, 0, 0, 0, FALSE);
        m_document->UpdateAllViews(nullptr, 0);
        m_document->NotifyFrame(kLayerContentChanged);
    }
    EndDialog(IDOK);
}

void CStrokeToolDlg::OnCancel()
{
    // The picture, rectangle and highlight are put back before the views are told to redraw, so
    // they do not paint the preview again.
    if (m_document) {
        EndPreview();
        if (m_layer) m_layer->SetFixedDisplayRect(0, 0, 0, 0, FALSE);
        ShowLayerHighlight(TRUE);
        m_document->UpdateAllViews(nullptr, 0);
    }
    EndDialog(IDCANCEL);
}

void CStrokeToolDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Either picture may be missing and is then skipped. The strip covers rows 0 to 40 and the
    // background starts at row 39, so the background, drawn second, covers the strip's last two
    // rows.
    if (m_beam)
        DrawImagePart(dc.GetSafeHdc(), m_beam.get(), 0, 0, m_beam->GetWidth(), m_beam->GetHeight(),
                      RECT{0, 0, client.right, kBeamBottom});
    if (m_background)
        DrawImagePart(dc.GetSafeHdc(), m_background.get(), 0, 0, m_background->GetWidth(), m_background->GetHeight(),
                      RECT{0, kBackgroundTop, client.right, client.bottom});
}
