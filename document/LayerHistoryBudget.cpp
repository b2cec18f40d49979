// The history's byte budget: what the pictures only its records hold cost,
// and the oldest records dropped to keep within it.
#include "LayerHistory.h"

#include "DibImage.h"
#include "ImageLayer.h"
#include "LayerStack.h"
#include "imagelib/MachineMemory.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr uint64_t kHistoryBudgetMost = uint64_t(1792) << 20;

const CDibImage* ImageOf(const CLayer* layer)
{
    return layer && layer->GetType() == kImageLayer ? static_cast<const CImageLayer*>(layer)->GetImage() : nullptr;
}

// The pixels with the alpha and selection planes.
size_t PictureBytes(const CDibImage& picture)
{
    const size_t pixels = size_t(picture.GetWidth()) * picture.GetHeight();
    return size_t(std::max<LONG>(picture.GetSize(), 0)) + (picture.AlphaIsValid() ? pixels : 0) +
           (picture.SelectionIsValid() ? pixels : 0);
}

}  // namespace

size_t DefaultHistoryBudget()
{
    const uint64_t physical = PhysicalMemoryBytes();
    return size_t(physical ? std::min(physical / 4, kHistoryBudgetMost) : kHistoryBudgetMost);
}

size_t CLayerHistory::GetHeldBytes() const
{
    std::unordered_set<const CDibImage*> shown, counted;
    if (m_pOwner)
        for (POSITION pos = m_pOwner->GetTopLayerPosition(); pos;) shown.insert(ImageOf(m_pOwner->GetPrevLayer(pos)));
    size_t bytes = 0;
    auto count = [&](const CDibImage* picture) {
        if (picture && !shown.count(picture) && counted.insert(picture).second) bytes += PictureBytes(*picture);
    };
    for (POSITION pos = m_records.GetHeadPosition(); pos;) {
        const CLayerUndoRecord* record = GetNext(pos);
        if (record->m_nFlags & (kUndoImage | kUndoAdd)) {
            count(record->m_before.m_pImage);
            count(record->m_after.m_pImage);
        }
        // A layer out of the stack (deleted, or an undone addition) is held
        // by the record alone.
        count(ImageOf(record->m_pLayer));
        for (const TakenLayer& taken : record->m_taken) count(ImageOf(taken.layer));
    }
    return bytes;
}

void CLayerHistory::KeepWithinBudget()
{
    // The record before the newest is never undone once it is the oldest,
    // but undoing the newest steps back to it.
    while (m_records.GetCount() > 2 && GetHeldBytes() > m_nBudget) DropOldest();
}
