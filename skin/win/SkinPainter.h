// The ways a skin picture is drawn: one frame of a strip of equal frames
// scaled into a rectangle, one frame cut into nine parts spread over a
// rectangle (corners unscaled), and a slider track with end caps. Nothing is drawn for a null
// or empty picture or an empty rectangle.
#pragma once

#include "skin/CornerCut.h"

#include "imagelib/DibImage.h"

void DrawStripFrame(HDC dc, CDibImage* strip, int frames, int frame, const RECT& dest);
void DrawCornerCut(HDC dc, CDibImage* picture, int frames, int frame, const CornerMargins& margins,
                   const RECT& dest);

// A slider track: the picture's first and last `cap` columns become the end
// caps of `dest`, and the columns between them less one on each side
// stretch over the middle.
void DrawCappedTrack(HDC dc, CDibImage* track, int cap, const RECT& dest);
