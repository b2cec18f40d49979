// Where the owner-painted group box draws: the caption text with its
// added spaces, and the frame, caption and body rectangles of its two
// styles from the inner rectangle and the caption's extent.
#pragma once

#include "framework/Afx.h"

// The caption as drawn: the text with one space on each side, or empty.
CString GroupCaption(const CString& text);

struct GroupBoxLayout {
    CRect frame;    // the rounded outline (frame style) or the caption band (panel style)
    CRect caption;  // where the caption text goes
    CRect body;     // panel style: the body filled below the band; empty in frame style
};

// inner: the client rectangle made 1 pixel smaller on every side; caption:
// the caption's extent (0 x 0 when empty); panel: the panel style.
GroupBoxLayout LayOutGroupBox(const RECT& inner, CSize caption, bool panel);

// The corner ellipse of the rounded outlines.
constexpr int kGroupBoxCorner = 10;
