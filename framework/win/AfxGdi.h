// GDI wrappers: CGdiObject and its kinds, CDC and the window DCs.
//
// Ownership: a wrapper that created or attached a handle deletes it in its
// destructor (Detach gives it up). FromHandle gives a temporary wrapper that
// never deletes; temporaries live until the next idle time
// (AfxDeleteTempMaps).
//
// No leak by construction: a CDC remembers the objects that were selected in
// it before its first SelectObject of each kind and puts them back before the
// DC is released or deleted; deleting a CGdiObject that is still selected
// into a live CDC first puts that DC's original object back, so the object
// can always be deleted, whatever the order of destruction. CDCSelect is a
// scoped selection that restores the previous object.
#pragma once

#include "Afx.h"

#include <windows.h>

class CDC;

// Holds at most one handle. The derived classes add typed create calls that pass their result to
// Attach, so replacing an object, recording its owner and handling failure are done in one place.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    // Null while there is no object. Assigning it directly bypasses the record of owners that
    // FromHandle searches, so use Attach and Detach for a handle the wrapper is to own.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() {}
    ~CGdiObject() override;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }  // never through a null pointer
    // Gives the owning wrapper itself when there is one of a fitting type, so the result may be
    // either a lasting object or a temporary. The caller must not delete it. Null gives null.
    static CGdiObject* FromHandle(HGDIOBJ hObject);

    // Takes ownership and deletes the object held before. FALSE means that hObject was null and
    // nothing changed.
    BOOL Attach(HGDIOBJ hObject);
    // Returns the handle, or null if there was none; from then on the caller has to delete it. The
    // stock mark is lost too, so a detached stock handle looks like any other.
    HGDIOBJ Detach();
    // Leaves the wrapper empty and ready for another create call. FALSE means that it was already
    // empty or that GDI refused; a stock object is merely let go, with TRUE.
    BOOL DeleteObject();
    BOOL CreateStockObject(int nIndex);
    // Returns the number of bytes stored, 0 on failure. The layout depends on the kind of object,
    // for example BITMAP for a bitmap but a single WORD for a palette.
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    // For a palette, makes the next RealizePalette map its colours anew, as if it had not been
    // realized before.
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

protected:
    // Also set for system colour brushes. Attach and Detach clear it, so it has to be set after
    // the handle is stored.
    bool m_bStock = false;  // stock objects are never deleted
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() {}
    // A constructor cannot report failure; test GetSafeHandle for null where it matters.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    static CPen* FromHandle(HPEN hPen);
    operator HPEN() const { return (HPEN)m_hObject; }
    // The new pen is made before Attach deletes the old one, so a failure leaves the old pen in
    // place. GDI draws dashed and dotted styles only at widths up to 1; wider pens come out solid.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
    // Makes an extended pen: nPenStyle combines PS_COSMETIC or PS_GEOMETRIC with the line style. A
    // cosmetic pen needs width 1, and lpStyle lists dash lengths only with PS_USERSTYLE.
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0, const DWORD* lpStyle = nullptr) {
        return Attach(::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle));
    }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
};

class CBitmap;

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() {}
    // Explicit because COLORREF is a plain integer: otherwise a number could silently become a
    // brush where a CBrush is expected.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
    static CBrush* FromHandle(HBRUSH hBrush);
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    // Returns FALSE for a null bitmap pointer and keeps the present brush.
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // The order matters: Attach clears the stock mark and MarkStock then sets it, so the shared
    // system brush is not deleted with the wrapper. If Attach fails, the && leaves the mark of the
    // present brush alone.
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)) && MarkStock(); }
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }

private:
    // Returns TRUE merely so that it can end the && chain in CreateSysColorBrush.
    BOOL MarkStock();
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return (HFONT)m_hObject; }
    // A positive lfHeight is the height of the character cell, a negative one that of the
    // characters without internal leading, both in logical units.
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont) { return Attach(::CreateFontIndirectW(lpLogFont)); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic, BYTE bUnderline,
                    BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
        return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                    nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
    }
    // Size in tenths of a point on the given DC (the screen when null).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTW* pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
    // Packs the number into a pointer for the string overload, which looks in the resources of the
    // program's executable.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEW(nIDResource)); }
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // A null module means the bitmaps predefined by the system, not those of the program.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap))); }
    // Each row in lpBits must be padded to a multiple of 16 bits: a monochrome row 10 pixels wide
    // takes 2 bytes. With null lpBits the contents start undefined.
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    // A null pDC stands for the screen. A new memory DC holds a monochrome bitmap, so passing one
    // gives a monochrome result; pass the DC that the picture is meant for.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Makes an ordinary compatible bitmap, which the system does not discard.
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits) { return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits); }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const { return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, (LONG)dwCount, lpBits); }
    // Reads the size stored with the bitmap for information, not its width and height in pixels;
    // it is 0 by 0 if none was stored. GetBitmap gives the pixel size.
    CSize GetBitmapDimension() const;
};

class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    static CPalette* FromHandle(HPALETTE hPalette);
    operator HPALETTE() const { return (HPALETTE)m_hObject; }
    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);
    // For a palette, GetObject stores just the number of entries as a WORD. A failed call, as on
    // an empty wrapper, gives 0.
    int GetEntryCount() const {
        WORD n = 0;
        return GetObject(sizeof(WORD), &n) ? n : 0;
    }
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const {
        return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    // Changes the logical palette only; the colours on the device follow when the palette is next
    // realized.
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) {
        return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor); }
};

// Regions differ from the other kinds: a DC takes a copy for clipping, so a region can be changed
// or deleted right after SelectClipRgn, and CDC keeps no original for them.
class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* FromHandle(HRGN hRgn);
    operator HRGN() const { return (HRGN)m_hObject; }
    // The right and bottom edges are outside the region: 0, 0, 10, 10 covers pixels 0 to 9 each
    // way. Equal edges give an empty region, suitable as a target for CombineRgn.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
    // x3 and y3 are the width and height of the ellipse that rounds the corners, so the radius is
    // half of each.
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3) {
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) { return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode)); }
    BOOL CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode) {
        return Attach(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
    }
    // Needs a finished path in pDC, that is BeginPath, drawing, EndPath. The conversion uses up
    // the path, and the region is in device coordinates. A null pDC gives FALSE.
    BOOL CreateFromPath(CDC* pDC);
    // Combining needs this region to exist already (create it empty first).
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
        // pRgn1 must not be null; pRgn2 may be null for RGN_COPY, which takes one source. The
        // result tells whether the region is empty, a single rectangle or complex, or is ERROR.
        return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->m_hObject, pRgn2 ? (HRGN)pRgn2->m_hObject : nullptr, nCombineMode);
    }
    // Overwrites the region this wrapper already has instead of creating one, so an empty wrapper
    // gives ERROR.
    int CopyRgn(const CRgn* pRgnSrc) { return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgnSrc->m_hObject, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn((HRGN)m_hObject, (HRGN)pRgn->m_hObject); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
    // Reshapes the existing region in place: the handle stays the same and nothing is attached
    // anew.
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
};

class CWnd;

// Wraps a DC and records what was selected through it. Only selections made with its own
// SelectObject and SelectPalette enter that record; raw GDI calls on the handle do not.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;
    // Set equal to m_hDC by Attach and FromHandle and cleared with it by Detach. The inline
    // drawing and query methods here all work on m_hDC.
    HDC m_hAttribDC = nullptr;
    BOOL m_bPrinting = FALSE;

    CDC() {}
    ~CDC() override;

    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }  // never through a null pointer
    static CDC* FromHandle(HDC hDC);

    // Starts with no remembered originals. The wrapper now owns the DC: its destructor calls
    // DeleteDC unless Detach came first.
    BOOL Attach(HDC hDC);
    // Gives the DC up as it stands, with the present objects still selected. Call
    // RestoreOriginalObjects before it if they have to come out.
    HDC Detach();
    BOOL CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData);
    // A null pDC means compatible with the screen. A new memory DC has a bitmap of one pixel, so
    // select a real one before drawing.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return m_bPrinting; }
    CWnd* GetWindow() const;

    int SaveDC() { return ::SaveDC(m_hDC); }
    // A positive number is one that SaveDC returned; a negative one counts back, so -1 is the
    // latest save. The remembered originals are not part of the saved state.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

    // Selection. The previous object comes back as a temporary wrapper.
    CPen* SelectObject(CPen* pPen) { return CPen::FromHandle((HPEN)Select(pPen ? pPen->m_hObject : nullptr)); }
    // A null pointer, or a wrapper without a handle, selects nothing and returns null, as does a
    // failed selection. The static type of the pointer picks the overload and so the type of the
    // result.
    CBrush* SelectObject(CBrush* pBrush) { return CBrush::FromHandle((HBRUSH)Select(pBrush ? pBrush->m_hObject : nullptr)); }
    CFont* SelectObject(CFont* pFont) { return CFont::FromHandle((HFONT)Select(pFont ? pFont->m_hObject : nullptr)); }
    CBitmap* SelectObject(CBitmap* pBitmap) { return CBitmap::FromHandle((HBITMAP)Select(pBitmap ? pBitmap->m_hObject : nullptr)); }
    CGdiObject* SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(Select(pObject ? pObject->m_hObject : nullptr)); }
    // Selects a clipping region, so the int is the kind of region and no previous object is
    // returned. A null pRgn removes the clipping.
    int SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return Select(hObject); }
    CGdiObject* SelectStockObject(int nIndex) { return CGdiObject::FromHandle(Select(::GetStockObject(nIndex))); }
    // Palettes need their own call because ::SelectObject does not accept them. Call
    // RealizePalette afterwards to map the colours to the device.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
    CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

    // Puts back every object that was selected before this wrapper's first
    // selection of its kind (called before release; safe to call any time).
    void RestoreOriginalObjects();
    // Used by CGdiObject::DeleteObject: deselects hObject if selected here.
    void Deselect(HGDIOBJ hObject);

    // Attributes.
    COLORREF SetTextColor(COLORREF cr) { return ::SetTextColor(m_hDC, cr); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF cr) { return ::SetBkColor(m_hDC, cr); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetStretchBltMode(int nMode) { return ::SetStretchBltMode(m_hDC, nMode); }
    int SetPolyFillMode(int nMode) { return ::SetPolyFillMode(m_hDC, nMode); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int SetTextCharacterExtra(int n) { return ::SetTextCharacterExtra(m_hDC, n); }
    // Here and in the origin and extent setters below, the result is the previous value; the local
    // starts at zero, so a failed call returns zeros.
    CPoint SetBrushOrg(int x, int y) { POINT p{}; ::SetBrushOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetBrushOrg(POINT pt) { return SetBrushOrg(pt.x, pt.y); }
    COLORREF GetNearestColor(COLORREF cr) const { return ::GetNearestColor(m_hDC, cr); }

    // Coordinates.
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    CPoint SetViewportOrg(int x, int y) { POINT p{}; ::SetViewportOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
    CPoint GetViewportOrg() const { POINT p{}; ::GetViewportOrgEx(m_hDC, &p); return p; }
    CPoint OffsetViewportOrg(int dx, int dy) { POINT p{}; ::OffsetViewportOrgEx(m_hDC, dx, dy, &p); return p; }
    CPoint SetWindowOrg(int x, int y) { POINT p{}; ::SetWindowOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetWindowOrg(POINT pt) { return SetWindowOrg(pt.x, pt.y); }
    CPoint GetWindowOrg() const { POINT p{}; ::GetWindowOrgEx(m_hDC, &p); return p; }
    // Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC; the other modes have fixed ones. In
    // MM_ISOTROPIC set the window extent first, as GDI adjusts the viewport to it.
    CSize SetViewportExt(int cx, int cy) { SIZE s{}; ::SetViewportExtEx(m_hDC, cx, cy, &s); return s; }
    CSize SetWindowExt(int cx, int cy) { SIZE s{}; ::SetWindowExtEx(m_hDC, cx, cy, &s); return s; }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
    // A RECT is laid out as two POINTs, left-top and right-bottom, hence the count of 2. In a
    // mapping mode whose y axis points up, top comes out larger than bottom.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hDC, (LPPOINT)lpRect, 2); }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hDC, (LPPOINT)lpRect, 2); }

    // Clipping.
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    // GDI copies the region and reads it in device coordinates, unlike IntersectClipRect, which
    // takes logical ones.
    int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, pRgn ? (HRGN)pRgn->m_hObject : nullptr); }
    // A null region is valid only with RGN_COPY, where it removes the clipping.
    int SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, pRgn ? (HRGN)pRgn->m_hObject : nullptr, nMode); }
    // Can only make the clipping area smaller; to widen it again, select another region or restore
    // a saved DC.
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

    // Lines and shapes.
    CPoint MoveTo(int x, int y) { POINT p{}; ::MoveToEx(m_hDC, x, y, &p); return p; }
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    // The end point itself is not drawn, but it becomes the current position, so chained calls do
    // not paint the joints twice.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    // Takes a start point and then three points for each curve, so nCount is 4, 7, 10 and so on.
    BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, (DWORD)nCount); }
    // Outlines with the current pen and fills with the current brush; select a null brush for an
    // outline only.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT r) { return Ellipse(r->left, r->top, r->right, r->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT r, POINT pt) { return RoundRect(r->left, r->top, r->right, r->bottom, pt.x, pt.y); }
    // The first four numbers bound the ellipse; the other two points need not lie on it, as just
    // their directions from the centre mark where the arc starts and ends.
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) { return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, pBrush ? (HBRUSH)pBrush->m_hObject : nullptr); }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, pBrush ? (HBRUSH)pBrush->m_hObject : nullptr); }
    // Inverting the same rectangle a second time restores the picture.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // lpRect is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    // Drawn with XOR, so a second call with the same rectangle removes it; an unpaired call leaves
    // the frame visible.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush) { return ::FillRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject); }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight) {
        return ::FrameRgn(m_hDC, (HRGN)pRgn->m_hObject, (HBRUSH)pBrush->m_hObject, nWidth, nHeight);
    }
    BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, (HRGN)pRgn->m_hObject); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT pt, HICON hIcon) { return DrawIcon(pt.x, pt.y, hIcon); }
    // Drawing calls up to EndPath are collected in the path and do not appear on the device.
    BOOL BeginPath() { return ::BeginPath(m_hDC); }
    BOOL EndPath() { return ::EndPath(m_hDC); }

    // Pixels and blocks.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // A point outside the clipping area gives CLR_INVALID.
    COLORREF GetPixel(POINT pt) const { return GetPixel(pt.x, pt.y); }
    COLORREF SetPixel(int x, int y, COLORREF cr) { return ::SetPixel(m_hDC, x, y, cr); }
    COLORREF SetPixel(POINT pt, COLORREF cr) { return SetPixel(pt.x, pt.y, cr); }
    BOOL SetPixelV(int x, int y, COLORREF cr) { return ::SetPixelV(m_hDC, x, y, cr); }
    // pSrcDC may be null for raster operations that use no source, such as PATCOPY or BLACKNESS.
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwRop) {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
    }
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }

    // Text.
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }
    // Passes the stored length, so the text needs no search for a terminator.
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
        return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    // An nCount of -1 means text that ends in a null character. With DT_CALCRECT nothing is drawn
    // and lpRect receives the size needed.
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
        return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat) { return DrawText(str, str.GetLength(), lpRect, nFormat); }
    // Measures a single line in logical units with the current font; line breaks are not
    // interpreted. A failed call returns 0 by 0.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const {
        SIZE s{};
        ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &s);
        return s;
    }
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }

protected:
    // The common path of the SelectObject overloads and SelectStockObject: it keeps the records
    // that DeleteObject and RestoreOriginalObjects depend on. Null means that nothing was
    // selected.
    HGDIOBJ Select(HGDIOBJ hObject);
    // Objects selected before this wrapper's first selection, by kind
    // (pen, brush, font, bitmap, palette).
    HGDIOBJ m_hOriginal[5] = {};
};

// A scoped selection: selects in the constructor, puts the previous object
// back in the destructor.
class CDCSelect {
public:
    // Selects directly through GDI, so the DC's records do not see it. Declare it after the object
    // it selects: locals are destroyed in reverse order, and the object is then out of the DC
    // before it is deleted.
    CDCSelect(CDC& dc, CGdiObject& obj) : m_dc(dc), m_hOld(::SelectObject(dc.m_hDC, obj.m_hObject)) {}
    CDCSelect(CDC& dc, HGDIOBJ hObject) : m_dc(dc), m_hOld(::SelectObject(dc.m_hDC, hObject)) {}
    // A null m_hOld means that the selection failed and there is nothing to put back. Nested
    // selections of one kind must end in reverse order, as scopes do.
    ~CDCSelect() { if (m_hOld) ::SelectObject(m_dc.m_hDC, m_hOld); }
    // A copy would put the old object back a second time, perhaps over a newer selection.
    CDCSelect(const CDCSelect&) = delete;
    CDCSelect& operator=(const CDCSelect&) = delete;

private:
    // A reference, read again in the destructor, so the DC must outlive the selection.
    CDC& m_dc;
    HGDIOBJ m_hOld;
};

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    // Runs before the CDC destructor, which calls DeleteDC on a handle that is still set; a DC
    // that must be released in another way has to be given up here.
    ~CClientDC() override;
protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;
protected:
    HWND m_hWnd;
};

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    // The structure that BeginPaint fills and EndPaint takes; its rcPaint is the part to redraw.
    PAINTSTRUCT m_ps;
protected:
    HWND m_hWnd;
};

// Temporary wrappers made by FromHandle are freed here (called at idle),
// unless the maps are locked: a modal loop that keeps temporaries across its
// own idle time locks them for its duration.
void AfxDeleteTempMaps();
// Locks are counted, so each call needs its own AfxUnlockTempMaps; until the last one,
// AfxDeleteTempMaps does nothing and temporaries pile up.
void AfxLockTempMaps();
// Unlocks; when the last lock goes and bDeleteTemps, frees the temporaries.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps = TRUE);
// Registers a function that frees one kind of temporary wrapper.
void AfxRegisterTempMapCleaner(void (*pfn)());
