#include "DlgSnow.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "imagelib/DibImage.h"
#include "panels/SnowFall.h"

namespace {

// Its extension names no format: the picture's own bytes say which it is.
const wchar_t kSnowFile[] = L"\\data\\Effect\\snow.lin";

}  // namespace

CDlgSnow::CDlgSnow(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
    : CSliderPanelOf(pDoc, reduceLarge, previewSelection, pView), m_pSnowLayer(std::make_unique<CDibImage>())
{
}

CDlgSnow::~CDlgSnow()
{
    if (m_pSnowTexture) g_imageCache.Release(m_strSnowPath, FALSE);
}

void CDlgSnow::InitControls()
{
    CSliderPanelDlg::InitControls();
    if (!m_strSnowPath.IsEmpty() || !m_pSrcImage) return;
    m_strSnowPath = g_strAppFolder + kSnowFile;
    m_pSnowTexture = g_imageCache.Get(m_strSnowPath, FALSE);
    // Made once, for the preview source; OK's render on the whole picture
    // places it at the selection.
    if (m_pSnowTexture)
        m_processor.RenderImageToDib(m_pSnowTexture, m_pSnowLayer.get(), int(m_pSrcImage->GetWidth()),
                                     int(m_pSrcImage->GetHeight()));
}

bool CDlgSnow::RenderImages(CEffectProcessor& fx, const CDibImage& src, CDibImage& work,
                            const PanelValues& values) const
{
    return RenderSnow(fx, src, m_pSnowLayer.get(), work, values.positions[0], values.positions[1],
                      values.positions[2]);
}

BOOL CDlgSnow::HasChanges() const { return m_pSnowLayer->IsValid() ? TRUE : FALSE; }
