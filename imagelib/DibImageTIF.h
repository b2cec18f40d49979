// CDibImageTIF: TIFF reading (one page) and single- and multi-page writing
// through libtiff (format id 6).
#pragma once

#include "DibImage.h"

#include <cstdio>

struct tiff;

class DIBIMAGE_API CDibImageTIF : public CDibImage {
public:
    CDibImageTIF();
    // A copy takes the picture and the counters but not the open handle: only
    // the object that opened a file may complete it.
    CDibImageTIF(const CDibImageTIF& src);
    CDibImageTIF& operator=(const CDibImageTIF& src);
    ~CDibImageTIF() override;

    // Reads page GetFrame() (from 0); GetNumFrames() gives the page count.
    bool Decode(CDibFile* stream);
    bool Decode(FILE* fp);
    // One page; with append the file stays open for further pages.
    bool Encode(CDibFile* stream, bool append = false);
    bool Encode(FILE* fp, bool append = false);
    // Every image a page of one file.
    bool Encode(CDibFile* stream, CDibImage** pages, int count);
    bool Encode(FILE* fp, CDibImage** pages, int count);

    // Copies rows of a tile into a band of rows (or back), with the skips
    // added to each pointer after every row.
    static void TileToStrip(BYTE* dst, const BYTE* src, DWORD rows, DWORD bytesPerRow, DWORD dstSkip,
                            DWORD srcSkip);

protected:
    bool EncodeBody(struct tiff* tif, bool multipage, int page, int pages);

private:
    // What the strip route's samples stand for: levels as stored (grey,
    // palette indices or RGB), L*a*b*, CMYK inks or 16-bit indices into
    // the colour map (65536 colours of 8 bits), and whether colours are
    // multiplied by their alpha.
    struct StripColours {
        enum Model { kLevels, kLab, kCmyk, kWideIndices } model = kLevels;
        bool premultiplied = false;
        const RGBQUAD* map = nullptr;
    };

    void DecodePage(struct tiff* tif);
    void ReadRgba(struct tiff* tif);
    static bool OwnYCbCrTiles(struct tiff* tif, WORD samples, WORD bitsPerSample);
    void ReadYCbCrTiles(struct tiff* tif);
    void Orient(WORD orientation);
    void ReadStrips(struct tiff* tif, WORD samples, WORD bitsPerSample, StripColours colours);
    void InterleavePlane(BYTE* band, const BYTE* plane, DWORD rows, WORD p, WORD samples, WORD bitsPerSample,
                         size_t planeRowBytes);
    void StoreBandRow(DWORD y, BYTE* row, WORD samples, WORD bitsPerSample, StripColours colours);
    void StoreWideIndexRow(DWORD y, const BYTE* row, WORD samples, const RGBQUAD* map);
    void SetStripPalette(struct tiff* tif, WORD bitsPerSample, WORD photometric);
    bool CloseHandle();

    struct tiff* m_tif;
    bool m_multipage;
    int m_pages;
};
