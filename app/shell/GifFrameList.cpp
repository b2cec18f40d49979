/*
 * Keeps a vector of frames and one chosen index in step, so that the index is -1 or a valid
 * position after each edit. Insert and MoveChosen leave the index on the frame they placed;
 * removals clear it or shift it. Edits that can be refused return false and leave the list as it
 * was.
 */
#include "GifFrameList.h"

#include <algorithm>
#include <cwctype>
#include <utility>

bool CGifFrameList::Insert(const void* picture)
{
    if (!picture || Full()) return false;
    m_frames.push_back({picture, kInsertedDelay});
    m_chosen = int(m_frames.size()) - 1;
    return true;
}

bool CGifFrameList::RemoveChosen()
{
    if (m_chosen < 0) return false;
    m_frames.erase(m_frames.begin() + m_chosen);
    m_chosen = -1;
    return true;
}

bool CGifFrameList::MoveChosen(int offset)
{
    const int target = m_chosen + offset;
    if (m_chosen < 0 || target < 0 || target >= int(m_frames.size())) return false;
    // The target is the frame's final index, so it needs no correction after the erase: moving
    // frame 1 of 4 by 2 erases it and inserts at 3, the end of the remaining three.
    Frame moved = m_frames[m_chosen];
    m_frames.erase(m_frames.begin() + m_chosen);
    m_frames.insert(m_frames.begin() + target, moved);
    m_chosen = target;
    return true;
}

void CGifFrameList::Choose(int index)
{
    if (index >= -1 && index < int(m_frames.size())) m_chosen = index;
}

bool CGifFrameList::SetChosenDelay(const CString& text)
{
    if (m_chosen < 0) return false;
    CString digits = text;
    digits.Trim();
    if (digits.IsEmpty()) return false;
    long long value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        if (!iswdigit(digits.GetAt(i))) return false;
        // Clamping after each digit keeps the value from overflowing, however long the text is.
        value = std::min<long long>(value * 10 + (digits.GetAt(i) - L'0'), kMaxDelay);
    }
    m_frames[m_chosen].delay = int(value);
    return true;
}

const void* CGifFrameList::ChosenPicture() const { return m_chosen < 0 ? nullptr : m_frames[m_chosen].picture; }

void CGifFrameList::RemovePicture(const void* picture)
{
    const void* chosen = ChosenPicture();
    const bool chosenGoes = chosen == picture;
    int chosenIndex = m_chosen;
    // Walking from the end keeps the indices still to be visited valid after an erase.
    for (int i = int(m_frames.size()) - 1; i >= 0; --i) {
        if (m_frames[i].picture != picture) continue;
        m_frames.erase(m_frames.begin() + i);
        // With frame 3 chosen, removing frames 2 and 0 takes the index to 2 and then 1.
        if (i < chosenIndex) --chosenIndex;
    }
    m_chosen = chosenGoes ? -1 : chosenIndex;
}
