/*
 * Carries a choice in the material browser to the composition panel of the document the page
 * holds. OnDocUpdate decides which document that is; OnMaterialChosen checks that the picture
 * loads, and UseMaterial then hands its path to the open panel or opens a new one. The panel
 * pointer is checked against the active view's panel before a stored one is used, because a panel
 * can close without notice. The browser is filled from the page's table, either once at creation
 * or at each showing. Place leaves the separator's position for OnPaint.
 */
#include "MaterialBarDlg.h"

#include "ActiveDocument.h"
#include "DlgAddFrame.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "app/win/WindowsFolders.h"
#include "document/ImageCache.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "imagelib/DibImage.h"
#include "panels/win/EffectPanelView.h"
#include "skin/win/SkinScrollWnd.h"
#include "skin/win/SystemLinkShell.h"

#include "res/resource.h"

#include <commdlg.h>

using namespace materialbar;

namespace {

const wchar_t kReturnSkin[] = L"\\data\\images\\ReturnOC.png";
// Becomes the pattern half of the file dialog's filter in ImportCustom; the label before it comes
// from the language texts.
const wchar_t kImportPatterns[] = L"*.jpg;*.JPG;*.bmp;*.BMP;*.gif;*.GIF;*.tif;*.TIF;*.png;*.PNG";
const wchar_t kImportExtension[] = L"jpg";

}  // namespace

BEGIN_MESSAGE_MAP(CMaterialBarDlg, CSideBarDlg)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kReturnButton, OnReturn)
    ON_BN_CLICKED(kDownloadButton, OnDownload)
    ON_BN_CLICKED(kFitPhotoRadio, OnFitPhoto)
    ON_BN_CLICKED(kFitMaterialRadio, OnFitMaterial)
    ON_MESSAGE(CMaterialPanel::WM_MATERIAL_CHOSEN, OnMaterialChosen)
    ON_MESSAGE(CMaterialPanel::WM_MATERIAL_GROUP_CLICKED, OnGroupClicked)
    ON_MESSAGE(CMaterialPanel::WM_MATERIAL_BUTTON_CLICKED, OnFootButton)
END_MESSAGE_MAP()

CMaterialBarDlg::CMaterialBarDlg(const MaterialBarSpec& spec, CWnd* pParent)
    : CSideBarDlg(spec.dialogId, pParent), m_spec(spec)
{
    // The table itself is held by reference in m_spec, so it must outlive the page.
    m_strName = spec.name;
}

CMaterialBarDlg::~CMaterialBarDlg() = default;

// A null key gives an empty string, so a page's table may leave texts out.
CString CMaterialBarDlg::Text(const wchar_t* key) const { return key ? g_messageText.GetText(key) : CString(); }

BOOL CMaterialBarDlg::OnInitDialog()
{
    CSideBarDlg::OnInitDialog();
    // A dialog need not have all of these controls: SubclassDlgItem fails for a missing one and
    // leaves its member without a window, which is why the radio buttons are tested for m_hWnd
    // before use.
    m_return.SubclassDlgItem(kReturnButton, this);
    m_download.SubclassDlgItem(kDownloadButton, this);
    m_fitPhoto.SubclassDlgItem(kFitPhotoRadio, this);
    m_fitMaterial.SubclassDlgItem(kFitMaterialRadio, this);
    m_upperLabel.SubclassDlgItem(kUpperLabel, this);
    m_promptLabel.SubclassDlgItem(kPromptLabel, this);

    // Fit mode 0: the photo fits the material.
    if (m_fitPhoto.m_hWnd) m_fitPhoto.SetCheck(BST_CHECKED);
    if (m_fitMaterial.m_hWnd) m_fitMaterial.SetCheck(BST_UNCHECKED);

    m_return.SetSkin(g_strAppFolder + kReturnSkin, 3, 2);
    if (m_spec.downloadSkin) {
        // The second frame at rest, the first under the mouse.
        m_download.SetSkin(g_strAppFolder + m_spec.downloadSkin, 2, 2);
        m_download.SetFrameMap(1, 0, 1, 0, 1, 1, 0, 0);
        m_download.SetHoverCursor(IDC_MATERIAL_GROUP);
        m_download.SetPressCursor(IDC_MATERIAL_GROUP);
    }

    InitBrowser();
    return TRUE;
}

// Button ids start at 1 and the table's keys at 0, so the import button, id 3, takes its text from
// buttonKeys[2]. If the scroll skin can't be loaded or attached, m_pScrollFrame stays null and the
// browser works as a bare window, which Place then moves directly.
void CMaterialBarDlg::InitBrowser()
{
    if (!m_browser.SubclassDlgItem(m_spec.browserId, this)) return;
    for (int button = kMoreButton; button <= kCustomButton; ++button)
        if (const wchar_t* key = m_spec.buttonKeys[button - 1]) m_browser.SetButtonText(button, Text(key));
    // Pages that reload at each showing are left empty here, since OnShow clears and fills them
    // anyway.
    if (!m_spec.reloadOnShow) LoadMaterials();

    if (!m_scrollBitmap.LoadBitmap(IDB_SCROLLSKIN)) return;
    auto* frame = new CSkinScrollWnd;
    // On failure the frame has ended itself.
    if (frame->SkinWndScroll(&m_browser, m_scrollBitmap)) m_pScrollFrame = frame;
}

void CMaterialBarDlg::LoadMaterials()
{
    // Scanned while the default button id is still none, so that the rule
    // below gives the groups without a button of their own the "download
    // this kind" button; groups made later get button 1.
    m_browser.SetDefaultButtonId(kNoButton);
    m_browser.LoadFolder(CString(), g_strAppFolder + m_spec.folder, m_spec.filter);
    if (m_spec.userFilter) {
        const CString user = m_userFolder.IsEmpty() ? UserFolder() + L"\\tools" : m_userFolder;
        // A folder that does not exist adds nothing.
        if (!user.IsEmpty()) m_browser.ScanFolder(CString(), user, m_spec.userFilter);
    }
    // A page without foot buttons leaves its groups without.
    if (!m_spec.buttonKeys[0] && !m_spec.buttonKeys[1] && !m_spec.buttonKeys[2]) return;
    // Only pages with at least one foot button get here; the others have returned with the default
    // still at none and without the extra groups.
    m_browser.SetDefaultButtonId(kMoreButton);
    std::vector<std::pair<CString, int>> extras;
    // The table holds only keys, so the group names are looked up now, in the current language
    // texts.
    for (const ExtraGroup& extra : m_spec.extraGroups) extras.emplace_back(Text(extra.nameKey), extra.button);
    FinishMaterialGroups(m_browser.GetModel(), extras, Text(m_spec.bareGroupKey));
}

void CMaterialBarDlg::OnShow()
{
    // Pages that were filled at creation keep their content, and a dialog without the browser
    // control has nothing to load.
    if (!m_spec.reloadOnShow || !m_browser.m_hWnd) return;
    m_browser.Clear();
    LoadMaterials();
    m_browser.UpdateLayout();
}

void CMaterialBarDlg::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the browser still has its
    // window when the skin is taken off. The pointer is cleared so that no later call uses the
    // frame.
    if (m_pScrollFrame) UnskinWndScroll(&m_browser);
    m_pScrollFrame = nullptr;
    CSideBarDlg::OnDestroy();
}

CRect CMaterialBarDlg::Place(int left, int top, int right, int bottom)
{
    if (!::IsWindow(m_hWnd)) return CRect();
    const CRect rect(left, top, right, bottom);
    SetWindowPos(nullptr, left, top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Read after SetWindowPos, so that the layout works with the new size.
    CRect client;
    GetClientRect(&client);
    // The lambda tells the layout rules which control ids this dialog really has.
    const BarLayout layout =
        LayOutMaterialBar(client, m_spec.layout, [this](int id) { return ::GetDlgItem(m_hWnd, id) != nullptr; });
    m_separatorY = layout.separatorY;
    for (const ControlPlace& place : layout.controls)
        ::MoveWindow(::GetDlgItem(m_hWnd, place.id), place.rect.left, place.rect.top, place.rect.Width(),
                     place.rect.Height(), TRUE);
    CWnd* browser = m_pScrollFrame ? static_cast<CWnd*>(m_pScrollFrame) : &m_browser;
    // The frame fills the browser into itself.
    if (browser->m_hWnd) browser->MoveWindow(&layout.browser, TRUE);
    return rect;
}

void CMaterialBarDlg::OnDocUpdate(unsigned nCode, CDemoDoc* pDoc)
{
    // The last document is told gone without itself; a closing one is never
    // touched again. After a close the page works for the document that is
    // active now (the closing one's window is already gone), if it serves it.
    CDemoDoc* leaving = (nCode & kChangeDocumentClosing) ? pDoc : nullptr;
    if (HeldDocumentGone(nCode, pDoc, m_pDoc)) {
        Reset();
        CDemoDoc* next = (nCode & kChangeNoDocumentLeft) ? nullptr : GetActiveDemoDoc();
        // TakeDocument calls OnDocumentsChanged itself when it accepts a document, so the call
        // here is only for the other outcomes and the hook runs once on this path.
        if (!(next && next != pDoc && TakeDocument(next, leaving))) OnDocumentsChanged(leaving);
        return;
    }
    if (nCode & (kChangeNoDocumentLeft | kChangeDocumentClosing)) OnDocumentsChanged(leaving);
    if (nCode & kChangeNoDocumentLeft) return;
    if ((nCode & kChangeActiveDoc) && pDoc) TakeDocument(pDoc, nullptr);
}

// Needs a non-null document, which both callers check. It refuses the document already held and,
// unless the page takes any document, one whose panel kind is not the page's: a page of kind 12
// takes only documents with m_nPanelKind 12. A refusal leaves the held document and panel as they
// were. m_pDoc must be set before ActivePanel is asked, because that compares the panel's document
// with it.
bool CMaterialBarDlg::TakeDocument(CDemoDoc* pDoc, CDemoDoc* leaving)
{
    if (pDoc == m_pDoc || (!m_spec.anyDocument && pDoc->m_nPanelKind != m_spec.pageKind)) return false;
    m_pDoc = pDoc;
    OnDocumentsChanged(leaving);
    // Another kind of panel open there is never driven.
    m_pPanel = ActivePanel();
    // Without a panel the browser keeps its present selection.
    if (m_pPanel) m_browser.SelectItem(m_pPanel->GetMaterialItem());
    ShowPanelState(m_pPanel);
    return true;
}

// A null panel or one of another class leaves the controls as they are. A fit mode other than 0 or
// 1 unchecks both buttons.
void CMaterialBarDlg::ShowPanelState(CCompositionPanelDlg* panel)
{
    auto* frame = dynamic_cast<CDlgAddFrame*>(panel);
    if (!frame) return;
    const int fit = frame->GetFitMode();
    if (m_fitPhoto.m_hWnd) m_fitPhoto.SetCheck(fit == 0 ? BST_CHECKED : BST_UNCHECKED);
    if (m_fitMaterial.m_hWnd) m_fitMaterial.SetCheck(fit == 1 ? BST_CHECKED : BST_UNCHECKED);
    ShowOverlayMode(frame->GetOverlayMode());
}

// Drops only the page's pointers; the document's panel is not closed.
void CMaterialBarDlg::Reset()
{
    if (m_browser.m_hWnd) m_browser.HidePreview();
    m_pDoc = nullptr;
    m_pPanel = nullptr;
}

// Null unless the panel has the right dialog id, the right document and the right class. A command
// for which PanelDialogOf gives 0 yields no panel at all.
CCompositionPanelDlg* CMaterialBarDlg::ActivePanel() const
{
    const UINT dialog = PanelDialogOf(m_spec.panelCommand);
    CEffectPanelDlg* panel = m_pDoc && dialog ? GetActiveViewPanel() : nullptr;
    if (!panel || panel->GetDialogId() != dialog || panel->GetDocument() != m_pDoc) return nullptr;
    return dynamic_cast<CCompositionPanelDlg*>(panel);
}

// m_pPanel may point to a panel that is already destroyed, so it is only compared here, and handed
// out once the active panel proves to be the same one.
CCompositionPanelDlg* CMaterialBarDlg::HeldPanel() const
{
    // A panel closed without the page being told (another command replaced
    // it) is never used.
    return m_pPanel && m_pPanel == ActivePanel() ? m_pPanel : nullptr;
}

// Only "material" checked gives 1; both, neither or only "photo" give 0. A missing photo button
// counts as unchecked.
int CMaterialBarDlg::CheckedFitMode() const
{
    return m_fitMaterial.m_hWnd && m_fitMaterial.GetCheck() == BST_CHECKED &&
                   !(m_fitPhoto.m_hWnd && m_fitPhoto.GetCheck() == BST_CHECKED)
               ? 1
               : 0;
}

// Without a held panel the click changes only the button; GiveNewPanel reads it through
// CheckedFitMode when a panel is opened.
void CMaterialBarDlg::OnFitPhoto()
{
    CCompositionPanelDlg* panel = HeldPanel();
    if (panel && m_fitPhoto.GetCheck() == BST_CHECKED) SetPanelFitMode(*panel, 0);
}

void CMaterialBarDlg::OnFitMaterial()
{
    CCompositionPanelDlg* panel = HeldPanel();
    if (panel && m_fitMaterial.GetCheck() == BST_CHECKED) SetPanelFitMode(*panel, 1);
}

void CMaterialBarDlg::SetPanelFitMode(CCompositionPanelDlg& panel, int mode)
{
    if (auto* frame = dynamic_cast<CDlgAddFrame*>(&panel)) frame->SetFitMode(mode);
}

void CMaterialBarDlg::OnMaterialPicture(const CDibImage&) {}

// A panel already open gets just the material and keeps its own settings; only a newly opened one
// also receives the page's settings, through GiveNewPanel.
void CMaterialBarDlg::UseMaterial(const CString& path)
{
    const int index = m_browser.GetSelectedId();
    if (CCompositionPanelDlg* panel = HeldPanel()) {
        panel->TakeMaterial(index, path);
        return;
    }
    m_pPanel = nullptr;
    if (!m_pDoc) return;
    m_pDoc->OpenEffectPanel(int(m_spec.panelCommand));
    // Whether the panel opened is judged by what the active view holds now; if it is not the
    // page's panel, the material goes no further.
    m_pPanel = ActivePanel();
    if (m_pPanel) GiveNewPanel(*m_pPanel, index, path);
}

void CMaterialBarDlg::GiveNewPanel(CCompositionPanelDlg& panel, int index, const CString& path)
{
    auto* frame = dynamic_cast<CDlgAddFrame*>(&panel);
    if (!frame) return;
    // The settings go in before the material, so the panel already has them when the picture
    // arrives.
    frame->SetFitMode(CheckedFitMode());
    if (GetOverlayMode() >= 0) frame->SetOverlayMode(GetOverlayMode());
    frame->TakeMaterial(index, path);
}

LRESULT CMaterialBarDlg::OnMaterialChosen(WPARAM, LPARAM)
{
    const int index = m_browser.GetSelectedId();
    CString path;
    m_browser.GetSelectedPath(path);
    path = FullPicturePath(path);
    if (index < 0 || path.IsEmpty()) return 0;
    // Each successful Get is paired with a Release; a failed one has nothing to release. The
    // picture may be used only between the two, so UseMaterial is given the path and not the
    // picture.
    CDibImage* picture = g_imageCache.Get(path);
    if (!picture) {
        GetAppShell().MessageBox(Text(m_spec.missingKey), MB_OK);
        return 0;
    }
    OnMaterialPicture(*picture);
    g_imageCache.Release(path);
    UseMaterial(path);
    return 0;
}

LRESULT CMaterialBarDlg::OnGroupClicked(WPARAM wParam, LPARAM)
{
    const auto* group = reinterpret_cast<const MaterialGroup*>(wParam);
    // The pointer comes out of a message, so it is dereferenced only after the browser confirms
    // that it still has that group.
    if (m_browser.HasGroup(group) && group->name == Text(m_spec.downloadGroupKey)) OpenWebPage();
    return 0;
}

LRESULT CMaterialBarDlg::OnFootButton(WPARAM wParam, LPARAM)
{
    const int button = int(wParam);
    if (button == kMoreButton || button == kKindButton) OpenWebPage();
    else if (button == kCustomButton && m_spec.importTitleKey) ImportCustom();
    return 0;
}

void CMaterialBarDlg::ImportCustom()
{
    // The dialog expects label and patterns separated by bars, as in "Pictures|*.jpg;*.png|".
    const CString filter = Text(m_spec.importFilterKey) + L"|" + kImportPatterns + L"|";
    CString path;
    if (!GetAppShell().PromptOpenFile(path, Text(m_spec.importTitleKey), filter, kImportExtension,
                                      OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, m_spec.importPreview) ||
        path.IsEmpty())
        return;
    // For "C:\Pics\leaf.png" the last backslash is at 7, so the title is "leaf.png". Without a
    // backslash ReverseFind gives -1 and the whole path is the title.
    const CString title = path.Mid(path.ReverseFind(L'\\') + 1);
    if (m_browser.AddItem(Text(m_spec.customGroupKey), title, path)) m_browser.UpdateLayout();
}

void CMaterialBarDlg::OnDownload() { OpenWebPage(); }

void CMaterialBarDlg::OpenWebPage()
{
    // A page without a web page in its table ignores the download controls.
    if (!m_spec.webPage) return;
    SystemLinkShell system(SW_SHOWMAXIMIZED);
    const int result = OpenLink(m_pLinkShell ? *m_pLinkShell : system, WebPageAddress(m_spec.webPage));
    if (!LinkOpened(result)) GetAppShell().MessageBox(LinkFailureText(result), MB_ICONEXCLAMATION | MB_OK);
}

void CMaterialBarDlg::OnReturn()
{
    // The document is marked as being on the composition page before its panel closes. The main
    // frame is switched even when no document is held.
    if (m_pDoc) {
        m_pDoc->m_nPanelKind = kCompositionPageKind;
        m_pDoc->CloseEffectPanel();
    }
    if (CMainFrameLink* frame = GetMainFrameLink()) frame->ShowPanel(kCompositionPageKind, 1);
}

// OnPaint covers the background itself, so erasing first would only add flicker.
BOOL CMaterialBarDlg::OnEraseBkgnd(CDC*) { return TRUE; }

void CMaterialBarDlg::OnPaint()
{
    // Also the case before the first Place, as m_separatorY starts at -1.
    if (m_separatorY < 0) {
        PaintLeftBarBackground(*this);
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, 0xF3F3F3);
    // The separator is two rows high: with m_separatorY at 100, row 100 is grey and row 101 white,
    // which gives an engraved look.
    dc.FillSolidRect(client.left, m_separatorY, client.Width(), 1, 0xBFBFBF);
    dc.FillSolidRect(client.left, m_separatorY + 1, client.Width(), 1, 0xFFFFFF);
}
