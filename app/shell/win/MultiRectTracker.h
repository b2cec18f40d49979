// CMultiRectTracker: a rectangle tracker over a list of rectangles: a hit
// test tries each rectangle in turn, and the first one that answers becomes
// the current one. The view holds one for the cursor of its no-tool mode.
#pragma once

#include "framework/win/AfxTracker.h"

#include <memory>
#include <vector>

class CMultiRectTracker : public CRectTracker {
public:
    // Solid line with outside handles of 5 pixels.
    CMultiRectTracker() : CRectTracker(CRect(), solidLine | resizeOutside) {}

    // Hit-tests a rectangle the caller keeps alive.
    void AddRect(CRect* rect);
    // Hit-tests a copy the tracker keeps.
    void AddRectCopy(const CRect& rect);
    // The first answer other than -1 of the rectangles in their order; its
    // rectangle becomes the tracker's and the current one. -1 when none answers.
    int HitTest(CPoint point);
    CRect* GetCurrentRect() const { return m_pCurrent; }
    // The system cursor of a hit code: sizing arrows for the handles, the
    // four-way arrow inside; null for -1.
    static LPCWSTR CursorOfHit(int hit);

private:
    std::vector<CRect*> m_rects;
    CRect* m_pCurrent = nullptr;
    std::vector<std::unique_ptr<CRect>> m_owned;
};
