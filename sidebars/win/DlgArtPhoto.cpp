/*
 * Builds the shown photo in stages, so that a change repeats only what follows it: the source cut
 * by the mask into m_maskedPhoto, that drawn through the matrix into m_pWorkImage, and the
 * drawing's alpha faded to the opacity. A new mask or a moved photo goes through Reshape, while a
 * new opacity only fades again from the plane saved in m_unfadedAlpha. On OK the working image is
 * laid over the background at m_photoRect and the result takes its place.
 */
#include "DlgArtPhoto.h"

#include "app/win/LangText.h"
#include "document/AffineResample.h"
#include "document/ImageLoader.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "sidebars/CompositionLayout.h"
#include "sidebars/MaskAlpha.h"

#include <new>

using namespace composition;

namespace {

const wchar_t kCaptionKey[] = L"DlgArtPhoto1";
const int kFullOpacity = 100;

}  // namespace

CDlgArtPhoto::CDlgArtPhoto(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CCompositionPanelDlg(IDD, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(g_messageText.GetText(kCaptionKey));
}

CDlgArtPhoto::~CDlgArtPhoto() = default;

void CDlgArtPhoto::InitControls()
{
    if (!m_pWorkImage) return;
    m_photoBase = m_photoRect = CRect(0, 0, LONG(m_pWorkImage->GetWidth()), LONG(m_pWorkImage->GetHeight()));
    // A picture without an alpha plane gives null here; the empty range from null to null then
    // leaves the vector empty, which ApplyOpacity passes on as no plane.
    const BYTE* alpha = m_pWorkImage->AlphaGetBits();
    m_unfadedAlpha.assign(alpha, alpha ? alpha + m_pWorkImage->GetWidth() * m_pWorkImage->GetHeight() : alpha);
}

void CDlgArtPhoto::SetMask(const CString& path)
{
    if (path == m_path) return;
    m_path = path;
    LoadMask();
    Repaint();
}

void CDlgArtPhoto::LoadMask()
{
    if (m_path.IsEmpty() || !m_pSrcImage) return;
    // The previous masked photo stays when the mask does not load or cannot
    // be brought to the photo's size.
    std::unique_ptr<CDibImage> mask(new (std::nothrow) CDibImage);
    if (mask && LoadImageFile(mask.get(), m_path, 0, 0) && mask->IsValid()) {
        std::unique_ptr<CDibImage> shaped(new (std::nothrow) CDibImage(*m_pSrcImage));
        if (shaped && shaped->IsValid() && ShapeByMask(shaped.get(), *mask)) m_maskedPhoto = std::move(shaped);
    }
    Reshape();
}

void CDlgArtPhoto::Reshape()
{
    // Full opacity renders directly because ApplyOpacity returns at once while both opacities are
    // equal, as they are at 100 until the first SetOpacity. After that they always differ, so the
    // forced branch does render.
    if (m_opacity == kFullOpacity) {
        RenderPhoto();
        ApplyOpacity(false);
    } else {
        ApplyOpacity(true);
    }
}

void CDlgArtPhoto::RenderPhoto()
{
    CDibImage* from = m_maskedPhoto ? m_maskedPhoto.get() : m_pSrcImage;
    if (!from) return;
    std::unique_ptr<CDibImage> photo(new (std::nothrow) CDibImage);
    if (!photo) return;
    TransformImage(from, photo.get(), m_photoMatrix.m, kAffineNearest);
    if (!photo->IsValid()) return;
    // The working image is owned through a plain pointer and freed only once a valid replacement
    // exists; a failed rendering keeps the former picture together with its alpha plane.
    delete m_pWorkImage;
    m_pWorkImage = photo.release();
    const BYTE* alpha = m_pWorkImage->AlphaGetBits();
    m_unfadedAlpha.assign(alpha, alpha ? alpha + m_pWorkImage->GetWidth() * m_pWorkImage->GetHeight() : alpha);
}

void CDlgArtPhoto::ApplyOpacity(bool force)
{
    if (m_opacity == m_previousOpacity) return;
    if (force) RenderPhoto();
    if (!m_pWorkImage) return;
    // The kept plane is the one a new rendering would give: the fade starts
    // from the unfaded alpha whatever the last opacity was.
    const bool kept = m_unfadedAlpha.size() == size_t(m_pWorkImage->GetWidth()) * m_pWorkImage->GetHeight();
    FadeAlphaFrom(kept ? m_unfadedAlpha.data() : nullptr, m_pWorkImage, m_opacity);
}

void CDlgArtPhoto::SetOpacity(int percent)
{
    if (percent == m_opacity) return;
    m_previousOpacity = m_opacity;
    m_opacity = percent;
    ApplyOpacity(false);
    Repaint();
}

void CDlgArtPhoto::SetBackground(const CDibImage* picture)
{
    if (!picture || !picture->IsValid()) return;
    std::unique_ptr<CDibImage> copy(new (std::nothrow) CDibImage(*picture));
    if (!copy || !copy->IsValid()) return;
    m_background = std::move(copy);
    m_materialRect = CRect(0, 0, LONG(m_background->GetWidth()), LONG(m_background->GetHeight()));
    m_photoRect = MappedBounds(m_photoBase, m_photoMatrix);
    // The shift that centres the photo's bounds: on a background 1000 wide, a photo 400 wide at
    // left 50 moves by 300 - 50 = 250. It is appended to the matrix, so earlier scaling and
    // turning stay.
    const int dx = (m_materialRect.Width() - m_photoRect.Width()) / 2 - m_photoRect.left;
    const int dy = (m_materialRect.Height() - m_photoRect.Height()) / 2 - m_photoRect.top;
    m_photoMatrix.AppendTranslate(float(dx), float(dy));
    m_photoRect = MappedBounds(m_photoBase, m_photoMatrix);
    FitView();
}

void CDlgArtPhoto::OnPhotoMoved() { Reshape(); }

DisplayRects CDlgArtPhoto::Arrange(const CRect& client) const
{
    if (m_background || !m_pWorkImage) return CCompositionPanelDlg::Arrange(client);
    return PlaceLonePhoto(client, CSize(LONG(m_pWorkImage->GetWidth()), LONG(m_pWorkImage->GetHeight())), m_zoom);
}

void CDlgArtPhoto::OnOK()
{
    // Renders through the present matrix before composing; with no mask path it returns early and
    // the working image is used as it stands.
    LoadMask();
    bool placed = false;
    if (m_background && m_pWorkImage) {
        std::unique_ptr<CDibImage> result(new (std::nothrow) CDibImage);
        CEffectProcessor processor;
        if (result && processor.AlphaCompositeAt(m_pWorkImage, m_background.get(), result.get(), m_photoRect.left,
                                                 m_photoRect.top) &&
            result->IsValid()) {
            delete m_pWorkImage;
            m_pWorkImage = result.release();
            placed = true;
        }
    }
    FinishOK(placed);
}
