// Layer drag and drop between views: the arrow tool's press on the
// background drags the whole picture; a view that takes the drop adds the
// source's picture (its selected part) as a new layer at the drop point.
// The drag's data names the source by process and document serial and is
// checked against the open documents.
#include "DemoView.h"

#include "MainFrame.h"
#include "document/LayerDragData.h"
#include "document/win/LayerDragBlock.h"
#include "document/ImageLayer.h"
#include "document/Layer.h"
#include "imagelib/DibImage.h"

#include <memory>

namespace {

COleDropSource* g_pLayerDropSource = nullptr;

}  // namespace

CLIPFORMAT CDemoView::LayerDragFormat() { return ::LayerDragFormat(); }

void CDemoView::SetLayerDropSource(COleDropSource* source) { g_pLayerDropSource = source; }

HGLOBAL CDemoView::MakeLayerDragBlock(CDemoDoc* doc) { return ::MakeLayerDragBlock(doc); }

CDemoDoc* CDemoView::DocumentFromDragData(COleDataObject* data)
{
    CMainFrame* main = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    if (!data || !main) return nullptr;
    HGLOBAL block = data->GetGlobalData(LayerDragFormat());
    if (!block) return nullptr;
    uint64_t serial = 0;
    bool named = false;
    if (const void* bytes = ::GlobalLock(block)) {
        named = ReadLayerDragData(bytes, ::GlobalSize(block), ::GetCurrentProcessId(), &serial);
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
    return named ? main->FindDocument(serial) : nullptr;
}

DROPEFFECT CDemoView::DragDocument() { return DragDocumentAsLayer(GetDocument(), g_pLayerDropSource); }

// The source allows only a copy: a drag of the format is answered COPY
// (Ctrl or not), so that a plain drop takes place.
DROPEFFECT CDemoView::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CDemoView::OnDragOver(COleDataObject* pDataObject, DWORD, CPoint)
{
    return pDataObject && pDataObject->IsDataAvailable(LayerDragFormat()) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL CDemoView::OnDrop(COleDataObject* pDataObject, DROPEFFECT, CPoint point)
{
    CDemoDoc* source = DocumentFromDragData(pDataObject);
    if (!source || source == GetDocument()) return FALSE;
    const CPoint at = point + GetScrollPosition();
    AddDroppedLayer(source, at.x, at.y);
    return TRUE;
}

void CDemoView::AddDroppedLayer(CDemoDoc* source, int x, int y)
{
    CDemoDoc* doc = GetDocument();
    if (!source || !doc) return;
    CLayer* layer = source->GetActiveLayer();
    if (!layer || layer->GetType() != kImageLayer) return;
    CDibImage copy;
    if (!static_cast<CImageLayer*>(layer)->CopySelection(&copy)) return;
    CImageLayer* added = doc->AddImageLayer(&copy);
    if (!added) return;
    POINT at = {x, y};
    doc->m_layers.DisplayToCanvas(&at);
    RECT bounds;
    added->GetBounds(&bounds);
    added->Move(at.x - bounds.left, at.y - bounds.top, TRUE);
    doc->UpdateAllViews(nullptr, 0);
}
