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
    m_bStrokesStale = true;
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
    m_bStrokesStale = true;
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
    m_bStrokesStale = true;
    Redraw();
}

void CMaskBrushCanvas::RestartStrokes()
{
    m_bStrokesStale = false;
    std::vector<StrokePlane> planes;
    for (CDibImage* picture : {Front(), Back()}) {
        if (picture && picture->AlphaIsValid())
            planes.push_back({picture->AlphaGetBits(), int(picture->GetWidth()), int(picture->GetHeight())});
    }
    m_strokes.Reset(planes);
}

bool CMaskBrushCanvas::StepStrokes(bool (StrokeHistory::*step)())
{
    if (m_bStrokesStale || !(m_strokes.*step)()) return false;
    Redraw();
    return true;
}

void CMaskBrushCanvas::Stamp(CDibImage* overlay, const CDibImage* overlayBackup, CDibImage* base,
                             const CDibImage* baseBackup, const CDibImage* mask, int x, int y, int r)
{
    StampBrush(overlay, overlayBackup, base, baseBackup, mask, x, y, r);
}

void CMaskBrushCanvas::StampHere()
{
    // A drag may reach the picture without a press on it.
    if (m_bStrokesStale) RestartStrokes();
    const CPoint at = GetStampPoint();
    const int r = GetRadius();
    m_strokes.Touch({at.x - r, at.y - r, at.x + r + 1, at.y + r + 1});
    m_bOverlayTouched = true;
    Stamp(Back(), &m_overlayBackup, Front(), &m_baseBackup, &m_mask, at.x, at.y, r);
}

void CMaskBrushCanvas::OnBrushPress(CPoint)
{
    if (m_bStrokesStale) RestartStrokes();
    // One disc at a time: the previous stamp leaves the base picture.
    if (!GetDragPaint()) {
        RestoreAlpha(*Front(), m_baseBackup);
        m_strokes.Touch({0, 0, int(Front()->GetWidth()), int(Front()->GetHeight())});
    }
    StampHere();
}

void CMaskBrushCanvas::OnBrushDrag(CPoint) { StampHere(); }
