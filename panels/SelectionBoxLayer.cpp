/*
 * Copies a layer pixel by pixel onto a black picture of the whole's size, starting at the
 * selection box's lowest row and left edge.
 */
#include "SelectionBoxLayer.h"

#include "imagelib/DibImage.h"

#include <algorithm>

bool PlaceAtSelectionBox(const CDibImage& layer, const CDibImage& whole, CDibImage& placed)
{
    RECT box = {};
    whole.SelectionGetBox(box);
    const LONG left = box.left, bottom = std::min(box.top, box.bottom);
    CDibImage picture(whole.GetWidth(), whole.GetHeight(), 24);
    if (!picture.IsValid()) return false;
    picture.Clear();
    // Clipped to the room left: a layer 30 wide at left 80 of 100 gives 20 columns.
    const LONG width = std::min(LONG(layer.GetWidth()), LONG(whole.GetWidth()) - left);
    const LONG height = std::min(LONG(layer.GetHeight()), LONG(whole.GetHeight()) - bottom);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x) picture.SetPixelColor(left + x, bottom + y, layer.GetPixelColor(x, y));
    placed.Transfer(picture);
    return placed.IsValid();
}
