#include "RetouchBrushCanvas.h"

#include "brushpanels/RetouchBrush.h"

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

void CRetouchBrushCanvas::Dab()
{
    const CPoint at = GetStampPoint();
    m_lastDab = at;
    if (RetouchDab(m_fx, m_nMode, *Front(), m_pressCopy, at.x, at.y, GetRadius(), m_nStrength)) ++m_nDabs;
}

void CRetouchBrushCanvas::OnBrushPress(CPoint) { Dab(); }

void CRetouchBrushCanvas::OnBrushDrag(CPoint)
{
    // The warps act once a press; the others once a quarter radius.
    if (m_nMode != kRetouchWhiten && m_nMode != kRetouchBlur) return;
    if (DabTravelled(m_lastDab, GetStampPoint(), GetRadius())) Dab();
}
