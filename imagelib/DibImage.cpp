// CDibImage: construction, creation, copying, hand-over and ghosts.
#include "DibImage.h"
#include "BlockCache.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char kErrMaxMemory[] = "DIBIMAGE_MAX_MEMORY exceeded";
const char kErrCreateAlloc[] = "CDibImage::Create can't allocate memory";

// Largest packed bitmap: GetSize() reports it as a 32-bit signed value.
const uint64_t kMaxPackedSize = 0x7FFFFFFF;

void SetErrorText(ImageInfo& info, const char* text)
{
    strncpy(info.lastError, text, sizeof(info.lastError) - 1);
    info.lastError[sizeof(info.lastError) - 1] = 0;
}

// Copies a plane of width x height bytes; null when there is none to copy or
// the copy cannot be allocated.
BYTE* DuplicatePlane(const BYTE* plane, size_t bytes)
{
    if (!plane) return NULL;
    BYTE* copy = static_cast<BYTE*>(blockcache::Take(bytes));
    if (copy && bytes) memcpy(copy, plane, bytes);
    return copy;
}

// Zeroes the bytes past each row's last pixel, and the unused low bits of a
// last byte that pixels share. Pixels are the caller's to write, but nothing
// writes the rest, and a reused block would otherwise carry a former
// picture's bytes into every file and clipboard copy made of this one.
void ClearRowPadding(BYTE* bits, size_t stride, const BITMAPINFOHEADER& head)
{
    const size_t used = size_t(head.biWidth) * head.biBitCount / 8;
    if (used >= stride) return;
    for (LONG y = 0; y < head.biHeight; y++) memset(bits + size_t(y) * stride + used, 0, stride - used);
}

} // namespace

CDibImage::CDibImage(DWORD type)
{
    Startup(type);
}

CDibImage::CDibImage(DWORD width, DWORD height, DWORD bpp, DWORD type)
{
    Startup(type);
    Create(width, height, bpp, type);
}

CDibImage::CDibImage(const CDibImage& src, bool copypixels, bool copyselection, bool copyalpha)
{
    Startup(src.info.type);
    Copy(src, copypixels, copyselection, copyalpha);
}

CDibImage::~CDibImage()
{
    Destroy();
}

CDibImage& CDibImage::operator=(const CDibImage& src)
{
    if (this != &src) Copy(src, true, true, true);
    return *this;
}

void CDibImage::Startup(DWORD type)
{
    dib = NULL;
    selection = NULL;
    alpha = NULL;
    layers = NULL;
    memset(&head, 0, sizeof(head));
    memset(&info, 0, sizeof(info));
    info.type = type;
    info.jpegQuality = 90;
    info.alphaMax = 255;
    info.transIndex = -1;
    info.enabled = true;
    SetXDPI(96);
    SetYDPI(96);
}

void CDibImage::Destroy()
{
    if (info.ghostOf) return;
    if (layers) {
        for (LONG i = 0; i < info.numLayers; i++) delete layers[i];
        free(layers);
        layers = NULL;
    }
    blockcache::Give(selection);
    selection = NULL;
    blockcache::Give(alpha);
    alpha = NULL;
    blockcache::Give(dib);
    dib = NULL;
}

void* CDibImage::Create(DWORD width, DWORD height, DWORD bpp, DWORD type)
{
    if (info.ghostOf) {
        // A ghost owns nothing: it lets go of the shared buffers and becomes
        // an image of its own.
        dib = NULL;
        selection = NULL;
        alpha = NULL;
        layers = NULL;
        info.ghostOf = NULL;
    }
    Destroy();

    if (bpp <= 1) bpp = 1;
    else if (bpp <= 4) bpp = 4;
    else if (bpp <= 8) bpp = 8;
    else bpp = 24;

    // Memory guard on (width x height x bpp) / 256, without overflow: the
    // pixel count fits 64 bits, and a product that does not is far past it.
    const uint64_t pixels = uint64_t(width) * height;
    if (pixels > UINT64_MAX / bpp || pixels * bpp / 256 > DIBIMAGE_MAX_MEMORY) {
        SetErrorText(info, kErrMaxMemory);
        return NULL;
    }

    // The header holds signed 32-bit sizes and GetSize() a signed 32-bit
    // total: a picture beyond them cannot be represented.
    const DWORD colors = bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
    const uint64_t effWidth = ((uint64_t(width) * bpp + 31) / 32) * 4;
    const uint64_t imageSize = effWidth * height;
    const uint64_t packedSize = sizeof(BITMAPINFOHEADER) + uint64_t(colors) * sizeof(RGBQUAD) + imageSize;
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF || packedSize > kMaxPackedSize) {
        SetErrorText(info, kErrCreateAlloc);
        return NULL;
    }

    head.biClrUsed = colors;
    info.type = type;
    info.effWidth = DWORD(effWidth);
    head.biSize = sizeof(BITMAPINFOHEADER);
    head.biWidth = LONG(width);
    head.biHeight = LONG(height);
    head.biPlanes = 1;
    head.biBitCount = WORD(bpp);
    head.biCompression = BI_RGB;
    head.biSizeImage = DWORD(imageSize);
    head.biClrImportant = 0;

    dib = blockcache::Take(size_t(packedSize));
    if (!dib) {
        SetErrorText(info, kErrCreateAlloc);
        return NULL;
    }

    memset(static_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER), 0, colors * sizeof(RGBQUAD));
    memcpy(dib, &head, sizeof(BITMAPINFOHEADER));
    info.bits = GetBits(0);
    ClearRowPadding(info.bits, info.effWidth, head);
    return dib;
}

void CDibImage::Copy(const CDibImage& src, bool copypixels, bool copyselection, bool copyalpha)
{
    if (&src == this) return;

    // Release this image's buffers while its own record still says whether
    // it owns them, then take src's whole record. The record's buffer
    // pointers belong to src: a copy owns its buffers and has no pixels until
    // Create gives it some.
    if (info.ghostOf) {
        dib = NULL;
        selection = NULL;
        alpha = NULL;
        layers = NULL;
    } else {
        Destroy();
    }
    info = src.info;
    info.ghostOf = NULL;
    info.bits = NULL;
    // The resolution came with the record; the header's pixels per metre,
    // which Create keeps, must say the same.
    head.biXPelsPerMeter = src.head.biXPelsPerMeter;
    head.biYPelsPerMeter = src.head.biYPelsPerMeter;

    if (!Create(src.GetWidth(), src.GetHeight(), src.GetBpp(), src.info.type)) return;

    if (copypixels && src.dib) {
        const LONG size = GetSize() < src.GetSize() ? GetSize() : src.GetSize();
        memcpy(dib, src.dib, size_t(size));
    } else if (src.dib && head.biClrUsed) {
        // The palette alone, as SetPalette would copy it.
        const DWORD entries = src.head.biClrUsed < head.biClrUsed ? src.head.biClrUsed : head.biClrUsed;
        memcpy(static_cast<BYTE*>(dib) + sizeof(BITMAPINFOHEADER),
               static_cast<const BYTE*>(src.dib) + sizeof(BITMAPINFOHEADER), entries * sizeof(RGBQUAD));
        info.lastValid = false;
    }

    const size_t planeSize = size_t(head.biWidth) * size_t(head.biHeight);
    if (copyselection && src.selection) {
        // Without memory the copy has no mask: nothing is written through null.
        selection = DuplicatePlane(src.selection, planeSize);
    }
    if (copyalpha && src.alpha) {
        alpha = DuplicatePlane(src.alpha, planeSize);
    }
}

void CDibImage::CopyInfo(const CDibImage& src)
{
    if (dib || &src == this) return;
    info = src.info;
    // The record's buffer pointers describe src's buffers, not this image's.
    info.bits = NULL;
    info.ghostOf = NULL;
    SetXDPI(info.xDPI);
    SetYDPI(info.yDPI);
}

void CDibImage::Transfer(CDibImage& src)
{
    if (&src == this) return;
    Destroy();

    head = src.head;
    info = src.info;
    dib = src.dib;
    selection = src.selection;
    alpha = src.alpha;
    layers = src.layers;

    memset(&src.head, 0, sizeof(src.head));
    memset(&src.info, 0, sizeof(src.info));
    src.dib = NULL;
    src.selection = NULL;
    src.alpha = NULL;
    src.layers = NULL;
}

void CDibImage::Ghost(CDibImage* src)
{
    if (!src || src == this) return;
    // Buffers this object owned itself would otherwise be lost.
    Destroy();

    head = src->head;
    info = src->info;
    dib = src->dib;
    selection = src->selection;
    alpha = src->alpha;
    layers = src->layers;
    info.ghostOf = src;
}
