// A per-paint off-screen context over a rectangle of a paint DC: drawing
// in the target's logical coordinates lands in a bitmap of the rectangle's
// size, filled first with the target's background colour and copied back
// to the target in one BitBlt on destruction. A printing target, or a
// bitmap that cannot be made, is drawn on directly (nothing is lost).
#pragma once

#include "framework/win/AfxGdi.h"

class CBufferDC : public CDC {
public:
    CBufferDC(CDC* target, const RECT& rect);
    ~CBufferDC() override;
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // True while drawing goes to the off-screen bitmap.
    bool IsBuffered() const { return m_bBuffering; }

private:
    bool StartBuffer();

    CBitmap m_bitmap;
    HGDIOBJ m_hPrevBitmap = nullptr;
    CDC* m_pTarget;
    CRect m_rect;
    bool m_bBuffering = false;
};
