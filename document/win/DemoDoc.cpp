/*
 * Ties one open photo to the application: it routes menu commands, decides when they are enabled,
 * and tells views and bars what changed. A command first passes three table-driven routers and
 * reaches the message map only when none of them answers. Handlers and enable rules then look up
 * their target through m_layers, where a missing layer or picture comes back as null and has to be
 * checked. After a change, views are told by UpdateAllViews with a hint and the main window's bars
 * by NotifyFrame. The active tool and the open effect panel are shared state that the functions
 * here keep mutually exclusive.
 */
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocFrameLink.h"
#include "document/ImageLayer.h"
#include "TextLayer.h"
#include "imagelib/DibImage.h"

// The run-time class made here lets a document template create this document, and
// OpenPictureDocument's downcast relies on it too. In the map below, a range entry with the same
// id twice covers one command but passes its id to the handler, so several commands can share one
// function.
IMPLEMENT_DYNCREATE(CDemoDoc, CDocument)

BEGIN_MESSAGE_MAP(CDemoDoc, CDocument)
    // Undo, redo, zoom.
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

    // Saving (Save As is the framework's handler).
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_DISABLED, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS_PICTURE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_FILE_SAVE_CURRENT, OnFileSaveCurrent)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_CURRENT, OnUpdateNeedsPicture)
    ON_COMMAND(ID_FILE_SAVE_DECORATION, OnFileSaveDecoration)
    ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_DECORATION, OnUpdateNeedsPicture)

    // Image commands outside the table.
    ON_COMMAND(ID_ALPHA_FROM_NEGATIVE_GREY, OnAlphaFromNegativeGrey)
    ON_COMMAND(ID_IMAGE_ELLIPSE, OnEllipse)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_ELLIPSE, OnUpdateNeedsPicture)

    // Commands that ask a tool dialog.
    ON_COMMAND(ID_IMAGE_RESIZE, OnResize)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_RESIZE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_ROTATE_ANGLE, OnRotateAngle)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_ROTATE_ANGLE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_DITHER, OnDither)
    ON_UPDATE_COMMAND_UI(ID_IMAGE_DITHER, OnUpdateNeedsPicture)
    ON_COMMAND(ID_IMAGE_INCREASE_BPP, OnIncreaseBpp)
    ON_COMMAND(ID_IMAGE_DECREASE_BPP, OnDecreaseBpp)
    ON_COMMAND(ID_BACKGROUND_OPACITY, OnBackgroundOpacity)
    ON_COMMAND(ID_IMAGE_OVERLAY, OnOverlay)
    ON_COMMAND_RANGE(ID_TOOL_CURVES, ID_TOOL_CURVES, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_LEVELS, ID_TOOL_LEVELS, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_COLOR_BALANCE, ID_TOOL_COLOR_BALANCE, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_MIX_CHANNEL, ID_TOOL_MIX_CHANNEL, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_IMAGE_TO_TEXT, ID_TOOL_IMAGE_TO_TEXT, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_PHOTO_SIZE_LIST, ID_TOOL_PHOTO_SIZE_LIST, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_PHOTO_FRAME, ID_TOOL_PHOTO_FRAME, OnToolDialog)
    ON_COMMAND_RANGE(ID_TOOL_DOCUMENT_LAYOUT, ID_TOOL_DOCUMENT_LAYOUT, OnToolDialog)
    ON_UPDATE_COMMAND_UI(ID_TOOL_CURVES, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_LEVELS, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_COLOR_BALANCE, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_MIX_CHANNEL, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_IMAGE_TO_TEXT, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PHOTO_SIZE_LIST, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_PHOTO_FRAME, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_TOOL_DOCUMENT_LAYOUT, OnUpdateNeedsPicture)

    // Selection.
    ON_COMMAND(ID_SELECTION_INVERT, OnInverseSelection)
    ON_UPDATE_COMMAND_UI(ID_SELECTION_INVERT, OnUpdateNeedsPicture)

    // Layers, composition, text.
    ON_COMMAND(ID_LAYER_DELETE, OnDeleteSelectedLayer)
    ON_UPDATE_COMMAND_UI(ID_LAYER_DELETE, OnUpdateNeedsSelectedLayer)
    ON_COMMAND(ID_LAYER_MERGE_SELECTED, OnMergeSelectedLayers)
    ON_UPDATE_COMMAND_UI(ID_LAYER_MERGE_SELECTED, OnUpdateNeedsSelectedLayer)
    ON_COMMAND(ID_LAYER_MERGE_ALL, OnMergeAllLayers)
    ON_UPDATE_COMMAND_UI(ID_LAYER_MERGE_ALL, OnUpdateNeedsLayers)
    ON_COMMAND(ID_LAYER_STROKE, OnStrokeTool)
    ON_UPDATE_COMMAND_UI(ID_LAYER_STROKE, OnUpdateNeedsPicture)
    ON_COMMAND(ID_LAYER_SHADOW, OnShadowTool)
    ON_UPDATE_COMMAND_UI(ID_LAYER_SHADOW, OnUpdateNeedsPicture)
    ON_COMMAND(ID_EDIT_COPY_TO_DOC, OnEditCopyToDoc)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_TO_DOC, OnUpdateNeedsPicture)
    ON_COMMAND(ID_LAYER_COPY_TO_DOC, OnLayerCopyToDoc)
    ON_UPDATE_COMMAND_UI(ID_LAYER_COPY_TO_DOC, OnUpdateNeedsPicture)
    ON_COMMAND_RANGE(ID_COMPOSE_FRAMES, ID_COMPOSE_FRAMES, OnCompose)
    ON_COMMAND_RANGE(ID_COMPOSE_SCENES, ID_COMPOSE_SCENES, OnCompose)
    ON_COMMAND_RANGE(ID_COMPOSE_MASKS, ID_COMPOSE_MASKS, OnCompose)
    ON_COMMAND_RANGE(ID_COMPOSE_ART_PHOTO, ID_COMPOSE_ART_PHOTO, OnCompose)
    ON_COMMAND_RANGE(ID_COMPOSE_DECORATIONS, ID_COMPOSE_DECORATIONS, OnCompose)
    ON_COMMAND_RANGE(ID_COMPOSE_ART_TEXT, ID_COMPOSE_ART_TEXT, OnCompose)
    ON_UPDATE_COMMAND_UI(ID_COMPOSE_ART_TEXT, OnUpdateNeedsLayers)
    ON_COMMAND(ID_TEXT_FONT, OnTextFont)
    ON_COMMAND(ID_TEXT_INSERT, OnTextInsert)
    ON_UPDATE_COMMAND_UI(ID_TEXT_INSERT, OnUpdateTextInsert)
    ON_COMMAND(ID_TEXT_ADD, OnNoAction)
    ON_COMMAND(ID_TEXT_MIRROR, OnNoAction)
    ON_UPDATE_COMMAND_UI(ID_TEXT_MIRROR, OnUpdateNoMark)
    ON_COMMAND(ID_TEXT_BLUR, OnNoAction)
    ON_UPDATE_COMMAND_UI(ID_TEXT_BLUR, OnUpdateNoMark)
    ON_UPDATE_COMMAND_UI(ID_TEXT_SHADOW, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_TEXT_SHADOW_SETTINGS, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_TEXT_FILL_SETTINGS, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_TEXT_REFLECTION, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_TEXT_MERGE_REMINDER, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_NEVER_OFFERED, OnUpdateNever)
    ON_UPDATE_COMMAND_UI(ID_PICTURE_ITEM_A, OnUpdateNeedsPicture)
    ON_UPDATE_COMMAND_UI(ID_PICTURE_ITEM_B, OnUpdateNeedsPicture)

    // New documents from the photo.
    ON_COMMAND(ID_WINDOW_DUPLICATE, OnDuplicateWindow)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_DUPLICATE, OnUpdateNeedsPicture)
    ON_COMMAND_RANGE(ID_SPLIT_RGB, ID_SPLIT_HSL, OnSplitChannels)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SPLIT_RGB, ID_SPLIT_HSL, OnUpdateNeedsPicture)
    ON_COMMAND_RANGE(ID_SPLIT_YIQ, ID_SPLIT_XYZ, OnSplitChannels)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SPLIT_YIQ, ID_SPLIT_XYZ, OnUpdateNeedsPicture)
    ON_COMMAND_RANGE(ID_SPLIT_CMYK, ID_SPLIT_CMYK, OnSplitChannels)
    ON_UPDATE_COMMAND_UI(ID_SPLIT_CMYK, OnUpdateNeedsPicture)
    ON_COMMAND_RANGE(ID_SPLIT_ALPHA, ID_SPLIT_ALPHA, OnSplitChannels)
    ON_UPDATE_COMMAND_UI(ID_SPLIT_ALPHA, OnUpdateNeedsAlpha)
    ON_COMMAND(ID_COLOR_MIX, OnColorMix)
    ON_UPDATE_COMMAND_UI(ID_COLOR_MIX, OnUpdateNeedsPicture)

    // Hand-offs, the shell's dialogs, web pages.
    ON_COMMAND(ID_EXTERNAL_EFFECT, OnExternalEffect)
    ON_COMMAND(ID_VERSION_CHECK, OnVersionCheck)
    ON_COMMAND(ID_COMPANION_IMPORT, OnCompanionImport)
    ON_COMMAND(ID_COMPANION_INFO, OnCompanionInfo)
    ON_COMMAND(ID_BATCH_JPEG, OnBatchJpeg)
    ON_COMMAND(ID_EXIF_VIEW, OnExifView)
    ON_UPDATE_COMMAND_UI(ID_EXIF_VIEW, OnUpdateExifView)
    ON_COMMAND_RANGE(ID_WEB_HOME, ID_WEB_HOME, OnWebPage)
    ON_COMMAND_RANGE(ID_WEB_USER_LOGIN, ID_WEB_USER_LOGIN, OnWebPage)
    ON_COMMAND_RANGE(ID_WEB_MATERIALS, ID_WEB_MATERIALS, OnWebPage)
    ON_COMMAND(ID_SUPPORT_PAGE, OnSupportPage)
    ON_COMMAND(ID_QUICK_GUIDE, OnQuickGuide)
    ON_COMMAND(ID_SEND_TO_PHONE, OnNoAction)
END_MESSAGE_MAP()

namespace {
// Left-bar pages that composition commands show for a while, and the
// function page they give way to.
constexpr int kFirstTemporaryPage = 9;
constexpr int kLastTemporaryPage = 13;
// Lies just outside the temporary range 9 to 13, so once CloseEffectPanel has switched to it, a
// second call does not switch again.
constexpr int kFunctionPage = 8;
}  // namespace

namespace {

// Counts up from 1, so 0 is never given out and numbers of closed documents are not reused. The
// increment is not atomic: documents have to be created on one thread.
UINT64 NextDocumentSerial()
{
    static UINT64 last = 0;
    return ++last;
}

}  // namespace

// The serial is const and so can only be set in the initializer list.
CDemoDoc::CDemoDoc()
    : m_strPixelInfo(L"RGBA:255,255,255,255"), m_nSerial(NextDocumentSerial())
{
    ZeroMemory(m_lasso, sizeof(m_lasso));
    ZeroMemory(m_frameOutline, sizeof(m_frameOutline));
    // Fields not set below stay zero; a zero height lets GDI choose its default text height.
    ZeroMemory(&m_textFont, sizeof(m_textFont));
    m_textFont.lfCharSet = DEFAULT_CHARSET;
    m_textFont.lfQuality = ANTIALIASED_QUALITY;
    // Copies at most LF_FACESIZE characters including the terminating null, so a longer name would
    // be cut rather than overrun the field.
    lstrcpynW(m_textFont.lfFaceName, L"Times New Roman", LF_FACESIZE);
    // Comes last so that the frame receives a document whose fields are already filled. Without a
    // main frame the document simply goes unregistered.
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->AddDocument(this);
}

CDemoDoc::~CDemoDoc()
{
    // The destructor body runs before the members are destroyed, so the layer stack still exists
    // while the frame drops its pointer to this document.
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->RemoveDocument(this);
}

CLayer* CDemoDoc::GetBackgroundLayer() const { return m_layers.GetBackgroundLayer(); }

CLayer* CDemoDoc::GetActiveLayer() const { return m_layers.GetActiveLayer(); }

CLayer* CDemoDoc::GetSelectedFloatingLayer() const
{
    CLayer* layer = m_layers.GetSelectedLayer();
    // The background is recognised by pointer identity, not by type, so a selected text or image
    // layer above it is returned alike.
    return layer && layer != GetBackgroundLayer() ? layer : nullptr;
}

CImageLayer* ActiveImageLayer(const CDemoDoc* doc)
{
    CLayer* layer = doc->GetActiveLayer();
    // The type test must come before the cast, because static_cast checks nothing at run time and
    // a text layer would be treated as an image layer.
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

// Unlike GetBackgroundDisplayImage, this asks the layer for the display picture that includes the
// selection.
CDibImage* CDemoDoc::GetActiveRenderedImage() const
{
    CImageLayer* layer = ActiveImageLayer(this);
    return layer ? layer->GetDisplayImageWithSelection() : nullptr;
}

CDibImage* CDemoDoc::GetPreviousImage() const { return m_layers.GetPreviousBackgroundImage(); }

CDibImage* CDemoDoc::GetOriginalImage() const { return m_layers.GetOriginalBackgroundImage(); }

void CDemoDoc::OpenEffectPanel(int panelId)
{
    // Without a picture nothing changes, not even the current tool.
    if (!GetBackgroundImage()) return;
    // Done before the comparison below, so asking for the panel that is already open still drops
    // the tool, though the views are not told again.
    ClearTool();
    if (panelId == m_nPanelId) return;
    m_nPanelId = panelId;
    UpdateAllViews(nullptr, kHintPanel);
}

// Settles two separate things: the bar page in m_nPanelKind and the effect panel in m_nPanelId.
// For example, kind 11 with panel 0 goes to page 8 without a view update, while kind 5 with an
// open panel keeps its page and only updates the views.
void CDemoDoc::CloseEffectPanel()
{
    if (m_nPanelKind >= kFirstTemporaryPage && m_nPanelKind <= kLastTemporaryPage) {
        // Stored even when there is no frame to show the page, so the document's state does not
        // depend on the main window.
        m_nPanelKind = kFunctionPage;
        if (CMainFrameLink* frame = GetMainFrameLink()) frame->ShowPanel(kFunctionPage, 1);
    }
    // Zero means no panel is open; the test spares the views an update when there is nothing to
    // close.
    if (m_nPanelId != 0) {
        m_nPanelId = 0;
        UpdateAllViews(nullptr, kHintPanel);
    }
}

void CDemoDoc::SetTool(int toolId)
{
    // The counterpart of ClearTool in OpenEffectPanel: choosing a tool closes the panel, opening a
    // panel clears the tool.
    CloseEffectPanel();
    m_nTool = toolId;
}

CImageLayer* CDemoDoc::AddImageLayer(CDibImage* image)
{
    CImageLayer* layer = m_layers.AddImageLayer(image);
    // On failure the selection stays as it was and neither bars nor views are told.
    if (!layer) return nullptr;
    // Selected before the notifications, so bars and views that read the selection in response
    // already find the new layer.
    m_layers.SelectLayer(layer);
    NotifyFrame(kChangeLayersChanged);
    UpdateAllViews(nullptr, kHintRedraw);
    return layer;
}

CTextLayer* CDemoDoc::AddTextLayer(CTextObject* text)
{
    auto* layer = static_cast<CTextLayer*>(m_layers.AddTextLayer(text));
    // A null result passes through the cast above unchanged, so testing after it is enough.
    if (!layer) return nullptr;
    m_layers.SelectLayer(layer);
    NotifyFrame(kChangeLayersChanged);
    UpdateAllViews(nullptr, kHintRedraw);
    return layer;
}

CDemoDoc* OpenPictureDocument(CDocTemplate* docTemplate, const CDibImage& picture, const CString& title)
{
    // A null path makes the template create a new, empty document with a visible window instead of
    // reading a file.
    CDocument* made = docTemplate ? docTemplate->OpenDocumentFile(nullptr, TRUE) : nullptr;
    // Yields null both for a failed creation and for a document of another class.
    CDemoDoc* doc = DYNAMIC_DOWNCAST(CDemoDoc, made);
    if (!doc) return nullptr;
    if (!doc->m_layers.OpenImage(&picture)) {
        // Closing destroys the document's windows and normally the document itself, so doc must
        // not be used after this call.
        doc->OnCloseDocument();
        return nullptr;
    }
    doc->SetTitle(title);
    // In no file: closing it asks, as for a changed photo, until it is saved.
    doc->SetModifiedFlag(TRUE);
    // Sent last, when picture, title and modified state are all in place for the views to read.
    doc->UpdateAllViews(nullptr, kHintNewPicture);
    return doc;
}

void CDemoDoc::UpdateFrameSize() { UpdateAllViews(nullptr, kHintFitFrame); }

BOOL CDemoDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first router to return TRUE ends the search, so an id found in a table never reaches its
    // map entry. MFC sends both running a command and updating its menu item through here, told
    // apart by nCode, so the routers receive both.
    if (RouteImageCommand(nID, nCode, pExtra, pHandlerInfo) || RoutePanelCommand(nID, nCode, pExtra, pHandlerInfo) ||
        RouteToolCommand(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Also disables the item when the background is a text layer, since GetBackgroundImage then
// returns null.
void CDemoDoc::OnUpdateNeedsPicture(CCmdUI* pCmdUI) { pCmdUI->Enable(GetBackgroundImage() != nullptr); }

void CDemoDoc::OnUpdateNeedsAlpha(CCmdUI* pCmdUI)
{
    const CDibImage* image = GetBackgroundImage();
    // The null test guards the call: without a picture the item is disabled and the alpha plane is
    // not asked about.
    pCmdUI->Enable(image && image->AlphaIsValid());
}

void CDemoDoc::OnUpdateNeedsSelectedLayer(CCmdUI* pCmdUI)
{
    // Needs both a background picture and a selected layer above it; selecting just the background
    // leaves delete and merge disabled.
    pCmdUI->Enable(GetBackgroundImage() && GetSelectedFloatingLayer());
}

void CDemoDoc::OnUpdateNeedsLayers(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetBackgroundImage() && m_layers.GetLayerCount() > 0);
}

// The items using this rule have no command entry in the map above. Answering the update here
// settles their state explicitly instead of leaving it to the framework's search for a handler.
void CDemoDoc::OnUpdateNever(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CDemoDoc::NotifyFrame(int code)
{
    // Passes this document along so the bars can tell which photo the code concerns; without a
    // main frame the code is dropped silently.
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->BroadcastToBars(code, this);
}
