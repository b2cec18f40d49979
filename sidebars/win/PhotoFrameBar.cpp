#include "PhotoFrameBar.h"

#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"

#include <commdlg.h>

using namespace materialbar;

namespace {

// Text-table keys of the overlay modes, in the combo's order.
const wchar_t* const kOverlayModeKeys[] = {L"PhotoFrameBar2", L"PhotoFrameBar3", L"PhotoFrameBar4",
                                           L"PhotoFrameBar5"};
const wchar_t kCustomGroupKey[] = L"PhotoFrameBar6";
const wchar_t kImportTitleKey[] = L"PhotoFrameBar11";
const wchar_t kImportFilterKey[] = L"PhotoFrameBar12";
const wchar_t kImportPatterns[] = L"*.jpg;*.JPG;*.bmp;*.BMP;*.gif;*.GIF;*.tif;*.TIF;*.png;*.PNG";
const wchar_t kImportExtension[] = L"jpg";

}  // namespace

CPhotoFrameBar::CPhotoFrameBar(CWnd* pParent) : CMaterialBarDlg(PhotoFrameBarSpec(), pParent) {}

BOOL CPhotoFrameBar::OnInitDialog()
{
    CMaterialBarDlg::OnInitDialog();
    m_overlay.SubclassDlgItem(kOverlayCombo, this);
    for (const wchar_t* key : kOverlayModeKeys) m_overlay.AddString(Text(key));
    m_overlay.SetCurSel(0);
    // Until a frame without transparency of its own is chosen.
    m_overlay.EnableWindow(FALSE);
    return TRUE;
}

void CPhotoFrameBar::OnMaterialPicture(const CDibImage& picture)
{
    if (m_overlay.m_hWnd) m_overlay.EnableWindow(!picture.AlphaIsValid());
}

void CPhotoFrameBar::OnOtherFootButton(int buttonId)
{
    if (buttonId == kCustomButton) ImportCustomFrame();
}

void CPhotoFrameBar::ImportCustomFrame()
{
    const CString filter = Text(kImportFilterKey) + L"|" + kImportPatterns + L"|";
    CString path;
    if (!GetAppShell().PromptOpenFile(path, Text(kImportTitleKey), filter, kImportExtension,
                                      OFN_FILEMUSTEXIST | OFN_HIDEREADONLY) ||
        path.IsEmpty())
        return;
    const CString title = path.Mid(path.ReverseFind(L'\\') + 1);
    if (m_browser.AddItem(Text(kCustomGroupKey), title, path)) m_browser.UpdateLayout();
}
