/*
 * Tests a point against rectangles in the order they were added and maps hit codes to system
 * cursors. Borrowed and copied rectangles share one pointer list; the copies are allocated singly,
 * so their addresses hold as the lists grow.
 */
#include "MultiRectTracker.h"

void CMultiRectTracker::AddRect(CRect* rect)
{
    if (rect) m_rects.push_back(rect);
}

void CMultiRectTracker::AddRectCopy(const CRect& rect)
{
    m_owned.push_back(std::make_unique<CRect>(rect));
    m_rects.push_back(m_owned.back().get());
}

int CMultiRectTracker::HitTest(CPoint point)
{
    for (CRect* rect : m_rects) {
        // The base test works on m_rect, so each candidate is loaded into it first.
        m_rect = *rect;
        const int hit = CRectTracker::HitTest(point);
        if (hit != hitNothing) {
            m_pCurrent = rect;
            return hit;
        }
    }
    return hitNothing;
}

LPCWSTR CMultiRectTracker::CursorOfHit(int hit)
{
    switch (hit) {
    case hitTopLeft:
    case hitBottomRight: return IDC_SIZENWSE;
    case hitTopRight:
    case hitBottomLeft: return IDC_SIZENESW;
    case hitTop:
    case hitBottom: return IDC_SIZENS;
    case hitRight:
    case hitLeft: return IDC_SIZEWE;
    case hitMiddle: return IDC_SIZEALL;
    default: return nullptr;
    }
}
