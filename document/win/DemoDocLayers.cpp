// Floating layers: delete, merge, stroke and shadow, copy to another
// document; the composition pages; the text command's font.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "DemoDocFrameLink.h"
#include "DemoDocShell.h"
#include "DemoDocToolDialogs.h"
#include "document/ImageLayer.h"
#include "imagelib/DibImage.h"

namespace {

// Main-window command that shows the left function bar.
constexpr UINT kShowFunctionBar = 32992;

constexpr int kModeComposition = 3;
constexpr int kModeArtText = 5;

struct ComposePage {
    UINT id;
    int mode;
    int panelKind;
};

const ComposePage kComposePages[] = {
    {ID_COMPOSE_FRAMES, kModeComposition, 10},
    {ID_COMPOSE_SCENES, kModeComposition, 11},
    {ID_COMPOSE_MASKS, kModeComposition, 12},
    {ID_COMPOSE_ART_PHOTO, kModeComposition, 13},
    {ID_COMPOSE_DECORATIONS, kModeComposition, 9},
    {ID_COMPOSE_ART_TEXT, kModeArtText, 15},
};

// The stroke and shadow dialog's modes, and the copy dialog's.
constexpr int kStrokeMode = 1;
constexpr int kShadowMode = 0;
constexpr int kCopySelection = 0;
constexpr int kCopyObjectLayer = 1;

const wchar_t kMergeNeedsLayerText[] = L"请确保选择浮动图层（比如抠图图层、装饰物等），融合模式不能用于背景图。";
const wchar_t kStrokeNeedsLayerText[] = L"请确保选择要描边的浮动图层（比如抠图图层、装饰物等），描边工具不能用于背景图。";
const wchar_t kShadowNeedsLayerText[] = L"请确保选择要加阴影的浮动图层（比如抠图图层、装饰物等），阴影工具不能用于背景图。";
// Text layers draw their own outline and shadow, set on the text page.
const wchar_t kStrokeTextLayerText[] =
    L"描边工具只用于图片图层（比如抠图图层、装饰物等）。文字图层的描边请在文字页中勾选“使用描边”设置。";
const wchar_t kShadowTextLayerText[] =
    L"阴影工具只用于图片图层（比如抠图图层、装饰物等）。文字图层的阴影请在文字页中勾选“使用阴影”设置。";

void OpenStrokeDialog(CDemoDoc* doc, int mode, const wchar_t* noLayerText, const wchar_t* textLayerText)
{
    if (!doc->GetBackgroundImage()) return;
    doc->CloseEffectPanel();
    const CLayer* layer = doc->GetSelectedFloatingLayer();
    if (!layer) {
        GetAppShell().MessageBox(noLayerText, MB_OK);
        return;
    }
    if (layer->GetType() != kImageLayer) {
        GetAppShell().MessageBox(textLayerText, MB_OK);
        return;
    }
    ToolDialogRequest request;
    request.dialogId = IDD_TOOL_STROKE;
    request.doc = doc;
    request.mode = mode;
    GetToolDialogProvider().RunDialog(request);
}

// FALSE (no dialog) without a picture to copy from.
bool RunCopyDialog(CDemoDoc* doc, int mode)
{
    if (!doc->GetBackgroundImage()) return false;
    ToolDialogRequest request;
    request.dialogId = IDD_TOOL_COPY_TO_DOC;
    request.doc = doc;
    request.mode = mode;
    GetToolDialogProvider().RunDialog(request);
    return true;
}

// A copied layer over the place it was copied from (`from`, on the
// source's canvas) while that lies on this canvas, else in the middle:
// never where the user cannot see it. Part of the step that added it.
void PlaceCopiedLayer(CImageLayer& layer, const RECT& from, const RECT& canvas)
{
    RECT bounds;
    layer.GetBounds(&bounds);
    const LONG width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const LONG canvasWidth = canvas.right - canvas.left, canvasHeight = canvas.bottom - canvas.top;
    const bool fits =
        from.left >= 0 && from.top >= 0 && from.left + width <= canvasWidth && from.top + height <= canvasHeight;
    const LONG left = fits ? from.left : (canvasWidth - width) / 2;
    const LONG top = fits ? from.top : (canvasHeight - height) / 2;
    layer.Move(int(left - bounds.left), int(top - bounds.top), FALSE);
}

}  // namespace

void CDemoDoc::AddLayerFromDocument(CDemoDoc* source, BOOL selectionOnly)
{
    CImageLayer* layer = source ? ActiveImageLayer(source) : nullptr;
    if (!layer) return;
    RECT from;
    layer->GetBounds(&from);
    CImageLayer* added = nullptr;
    CDibImage part;
    if (!selectionOnly) {
        added = AddImageLayer(layer->GetImage());
    } else if (layer->CopySelection(&part)) {
        added = AddImageLayer(&part);
        const CDibImage* image = layer->GetImage();
        if (image->SelectionIsValid()) {
            RECT box;
            image->SelectionGetBox(box);
            // The box counts rows from the bottom, the canvas from the top.
            const LONG height = LONG(image->GetHeight());
            from = RECT{from.left + box.left, from.top + height - box.top, from.left + box.right,
                        from.top + height - box.bottom};
        }
    }
    if (!added) return;
    RECT canvas;
    m_layers.GetCanvasRect(&canvas);
    PlaceCopiedLayer(*added, from, canvas);
    UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnDeleteSelectedLayer()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    ClearTool();
    const CLayer* layer = GetSelectedFloatingLayer();
    if (!layer) return;
    // The bars switch their page state when a text layer goes.
    const int change = layer->GetType() == kTextLayer ? kChangeTextLayerRemoved : kChangeLayersChanged;
    if (!m_layers.DeleteSelectedLayer()) return;
    NotifyFrame(change);
    UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnMergeSelectedLayers()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    ClearTool();
    if (!GetSelectedFloatingLayer()) {
        GetAppShell().MessageBox(kMergeNeedsLayerText, MB_OK);
        return;
    }
    m_layers.MergeSelectedLayers(0);
    NotifyFrame(kChangeMerged);
    UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnMergeAllLayers()
{
    if (!GetBackgroundImage()) return;
    CloseEffectPanel();
    ClearTool();
    m_layers.MergeAllLayers(0);
    NotifyFrame(kChangeMerged);
    UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnStrokeTool() { OpenStrokeDialog(this, kStrokeMode, kStrokeNeedsLayerText, kStrokeTextLayerText); }

void CDemoDoc::OnShadowTool() { OpenStrokeDialog(this, kShadowMode, kShadowNeedsLayerText, kShadowTextLayerText); }

void CDemoDoc::OnEditCopyToDoc()
{
    if (RunCopyDialog(this, kCopySelection)) UpdateAllViews(nullptr, kHintRedraw);
}

void CDemoDoc::OnLayerCopyToDoc() { RunCopyDialog(this, kCopyObjectLayer); }

void CDemoDoc::OnCompose(UINT nID)
{
    const ComposePage* page = nullptr;
    for (const ComposePage& p : kComposePages)
        if (p.id == nID) page = &p;
    if (!page || !GetBackgroundImage()) return;
    // A temporary page goes back to the function page before the new one.
    CloseEffectPanel();
    m_nMode = page->mode;
    m_nPanelKind = page->panelKind;
    NotifyFrame(kChangeMode);
    CMainFrameLink* frame = GetMainFrameLink();
    CWnd* main = AfxGetMainWnd();
    if (frame && main && !frame->IsFunctionBarVisible()) main->SendMessage(WM_COMMAND, kShowFunctionBar);
}

void CDemoDoc::OnTextFont()
{
    LOGFONT font = m_textFont;
    COLORREF color = m_textColor;
    if (!GetAppShell().AskFont(font, color)) return;
    m_textFont = font;
    m_textColor = color;
}

void CDemoDoc::OnTextInsert()
{
    if (GetBackgroundImage()) CloseEffectPanel();
}

void CDemoDoc::OnUpdateTextInsert(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(1);
}

void CDemoDoc::OnUpdateNoMark(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(0);
}

void CDemoDoc::OnNoAction() {}
