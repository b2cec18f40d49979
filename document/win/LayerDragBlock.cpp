/*
 * Packs the current process id and a document's serial into a global memory block and runs an OLE
 * copy drag that offers it.
 */
#include "LayerDragBlock.h"

#include "DemoDoc.h"
#include "document/LayerDragData.h"

CLIPFORMAT LayerDragFormat()
{
    // Registered once per process; Windows returns the same id for this name to other processes,
    // so they can recognise the data.
    static const CLIPFORMAT format = CLIPFORMAT(::RegisterClipboardFormatW(L"SELIMG"));
    return format;
}

HGLOBAL MakeLayerDragBlock(const CDemoDoc* doc)
{
    if (!doc) return nullptr;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kLayerDragDataSize);
    if (!block) return nullptr;
    if (auto* bytes = static_cast<unsigned char*>(::GlobalLock(block))) {
        WriteLayerDragData(::GetCurrentProcessId(), doc->GetSerial(), bytes);
        ::GlobalUnlock(block);
    }
    return block;
}

DROPEFFECT DragDocumentAsLayer(const CDemoDoc* doc, COleDropSource* source)
{
    HGLOBAL block = MakeLayerDragBlock(doc);
    if (!block) return DROPEFFECT_NONE;
    COleDataSource data;
    data.CacheGlobalData(LayerDragFormat(), block);
    ::GlobalFree(block);
    return data.DoDragDrop(DROPEFFECT_COPY, nullptr, source);
}
