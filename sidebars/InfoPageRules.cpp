/*
 * Works out the information page from plain rectangles, numbers and a camera record, and keeps no
 * state between calls. One panel height ties the upper part together: it comes from
 * ExifPanelHeight, stacks the panels in LayOutInfoPage and decides in ExifSummaryLines whether the
 * fifth line is given, and the number of lines then places the EXIF button. For the navigator,
 * MapNavigator must come first: NavigatorDragTo turns a pointer position back into scroll
 * positions with the thumbnail and frame found there, so both need the same canvas and visible
 * part.
 */
#include "InfoPageRules.h"

#include "document/LayerStack.h"
#include "imagelib/ExifRecord.h"

#include <algorithm>
#include <cstring>

using namespace infopage;

namespace {

constexpr int kHistoryMinHeight = 61;
constexpr int kCloseSize = 14;
constexpr int kExifButtonSize = 16;
// The zoom is truncated after this much, so that a float just under a whole
// percent or slider step counts as it.
constexpr float kZoomAllowance = 1e-3f;

// A formatted number without the blanks its format pads with.
CString Trimmed(const wchar_t* format, double value)
{
    CString text;
    text.Format(format, value);
    return text.Trim();
}

// The format must take exactly one string. The cast is needed because Format has variable
// arguments, which get a plain pointer rather than a CString object.
CString Filled(const CString& format, const CString& value)
{
    CString text;
    text.Format(format, static_cast<const wchar_t*>(value));
    return text;
}

CString Filled(const CString& format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

const wchar_t kAbsent[] = L"—";

}  // namespace

int ExifPanelHeight(bool hasExif, int pageHeight)
{
    if (!hasExif) return kHistogramBottom;
    // These follow from the line grid: the fifth line starts at 84 + 4 * 18 = 156 and ends its
    // pitch at 174, so 174 holds five lines and 156 four.
    return pageHeight < kNarrowPage ? 156 : 174;
}

// Stacks downward from y = 0, so the client is expected to start at the top of its window. With a
// height of 600, a title and a file panel of 174, the history runs from 201 to 400 and the
// navigator from 400 to 598.
InfoPageLayout LayOutInfoPage(const CRect& client, bool hasTitle, bool exifShown, int exifHeight, bool navigatorShown)
{
    InfoPageLayout layout;
    const int height = client.Height();
    int y = 0;
    if (hasTitle) {
        layout.title = CRect(client.left, 0, client.right, kTitleHeight);
        y = kFirstPanelTop;
    }
    if (exifShown) {
        layout.exif = CRect(client.left, y, client.right, y + exifHeight);
        y += exifHeight;
    }
    int historyBottom = client.bottom;
    // The history ends at two thirds of the page, but keeps at least 61 pixels on a low one: with
    // y = 183 and a height of 300 it ends at 244, not 200.
    if (navigatorShown) historyBottom = std::max(2 * height / 3, y + kHistoryMinHeight);
    layout.history = CRect(client.left, y, client.right, historyBottom);
    y = historyBottom;
    if (navigatorShown) layout.navigator = CRect(client.left, y, client.right, y + std::max(0, height - y - 2));
    return layout;
}

std::vector<CString> ExifSummaryLines(const ExifRecord& exif, int panelHeight, const TextOfKey& text)
{
    std::vector<CString> lines;
    // The model is a fixed array that may be filled to its last byte without a terminator, so the
    // length is bounded by the array's size.
    CString camera = CString::FromAnsi(exif.model, int(strnlen(exif.model, sizeof exif.model)));
    lines.push_back(Filled(text(L"InfoBar1"), camera.Trim()));
    // A value the file does not hold (a zero) shows as a dash after the name.
    const auto absent = [](const CString& format) {
        // The name is what stands before the full-width colon, colon included; without one, what
        // stands before the first placeholder; with neither, only the dash is left.
        const int colon = format.Find(L'：');
        return (colon >= 0 ? format.Left(colon + 1) : format.Left(std::max(0, format.Find(L'%')))) + kAbsent;
    };
    CString shutter = absent(text(L"InfoBar2"));
    if (exif.exposureTime > 0) {
        shutter = Filled(text(L"InfoBar2"), Trimmed(L"%6.3f", exif.exposureTime));
        int denominator = 0;
        if (ExposureFractionDenominator(exif.exposureTime, &denominator))
            shutter += Filled(text(L"InfoBar3"), denominator);
    }
    lines.push_back(shutter);
    lines.push_back(exif.fNumber > 0 ? Filled(text(L"InfoBar4"), Trimmed(L"%3.1f", exif.fNumber))
                                     : absent(text(L"InfoBar4")));
    const CString iso = exif.isoSpeed > 0 ? Filled(L"%d", int(exif.isoSpeed)).Trim() : CString(kAbsent);
    // Here the text is a plain prefix, not a format as in the other lines.
    lines.push_back(text(L"InfoBar5") + iso);
    // The focal length only where its whole line fits.
    if (ExifLineRect(4, 0).top + kLinePitch <= panelHeight) {
        CString focal = absent(text(L"InfoBar6"));
        if (exif.focalLength > 0) {
            focal = Filled(text(L"InfoBar6"), Trimmed(L"%4.1f", exif.focalLength));
            int equivalent = 0;
            if (Focal35mmEquivalent(exif, &equivalent)) focal += Filled(text(L"InfoBar7"), equivalent);
        }
        lines.push_back(focal);
    }
    return lines;
}

CRect ExifLineRect(int line, int panelWidth)
{
    const int top = kFirstLineTop + line * kLinePitch;
    return CRect(5, top, panelWidth - 5, top + kLineHeight);
}

CRect ExifButtonRect(int count, int panelWidth)
{
    const CRect last = ExifLineRect(std::max(0, count - 1), panelWidth);
    // Two pixels more than the 12 pixel line on either side give the button its 16, so it stays
    // square and centred on the line. A count of 0 places it at the first line.
    return CRect(panelWidth - 23, last.top - 2, panelWidth - 23 + kExifButtonSize, last.bottom + 2);
}

CRect PanelCloseRect(int panelWidth) { return CRect(panelWidth - 17, 3, panelWidth - 17 + kCloseSize, 3 + kCloseSize); }

// The smaller of the two ratios fits the whole canvas: 800 x 400 in an area of 200 x 150 gets the
// scale 0.25 and a thumbnail of 200 x 100, centred 25 pixels down.
NavigatorMap MapNavigator(const CRect& area, const CRect& canvas, const CRect& visible, const CRect& background)
{
    NavigatorMap map;
    const int cw = canvas.Width(), ch = canvas.Height();
    if (cw <= 0 || ch <= 0 || area.Width() <= 0 || area.Height() <= 0) return map;
    map.scale = std::min(float(area.Width()) / float(cw), float(area.Height()) / float(ch));
    // A side scaled under a pixel (a picture of 20000 x 50) still shows, a
    // line one pixel across.
    const auto across = [&](int side) { return side > 0 ? std::max(int(float(side) * map.scale), 1) : 0; };
    const int tw = across(cw), th = across(ch);
    map.valid = true;
    map.thumb = CRect(CPoint(area.left + (area.Width() - tw) / 2, area.top + (area.Height() - th) / 2), CSize(tw, th));
    const auto mapped = [&](const CRect& r) {
        const int left = int(float(r.left) * map.scale) + map.thumb.left;
        const int top = int(float(r.top) * map.scale) + map.thumb.top;
        return CRect(left, top, left + across(r.Width()), top + across(r.Height()));
    };
    // Mapped without subtracting the canvas corner, so it has to be relative to that corner
    // already, as NavigatorLayerRect returns it; only the visible part is shifted below.
    map.background = mapped(background);
    // The visible part relative to the canvas, within it.
    CRect seen = visible;
    seen.OffsetRect(-canvas.left, -canvas.top);
    // A view larger than the canvas shrinks to the canvas, so the frame then covers the whole
    // thumbnail; a view wholly beside it becomes empty.
    seen.left = std::clamp(int(seen.left), 0, cw);
    seen.right = std::clamp(int(seen.right), 0, cw);
    seen.top = std::clamp(int(seen.top), 0, ch);
    seen.bottom = std::clamp(int(seen.bottom), 0, ch);
    map.frame = mapped(seen);
    return map;
}

RECT NavigatorLayerRect(const CLayerStack& layers, RECT bounds)
{
    RECT display;
    layers.GetDisplayRect(&display);
    layers.CanvasRectToDisplay(&bounds);
    return RECT{bounds.left - display.left, bounds.top - display.top, bounds.right - display.left,
                bounds.bottom - display.top};
}

// The point becomes the frame's centre as far as the thumbnail's edges allow. With a canvas 1000
// wide, a view of 300, a thumbnail of 200 and a frame of 60, a point 130 pixels into the thumbnail
// puts the frame at 100 and asks for x = 500.
NavigatorScroll NavigatorDragTo(const NavigatorMap& map, CPoint point, const CRect& visible, CSize canvas)
{
    NavigatorScroll scroll;
    scroll.frame = map.frame;
    if (!map.valid) return scroll;
    const CRect& thumb = map.thumb;
    const int fw = map.frame.Width(), fh = map.frame.Height();
    // A frame larger than the thumbnail stays at its top-left corner.
    const int left = std::max(int(thumb.left), std::min(int(point.x) - fw / 2, int(thumb.right) - fw));
    const int top = std::max(int(thumb.top), std::min(int(point.y) - fh / 2, int(thumb.bottom) - fh));
    scroll.frame = CRect(CPoint(left, top), CSize(fw, fh));
    const int vw = visible.Width(), vh = visible.Height();
    // The whole canvas is in view already, so the frame moves but no scrolling is asked for.
    if (vw >= canvas.cx && vh >= canvas.cy && visible.left <= 0 && visible.top <= 0) return scroll;
    int x = int(double(canvas.cx) * (left - thumb.left) / thumb.Width() + 0.499999);
    int y = int(double(canvas.cy) * (top - thumb.top) / thumb.Height() + 0.499999);
    // The frame's size is rounded to pixels, so its last position may point past the end of the
    // canvas; the view must not.
    if (x + vw > canvas.cx) x = canvas.cx - vw;
    if (y + vh > canvas.cy) y = canvas.cy - vh;
    scroll.x = std::max(0, x);
    scroll.y = std::max(0, y);
    // An axis scrolls only when its position changes and the canvas is larger than the view there.
    scroll.scrollX = scroll.x != visible.left && canvas.cx > vw;
    scroll.scrollY = scroll.y != visible.top && canvas.cy > vh;
    return scroll;
}

int ZoomPercent(float zoom) { return int(zoom * 100.0f + kZoomAllowance); }

// Not limited to the slider's range: a zoom of 4.0 gives 80.
int ZoomSliderPosition(float zoom) { return int(zoom * 20.0f + kZoomAllowance); }

float SliderZoom(int position) { return float(position) * 0.05f; }
