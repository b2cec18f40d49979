/*
 * Turns a screen bitmap into one memory block, header first and pixels after it, and can write
 * that block to disk behind a file header. Small owner types release the block and the screen
 * context on every exit.
 */
#include "SplashBitmap.h"

#include <memory>

namespace {

struct GlobalBlockFree {
    void operator()(void* block) const { ::GlobalFree(block); }
};
using GlobalBlock = std::unique_ptr<void, GlobalBlockFree>;

struct ScreenDC {
    HDC dc = ::GetDC(nullptr);
    ~ScreenDC()
    {
        if (dc) ::ReleaseDC(nullptr, dc);
    }
};

}  // namespace

HGLOBAL BitmapToDib(HBITMAP bitmap, DWORD compression, HPALETTE palette)
{
    // BI_BITFIELDS would need colour masks after the header, and the block has no room for them.
    if (!bitmap || compression == BI_BITFIELDS) return nullptr;
    BITMAP bm = {};
    if (!::GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    // Declared before the palette is selected, so the context is released after the old palette
    // has been put back.
    ScreenDC screen;
    if (!screen.dc) return nullptr;
    HPALETTE used = palette ? palette : HPALETTE(::GetStockObject(DEFAULT_PALETTE));
    HPALETTE old = ::SelectPalette(screen.dc, used, FALSE);
    ::RealizePalette(screen.dc);

    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = compression;
    // The driver fills in the image size; without one, a row is rounded up
    // to whole 32-bit words (and a compressed format may need half more).
    ::GetDIBits(screen.dc, bitmap, 0, UINT(bm.bmHeight), nullptr, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    if (header.biSizeImage == 0) {
        // Example: 5 pixels take 120 bits, rounded up to 128, which is 16 bytes a row; 10 rows
        // give 160 bytes, or 240 with the allowance for compression.
        header.biSizeImage = DWORD(((24 * bm.bmWidth + 31) & ~31) / 8 * bm.bmHeight);
        if (compression != BI_RGB) header.biSizeImage = header.biSizeImage * 3 / 2;
    }
    GlobalBlock block(::GlobalAlloc(GMEM_MOVEABLE, sizeof header + header.biSizeImage));
    BOOL ok = block != nullptr;
    if (ok) {
        BYTE* bytes = static_cast<BYTE*>(::GlobalLock(block.get()));
        memcpy(bytes, &header, sizeof header);
        // The header copied into the block describes the pixels to GetDIBits, which answers 0 on
        // failure.
        ok = ::GetDIBits(screen.dc, bitmap, 0, UINT(bm.bmHeight), bytes + sizeof header,
                         reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS) != 0;
        ::GlobalUnlock(block.get());
    }
    ::SelectPalette(screen.dc, old, FALSE);
    // On success release hands the block to the caller; otherwise the owner frees it here.
    return ok ? block.release() : nullptr;
}

BOOL WriteBitmapFile(LPCTSTR fileName, HBITMAP bitmap)
{
    GlobalBlock block(BitmapToDib(bitmap, BI_RGB, nullptr));
    if (!block) return FALSE;
    // GlobalSize may be a little more than was asked for; the same figure goes into the header and
    // the write, so the two agree.
    const DWORD blockSize = DWORD(::GlobalSize(block.get()));
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block.get()));
    const BITMAPINFOHEADER* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfSize = blockSize + sizeof fileHeader;
    // Pixels start at 40 + 14 = 54 bytes, as a 24-bit bitmap has no colour table here.
    fileHeader.bfOffBits = header->biSize + sizeof fileHeader;

    BOOL ok = FALSE;
    HANDLE file = ::CreateFileW(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0, written2 = 0;
        // A short write counts as a failure, and the pixels are not attempted unless the file
        // header went out whole.
        ok = ::WriteFile(file, &fileHeader, sizeof fileHeader, &written, nullptr) && written == sizeof fileHeader &&
             ::WriteFile(file, bytes, blockSize, &written2, nullptr) && written2 == blockSize;
        ::CloseHandle(file);
    }
    ::GlobalUnlock(block.get());
    return ok;
}
