// GDI wrappers: creation, attach/detach, selection that restores itself, no
// handle left behind whatever the order of destruction, and drawing through
// the window DCs into a real window.
#include "FrameworkTestApp.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

namespace {

// GetObjectType returns 0 for a handle that names no GDI object, which is how the tests tell a
// deleted handle from a live one.
bool IsGdiHandle(HGDIOBJ h) { return ::GetObjectType(h) != 0; }

// Fills its client area with m_color, edge included because pen and brush share the colour, and
// counts the paints so that a test can wait for the first one before reading pixels.
class CPaintProbe : public CWnd {
public:
    COLORREF m_color = RGB(200, 30, 40);
    int m_paints = 0;

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CBrush brush(m_color);
        CPen pen(PS_SOLID, 1, m_color);
        CRect rc;
        GetClientRect(&rc);
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.SelectObject(&pen);  // left selected on purpose: the DC puts it back
        dc.Rectangle(&rc);
        // The brush goes back by hand, the pen does not. Both are declared after dc and so
        // destroyed before it, which means the pen is deleted while still selected.
        dc.SelectObject(oldBrush);
        ++m_paints;
    }
    // TRUE says the background is done, so the class brush is not painted first.
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbe, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

}  // namespace

TEST(GdiTest, ObjectsOwnTheirHandles) {
    HGDIOBJ hPen, hBrush, hFont, hBitmap, hRgn, hPal;
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        CBrush brush(RGB(4, 5, 6));
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(120, L"宋体"));
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateBitmap(8, 4, 1, 32, nullptr));
        CRgn rgn;
        ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 10, 10));
        // LOGPALETTE has room for one entry only; the member behind it holds the second, so a
        // count of 2 reads on from lp into more.
        struct {
            LOGPALETTE lp;
            PALETTEENTRY more[1];
        } pal = {{0x300, 2, {{255, 0, 0, 0}}}, {{0, 0, 255, 0}}};
        CPalette palette;
        ASSERT_TRUE(palette.CreatePalette(&pal.lp));
        // The raw handles are copied out because the wrappers are gone when the handles are probed
        // after the block.
        hPen = pen.m_hObject;
        hBrush = brush.m_hObject;
        hFont = font.m_hObject;
        hBitmap = bmp.m_hObject;
        hRgn = rgn.m_hObject;
        hPal = palette.m_hObject;
        for (HGDIOBJ h : {hPen, hBrush, hFont, hBitmap, hRgn, hPal}) EXPECT_TRUE(IsGdiHandle(h));

        LOGPEN lp;
        ASSERT_TRUE(pen.GetLogPen(&lp));
        EXPECT_EQ(RGB(1, 2, 3), lp.lopnColor);
        LOGFONTW lf;
        ASSERT_TRUE(font.GetLogFont(&lf));
        // 120 is in tenths of a point, so 12 point; a negative height asks for character height,
        // not cell height.
        EXPECT_LT(lf.lfHeight, 0);
        EXPECT_STREQ(L"宋体", lf.lfFaceName);
        BITMAP bm;
        ASSERT_TRUE(bmp.GetBitmap(&bm));
        EXPECT_EQ(8, bm.bmWidth);
        EXPECT_EQ(2, palette.GetEntryCount());
        EXPECT_TRUE(rgn.PtInRegion(5, 5));
        CRgn other, both;
        other.CreateRectRgn(5, 5, 20, 20);
        // CombineRgn needs a destination region that already exists, hence the empty one. The two
        // overlapping squares make a shape that is no rectangle: (15, 15) lies in the second,
        // while (15, 2) is inside the bounding box but in neither.
        both.CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(COMPLEXREGION, both.CombineRgn(&rgn, &other, RGN_OR));
        EXPECT_TRUE(both.PtInRegion(15, 15));
        EXPECT_FALSE(both.PtInRegion(15, 2));
        // A permanent wrapper is found by its handle.
        EXPECT_EQ(&pen, CPen::FromHandle((HPEN)hPen));
    }
    for (HGDIOBJ h : {hPen, hBrush, hFont, hBitmap, hRgn, hPal}) EXPECT_FALSE(IsGdiHandle(h));
}

TEST(GdiTest, AttachDetachAndTemporaries) {
    HBRUSH raw = ::CreateSolidBrush(RGB(9, 9, 9));
    {
        CBrush b;
        ASSERT_TRUE(b.Attach(raw));
        EXPECT_EQ(raw, b.Detach());
    }
    EXPECT_TRUE(IsGdiHandle(raw));  // detached: not deleted
    // No wrapper owns raw after the Detach, so FromHandle has to make a temporary one, which
    // AfxDeleteTempMaps then frees.
    CBrush* temp = CBrush::FromHandle(raw);
    ASSERT_NE(nullptr, temp);
    EXPECT_EQ(raw, (HBRUSH)*temp);
    AfxDeleteTempMaps();
    EXPECT_TRUE(IsGdiHandle(raw));  // a temporary never deletes
    ::DeleteObject(raw);
    CBrush sys;
    ASSERT_TRUE(sys.CreateSysColorBrush(COLOR_WINDOW));
    HGDIOBJ hSys = sys.m_hObject;
    sys.DeleteObject();
    EXPECT_TRUE(IsGdiHandle(hSys));  // system brushes are not ours to delete
}

TEST(GdiTest, SelectionRestoresAndNoOrderLeaks) {
    HGDIOBJ hBitmap = nullptr;
    HGDIOBJ originalBitmap = nullptr;
    {
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
        originalBitmap = ::GetCurrentObject(mem.m_hDC, OBJ_BITMAP);
        CBitmap bmp;  // declared after the DC: destroyed first, while selected
        ASSERT_TRUE(bmp.CreateBitmap(4, 4, 1, 32, nullptr));
        hBitmap = bmp.m_hObject;
        CBitmap* old = mem.SelectObject(&bmp);
        ASSERT_NE(nullptr, old);
        // The wrapper returned stands for the bitmap the DC was created with.
        EXPECT_EQ(originalBitmap, old->m_hObject);
        EXPECT_EQ(hBitmap, ::GetCurrentObject(mem.m_hDC, OBJ_BITMAP));
    }
    EXPECT_FALSE(IsGdiHandle(hBitmap));  // deleted although it was selected

    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    HGDIOBJ penBefore = ::GetCurrentObject(mem.m_hDC, OBJ_PEN);
    CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
    {
        // The selection lasts as long as sel: the end of the block puts the earlier pen back.
        CDCSelect sel(mem, pen);
        EXPECT_EQ(pen.m_hObject, ::GetCurrentObject(mem.m_hDC, OBJ_PEN));
    }
    EXPECT_EQ(penBefore, ::GetCurrentObject(mem.m_hDC, OBJ_PEN));
    mem.SelectObject(&pen);
    HGDIOBJ hPen = pen.m_hObject;
    EXPECT_TRUE(pen.DeleteObject());  // still selected: the DC gets its own pen back first
    EXPECT_FALSE(IsGdiHandle(hPen));
    EXPECT_EQ(penBefore, ::GetCurrentObject(mem.m_hDC, OBJ_PEN));
}

TEST(GdiTest, PaintClientAndWindowDCsDrawIntoTheWindow) {
    CPaintProbe wnd;
    AfxEndDeferRegisterClass();
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WND_CLASS, L"paint", WS_POPUP | WS_VISIBLE, CRect(100, 100, 260, 220), nullptr, 0));
    ASSERT_TRUE(PumpApp([&] { return wnd.m_paints > 0; }));
    testsupport::Capture cap = testsupport::CaptureClient(wnd.m_hWnd);
    // 260 - 100 = 160 pixels wide and 220 - 100 = 120 high, so (80, 60) below is the centre.
    ASSERT_EQ(160, cap.width);
    // 200, 30, 40 are C8, 1E, 28 in hex. A COLORREF keeps red in the low byte (0x281EC8), so
    // comparing with RGB() here would fail.
    EXPECT_EQ(0xC81E28u, cap.At(80, 60));  // RGB(200, 30, 40) as 0x00RRGGBB

    {
        CClientDC dc(&wnd);
        dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
        EXPECT_EQ(RGB(0, 0, 255), dc.GetPixel(5, 5));
        CFont font;
        font.CreatePointFont(90, L"Tahoma", &dc);
        CFont* old = dc.SelectObject(&font);
        CSize ext = dc.GetTextExtent(CString(L"Tulvane"));
        EXPECT_GT(ext.cx, 0);
        dc.SelectObject(old);
    }
    {
        CWindowDC wdc(&wnd);
        EXPECT_NE(nullptr, wdc.m_hDC);
        // (5, 5) lies in the 10 by 10 blue square drawn through the client DC above.
        EXPECT_EQ(RGB(0, 0, 255), wdc.GetPixel(5, 5));  // a popup without border: same origin
    }
}
