/*
 * Lays a picture loaded from a file over the photo and composes the two for OK. A new path or a
 * changed mode runs PlaceMaterial from the file and the source photo again, which drops earlier
 * drags, and then the base class's Recompose. After a drag the base class calls Compose again,
 * which reads only the material, the source photo, the matrix and the photo's bounds.
 */
#include "DlgAddFrame.h"

#include "app/win/LangText.h"
#include "document/ImageLoader.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "sidebars/CompositionLayout.h"

#include <new>
#include <utility>

using namespace composition;

namespace {

const wchar_t kCaptionKey[] = L"DlgAddFrame1";
const int kResampleBicubic = 2;

}  // namespace

CDlgAddFrame::CDlgAddFrame(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CCompositionPanelDlg(IDD_ADDFRAME, pDoc, reduceLarge, previewSelection, pView)
{
    SetCaption(g_messageText.GetText(kCaptionKey));
}

CDlgAddFrame::~CDlgAddFrame() = default;

CDibImage* CDlgAddFrame::GetMaterialImage() const
{
    return m_material && m_material->IsValid() ? m_material.get() : nullptr;
}

void CDlgAddFrame::SetFitMode(int mode)
{
    // Setting the same mode again must not reload, as that would lose the user's drag. Before the
    // first picture the new mode is merely kept, because SetMaterial returns on an empty path.
    if (mode == m_fitMode) return;
    m_fitMode = mode;
    SetMaterial(m_path);
}

void CDlgAddFrame::SetOverlayMode(int mode)
{
    if (mode == m_overlayMode) return;
    m_overlayMode = mode;
    // The file has to be read again because keying works on the loaded material's own pixels.
    SetMaterial(m_path);
}

void CDlgAddFrame::SetMaterial(const CString& path)
{
    if (path.IsEmpty()) return;
    m_path = path;
    // Nothing of the last picture may stay to be shown or committed.
    if (!PlaceMaterial()) m_material.reset();
    Recompose();
}

bool CDlgAddFrame::PlaceMaterial()
{
    std::unique_ptr<CDibImage> material(new (std::nothrow) CDibImage);
    // The photo afresh: a drag made on the last picture is dropped.
    std::unique_ptr<CDibImage> photo(m_pSrcImage ? new (std::nothrow) CDibImage(*m_pSrcImage) : nullptr);
    // All that can fail comes before the first member is changed.
    if (!material || !photo || !photo->IsValid() || !LoadImageFile(material.get(), m_path, 0, 0) ||
        !material->IsValid())
        return false;
    m_material = std::move(material);
    delete m_pWorkImage;
    m_pWorkImage = photo.release();

    const LONG mw = LONG(m_material->GetWidth());
    const LONG mh = LONG(m_material->GetHeight());
    const LONG pw = LONG(m_pWorkImage->GetWidth());
    const LONG ph = LONG(m_pWorkImage->GetHeight());
    // Centres the photo on the material: widths 1000 and 600 give left 200. A photo wider than the
    // material gets a negative left, as 600 and 1000 give -200.
    const LONG left = (mw - pw) / 2;
    const LONG top = (mh - ph) / 2;
    m_photoBase = m_photoRect = CRect(left, top, left + pw, top + ph);
    m_zoom = 1.0f;
    m_photoMatrix = LayerMatrix();

    KeyMaterialAlpha(m_material.get(), m_overlayMode);
    const CSize fitted = FitPhotoAndMaterial(m_fitMode, m_photoBase, CSize(mw, mh), m_photoMatrix);
    if (fitted != CSize(mw, mh)) m_material->Resample(fitted.cx, fitted.cy, kResampleBicubic);
    // Read from the picture and not from fitted, so the rectangle is right even if the resampling
    // did not take place.
    m_materialRect = CRect(0, 0, LONG(m_material->GetWidth()), LONG(m_material->GetHeight()));
    // The fit was handed the matrix, so the centred bounds set above may no longer hold. FitView
    // needs both rectangles final.
    m_photoRect = MappedBounds(m_photoBase, m_photoMatrix);
    FitView();
    return true;
}

std::unique_ptr<CDibImage> CDlgAddFrame::Compose() const
{
    // The photo as the panel reads it: a palette picture in true colour, its
    // see-through pixels in an alpha plane.
    const CDibImage* material = GetMaterialImage();
    if (!material || !m_pSrcImage) return nullptr;
    // Works on a copy, so m_material stays unchanged for the next drag's composition.
    std::unique_ptr<CDibImage> result(new (std::nothrow) CDibImage(*material));
    if (!result || !result->IsValid() ||
        !PlacePhotoBehind(result.get(), m_pSrcImage, m_photoMatrix, m_photoRect.TopLeft()))
        return nullptr;
    return result;
}
