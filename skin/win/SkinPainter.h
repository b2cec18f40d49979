// The two ways a skin picture is drawn: one frame of a strip of equal
// frames scaled into a rectangle, and one frame cut into nine parts
// spread over a rectangle (corners unscaled). Nothing is drawn for a null
// or empty picture or an empty rectangle.
#pragma once

#include "skin/CornerCut.h"

#include "imagelib/DibImage.h"

void DrawStripFrame(HDC dc, CDibImage* strip, int frames, int frame, const RECT& dest);
void DrawCornerCut(HDC dc, CDibImage* picture, int frames, int frame, const CornerMargins& margins,
                   const RECT& dest);
