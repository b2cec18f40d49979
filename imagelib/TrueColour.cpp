#include "TrueColour.h"

#include "DibImage.h"
#include "DibRows.h"

#include <cstring>

bool ToTrueColourAsShown(CDibImage& picture)
{
    if (!picture.IsValid()) return false;
    if (!picture.IsIndexed()) return true;
    // Worked on a copy: the palette picture is at most a third of the result.
    CDibImage rgb;
    rgb.Copy(picture);
    if (!rgb.IsValid() || !rgb.IncreaseBpp(24)) return false;
    if (picture.GetTransIndex() != -1) {
        // The view leaves out every pixel whose entry equals the transparent
        // one, alpha byte and all.
        const RGBQUAD key = picture.GetTransColor();
        const RGBQUAD* palette = picture.GetPalette();
        bool clear[256] = {};
        for (DWORD i = 0; i < picture.GetNumColors() && i < 256; ++i)
            clear[i] = std::memcmp(&palette[i], &key, sizeof key) == 0;
        if (!rgb.AlphaIsValid()) {
            rgb.AlphaCreate();
            if (!rgb.AlphaIsValid()) return false;
            rgb.AlphaSet(BYTE(255));
        }
        BYTE* alpha = rgb.AlphaGetBits();
        const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
        const int bpp = picture.GetBpp();
        for (LONG y = 0; y < h; ++y) {
            const BYTE* row = picture.GetBits(DWORD(y));
            for (LONG x = 0; x < w; ++x)
                if (clear[dibrows::RawIndex(row, x, bpp)]) alpha[size_t(y) * w + x] = 0;
        }
        rgb.SetTransIndex(-1);
    }
    picture.Transfer(rgb);
    return true;
}
