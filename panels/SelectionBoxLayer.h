// A layer made for the selected part of a picture, put where that part lies
// in the whole picture, so that a blend over the whole picture reads at each
// pixel what the preview of the part showed there.
#pragma once

class CDibImage;

// `layer` (fitted to the box of `whole`'s selection) at that box in a 24-bit
// black picture of `whole`'s size.
bool PlaceAtSelectionBox(const CDibImage& layer, const CDibImage& whole, CDibImage& placed);
