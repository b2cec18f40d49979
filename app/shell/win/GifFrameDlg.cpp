#include "GifFrameDlg.h"

#include "res/resource.h"

BEGIN_MESSAGE_MAP(CGifFrameDlg, CZTDialog)
    ON_BN_CLICKED(IDC_GIF_INSERT, OnInsert)
    ON_BN_CLICKED(IDC_GIF_DELETE, OnDelete)
    ON_LBN_SELCHANGE(IDC_GIF_FRAMES, OnFrameChosen)
    ON_EN_CHANGE(IDC_GIF_DELAY, OnDelayChanged)
END_MESSAGE_MAP()

CGifFrameDlg::CGifFrameDlg(CWnd* pParent) : CZTDialog(IDD_GIFANIMATION, pParent) {}

void CGifFrameDlg::AddOpenPicture(const CString& title, const void* picture) { m_openPictures.push_back({title, picture}); }

BOOL CGifFrameDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    CListBox* open = static_cast<CListBox*>(GetDlgItem(IDC_GIF_OPEN_PICTURES));
    for (size_t i = 0; i < m_openPictures.size(); ++i) {
        const int item = open->AddString(m_openPictures[i].first);
        open->SetItemData(item, DWORD_PTR(i));
    }
    if (!m_openPictures.empty()) open->SetCurSel(0);
    return TRUE;
}

void CGifFrameDlg::OnInsert()
{
    CListBox* open = static_cast<CListBox*>(GetDlgItem(IDC_GIF_OPEN_PICTURES));
    const int chosen = open->GetCurSel();
    if (chosen == LB_ERR) return;
    const size_t index = size_t(open->GetItemData(chosen));
    if (index < m_openPictures.size() && m_frames.Insert(m_openPictures[index].second)) ShowFrames();
}

void CGifFrameDlg::OnDelete()
{
    if (m_frames.RemoveChosen()) ShowFrames();
}

void CGifFrameDlg::OnFrameChosen()
{
    m_frames.Choose(static_cast<CListBox*>(GetDlgItem(IDC_GIF_FRAMES))->GetCurSel());
    ShowFrames();
}

void CGifFrameDlg::OnDelayChanged()
{
    if (m_bShowing) return;
    CString text;
    GetDlgItemText(IDC_GIF_DELAY, text);
    m_frames.SetChosenDelay(text);
}

void CGifFrameDlg::ShowFrames()
{
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_GIF_FRAMES));
    list->ResetContent();
    for (const CGifFrameList::Frame& frame : m_frames.Frames()) {
        for (const auto& open : m_openPictures)
            if (open.second == frame.picture) list->AddString(open.first);
    }
    list->SetCurSel(m_frames.Chosen());
    m_bShowing = TRUE;
    if (m_frames.Chosen() >= 0)
        SetDlgItemInt(IDC_GIF_DELAY, UINT(m_frames.Frames()[m_frames.Chosen()].delay), FALSE);
    else
        SetDlgItemInt(IDC_GIF_DELAY, 0, FALSE);
    m_bShowing = FALSE;
}
