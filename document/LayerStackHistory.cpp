// The stack's side of the undo history: records, undo and redo.
#include "LayerStack.h"

#include "ImageLayer.h"

namespace {

// Undo and redo recognise an opening by comparing these texts with the records' captions, so
// changing one here but not where records are pushed stops the two halves from being paired.
const wchar_t kCaptionDelete[] = L"删除图层";
const wchar_t kCaptionOpen[] = L"打开图片";

// A null record matches no caption, and IsOpenPair relies on that check coming first before it
// reads the deletion's index.
bool HasCaption(const CLayerUndoRecord* record, const wchar_t* caption)
{
    return record && record->m_strCaption == caption;
}

// Opening into a stack with a background records "删除图层" at index 0 and
// then "打开图片": the two are one step.
bool IsOpenPair(const CLayerUndoRecord* deletion, const CLayerUndoRecord* opening)
{
    return HasCaption(deletion, kCaptionDelete) && deletion->m_nIndex == 0 && HasCaption(opening, kCaptionOpen);
}

// Goes by the layer's id, since a record's own index is -1 for a change in place.
bool IsBackgroundRecord(const CLayerUndoRecord* record)
{
    return record && record->m_pLayer && record->m_pLayer->GetId() == 0;
}

}  // namespace

CDibImage* CLayerStack::GetPreviousBackgroundImage() const
{
    POSITION pos = m_history.GetCurrentPosition();
    while (pos) {
        // GetPrev moves pos on, so the record's own position is kept for GetPictureBefore.
        const POSITION at = pos;
        const CLayerUndoRecord* record = m_history.GetPrev(pos);
        // A background record that changed only opacity, for example, is passed over and the walk
        // goes on to older ones.
        if (IsBackgroundRecord(record) && (record->m_nFlags & kUndoImage) && record->m_before.m_pImage)
            return m_history.GetPictureBefore(at);
    }
    return GetOriginalBackgroundImage();
}

CDibImage* CLayerStack::GetOriginalBackgroundImage() const
{
    // Starts at the oldest record; the first one that concerns the background decides, and later
    // ones are not consulted.
    POSITION pos = m_history.GetHeadPosition();
    while (pos) {
        const POSITION at = pos;
        const CLayerUndoRecord* record = m_history.GetNext(pos);
        if (!IsBackgroundRecord(record)) continue;
        if (record->m_before.m_pImage) return m_history.GetPictureBefore(at);
        if (record->m_pLayer->GetType() == kImageLayer) return static_cast<CImageLayer*>(record->m_pLayer)->GetImage();
        return nullptr;
    }
    return nullptr;
}

CLayerUndoRecord* CLayerStack::CreateUndoRecord() { return new CLayerUndoRecord(); }

void CLayerStack::PushUndoRecord(CLayerUndoRecord* record, CLayer* layer, int index, const CString& caption,
                                 int flags)
{
    if (!record) return;
    record->m_nFlags = flags;
    record->m_nIndex = index;
    record->m_pLayer = layer;
    record->m_strCaption = caption;
    m_history.Push(record);
}

void CLayerStack::DeleteUndoRecord(CLayerUndoRecord*& record) { m_history.DeleteRecord(record); }

// Takes the layer at index out when it is the expected one, so that the
// history never removes a layer it did not put there.
BOOL CLayerStack::TakeOutLayer(int index, const CLayer* expected)
{
    // If the stack has shifted and another layer sits at index, nothing is removed.
    if (GetLayerAt(index) != expected) return FALSE;
    return DeleteLayerAt(index, FALSE);
}

void CLayerStack::PutTakenLayers(const CLayerUndoRecord& record, bool out)
{
    // From the top down out of the stack and from the bottom up into it, so
    // that each index counts the layers below as they were.
    if (out) {
        // With layers taken from 1 and 3, 3 goes first; removing 1 first would move the other down
        // to 2, where TakeOutLayer would not find it at 3.
        for (auto it = record.m_taken.rbegin(); it != record.m_taken.rend(); ++it) TakeOutLayer(it->index, it->layer);
    } else {
        for (const TakenLayer& taken : record.m_taken) InsertLayer(taken.layer, taken.index);
    }
}

void CLayerStack::Undo(BOOL noChain)
{
    CLayerUndoRecord* record = m_history.StepBack();
    if (!record) return;
    const int flags = record->m_nFlags;
    // Only the saved width and height are used here, as ResizeCanvas works around the canvas's
    // middle.
    if (flags & kUndoCanvas)
        ResizeCanvas(record->m_rcCanvasBefore.right - record->m_rcCanvasBefore.left,
                     record->m_rcCanvasBefore.bottom - record->m_rcCanvasBefore.top);
    if (flags & kUndoDelete) {
        InsertLayer(record->m_pLayer, record->m_nIndex);
    } else if (flags & kUndoAdd) {
        // A background leaves only together with the one it replaced.
        if (record->m_nIndex > 0) {
            TakeOutLayer(record->m_nIndex, record->m_pLayer);
        } else if (IsOpenPair(m_history.GetCurrent(), record)) {
            TakeOutLayer(0, record->m_pLayer);
            m_rcCanvas = record->m_rcCanvasBefore;
        }
    } else if (flags & kUndoReorder) {
        const int from = record->m_before.m_nIndex, to = record->m_after.m_nIndex;
        // A layer moved from 1 to 3 comes back by MoveLayer(3, 1, FALSE), and Redo repeats it as
        // MoveLayer(1, 3, TRUE). Index 0 is refused at either end, which keeps the background in
        // place.
        if (from > 0 && to > 0 && from != to) MoveLayer(to, from, to < from, FALSE);
    } else if (record->m_pLayer) {
        record->m_pLayer->RestoreState(flags, &record->m_before);
    }
    // Both lists are empty unless the record filled them, so these calls run whatever the flags.
    PutCarriedLayers(*record, false);
    PutTakenLayers(*record, false);
    if (noChain) return;
    // After StepBack the current record is the older neighbour. When it is the deletion half, a
    // second call brings the former background back; that call ends the chain, as its record is
    // not captioned as an opening.
    if (IsOpenPair(m_history.GetCurrent(), record)) Undo(FALSE);
}

void CLayerStack::Redo(BOOL noChain)
{
    CLayerUndoRecord* record = m_history.StepForward();
    if (!record) return;
    const int flags = record->m_nFlags;
    if (flags & kUndoCanvas)
        ResizeCanvas(record->m_rcCanvasAfter.right - record->m_rcCanvasAfter.left,
                     record->m_rcCanvasAfter.bottom - record->m_rcCanvasAfter.top);
    // Read after StepForward, so this is the record following the one being redone; it serves both
    // the deletion test and the chain at the end.
    CLayerUndoRecord* next = m_history.PeekNext();
    if (flags & kUndoDelete) {
        if (record->m_nIndex > 0 || IsOpenPair(record, next)) TakeOutLayer(record->m_nIndex, record->m_pLayer);
    } else if (flags & kUndoAdd) {
        // The saved canvas is taken over whole, but only once a background has really gone in.
        if (InsertLayer(record->m_pLayer, record->m_nIndex) && record->m_nIndex == 0)
            m_rcCanvas = record->m_rcCanvasAfter;
    } else if (flags & kUndoReorder) {
        const int from = record->m_before.m_nIndex, to = record->m_after.m_nIndex;
        if (from > 0 && to > 0 && from != to) MoveLayer(from, to, from < to, FALSE);
    } else if (record->m_pLayer) {
        record->m_pLayer->RestoreState(flags, &record->m_after);
    }
    PutCarriedLayers(*record, true);
    PutTakenLayers(*record, true);
    if (noChain) return;
    // Redoing the deletion alone would leave the stack without its background, so the opening
    // follows unless noChain is set.
    if (IsOpenPair(record, next)) Redo(FALSE);
}
