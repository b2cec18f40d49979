/*
 * Extends the shared material page with grey labels, a tip button and the step that turns a chosen
 * picture into a document layer. Setup binds the controls and gives the balloon its text. Message
 * handling feeds the balloon its mouse events, and a chosen path goes through the image cache to
 * the document.
 */
#include "AdorningBar.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/Compositing.h"
#include "document/ImageCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"

using namespace materialbar;

namespace {

constexpr COLORREF kDescriptionColour = 0x999999;
const wchar_t kTipSkin[] = L"\\data\\images\\AdorningBarTipBtn.png";
// Text-table keys of the balloon's lines, and of the message when the
// picture is gone by the time it is added.
const wchar_t* const kTipLineKeys[] = {L"AdorningBar9", L"AdorningBar10", L"AdorningBar11", L"AdorningBar12"};
const wchar_t kPictureGoneKey[] = L"AdorningBar13";

}  // namespace

CAdorningBar::CAdorningBar(CWnd* pParent) : CMaterialBarDlg(AdorningBarSpec(), pParent) {}

CString CAdorningBar::TipText()
{
    CString text;
    for (const wchar_t* key : kTipLineKeys) {
        if (!text.IsEmpty()) text += L"\n";
        text += g_messageText.GetText(key);
    }
    return text;
}

BOOL CAdorningBar::OnInitDialog()
{
    CMaterialBarDlg::OnInitDialog();
    m_lowerLabel.SubclassDlgItem(kLowerLabel, this);
    if (m_upperLabel.m_hWnd) m_upperLabel.SetTextColor(kDescriptionColour);
    if (m_lowerLabel.m_hWnd) m_lowerLabel.SetTextColor(kDescriptionColour);
    if (m_tipButton.SubclassDlgItem(kTipButton, this)) {
        m_tipButton.SetSkin(g_strAppFolder + kTipSkin, 2, 0);
        m_tipButton.SetFrameMap(0, 1, 0, 1, 0, 1, 1, 0);
        if (m_tip.Create(this)) m_tip.AddTool(&m_tipButton, TipText());
    }
    return TRUE;
}

BOOL CAdorningBar::PreTranslateMessage(MSG* pMsg)
{
    // Relayed before the base class, which may consume the message, so that the balloon still sees
    // the mouse.
    if (m_tip.m_hWnd) m_tip.RelayEvent(pMsg);
    return CMaterialBarDlg::PreTranslateMessage(pMsg);
}

void CAdorningBar::UseMaterial(const CString& path)
{
    CDemoDoc* doc = GetDocument();
    // Tested before the cache is asked, so that no early return leaves a fetched picture
    // unreleased.
    if (!doc) return;
    CDibImage* picture = g_imageCache.Get(path);
    if (!picture) {
        GetAppShell().MessageBox(Text(kPictureGoneKey), MB_OK);
        return;
    }
    // Keys the cached picture itself, so once while it stays cached.
    if (!picture->AlphaIsValid()) ColorKeyToAlpha(picture, 0, 255, 255, 255, 0);
    // The layer is made while the picture is still held; releasing it first could let the cache
    // drop it.
    doc->AddImageLayer(picture);
    g_imageCache.Release(path);
}
