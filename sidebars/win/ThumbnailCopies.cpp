/*
 * Caches shrunken pictures by owner. Get marks a copy used and Sweep clears the mark, so a copy is
 * dropped at the second sweep after its last Get.
 */
#include "ThumbnailCopies.h"

#include "sidebars/ThumbnailShrink.h"

CDibImage* CThumbnailCopies::Get(const void* owner, DWORD tick, CDibImage* picture, CSize box)
{
    if (!picture || !picture->IsValid()) return nullptr;
    const LONG width = LONG(picture->GetWidth()), height = LONG(picture->GetHeight());
    if (width <= box.cx && height <= box.cy) return picture;
    Entry& entry = m_entries[owner];
    entry.used = true;
    // The cache keeps ownership: the returned pointer dies when this owner's copy is remade or
    // swept.
    if (entry.copy && entry.tick == tick && entry.picture == picture && entry.box == box) return entry.copy.get();
    auto copy = std::make_unique<CDibImage>();
    if (!ShrinkIntoBox(*picture, box.cx, box.cy, *copy)) {
        // Drops any older copy too; `entry` dangles from here.
        m_entries.erase(owner);
        return picture;
    }
    entry.tick = tick;
    entry.picture = picture;
    entry.box = box;
    entry.copy = std::move(copy);
    return entry.copy.get();
}

void CThumbnailCopies::Sweep()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->second.used) {
            it = m_entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}
