/*
 * Keeps the undo records in one list with a cursor: records up to and including the cursor are
 * done, those behind it form the redo tail. A push cuts that tail and makes the new record
 * current, while stepping moves the cursor and hands back the record to undo or redo. The side of
 * the cursor a record lies on decides whether its layer dies with it. Saved images and text
 * objects are given back through the owner's counts, so the owner must be set first.
 */
#include "LayerHistory.h"

#include "Layer.h"
#include "LayerStack.h"
#include "DibImage.h"
#ifdef _WIN32
#include "win/TextObject.h"
#endif

CLayerHistory::CLayerHistory(int capacity, size_t budget) : m_nCapacity(capacity), m_nBudget(budget) {}

CLayerHistory::~CLayerHistory() { Clear(); }

void CLayerHistory::DropPictures() { m_pictures.clear(); }

POSITION CLayerHistory::FindIndex(int index) const
{
    if (index < 0) return nullptr;
    POSITION pos = m_records.GetHeadPosition();
    while (pos && index--) m_records.GetNext(pos);
    return pos;
}

CLayerUndoRecord* CLayerHistory::GetNext(POSITION& pos) const
{
    return pos ? static_cast<CLayerUndoRecord*>(m_records.GetNext(pos)) : nullptr;
}

CLayerUndoRecord* CLayerHistory::GetPrev(POSITION& pos) const
{
    return pos ? static_cast<CLayerUndoRecord*>(m_records.GetPrev(pos)) : nullptr;
}

CLayerUndoRecord* CLayerHistory::GetCurrent() const
{
    return m_posCurrent ? static_cast<CLayerUndoRecord*>(m_records.GetAt(m_posCurrent)) : nullptr;
}

uint64_t CLayerHistory::GetState() const
{
    const CLayerUndoRecord* current = GetCurrent();
    return current ? current->m_nStamp : 0;
}

CLayerUndoRecord* CLayerHistory::PeekNext() const
{
    if (!m_posCurrent) return nullptr;
    POSITION pos = m_posCurrent;
    m_records.GetNext(pos);
    return GetNext(pos);
}

void CLayerHistory::Push(CLayerUndoRecord* record)
{
    if (!record) return;
    DropPictures();
    record->m_nStamp = ++m_nLastStamp;
    bool cutAll = false;
    if (m_records.GetCount() >= m_nCapacity) {
        // At capacity with everything undone but the oldest record, the drop below frees the very
        // node the cursor names. The flag remembers this, so that the cursor is cleared and all
        // remaining records are cut as redo tail.
        cutAll = m_records.GetHeadPosition() == m_posCurrent;
        DropOldest();
        if (cutAll) m_posCurrent = nullptr;
    }
    // The redo tail: everything after the current record, or everything
    // when the current record itself was dropped.
    POSITION pos = m_posCurrent;
    if (pos) m_records.GetNext(pos);
    else if (cutAll || m_nIndex < 0) pos = m_records.GetHeadPosition();
    while (pos) {
        // The walk moves on before RemoveAt frees the node it came from.
        POSITION at = pos;
        auto* undone = static_cast<CLayerUndoRecord*>(m_records.GetNext(pos));
        m_records.RemoveAt(at);
        DeleteUndoneRecord(undone);
    }
    m_posCurrent = m_records.AddTail(record);
    KeepWithinBudget();
    // Set last, because keeping within the budget may have removed records at the head and so
    // shifted the indexes.
    m_nIndex = int(m_records.GetCount()) - 1;
}

void CLayerHistory::DropOldest()
{
    auto* oldest = static_cast<CLayerUndoRecord*>(m_records.RemoveHead());
    DeleteDoneRecord(oldest);
}

CLayerUndoRecord* CLayerHistory::StepBack()
{
    // The oldest record is never stepped over, so a history with records keeps a current one. With
    // A, B and C done, the first call returns C and leaves B current, the second returns B, and
    // the third returns NULL.
    if (!m_posCurrent || m_posCurrent == m_records.GetHeadPosition()) return nullptr;
    DropPictures();
    CLayerUndoRecord* record = GetCurrent();
    m_records.GetPrev(m_posCurrent);
    --m_nIndex;
    return record;
}

CLayerUndoRecord* CLayerHistory::StepForward()
{
    if (!m_posCurrent || m_posCurrent == m_records.GetTailPosition()) return nullptr;
    DropPictures();
    m_records.GetNext(m_posCurrent);
    ++m_nIndex;
    return GetCurrent();
}

void CLayerHistory::ReleaseState(CLayerState& state, int flags)
{
    if (!m_pOwner) return;
    if ((flags & (kUndoImage | kUndoAdd)) && state.m_pImage) {
        // Deleted only when the count reaches zero; an object the owner never counted gives -1 and
        // is left alone.
        if (m_pOwner->ReleaseObjectRef(state.m_pImage) == 0) delete state.m_pImage;
        state.m_pImage = nullptr;
    }
#ifdef _WIN32
    if ((flags & (kUndoText | kUndoAdd)) && state.m_pTextObject) {
        if (m_pOwner->ReleaseObjectRef(state.m_pTextObject) == 0) delete state.m_pTextObject;
        state.m_pTextObject = nullptr;
    }
#endif
}

void CLayerHistory::DeleteRecord(CLayerUndoRecord*& record)
{
    if (!record) return;
    ReleaseState(record->m_before, record->m_nFlags);
    ReleaseState(record->m_after, record->m_nFlags);
    delete record;
    record = nullptr;
}

void CLayerHistory::DeleteDoneRecord(CLayerUndoRecord*& record)
{
    if (!record) return;
    // Only this record still held a deleted layer, or the layers it merged.
    if (record->m_nFlags & kUndoDelete) CLayerStack::DeleteLayerObject(&record->m_pLayer);
    for (TakenLayer& taken : record->m_taken) CLayerStack::DeleteLayerObject(&taken.layer);
    DeleteRecord(record);
}

void CLayerHistory::DeleteUndoneRecord(CLayerUndoRecord*& record)
{
    if (!record) return;
    // Undoing the addition took the layer out of the stack for good.
    if (record->m_nFlags & kUndoAdd) CLayerStack::DeleteLayerObject(&record->m_pLayer);
    DeleteRecord(record);
}

void CLayerHistory::Clear()
{
    DropPictures();
    bool done = m_posCurrent != nullptr;
    POSITION pos = m_records.GetHeadPosition();
    while (pos) {
        POSITION at = pos;
        auto* record = static_cast<CLayerUndoRecord*>(m_records.GetNext(pos));
        if (done) DeleteDoneRecord(record);
        else DeleteUndoneRecord(record);
        // The current record is itself done, so the rule changes only after it has been deleted.
        if (at == m_posCurrent) done = false;
    }
    m_records.RemoveAll();
    m_posCurrent = nullptr;
    // The last stamp is not reset, so states recorded after a clear do not repeat earlier values.
    m_nIndex = -1;
}
