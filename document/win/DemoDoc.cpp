#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocFrameLink.h"
#include "document/ImageLayer.h"
#include "imagelib/DibImage.h"

IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

BEGIN_MESSAGE_MAP(CDemoDoc, CDocument)
    ON_COMMAND(ID_EDIT_UNDO_STEP, OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO_STEP, OnEditRedo)
    ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
    ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
    ON_COMMAND(ID_VIEW_ZOOM_ACTUAL, OnZoomActual)
    ON_COMMAND(ID_VIEW_ZOOM_FIT, OnZoomFit)
    ON_COMMAND(ID_VIEW_STRETCH_MODE, OnStretchMode)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO_STEP, OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO_STEP, OnUpdateEditRedo)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT, OnUpdateZoomOut)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_ACTUAL, OnUpdateZoomActual)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_FIT, OnUpdateZoomFit)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STRETCH_MODE, OnUpdateStretchMode)
    ON_COMMAND(ID_ALPHA_FROM_NEGATIVE_GREY, OnAlphaFromNegativeGrey)
    ON_COMMAND(ID_IMAGE_ELLIPSE, OnEllipse)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_ELLIPSE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_RESIZE, OnResize)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_RESIZE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_ROTATE_ANGLE, OnRotateAngle)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_ROTATE_ANGLE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_DITHER, OnDither)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_DITHER, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_INCREASE_BPP, OnIncreaseBpp)
    ON_COMMAND(ID_BACKGROUND_OPACITY, OnBackgroundOpacity)
END_MESSAGE_MAP()

namespace {
// Left-bar pages that composition commands show for a while, and the
// function page they give way to.
constexpr int kFirstTemporaryPage = 9;
constexpr int kLastTemporaryPage = 13;
constexpr int kFunctionPage = 8;
}  // namespace

CDemoDoc::CDemoDoc()
    : m_strPixelInfo(L"RGBA:255,255,255,255")
{
    ZeroMemory(m_lasso, sizeof(m_lasso));
    ZeroMemory(m_frameOutline, sizeof(m_frameOutline));
    ZeroMemory(&m_textFont, sizeof(m_textFont));
    m_textFont.lfCharSet = DEFAULT_CHARSET;
    m_textFont.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynW(m_textFont.lfFaceName, L"Times New Roman", LF_FACESIZE);
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->AddDocument(this);
}

CDemoDoc::~CDemoDoc()
{
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->RemoveDocument(this);
}

CLayer* CDemoDoc::GetBackgroundLayer() const { return m_layers.GetBackgroundLayer(); }

CLayer* CDemoDoc::GetActiveLayer() const { return m_layers.GetActiveLayer(); }

CImageLayer* ActiveImageLayer(const CDemoDoc* doc)
{
    CLayer* layer = doc->GetActiveLayer();
    return layer && layer->GetType() == kImageLayer ? static_cast<CImageLayer*>(layer) : nullptr;
}

CDibImage* CDemoDoc::GetBackgroundImage() const
{
    CImageLayer* layer = ActiveImageLayer(this);
    return layer ? layer->GetImage() : nullptr;
}

CDibImage* CDemoDoc::GetBackgroundDisplayImage() const
{
    CImageLayer* layer = ActiveImageLayer(this);
    return layer ? layer->GetDisplayImage() : nullptr;
}

CDibImage* CDemoDoc::GetActiveRenderedImage() const
{
    CImageLayer* layer = ActiveImageLayer(this);
    return layer ? layer->GetDisplayImageWithSelection() : nullptr;
}

namespace {
bool IsBackgroundRecord(const CLayerUndoRecord* record)
{
    return record && record->m_pLayer && record->m_pLayer->GetId() == 0;
}
}  // namespace

CDibImage* CDemoDoc::GetPreviousImage() const
{
    POSITION pos = m_layers.GetCurrentHistoryPosition();
    while (pos) {
        const CLayerUndoRecord* record = m_layers.GetPrevHistoryRecord(pos);
        if (IsBackgroundRecord(record) && (record->m_nFlags & kUndoImage) && record->m_before.m_pImage)
            return record->m_before.m_pImage;
    }
    return GetOriginalImage();
}

CDibImage* CDemoDoc::GetOriginalImage() const
{
    POSITION pos = m_layers.GetFirstHistoryPosition();
    while (pos) {
        const CLayerUndoRecord* record = m_layers.GetNextHistoryRecord(pos);
        if (!IsBackgroundRecord(record)) continue;
        if (record->m_before.m_pImage) return record->m_before.m_pImage;
        if (record->m_pLayer->GetType() == kImageLayer) return static_cast<CImageLayer*>(record->m_pLayer)->GetImage();
        return nullptr;
    }
    return nullptr;
}

void CDemoDoc::OpenEffectPanel(int panelId)
{
    if (!GetBackgroundImage()) return;
    ClearTool();
    if (panelId == m_nPanelId) return;
    m_nPanelId = panelId;
    UpdateAllViews(nullptr, kHintPanel);
}

void CDemoDoc::CloseEffectPanel()
{
    if (m_nPanelKind >= kFirstTemporaryPage && m_nPanelKind <= kLastTemporaryPage) {
        m_nPanelKind = kFunctionPage;
        if (CMainFrameLink* frame = GetMainFrameLink()) frame->ShowPanel(kFunctionPage, 1);
    }
    if (m_nPanelId != 0) {
        m_nPanelId = 0;
        UpdateAllViews(nullptr, kHintPanel);
    }
}

void CDemoDoc::SetTool(int toolId)
{
    CloseEffectPanel();
    m_nTool = toolId;
}

CImageLayer* CDemoDoc::AddImageLayer(CDibImage* image)
{
    CImageLayer* layer = m_layers.AddImageLayer(image);
    if (!layer) return nullptr;
    m_layers.SelectLayer(layer);
    NotifyFrame(kChangeLayerAdded);
    UpdateAllViews(nullptr, kHintRedraw);
    return layer;
}

void CDemoDoc::UpdateFrameSize() { UpdateAllViews(nullptr, kHintFitFrame); }

void CDemoDoc::NotifyFrame(int code)
{
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->BroadcastToBars(code, this);
}
