/*
 * Paints by changing the front picture in place: a press or a long enough drag leads to Dab, which
 * announces the rectangle to BeforeStamp before RetouchDab writes there.
 */
#include "RetouchBrushCanvas.h"

#include "brushpanels/RetouchBrush.h"
#include "brushpanels/StrokePlanes.h"

void CRetouchBrushCanvas::SetImage(CDibImage* image)
{
    SetFront(image);
    Repaint();
}

void CRetouchBrushCanvas::SetBackground(CDibImage* image)
{
    SetBack(image);
    Repaint();
}

void CRetouchBrushCanvas::ShowPictures(CDibImage* work, CDibImage* source)
{
    SetImage(work);
    SetBackground(work ? source : nullptr);
    if (m_hWnd) FitToWindow();
}

std::vector<StrokePlane> CRetouchBrushCanvas::StrokePlanes() const
{
    if (!Front()) return {};
    return {PixelPlaneOf(*Front()), AlphaPlaneOf(*Front())};
}

void CRetouchBrushCanvas::Dab()
{
    const CPoint at = GetStampPoint();
    // Kept even when the dab below fails, so the next drag is measured from this attempt.
    m_lastDab = at;
    // Every mode writes within the warps' reach, the widest of them.
    const int reach = int(WarpReach(GetRadius()));
    // Right and bottom are exclusive: reach 5 at x 20 gives 15 to 26, 11 columns.
    BeforeStamp({at.x - reach, at.y - reach, at.x + reach + 1, at.y + reach + 1});
    if (RetouchDab(m_fx, m_nMode, *Front(), m_pressCopy, at.x, at.y, GetRadius(), m_nStrength)) ++m_nDabs;
}

void CRetouchBrushCanvas::OnBrushPress(CPoint) { Dab(); }

void CRetouchBrushCanvas::OnBrushDrag(CPoint)
{
    // The warps act once a press; the others once a quarter radius.
    if (m_nMode != kRetouchWhiten && m_nMode != kRetouchBlur) return;
    // Measured from the last dab, not the last mouse move, so short moves add up.
    if (DabTravelled(m_lastDab, GetStampPoint(), GetRadius())) Dab();
}
