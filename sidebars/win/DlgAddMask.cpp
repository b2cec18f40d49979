#include "DlgAddMask.h"

#include "app/win/LangText.h"
#include "document/AffineResample.h"
#include "document/ContentMap.h"
#include "document/ImageLoader.h"
#include "document/LayerRender.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "sidebars/CompositionLayout.h"
#include "sidebars/MaskAlpha.h"

#include <new>

using namespace composition;

namespace {

const wchar_t kCaptionKey[] = L"DlgAddMask1";
const int kResampleBicubic = 2;

std::unique_ptr<CDibImage> CopyOf(const CDibImage& picture)
{
    std::unique_ptr<CDibImage> copy(new (std::nothrow) CDibImage(picture));
    return copy && copy->IsValid() ? std::move(copy) : nullptr;
}

CSize SizeOf(const CDibImage& picture) { return CSize(LONG(picture.GetWidth()), LONG(picture.GetHeight())); }

}  // namespace

CDlgAddMask::CDlgAddMask(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CCompositionPanelDlg(IDD, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(g_messageText.GetText(kCaptionKey));
}

CDlgAddMask::~CDlgAddMask() = default;

CDibImage* CDlgAddMask::GetMaterialImage() const
{
    if (m_backgroundMode == kTransparentBackground) return nullptr;
    return m_mask && m_mask->IsValid() ? m_mask.get() : nullptr;
}

void CDlgAddMask::SetFitMode(int mode)
{
    if (mode == m_fitMode) return;
    m_fitMode = mode;
    ReloadMask();
}

void CDlgAddMask::SetBackgroundMode(int mode)
{
    if (mode == m_backgroundMode) return;
    const bool reload = mode == kTransparentBackground || m_backgroundMode == kTransparentBackground;
    m_backgroundMode = mode;
    if (reload) {
        ReloadMask();
        return;
    }
    ComposeMaskFront();
    Recompose();
}

void CDlgAddMask::SetBackgroundPicture(const CDibImage* picture, UINT64 source)
{
    // A copy of its own: the picture belongs to another document or the page.
    m_background = picture && picture->IsValid() ? CopyOf(*picture) : nullptr;
    m_backgroundSource = m_background ? source : 0;
    ComposeMaskFront();
    Recompose();
}

void CDlgAddMask::SetBackgroundColor(COLORREF colour)
{
    if (colour == m_colour) return;
    m_colour = colour;
    ComposeMaskFront();
    Recompose();
}

void CDlgAddMask::SetMask(const CString& path)
{
    if (!path.IsEmpty()) LoadMask(path);
}

void CDlgAddMask::ReloadMask()
{
    if (m_path.IsEmpty() || LoadMask(m_path)) return;
    m_mask.reset();
    m_placedPhoto.reset();
    Recompose();
}

bool CDlgAddMask::LoadMask(const CString& path)
{
    if (!m_pSrcImage) return false;
    std::unique_ptr<CDibImage> mask(new (std::nothrow) CDibImage);
    if (!mask || !LoadImageFile(mask.get(), path, 0, 0) || !mask->IsValid()) return false;
    std::unique_ptr<CDibImage> photo = CopyOf(*m_pSrcImage);
    if (!photo) return false;
    m_path = path;
    m_mask = std::move(mask);
    delete m_pWorkImage;
    m_pWorkImage = photo.release();
    ComposeMaskFront();

    const CSize mw = SizeOf(*m_mask), pw = SizeOf(*m_pWorkImage);
    m_materialRect = CRect(CPoint(0, 0), mw);
    const CPoint topLeft((mw.cx - pw.cx) / 2, (mw.cy - pw.cy) / 2);
    m_photoBase = m_photoRect = CRect(topLeft, pw);
    m_zoom = 1.0f;
    m_photoMatrix = LayerMatrix();

    ApplyFitMode();
    PlacePhoto();
    FitView();
    Recompose();
    return true;
}

void CDlgAddMask::OnPhotoMoved()
{
    RenderPhoto();
    PlacePhoto();
    Recompose();
}

void CDlgAddMask::PlacePhoto()
{
    m_placedPhoto.reset();
    if (!m_pSrcImage || m_backgroundMode == kTransparentBackground) return;
    // Rendered as the layers above it are, so that they stay over it; the
    // photo as the panel reads it, a palette picture in true colour.
    std::unique_ptr<CDibImage> placed(new (std::nothrow) CDibImage);
    if (placed && RenderThroughMatrix(m_pSrcImage, placed.get(), m_photoMatrix, kAffineBicubic))
        m_placedPhoto = std::move(placed);
}

void CDlgAddMask::ComposeMaskFront()
{
    if (!m_mask || m_backgroundMode == kTransparentBackground) return;
    KeyMaskFront(m_mask.get());
    if (m_backgroundMode == kColourBackground) PaintMaskColour(m_mask.get(), m_colour);
    // Without a picture, or one that cannot be brought to the mask's size,
    // the front keeps its colours.
    else if (m_background) FillMaskWithPicture(m_mask.get(), *m_background);
}

void CDlgAddMask::ApplyFitMode()
{
    const CSize photo = SizeOf(*m_pSrcImage);
    if (m_fitMode == 1) {
        // Stretched to exactly the photo's size; on failure (memory) the
        // mask keeps its own and the photo is fitted into it.
        ScaleMask(m_mask.get(), photo.cx, photo.cy);
    }
    const CSize mask = SizeOf(*m_mask);
    m_materialRect = CRect(CPoint(0, 0), mask);
    if (m_backgroundMode == kTransparentBackground) {
        // The photo is stretched to the result's size, mask and photo alike.
        m_photoBase = m_photoRect = m_materialRect = CRect(CPoint(0, 0), MaskResultSize(m_fitMode, photo, mask));
        return;
    }
    // The photo scaled into the mask (fit 0) or kept at its size on the mask
    // stretched to it (fit 1), and centred.
    FitPhotoAndMaterial(0, m_photoBase, mask, m_photoMatrix);
    m_photoRect = MappedBounds(m_photoBase, m_photoMatrix);
}

std::unique_ptr<CDibImage> CDlgAddMask::MaskedResult() const
{
    // The photo does not move in this mode: stretched to the result's size,
    // it needs no matrix.
    if (!m_pSrcImage) return nullptr;
    std::unique_ptr<CDibImage> result = CopyOf(*m_pSrcImage);
    if (!result) return nullptr;
    const CSize size = m_materialRect.Size();
    if (SizeOf(*result) != size) result->Resample(size.cx, size.cy, kResampleBicubic);
    if (SizeOf(*result) != size || !ShapeByMask(result.get(), *m_mask)) return nullptr;
    return result;
}

std::unique_ptr<CDibImage> CDlgAddMask::Compose() const
{
    if (!m_mask) return nullptr;
    if (m_backgroundMode == kTransparentBackground) return MaskedResult();
    if (!m_placedPhoto) return nullptr;
    std::unique_ptr<CDibImage> result(new (std::nothrow) CDibImage);
    CEffectProcessor processor;
    if (!result ||
        !processor.CompositeBehindAt(m_mask.get(), m_placedPhoto.get(), result.get(), m_photoRect.left,
                                     m_photoRect.top) ||
        !result->IsValid())
        return nullptr;
    return result;
}

void CDlgAddMask::OnOK()
{
    // The transparent mode's result is the photo stretched to its size.
    if (!IsAccepted())
        m_stretchedFrom = m_backgroundMode == kTransparentBackground && m_pSrcImage ? SizeOf(*m_pSrcImage) : CSize();
    CCompositionPanelDlg::OnOK();
}

bool CDlgAddMask::ContentMoved(ContentMap* map) const
{
    if (m_stretchedFrom.cx <= 0 || m_stretchedFrom.cy <= 0) return CCompositionPanelDlg::ContentMoved(map);
    *map = ContentMap::Resample(m_stretchedFrom.cx, m_stretchedFrom.cy, m_materialRect.Width(), m_materialRect.Height());
    return true;
}
