/*
 * Connects the opacity box, blend list and tool buttons to the layers of m_pDoc. Opacity flows
 * both ways: ShowOpacity writes the layer's value into the box, and ApplyOpacity sends the box's
 * value to the layer, first as previews with record FALSE and then once with record TRUE. Typed
 * values wait behind m_bOpacityTyped and a timer until CommitTypedOpacity runs, which must happen
 * before m_pDoc changes. Slider values are committed by the message sent when the pop-up closes.
 */
#include "LayerBar.h"

#include "ActiveDocument.h"
#include "LayerActions.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/Layer.h"
#include "document/win/DemoDoc.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocFrameLink.h"
#include "document/win/DemoDocShell.h"
#include "res/resource.h"
#include "sidebars/LayerPageRules.h"
#include "skin/win/SkinScrollWnd.h"
#include "skin/win/SliderPopup.h"

namespace {

// The changes the page follows: a document came or went, a layer changed
// or was chosen, and the history moved (an undone layer leaves the list).
const unsigned kChangeLayerContent = 0x100;
const unsigned kFollowedChanges =
    kChangeNoDocumentLeft | kChangeActiveDoc | kChangeHistory | kChangeLayerContent | kChangeLayerSelection;
const UINT kFeatherCommand = 33073;
constexpr int kSkinCorner = 2;

// The tool buttons: control, skin, tip key and the command they run (0: the
// page's own).
const struct {
    UINT id;
    const wchar_t* skin;
    const wchar_t* tipKey;
    UINT command;
} kToolButtons[] = {
    {IDC_LAYERBAR_FEATHER, L"\\data\\images\\eclosionBtn.png", L"LayerBar4", kFeatherCommand},
    {IDC_LAYERBAR_STROKE, L"\\data\\images\\DrawBorderBtn.png", L"LayerBar5", ID_LAYER_STROKE},
    {IDC_LAYERBAR_SHADOW, L"\\data\\images\\DrawShadowBtn.png", L"LayerBar6", ID_LAYER_SHADOW},
    {IDC_LAYERBAR_DELETE, L"\\data\\images\\DelLayerBtn.png", L"LayerBar7", 0},
};

}  // namespace

BEGIN_MESSAGE_MAP(CLayerBar, CSideBarDlg)
    ON_BN_CLICKED(IDC_LAYERBAR_TITLE, OnTitle)
    ON_BN_CLICKED(IDC_LAYERBAR_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_LAYERBAR_MERGE, OnMerge)
    // Ids between the tools' that are not tools do nothing there.
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LAYERBAR_STROKE, IDC_LAYERBAR_FEATHER, OnToolButton)
    ON_EN_CHANGE(IDC_LAYERBAR_OPACITY, OnOpacityChanged)
    ON_EN_KILLFOCUS(IDC_LAYERBAR_OPACITY, OnOpacityLeft)
    ON_WM_TIMER()
    ON_MESSAGE(CLayerListPanel::WM_LAYER_CHOSEN, OnLayerChosen)
    ON_MESSAGE(WM_SLIDEREDIT_CLOSED, OnOpacityPopupClosed)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CLayerBar::CLayerBar(CWnd* pParent) : CSideBarDlg(IDD, pParent) { m_strName = L"LayerBar"; }

CLayerBar::~CLayerBar() = default;

void CLayerBar::DoDataExchange(CDataExchange* pDX)
{
    CSideBarDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAYERBAR_TITLE, m_title);
    DDX_Control(pDX, IDC_LAYERBAR_OPACITY_LABEL, m_opacityLabel);
    DDX_SliderEdit(pDX, IDC_LAYERBAR_OPACITY, m_opacity, FALSE);
    DDX_Control(pDX, IDC_LAYERBAR_BLEND_LABEL, m_blendLabel);
    DDX_Control(pDX, IDC_LAYERBAR_BLEND, m_blend);
    DDX_Control(pDX, IDC_LAYERBAR_MERGE, m_merge);
    DDX_Control(pDX, IDC_LAYERBAR_FEATHER, m_feather);
    DDX_Control(pDX, IDC_LAYERBAR_STROKE, m_stroke);
    DDX_Control(pDX, IDC_LAYERBAR_SHADOW, m_shadow);
    DDX_Control(pDX, IDC_LAYERBAR_DELETE, m_delete);
    DDX_Control(pDX, IDC_LAYERBAR_LAYERS, m_layers);
}

BOOL CLayerBar::OnInitDialog()
{
    CSideBarDlg::OnInitDialog();
    m_title.SetSkin(g_strAppFolder + L"\\data\\images\\IntoInfoBarBtn.png", 3, kSkinCorner);
    m_merge.SetSkin(g_strAppFolder + L"\\data\\images\\TextArtBtn.png", 4, kSkinCorner);
    m_tip.Create(this);
    for (const auto& tool : kToolButtons) {
        // The cast relies on the base's OnInitDialog having run the data exchange: GetDlgItem then
        // returns the attached CSkinButton member rather than a temporary CWnd.
        auto* button = static_cast<CSkinButton*>(GetDlgItem(int(tool.id)));
        button->SetSkin(g_strAppFolder + tool.skin, 4, kSkinCorner);
        button->SetFrameMap(0, 1, 2, 3, 0, 0, 1, 3);
        if (m_tip.m_hWnd) m_tip.AddTool(button, g_messageText.GetText(tool.tipKey));
    }
    m_blend.ResetContent();
    m_blend.SetLeftAlign(TRUE);
    // The texts run from LayerBar10 to LayerBar34. OnMerge passes the list index on as the mode,
    // so the entries must stay in mode order and the list unsorted.
    for (int mode = 0; mode < kBlendModeCount; ++mode) {
        CString key;
        key.Format(L"LayerBar%d", 10 + mode);
        m_blend.AddString(g_messageText.GetText(key));
    }
    m_blend.SetCurSel(0);
    m_opacity.SetValue(100);
    m_opacity.SetClampTyped(true);
    // Without the bitmap or the frame the list still works with its plain scroll bar, and Layout
    // then moves the list itself.
    if (m_scrollBitmap.LoadBitmap(IDB_SCROLLSKIN)) {
        auto* frame = new CSkinScrollWnd;
        // On failure the frame has ended itself.
        if (frame->SkinWndScroll(&m_layers, m_scrollBitmap)) m_pScrollFrame = frame;
    }
    return TRUE;
}

void CLayerBar::OnDestroy()
{
    // The frame comes off while the list window still exists. The pointer is only dropped here,
    // not deleted.
    if (m_pScrollFrame) UnskinWndScroll(&m_layers);
    m_pScrollFrame = nullptr;
    CSideBarDlg::OnDestroy();
}

BOOL CLayerBar::PreTranslateMessage(MSG* pMsg)
{
    // Relayed first, because the key handling below can return before the base class sees the
    // message.
    if (m_tip.m_hWnd) m_tip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_opacity.m_hWnd) {
        if (pMsg->wParam == VK_RETURN) {
            CommitTypedOpacity();
            return TRUE;
        }
        // The box's own undo would only bring its text before back and
        // preview that: Ctrl+Z takes the photo's last step back, a value
        // still being typed committed first, as everywhere else.
        if (pMsg->wParam == 'Z' && ::GetKeyState(VK_CONTROL) < 0 && ::GetKeyState(VK_MENU) >= 0) {
            // A negative key state means the key is held; Alt must be up, which leaves AltGr+Z to
            // the box. Committing also stops the timer, which could otherwise apply the typed
            // value again after the undo.
            CommitTypedOpacity();
            ForwardCommand(ID_EDIT_UNDO_STEP);
            return TRUE;
        }
    }
    return CSideBarDlg::PreTranslateMessage(pMsg);
}

CRect CLayerBar::Place(int left, int top, int right, int bottom)
{
    if (!m_hWnd) return CRect();
    SetWindowPos(nullptr, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Layout();
    return CRect(left, top, right, bottom);
}

void CLayerBar::Layout()
{
    CRect client;
    GetClientRect(&client);
    const int L = client.left, R = client.right;
    const auto place = [](CWnd& control, int x, int y, int width, int height) {
        if (control.m_hWnd) control.MoveWindow(x, y, width, height, TRUE);
    };
    // y is the top of the current row. With the title present the rows start at 28, 62, 80 and 114
    // and the list at 144, so a client height of 600 leaves the list 600 - 144 - 2 = 454.
    int y = 0;
    if (m_title.m_hWnd) {
        place(m_title, L, 0, R - L, 26);
        y = 28;
    }
    place(m_opacityLabel, L + 5, y + 6, R - (L + 5), 12);
    place(m_opacity, R - 80, y + 2, 75, 20);
    y += 34;
    place(m_blendLabel, L + 5, y, 60, 12);
    y += 18;
    place(m_blend, L + 5, y, 75, 20);
    place(m_merge, L + 85, y, R - 5 - (L + 85), 20);
    y += 34;
    // Placed from the right edge inwards, 25 wide at a pitch of 30: with R at 200 they start at
    // 170, 140, 110 and 80.
    place(m_delete, R - 30, y, 25, 25);
    place(m_shadow, R - 60, y, 25, 25);
    place(m_stroke, R - 90, y, 25, 25);
    place(m_feather, R - 120, y, 25, 25);
    y += 30;
    const int height = client.Height() - y - 2;
    // The skinned list sits inside its scroll frame, so the frame is what has to be moved.
    if (m_pScrollFrame) {
        m_pScrollFrame->MoveWindow(0, y, R - L, height, TRUE);
    } else {
        place(m_layers, 0, y, R - L, height);
    }
}

void CLayerBar::OnDocUpdate(unsigned nCode, CDemoDoc* pDoc)
{
    // A value still being typed belongs to the document it was typed for.
    if (pDoc != m_pDoc || (nCode & kChangeDocumentClosing)) CommitTypedOpacity();
    // A closing document is forgotten whatever else the code says.
    if ((nCode & kChangeDocumentClosing) && pDoc == m_pDoc) {
        // Cleared only after the commit above, which still needs the document to apply a typed
        // value.
        m_pDoc = nullptr;
        m_layers.SetDocument(nullptr);
        ShowOpacity();
    }
    if (!(nCode & kFollowedChanges)) return;
    m_pDoc = pDoc;
    m_layers.SetDocument(pDoc);
    // Comes after the list has its document, because the selected layer's opacity is read from the
    // list.
    ShowOpacity();
}

void CLayerBar::ShowOpacity(BOOL force)
{
    if (!m_opacity.m_hWnd) return;
    // Stays -1 when there is a document but no layer to read, and the box is then left alone.
    int percent = -1;
    BYTE opacity = 255;
    if (m_layers.GetSelectedIndex() > 0) {
        opacity = BYTE(m_layers.GetSelectedOpacity());
        percent = OpacityPercent(opacity);
    } else if (!m_pDoc) {
        percent = 100;
    } else if (const CLayer* background = m_pDoc->GetActiveLayer()) {
        opacity = background->GetOpacity();
        percent = OpacityPercent(opacity);
    }
    // A value that already gives this byte stays as typed (50 is kept,
    // though 127 reads back as 49).
    if (percent < 0 || (!force && m_pDoc && OpacityByte(m_opacity.GetValue()) == opacity)) return;
    // The page's own rewriting is no edit of the user's.
    m_bShowingOpacity = TRUE;
    // The box reports this change while SetValue is still running, so OnOpacityChanged sees the
    // flag set and does not apply the value back to the layer.
    m_opacity.SetValue(percent);
    m_bShowingOpacity = FALSE;
}

LRESULT CLayerBar::OnLayerChosen(WPARAM, LPARAM)
{
    ShowOpacity();
    // Only a floating layer, with an index above 0, is announced as a selection.
    if (m_pDoc && m_layers.GetSelectedIndex() > 0) m_pDoc->NotifyFrame(kChangeLayerSelection);
    return 0;
}

void CLayerBar::ApplyOpacity(int percent, BOOL record)
{
    if (!m_pDoc) return;
    // An index above 0 is a floating layer; with any other index the value goes to the background.
    if (m_layers.GetSelectedIndex() > 0) {
        if (m_layers.SetSelectedOpacity(percent, record)) m_pDoc->NotifyFrame(kChangeImage);
    } else if (CLayer* background = m_pDoc->GetBackgroundLayer()) {
        const BYTE opacity = OpacityByte(percent);
        const BOOL step = record && opacity != background->GetOpacity();
        background->SetOpacity(opacity, step);
        if (step) m_pDoc->NotifyFrame(kChangeImage);
    }
    // Previews need the redraw as well, so it does not depend on record.
    m_pDoc->UpdateAllViews(nullptr, kHintRedraw);
}

void CLayerBar::OnOpacityChanged()
{
    // The page's own rewriting is flagged; every other change is the user's:
    // a preview while the pop-up slider moves or the user types.
    if (!m_pDoc || !m_opacity.m_hWnd || m_bShowingOpacity) return;
    // While the slider is open its value is only previewed and no timer is started;
    // OnOpacityPopupClosed does the commit.
    if (m_opacity.IsPopupOpen()) {
        ApplyOpacity(m_opacity.GetValue(), FALSE);
        return;
    }
    CString text;
    m_opacity.GetWindowText(text);
    int percent = 0;
    // Text that does not parse leaves the last preview in place. If a typed value was already
    // pending, its timer keeps running and the commit then restores the box.
    if (!TypedOpacityPercent(text, percent)) return;
    ApplyOpacity(percent, FALSE);
    m_bOpacityTyped = TRUE;
    // Setting a timer with the same id restarts it, so typing 7 and then 75 within 800 ms leads to
    // one commit, of 75.
    SetTimer(TIMER_OPACITY_TYPED, kTypingPauseMs, nullptr);
}

void CLayerBar::CommitTypedOpacity()
{
    // Several events can end the typing, such as Enter followed by loss of focus. The first one
    // stops the timer and clears the flag, and later calls return at the test below.
    KillTimer(TIMER_OPACITY_TYPED);
    if (!m_bOpacityTyped) return;
    // Cleared before the value is applied, so that a nested call from the notifications finds
    // nothing pending.
    m_bOpacityTyped = FALSE;
    if (!m_pDoc) return;
    CString text;
    m_opacity.GetWindowText(text);
    int percent = 0;
    if (TypedOpacityPercent(text, percent)) {
        ApplyOpacity(percent, TRUE);
        CString shown;
        shown.Format(L"%d", percent);
        // A plain 50 is left as typed, where a forced rewrite would turn it into 49. A typed 150
        // is clamped to 100, so the text differs and the box is rewritten.
        if (text == shown) return;
    }
    // What the box shows is what the layer has.
    ShowOpacity(TRUE);
}

void CLayerBar::OnOpacityLeft() { CommitTypedOpacity(); }

void CLayerBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TIMER_OPACITY_TYPED) CommitTypedOpacity();
    else CSideBarDlg::OnTimer(nIDEvent);
}

LRESULT CLayerBar::OnOpacityPopupClosed(WPARAM wParam, LPARAM)
{
    // wParam carries the slider's final percentage, which is now applied with record set.
    ApplyOpacity(int(wParam), TRUE);
    return 0;
}

void CLayerBar::OnMerge()
{
    if (!m_pDoc) return;
    // The background alone is no floating layer to merge.
    if (!m_pDoc->GetSelectedFloatingLayer()) {
        GetAppShell().MessageBox(g_messageText.GetText(L"LayerBar3"), MB_OK);
        return;
    }
    // The index of the blend list is the mode number.
    m_pDoc->m_layers.MergeSelectedLayers(m_blend.GetCurSel());
    m_pDoc->NotifyFrame(kChangeMerged);
    m_pDoc->UpdateAllViews(nullptr, kHintRedraw);
}

// A missing document or selection is handled by the called function, so nothing is tested here.
void CLayerBar::OnDelete() { DeleteSelectedFloatingLayer(m_pDoc); }

void CLayerBar::OnToolButton(UINT nId)
{
    // The delete button's row has command 0 and forwards nothing; OnDelete serves that button.
    for (const auto& tool : kToolButtons)
        if (tool.id == nId && tool.command) ForwardCommand(tool.command);
}

void CLayerBar::OnTitle()
{
    CMainFrameLink* frame = GetMainFrameLink();
    if (!frame) return;
    // The panel is switched before the broadcast, so the bars are told once the change has been
    // made.
    frame->ShowPanel(1, 1);
    frame->BroadcastToBars(kChangeBarLayout, GetActiveDemoDoc());
}
