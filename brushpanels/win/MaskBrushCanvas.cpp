#include "MaskBrushCanvas.h"

#include "brushpanels/BrushStamp.h"

namespace {

// The picture with an alpha plane, opaque when it had none.
void EnsureAlpha(CDibImage& picture)
{
    if (picture.AlphaIsValid()) return;
    picture.AlphaCreate();
    picture.AlphaSet(BYTE(255));
}

}  // namespace

CMaskBrushCanvas::CMaskBrushCanvas() { FillBrushProfile(m_profile, m_nHardness); }

void CMaskBrushCanvas::SetImage(CDibImage* picture)
{
    m_baseBackup.Destroy();
    if (picture) {
        EnsureAlpha(*picture);
        KeepBaseBackup(*picture);
    }
    SetFront(picture);
    Repaint();
}

void CMaskBrushCanvas::KeepBaseBackup(const CDibImage& picture)
{
    // Strokes read only its alpha: a one-bit picture carries the plane
    // without a second copy of the photo's pixels.
    if (m_baseBackup.Create(picture.GetWidth(), picture.GetHeight(), 1)) m_baseBackup.AlphaCopy(picture);
    if (!m_baseBackup.AlphaIsValid()) m_baseBackup.Destroy();
}

void CMaskBrushCanvas::SetOverlayImage(CDibImage* picture)
{
    m_overlayBackup.Destroy();
    if (picture) {
        EnsureAlpha(*picture);
        m_overlayBackup.Copy(*picture);
        picture->AlphaSet(BYTE(0));
    }
    SetBack(picture);
    Repaint();
}

void CMaskBrushCanvas::SetBrushRadius(int r)
{
    // Without the mask of this radius a stamp could read past it: no brush.
    SetRadius(MakeBrushMask(m_profile, r, m_mask) ? r : 0);
}

void CMaskBrushCanvas::SetHardness(int h)
{
    m_nHardness = h < 0 ? 0 : (h > kBrushHardnessMax ? kBrushHardnessMax : h);
    if (!FillBrushProfile(m_profile, m_nHardness)) m_profile.Destroy();
    SetBrushRadius(GetRadius());
}

void CMaskBrushCanvas::ClearOverlay()
{
    if (Back()) Back()->AlphaSet(BYTE(0));
    Redraw();
}

void CMaskBrushCanvas::Stamp(CDibImage* overlay, const CDibImage* overlayBackup, CDibImage* base,
                             const CDibImage* baseBackup, const CDibImage* mask, int x, int y, int r)
{
    StampBrush(overlay, overlayBackup, base, baseBackup, mask, x, y, r);
}

void CMaskBrushCanvas::StampHere()
{
    const CPoint at = GetStampPoint();
    Stamp(Back(), &m_overlayBackup, Front(), &m_baseBackup, &m_mask, at.x, at.y, GetRadius());
}

void CMaskBrushCanvas::OnBrushPress(CPoint)
{
    if (!GetDragPaint()) {
        // One disc at a time: the previous stamp leaves the base picture.
        if (Back()->AlphaIsValid()) Front()->AlphaCopy(m_baseBackup);
        else Front()->AlphaSet(BYTE(255));
    }
    StampHere();
}

void CMaskBrushCanvas::OnBrushDrag(CPoint) { StampHere(); }

void CRestoreBrushCanvas::KeepBaseBackup(const CDibImage& picture) { m_baseBackup.Copy(picture); }

void CRestoreBrushCanvas::Reset()
{
    RequestFullRedraw();
    // Into the same pictures: the panel and this canvas keep their addresses.
    if (Front() && m_baseBackup.IsValid()) Front()->Copy(m_baseBackup);
    if (Back() && m_overlayBackup.IsValid()) {
        Back()->Copy(m_overlayBackup);
        Back()->AlphaSet(BYTE(0));
    }
    Repaint();
}
