/*
 * Offers the open documents' pictures, with a last item that loads one from disk, and turns the
 * controls into the result members when the dialog is accepted. OnPictureChanged and OnOK can both
 * call LoadPicture for that item, so it has to stay last in the list. m_loaded owns the pictures
 * read from files, while the list holds plain pointers to them. After IDOK the caller takes a
 * loaded picture with TakeLoadedPicture before the dialog is destroyed.
 */
#include "EffectAddDlg.h"

#include "DocumentLists.h"
#include "ToolDialogLook.h"
#include "ToolFilePrompts.h"
#include "app/win/LangText.h"
#include "dialogs/DialogNumbers.h"
#include "dialogs/StrokeRules.h"
#include "document/ImageLoader.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocShell.h"
#include "res/resource.h"

namespace {

const int kLabelIds[5] = {IDC_TOOL_TEXT1, IDC_TOOL_TEXT2, IDC_TOOL_TEXT3, IDC_TOOL_TEXT5, IDC_TOOL_TEXT7};
const int kMaskMode = 7;

// A weight typed in per cent: the whole text a number from 0 to 100.
bool ReadWeight(const CString& text, int& percent) { return ReadWholeInt(text, percent) && percent >= 0 && percent <= 100; }

}  // namespace

BEGIN_MESSAGE_MAP(CEffectAddDlg, CZTDialog)
    ON_CBN_SELCHANGE(IDC_OVERLAY_PICTURE, OnPictureChanged)
    ON_CBN_SELCHANGE(IDC_OVERLAY_MODE, OnModeChanged)
END_MESSAGE_MAP()

CEffectAddDlg::CEffectAddDlg(CWnd* pParent) : CZTDialog(IDD_EFFECTADD, pParent) {}

// CDibImage is only declared in the header, so the destructor is defined here, where the full type
// lets m_loaded delete its pictures.
CEffectAddDlg::~CEffectAddDlg() = default;

void CEffectAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CZTDialog::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i) DDX_Control(pDX, kLabelIds[i], m_labels[i]);
    DDX_Control(pDX, IDC_OVERLAY_GROUP, m_weightGroup);
    DDX_Control(pDX, IDC_OVERLAY_PICTURE, m_pictures);
    DDX_Control(pDX, IDC_OVERLAY_MODE, m_modes);
    DDX_Control(pDX, IDC_OVERLAY_SIZE, m_sizes);
    DDX_SliderEdit(pDX, IDC_TOOL_VALUE, m_photo, FALSE);
    DDX_SliderEdit(pDX, IDC_OVERLAY_WEIGHT, m_overlay, FALSE);
    DDX_Control(pDX, IDOK, m_ok);
    DDX_Control(pDX, IDCANCEL, m_cancel);
    DDX_Text(pDX, IDC_TOOL_VALUE, m_photoWeight);
    DDV_MinMaxInt(pDX, m_photoWeight, 0, 255);
    DDX_Text(pDX, IDC_OVERLAY_WEIGHT, m_overlayWeight);
    DDV_MinMaxInt(pDX, m_overlayWeight, 0, 255);
}

BOOL CEffectAddDlg::OnInitDialog()
{
    CZTDialog::OnInitDialog();
    SetKeyedTexts(*this, {{0, L"IDD_EFFECTADD"},
                          {IDC_TOOL_TEXT1, L"m_static1IDD_EFFECTADD"},
                          {IDC_TOOL_TEXT2, L"m_static2IDD_EFFECTADD"},
                          {IDC_TOOL_TEXT3, L"m_static3IDD_EFFECTADD"},
                          {IDC_OVERLAY_GROUP, L"m_static11IDD_EFFECTADD"},
                          {IDC_TOOL_TEXT5, L"m_static5IDD_EFFECTADD"},
                          {IDC_TOOL_TEXT7, L"m_static7IDD_EFFECTADD"},
                          {IDOK, L"m_okIDD_EFFECTADD"},
                          {IDCANCEL, L"m_cancIDD_EFFECTADD"}});
    SkinToolButtons({&m_ok, &m_cancel});
    SetUpDocumentList(m_pictures);
    for (CDemoDoc* doc : OpenDocuments()) m_pictures.AddItem(doc->GetTitle(), doc->GetBackgroundImage());
    m_pictures.AddItem(g_messageText.GetText(L"EffectDlg21"), nullptr);
    // The first other photo is offered when the current one comes first.
    int first = 0;
    // The items are the open documents plus the file item, so a count above 2 means at least two
    // photos. With photos A and B and A as target, B is offered; with A alone the count is 2 and A
    // stays chosen.
    if (m_pictures.GetItemImage(0) == m_target && m_pictures.GetCount() > 2) first = 1;
    m_pictures.SetCurSel(first);
    m_previous = first;
    m_sizes.SetLeftAlign(TRUE);
    m_modes.SetLeftAlign(TRUE);
    // The lists' texts stand with the dialog's messages.
    FillListFromKeys(m_sizes, {L"EffectDlg7", L"EffectDlg8", L"EffectDlg9"}, g_messageText);
    m_sizes.SetCurSel(1);
    FillListFromKeys(m_modes, {L"EffectDlg10", L"EffectDlg11", L"EffectDlg12", L"EffectDlg13", L"EffectDlg14",
                               L"EffectDlg15", L"EffectDlg16", L"EffectDlg17"},
                     g_messageText);
    m_photo.SetValue(50);
    m_overlay.SetValue(50);
    return TRUE;
}

bool CEffectAddDlg::LoadPicture()
{
    CString path;
    // Pictures: the prompt shows the one chosen.
    if (!AskOpenPath(path, L"EffectDlg22", L"EffectDlg23", L"jpg", TRUE)) return false;
    auto picture = std::make_unique<CDibImage>();
    // The file item's index. Inserting there moves that item one down: with 3 items, last is 2,
    // the picture becomes item 2 and the file item 3.
    const int last = m_pictures.GetCount() - 1;
    // A file that cannot be read is dropped; "打开其它图片" stays chosen.
    if (LoadImageFile(picture.get(), path, 0, 0)) {
        m_pictures.InsertItem(last, g_messageText.GetText(L"EffectDlg24"), picture.get());
        m_pictures.SetCurSel(last);
        m_loaded.push_back(std::move(picture));
    } else {
        m_pictures.SetCurSel(last);
    }
    return true;
}

std::unique_ptr<CDibImage> CEffectAddDlg::TakeLoadedPicture()
{
    // Matches only after OnOK has set m_pPicture. A document's picture is not in m_loaded, so it
    // gives null and stays the document's; a match leaves an empty slot, and a second call finds
    // nothing.
    for (std::unique_ptr<CDibImage>& picture : m_loaded)
        if (picture.get() == m_pPicture) return std::move(picture);
    return nullptr;
}

void CEffectAddDlg::OnPictureChanged()
{
    const int chosen = m_pictures.GetCurSel();
    const int before = m_previous;
    if (chosen != m_pictures.GetCount() - 1) {
        m_previous = chosen;
        return;
    }
    if (!LoadPicture()) {
        m_pictures.SetCurSel(before);
        return;
    }
    m_previous = before;
}

void CEffectAddDlg::OnModeChanged()
{
    const int mode = m_modes.GetCurSel();
    // Only mode 0 blends by weight, so the weights can be edited there alone; OnOK still checks
    // and stores them in every mode.
    m_photo.EnableWindow(mode == 0);
    m_overlay.EnableWindow(mode == 0);
    if (mode == kMaskMode)
        GetAppShell().MessageBox(g_messageText.GetText(L"EffectDlg18"), MB_OK | MB_ICONINFORMATION,
                                 g_messageText.GetText(L"EffectDlg19"));
}

void CEffectAddDlg::OnOK()
{
    const int count = m_pictures.GetCount();
    // One picture plus the file item, with the file item chosen: there is no picture to take yet.
    // Accepting the question opens the file prompt and the dialog stays open, so OK has to be
    // pressed again.
    if (count == 2 && m_pictures.GetCurSel() == 1) {
        // Cancel goes back to the dialog with its settings.
        if (GetAppShell().MessageBox(g_messageText.GetText(L"EffectDlg20"), MB_OKCANCEL | MB_ICONQUESTION,
                                     g_messageText.GetText(L"EffectDlg2")) != IDOK)
            return;
        const int before = m_pictures.GetCurSel();
        if (LoadPicture()) m_previous = before;
        return;
    }
    int photo = 0, overlay = 0;
    // Checked before a result member is touched: 100 passes, while 101 or text that is no whole
    // number keeps the dialog open.
    if (!ReadWeight(ControlText(*this, IDC_TOOL_VALUE), photo) || !ReadWeight(ControlText(*this, IDC_OVERLAY_WEIGHT), overlay)) {
        GetAppShell().MessageBox(g_messageText.GetText(L"EffectDlg3"), MB_OK | MB_ICONINFORMATION,
                                 g_messageText.GetText(L"EffectDlg4"));
        return;
    }
    m_pPicture = static_cast<CDibImage*>(m_pictures.GetItemImage(m_pictures.GetCurSel()));
    m_nMode = m_modes.GetCurSel();
    m_nSizeMode = m_sizes.GetCurSel();
    m_nPhotoAlpha = OpacityToAlpha(photo);
    m_nOverlayAlpha = OpacityToAlpha(overlay);
    CZTDialog::OnOK();
}
