/*
 * Lays out up to two photos on a white sheet and shows the result scaled into a button window. The
 * setters store a choice; RenderSheet then plans the cells, and DrawGroup fetches a turned and
 * cropped photo from Prepared, scales it once and stamps it into the group's cells. ComposeSheet
 * renders at print size for the caller, and PaintPreview renders at the same size and scales down.
 * Both write into the one m_pSheet, so a sheet returned by ComposeSheet holds only until the next
 * render, a repaint included. The photos are borrowed.
 */
#include "LayoutSheetWnd.h"

#include "dialogs/IdPhotoSheet.h"
#include "document/AffineResample.h"
#include "document/PictureForFormat.h"
#include "imagelib/DibImage.h"


BEGIN_MESSAGE_MAP(CLayoutSheetWnd, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// A photo that can be drawn; one without pixels counts as none.
CDibImage* Drawable(CDibImage* photo)
{
    return photo && photo->IsValid() && photo->GetWidth() > 0 && photo->GetHeight() > 0 ? photo : nullptr;
}

// A 24-bit section of width x height selected into a memory DC, with the
// cut-line pen; everything is selected out before it is deleted.
class CSheetSection {
public:
    // Each failed step leaves m_oldBitmap or m_oldPen null, which is what Ready tests; the
    // destructor frees whatever had been made by then.
    CSheetSection(int width, int height) : m_screen(::GetDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        if (width > 0 && height > 0)
            m_section = ::CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_section) return;
        m_dc = ::CreateCompatibleDC(m_screen);
        m_pen = ::CreatePen(PS_SOLID, 2, RGB(0xC0, 0xC0, 0xC0));
        if (!m_dc || !m_pen) return;
        m_oldBitmap = ::SelectObject(m_dc, m_section);
        m_oldPen = ::SelectObject(m_dc, m_pen);
        const RECT all{0, 0, width, height};
        ::FillRect(m_dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~CSheetSection()
    {
        if (m_oldPen) ::SelectObject(m_dc, m_oldPen);
        if (m_oldBitmap) ::SelectObject(m_dc, m_oldBitmap);
        if (m_dc) ::DeleteDC(m_dc);
        if (m_section) ::DeleteObject(m_section);
        if (m_pen) ::DeleteObject(m_pen);
        ::ReleaseDC(nullptr, m_screen);
    }
    CSheetSection(const CSheetSection&) = delete;
    CSheetSection& operator=(const CSheetSection&) = delete;

    bool Ready() const { return m_oldBitmap && m_oldPen; }
    HDC Dc() const { return m_dc; }
    // The section's pixels, once drawing is done.
    void CopyTo(CDibImage& image)
    {
        ::GdiFlush();
        ::SelectObject(m_dc, m_oldBitmap);
        // The bitmap leaves the DC before its pixels are read, as GDI wants for reading a bitmap's
        // bits. Clearing the handle keeps the destructor from selecting it out again and makes
        // Ready false: drawing has to be finished before this call.
        m_oldBitmap = nullptr;
        image.CreateFromHBITMAP(m_section);
    }

private:
    HDC m_screen;
    HBITMAP m_section = nullptr;
    HDC m_dc = nullptr;
    HPEN m_pen = nullptr;
    HGDIOBJ m_oldBitmap = nullptr, m_oldPen = nullptr;
};

}  // namespace

CLayoutSheetWnd::CLayoutSheetWnd() : m_background(RGB(0x80, 0x80, 0x80)), m_pSheet(new CDibImage) {}

CLayoutSheetWnd::~CLayoutSheetWnd()
{
    m_canvas.Drop();
    delete m_pSheet;
}

void CLayoutSheetWnd::ForgetPrepared()
{
    // Both caches are emptied together because ready can point at a picture in m_turned.
    for (PreparedPhoto& p : m_prepared) {
        p.source = nullptr;
        p.ready = nullptr;
        p.image.Destroy();
    }
    for (TurnedPhoto& t : m_turned) {
        t.source = nullptr;
        t.image.Destroy();
    }
}

// A photo handed again may have been cropped in place: prepared anew.
void CLayoutSheetWnd::SetPhoto1(CDibImage* photo)
{
    ForgetPrepared();
    m_pPhoto1 = photo;
    Changed();
}

void CLayoutSheetWnd::SetPhoto2(CDibImage* photo)
{
    ForgetPrepared();
    m_pPhoto2 = photo;
    Changed();
}

void CLayoutSheetWnd::SetCutLines(BOOL on)
{
    m_bCutLines = on;
    Changed();
}

void CLayoutSheetWnd::SetFitMode(int mode)
{
    // No ForgetPrepared here: the fit mode is part of the key Prepared compares, so an entry made
    // for another mode simply fails to match.
    m_nFitMode = mode;
    Changed();
}

void CLayoutSheetWnd::SetLayoutStyle(int style)
{
    m_nLayoutStyle = style >= 0 && style < kLayoutStyles ? style : 0;
    Changed();
}

void CLayoutSheetWnd::SetResolution(int dpi)
{
    m_nResolution = ClampSheetDpi(dpi);
    Changed();
}

CDibImage* CLayoutSheetWnd::ComposeSheet()
{
    const SIZE size = SheetPrintSize(m_nLayoutStyle, m_nResolution);
    return RenderSheet(size.cx, size.cy, TRUE);
}

CDibImage* CLayoutSheetWnd::RenderSheet(int width, int height, BOOL withCutLines)
{
    CSheetSection section(width, height);
    if (!section.Ready()) {
        // Without a drawing surface the result is an empty picture, not null, so it is IsValid
        // that tells success.
        m_pSheet->Destroy();
        return m_pSheet;
    }
    const SheetPlan plan = PlanSheet(m_nLayoutStyle, width, height, m_nResolution);
    CDibImage* one = Drawable(m_pPhoto1);
    CDibImage* two = Drawable(m_pPhoto2);
    // A single photo fills both groups.
    DrawGroup(section.Dc(), 0, one ? one : two, plan.groups[0]);
    DrawGroup(section.Dc(), 1, two ? two : one, plan.groups[1]);
    if (withCutLines && m_bCutLines)
        for (const SheetLine& line : plan.lines) {
            ::MoveToEx(section.Dc(), line.x0, line.y0, nullptr);
            ::LineTo(section.Dc(), line.x1, line.y1);
        }
    section.CopyTo(*m_pSheet);
    return m_pSheet;
}

CDibImage* CLayoutSheetWnd::Turned(CDibImage* photo)
{
    for (TurnedPhoto& t : m_turned)
        if (t.source == photo && t.image.IsValid()) return &t.image;
    // A photo needs one turn at most (a square one none): one slot a photo.
    TurnedPhoto& t = m_turned[m_turned[0].source && m_turned[0].source != photo ? 1 : 0];
    // Slot 0 is taken when it is free or already this photo's, else slot 1: with A in slot 0, B
    // goes to slot 1. The source is cleared first, so a failed turn leaves a slot that matches no
    // photo.
    t.source = nullptr;
    if (!photo->RotateLeft(&t.image) || !t.image.IsValid()) return nullptr;
    t.source = photo;
    return &t.image;
}

// As PreparePhoto on a full copy, without copying what is kept whole.
CDibImage* CLayoutSheetWnd::Prepared(int group, CDibImage* photo, const CellGroup& cells)
{
    // One entry a group, not a photo: a single photo in both groups is prepared for each group's
    // own cells.
    PreparedPhoto& p = m_prepared[group];
    if (p.source == photo && p.n == cells.n && p.d == cells.d && p.landscape == cells.landscape &&
        p.fitMode == m_nFitMode && p.ready)
        return p.ready;
    // The entry stays unmatched until source is set at the end, so each early return below makes
    // the next call prepare again.
    p.source = nullptr;
    p.ready = nullptr;
    CDibImage* base = photo;
    if (PhotoNeedsTurn(int(photo->GetWidth()), int(photo->GetHeight()), cells.landscape)) base = Turned(photo);
    if (!base) return nullptr;
    const int w = int(base->GetWidth()), h = int(base->GetHeight());
    const RECT keep = m_nFitMode == 1 ? PhotoCropRect(w, h, cells.n, cells.d, cells.landscape) : RECT{0, 0, w, h};
    if (keep.left == 0 && keep.top == 0 && keep.right == w && keep.bottom == h) {
        p.image.Destroy();
        p.ready = base;
    } else {
        if (!base->Crop(keep, &p.image) || !p.image.IsValid()) return nullptr;
        p.ready = &p.image;
    }
    // The sheet is paper: the photo lies on it as it shows, what it shows
    // see-through taking the sheet's white, never the colours it hides.
    CDibImage onWhite;
    CDibImage* shown = ShownOnWhite(*p.ready, onWhite);
    if (!shown) return nullptr;
    if (shown == &onWhite) {
        // onWhite ends with this call, so its pixels move into the entry before ready points at
        // them.
        p.image.Transfer(onWhite);
        p.ready = &p.image;
    }
    p.source = photo;
    p.n = cells.n;
    p.d = cells.d;
    p.fitMode = m_nFitMode;
    p.landscape = cells.landscape;
    return p.ready;
}

// The prepared photo scaled once to the first cell and drawn at every cell.
void CLayoutSheetWnd::DrawGroup(HDC dc, int group, CDibImage* photo, const CellGroup& cells)
{
    if (!photo || cells.cells.empty()) return;
    CDibImage* prepared = Prepared(group, photo, cells);
    if (!prepared) return;
    // The first cell's size stands for the whole group; a cell of another size is still filled, as
    // Draw is given each cell's own extent.
    const RECT& first = cells.cells.front();
    CDibImage cell;
    ScaleIntoCell(prepared, &cell, first.left, first.top, first.right, first.bottom);
    if (!cell.IsValid()) return;
    for (const RECT& c : cells.cells) cell.Draw(dc, c.left, c.top, c.right - c.left, c.bottom - c.top);
}

void CLayoutSheetWnd::PreparePhoto(CDibImage* photo, int n, int d, BOOL landscape, int fitMode)
{
    if (!Drawable(photo)) return;
    if (PhotoNeedsTurn(int(photo->GetWidth()), int(photo->GetHeight()), landscape != FALSE)) photo->RotateLeft();
    if (fitMode != 1) return;
    // Read after the turn, which swaps width and height: the crop has to be worked out on the
    // turned photo.
    const int w = int(photo->GetWidth()), h = int(photo->GetHeight());
    const RECT keep = PhotoCropRect(w, h, n, d, landscape != FALSE);
    if (keep.left != 0 || keep.top != 0 || keep.right != w || keep.bottom != h) photo->Crop(keep);
}

void CLayoutSheetWnd::ScaleIntoCell(CDibImage* source, CDibImage* target, int left, int top, int right, int bottom)
{
    if (!Drawable(source) || !target) return;
    // Width and height scale apart: a 300 x 400 source in a cell 150 wide and 100 high gets 0.5
    // and 0.25, so proportions hold only if the source already has the cell's. The rectangle's
    // position is unused beyond its size; the target starts at its own origin.
    const float m[6] = {float(double(right - left) / source->GetWidth()), 0.0f, 0.0f,
                        float(double(bottom - top) / source->GetHeight()), 0.0f, 0.0f};
    TransformImage(source, target, m, kAffineBicubic);
}

RECT CLayoutSheetWnd::FitSheetRect(int left, int top, int right, int bottom, int width, int height)
{
    // The :: picks the free function of the same name; without it this would call itself for ever.
    return ::FitSheetRect(left, top, right, bottom, width, height);
}

void CLayoutSheetWnd::OnPaint()
{
    m_canvas.PaintWindow(*this, [this](CDC& dc, const CRect& client) { PaintPreview(dc, client); });
}

void CLayoutSheetWnd::PaintPreview(CDC& dc, const CRect& client)
{
    dc.FillRect(&client, &m_background);
    dc.Draw3dRect(&client, RGB(0x60, 0x60, 0x60), RGB(0x60, 0x60, 0x60));
    // Emptied first: without a photo no earlier sheet's place is left behind.
    m_previewRect = RECT{};
    if (!Drawable(m_pPhoto1) && !Drawable(m_pPhoto2)) return;
    CRect area = client;
    area.DeflateRect(1, 1);
    const SIZE size = SheetPrintSize(m_nLayoutStyle, m_nResolution);
    m_previewRect = FitSheetRect(area.left, area.top, area.right, area.bottom, size.cx, size.cy);
    const RECT& r = m_previewRect;
    if (r.right <= r.left || r.bottom <= r.top) return;
    // Rendered without lines: at one sixth of its size a 2-pixel line would shrink to a third of a
    // pixel. They are drawn afterwards, 1 pixel wide, on the scaled preview.
    CDibImage* sheet = RenderSheet(size.cx, size.cy, FALSE);
    CDibImage shown;
    ScaleIntoCell(sheet, &shown, r.left, r.top, r.right, r.bottom);
    shown.Draw(dc.m_hDC, r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (!m_bCutLines) return;
    CPen pen(PS_SOLID, 1, RGB(0xC0, 0xC0, 0xC0));
    CDCSelect selected(dc, pen);
    for (const SheetLine& line : PreviewLines(m_nLayoutStyle, r)) {
        dc.MoveTo(line.x0, line.y0);
        dc.LineTo(line.x1, line.y1);
    }
}
