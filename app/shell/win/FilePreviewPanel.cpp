/*
 * Keeps a preview in step with the file prompt by polling: Init starts a timer on the panel
 * window, and each tick compares the dialog's current path with the last one handled and decodes
 * the file when they differ. Exchange has to attach the controls before Init uses them. When
 * saving, the rows of the quality list and its edit field both feed m_nQuality, which Quality()
 * hands to the caller.
 */
#include "FilePreviewPanel.h"

#include "app/shell/FilePromptRules.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/ImageLoader.h"
#include "document/win/DemoDoc.h"
#include "imagelib/DibImage.h"

#include <algorithm>

namespace {

// Windows raises a timeout this short to its own minimum of 10 ms.
const UINT kTickMs = 1;

}  // namespace

void CFilePreviewPanel::Exchange(CDataExchange* pDX, BOOL withSeparator)
{
    DDX_Control(pDX, kPreviewId, m_preview);
    DDX_Control(pDX, kQualityListId, m_qualityList);
    DDX_Control(pDX, kQualityLabelId, m_qualityLabel);
    DDX_Control(pDX, kPreviewLabelId, m_previewLabel);
    if (withSeparator) DDX_Control(pDX, kSeparatorId, m_separator);
}

void CFilePreviewPanel::Init(CWnd& panel, BOOL open)
{
    m_previewLabel.SetWindowText(g_dialogText.GetText(L"m_static2IDD_FILEOPENPRE"));
    m_qualityLabel.SetWindowText(g_dialogText.GetText(L"m_static1IDD_FILEOPENPRE"));
    if (open) {
        m_qualityList.ShowWindow(SW_HIDE);
        m_qualityLabel.ShowWindow(SW_HIDE);
    } else {
        m_qualityList.ResetContent();
        for (const wchar_t* entry : kJpegQualityEntries) m_qualityList.AddString(entry);
        // SetCurSel sends no CBN_SELCHANGE, so the matching quality is stored by hand.
        m_qualityList.SetCurSel(kDefaultQualityEntry);
        m_nQuality = BYTE(QualityOfEntry(kDefaultQualityEntry));
    }
    panel.SetTimer(kTimerId, kTickMs, nullptr);
}

void CFilePreviewPanel::Tick(const CFileDialog& dialog)
{
    // On the first tick, once the panel has its size.
    if (m_pFirst) {
        if (m_pFirst->IsValid()) {
            m_preview.SetPreviewImage(m_pFirst, 0);
            m_preview.FitImageToWindow();
        }
        m_pFirst = nullptr;
    }
    const CString path = dialog.GetPathName();
    // A folder or a half-typed name is not recorded as handled, so it is looked at again on the
    // next tick.
    if (path == m_strLastPath || !IsFile(path)) return;
    CString ext = CDemoDoc::GetFileExt(path);
    ext.MakeLower();
    // Tried again on the next tick: the name may still be being typed.
    if (ext.IsEmpty()) return;
    CDibImage picture;
    if (LoadImageFile(&picture, path, ImageTypeFromExtension(ext), 0) && picture.IsValid()) {
        m_preview.SetPreviewImage(&picture, 0);
        m_preview.FitImageToWindow();
    } else {
        // The picture before is not this file's.
        m_preview.ClearPreviewImage();
    }
    // Recorded after a failed load too; otherwise an unreadable file would be tried again on every
    // tick.
    m_strLastPath = path;
}

void CFilePreviewPanel::ShowQualityFor(const OPENFILENAMEW& ofn)
{
    // Row 0 is a custom filter, which the program's prompts never give:
    // the dialog shows the first row then.
    const int shown = FilterRowSavesJpeg(ofn.lpstrFilter, std::max(1, int(ofn.nFilterIndex))) ? SW_SHOW : SW_HIDE;
    m_qualityList.ShowWindow(shown);
    m_qualityLabel.ShowWindow(shown);
}

void CFilePreviewPanel::OnQualityChosen() { m_nQuality = BYTE(QualityOfEntry(m_qualityList.GetCurSel())); }

void CFilePreviewPanel::OnQualityTyped()
{
    CString text;
    m_qualityList.GetWindowText(text);
    int select = -1;
    // The quality so far goes in along with the text; select stays -1 unless TypedQuality names a
    // row to choose.
    m_nQuality = BYTE(TypedQuality(text, m_nQuality, &select));
    if (select >= 0) m_qualityList.SetCurSel(select);
}

void CFilePreviewPanel::Layout(const CRect& client)
{
    // A size message can come before Exchange has attached the controls.
    if (!m_preview.GetSafeHwnd()) return;
    // The controls are placed from the right edge: the 224-pixel preview starts at r - 238 and so
    // ends 14 pixels short of it.
    const int r = client.right, t = client.top;
    m_separator.MoveWindow(r - 245, t + 5, 1, client.bottom - t - 42, TRUE);
    m_previewLabel.MoveWindow(r - 238, t + 5, 224, 15, TRUE);
    m_preview.MoveWindow(r - 238, t + 25, 224, 192, TRUE);
    m_qualityLabel.MoveWindow(r - 238, t + 225, 145, 12, TRUE);
    m_qualityList.MoveWindow(r - 90, t + 222, 75, 18, TRUE);
}
