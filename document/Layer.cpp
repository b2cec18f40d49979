/*
 * Edits a layer by appending to its matrix, so a new move or turn acts on top of the earlier ones.
 * An undoable edit runs in a fixed order: BeginUndo saves the state, the fields change, Touch
 * issues a new tick, and EndUndo saves the result and pushes the record to the owner. Ticks come
 * from one counter shared by the layers, and FollowContent records no undo step of its own.
 */
#include "Layer.h"

#include "AffineMatrix.h"
#include "ContentMap.h"
#include "DibImage.h"
#include "LayerStack.h"

#include <cmath>

namespace {
const wchar_t kCaptionMove[] = L"移动图层";
const wchar_t kCaptionTransform[] = L"变换图层";
const wchar_t kCaptionRotate[] = L"旋转图层";
DWORD g_lastTick = 0;
}  // namespace

DWORD NextChangeTick() { return ++g_lastTick; }

CLayer::CLayer(int id) : m_nId(id), m_dwChangeTick(NextChangeTick()) {}

CLayer::~CLayer() = default;

void CLayer::Touch()
{
    m_dwChangeTick = NextChangeTick();
    if (m_pOwner) m_pOwner->SetLayerTick(m_dwChangeTick);
}

void CLayer::SetVisible(BOOL visible)
{
    // Any nonzero value becomes TRUE first, so 2 on a visible layer compares equal and costs no
    // new tick.
    visible = visible ? TRUE : FALSE;
    if (visible == m_bVisible) return;
    m_bVisible = visible;
    Touch();
}

// Null without an owner; EndUndo accepts that null, so the edit still happens, just unrecorded.
// Pass the same flags to both.
CLayerUndoRecord* CLayer::BeginUndo(int flags)
{
    if (!m_pOwner) return nullptr;
    CLayerUndoRecord* record = m_pOwner->CreateUndoRecord();
    SaveState(flags, &record->m_before);
    return record;
}

void CLayer::EndUndo(CLayerUndoRecord* record, const CString& caption, int flags)
{
    if (!record) return;
    SaveState(flags, &record->m_after);
    m_pOwner->PushUndoRecord(record, this, -1, caption, flags);
}

// An owned image is deleted only when the owner's count for it drops to 0, as undo records may
// share it; without an owner it is deleted at once. The caller's pointer is cleared either way.
void CLayer::ReleaseImage(CDibImage*& image)
{
    if (!image) return;
    if (!m_pOwner || m_pOwner->ReleaseObjectRef(image) == 0) delete image;
    image = nullptr;
}

void CLayer::Move(int dx, int dy, BOOL addUndo)
{
    if (dx == 0 && dy == 0) return;
    const int flags = kUndoMatrix | kUndoBounds;
    CLayerUndoRecord* record = addUndo ? BeginUndo(flags) : nullptr;
    m_matrix.AppendTranslate(float(dx), float(dy));
    Touch();
    EndUndo(record, kCaptionMove, flags);
}

void CLayer::Transform(const LayerMatrix& m, BOOL addUndo)
{
    const int flags = kUndoMatrix | kUndoBounds;
    CLayerUndoRecord* record = addUndo ? BeginUndo(flags) : nullptr;
    m_matrix.Append(m);
    Touch();
    EndUndo(record, kCaptionTransform, flags);
}

void CLayer::RotateAbout(int x, int y, float degrees, BOOL addUndo)
{
    if (degrees == 0.0f) return;
    const int flags = kUndoMatrix | kUndoBounds | kUndoRotation;
    CLayerUndoRecord* record = addUndo ? BeginUndo(flags) : nullptr;
    m_fRotation += degrees;
    if (m_fRotation >= 360.0f) m_fRotation -= 360.0f;
    // The pivot goes to the origin, the turn happens there, and the pivot goes back; another order
    // would swing the layer around the canvas origin.
    m_matrix.AppendTranslate(float(-x), float(-y));
    m_matrix.AppendRotate(degrees);
    m_matrix.AppendTranslate(float(x), float(y));
    Touch();
    EndUndo(record, kCaptionRotate, flags);
}

void CLayer::FollowContent(const ContentMap& map)
{
    if (map.placeOnly) {
        // Whole pixels: the middle of integer bounds mapped by a mirror moves
        // by an integer, so the layer's pixels stay as they were.
        RECT r;
        // Bounds 10 to 21 have their middle at 15.5; mirrored in a width of 100 it lands on 84.5,
        // a shift of exactly 69.
        GetBounds(&r);
        const float cx = float(r.left + r.right) / 2.0f, cy = float(r.top + r.bottom) / 2.0f;
        float x = cx, y = cy;
        map.Apply(&x, &y);
        m_matrix.AppendTranslate(x - cx, y - cy);
    } else {
        m_matrix.Append(map.matrix);
        // Adding 360 keeps a negative turn from going below zero: 30 - 90 + 360 gives 300.
        m_fRotation = std::fmod(m_fRotation + map.degrees + 360.0f, 360.0f);
    }
    Touch();
    GetBounds(nullptr);
}

void CLayer::Rotate(float degrees, BOOL addUndo)
{
    if (degrees == 0.0f) return;
    RECT r;
    GetBounds(&r);
    RotateAbout(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2, degrees, addUndo);
}

// Only the corner of the bounds is subtracted; rotation and scale are not undone.
void CLayer::ToLayerPoint(POINT* pt) const
{
    pt->x -= m_rcBounds.left;
    pt->y -= m_rcBounds.top;
}

void CLayer::ToCanvasPoint(POINT* pt) const
{
    pt->x += m_rcBounds.left;
    pt->y += m_rcBounds.top;
}

bool CLayerState::RepeatChange(CDibImage& image) const
{
    if (!m_pChange) return true;
    if (!m_pChange(image)) return false;
    image.SetClrImportant(m_nClrImportant);
    return true;
}

void CLayer::SaveState(int /*flags*/, CLayerState* state)
{
    state->m_matrix = m_matrix;
    state->m_rcBounds = m_rcBounds;
    state->m_nOpacity = m_nOpacity;
    state->m_fScale = m_fScale;
    state->m_fRotation = m_fRotation;
    state->m_bVisible = m_bVisible;
}

void CLayer::RestoreState(int /*flags*/, CLayerState* state)
{
    m_matrix = state->m_matrix;
    m_rcBounds = state->m_rcBounds;
    m_nOpacity = BYTE(state->m_nOpacity);
    m_fScale = state->m_fScale;
    m_fRotation = state->m_fRotation;
    m_bVisible = state->m_bVisible;
    // A restore takes a fresh tick instead of the old one, so it counts as a change too.
    Touch();
}
