/*
 * Shows a fixed table of photo sizes and trims the active document's image to the row chosen.
 * OnInitDialog fills the list from the rows of PhotoSizeTable, and OnCropToSize takes the selected
 * list index back to TrimForRow, so list and table must stay in the same order. The trim is done
 * on a copy, either by resampling or by cropping, and only a successful result reaches the
 * document through CommitImage. The scroll bar skin put on the table at opening is taken off again
 * in OnDestroy.
 */
#include "PhotoSizeListDlg.h"

#include "ToolDialogLook.h"
#include "app/win/LangText.h"
#include "dialogs/PhotoSizeTable.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocFrameLink.h"
#include "res/resource.h"
#include "skin/win/SkinScrollWnd.h"

#include <memory>

BEGIN_MESSAGE_MAP(CPhotoSizeListDlg, CZTDialog)
    ON_BN_CLICKED(IDC_PHOTOSIZE_APPLY, OnCropToSize)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The column headers and their share of the table's width.
const struct {
    const wchar_t* key;
    // The shares add up to 1.00 and each width is cut to whole pixels: a table 410 wide gets 82,
    // 90, 118 and 118, leaving 2 spare.
    double share;
} kColumns[] = {
    {L"DlgPhotoSizeList1", 0.2}, {L"DlgPhotoSizeList2", 0.22}, {L"DlgPhotoSizeList3", 0.29}, {L"DlgPhotoSizeList4", 0.29}};

}  // namespace

CPhotoSizeListDlg::CPhotoSizeListDlg(CWnd* pParent) : CZTDialog(IDD_PHOTOSIZELIST, pParent) {}

void CPhotoSizeListDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PHOTOSIZE_APPLY, m_apply);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDC_TOOL_TEXT1, m_label);
    DDX_Control(pDX, IDC_PHOTOSIZE_TABLE, m_table);
}

BOOL CPhotoSizeListDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_PHOTOSIZELIST"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_PHOTOSIZELIST"},
                          {IDC_PHOTOSIZE_APPLY, L"m_usedIDD_PHOTOSIZELIST"},
                          {IDOK, L"m_okIDD_PHOTOSIZELIST"}});
    SkinToolButtons({&m_apply, &m_ok});
    m_table.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_table.GetClientRect(&client);
    for (int c = 0; c < 4; ++c)
        m_table.InsertColumn(c, g_messageText.GetText(kColumns[c].key), LVCFMT_LEFT, int(client.Width() * kColumns[c].share));
    // The item has to be inserted before its other cells can be set. Its index doubles as the row
    // number that OnCropToSize later passes to TrimForRow.
    for (int r = 0; r < kPhotoSizeRows; ++r) {
        const PhotoSizeRow& row = PhotoSizeRowAt(r);
        m_table.InsertItem(r, g_messageText.GetText(row.nameKey));
        m_table.SetItemText(r, 1, row.inches);
        m_table.SetItemText(r, 2, row.pixels);
        m_table.SetItemText(r, 3, row.centimetres);
    }
    if (m_scrollBitmap.LoadBitmap(IDB_SCROLLSKIN)) {
        auto* frame = new CSkinScrollWnd;
        // On failure the frame has ended itself.
        m_scrollSkinned = frame->SkinWndScroll(&m_table, m_scrollBitmap) != FALSE;
    }
    return TRUE;
}

void CPhotoSizeListDlg::OnDestroy()
{
    // While the table still exists.
    if (m_scrollSkinned) UnskinWndScroll(&m_table);
    m_scrollSkinned = false;
    CZTDialog::OnDestroy();
}

void CPhotoSizeListDlg::OnCropToSize()
{
    // Gives -1 when no row is selected; the dialog then closes without touching any document.
    const int row = m_table.GetNextItem(-1, LVNI_SELECTED);
    CMainFrameLink* link = GetMainFrameLink();
    if (row >= 0 && link && !link->GetOpenDocuments().empty()) {
        CDemoDoc* doc = link->GetActiveDemoDoc();
        CImageLayer* layer = doc ? ActiveImageLayer(doc) : nullptr;
        if (!layer || !layer->GetImage()) return;
        // Working on a copy leaves the layer's own image as it was if the trim fails.
        auto copy = std::make_unique<CDibImage>(*layer->GetImage(), true, true, true);
        if (!copy->IsValid()) {
            ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        doc->CloseEffectPanel();
        // The size before the trim is kept because ContentMap::Resample needs both the old and the
        // new one.
        const int width = int(copy->GetWidth()), height = int(copy->GetHeight());
        const PhotoTrim trim = TrimForRow(row, width, height);
        const bool trimmed = trim.resample ? copy->Resample(trim.width, trim.height, 2)
                                           : copy->Crop(trim.crop.left, trim.crop.top, trim.crop.right, trim.crop.bottom);
        // A failed trim commits nothing.
        if (!trimmed || !copy->IsValid()) {
            ShowToolMessage(L"DlgToolMemory1", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        const ContentMap moved = trim.resample ? ContentMap::Resample(width, height, trim.width, trim.height)
                                               : ContentMap::Cut(trim.crop.left, trim.crop.top);
        // release() gives up this method's ownership of the copy, so nothing here frees it after
        // the commit.
        doc->CommitImage(layer, L"调整大小", copy.release(), 1580, &moved);
    }
    EndDialog(IDOK);
}
