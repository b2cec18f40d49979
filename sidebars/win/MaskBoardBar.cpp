/*
 * Keeps the bar's fit, colour and background controls in step with a CDlgAddMask panel. A user's
 * choice goes straight to the held panel when there is one; otherwise it stays in the controls,
 * and GiveNewPanel hands it to the next panel. ShowPanelState works the other way, setting the
 * controls from a panel's values.
 */
#include "MaskBoardBar.h"

#include "DlgAddMask.h"

#include "app/win/LangText.h"

using namespace materialbar;

namespace {

// Red 0xFF, green 0xC6, blue 0x53.
const COLORREF kFirstColour = RGB(0xFF, 0xC6, 0x53);
// The order matters: these fill combo items 0 and 1, and ShowPanelState selects 0 for the colour
// background and 1 for the mode that is neither colour nor picture.
const wchar_t* const kLeadingKeys[] = {L"MaskBoardBar2", L"MaskBoardBar3"};

}  // namespace

BEGIN_MESSAGE_MAP(CMaskBoardBar, CMaterialBarDlg)
    ON_CBN_SELCHANGE(kMaskBackgroundCombo, OnBackgroundChosen)
    ON_BN_CLICKED(kBackgroundColourButton, OnColourChosen)
END_MESSAGE_MAP()

CMaskBoardBar::CMaskBoardBar(CWnd* pParent) : CMaterialBarDlg(MaskBoardBarSpec(), pParent) {}

BOOL CMaskBoardBar::OnInitDialog()
{
    CMaterialBarDlg::OnInitDialog();
    m_lowerLabel.SubclassDlgItem(kLowerLabel, this);
    // Fit mode 1: the mask fits the photo.
    if (m_fitPhoto.m_hWnd) m_fitPhoto.SetCheck(BST_UNCHECKED);
    if (m_fitMaterial.m_hWnd) m_fitMaterial.SetCheck(BST_CHECKED);
    if (m_colour.SubclassDlgItem(kBackgroundColourButton, this)) {
        m_colour.SetColor(kFirstColour);
        m_colour.EnableWindow(TRUE);
    }
    if (m_background.SubclassDlgItem(kMaskBackgroundCombo, this)) {
        std::vector<CString> leading;
        for (const wchar_t* key : kLeadingKeys) leading.push_back(Text(key));
        m_background.SetUp(leading);
        m_background.Rebuild(GetDocument());
    }
    return TRUE;
}

// Null when no panel is held or the held one is of another kind, so callers must test it.
CDlgAddMask* CMaskBoardBar::MaskPanel() const { return dynamic_cast<CDlgAddMask*>(HeldPanel()); }

int CMaskBoardBar::ComboMode() const
{
    // Before the combo box is attached the mode counts as 0.
    return m_background.m_hWnd ? ComboBackgroundMode(m_background.GetCurSel(), m_background.GetCount()) : 0;
}

void CMaskBoardBar::OnShow()
{
    if (m_colour.m_hWnd) m_colour.EnableWindow(ComboMode() == CDlgAddMask::kColourBackground);
}

void CMaskBoardBar::OnDocumentsChanged(CDemoDoc* leaving) { m_background.Rebuild(GetDocument(), leaving); }

void CMaskBoardBar::GivePicture(CDlgAddMask& panel) const
{
    const int selection = m_background.GetCurSel();
    panel.SetBackgroundPicture(m_background.PictureAt(selection), m_background.SourceAt(selection));
}

void CMaskBoardBar::OnBackgroundChosen()
{
    const int selection = m_background.GetCurSel();
    // Taken before the prompt, which may change the combo box. GivePicture reads the selection
    // again afterwards and so uses whatever item is current by then.
    const int mode = ChosenBackgroundMode(selection, m_background.GetCount());
    if (m_colour.m_hWnd) m_colour.EnableWindow(mode == CDlgAddMask::kColourBackground);
    // Cancelled or not loaded, the selection stays on the last item.
    if (m_background.IsPromptItem(selection)) m_background.PromptForPicture(CString());
    CDlgAddMask* panel = MaskPanel();
    if (!panel) return;
    panel->SetBackgroundMode(mode);
    if (mode == CDlgAddMask::kColourBackground) panel->SetBackgroundColor(m_colour.GetColor());
    else if (mode == CDlgAddMask::kPictureBackground) GivePicture(*panel);
}

void CMaskBoardBar::OnColourChosen()
{
    if (CDlgAddMask* panel = MaskPanel()) panel->SetBackgroundColor(m_colour.GetColor());
}

void CMaskBoardBar::GiveNewPanel(CCompositionPanelDlg& panel, int index, const CString& path)
{
    auto* mask = dynamic_cast<CDlgAddMask*>(&panel);
    if (!mask) return;
    mask->SetMaskIndex(index);
    mask->SetFitMode(CheckedFitMode());
    // Falls back to the starting colour when the colour button has no window.
    mask->SetBackgroundColor(m_colour.m_hWnd ? m_colour.GetColor() : kFirstColour);
    GivePicture(*mask);
    mask->SetBackgroundMode(ComboMode());
    // The mask comes last, so the panel already has its fit mode, colour and background when it
    // arrives.
    mask->SetMask(path);
}

void CMaskBoardBar::ShowPanelState(CCompositionPanelDlg* panel)
{
    auto* mask = dynamic_cast<CDlgAddMask*>(panel);
    if (!mask) return;
    // 0 checks the photo button and 1 the material button; another value leaves both unchecked.
    const int fit = mask->GetFitMode();
    if (m_fitPhoto.m_hWnd) m_fitPhoto.SetCheck(fit == 0 ? BST_CHECKED : BST_UNCHECKED);
    if (m_fitMaterial.m_hWnd) m_fitMaterial.SetCheck(fit == 1 ? BST_CHECKED : BST_UNCHECKED);
    const int mode = mask->GetBackgroundMode();
    // Setting a combo selection from code sends no CBN_SELCHANGE, so OnBackgroundChosen does not
    // run and push the value back to the panel.
    if (mode == CDlgAddMask::kPictureBackground) m_background.SetCurSel(m_background.IndexOfSource(mask->GetBackgroundSource()));
    else m_background.SetCurSel(mode == CDlgAddMask::kColourBackground ? 0 : 1);
    if (m_colour.m_hWnd) m_colour.EnableWindow(mode == CDlgAddMask::kColourBackground);
}

void CMaskBoardBar::SetPanelFitMode(CCompositionPanelDlg& panel, int mode)
{
    // Panels of other kinds are passed over.
    if (auto* mask = dynamic_cast<CDlgAddMask*>(&panel)) mask->SetFitMode(mode);
}
