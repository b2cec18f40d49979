// An off-screen canvas for drawing tests: a memory DC holding a 32-bit
// top-down DIB section whose pixels the test reads straight, and the count
// of the process's GDI objects for leak checks.
#pragma once

#include <windows.h>

#include <cstdint>

namespace testsupport {

// Wine answers GetGuiResources with 0; there the count walks the handle
// table: a handle's low word is its slot, which GetObjectType accepts alone
// while the object lives.
inline DWORD GdiObjectCount()
{
    const DWORD reported = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (reported) return reported;
    DWORD live = 0;
    for (UINT_PTR slot = 1; slot <= 0xFFFF; ++slot)
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(slot))) ++live;
    return live;
}

class GdiCanvas {
public:
    GdiCanvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = width;
        bmi.bmiHeader.biHeight = -height;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~GdiCanvas()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0xRRGGBB of pixel (x, y), y from the top.
    uint32_t At(int x, int y) const
    {
        ::GdiFlush();
        return m_bits[size_t(y) * m_width + x] & 0xFFFFFF;
    }
    void Fill(uint32_t rgb)
    {
        ::GdiFlush();
        for (int i = 0; i < m_width * m_height; i++) m_bits[i] = rgb;
    }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

// 0xRRGGBB from a COLORREF-ordered red, green, blue.
constexpr uint32_t Rgb(int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

}  // namespace testsupport
