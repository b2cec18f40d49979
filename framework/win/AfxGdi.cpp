/*
 * Turns raw GDI handles into wrapper objects and tracks which wrapper owns a handle and which DC
 * it is selected in. For GDI objects, FromHandle looks for the owning wrapper, then for a
 * temporary one, and makes a temporary if neither exists. Select records the object a DC held
 * first and the DC an object went into; DeleteObject and DeleteDC use these records to put the
 * original back before the handle is destroyed. AfxDeleteTempMaps runs the registered cleaners
 * unless a lock is held, so a temporary pointer must not be kept past that call.
 */
#include "win/AfxGdi.h"

#include <unordered_map>
#include <vector>

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

namespace {

// A function-local static is built on first use, so a cleaner can be registered from any static
// initializer without depending on the order of initialization.
std::vector<void (*)()>& Cleaners() {
    static std::vector<void (*)()> v;
    return v;
}

// Permanent wrappers (objects that own their handle), by handle.
std::unordered_map<HGDIOBJ, CGdiObject*>& PermanentGdi() {
    static std::unordered_map<HGDIOBJ, CGdiObject*> m;
    return m;
}

// Which framework DC an object was last selected into.
std::unordered_map<HGDIOBJ, CDC*>& SelectedIn() {
    static std::unordered_map<HGDIOBJ, CDC*> m;
    return m;
}

// Gives the slot of an object in CDC::m_hOriginal. Regions and invalid handles give -1 and so are
// never remembered as originals; the handle must still be alive when this is called.
int KindOf(HGDIOBJ h) {
    switch (::GetObjectType(h)) {
    case OBJ_PEN: case OBJ_EXTPEN: return 0;
    case OBJ_BRUSH: return 1;
    case OBJ_FONT: return 2;
    case OBJ_BITMAP: return 3;
    case OBJ_PAL: return 4;
    default: return -1;
    }
}

// The inverse of KindOf, for GetCurrentObject: both must keep the same order, so that a font is 2
// here and there.
const DWORD kObjType[5] = {OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_BITMAP, OBJ_PAL};

// Temporary wrappers of one type, freed by AfxDeleteTempMaps.
template <class T, class H>
struct TempMap {
    static std::unordered_map<H, T*>& Map() {
        static std::unordered_map<H, T*> m;
        return m;
    }
    static void Clean() {
        for (auto& kv : Map()) {
            // Clearing the handle first makes the wrapper's destructor find nothing to delete;
            // otherwise freeing a temporary would destroy somebody else's object.
            kv.second->m_hObject = nullptr;
            delete kv.second;
        }
        Map().clear();
    }
    static T* Get(H h) {
        if (!h) return nullptr;
        auto it = PermanentGdi().find((HGDIOBJ)h);
        if (it != PermanentGdi().end()) {
            // A handle owned by a wrapper of another class fails the cast and gets a temporary of
            // type T instead.
            if (T* p = dynamic_cast<T*>(it->second)) return p;
        }
        auto& m = Map();
        auto t = m.find(h);
        if (t != m.end()) return t->second;
        // The static initializer runs once for each instantiation, so each map registers its
        // cleaner a single time, and only if it is ever used.
        static bool registered = (AfxRegisterTempMapCleaner(&Clean), true);
        (void)registered;
        T* p = new T;
        p->m_hObject = (HGDIOBJ)h;  // not owned: never deleted through the wrapper
        m[h] = p;
        return p;
    }
};

struct TempDCMap {
    static std::unordered_map<HDC, CDC*>& Map() {
        static std::unordered_map<HDC, CDC*> m;
        return m;
    }
    static void Clean() {
        for (auto& kv : Map()) {
            // With m_hDC null, the CDC destructor skips DeleteDC and the borrowed DC stays alive.
            kv.second->m_hDC = kv.second->m_hAttribDC = nullptr;
            delete kv.second;
        }
        Map().clear();
    }
};

}  // namespace

void AfxRegisterTempMapCleaner(void (*pfn)()) { Cleaners().push_back(pfn); }

namespace {
int& TempMapLocks() {
    static int n = 0;
    return n;
}
}  // namespace

void AfxDeleteTempMaps() {
    if (TempMapLocks() > 0) return;
    for (auto pfn : Cleaners()) pfn();
}

void AfxLockTempMaps() { ++TempMapLocks(); }

// Locks nest: after two locks the first unlock returns FALSE and frees nothing, the second returns
// TRUE. An unlock without a lock returns FALSE and leaves the count at zero.
BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
    if (TempMapLocks() > 0 && --TempMapLocks() == 0) {
        if (bDeleteTemps) AfxDeleteTempMaps();
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------- CGdiObject ---

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) { return TempMap<CGdiObject, HGDIOBJ>::Get(h); }
CPen* CPen::FromHandle(HPEN h) { return TempMap<CPen, HPEN>::Get(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return TempMap<CBrush, HBRUSH>::Get(h); }
CFont* CFont::FromHandle(HFONT h) { return TempMap<CFont, HFONT>::Get(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return TempMap<CBitmap, HBITMAP>::Get(h); }
CPalette* CPalette::FromHandle(HPALETTE h) { return TempMap<CPalette, HPALETTE>::Get(h); }
CRgn* CRgn::FromHandle(HRGN h) { return TempMap<CRgn, HRGN>::Get(h); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    // A failed create call passes null and stops here, so the wrapper keeps the object it had.
    if (!hObject) return FALSE;
    if (m_hObject) DeleteObject();
    m_hObject = hObject;
    m_bStock = false;
    PermanentGdi()[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) {
        auto it = PermanentGdi().find(h);
        // Another wrapper may have attached the same handle later, as with shared system colour
        // brushes; its entry must stay.
        if (it != PermanentGdi().end() && it->second == this) PermanentGdi().erase(it);
    }
    m_hObject = nullptr;
    m_bStock = false;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // The flag is read before Detach, which clears it. The deselection then comes before
    // ::DeleteObject, because GDI objects must not be deleted while selected in a DC.
    bool stock = m_bStock;
    HGDIOBJ h = Detach();
    if (stock) return TRUE;
    auto sel = SelectedIn().find(h);
    if (sel != SelectedIn().end()) sel->second->Deselect(h);
    return ::DeleteObject(h);
}

BOOL CGdiObject::CreateStockObject(int nIndex) {
    HGDIOBJ h = ::GetStockObject(nIndex);
    if (!h) return FALSE;
    if (m_hObject) DeleteObject();
    // Set directly rather than through Attach: a stock handle is shared, so no single wrapper is
    // entered as its owner.
    m_hObject = h;
    m_bStock = true;
    return TRUE;
}

BOOL CBrush::MarkStock() {
    m_bStock = true;  // system colour brushes belong to the system: never deleted
    return TRUE;
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return pBitmap && Attach(::CreatePatternBrush((HBITMAP)pBitmap->m_hObject));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    if (lpszFaceName) lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    // The size is in tenths of a point and an inch has 72 points, hence 720: at 96 dpi, size 120
    // gives 96 * 120 / 720 = 16 pixels.
    POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), nPointSize, 720)};
    POINT org = {0, 0};
    if (pDC) {
        ::DPtoLP(hDC, &pt, 1);
        ::DPtoLP(hDC, &org, 1);
    }
    // Subtracting the converted origin leaves only the scale of the mapping mode, and abs covers
    // modes whose y axis points up. A negative height asks for character height instead of cell
    // height.
    lf.lfHeight = -abs(pt.y - org.y);
    if (!pDC) ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
    return Attach(::LoadBitmapW(::GetModuleHandleW(nullptr), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    BOOL ok = Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
    if (!pDC) ::ReleaseDC(nullptr, hDC);
    return ok;
}

CSize CBitmap::GetBitmapDimension() const {
    SIZE s{};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &s);
    return s;
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC) {
    HDC hDC = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    BOOL ok = Attach(::CreateHalftonePalette(hDC));
    if (!pDC) ::ReleaseDC(nullptr, hDC);
    return ok;
}

BOOL CRgn::CreateFromPath(CDC* pDC) { return pDC && Attach(::PathToRegion(pDC->m_hDC)); }

// ----------------------------------------------------------------- CDC ---

CDC::~CDC() {
    if (m_hDC) DeleteDC();
}

// Looks only among temporaries: the handle of an existing CDC gives a second wrapper with its own
// record of original objects.
CDC* CDC::FromHandle(HDC hDC) {
    if (!hDC) return nullptr;
    auto& m = TempDCMap::Map();
    auto it = m.find(hDC);
    if (it != m.end()) return it->second;
    static bool registered = (AfxRegisterTempMapCleaner(&TempDCMap::Clean), true);
    (void)registered;
    CDC* p = new CDC;
    p->m_hDC = p->m_hAttribDC = hDC;
    m[hDC] = p;
    return p;
}

BOOL CDC::Attach(HDC hDC) {
    if (!hDC) return FALSE;
    m_hDC = m_hAttribDC = hDC;
    for (auto& h : m_hOriginal) h = nullptr;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    // The map is keyed by object, so the whole of it is searched for this DC. Without this, a
    // later DeleteObject would call Deselect on a wrapper that no longer has the DC.
    for (auto it = SelectedIn().begin(); it != SelectedIn().end();) {
        if (it->second == this) it = SelectedIn().erase(it);
        else ++it;
    }
    for (auto& o : m_hOriginal) o = nullptr;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData) {
    return Attach(::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEW*)lpInitData));
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Must come before Detach, which forgets both the DC handle and the originals.
    RestoreOriginalObjects();
    return ::DeleteDC(Detach());
}

HGDIOBJ CDC::Select(HGDIOBJ hObject) {
    if (!m_hDC || !hObject) return nullptr;
    int kind = KindOf(hObject);
    HGDIOBJ old = ::SelectObject(m_hDC, hObject);
    if (!old || old == HGDI_ERROR) return nullptr;
    if (kind >= 0 && kind < 4) {
        // Only the first selection fills the slot. Selecting pen A and then pen B over default pen
        // P keeps P, not A.
        if (!m_hOriginal[kind]) m_hOriginal[kind] = old;
        auto it = SelectedIn().find(old);
        // The old entry goes before the new one is written, so reselecting the same object still
        // leaves it recorded.
        if (it != SelectedIn().end() && it->second == this) SelectedIn().erase(it);
        SelectedIn()[hObject] = this;
    }
    return old;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    if (!pPalette) return nullptr;
    HPALETTE old = ::SelectPalette(m_hDC, (HPALETTE)pPalette->m_hObject, bForceBackground);
    if (old) {
        if (!m_hOriginal[4]) m_hOriginal[4] = old;
        auto it = SelectedIn().find(old);
        if (it != SelectedIn().end() && it->second == this) SelectedIn().erase(it);
        SelectedIn()[pPalette->m_hObject] = this;
    }
    return CPalette::FromHandle(old);
}

void CDC::Deselect(HGDIOBJ hObject) {
    int kind = KindOf(hObject);
    // Checks what the DC really holds: if another object of this kind has replaced hObject, the DC
    // is left as it is and only the record goes.
    if (kind >= 0 && m_hDC && m_hOriginal[kind] && ::GetCurrentObject(m_hDC, kObjType[kind]) == hObject) {
        if (kind == 4) ::SelectPalette(m_hDC, (HPALETTE)m_hOriginal[4], FALSE);
        else ::SelectObject(m_hDC, m_hOriginal[kind]);
    }
    auto it = SelectedIn().find(hObject);
    if (it != SelectedIn().end() && it->second == this) SelectedIn().erase(it);
}

void CDC::RestoreOriginalObjects() {
    if (!m_hDC) return;
    for (int k = 0; k < 5; ++k) {
        if (!m_hOriginal[k]) continue;
        if (k == 4) ::SelectPalette(m_hDC, (HPALETTE)m_hOriginal[k], FALSE);
        else ::SelectObject(m_hDC, m_hOriginal[k]);
        // An empty slot lets the next selection record a fresh original.
        m_hOriginal[k] = nullptr;
    }
    for (auto it = SelectedIn().begin(); it != SelectedIn().end();) {
        if (it->second == this) it = SelectedIn().erase(it);
        else ++it;
    }
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    // An opaque ExtTextOut without text paints the rectangle in the background colour, so no brush
    // is needed; the old colour is put back afterwards.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    RECT r = {x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the second colour.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // A width of -1 draws inward from the outer edge: with x 10 and cx 20 the strip lies between
    // 30 and 29, the last column inside the rectangle.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

