// The geometry of a panel's bottom control strip, without windows: where
// the slider rows stand for a client rectangle (centred when there is room,
// the compact layout when there is not), where each row's label, slider and
// edit go, the extra controls of the row after the last, the angle dial's
// corner and the three buttons. Sizes never go below 0.
#pragma once

#include "framework/Afx.h"

// The layout metrics a panel sets in its constructor.
struct StripMetrics {
    int minLeft = 0;         // smallest left edge of the rows
    int minRightMargin = 0;  // kept free right of the rows for the buttons
    int padTop = 0, padBottom = 0;
    int areaWidth = 0, areaHeight = 0;        // the rows, normal layout
    int compactWidth = 0, compactHeight = 0;  // compact; its height is also the rows' own
    int rowHeight = 20, labelGap = 12, rowGap = 6;
};

struct StripLayout {
    CRect area;  // the rows, in client coordinates
    int stripHeight = 0;
    bool compact = false;
};

StripLayout CalcStrip(const StripMetrics& metrics, const RECT& client);

// The top of row `index` (0 at the area's top).
int RowTop(const StripMetrics& metrics, int areaTop, int index);

// Where one row's controls go. `indent` moves the label right of the
// area's left edge; the slider starts `sliderOffset` after the label's x.
struct RowRects {
    CRect label, slider, edit;
};

RowRects PlaceRow(const StripMetrics& metrics, const RECT& area, int top, int labelWidth, int labelHeight,
                  int sliderOffset, int editWidth, int indent = 0);

// A control of the line after the last row (a note, a check box, a tips
// button): x from the area's left edge, vertically centred in the row;
// width below 0 spans the area.
CRect PlaceInRow(const StripMetrics& metrics, const RECT& area, int top, int x, int width, int height);

// A radio button of the line after the rows: x after the area's left edge
// (and the label gap when gapped) plus eighths of (area width - 20); placed
// in the row as a control `centredAs` high would be centred.
struct RadioPlace {
    int x;
    bool gapped;
    int eighths;
    int width, height, centredAs;
};
CRect PlaceRadio(const StripMetrics& metrics, const RECT& area, int top, const RadioPlace& place);

// The angle dial's corner of the motion-blur strip: its label, the dial, and
// the top and indent of the row beside it.
struct DialRects {
    CRect label, dial;
    int rowTop = 0, rowIndent = 0;
};

DialRects PlaceDial(const StripMetrics& metrics, const RECT& area);

// The buttons at the strip's right end: Default, OK, Cancel.
enum class StripButton { Default, Ok, Cancel };
CRect PlaceButton(const RECT& client, StripButton button);

// The preview above the strip.
CRect PlacePreview(const RECT& client, int stripHeight);
