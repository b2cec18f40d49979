// CDibImageWMF's decoding: the metafile is played by GDI into a bitmap
// compatible with the screen, whose pixels become the picture.
#include "DibImageWMF.h"
#include "DibReader.h"
#include "win/DibGdiRows.h"
#include "win/GdiScoped.h"

#include <vector>

namespace {

const char kCorrupted[] = "corrupted WMF";
const char kEmpty[] = "empty WMF";
const char kCancelled[] = "Cancelled";

// Deletes an enhanced metafile handle on scope exit.
class EnhMetaFile {
public:
    explicit EnhMetaFile(HENHMETAFILE h) : m_h(h) {}
    ~EnhMetaFile() { Reset(); }
    EnhMetaFile(const EnhMetaFile&) = delete;
    EnhMetaFile& operator=(const EnhMetaFile&) = delete;
    HENHMETAFILE Get() const { return m_h; }
    // Clearing the handle lets Decode free the metafile early without the destructor deleting it a
    // second time.
    void Reset()
    {
        if (m_h) ::DeleteEnhMetaFile(m_h);
        m_h = nullptr;
    }

private:
    HENHMETAFILE m_h;
};

// A logical palette of the metafile's entries, from global memory as the
// player wants it; false when its memory cannot be had.
bool MakeMetafilePalette(HENHMETAFILE emf, gdiscoped::Object<HPALETTE>* palette)
{
    const UINT count = ::GetEnhMetaFilePaletteEntries(emf, 0, nullptr);
    // A metafile without a palette is no failure: the result is true and the palette object stays
    // empty.
    if (count == 0 || count == GDI_ERROR) return true;
    // LOGPALETTE already holds one entry, so the block has one to spare: 256 entries need 1028
    // bytes and get 1032.
    const SIZE_T bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count;
    // For fixed memory the handle is the address itself, so the block is used without locking.
    HGLOBAL block = ::GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes);
    if (!block) return false;
    LOGPALETTE* lp = static_cast<LOGPALETTE*>(block);
    lp->palVersion = 0x300;
    lp->palNumEntries = WORD(count);
    ::GetEnhMetaFilePaletteEntries(emf, count, lp->palPalEntry);
    // CreatePalette copies the entries, so the block can be freed right after. Its failure is not
    // reported: the palette is then null and the result still true.
    palette->Reset(::CreatePalette(lp));
    ::GlobalFree(block);
    return true;
}

// The metafile as an enhanced-metafile handle, tried first as a placeable
// WMF and then as an EMF from the same start, with its size in pixels.
HENHMETAFILE OpenMetafile(CDibImageWMF& codec, CDibFile* stream, LONG* width, LONG* height)
{
    // Kept because the placeable attempt reads from the stream even when it fails, and the EMF
    // attempt must begin at the same byte.
    const LONG start = stream->Tell();
    WmfPlaceableHeader placeable;
    if (HENHMETAFILE emf = codec.ReadPlaceableWmf(stream, &placeable)) {
        gdiscoped::ScreenDC screen;
        const WmfPictureSize size = PlaceablePictureSize(placeable, ::GetDeviceCaps(screen.Get(), LOGPIXELSX),
                                                         ::GetDeviceCaps(screen.Get(), LOGPIXELSY));
        *width = size.width;
        *height = size.height;
        return emf;
    }
    stream->Seek(start, SEEK_SET);
    ENHMETAHEADER header;
    HENHMETAFILE emf = codec.ReadEmf(stream, &header);
    // When neither format fits, the sizes stay as the caller set them and the null handle tells of
    // the failure.
    if (emf) {
        *width = header.rclBounds.right - header.rclBounds.left;
        *height = header.rclBounds.bottom - header.rclBounds.top;
    }
    return emf;
}

}  // namespace

// Returns null unless the stream holds a placeable WMF that GDI can convert; the caller deletes
// the handle.
HENHMETAFILE CDibImageWMF::ReadPlaceableWmf(CDibFile* stream, WmfPlaceableHeader* header)
{
    if (!stream || !header) return nullptr;
    std::vector<BYTE> wmf;
    if (!ReadPlaceableWmfBytes(stream, header, &wmf)) return nullptr;
    gdiscoped::ScreenDC screen;
    const int dpiX = ::GetDeviceCaps(screen.Get(), LOGPIXELSX);
    const int dpiY = ::GetDeviceCaps(screen.Get(), LOGPIXELSY);
    const WmfPictureSize size = PlaceablePictureSize(*header, dpiX, dpiY);
    // A WMF's records carry no physical size, so the extents worked out from the placeable header
    // are passed along for the converted metafile's frame.
    METAFILEPICT pict = {};
    pict.mm = MM_ANISOTROPIC;
    pict.xExt = size.xExt;
    pict.yExt = size.yExt;
    return ::SetWinMetaFileBits(UINT(wmf.size()), wmf.data(), screen.Get(), &pict);
}

HENHMETAFILE CDibImageWMF::ReadEmf(CDibFile* stream, ENHMETAHEADER* header)
{
    if (!stream || !header) return nullptr;
    std::vector<BYTE> bytes;
    if (!ReadEmfBytes(stream, &bytes)) return nullptr;
    HENHMETAFILE emf = ::SetEnhMetaFileBits(UINT(bytes.size()), bytes.data());
    // Without its header the metafile has no known size, so the handle is deleted here; the caller
    // sees only null and could not free it.
    if (emf && !::GetEnhMetaFileHeader(emf, sizeof *header, header)) {
        ::DeleteEnhMetaFile(emf);
        return nullptr;
    }
    return emf;
}

// The picture itself is created only after playback, so the pixels pass from metafile to
// screen-compatible bitmap to picture. The cancel flag is looked at before and after playback, not
// during it.
bool CDibImageWMF::Decode(CDibFile* stream, LONG forcedWidth, LONG forcedHeight)
{
    if (!stream) return false;
    LONG width = 0, height = 0;
    EnhMetaFile emf(OpenMetafile(*this, stream, &width, &height));
    if (!emf.Get()) {
        CopyErrorText(info.lastError, kCorrupted);
        return false;
    }
    if (info.escape) {
        CopyErrorText(info.lastError, kCancelled);
        return false;
    }
    // Each forced side replaces its own side alone: 200 x 100 with a forced width of 400 becomes
    // 400 x 100, and playback stretches the metafile to that.
    if (forcedWidth) width = forcedWidth;
    if (forcedHeight) height = forcedHeight;
    // Inverted bounds and negative sizes have no pixels either.
    if (width <= 0 || height <= 0) {
        CopyErrorText(info.lastError, kEmpty);
        return false;
    }
    ClampSize(width, height);

    gdiscoped::ScreenDC screen;
    // Made from the screen's DC, not the memory DC: a new memory DC holds a monochrome bitmap, and
    // a bitmap compatible with it would be monochrome too.
    gdiscoped::Object<HBITMAP> bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
    gdiscoped::MemoryDC mem(screen.Get());
    if (!bitmap || !mem) return false;
    const int screenBpp = ::GetDeviceCaps(screen.Get(), BITSPIXEL);
    RECT rc = {0, 0, width, height};
    {
        // The bitmap is selected for this block only, as GetDIBits must not find it in a DC. It is
        // filled with the window colour first, because a metafile need not paint its whole area.
        gdiscoped::Select selected(mem.Get(), bitmap.Get());
        ::SetBkColor(mem.Get(), ::GetSysColor(COLOR_WINDOW));
        ::ExtTextOutW(mem.Get(), 0, 0, ETO_OPAQUE, &rc, L"", 0, nullptr);
        // Declared before the selection that uses it, so the palette is out of the DC again when
        // it is deleted.
        gdiscoped::Object<HPALETTE> palette;
        if (!MakeMetafilePalette(emf.Get(), &palette)) {
            CopyErrorText(info.lastError, kCancelled);
            return false;
        }
        gdiscoped::SelectPalette realized(mem.Get(), palette.Get());
        ::PlayEnhMetaFile(mem.Get(), emf.Get(), &rc);
    }
    // The metafile is done with once played, so its memory is released before the picture's is
    // allocated.
    emf.Reset();
    if (info.escape) {
        CopyErrorText(info.lastError, kCancelled);
        return false;
    }
    // The picture takes the screen's depth, the one the bitmap was made in.
    if (!Create(DWORD(width), DWORD(height), DWORD(screenBpp), 10)) return false;
    // No rows copied counts as failure, although the picture has been created by then.
    return GetDIBitsInto(*this, mem.Get(), bitmap.Get()) > 0;
}
