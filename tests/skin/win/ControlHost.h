// A captioned framework window for the skinned controls' tests: its client
// area is one known colour (so that a control's snapshot of it shows), and
// it records the messages its controls post or send to it.
#pragma once

#include "win/TestWindow.h"

#include "framework/win/AfxWin.h"

#include <cstdint>
#include <vector>

namespace skintest {

// The host's client colour unless a test chooses another.
constexpr uint32_t kHost = 0x339966;

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    CString text;  // WM_SPIN_CHANGED: the text the pointer showed during the call
};

class CControlHost : public CWnd {
public:
    // colour: 0xRRGGBB of the client area.
    explicit CControlHost(uint32_t colour = kHost);
    ~CControlHost() override;

    // A visible overlapped window with its client area at least this large.
    bool Open(int clientWidth, int clientHeight);
    // The colour of the client area from the next erase on; nothing is
    // repainted.
    void SetColour(uint32_t colour) { m_colour = colour; }

    // The messages of the given kinds received since the last Clear, after
    // the pending ones have been processed.
    std::vector<Received> Take(std::initializer_list<UINT> kinds);
    void Clear() { m_received.clear(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    uint32_t m_colour;
    std::vector<Received> m_received;
};

// Sends a mouse message with client coordinates of `wnd`.
using testsupport::Mouse;
// Redraws a window (and its children) and processes what follows.
void Redraw(CWnd& wnd);

}  // namespace skintest
