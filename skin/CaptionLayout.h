// Where a skinned caption puts things: the border bands and caption band
// of a window with the system's frame geometry, the caption buttons from
// their strips' frame sizes, the icon and text placement, and the main
// window's caption text. Window-free so both builds test it.
#pragma once

#include "framework/Afx.h"

// Style bits the layout reads (the system's values).
namespace captionstyle {
constexpr DWORD kBorder = 0x00800000;     // WS_BORDER
constexpr DWORD kCaption = 0x00C00000;    // WS_CAPTION (border and dialog frame)
constexpr DWORD kThickFrame = 0x00040000; // WS_THICKFRAME
}  // namespace captionstyle

// The system's frame metrics (GetSystemMetrics), gathered once per paint.
struct FrameMetrics {
    int cxFrame = 0, cyFrame = 0;        // sizing frame
    int cxDlgFrame = 0, cyDlgFrame = 0;  // dialog frame
    int cxBorder = 0, cyBorder = 0;      // thin border
    int cyCaption = 0;                   // caption height
};

// The bands a skinned frame paints, in window coordinates.
struct NonClientBands {
    bool painted = false;     // the style has a border at all
    bool hasCaption = false;  // the style has the whole caption
    CRect left, top, right, bottom, caption;
};

NonClientBands LayoutNonClient(DWORD style, int width, int height, const FrameMetrics& metrics);

// The caption buttons, right to left.
enum CaptionButtonId { kCloseButton = 0, kMaximizeButton = 1, kMinimizeButton = 2, kCaptionButtonCount = 3 };

// Size of one frame of a horizontal strip of `frames` equal frames.
CSize StripFrameSize(int pictureWidth, int pictureHeight, int frames);

// Button rectangles in the caption: close at the right end, maximize and
// minimize each one pixel to the left of the previous, all centred
// vertically; each is as large as one frame of its own strip.
void LayoutCaptionButtons(const RECT& caption, const CSize (&frameSize)[kCaptionButtonCount],
                          CRect (&rects)[kCaptionButtonCount]);

enum class CaptionAlign {
    Centred,  // icon and text centred together (main window)
    Left,     // icon and text from the left (document frames, dialogs)
};

// Where the icon and the text go in the caption.
struct CaptionTextPlacement {
    CRect icon;    // the small icon; empty without one
    CRect text;    // DrawText rectangle of the text
    CRect shadow;  // the same for its shadow, one pixel down and right
};

// iconSize is {0, 0} when the window has no small icon.
CaptionTextPlacement PlaceCaptionText(const RECT& caption, CSize textSize, CSize iconSize, CaptionAlign align);

// The main window's caption: the window text cut before its first " - ",
// followed by " - [name]" when a document with a name is active
// (documentName not null or empty). A text without " - " is shown as it is.
CString MainCaptionText(const CString& windowText, const CString* documentName);
