// A true-colour picture reduced to 8 bits per pixel with its own optimal
// palette of up to `colours` (at most 256) colours, for formats that hold no
// more; a picture of no more colours than that keeps them exactly.
#pragma once

class CDibImage;

// With error diffusion the rounding error of each pixel is spread to its
// neighbours; without it each pixel takes its nearest palette colour. An
// indexed picture stays as it is. False (picture unchanged) for an empty
// picture or without memory.
bool ReduceToOptimalPalette(CDibImage& picture, bool errorDiffusion, unsigned colours = 256);
