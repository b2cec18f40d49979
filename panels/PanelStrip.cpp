/*
 * Places a strip's controls by plain arithmetic on rectangles, keeping no state between calls.
 * CalcStrip goes first: its area feeds the row, radio and dial functions, and its stripHeight
 * feeds PlacePreview. RowTop gives the top that a row's placing functions take, while PlaceDial
 * supplies the top and indent of the row beside the dial. The Place functions build their
 * rectangles with Box, which raises negative sizes to 0.
 */
#include "PanelStrip.h"

#include <algorithm>

namespace {

const int kEditHeight = 20;
const int kSliderHeight = 18;
const int kButtonWidth = 52, kButtonHeight = 21, kButtonRise = 28;
// The dial's corner: its label beside the plate's middle, the plate, and
// the row right of the plate.
const int kDialLabelDrop = 30, kDialLabelWidth = 36, kDialLabelHeight = 12;
const int kDialLeft = 30, kDialSize = 80;
const int kDialRowDrop = 25, kDialRowIndent = 140;

// Half the room left in a row, rounded toward minus infinity.
int Centre(int rowHeight, int height) { return (rowHeight - height) >> 1; }

CRect Box(int x, int y, int width, int height) { return CRect(x, y, x + std::max(width, 0), y + std::max(height, 0)); }

}  // namespace

StripLayout CalcStrip(const StripMetrics& m, const RECT& client)
{
    StripLayout layout;
    const int width = client.right - client.left;
    const int spare = (width - m.areaWidth) >> 1;
    int right = client.right - std::max(spare, m.minRightMargin);
    int left = std::max(right - m.areaWidth, m.minLeft);
    // With minLeft 24, minRightMargin 189 and areaWidth 404, a client 800 wide gives 198 to 602,
    // centred. At 600 the margin puts right at 411 and left stops at 24; 387 is too narrow, so the
    // layout is compact.
    if (right - left < m.areaWidth) {
        layout.compact = true;
        left = m.minLeft;
        layout.stripHeight = m.compactHeight + m.padBottom + m.padTop;
    } else {
        layout.stripHeight = m.areaHeight + m.padBottom + m.padTop;
    }
    // A very narrow client can put right below minLeft; the area then gets width 0, not a negative
    // one.
    right = std::max(right, left);
    const int top = client.bottom - layout.stripHeight + m.padTop;
    layout.area = CRect(left, top, right, top + m.compactHeight);
    return layout;
}

int RowTop(const StripMetrics& m, int areaTop, int index)
{
    // With the default row height 20 and gap 6 the step is 0 + 6 + 20 = 26, so row 2 starts 52
    // down.
    return areaTop + index * (Centre(m.rowHeight, kEditHeight) + m.rowGap + kEditHeight);
}

RowRects PlaceRow(const StripMetrics& m, const RECT& area, int top, int labelWidth, int labelHeight, int sliderOffset,
                  int editWidth, int indent)
{
    RowRects rects;
    const int left = area.left + indent;
    rects.edit = Box(area.right - editWidth, top + Centre(m.rowHeight, kEditHeight), editWidth, kEditHeight);
    rects.label = Box(left, top + Centre(m.rowHeight, labelHeight), labelWidth, labelHeight);
    const int sliderLeft = left + sliderOffset + m.labelGap;
    rects.slider = Box(sliderLeft, top + Centre(m.rowHeight, kSliderHeight),
                       area.right - editWidth - m.labelGap - sliderLeft, kSliderHeight);
    return rects;
}

CRect PlaceInRow(const StripMetrics& m, const RECT& area, int top, int x, int width, int height)
{
    return Box(area.left + x, top + Centre(m.rowHeight, height), width < 0 ? area.right - area.left : width, height);
}

CRect PlaceRadio(const StripMetrics& m, const RECT& area, int top, const RadioPlace& place)
{
    // In an area 404 wide an eighth is (404 - 20) / 8 = 48, so 3 eighths add 144.
    const int x = area.left + (place.gapped ? m.labelGap : 0) + place.x +
                  place.eighths * (area.right - area.left - 20) / 8;
    return Box(x, top + Centre(m.rowHeight, place.centredAs), place.width, place.height);
}

DialRects PlaceDial(const StripMetrics& m, const RECT& area)
{
    DialRects rects;
    rects.label = Box(area.left, area.top + kDialLabelDrop + Centre(m.rowHeight, kDialLabelHeight), kDialLabelWidth,
                      kDialLabelHeight);
    rects.dial = Box(area.left + m.labelGap + kDialLeft, area.top, kDialSize, kDialSize);
    rects.rowTop = area.top + Centre(m.rowHeight, kEditHeight) + m.rowGap + kDialRowDrop;
    rects.rowIndent = kDialRowIndent;
    return rects;
}

CRect PlaceButton(const RECT& client, StripButton button)
{
    // Steps of 58 leave 6 pixels between buttons 52 wide, and 8 to the right of Cancel.
    const int fromRight = button == StripButton::Default ? 176 : button == StripButton::Ok ? 118 : 60;
    return Box(client.right - fromRight, client.bottom - kButtonRise, kButtonWidth, kButtonHeight);
}

CRect PlacePreview(const RECT& client, int stripHeight)
{
    return Box(client.left, client.top, client.right - client.left, client.bottom - stripHeight - client.top);
}
