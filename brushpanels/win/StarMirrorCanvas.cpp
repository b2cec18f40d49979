/*
 * Stamps star textures onto the front picture and keeps each stamp, so that the result can be
 * rebuilt from the back picture. A press composites first and records afterwards. Undo copies the
 * back picture over the front one, drops the last stamp and sends the rest through the same
 * compositing step.
 */
#include "StarMirrorCanvas.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"

void CStarMirrorCanvas::SetImage(CDibImage* picture)
{
    SetFront(picture);
    Repaint();
}

void CStarMirrorCanvas::SetBackground(CDibImage* picture)
{
    SetBack(picture);
    Repaint();
}

void CStarMirrorCanvas::ForgetImages()
{
    SetFront(nullptr);
    SetBack(nullptr);
    Repaint();
}

void CStarMirrorCanvas::SetStarImage(CDibImage* star)
{
    m_pStar = star;
    Repaint();
}

void CStarMirrorCanvas::SetStarIndex(int index)
{
    m_nStarIndex = index;
    Repaint();
}

void CStarMirrorCanvas::Composite(const CDibImage& texture, const StarStamp& stamp)
{
    // The scaling is done on a copy, since one texture serves stamps of many sizes: size 12 gives
    // 24 by 24 pixels. When the resample fails, nothing is drawn.
    CDibImage scaled(texture);
    if (!scaled.IsValid() || !scaled.Resample(2 * stamp.size, 2 * stamp.size, 2)) return;
    m_processor.AlphaCompositeAt(&scaled, Front(), Front(), stamp.left, stamp.top);
}

void CStarMirrorCanvas::OnBrushPress(CPoint)
{
    // No texture to stamp with, or the list full: nothing is placed.
    if (!m_pStar || !m_pStar->IsValid() || m_stamps.GetCount() >= CStarStamps::kCapacity) return;
    const CPoint at = GetStampPoint();
    const StarStamp stamp = PlaceStarStamp(at.x, at.y, GetRadius(), int(Front()->GetHeight()), m_nStarIndex);
    Composite(*m_pStar, stamp);
    m_stamps.Add(stamp);
}

void CStarMirrorCanvas::Undo()
{
    CDibImage* front = Front();
    if (!front || !Back()) return;
    // Into the same picture object: the panel and its base keep its address.
    front->Copy(*Back());
    m_stamps.RemoveLast();
    // Textures are looked up by each stamp's own star, not taken from m_pStar.
    ReplayStarStamps<CDibImage>(
        m_stamps, [](int star) { return g_imageCache.Get(g_strAppFolder + StarTexturePath(star), TRUE); },
        [this](CDibImage& texture, const StarStamp& stamp) { Composite(texture, stamp); },
        [](int star) { g_imageCache.Release(g_strAppFolder + StarTexturePath(star), FALSE); });
    Redraw();
}
