// The two arrow-box painters of the combo-looking controls. The strip box
// takes one cell of "ComboBoxArrorBGImg.png" (18 x 18 cells) and of
// "ComboBoxArrowImg.png" (9 x 7 cells) from the shared image cache for the
// length of a paint. The state-image box stretches one of four background
// pictures over the box, draws the separator line, puts one of four arrow
// pictures in the middle at its natural size and copies the box to the
// window in one step.
#pragma once

#include "skin/ComboLooks.h"

#include "framework/win/AfxGdi.h"
#include "framework/win/AfxWnd.h"

#include <memory>

class CDibImage;

// The program-folder paths of the two strips.
extern const wchar_t kArrowBackgroundStrip[];
extern const wchar_t kArrowStrip[];

// Draws the strip cells of a look into the box; the arrow is centred in it.
// False (nothing drawn) when either strip is missing.
bool DrawArrowStrips(CDC& dc, const CRect& box, ArrowLook look);

// The whole frame of a strip-skinned combo box on the window's client area:
// border (grey, blue with the focus, hover or an open list, light grey when
// disabled), white inner border, the arrow box's outline and its strips.
void DrawStripComboFrame(CWnd& wnd, int state);

// The eight pictures of the state-image box, loaded once from
// "\data\images\" (bg and fg, each Normal, Down, Disabled, Over).
class CStateArrowImages {
public:
    CStateArrowImages();
    ~CStateArrowImages();
    CStateArrowImages(const CStateArrowImages&) = delete;
    CStateArrowImages& operator=(const CStateArrowImages&) = delete;

    enum Look { kNormal, kDown, kDisabled, kOver, kLooks };
    CDibImage* Background(int look) const { return m_images[look].get(); }
    CDibImage* Arrow(int look) const { return m_images[kLooks + look].get(); }

private:
    std::unique_ptr<CDibImage> m_images[2 * kLooks];
};

// The colours that the copies of the state-image box differ in.
struct StateBoxColors {
    COLORREF borderDisabled;
    COLORREF border;           // neither highlighted nor disabled
    bool highlightWhenDropped; // state 4 highlights the border too
    COLORREF lineDisabled;
};

// The whole frame of a state-image combo: outer border, white inner border
// and the arrow box, on the window's client area.
void DrawStateArrowBox(CWnd& wnd, const CStateArrowImages& images, int state, const StateBoxColors& colors);

// A combo box's hover, read from the cursor on a timer of the box while
// there is something to follow: a move over the box starts the timer, and
// it stops once the pointer is away and the list closed, so that a box the
// pointer left costs nothing.
class CComboHoverPoll {
public:
    explicit CComboHoverPoll(UINT_PTR timer) : m_timer(timer) {}
    UINT_PTR Timer() const { return m_timer; }
    // At a move over the box: the timer runs (a running one is left alone,
    // so that moves never put its next tick off).
    void Start(CWnd& wnd);
    // At the timer's tick: the cursor against the box's screen rectangle
    // into the hover state; true when the look changed.
    bool Poll(CWnd& wnd, CComboHover& hover);

private:
    UINT_PTR m_timer;
    bool m_running = false;
};
