// CDibImage: the in-memory picture of the image library.
//
// A device-independent bitmap of 1, 4, 8 or 24 bits per pixel with its
// palette, an optional 8-bit alpha plane, an optional 8-bit selection mask and
// an info record. Rows are stored bottom-up: every pixel coordinate is
// (x from the left, y from the bottom row). The alpha plane and the selection
// mask are width x height bytes in the same order, without row padding.
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <cstdio>

class CDibImage;
class CDibFile;

// The info record of every CDibImage. Field order and types are fixed: codecs
// and other subsystems read the fields by name, and the record is copied whole
// (Copy, CopyInfo, Transfer, Ghost).
struct ImageInfo {
    DWORD effWidth;             // bytes per pixel row, padded to 4
    BYTE* bits;                 // first byte of the pixel rows inside dib
    CDibImage* ghostOf;         // set: this object shares that image's buffers
    CDibImage* parent;          // the image this one is a layer of
    DWORD type;                 // format id read as or meant for
    char lastError[256];        // text of the last error, zero-terminated
    LONG progress;              // progress of long operations
    LONG escape;                // non-zero asks long operations to stop
    LONG transIndex;            // transparent palette index, -1 for none
    RGBQUAD transColor;         // transparent colour of a 24-bit image
    BYTE jpegQuality;           // 0-100, also the JPEG-2000 rate
    LONG frame;                 // frame or page the next decode reads
    LONG numFrames;             // frames or pages the last decode found
    DWORD frameDelay;           // GIF frame delay
    LONG xDPI;                  // resolution in dots per inch
    LONG yDPI;
    RECT selectionBox;          // bounding box of the selection
    BYTE alphaMax;              // global opacity scaling the alpha plane
    bool alphaPaletteEnabled;   // palette fourth bytes act as alpha when drawing
    bool enabled;               // drawing is allowed
    LONG xOffset;               // position of a frame or page
    LONG yOffset;
    DWORD encodeOption;         // codec option of the GIF and TIFF writers
    RGBQUAD lastColor;          // nearest-colour cache: last colour asked
    BYTE lastIndex;             // nearest-colour cache: its answer
    bool lastValid;             // nearest-colour cache is valid
    LONG numLayers;             // entries of layers
    DWORD flags;                // user flags
};

// How Mix combines a source colour c2 into this picture's colour c1.
enum ImageOpType {
    ImageOpAdd = 0,         // c1 + c2, limited to 255
    ImageOpAnd = 1,
    ImageOpXor = 2,
    ImageOpOr = 3,
    ImageOpMask = 4,        // c1 where c2 is not black, else the background
    ImageOpUnder = 5,       // c2 where c1 is the background, else c1
    ImageOpOver = 6,        // c1 where c2 is the background, else c2
    ImageOpSubtract = 7,    // c1 - c2, limited to 0
    ImageOpAlphaBlend = 8   // (c1 x a1 + c2 x a2) / 255
};

// Upper bound of (width x height x bpp) / 256 that Create accepts.
#define DIBIMAGE_MAX_MEMORY 256000000

class DIBIMAGE_API CDibImage {
public:
    // ------------------------------------------------------------------
    // Construction and life
    // ------------------------------------------------------------------
    explicit CDibImage(DWORD type = 0);
    CDibImage(DWORD width, DWORD height, DWORD bpp, DWORD type = 0);
    CDibImage(const CDibImage& src, bool copypixels = true, bool copyselection = true,
              bool copyalpha = true);
    virtual ~CDibImage();

    CDibImage& operator=(const CDibImage& src);

    void Startup(DWORD type = 0);
    void Destroy();
    void* Create(DWORD width, DWORD height, DWORD bpp, DWORD type = 0);
    void Copy(const CDibImage& src, bool copypixels = true, bool copyselection = true,
              bool copyalpha = true);
    void CopyInfo(const CDibImage& src);
    void Transfer(CDibImage& src);
    void Ghost(CDibImage* src);

    // ------------------------------------------------------------------
    // Shape, buffers and info accessors
    // ------------------------------------------------------------------
    void* GetDIB() const;
    DWORD GetWidth() const;
    DWORD GetHeight() const;
    WORD GetBpp() const;
    DWORD GetEffWidth() const;
    DWORD GetNumColors() const;
    DWORD GetClrImportant() const;
    BYTE* GetBits(DWORD row = 0) const;
    LONG GetSize() const;
    bool IsValid() const;
    bool IsIndexed() const;
    bool IsInside(LONG x, LONG y) const;
    void Clear(BYTE value = 0);
    BYTE GetColorType() const;
    DWORD GetType() const;

    LONG GetXDPI() const;
    LONG GetYDPI() const;
    void SetXDPI(LONG dpi);
    void SetYDPI(LONG dpi);

    DWORD GetFlags() const;
    void SetFlags(DWORD flags, bool lockreserved = true);
    char* GetLastError();
    const char* GetVersion() const;
    static int CompareColors(const void* a, const void* b);

    LONG GetProgress() const;
    void SetProgress(LONG progress);
    LONG GetEscape() const;
    void SetEscape(LONG escape);

    LONG GetTransIndex() const;
    void SetTransIndex(LONG index);
    void SetTransColor(RGBQUAD color);
    bool IsTransparent() const;

    BYTE GetJpegQuality() const;
    void SetJpegQuality(BYTE quality);

    LONG GetFrame() const;
    void SetFrame(LONG frame);
    LONG GetNumFrames() const;
    DWORD GetFrameDelay() const;
    void SetFrameDelay(DWORD delay);
    void GetOffset(LONG* x, LONG* y) const;
    void SetOffset(LONG x, LONG y);

    DWORD GetEncodeOption() const;
    void SetEncodeOption(DWORD option);

    bool IsEnabled() const;
    void Enable(bool enable = true);

    BYTE AlphaGetMax() const;
    void AlphaSetMax(BYTE max);
    bool AlphaPaletteIsEnabled() const;
    void AlphaPaletteEnable(bool enable = true);

    void SelectionGetBox(RECT& box) const;

    CDibImage* GetParent() const;
    LONG GetNumLayers() const;

    // ------------------------------------------------------------------
    // Pictures from memory
    // ------------------------------------------------------------------
    bool CreateFromArray(BYTE* src, DWORD width, DWORD height, DWORD bpp, DWORD bytesperline,
                         bool flip);
    bool CreateFromMatrix(BYTE** rows, DWORD width, DWORD height, DWORD bpp, DWORD bytesperline,
                          bool flip);
    // Fills this 24-bit picture from 16-bit pixels through their masks (each
    // field read where its mask lies, its top bit to bit 7) or from 32-bit ones (their first three bytes,
    // blue, green, red); rows bottom first, 16-bit ones ((width + 1) / 2) * 4
    // bytes long, so that src may be this picture's own pixel buffer.
    void Bitfield2RGB(const BYTE* src, WORD redmask, WORD greenmask, WORD bluemask, BYTE bpp);
    // A packed device-independent bitmap as the clipboard and the scanner
    // hand it over (header, colour table or bit fields, rows), read by the
    // BMP reader; false, with the reader's text, for a block that does not
    // hold one.
    bool CreateFromPackedDib(const BYTE* block, size_t size);

    // ------------------------------------------------------------------
    // Reading and writing
    // ------------------------------------------------------------------
    // Format ids: 0 detect, 1 BMP, 2 GIF, 3 JPEG, 4 PNG, 5 ICO, 6 TIFF, 7 TGA,
    // 8 PCX, 9 WBMP, 10 WMF/EMF, 11 JP2, 12 J2K code stream, 13 PGX, 14 PNM,
    // 15 RAS. File names are UTF-8. Each returns true on success; on failure
    // the codec's text is in GetLastError(). A JPEG whose data ends early
    // decodes as far as it goes and leaves its warning there.
    CDibImage(const char* filename, DWORD type);
    CDibImage(FILE* fp, DWORD type);
    CDibImage(CDibFile* stream, DWORD type);
    CDibImage(BYTE* buffer, DWORD size, DWORD type);

    bool Load(const char* filename, DWORD type = 0);
    bool Load(const wchar_t* filename, DWORD type = 0);
    bool Decode(CDibFile* stream, DWORD type);
    bool Decode(FILE* fp, DWORD type);
    bool Decode(BYTE* buffer, DWORD size, DWORD type);
#ifdef _WIN32
    bool LoadResource(HRSRC res, DWORD type, HMODULE module = NULL);
#endif

    // True (writing must not go on) for a null stream or an empty image.
    bool EncodeSafeCheck(CDibFile* stream);
    bool Encode(CDibFile* stream, DWORD type);
    bool Encode(FILE* fp, DWORD type);
    // buffer must be null on entry; on success it holds a block the caller
    // frees with free().
    bool Encode(BYTE*& buffer, LONG& size, DWORD type);
    bool Encode(CDibFile* stream, CDibImage** pages, int count, DWORD type);
    bool Encode(FILE* fp, CDibImage** pages, int count, DWORD type);
    bool Save(const char* filename, DWORD type);
    bool Save(const wchar_t* filename, DWORD type);

    // ------------------------------------------------------------------
    // Pixels and palettes
    // ------------------------------------------------------------------
    struct rgb_color { BYTE r, g, b; };   // 3-byte palette record: red, green, blue

    DWORD GetPaletteSize() const;
    RGBQUAD* GetPalette() const;
    RGBQUAD GetPaletteColor(BYTE index) const;
    bool GetPaletteColor(BYTE index, BYTE* r, BYTE* g, BYTE* b) const;
    void SetPaletteColor(BYTE index, BYTE r, BYTE g, BYTE b, BYTE alpha = 0);
    void SetPaletteColor(BYTE index, RGBQUAD c);
    void SetPaletteColor(BYTE index, COLORREF c);
    void SetPalette(DWORD n, BYTE* r, BYTE* g = NULL, BYTE* b = NULL);
    void SetPalette(rgb_color* c, DWORD n = 256);
    void SetPalette(RGBQUAD* p, DWORD n = 256);
    void SetGrayPalette();
    void SetStdPalette();
    void BlendPalette(COLORREF cr, LONG perc);
    bool IsGrayScale() const;
    void SwapIndex(BYTE a, BYTE b);
    void SetClrImportant(DWORD n);
    BYTE GetNearestIndex(RGBQUAD c);
    // The same entry without remembering the last colour asked for: safe
    // from several threads at once.
    BYTE FindNearestIndex(RGBQUAD c) const;

    BYTE GetPixelIndex(LONG x, LONG y) const;
    void SetPixelIndex(LONG x, LONG y, BYTE i);
    RGBQUAD GetPixelColor(LONG x, LONG y) const;
    BYTE GetPixelGray(LONG x, LONG y) const;
    void SetPixelColor(LONG x, LONG y, RGBQUAD c, bool setalpha = false);
    void SetPixelColor(LONG x, LONG y, COLORREF c);
    bool IsTransparent(LONG x, LONG y) const;
    RGBQUAD GetTransColor() const;
    // Note the argument order: both x, then both y.
    void DrawLine(int startx, int endx, int starty, int endy, RGBQUAD c, bool setalpha = false);
    void DrawLine(int startx, int endx, int starty, int endy, COLORREF c);

    static RGBQUAD RGBtoRGBQUAD(COLORREF c);
    static COLORREF RGBQUADtoRGB(RGBQUAD c);
    void RGBtoBGR(BYTE* buffer, int length) const;

    // ------------------------------------------------------------------
    // Alpha plane
    // ------------------------------------------------------------------
    void AlphaCreate();
    void AlphaDelete();
    bool AlphaIsValid() const;
    BYTE* AlphaGetBits() const;
    void AlphaClear();
    void AlphaSet(BYTE level);
    void AlphaSet(LONG x, LONG y, BYTE a);
    BYTE AlphaGet(LONG x, LONG y) const;
    void AlphaInvert();
    bool AlphaCopy(const CDibImage& src);
    bool AlphaSet(const CDibImage& mask);
    bool AlphaFlip();
    bool AlphaMirror();
    bool AlphaSplit(CDibImage* dst);
    void AlphaStrip();
    void AlphaPaletteClear();
    bool AlphaPaletteIsValid() const;
    bool AlphaPaletteSplit(CDibImage* dst);

    // ------------------------------------------------------------------
    // Selection mask
    // ------------------------------------------------------------------
    bool SelectionCreate();
    bool SelectionDelete();
    bool SelectionClear();
    bool SelectionIsValid() const;
    bool SelectionIsInside(LONG x, LONG y) const;
    bool SelectionAddRect(RECT r);
    bool SelectionAddEllipse(RECT r);
    bool SelectionAddPolygon(POINT* points, LONG count);
    bool SelectionAddColor(RGBQUAD c);
    bool SelectionAddPixel(int x, int y);
    bool SelectionRemovePixel(int x, int y);
    bool SelectionInvert();
    bool SelectionCopy(const CDibImage& src);
    bool SelectionSplit(CDibImage* dst);
#ifdef _WIN32
    bool SelectionToHRGN(HRGN& region) const;
#endif

    // ------------------------------------------------------------------
    // Transforms
    // ------------------------------------------------------------------
    bool Flip();
    bool Mirror();
    bool RotateLeft(CDibImage* dst = NULL);
    bool RotateRight(CDibImage* dst = NULL);
    bool Rotate180(CDibImage* dst = NULL);
    bool Rotate(float angle, CDibImage* dst = NULL);
    bool Crop(LONG left, LONG top, LONG right, LONG bottom, CDibImage* dst = NULL);
    bool Crop(const RECT& rect, CDibImage* dst = NULL);
    bool Expand(LONG left, LONG top, LONG right, LONG bottom, RGBQUAD canvas, CDibImage* dst = NULL);
    bool Expand(LONG newWidth, LONG newHeight, RGBQUAD canvas, CDibImage* dst = NULL);
    bool Thumbnail(LONG width, LONG height, RGBQUAD canvas, CDibImage* dst = NULL);
    bool Skew(float xgain, float ygain, LONG xpivot = 0, LONG ypivot = 0);

    // ------------------------------------------------------------------
    // Bit depths
    // ------------------------------------------------------------------
    bool GrayScale();
    bool IncreaseBpp(DWORD nbit);
    bool DecreaseBpp(DWORD nbit, bool errordiffusion, RGBQUAD* palette = NULL, DWORD clrimportant = 0);
    bool Dither(LONG method = 0);
    bool Threshold(BYTE level);
    bool Negative();

    // ------------------------------------------------------------------
    // Resampling
    // ------------------------------------------------------------------
    // mode 1 nearest neighbour, 2 bicubic B-spline, other values bilinear
    // (area averaging when a 24-bit picture shrinks in both directions). A
    // 1-bit picture scaled other than by nearest neighbour is scaled as true
    // colour and comes out in 8-bit grey when both its colours are grey, in
    // 24 bits otherwise.
    bool Resample(LONG newx, LONG newy, int mode = 1, CDibImage* dst = NULL);
    // The same into dst, this picture left untouched: progress and the
    // escape value are dst's, so that other threads may read this one
    // meanwhile.
    bool ResampleTo(LONG newx, LONG newy, int mode, CDibImage& dst) const;

    // ------------------------------------------------------------------
    // Filters
    // ------------------------------------------------------------------
    // Point and colour filters; the selection box is walked where they work on
    // the selection, palette pictures change through their palette.
    bool Light(LONG brightness, LONG contrast = 0);
    bool Gamma(float gamma);
    bool ShiftRGB(LONG r, LONG g, LONG b);
    bool Colorize(BYTE hue, BYTE sat);
    void HuePalette(float correction = 1.0f);
    bool Noise(LONG level);
    void RedEyes();
    void Mix(CDibImage& src, ImageOpType op, LONG xoff = 0, LONG yoff = 0);
    float Mean();

    // Neighbourhood filters: the result at a pixel comes from its window.
    bool Filter(LONG* kernel, LONG ksize, LONG kfactor, LONG koffset);
    bool Erode(LONG ksize = 2);
    bool Dilate(LONG ksize = 2);
    bool Median(LONG ksize = 3);
    bool Contour();
    bool Jitter(LONG radius = 2);
    bool Repair(float radius = 0.25f, LONG iterations = 1, LONG colorspace = 0);

    // Two-dimensional Fourier transform of a real and an imaginary picture.
    bool FFT2(CDibImage* srcReal, CDibImage* srcImag, CDibImage* dstReal, CDibImage* dstImag,
              LONG direction = 1, bool forceFFT = true, bool magnitude = true);

    // ------------------------------------------------------------------
    // Colour spaces, channels and histograms
    // ------------------------------------------------------------------
    // Converted triples travel in an RGBQUAD: first component in the red byte,
    // second in green, third in blue, fourth byte 0.
    static RGBQUAD RGBtoHSL(RGBQUAD rgb);
    static RGBQUAD HSLtoRGB(RGBQUAD hsl);
    static RGBQUAD HSLtoRGB(COLORREF hsl);
    static float HueToRGB(float m1, float m2, float hue);
    static RGBQUAD RGBtoYUV(RGBQUAD rgb);
    static RGBQUAD YUVtoRGB(RGBQUAD yuv);
    static RGBQUAD RGBtoYIQ(RGBQUAD rgb);
    static RGBQUAD YIQtoRGB(RGBQUAD yiq);
    static RGBQUAD RGBtoXYZ(RGBQUAD rgb);
    static RGBQUAD XYZtoRGB(RGBQUAD xyz);

    bool SplitRGB(CDibImage* r, CDibImage* g, CDibImage* b);
    bool SplitCMYK(CDibImage* c, CDibImage* m, CDibImage* y, CDibImage* k);
    bool SplitYUV(CDibImage* y, CDibImage* u, CDibImage* v);
    bool SplitYIQ(CDibImage* y, CDibImage* i, CDibImage* q);
    bool SplitXYZ(CDibImage* x, CDibImage* y, CDibImage* z);
    bool SplitHSL(CDibImage* h, CDibImage* s, CDibImage* l);
    // colorspace 1 HSL, 2 YUV, 3 YIQ, 4 XYZ, anything else RGB.
    bool Combine(CDibImage* c1, CDibImage* c2, CDibImage* c3, CDibImage* alpha, LONG colorspace = 0);

    LONG Histogram(LONG* red, LONG* green = NULL, LONG* blue = NULL, LONG* gray = NULL,
                   LONG colorspace = 0);
    bool HistogramStretch();
    bool HistogramEqualize();
    bool HistogramNormalize();
    bool HistogramLog();
    bool HistogramRoot();

    // ------------------------------------------------------------------
    // Drawing (windows build)
    // ------------------------------------------------------------------
#ifdef _WIN32
    // A negative size means the picture's own width or height. Each returns
    // 0 without a picture or DC (Draw and Draw2 also for a zero size or a
    // disabled picture), else 1.
    LONG Draw(HDC dc, LONG x, LONG y, LONG dw = -1, LONG dh = -1, RECT* clip = NULL);
    LONG Draw(HDC dc, const RECT& r, RECT* clip = NULL);
    LONG Draw2(HDC dc, LONG x, LONG y, LONG dw = -1, LONG dh = -1);
    LONG Draw2(HDC dc, const RECT& r);
    LONG Stretch(HDC dc, LONG x, LONG y, LONG dw, LONG dh);
    LONG Stretch(HDC dc, const RECT& r);
    LONG Tile(HDC dc, RECT* r);

    HANDLE CopyToHandle();
    bool CreateFromHANDLE(HANDLE dib);
    HBITMAP MakeBitmap(HDC dc = NULL);
    void CreateFromHBITMAP(HBITMAP bmp, HPALETTE pal = NULL);
    void CreateFromHICON(HICON icon);
    // Named with the suffix that <windows.h> gives DrawText; text and font
    // are UTF-8.
    LONG DrawTextA(HDC dc, LONG x, LONG y, const char* text, RGBQUAD color, const char* font = NULL,
                   LONG height = 0, LONG weight = FW_NORMAL, BYTE italic = 0, BYTE underline = 0,
                   bool setalpha = false, int solid = 1, bool jitter = false, bool flip = false,
                   bool mirror = false, CDibImage* texture = NULL);
#endif

protected:
    // ------------------------------------------------------------------
    // Protected helpers
    // ------------------------------------------------------------------
    // Cubic B-spline weight of distance x, the bicubic Resample kernel.
    float b3spline(float x);
    // Resample into `into` (this picture or another), reporting progress
    // and asking to stop by the escape value of `progress`.
    bool ResampleInto(LONG newx, LONG newy, int mode, CDibImage& progress, CDibImage& into) const;

    // One curvature-smoothing step on an 8-bit channel picture (Repair).
    bool RepairChannel(CDibImage* channel, float radius);
    // Radix-2 transform of 2^m complex samples, and the direct transform of m
    // samples with x2, y2 as work space (FFT2).
    bool FFT(int direction, int m, double* x, double* y);
    bool DFT(int direction, LONG m, double* x1, double* y1, double* x2, double* y2);
    bool IsPowerof2(LONG n);

    // The filters' shared pixel walk reads the selection mask directly.
    friend struct PixelWalkAccess;

    // ------------------------------------------------------------------
    // Data, in this order. Codec classes derive from CDibImage and use them.
    // ------------------------------------------------------------------
    void* dib;                  // packed bitmap: header, palette, pixel rows (C heap)
    BITMAPINFOHEADER head;      // working copy of the bitmap header
    ImageInfo info;
    BYTE* selection;            // selection mask, width x height bytes, or null
    BYTE* alpha;                // alpha plane, width x height bytes, or null
    CDibImage** layers;         // info.numLayers owned images, or null
};
