// A palette or grey picture turned into true colour for a change that may
// bring colours its palette cannot hold, and back when it brought none.
#pragma once

class CDibImage;

// The palette picture in 24 bits as IncreaseBpp(24) makes it (the
// transparent index's pixels see-through in an alpha plane), but the
// palette's alpha bytes come into that plane only where the view uses them:
// bytes it leaves aside are no alpha. A true-colour picture stays as it is.
// False without memory, the picture then as it was.
bool IncreaseToTrueColour(CDibImage& picture);

// The picture in 24 bits as it shows: each pixel its entry's colour, and
// what shows see-through (the transparent index's pixels, an enabled
// entry's alpha, a true-colour picture's key colour) in an alpha plane
// instead of a colour key, so that no colour put on it later is taken for
// see-through. A true-colour picture without a key stays as it is. False
// without memory, the picture then as it was.
bool ToTrueColourAsShown(CDibImage& picture);

// The true-colour picture again in the palette of `model` (the picture it
// was made from by ToTrueColourAsShown, without an alpha plane or palette
// alpha), when every pixel is opaque in one of model's colours, or
// see-through where model has a transparent index: a change that brought
// no colour of its own leaves the picture's kind as it was. A pixel that
// still shows what model's shows keeps model's entry; another takes the
// first entry of its colour. False, with the picture as it was, otherwise.
bool BackToPaletteOf(CDibImage& picture, const CDibImage& model);
