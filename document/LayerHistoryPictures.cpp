// The pictures of earlier steps: a record's before-image as it was when the
// record was made, although in-place steps may have changed that image since.
#include "LayerHistory.h"

#include "DibImage.h"
#include "ImageCopy.h"

CDibImage* CLayerHistory::GetPictureBefore(POSITION pos) const
{
    const CLayerUndoRecord* asked = pos ? static_cast<const CLayerUndoRecord*>(m_records.GetAt(pos)) : nullptr;
    CDibImage* image = asked ? asked->m_before.m_pImage : nullptr;
    if (!image) return nullptr;

    // The in-place steps on the image from the asked record to the current one.
    std::vector<const CLayerUndoRecord*> done;
    bool reached = false;
    for (POSITION at = pos; at && !reached;) {
        reached = at == m_posCurrent;
        const CLayerUndoRecord* record = GetNext(at);
        if ((record->m_nFlags & kUndoInPlace) && record->m_before.m_pImage == image) done.push_back(record);
    }
    if (!reached || done.empty()) return image;

    for (const auto& kept : m_pictures)
        if (kept.first == asked) return kept.second.get();
    std::unique_ptr<CDibImage> picture(CopyLayerImage(image));
    if (!picture) return nullptr;
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        if (!(*it)->m_before.RepeatChange(*picture)) return nullptr;
    m_pictures.emplace_back(asked, std::move(picture));
    return m_pictures.back().second.get();
}
