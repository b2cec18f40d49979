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
        const bool ownAlpha = picture->AlphaIsValid();
        EnsureAlpha(*picture);
        // Strokes read only its alpha: no second copy of the photo's pixels.
        KeepAlphaBackup(*picture, ownAlpha, m_baseBackup);
    }
    SetFront(picture);
    Repaint();
}

void CMaskBrushCanvas::SetOverlayImage(CDibImage* picture)
{
    m_overlayBackup.Destroy();
    m_bOverlayTouched = false;
    if (picture) {
        // Strokes never change its pixels: only its own alpha is kept.
        const bool ownAlpha = picture->AlphaIsValid();
        KeepAlphaBackup(*picture, ownAlpha, m_overlayBackup);
        // Fully transparent at first: a new plane starts so unwritten.
        if (ownAlpha) picture->AlphaSet(BYTE(0));
        else picture->AlphaCreate();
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

void CMaskBrushCanvas::ClearStrokes()
{
    if (Front()) RestoreAlpha(*Front(), m_baseBackup);
    if (Back()) Back()->AlphaSet(BYTE(0));
    m_bOverlayTouched = false;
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
    m_bOverlayTouched = true;
    Stamp(Back(), &m_overlayBackup, Front(), &m_baseBackup, &m_mask, at.x, at.y, GetRadius());
}

void CMaskBrushCanvas::OnBrushPress(CPoint)
{
    // One disc at a time: the previous stamp leaves the base picture.
    if (!GetDragPaint()) RestoreAlpha(*Front(), m_baseBackup);
    StampHere();
}

void CMaskBrushCanvas::OnBrushDrag(CPoint) { StampHere(); }
