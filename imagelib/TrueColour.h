// A palette or grey picture turned into true colour, for a change that
// brings colours its palette cannot hold.
#pragma once

class CDibImage;

// The picture in 24 bits as it shows: each pixel its entry's colour, and
// what shows see-through (the transparent index's colour, an entry's alpha)
// in an alpha plane instead of a colour key, so that no colour put on it
// later is taken for see-through. A true-colour picture stays as it is.
// False without memory, the picture then as it was.
bool ToTrueColourAsShown(CDibImage& picture);
