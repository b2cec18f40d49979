// The style of one text of the photo display frame, as the user set it:
// the twenty attributes a text object takes (the text-art record), sizes,
// outline widths and shadow offsets in the user's units.
#pragma once

#include "sidebars/TextArtRules.h"

using FrameTextStyle = textart::Attributes;

// The title's defaults: "宋体" 20, light sky blue.
inline FrameTextStyle DefaultTitleStyle()
{
    FrameTextStyle s;
    s.fontFamily = L"宋体";
    s.size = 20;
    s.color1 = s.color2 = 0xFFCC66;
    s.outlineColor = 0xFFFFFF;
    s.outlineWidth = 1;
    s.shadowColor = 0xBABABA;
    s.shadowOffset = 1;
    return s;
}

// The caption's defaults: "Tahoma" 16, white.
inline FrameTextStyle DefaultCaptionStyle()
{
    FrameTextStyle s;
    s.fontFamily = L"Tahoma";
    s.size = 16;
    s.color1 = s.color2 = 0xFFFFFF;
    s.outlineColor = 0xFFCC66;
    s.outlineWidth = 1;
    s.shadowColor = 0xBABABA;
    s.shadowOffset = 1;
    return s;
}
