#include "MaskBrushCanvas.h"

#include "brushpanels/BrushStamp.h"
#include "brushpanels/StrokePlanes.h"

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
    ForgetStrokes();
    Redraw();
}

std::vector<StrokePlane> CMaskBrushCanvas::StrokePlanes() const
{
    std::vector<StrokePlane> planes;
    for (const CDibImage* picture : {Front(), Back()})
        if (picture) planes.push_back(AlphaPlaneOf(*picture));
    return planes;
}

void CMaskBrushCanvas::Stamp(CDibImage* overlay, const CDibImage* overlayBackup, CDibImage* base,
                             const CDibImage* baseBackup, const CDibImage* mask, int x, int y, int r)
{
    StampBrush(overlay, overlayBackup, base, baseBackup, mask, x, y, r);
}

void CMaskBrushCanvas::StampHere()
{
    const CPoint at = GetStampPoint();
    const int r = GetRadius();
    BeforeStamp({at.x - r, at.y - r, at.x + r + 1, at.y + r + 1});
    m_bOverlayTouched = true;
    Stamp(Back(), &m_overlayBackup, Front(), &m_baseBackup, &m_mask, at.x, at.y, r);
}

void CMaskBrushCanvas::OnBrushPress(CPoint)
{
    // One disc at a time: the previous stamp leaves the base picture, and
    // the stroke keeps only the tiles it leaves, not the whole plane.
    // A backup without a plane was opaque; an empty one restores nothing.
    if (!GetDragPaint() && m_baseBackup.IsValid()) {
        const BYTE* kept = m_baseBackup.AlphaIsValid() ? m_baseBackup.AlphaGetBits() : nullptr;
        RecordStrokes().Restore(AlphaPlaneOf(*Front()), kept, BYTE(255));
    }
    StampHere();
}

void CMaskBrushCanvas::OnBrushDrag(CPoint) { StampHere(); }
