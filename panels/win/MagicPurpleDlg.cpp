#include "MagicPurpleDlg.h"

#include "app/AppFolder.h"
#include "document/ImageLoader.h"
#include "panels/PurpleFantasy.h"
#include "panels/SelectionBoxLayer.h"

namespace {

const wchar_t kCloudFile[] = L"\\data\\Effect\\cloud.dct";

}  // namespace

void CDlgMagicPurple::InitControls()
{
    CSliderPanelDlg::InitControls();
    if (m_bCloudsLoaded || !m_pSrcImage) return;
    m_bCloudsLoaded = true;
    // A missing or unreadable file leaves both empty: no clouds.
    if (LoadImageFile(&m_cloudTexture, g_strAppFolder + kCloudFile, IMAGE_TYPE_MATERIAL, 0))
        m_processor.RenderImageToDib(&m_cloudTexture, &m_cloudLayer, int(m_pSrcImage->GetWidth()),
                                     int(m_pSrcImage->GetHeight()));
}

bool CDlgMagicPurple::RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                                   const PanelValues& values) const
{
    const CDibImage* clouds = m_cloudLayer.IsValid() ? &m_cloudLayer : nullptr;
    // OK's render on the whole layer image after a preview of the selected
    // part: the clouds go where the preview showed them.
    CDibImage placed;
    if (clouds && src.SelectionIsValid() &&
        (clouds->GetWidth() != src.GetWidth() || clouds->GetHeight() != src.GetHeight())) {
        if (!PlaceAtSelectionBox(*clouds, src, placed)) return false;
        clouds = &placed;
    }
    return RenderPurpleFantasy(fx, src, clouds, work, values.positions[0]);
}
