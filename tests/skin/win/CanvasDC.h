// A test canvas seen through the framework's CDC, as a paint DC would be
// handed to a drawing context; the canvas keeps its DC.
#pragma once

#include "win/GdiCanvas.h"

#include "framework/win/AfxGdi.h"

namespace skintest {

// The canvas before drawing, and a colour drawn on it.
constexpr uint32_t kPaper = 0x112233;
constexpr COLORREF kRed = RGB(255, 0, 0);

class CanvasDC {
public:
    CanvasDC(int width, int height, uint32_t fill) : m_canvas(width, height)
    {
        m_canvas.Fill(fill);
        m_dc.Attach(m_canvas.Dc());
    }
    ~CanvasDC() { m_dc.Detach(); }
    CanvasDC(const CanvasDC&) = delete;
    CanvasDC& operator=(const CanvasDC&) = delete;

    CDC& Dc() { return m_dc; }
    testsupport::GdiCanvas& Canvas() { return m_canvas; }
    uint32_t At(int x, int y) const { return m_canvas.At(x, y); }
    // The canvas's own DC is still alive (not deleted by a context that
    // shared it).
    bool Alive() const { return ::GetObjectType(m_canvas.Dc()) == OBJ_MEMDC; }

private:
    testsupport::GdiCanvas m_canvas;
    CDC m_dc;
};

}  // namespace skintest
