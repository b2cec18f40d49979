/*
 * Turns presses and drags into soft dabs on the working image. For the colour pen and the mask a
 * dab changes the colour layer and its coverage, and the dab's box of the front picture is then
 * composited again from the base copy and that layer. The cut-out kind works on the front picture
 * directly. Operations on the whole picture forget the strokes, because the kept ones no longer
 * match it.
 */
#include "CutoutCanvas.h"

#include "brushpanels/BrushStamp.h"
#include "brushpanels/CutoutLayers.h"
#include "brushpanels/StrokePlanes.h"

namespace {

const int kMaskOpacity = 80;
// RGBQUAD runs blue, green, red, so the third value is the red one.
const RGBQUAD kMaskRed = {0, 0, 255, 0};
const int kLayerBpp = 24;

// A transparent w x h picture; empty without memory.
void MakeClearLayer(CDibImage& layer, DWORD w, DWORD h)
{
    if (!layer.Create(w, h, kLayerBpp)) return;
    layer.AlphaCreate();
    if (layer.AlphaIsValid()) layer.AlphaSet(BYTE(0));
    else layer.Destroy();
}

// A full copy of the source with an opaque plane when it has none; the
// source itself stays as it is.
void CopyWithAlpha(CDibImage& copy, const CDibImage& source)
{
    copy.Copy(source, true, true, true);
    if (copy.IsValid() && !EnsureOpaquePlane(copy)) copy.Destroy();
}

}  // namespace

CCutoutCanvas::CCutoutCanvas() { FillCutoutStamp(m_stamp, m_nHardness, m_nTool); }

void CCutoutCanvas::SetImage(CDibImage* image)
{
    m_layer.Destroy();
    m_coverage.Destroy();
    if (image && image->IsValid()) {
        EnsureOpaquePlane(*image);
        MakeClearLayer(m_layer, image->GetWidth(), image->GetHeight());
        MakeClearLayer(m_coverage, image->GetWidth(), image->GetHeight());
        // A new layer takes the current pen colour at once, so a colour chosen before the picture
        // still holds.
        FillLayerColour(m_layer, m_colour);
    }
    SetFront(image);
    Repaint();
}

void CCutoutCanvas::SetSource(CDibImage* image)
{
    m_baseCopy.Destroy();
    if (image && image->IsValid()) CopyWithAlpha(m_baseCopy, *image);
    SetBack(image);
    Repaint();
}

void CCutoutCanvas::ShowPictures(CDibImage* work, CDibImage* source)
{
    SetImage(work);
    SetSource(work ? source : nullptr);
    if (m_hWnd) FitToWindow();
}

void CCutoutCanvas::SetRadius(int r)
{
    // Without the stamp of this radius a dab could read past it: no brush.
    m_nRadiusAsked = r;
    CBrushCanvas::SetRadius(MakeBrushMask(m_stamp, r, m_sized) ? r : 0);
}

// SetTool only stores the tool; its stamp is made here, so a change of tool needs this call after
// it. If 20 was asked for and no stamp could be made, the radius is 0 but m_nRadiusAsked stays 20,
// and the next build that succeeds brings the brush back at 20.
void CCutoutCanvas::BuildBrushStamp(int hardness)
{
    m_nHardness = hardness;
    if (!FillCutoutStamp(m_stamp, hardness, m_nTool)) m_stamp.Destroy();
    SetRadius(m_nRadiusAsked);
}

std::vector<StrokePlane> CCutoutCanvas::StrokePlanes() const
{
    if (!Front()) return {};
    return CutoutStrokePlanes(m_nKind == kCutout, *Front(), m_layer, m_coverage);
}

void CCutoutCanvas::Recomposite()
{
    ForgetStrokes();
    if (Front() && m_baseCopy.IsValid()) CompositeSoftLight(&m_baseCopy, &m_layer, Front(), WholeBox(*Front()));
    Redraw();
}

void CCutoutCanvas::SetColor(RGBQUAD colour)
{
    m_colour = colour;
    FillLayerColour(m_layer, colour);
    Recomposite();
}

void CCutoutCanvas::SetOpacity(int percent)
{
    m_nOpacity = percent;
    WeighLayer(m_layer, m_coverage, percent);
    Recomposite();
}

void CCutoutCanvas::Apply()
{
    // The front picture already shows the strokes, so it must become the base before the layer is
    // cleared; later dabs then composite over them.
    if (Front()) CopyWithAlpha(m_baseCopy, *Front());
    ClearLayer(m_layer, m_coverage);
    ForgetStrokes();
    Redraw();
}

void CCutoutCanvas::Reset()
{
    // Into the same pictures: the panel and this canvas keep their addresses.
    if (Front() && Back()) {
        Front()->Copy(*Back(), true, true, true);
        EnsureOpaquePlane(*Front());
        CopyWithAlpha(m_baseCopy, *Back());
    }
    ClearLayer(m_layer, m_coverage);
    ForgetStrokes();
    Redraw();
}

void CCutoutCanvas::Dab()
{
    const CPoint at = GetStampPoint();
    const int r = GetRadius();
    const PixelBox box = DabBox(at.x, at.y, r);
    // This comes before any painting, while the planes still hold what an undo must put back. Rows
    // count from the bottom, so the box's bottom goes second and its top last.
    BeforeStamp({int(box.left), int(box.bottom), int(box.right), int(box.top)});
    switch (m_nKind) {
    case kColourPen:
        if (m_nTool == kCutoutPen) PaintDab(&m_layer, &m_coverage, &m_sized, at.x, at.y, r, m_colour, m_nOpacity);
        else EraseLayerDab(&m_layer, &m_coverage, &m_sized, at.x, at.y, r, m_nOpacity);
        CompositeSoftLight(&m_baseCopy, &m_layer, Front(), box);
        break;
    case kCutout:
        if (m_nEraseMode) EraseAlphaDab(Front(), &m_sized, at.x, at.y, r);
        else RevealDab(Front(), Back(), &m_sized, at.x, at.y, r);
        break;
    case kMaskCutout:
        // The mask's opacity is fixed, so whatever SetOpacity stored is replaced by 80 at each
        // mask dab.
        m_nOpacity = kMaskOpacity;
        if (m_nTool == kCutoutPen) PaintDab(&m_layer, &m_coverage, &m_sized, at.x, at.y, r, kMaskRed, m_nOpacity);
        else EraseLayerDab(&m_layer, &m_coverage, &m_sized, at.x, at.y, r, m_nOpacity);
        // The layer comes first here, whereas CompositeSoftLight takes the base copy first.
        CompositeOver(&m_layer, &m_baseCopy, Front(), box);
        break;
    default: break;
    }
}
