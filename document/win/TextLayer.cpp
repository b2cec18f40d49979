/*
 * Holds a text object as a layer, and draws it into the view or onto a picture. Bounds, hit tests
 * and drawing first go through PlaceText, which brings the text to the layer's matrix. The text
 * object is reference counted by the owning stack, because undo states share it with the layer.
 * Replacing or restoring the text therefore releases one reference and takes another.
 */
#include "TextLayer.h"

#include "DibImage.h"
#include "GdiplusBitmaps.h"
#include "LayerStack.h"
#include "TextObject.h"
#include "framework/win/AfxGdi.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

const wchar_t kCaptionOpacity[] = L"设置透明度";

CTextObject* CopyText(const CTextObject* text)
{
    if (!text) return nullptr;
    CTextObject* copy = new CTextObject();
    copy->CopyFrom(*text);
    return copy;
}

}  // namespace

// The layer works on its own copy of the text. No reference is counted here, as there is no owner
// to count it yet; CLayerStack::AddTextLayer does that.
CTextLayer::CTextLayer(int id, const CTextObject* text) : CLayer(id), m_pText(CopyText(text))
{
    m_nType = kTextLayer;
    if (m_pText) {
        m_pText->GetBounds(&m_rcBounds);
        m_nOpacity = BYTE(m_pText->GetAlpha());
    }
}

CTextLayer::~CTextLayer() { ReleaseText(); }

void CTextLayer::ReleaseText()
{
    if (!m_pText) return;
    // Without an owner nothing else shares the text; with one, it is deleted only when the last
    // reference goes.
    if (!m_pOwner || m_pOwner->ReleaseObjectRef(m_pText) == 0) delete m_pText;
    m_pText = nullptr;
    // A new object may come at the freed address: it is placed anew.
    m_pPlacedText = nullptr;
}

BYTE CTextLayer::GetOpacity() const { return m_pText ? BYTE(m_pText->GetAlpha()) : m_nOpacity; }

BOOL CTextLayer::SetOpacity(BYTE opacity, BOOL commit)
{
    if (opacity == m_nOpacity) return TRUE;
    // Begun before the values change, so that the record can take the old opacity. Without commit
    // the change leaves no undo record.
    CLayerUndoRecord* record = commit ? BeginUndo(kUndoOpacity) : nullptr;
    m_nOpacity = opacity;
    if (m_pText) m_pText->SetAlpha(opacity);
    Touch();
    EndUndo(record, kCaptionOpacity, kUndoOpacity);
    return TRUE;
}

// The text is not moved here; the next PlaceText sees the changed matrix and places it.
void CTextLayer::ResetTransform()
{
    m_matrix = LayerMatrix();
    m_displayMatrix = LayerMatrix();
    m_fScale = 1.0f;
    m_fRotation = 0.0f;
    Touch();
}

void CTextLayer::PlaceText()
{
    if (!m_pText) return;
    // Both the object and the matrix must match, since a newly set or restored text may not have
    // been placed by this matrix.
    if (m_pText == m_pPlacedText && std::equal(std::begin(m_matrix.m), std::end(m_matrix.m), m_placedMatrix.m))
        return;
    const float* m = m_matrix.m;
    m_pText->Place(Gdiplus::Matrix(m[0], m[1], m[2], m[3], m[4], m[5]));
    m_pPlacedText = m_pText;
    m_placedMatrix = m_matrix;
}

void CTextLayer::GetBounds(RECT* out)
{
    RECT r = {0, 0, 0, 0};
    PlaceText();
    if (m_pText) m_pText->GetBounds(&r);
    m_rcBounds = r;
    if (out) *out = r;
}

void CTextLayer::GetDisplayBounds(RECT* out)
{
    GetBounds(out);
    if (m_pOwner) m_pOwner->CanvasRectToDisplay(out);
}

BOOL CTextLayer::HitTest(int x, int y)
{
    PlaceText();
    return m_pText ? m_pText->HitTest(x, y) : FALSE;
}

void CTextLayer::SaveState(int flags, CLayerState* state)
{
    CLayer::SaveState(flags, state);
    if ((flags & kUndoText) && m_pText) {
        state->m_pTextObject = m_pText;
        // The state's own reference keeps this object alive after the layer has moved on to
        // another text.
        if (m_pOwner) m_pOwner->AddObjectRef(m_pText);
    }
}

void CTextLayer::RestoreState(int flags, CLayerState* state)
{
    CLayer::RestoreState(flags, state);
    if ((flags & kUndoText) && state->m_pTextObject && state->m_pTextObject != m_pText) {
        // Releasing first is harmless to the restored object, which the state still references.
        ReleaseText();
        m_pText = state->m_pTextObject;
        if (m_pOwner) m_pOwner->AddObjectRef(m_pText);
    }
    // Runs after the swap above, so the alpha reaches the text that is now current.
    if ((flags & kUndoOpacity) && m_pText) m_pText->SetAlpha(state->m_nOpacity);
}

BOOL CTextLayer::SetTextObject(const CString& caption, const CTextObject* text)
{
    if (!text) return FALSE;
    // The layer's own text was changed in place; going on would release it before it is copied.
    if (text == m_pText) {
        Touch();
        return TRUE;
    }
    // Must precede ReleaseText: a state saved with kUndoText holds a reference, without which the
    // old text would be deleted.
    CLayerUndoRecord* record = BeginUndo(kUndoText);
    ReleaseText();
    m_pText = CopyText(text);
    if (m_pOwner) m_pOwner->AddObjectRef(m_pText);
    EndUndo(record, caption, kUndoText);
    Touch();
    return TRUE;
}

void CTextLayer::Draw(CDC* dc, RECT /*clip*/)
{
    if (!m_pText || !m_bVisible || !m_pOwner || !dc) return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    PlaceText();
    const float* v = m_pOwner->GetViewMatrix().m;
    Gdiplus::Matrix view(v[0], v[1], v[2], v[3], v[4], v[5]);
    graphics.SetTransform(&view);
    m_pText->Draw(&graphics);
}

void CTextLayer::DrawShownInto(CDibImage* image, int left, int top)
{
    if (!m_pText || !m_pOwner || !image || !image->IsValid()) return;
    // Within the text's bounds, as the merge renders it.
    RECT shown;
    // left and top give the image's corner in display coordinates, the same units as
    // GetDisplayBounds.
    const RECT onImage = {left, top, left + LONG(image->GetWidth()), top + LONG(image->GetHeight())};
    GetDisplayBounds(&shown);
    if (!::IntersectRect(&shown, &shown, &onImage)) return;
    Gdiplus::Bitmap bitmap(INT(shown.right - shown.left), INT(shown.bottom - shown.top), PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
    {
        // The inner block ends the Graphics before the bitmap's bits are locked for compositing.
        Gdiplus::Graphics graphics(&bitmap);
        graphics.Clear(Gdiplus::Color(0));
        const float* v = m_pOwner->GetViewMatrix().m;
        // Moves the overlap's corner to the bitmap's origin: with shown.left 120, display x 130
        // lands in column 10.
        Gdiplus::Matrix view(v[0], v[1], v[2], v[3], v[4] - float(shown.left), v[5] - float(shown.top));
        graphics.SetTransform(&view);
        m_pText->Draw(&graphics);
    }
    DrawGdiBitmapOnImage(&bitmap, image, 1, shown.left - left, shown.top - top);
}

void CTextLayer::DrawInto(CDibImage* image)
{
    if (!m_pText || !image || !image->IsValid()) return;
    // Placed before it is rendered: after an undo or redo the text's paths
    // still lie where they were last placed.
    GetBounds(nullptr);
    std::unique_ptr<Gdiplus::Bitmap> bitmap(m_pText->RenderToBitmap());
    if (!bitmap) return;
    // Uses the bounds GetBounds has just refreshed; they are canvas coordinates, with no view
    // matrix applied.
    DrawGdiBitmapOnImage(bitmap.get(), image, 1, m_rcBounds.left, m_rcBounds.top);
}
