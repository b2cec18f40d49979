// The arithmetic of the information page: how its title, file information,
// history and navigator stack up, the file-information panel's summary lines
// and their place, the navigator's thumbnail with the view's visible part,
// the scroll positions a drag on it asks for, and the zoom as a percentage.
#pragma once

#include "framework/Afx.h"

#include <functional>
#include <vector>

struct ExifRecord;
class CLayerStack;

namespace infopage {
constexpr int kTitleHeight = 26;
constexpr int kFirstPanelTop = 27;
constexpr int kStripHeight = 20;  // the panels' title strips
constexpr int kNarrowPage = 428;
constexpr int kHistogramBottom = 78;
constexpr int kFirstLineTop = 84;
constexpr int kLineHeight = 12;
constexpr int kLinePitch = 18;
}  // namespace infopage

// The file-information panel's height: the title and histogram alone
// without EXIF data; with it the five lines, or four on a low page.
int ExifPanelHeight(bool hasExif, int pageHeight);

struct InfoPageLayout {
    CRect title, exif, history, navigator;  // empty when not shown
};
InfoPageLayout LayOutInfoPage(const CRect& client, bool hasTitle, bool exifShown, int exifHeight, bool navigatorShown);

using TextOfKey = std::function<CString(const wchar_t* key)>;
// The summary lines of a camera record, as many as fit a panel of the
// height: camera, shutter, aperture, ISO and focal length.
std::vector<CString> ExifSummaryLines(const ExifRecord& exif, int panelHeight, const TextOfKey& text);
// Line i's rectangle, and the EXIF button beside the last of `count` lines.
CRect ExifLineRect(int line, int panelWidth);
CRect ExifButtonRect(int count, int panelWidth);
// The close button of a panel's title strip.
CRect PanelCloseRect(int panelWidth);

// Where the navigator shows the picture and the view's visible part.
struct NavigatorMap {
    bool valid = false;  // false: nothing can be shown or dragged
    float scale = 1.0f;
    CRect thumb, background, frame;
};
// canvas, visible and background in view coordinates; area the thumbnail
// area in the panel. Invalid for an empty canvas or area.
NavigatorMap MapNavigator(const CRect& area, const CRect& canvas, const CRect& visible, const CRect& background);
// A layer's bounds (canvas pixels) as the navigator maps them: in view
// pixels at the stack's zoom, like the display rectangle, but relative to
// its top-left corner.
RECT NavigatorLayerRect(const CLayerStack& layers, RECT bounds);

// What a drag to `point` asks of the view: the frame moved there (kept in
// the thumbnail) and the scroll positions that show that part.
struct NavigatorScroll {
    CRect frame;
    bool scrollX = false, scrollY = false;
    int x = 0, y = 0;
};
NavigatorScroll NavigatorDragTo(const NavigatorMap& map, CPoint point, const CRect& visible, CSize canvas);

// Zoom factors as whole percent and as the zoom slider's position (5 to 40,
// 0.05 a step), truncated after a tiny allowance so that 0.57 stays 57 %;
// and a slider position's zoom.
int ZoomPercent(float zoom);
int ZoomSliderPosition(float zoom);
float SliderZoom(int position);
