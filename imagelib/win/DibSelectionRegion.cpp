// CDibImage::SelectionToHRGN: the selection mask as a GDI region, one
// rectangle per run of fully selected bytes, rows in stored order.
#include "DibImage.h"

bool CDibImage::SelectionToHRGN(HRGN& region) const
{
    if (!selection || !region) return false;
    const LONG w = head.biWidth;
    for (LONG y = 0; y < head.biHeight; y++) {
        const BYTE* row = selection + size_t(y) * w;
        for (LONG x = 0; x < w;) {
            if (row[x] != 255) {
                x++;
                continue;
            }
            const LONG x0 = x;
            while (x < w && row[x] == 255) x++;
            HRGN run = CreateRectRgn(x0, y, x, y + 1);
            if (!run) return false;
            CombineRgn(region, region, run, RGN_OR);
            DeleteObject(run);
        }
    }
    return true;
}
