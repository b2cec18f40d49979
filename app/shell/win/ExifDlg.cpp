/*
 * Fills a two-column list with the names and values BuildExifRows makes from the JPEG's record,
 * and puts the same rows on the clipboard on request. The image must be set before the dialog
 * opens, because it is read once, in OnInitDialog. Copying works from the list control rather than
 * the image, then closes the dialog as OK does.
 */
#include "ExifDlg.h"

#include "app/shell/ExifRows.h"
#include "app/win/LangText.h"
#include "imagelib/DibImageJPG.h"
#include "res/resource.h"

#include <cstring>
#include <string>

BEGIN_MESSAGE_MAP(CExifDlg, CZTDialog)
    ON_BN_CLICKED(IDC_EXIF_COPY, OnCopy)
END_MESSAGE_MAP()

CExifDlg::CExifDlg(CWnd* pParent) : CZTDialog(IDD_EXIFDLG, pParent) {}

void CExifDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXIF_COPY, m_copyButton);
    DDX_Control(pDX, IDC_EXIF_LIST, m_list);
    DDX_Control(pDX, IDOK, m_okButton);
}

BOOL CExifDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetWindowText(g_dialogText.GetText(L"IDD_EXIFDLG"));
    m_okButton.SetWindowText(g_dialogText.GetText(L"m_okIDD_EXIFDLG"));
    m_copyButton.SetWindowText(g_dialogText.GetText(L"m_copyIDD_EXIFDLG"));
    for (CSkinButton* button : {&m_okButton, &m_copyButton}) button->SetSkin(L"\\data\\images\\DlgButtonBG.png", 5, 5);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CRect client;
    m_list.GetClientRect(&client);
    // The widths split the client area 3 to 5: 400 pixels give 150 and 250. Both divisions round
    // down, so the two columns together never exceed it.
    m_list.InsertColumn(0, g_messageText.GetText(L"ExifDlg1"), LVCFMT_LEFT, client.Width() * 3 / 8);
    m_list.InsertColumn(1, g_messageText.GetText(L"ExifDlg2"), LVCFMT_LEFT, client.Width() * 5 / 8);
    if (m_pJpeg) {
        const auto rows = BuildExifRows(m_pJpeg->m_exif, [](const wchar_t* key) { return g_messageText.GetText(key); });
        for (const ExifRow& row : rows) {
            const int item = m_list.InsertItem(m_list.GetItemCount(), row.name);
            m_list.SetItemText(item, 1, row.value);
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

void CExifDlg::OnCopy()
{
    std::vector<ExifRow> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i) rows.push_back({m_list.GetItemText(i, 0), m_list.GetItemText(i, 1)});
    m_strText = ExifRowsText(rows);
    CopyTextToClipboard(m_hWnd, m_strText);
    m_strText.Empty();
    OnOK();
}

BOOL CopyTextToClipboard(HWND owner, const CString& text)
{
    // As Unicode, so that the Chinese names survive whatever the code page;
    // readers of ANSI text get it converted by the system.
    const size_t bytes = (size_t(text.GetLength()) + 1) * sizeof(wchar_t);
    // SetClipboardData requires a movable block. The zero fill supplies the terminator that the
    // copy leaves out: "AB" allocates 6 bytes and copies 4.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block) return FALSE;
    if (void* target = ::GlobalLock(block)) {
        memcpy(target, (LPCTSTR)text, bytes - sizeof(wchar_t));
        ::GlobalUnlock(block);
    }
    BOOL given = FALSE;
    if (::OpenClipboard(owner)) {
        ::EmptyClipboard();
        given = ::SetClipboardData(CF_UNICODETEXT, block) != nullptr;
        ::CloseClipboard();
    }
    // After a successful SetClipboardData the system owns the block, so it is freed here only when
    // the clipboard could not be opened or refused it.
    if (!given) ::GlobalFree(block);
    return given;
}
