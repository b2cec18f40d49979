/*
 * Keeps a layer's source picture and draws it through the layer's matrix and then the owner's view
 * matrix into a display picture. Drawing goes from the source to its as-shown form, then to a
 * cached placed picture, and last to the display; a shrinking zoom may skip the placed step. Edits
 * either swap in another source or run a function on the source's own pixels, both between
 * BeginUndo and EndUndo. Sources are shared with undo states by reference, while the display and
 * the cached pictures belong to the layer alone. Whoever changes source pixels must drop the
 * caches, and ticks with a dirty flag tell when the display is stale.
 */
#include "ImageLayer.h"

#include "AffineMatrix.h"
#include "AffineResample.h"
#include "ContentMap.h"
#include "DibImage.h"
#include "ImageCopy.h"
#include "ImageLoader.h"
#include "LayerRender.h"
#include "LayerStack.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {

const wchar_t kCaptionOpacity[] = L"设置透明度";

RECT ImageRect(const CDibImage* image)
{
    RECT r = {0, 0, LONG(image->GetWidth()), LONG(image->GetHeight())};
    return r;
}

}  // namespace

CImageLayer::CImageLayer(int id, const CDibImage* image) : CLayer(id)
{
    // CopyLayerImage gives null for an invalid picture or when memory runs out; the layer then
    // exists without a source, which is why the methods below test m_pSource.
    TakeSource(CopyLayerImage(image));
}

CImageLayer::CImageLayer(int id, const CString& path, CString* error) : CLayer(id)
{
    CDibImage* loaded = new CDibImage();
    if (!LoadImageFile(loaded, path, 0, 0)) {
        // The error text is taken before the picture that reports it is deleted.
        if (error) *error = CString(loaded->GetLastError());
        delete loaded;
        return;
    }
    if (TakeSource(loaded)) m_strSourcePath = path;
}

CImageLayer::~CImageLayer()
{
    // Undo states may still refer to the source, so it is released rather than deleted. The other
    // two are never shared with them.
    ReleaseImage(m_pSource);
    delete m_pDisplay;
    delete m_pPlaced;
}

BOOL CImageLayer::TakeSource(CDibImage* source)
{
    // No display copy yet: the first drawing renders its own, so a large
    // photo is not copied whole on its way to the first paint.
    if (!source) return FALSE;
    // The layer takes over the pointer itself, without a copy; the caller must not delete it
    // afterwards.
    m_pSource = source;
    m_rcBounds = ImageRect(source);
    return TRUE;
}

CDibImage* CImageLayer::GetDisplayImage()
{
    // Only a layer not drawn yet gets a plain copy of its source here. After a drawing this
    // returns the rendered picture, with zoom and opacity in it. Null when there is no source or
    // the copy fails.
    if (!m_pDisplay && m_pSource) m_pDisplay = CopyLayerImage(m_pSource);
    return m_pDisplay;
}

BOOL CImageLayer::SetOpacity(BYTE opacity, BOOL commit)
{
    // A repeated preview changes nothing, but a commit must go on even at the same value: the
    // preview before it has already set m_nShownOpacity, and no undo step exists yet.
    if (opacity == m_nShownOpacity && !commit) return TRUE;
    // Zero is raised to 1, so the opacity baked into a background below, from which later scaling
    // starts, does not become 0.
    if (opacity == 0) opacity = 1;
    if (!commit) {
        m_nShownOpacity = opacity;
        Touch();
        return TRUE;
    }
    const int flags = kUndoOpacity | kUndoImage;
    if (IsBackground()) {
        // The opacity lives in the background's own pixels, so that every
        // command and output sees it.
        CDibImage* baked = m_pSource ? CopyLayerImage(m_pSource) : nullptr;
        // The scaling runs on a copy before the undo step begins, so a failure leaves pixels,
        // opacity and history as they were. It goes from the opacity already baked in to the new
        // one, not from full opacity.
        if (!baked || !ScaleImageAlpha(baked, opacity, m_nBakedOpacity)) {
            delete baked;
            if (m_pOwner) m_pOwner->SetLastError(kLayerOutOfMemoryText);
            return FALSE;
        }
        CLayerUndoRecord* record = BeginUndo(flags);
        // The undo step begins before this release, so that its state can hold the old source by a
        // reference of its own.
        ReleaseImage(m_pSource);
        m_pSource = baked;
        DropDrawingCache();
        if (m_pOwner) m_pOwner->AddObjectRef(baked);
        m_nOpacity = opacity;
        m_nBakedOpacity = opacity;
        m_nShownOpacity = opacity;
        EndUndo(record, kCaptionOpacity, flags);
    } else {
        // Above the background the opacity stays a number applied while rendering; the source's
        // pixels and m_nBakedOpacity are not touched.
        CLayerUndoRecord* record = BeginUndo(flags);
        m_nOpacity = opacity;
        m_nShownOpacity = opacity;
        EndUndo(record, kCaptionOpacity, flags);
    }
    m_bDirty = TRUE;
    Touch();
    return TRUE;
}

// Matrix, scale and rotation are reset together because they describe the same placement. No undo
// step is made here.
void CImageLayer::ResetTransform()
{
    m_matrix = LayerMatrix();
    m_displayMatrix = LayerMatrix();
    m_fScale = 1.0f;
    m_fRotation = 0.0f;
    m_bDirty = TRUE;
    Touch();
}

void CImageLayer::GetBounds(RECT* out)
{
    // The bounds are worked out anew from the source's size and the matrix and stored in
    // m_rcBounds as well, so a call with a null out serves to refresh that field. Without a source
    // they are empty.
    RECT r = {0, 0, 0, 0};
    if (m_pSource) {
        r = ImageRect(m_pSource);
        LayerRectBounds(&r, m_matrix);
    }
    m_rcBounds = r;
    if (out) *out = r;
}

void CImageLayer::GetDisplayBounds(RECT* out)
{
    // Without an owner there is no view matrix to go through, so the unzoomed bounds are given.
    if (!m_pOwner || !m_pSource) {
        GetBounds(out);
        return;
    }
    RECT bounds;
    GetBounds(&bounds);
    ShownMatrix(bounds, out);
}

BOOL CImageLayer::HitTest(int x, int y)
{
    RECT r;
    GetBounds(&r);
    // The test is on the bounding rectangle, not on alpha: the empty corners around a turned
    // picture count as hits. The right and bottom edges are outside.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void CImageLayer::RefreshFromSource()
{
    // For use after the source's pixels were written directly: the cached pictures still hold the
    // old pixels and must go before the next drawing.
    if (!m_pSource) return;
    GetBounds(nullptr);
    DropDrawingCache();
    m_bDirty = TRUE;
    Touch();
}

void CImageLayer::SaveState(int flags, CLayerState* state)
{
    CLayer::SaveState(flags, state);
    if ((flags & kUndoImage) && m_pSource) {
        // The state refers to the picture itself, not to a copy. Pixels changed in place therefore
        // change under earlier states too, which is why such a step records functions to run
        // instead.
        state->m_pImage = m_pSource;
        if (m_pOwner) m_pOwner->AddObjectRef(m_pSource);
        state->m_nClrImportant = m_pSource->GetClrImportant();
    }
}

void CImageLayer::RestoreState(int flags, CLayerState* state)
{
    // An in-place step puts back neither another picture nor another place
    // or opacity: the display copy can follow it.
    bool follow = (flags & kUndoInPlace) && state->m_pImage == m_pSource && DisplayIsCurrentCopy() &&
                  std::equal(std::begin(m_matrix.m), std::end(m_matrix.m), state->m_matrix.m) &&
                  m_nShownOpacity == state->m_nOpacity &&
                  m_nBakedOpacity == (IsBackground() ? state->m_nOpacity : 255);
    // The comparison above reads the values from before the restore, so it has to stay ahead of
    // this call.
    CLayer::RestoreState(flags, state);
    // Only a different picture is swapped in. The state keeps its own reference, so the layer adds
    // another one for itself.
    if ((flags & kUndoImage) && state->m_pImage && state->m_pImage != m_pSource) {
        ReleaseImage(m_pSource);
        m_pSource = state->m_pImage;
        DropDrawingCache();
        m_pSource->SelectionDelete();
        if (m_pOwner) m_pOwner->AddObjectRef(m_pSource);
    }
    // Here the state's picture is the current source, and the state's function brings its pixels
    // to that state.
    if ((flags & kUndoInPlace) && m_pSource && state->m_pChange) {
        // A restored picture comes back without a selection, as one swapped in does.
        // Without memory for a turn's block the picture stays as it is: the
        // history has moved all the same, and says so.
        if (!RunInPlace(state->m_pChange, follow, &follow) && m_pOwner)
            m_pOwner->SetLastError(kLayerOutOfMemoryText);
        m_pSource->SetClrImportant(state->m_nClrImportant);
        m_pSource->SelectionDelete();
    }
    m_nBakedOpacity = IsBackground() ? state->m_nOpacity : 255;
    m_nShownOpacity = state->m_nOpacity;
    SourceChanged(follow);
}

BOOL CImageLayer::SetImage(const CString& caption, const CDibImage* image)
{
    // An unusable image reaches AdoptImage as null, which fails with empty bounds, or merely
    // touches a layer that has no source either.
    if (!image || !image->IsValid()) return AdoptImage(caption, nullptr);
    if (image == m_pSource) return AdoptImage(caption, m_pSource);
    // The copy comes first: without memory for it nothing has changed yet.
    CDibImage* copy = CopyLayerImage(image);
    if (!copy) {
        if (m_pOwner) m_pOwner->SetLastError(kLayerOutOfMemoryText);
        return FALSE;
    }
    return AdoptImage(caption, copy);
}

// Takes over copy whatever the outcome: it becomes the source, or is deleted on failure. The
// caller must not use the pointer after FALSE.
BOOL CImageLayer::AdoptImage(const CString& caption, CDibImage* copy, const ContentMap* moved,
                             CLayerUndoRecord** made)
{
    if (made) *made = nullptr;
    // Handing back the current source must not reach the release below, which would give up the
    // picture still in use.
    if (copy == m_pSource) {
        Touch();
        return TRUE;
    }
    if (!copy || !copy->IsValid()) {
        delete copy;
        m_rcBounds = RECT{0, 0, 0, 0};
        Touch();
        return FALSE;
    }
    const bool resized = !m_pSource || copy->GetWidth() != m_pSource->GetWidth() ||
                         copy->GetHeight() != m_pSource->GetHeight();
    int flags = kUndoImage | kUndoBounds;
    if (IsBackground() && resized) flags |= kUndoCanvas;
    // A picture that changed size without saying how is taken to have grown
    // or shrunk around its middle.
    ContentMap map;
    // Layers above follow only the background, and a first picture has no old size to reckon from.
    // Without a map, going from 100 x 80 to 121 x 90 moves them by (10, 5), as 21 / 2 is
    // truncated.
    const bool carries = IsBackground() && m_pOwner && (moved || (resized && m_pSource));
    if (carries)
        map = moved ? *moved
                    : ContentMap::AroundMiddle(int(m_pSource->GetWidth()), int(m_pSource->GetHeight()),
                                               int(copy->GetWidth()), int(copy->GetHeight()));

    CLayerUndoRecord* record = BeginUndo(flags);
    if (carries && !m_pOwner->CarryLayers(map, record)) {
        // Without memory for the layers' places nothing has changed yet.
        record->m_nFlags = flags;
        m_pOwner->DeleteUndoRecord(record);
        delete copy;
        m_pOwner->SetLastError(kLayerOutOfMemoryText);
        return FALSE;
    }
    // The canvas is noted on both sides of ResizeCanvas, so the record holds the old and the new
    // rectangle.
    if (record && (flags & kUndoCanvas)) m_pOwner->GetCanvasRect(&record->m_rcCanvasBefore);
    ReleaseImage(m_pSource);
    m_pSource = copy;
    DropDrawingCache();
    if (m_pOwner) m_pOwner->AddObjectRef(copy);
    // The background stays at the canvas origin.
    if (IsBackground() && m_pOwner && resized) m_pOwner->ResizeCanvas(int(copy->GetWidth()), int(copy->GetHeight()));
    if (record && (flags & kUndoCanvas)) m_pOwner->GetCanvasRect(&record->m_rcCanvasAfter);
    if (resized) GetBounds(nullptr);
    // The step ends only after source, canvas and bounds are all in their new state, so that the
    // after state can take them.
    EndUndo(record, caption, flags);
    if (made) *made = record;
    m_bDirty = TRUE;
    Touch();
    return TRUE;
}

// Changes the source without copying it, so the undo step costs no second picture. The functions
// are kept in the record and run again on undo and redo, so they must give the same result each
// time.
BOOL CImageLayer::ChangeInPlace(const CString& caption, InPlaceChange change, InPlaceChange undo,
                                const ContentMap* moved)
{
    if (!change || !m_pSource || !m_pSource->IsValid()) return FALSE;
    const int flags = kUndoImage | kUndoBounds | kUndoInPlace;
    CLayerUndoRecord* record = BeginUndo(flags);
    // With an owner there is a record: the layers' places go into it.
    const bool carries = moved && IsBackground() && m_pOwner;
    // Asked before anything moves: carrying the layers or changing the source may move the ticks
    // this test compares.
    const bool displayFollows = DisplayIsCurrentCopy();
    bool follow = false;
    // The other layers are carried first because that can be taken back if the pixel change then
    // fails.
    bool changed = !carries || m_pOwner->CarryLayers(*moved, record);
    if (changed && !RunInPlace(change, displayFollows, &follow)) {
        if (carries) m_pOwner->PutCarriedLayers(*record, false);
        changed = false;
    }
    if (!changed) {
        if (record) {
            record->m_nFlags = flags;   // what its states hold, for their release
            m_pOwner->DeleteUndoRecord(record);
        }
        if (m_pOwner) m_pOwner->SetLastError(kLayerOutOfMemoryText);
        return FALSE;
    }
    if (record) {
        // With no undo function the change is taken as its own inverse, as a mirror is.
        record->m_before.m_pChange = undo ? undo : change;
        record->m_after.m_pChange = change;
    }
    EndUndo(record, caption, flags);
    SourceChanged(follow);
    return TRUE;
}

bool CImageLayer::RunInPlace(InPlaceChange change, bool displayFollows, bool* followed)
{
    *followed = false;
    const DWORD width = m_pSource->GetWidth(), height = m_pSource->GetHeight();
    if (!change(*m_pSource)) return false;
    DropDrawingCache();
    // At an unchanged size the same change can run on the display copy and save a new rendering;
    // if it fails there, the display is simply drawn again. A picture turned from 400 x 300 to 300
    // x 400 goes on to the canvas and bounds instead.
    if (m_pSource->GetWidth() == width && m_pSource->GetHeight() == height) {
        *followed = displayFollows && change(*m_pDisplay);
        return true;
    }
    if (IsBackground() && m_pOwner) m_pOwner->ResizeCanvas(int(m_pSource->GetWidth()), int(m_pSource->GetHeight()));
    GetBounds(nullptr);
    return true;
}

bool CImageLayer::DisplayIsCurrentCopy() const
{
    // True only when the display matches the source pixel for pixel: nothing has changed in layer
    // or stack since the drawing, and the whole matrix, view included, merely shifts by whole
    // pixels. At zoom 2 it is false.
    return m_pDisplay && m_pOwner && !m_bDirty && m_dwDrawnTick == m_dwChangeTick &&
           m_dwDrawnStackTick == m_pOwner->GetChangeTick() && IsWholePixelTranslation(m_displayMatrix);
}

void CImageLayer::SourceChanged(bool displayFollowed)
{
    // Touch comes first: taking over the new change tick afterwards marks a display that followed
    // as already drawn. In the other order it would count as stale.
    Touch();
    if (displayFollowed) m_dwDrawnTick = m_dwChangeTick;
    else m_bDirty = TRUE;
}

const CDibImage* CImageLayer::AsShown()
{
    // Once made, the converted picture is reused until DropDrawingCache resets it.
    return m_pAsShown ? m_pAsShown.get() : ReadAsShown(m_pSource, m_pAsShown);
}

bool CImageLayer::KeepsPlaced()
{
    // Matrices are compared exactly, and a picture placed by another one is freed at once. Changed
    // source pixels go unnoticed here; DropDrawingCache covers those.
    if (m_pPlaced && std::equal(std::begin(m_matrix.m), std::end(m_matrix.m), m_placedMatrix.m)) return true;
    delete m_pPlaced;
    m_pPlaced = nullptr;
    return false;
}

const CDibImage* CImageLayer::Placed(RECT* bounds)
{
    GetBounds(bounds);
    const CDibImage* source = AsShown();
    // A shift by whole pixels needs no resampling: the source serves as it is and the bounds carry
    // the shift. The result belongs to the layer in either case and must not be deleted or written
    // to.
    if (!source || IsWholePixelTranslation(m_matrix)) return source;
    if (KeepsPlaced()) return m_pPlaced;
    CDibImage* placed = new (std::nothrow) CDibImage();
    if (!placed) return nullptr;
    if (!RenderThroughMatrix(source, placed, m_matrix, kAffineBicubic)) {
        delete placed;
        return nullptr;
    }
    // KeepsPlaced has just freed any older picture, so nothing is lost by this assignment.
    m_pPlaced = placed;
    m_placedMatrix = m_matrix;
    return m_pPlaced;
}

bool CImageLayer::CopyPlaced(CDibImage* out)
{
    RECT bounds;
    const CDibImage* placed = Placed(&bounds);
    // Through no matrix: a copy, given an alpha plane where it has none.
    return placed && RenderThroughMatrix(placed, out, LayerMatrix(), kAffineBicubic);
}

LayerMatrix CImageLayer::ShownMatrix(const RECT& bounds, RECT* target) const
{
    // The placed picture goes through the view as the background does.
    LayerMatrix shown = LayerMatrix::Translation(float(bounds.left), float(bounds.top));
    // The shift to the bounds comes first, then the view. Bounds from (10, 20) to (110, 70) start
    // as a 100 x 50 rectangle at the origin and at zoom 2 end as (20, 40) to (220, 140).
    shown.Append(m_pOwner->GetViewMatrix());
    *target = RECT{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    LayerRectBounds(target, shown);
    return shown;
}

void CImageLayer::DropDrawingCache()
{
    // The display picture is kept, so callers must also mark it stale or show that it followed the
    // change.
    delete m_pPlaced;
    m_pPlaced = nullptr;
    m_pAsShown.reset();
}

// Renders the layer in its own placement, without the view, and with the committed opacity rather
// than a previewed one. out is written only on success.
BOOL CImageLayer::RenderTo(CDibImage* out)
{
    if (!out || !m_pSource || !m_pSource->IsValid()) return FALSE;
    CDibImage rendered;
    if (!CopyPlaced(&rendered)) return FALSE;
    if (m_nOpacity != 255) {
        // The float nearest 1/255 lies just above it: an opaque pixel gets
        // exactly the opacity.
        const float unit = 0.003921569f;
        BYTE* alpha = rendered.AlphaGetBits();
        const size_t count = size_t(rendered.GetWidth()) * rendered.GetHeight();
        // The product is truncated: alpha 128 at opacity 128 gives 16384 / 255 = 64.25, stored as
        // 64.
        for (size_t i = 0; i < count; ++i) alpha[i] = BYTE(int(float(alpha[i] * m_nOpacity) * unit));
    }
    out->Transfer(rendered);
    return TRUE;
}

BOOL CImageLayer::CopySelection(CDibImage* out)
{
    if (!out || !m_pSource || !m_pSource->IsValid()) return FALSE;
    out->Copy(*m_pSource);
    if (!out->IsValid()) return FALSE;
    // Without a selection the whole picture is the result.
    if (!m_pSource->SelectionIsValid()) return TRUE;
    RECT box;
    m_pSource->SelectionGetBox(box);
    // A picture with its own alpha keeps it inside the selection; one without gets 255 there.
    // Pixels outside become 0 in both cases.
    const bool hadAlpha = out->AlphaIsValid();
    if (!hadAlpha) {
        out->AlphaCreate();
        if (!out->AlphaIsValid()) return FALSE;
    }
    // Only the box is visited, since the crop below drops the rest.
    for (LONG y = box.bottom; y < box.top; ++y)
        for (LONG x = box.left; x < box.right; ++x) {
            const bool inside = m_pSource->SelectionIsInside(x, y);
            if (!inside) out->AlphaSet(x, y, 0);
            else if (!hadAlpha) out->AlphaSet(x, y, 255);
        }
    const LONG h = LONG(out->GetHeight());
    // The selection box counts rows from the bottom, the crop from the top: at height 100 a box
    // from 20 to 60 becomes rows 40 to 80.
    return out->Crop(box.left, h - box.top, box.right, h - box.bottom) ? TRUE : FALSE;
}

CDibImage* CImageLayer::GetDisplayImageWithSelection()
{
    if (!m_pSource) return m_pDisplay;
    LayerMatrix m = m_displayMatrix;
    // Layers above the background are rendered anew in their own placement without the view, so
    // the selection goes through m_matrix; the background keeps the matrix of its last drawing.
    if (!IsBackground()) {
        CDibImage rendered;
        if (CopyPlaced(&rendered)) {
            if (m_nOpacity != m_nBakedOpacity) ScaleImageAlpha(&rendered, m_nOpacity, m_nBakedOpacity);
            if (!m_pDisplay) m_pDisplay = new CDibImage();
            m_pDisplay->Transfer(rendered);
        }
        m = m_matrix;
    }
    if (!GetDisplayImage()) return nullptr;
    if (!m_pSource->SelectionIsValid()) {
        m_pDisplay->SelectionDelete();
        return m_pDisplay;
    }
    m_pDisplay->SelectionCreate();
    m_pDisplay->SelectionClear();
    RECT box;
    m_pSource->SelectionGetBox(box);
    TransformRectBounds(&box, m.m);
    m_pDisplay->SelectionAddRect(box);
    // A mirroring matrix can swap the mapped box's edges, so the loops sort them first.
    const LONG left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const LONG low = std::min(box.top, box.bottom), high = std::max(box.top, box.bottom);
    const LONG sw = LONG(m_pSource->GetWidth()), sh = LONG(m_pSource->GetHeight());
    for (LONG y = low; y < high; ++y)
        for (LONG x = left; x < right; ++x) {
            POINT p = {x, y};
            // Each display pixel is traced back to the source rather than the reverse, so an
            // enlarged selection has no gaps: at zoom 2 four display pixels read the same source
            // pixel.
            InverseTransformPoints(0, 0, sw, sh, &p, 1, m.m);
            // The whole box was added above, so pixels that fall outside the source's selection
            // have to be taken out again.
            if (m_pSource->SelectionIsInside(p.x, p.y)) m_pDisplay->SelectionAddPixel(x, y);
            else m_pDisplay->SelectionRemovePixel(x, y);
        }
    return m_pDisplay;
}

void CImageLayer::SetFixedDisplayRect(int left, int top, int right, int bottom, BOOL on)
{
    m_rcFixed = RECT{left, top, right, bottom};
    m_bFixedRect = on;
}

BOOL CImageLayer::UpdateDisplay(RECT* target)
{
    if (!m_pSource || !m_pOwner || !m_bVisible || !m_pSource->IsValid()) return FALSE;
    // Of the stack's changes only the view's matrix moves the layer's pixels
    // on the screen: a canvas that moves in the window (a resize) keeps them.
    LayerMatrix display = m_matrix;
    // The layer's own placement applies first, then the view.
    display.Append(m_pOwner->GetViewMatrix());
    const bool ticked = m_dwChangeTick != m_dwDrawnTick ||
                        !std::equal(std::begin(display.m), std::end(display.m), m_displayMatrix.m);
    m_displayMatrix = display;
    RECT bounds, r;
    GetBounds(&bounds);
    const LayerMatrix shown = ShownMatrix(bounds, &r);
    if (ticked || m_bDirty || !m_pDisplay) {
        // A zoom that shrinks shows few of the placed picture's pixels: only
        // those are resampled, unless the placed picture is already made.
        const bool picks = m_pOwner->GetZoom() < 1.0f && ResamplesThrough(m_matrix) && ResamplesThrough(shown) &&
                           !KeepsPlaced();
        CDibImage rendered;
        // The first way resamples the source straight to the shown pixels through both matrices.
        // The second makes or reuses the smooth placed picture and takes nearest pixels from it,
        // so later view changes need no new bicubic pass.
        if (picks) {
            const CDibImage* source = AsShown();
            if (!source || !RenderThroughMatrices(source, &rendered, m_matrix, kAffineBicubic, shown)) return FALSE;
        } else {
            const CDibImage* placed = Placed(&bounds);
            if (!placed || !RenderThroughMatrix(placed, &rendered, shown, kAffineNearest)) return FALSE;
        }
        // The source may already hold a baked opacity, so only the step from that to the shown one
        // is applied. A background committed at 128 has both at 128 and is not scaled twice.
        if (m_nShownOpacity != m_nBakedOpacity) ScaleImageAlpha(&rendered, m_nShownOpacity, m_nBakedOpacity);
        if (!m_pDisplay) m_pDisplay = new CDibImage();
        m_pDisplay->Transfer(rendered);
        m_bDirty = FALSE;
        m_dwDrawnTick = m_dwChangeTick;
    }
    // Noted even when nothing was redrawn: the display has just been found current for this stack
    // tick, and DisplayIsCurrentCopy relies on it.
    m_dwDrawnStackTick = m_pOwner->GetChangeTick();
    *target = r;
    return TRUE;
}
