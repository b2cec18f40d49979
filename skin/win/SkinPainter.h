// The two ways a skin picture is drawn: one frame of a strip of equal
// frames scaled into a rectangle, and one frame cut into nine pieces
// spread over a rectangle (corners unscaled). Nothing is drawn for a null
// or empty picture or an empty rectangle.
#pragma once

#include "skin/NinePiece.h"

#include "imagelib/DibImage.h"

void DrawStripFrame(HDC dc, CDibImage* strip, int frames, int frame, const RECT& dest);
void DrawNinePiece(HDC dc, CDibImage* picture, int frames, int frame, const NinePieceMargins& margins,
                   const RECT& dest);
