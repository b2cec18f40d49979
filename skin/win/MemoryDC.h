// A flicker-free drawing context over a target DC: drawing goes into one
// process-wide off-screen bitmap (grown when a bigger clip area needs it)
// with the target's mapping, and on destruction only the area drawn on is
// copied back to the target in one BitBlt with the given raster operation.
// The bitmap serves one context at a time: a second one made while another
// is alive draws straight on its target, as do a printing target and a
// bitmap that cannot be made. A null target gives an empty context.
#pragma once

#include "framework/win/AfxGdi.h"

class CMemoryDC : public CDC {
public:
    CMemoryDC(CDC* target, DWORD rop = SRCCOPY);
    ~CMemoryDC() override;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // True while drawing goes to the shared bitmap (not straight to the target).
    bool IsBuffered() const { return m_mode == Mode::Buffered; }

private:
    enum class Mode { Empty, Direct, Buffered };

    bool StartBuffer();

    CDC* m_pTarget;
    DWORD m_rop;
    HGDIOBJ m_hPrevBitmap = nullptr;
    Mode m_mode = Mode::Empty;
};
