// Scoped owners of GDI handles: each deletes, releases or deselects what it
// holds when it goes, so no early return leaks a handle.
#pragma once

#include <windows.h>

namespace gdiscoped {

// A pen, brush, bitmap, font, region or palette, deleted with DeleteObject.
template <class H>
class Object {
public:
    explicit Object(H handle = nullptr) : m_handle(handle) {}
    ~Object() { Reset(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    H Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void Reset(H handle = nullptr)
    {
        if (m_handle) ::DeleteObject(m_handle);
        m_handle = handle;
    }
    // Gives the handle to the caller, who deletes it.
    H Release()
    {
        H h = m_handle;
        m_handle = nullptr;
        return h;
    }

private:
    H m_handle;
};

// A memory DC compatible with dc (the screen when dc is null).
class MemoryDC {
public:
    explicit MemoryDC(HDC dc) : m_dc(::CreateCompatibleDC(dc)) {}
    ~MemoryDC()
    {
        if (m_dc) ::DeleteDC(m_dc);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HDC m_dc;
};

// The screen's DC, released on destruction.
class ScreenDC {
public:
    ScreenDC() : m_dc(::GetDC(nullptr)) {}
    ~ScreenDC()
    {
        if (m_dc) ::ReleaseDC(nullptr, m_dc);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HDC m_dc;
};

// Selects an object into a DC and puts the previous one back.
class Select {
public:
    Select(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(dc && obj ? ::SelectObject(dc, obj) : nullptr) {}
    ~Select()
    {
        if (m_old && m_old != HGDI_ERROR) ::SelectObject(m_dc, m_old);
    }
    Select(const Select&) = delete;
    Select& operator=(const Select&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Selects and realizes a palette, and selects the previous one back.
class SelectPalette {
public:
    SelectPalette(HDC dc, HPALETTE pal) : m_dc(dc), m_old(dc && pal ? ::SelectPalette(dc, pal, FALSE) : nullptr)
    {
        if (m_old) ::RealizePalette(dc);
    }
    ~SelectPalette()
    {
        if (m_old) ::SelectPalette(m_dc, m_old, FALSE);
    }
    SelectPalette(const SelectPalette&) = delete;
    SelectPalette& operator=(const SelectPalette&) = delete;

private:
    HDC m_dc;
    HPALETTE m_old;
};

// A locked global memory block, unlocked on destruction.
class GlobalLock {
public:
    explicit GlobalLock(HGLOBAL block) : m_block(block), m_data(block ? ::GlobalLock(block) : nullptr) {}
    ~GlobalLock()
    {
        if (m_data) ::GlobalUnlock(m_block);
    }
    GlobalLock(const GlobalLock&) = delete;
    GlobalLock& operator=(const GlobalLock&) = delete;

    void* Data() const { return m_data; }
    SIZE_T Size() const { return m_data ? ::GlobalSize(m_block) : 0; }

private:
    HGLOBAL m_block;
    void* m_data;
};

// A 24-bit bottom-up DIB section of width x height; rows are Stride() bytes.
class DibSection24 {
public:
    DibSection24(HDC dc, int width, int height);

    HBITMAP Get() const { return m_bitmap.Get(); }
    explicit operator bool() const { return static_cast<bool>(m_bitmap); }
    BYTE* Bits() const { return m_bits; }
    int Stride() const { return m_stride; }
    // Row y counted from the top.
    BYTE* RowFromTop(int y) const { return m_bits + size_t(m_height - 1 - y) * m_stride; }
    const BITMAPINFO* Info() const { return &m_info; }

private:
    Object<HBITMAP> m_bitmap;
    BITMAPINFO m_info = {};
    BYTE* m_bits = nullptr;
    int m_height = 0;
    int m_stride = 0;
};

inline DibSection24::DibSection24(HDC dc, int width, int height)
{
    if (width <= 0 || height <= 0) return;
    BITMAPINFOHEADER& h = m_info.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap.Reset(::CreateDIBSection(dc, &m_info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!m_bitmap) return;
    m_bits = static_cast<BYTE*>(bits);
    m_height = height;
    m_stride = ((width * 24 + 31) / 32) * 4;
}

// A black 24-bit DIB section selected into a memory DC of its own: a surface
// to draw on with GDI or GDI+ and read back as a picture.
class DibCanvas24 {
public:
    DibCanvas24(int width, int height)
        : m_dc(nullptr), m_section(m_dc.Get(), width, height), m_select(m_dc.Get(), m_section.Get())
    {
        if (m_section) ::ZeroMemory(m_section.Bits(), size_t(m_section.Stride()) * size_t(height));
    }

    bool Ok() const { return m_dc && m_section; }
    HDC Dc() const { return m_dc.Get(); }
    HBITMAP Bitmap() const { return m_section.Get(); }

private:
    MemoryDC m_dc;
    DibSection24 m_section;
    Select m_select;
};

}  // namespace gdiscoped
