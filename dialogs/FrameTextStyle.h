// The style of one text of the photo display frame, as the user set it:
// the twenty attributes a text object takes, sizes, outline widths and
// shadow offsets in the user's units.
#pragma once

#include "framework/Afx.h"

struct FrameTextStyle {
    CString text;
    CString face;
    int size = 0;
    int style = 0;  // 0 regular, 1 bold, 2 italic, 3 both
    BOOL underline = FALSE;
    BOOL strikeout = FALSE;
    CString texturePath;
    COLORREF fill1 = 0;
    COLORREF fill2 = 0;
    BOOL outline = FALSE;
    int outlineWidth = 1;
    COLORREF outlineColor = 0;
    BOOL textureFill = FALSE;
    int alpha = 255;
    int gradientMode = 0;
    int alignment = 0;
    BOOL vertical = FALSE;
    BOOL shadow = FALSE;
    int shadowOffset = 1;
    COLORREF shadowColor = 0;
};

// The title's defaults: "宋体" 20, light sky blue with a white outline.
inline FrameTextStyle DefaultTitleStyle()
{
    FrameTextStyle s;
    s.face = L"宋体";
    s.size = 20;
    s.fill1 = s.fill2 = 0xFFCC66;
    s.outlineColor = 0xFFFFFF;
    s.shadowColor = 0xBABABA;
    return s;
}

// The caption's defaults: "Tahoma" 16, white with a sky-blue outline.
inline FrameTextStyle DefaultCaptionStyle()
{
    FrameTextStyle s;
    s.face = L"Tahoma";
    s.size = 16;
    s.fill1 = s.fill2 = 0xFFFFFF;
    s.outlineColor = 0xFFCC66;
    s.shadowColor = 0xBABABA;
    return s;
}
