// A real top-level window for the image controls' tests: it holds one
// control as its child, records the notifications posted to it, and gives
// the control's messages as the mouse, keys and wheel would send them.
#pragma once

#include "framework/win/AfxWin.h"
#include "imagelib/DibImage.h"

#include <vector>

namespace ctrltest {

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CControlHost : public CWnd {
public:
    CControlHost();
    ~CControlHost() override;

    // Creates `control` as a child of `className` (null: a plain class of
    // our own) over `rect`, with the given style and id.
    bool Place(CWnd& control, const wchar_t* className, DWORD style, const RECT& rect, UINT id);
    // Pumps the queue and gives the notifications posted since the last
    // call (WM_USER and above).
    std::vector<Posted> TakePosted();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Posted> m_posted;
};

// Mouse, key and wheel messages sent straight to a window.
void Mouse(CWnd& wnd, UINT message, int x, int y, UINT flags = 0);
void Key(CWnd& wnd, UINT key, bool down = true);
void Wheel(CWnd& wnd, int delta);
void Tick(CWnd& wnd, UINT_PTR timer);

// A 24-bit picture whose pixels vary over x and y in every channel.
CDibImage* NewGradient(int w, int h);
// Whether two pictures have the same size and pixels.
bool SamePixels(const CDibImage& a, const CDibImage& b);

}  // namespace ctrltest
