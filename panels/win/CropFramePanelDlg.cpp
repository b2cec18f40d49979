/*
 * Answers the document view's questions about the preview from the crop control, and works out
 * where the layer's content lies after the frame's cut and turn.
 */
#include "CropFramePanelDlg.h"

#include "document/ContentMap.h"
#include "imagelib/DibImage.h"

CCropFramePanelDlg::~CCropFramePanelDlg()
{
    if (m_frame.m_hWnd) m_frame.DestroyWindow();
}

CRect CCropFramePanelDlg::GetVisibleRect()
{
    CRect rect;
    if (m_frame.m_hWnd) m_frame.GetVisibleRect(&rect);
    return rect;
}

CRect CCropFramePanelDlg::GetImageRect()
{
    CRect rect;
    m_frame.GetImageRect(&rect);
    return rect;
}

CRect CCropFramePanelDlg::GetImageExtent()
{
    CRect rect;
    m_frame.GetImageExtent(&rect);
    return rect;
}

int CCropFramePanelDlg::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    m_frame.SetScrollPos(nBar, nPos, bRedraw);
    return nPos;
}

bool CCropFramePanelDlg::ContentMoved(ContentMap* map) const
{
    const CropFrameModel& model = m_frame.Model();
    // On false the caller's map is left as it was.
    if (!m_pLayerImage || !model.HasPicture()) return false;
    // The frame may work on a reduced copy of the layer's picture.
    *map = ContentMap::Resample(int(m_pLayerImage->GetWidth()), int(m_pLayerImage->GetHeight()),
                                model.PictureWidth(), model.PictureHeight());
    // The order matters: the layer is first scaled to the model's picture, then cropped in that
    // picture's pixels. A layer 4000 wide on a model 1000 wide is scaled to a quarter before the
    // crop applies.
    map->matrix.Append(model.CropMap());
    return true;
}
