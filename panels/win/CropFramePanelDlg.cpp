#include "CropFramePanelDlg.h"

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
