/*
 * A click becomes a stamp in top-left coordinates, and a fixed array with a count keeps the stamps
 * in the order they were placed.
 */
#include "StarStamps.h"

StarStamp PlaceStarStamp(int x, int y, int r, int height, int starIndex)
{
    StarStamp stamp;
    stamp.left = x - r;
    // Height 100, y 30 and r 10 give top 60.
    stamp.top = height - y - r;
    stamp.size = r;
    stamp.starIndex = starIndex;
    return stamp;
}

CString StarTexturePath(int starIndex)
{
    CString path;
    path.Format(L"\\data\\Effect\\star%d.dct", starIndex + 1);
    return path;
}

bool CStarStamps::Add(const StarStamp& stamp)
{
    if (m_count >= kCapacity) return false;
    m_stamps[m_count++] = stamp;
    return true;
}

void CStarStamps::RemoveLast()
{
    if (m_count > 0) --m_count;
}
