/*
 * Holds the layers in drawing order, background at the head and topmost at the tail, with the
 * canvas, the view matrix, the undo history and the counts of shared images. An edit changes the
 * list, pushes an undo record where one is wanted, and takes a new change tick. A layer deleted
 * with undo passes to its record, which brings it back or finally destroys it. The layer count is
 * kept by hand beside the list and must match it, because searches from the top derive their
 * indexes from it.
 */
#include "LayerStack.h"

#include "AffineMatrix.h"
#include "DibImage.h"
#include "DibImageJPG.h"
#include "ImageLayer.h"
#include "ImageLoader.h"

#include <cstdio>
#include <new>

const wchar_t* const kLayerOutOfMemoryText = L"内存不足，这一步没有完成，图片保持原样。";

namespace {

const wchar_t kCaptionOpen[] = L"打开图片";
const wchar_t kCaptionAdd[] = L"添加图层";
const wchar_t kCaptionDelete[] = L"删除图层";
const wchar_t kCaptionReorder[] = L"调整图层顺序";

#ifdef _WIN32
}  // namespace
// Declared outside the unnamed namespace, so that it names a function with external linkage.
BOOL AskExifRotationInMessageBox(int orientation);
namespace {
ExifRotationAsker g_exifAsker = AskExifRotationInMessageBox;
#else
// With no asker set, OpenImageFile leaves the picture as it was stored.
ExifRotationAsker g_exifAsker = nullptr;
#endif

// The EXIF record of a JPEG file, or NULL when it has none.
CDibImageJPG* ReadExif(const CString& path)
{
    FilePtr f = OpenForReading(path);
    if (!f) return nullptr;
    CDibImageJPG* exif = new CDibImageJPG();
    const bool found = exif->DecodeExif(f.get());
    f.reset();
    if (!found) {
        delete exif;
        return nullptr;
    }
    // The caller owns the returned object.
    return exif;
}

}  // namespace

CLayerStack::CLayerStack() { m_history.SetOwner(this); }

CLayerStack::~CLayerStack()
{
    // The history goes first: its records give counts back through this stack and delete the
    // layers only they hold. The count table is emptied last, after the remaining layers are gone.
    m_history.Clear();
    POSITION pos = m_layers.GetHeadPosition();
    while (pos) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        DeleteLayerObject(&layer);
    }
    m_layers.RemoveAll();
    delete m_pExifImage;
    m_objectRefs.RemoveAll();
}

void CLayerStack::SetExifRotationAsker(ExifRotationAsker asker) { g_exifAsker = asker; }

CImageLayer* CLayerStack::OpenImageFile(const CString& path)
{
    if (path.IsEmpty()) return nullptr;
    CString error;
    CImageLayer* layer = new CImageLayer(0, path, &error);
    // A failed load changes nothing but the error text: the old background, source path and EXIF
    // data stay.
    if (!layer->GetImage()) {
        m_strLastError = error;
        delete layer;
        return nullptr;
    }
    m_strSourcePath = path;
    CDibImage* image = layer->GetImage();
    delete m_pExifImage;
    m_pExifImage = image->GetType() == 3 ? ReadExif(path) : nullptr;
    if (m_pExifImage) {
        const LONG orientation = m_pExifImage->m_exif.orientation;
        // The question is put only for a picture wider than it is high; an upright one is left
        // alone. The turn comes before the layer is adopted, so the canvas takes the turned size:
        // 4000 x 3000 becomes 3000 x 4000.
        if (orientation > 1 && image->GetWidth() > image->GetHeight() && g_exifAsker && g_exifAsker(orientation)) {
            if (orientation == 6) image->RotateRight();
            else if (orientation == 8) image->RotateLeft();
            // The image was turned in place behind the layer's back, so the layer has to take its
            // new size from it.
            layer->RefreshFromSource();
        }
    }
    return AdoptBackground(layer);
}

CImageLayer* CLayerStack::OpenImage(const CDibImage* image)
{
    if (!image || !image->IsValid()) return nullptr;
    CImageLayer* layer = new CImageLayer(0, image);
    if (!layer->GetImage()) {
        delete layer;
        m_strLastError = kLayerOutOfMemoryText;
        return nullptr;
    }
    return AdoptBackground(layer);
}

// The common end of both openings: the layer replaces the background with
// the steps "删除图层" (when there was one) and "打开图片".
CImageLayer* CLayerStack::AdoptBackground(CImageLayer* layer)
{
    CDibImage* image = layer->GetImage();
    AddObjectRef(image);
    layer->SetOwner(this);
    CLayerUndoRecord* record = CreateUndoRecord();
    // Undoing an opening over a background puts its canvas back too.
    record->m_rcCanvasBefore = m_rcCanvas;
    m_rcCanvas = RECT{0, 0, LONG(image->GetWidth()), LONG(image->GetHeight())};
    record->m_rcCanvasAfter = m_rcCanvas;
    // Pushed before the opening's own record, so that undo meets the two in reverse order. Only
    // the background is replaced; the layers above it stay.
    if (m_nLayerCount > 0) DeleteLayerAt(0, TRUE);
    m_layers.AddHead(layer);
    // The image is saved in both states, because the history gives back one count for each of them
    // when the record is destroyed.
    layer->SaveState(kUndoImage, &record->m_before);
    layer->SaveState(kUndoImage, &record->m_after);
    PushUndoRecord(record, layer, 0, kCaptionOpen, kUndoAdd);
    ++m_nLayerCount;
    ++m_nNextLayerId;
    Touch();
    return layer;
}

CImageLayer* CLayerStack::AddImageLayer(const CDibImage* image)
{
    if (!image || !image->IsValid()) return nullptr;
    CImageLayer* layer = new CImageLayer(m_nNextLayerId, image);
    if (!layer->GetImage()) {
        delete layer;
        m_strLastError = kLayerOutOfMemoryText;
        return nullptr;
    }
    // The layer's own count of its image, the one ReleaseImage gives back.
    AddObjectRef(layer->GetImage());
    AppendLayer(layer);
    return layer;
}

BOOL CLayerStack::AppendLayer(CLayer* layer)
{
    layer->SetOwner(this);
    // Read before the count goes up: with three layers at 0 to 2, the new one is recorded at 3.
    const int index = m_nLayerCount;
    m_layers.AddTail(layer);
    PushUndoRecord(CreateUndoRecord(), layer, index, kCaptionAdd, kUndoAdd);
    ++m_nLayerCount;
    ++m_nNextLayerId;
    Touch();
    return TRUE;
}

POSITION CLayerStack::FindLayerPosition(int index) const
{
    if (index < 0) return nullptr;
    POSITION pos = m_layers.GetHeadPosition();
    while (pos && index--) m_layers.GetNext(pos);
    // An index past the end runs pos out to NULL, so callers need only one test for every bad
    // index.
    return pos;
}

BOOL CLayerStack::ContainsLayer(const CLayer* layer) const { return GetLayerIndex(layer) >= 0; }

int CLayerStack::GetLayerIndex(const CLayer* layer) const
{
    int index = 0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos; ++index)
        if (m_layers.GetNext(pos) == layer) return index;
    return -1;
}

BOOL CLayerStack::InsertLayer(CLayer* layer, int index)
{
    // A layer is in the list once: putting it in again would delete it twice.
    if (!layer || ContainsLayer(layer)) return FALSE;
    // An index that names no layer, such as -1 or the layer count, appends at the top. No undo
    // step is recorded here.
    POSITION at = FindLayerPosition(index);
    if (at) m_layers.InsertBefore(at, layer);
    else m_layers.AddTail(layer);
    ++m_nLayerCount;
    Touch();
    return TRUE;
}

BOOL CLayerStack::MoveLayer(int from, int to, BOOL after, BOOL addUndo)
{
    POSITION fromPos = FindLayerPosition(from);
    POSITION toPos = FindLayerPosition(to);
    if (from == to || !fromPos || !toPos) return FALSE;
    // Putting layer 1 before layer 2, or layer 3 after layer 2, would leave the order as it is, so
    // no empty undo step is made.
    if ((!after && to == from + 1) || (after && to == from - 1)) return FALSE;
    CLayer* layer = static_cast<CLayer*>(m_layers.GetAt(fromPos));
    // For a moment the layer is in the list twice. Removing by the old position, not by searching
    // for the layer, takes out the right entry.
    if (after) m_layers.InsertAfter(toPos, layer);
    else m_layers.InsertBefore(toPos, layer);
    m_layers.RemoveAt(fromPos);
    if (addUndo) {
        // Searched for after the move, because the removal shifts indexes: in A, B, C, moving A
        // before C puts it at 1, and moving it after C puts it at 2.
        const int now = GetLayerIndex(layer);
        CLayerUndoRecord* record = CreateUndoRecord();
        record->m_before.m_nIndex = from;
        record->m_after.m_nIndex = now;
        PushUndoRecord(record, layer, now, kCaptionReorder, kUndoReorder);
    }
    Touch();
    return TRUE;
}

BOOL CLayerStack::DeleteLayerAt(int index, BOOL addUndo)
{
    POSITION pos = FindLayerPosition(index);
    return pos ? DeleteLayerAtPosition(pos, index, addUndo) : FALSE;
}

BOOL CLayerStack::DeleteLayerAtPosition(POSITION pos, int index, BOOL addUndo)
{
    if (!pos) return FALSE;
    CLayer* layer = static_cast<CLayer*>(m_layers.GetAt(pos));
    if (!layer) return FALSE;
    m_layers.RemoveAt(pos);
    layer->DropDrawingCache();
    // The layer object is not destroyed here. With undo the record keeps it until
    // DeleteDoneRecord; without undo the caller must already hold the pointer, or the layer is
    // lost.
    if (addUndo) PushUndoRecord(CreateUndoRecord(), layer, index, kCaptionDelete, kUndoDelete);
    --m_nLayerCount;
    Touch();
    return TRUE;
}

BOOL CLayerStack::DeleteSelectedLayer()
{
    int index = m_nLayerCount - 1;
    POSITION pos = m_layers.GetTailPosition();
    // Searches from the top down and stops short of index 0, so a selected background is never
    // deleted this way.
    while (pos && index > 0) {
        POSITION at = pos;
        CLayer* layer = static_cast<CLayer*>(m_layers.GetPrev(pos));
        if (layer->IsSelected()) return DeleteLayerAtPosition(at, index, TRUE);
        --index;
    }
    return FALSE;
}

void CLayerStack::DeleteLayerObject(CLayer** layer)
{
    if (!layer || !*layer) return;
    const int type = (*layer)->GetType();
    // A layer of any other type is not deleted, and the caller's pointer keeps its value.
    if (type != kImageLayer && type != kTextLayer) return;
    delete *layer;
    *layer = nullptr;
}

CLayer* CLayerStack::GetBackgroundLayer() const
{
    return m_layers.IsEmpty() ? nullptr : static_cast<CLayer*>(m_layers.GetHead());
}

CLayer* CLayerStack::GetLayerAt(int index) const
{
    POSITION pos = FindLayerPosition(index);
    return pos ? static_cast<CLayer*>(m_layers.GetAt(pos)) : nullptr;
}

CLayer* CLayerStack::GetPrevLayer(POSITION& pos) const
{
    // Returns the layer at pos and moves pos one step towards the background, so a walk begun at
    // the top ends with NULL after the background.
    return pos ? static_cast<CLayer*>(m_layers.GetPrev(pos)) : nullptr;
}

// With nothing selected the index is -1, for which GetLayerAt gives NULL.
CLayer* CLayerStack::GetSelectedLayer() const { return GetLayerAt(GetSelectedLayerIndex()); }

int CLayerStack::GetSelectedLayerIndex() const
{
    int index = m_nLayerCount - 1;
    for (POSITION pos = m_layers.GetTailPosition(); pos; --index)
        if (static_cast<CLayer*>(m_layers.GetPrev(pos))->IsSelected()) return index;
    return -1;
}

int CLayerStack::HitTest(int x, int y) const
{
    // The topmost layer that is hit wins, since the walk starts at the tail.
    int index = m_nLayerCount - 1;
    for (POSITION pos = m_layers.GetTailPosition(); pos; --index)
        if (static_cast<CLayer*>(m_layers.GetPrev(pos))->HitTest(x, y)) return index;
    return -1;
}

void CLayerStack::SelectLayer(CLayer* layer)
{
    // NULL keeps the present selection; to clear it, pass -1 to SelectLayerByIndex.
    if (!layer) return;
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) static_cast<CLayer*>(m_layers.GetNext(pos))->SetSelected(FALSE);
    layer->SetSelected(TRUE);
}

void CLayerStack::SelectLayerByIndex(int index)
{
    int i = 0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos; ++i)
        static_cast<CLayer*>(m_layers.GetNext(pos))->SetSelected(i == index);
}

int CLayerStack::AddObjectRef(void* object)
{
    // The first call for an object makes its entry and returns 1.
    return ++m_objectRefs[object];
}

int CLayerStack::ReleaseObjectRef(void* object)
{
    int count = 0;
    // -1 means the object was never counted, as distinct from 0, which tells the caller that the
    // last holder is gone and the object is now its to delete.
    if (!m_objectRefs.Lookup(object, count)) return -1;
    if (--count <= 0) {
        // The entry must go along with the object, or a later one at the same address would
        // inherit its count.
        m_objectRefs.RemoveKey(object);
        return 0;
    }
    m_objectRefs.SetAt(object, count);
    return count;
}

int CLayerStack::GetObjectRefCount(void* object) const
{
    int count = 0;
    return m_objectRefs.Lookup(object, count) ? count : 0;
}

void CLayerStack::SetZoom(float zoom)
{
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (zoom == m_fZoom || !(zoom > 0.0f)) return;
    // The matrix is scaled by the ratio of the zooms, not rebuilt, so whatever else it holds
    // stays. Going from 2 to 0.5 applies a factor of 0.25.
    const float factor = zoom / m_fZoom;
    m_viewMatrix.PrependScale(factor, factor);
    m_fZoom = zoom;
    Touch();
}

void CLayerStack::SetCanvasOrigin(int x, int y)
{
    if (m_rcCanvas.left == x && m_rcCanvas.top == y) return;
    const LONG w = m_rcCanvas.right - m_rcCanvas.left, h = m_rcCanvas.bottom - m_rcCanvas.top;
    m_rcCanvas = RECT{x, y, x + w, y + h};
    Touch();
}

void CLayerStack::ResizeCanvas(int width, int height)
{
    // Half of the growth goes to each side: a canvas from 0 to 100 resized to 150 runs from -25 to
    // 125. An odd difference is truncated, so the far edges are derived from the near ones to keep
    // the exact size.
    const int dx = (width - (m_rcCanvas.right - m_rcCanvas.left)) / 2;
    const int dy = (height - (m_rcCanvas.bottom - m_rcCanvas.top)) / 2;
    m_rcCanvas.left -= dx;
    m_rcCanvas.top -= dy;
    m_rcCanvas.right = m_rcCanvas.left + width;
    m_rcCanvas.bottom = m_rcCanvas.top + height;
    Touch();
}

BOOL CLayerStack::CarryLayers(const ContentMap& map, CLayerUndoRecord* record)
{
    if (record) {
        try {
            // Room for all entries is made before any layer moves, so FALSE leaves the stack as it
            // was and the additions below need no reallocation.
            record->m_carried.reserve(size_t(m_nLayerCount));
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
    }
    POSITION pos = m_layers.GetHeadPosition();
    // The background is skipped: its content is what the other layers follow.
    if (pos) m_layers.GetNext(pos);
    while (pos) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        CarriedLayer carried;
        carried.layer = layer;
        layer->SaveState(kCarriedFlags, &carried.before);
        layer->FollowContent(map);
        layer->SaveState(kCarriedFlags, &carried.after);
        if (record) record->m_carried.push_back(carried);
    }
    if (m_nLayerCount > 1) Touch();
    return TRUE;
}

void CLayerStack::PutCarriedLayers(const CLayerUndoRecord& record, bool after)
{
    for (const CarriedLayer& carried : record.m_carried) {
        // A record is undone and redone only with the stack as it left it,
        // so its layers are there; the check keeps a stray one harmless.
        if (!ContainsLayer(carried.layer)) continue;
        // RestoreState takes a pointer it may write through, so it gets a copy and the record
        // stays good for the next undo or redo.
        CLayerState state = after ? carried.after : carried.before;
        carried.layer->RestoreState(kCarriedFlags, &state);
    }
    if (!record.m_carried.empty()) Touch();
}

void CLayerStack::GetDisplayRect(RECT* out) const
{
    RECT r = {0, 0, m_rcCanvas.right - m_rcCanvas.left, m_rcCanvas.bottom - m_rcCanvas.top};
    // Only the size of the transformed bounds is used; the result is placed at the canvas origin,
    // whatever offset the view matrix gives.
    TransformRectBounds(&r, m_viewMatrix.m);
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    *out = RECT{m_rcCanvas.left, m_rcCanvas.top, m_rcCanvas.left + w, m_rcCanvas.top + h};
}

void CLayerStack::CanvasToDisplay(POINT* pt) const
{
    // The view matrix works from the canvas corner, so the origin is added after it;
    // DisplayToCanvas undoes the two in the opposite order.
    TransformPoints(pt, 1, m_viewMatrix.m);
    pt->x += m_rcCanvas.left;
    pt->y += m_rcCanvas.top;
}

void CLayerStack::CanvasRectToDisplay(RECT* rect) const
{
    TransformRectBounds(rect, m_viewMatrix.m);
    rect->left += m_rcCanvas.left;
    rect->right += m_rcCanvas.left;
    rect->top += m_rcCanvas.top;
    rect->bottom += m_rcCanvas.top;
}

void CLayerStack::DisplayToCanvas(POINT* pt) const
{
    pt->x -= m_rcCanvas.left;
    pt->y -= m_rcCanvas.top;
    LayerMatrix inverse = m_viewMatrix;
    // With a singular view matrix only the canvas origin is taken off.
    if (inverse.Invert()) TransformPoints(pt, 1, inverse.m);
}

void CLayerStack::UpdateLayerDisplays()
{
    for (POSITION pos = m_layers.GetHeadPosition(); pos;) {
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(pos));
        if (layer->IsVisible() && layer->GetType() == kImageLayer) {
            RECT target;
            static_cast<CImageLayer*>(layer)->UpdateDisplay(&target);
        }
    }
    // Noted after the loop, so that ticks moved by the updates themselves count as drawn.
    m_dwDrawnLayerTick = m_dwLayerTick;
    m_dwDrawnChangeTick = m_dwChangeTick;
}

void CLayerStack::Touch() { m_dwChangeTick = NextChangeTick(); }
