// The undo history of a layer stack: at most `capacity` records, oldest at
// the head, with the current record and the redo tail after it, and the
// pictures only the records hold within a byte budget.
#pragma once

#include "LayerUndoRecord.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class CLayerStack;

// LayerHistoryBudget.cpp: the bytes of pictures a history may hold beyond
// what the layers show: 1.75 GiB, or a quarter of the machine's memory when
// that is less. A hundred whole-picture steps of a 3000 x 2000 photo (17 MiB
// each) stay; of a 6000 x 4000 one (69 MiB), the latest 26.
size_t DefaultHistoryBudget();

class CLayerHistory {
public:
    explicit CLayerHistory(int capacity = 100, size_t budget = DefaultHistoryBudget());
    ~CLayerHistory();
    CLayerHistory(const CLayerHistory&) = delete;
    CLayerHistory& operator=(const CLayerHistory&) = delete;

    void SetOwner(CLayerStack* owner) { m_pOwner = owner; }

    // Drops the oldest record beyond capacity and the redo tail, then appends
    // the record as current; then drops the oldest records while the
    // pictures only the history holds are over budget, keeping the newest
    // and the one before it, so that the newest can always be undone.
    void Push(CLayerUndoRecord* record);
    // Takes effect at the next push.
    void SetBudget(size_t bytes) { m_nBudget = bytes; }
    // LayerHistoryBudget.cpp: the bytes of the distinct pictures the records
    // hold (their states' and the layers only they hold) that no layer of
    // the stack shows. Text objects are small and not counted.
    size_t GetHeldBytes() const;
    // The current record, which stops being current; NULL at the oldest.
    CLayerUndoRecord* StepBack();
    // The record after the current one, which becomes current; NULL at the newest.
    CLayerUndoRecord* StepForward();

    void Clear();
    // Releases the saved images and text objects and destroys the record.
    void DeleteRecord(CLayerUndoRecord*& record);
    // For done records: a deletion record also deletes its layer.
    void DeleteDoneRecord(CLayerUndoRecord*& record);
    // For the redo tail: an addition record also deletes its layer.
    void DeleteUndoneRecord(CLayerUndoRecord*& record);

    POSITION GetCurrentPosition() const { return m_posCurrent; }
    POSITION GetHeadPosition() const { return m_records.GetHeadPosition(); }
    POSITION FindIndex(int index) const;
    int GetCount() const { return int(m_records.GetCount()); }
    int GetIndex() const { return m_nIndex; }
    CLayerUndoRecord* GetNext(POSITION& pos) const;
    CLayerUndoRecord* GetPrev(POSITION& pos) const;
    // The record right after the current one, or NULL.
    CLayerUndoRecord* PeekNext() const;
    CLayerUndoRecord* GetCurrent() const;
    // Which state the history is at: the current record's stamp, 0 while
    // empty. Undoing back to a state gives its value again; a state left
    // behind for good (a redo tail dropped) never comes back.
    uint64_t GetState() const;

    // LayerHistoryPictures.cpp: what the before-image of the record at pos
    // (the current record or an older one) showed when the record was made.
    // In-place steps done since may have changed that image: then a copy with
    // them taken back, which the history keeps until it next changes. For a
    // record of the redo tail, its before-image as it is. NULL without a
    // before-image, or without memory for the copy.
    CDibImage* GetPictureBefore(POSITION pos) const;

private:
    void ReleaseState(CLayerState& state, int flags);
    // Deletes the oldest record by the done rule.
    void DropOldest();
    void KeepWithinBudget();
    // Every change of the history calls it: the kept copies then show
    // nothing that is still asked for.
    void DropPictures();

    CLayerStack* m_pOwner = nullptr;
    int m_nCapacity;
    size_t m_nBudget;
    int m_nIndex = -1;
    uint64_t m_nLastStamp = 0;
    POSITION m_posCurrent = nullptr;
    CPtrList m_records;
    mutable std::vector<std::pair<const CLayerUndoRecord*, std::unique_ptr<CDibImage>>> m_pictures;
};
