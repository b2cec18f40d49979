// The view's effect panels: the factory that builds the panel of the
// document's panel id, and the hosting that places, shows and deletes it.
#include "DemoView.h"

#include "PanelClasses.h"
#include "app/shell/PanelTable.h"
#include "app/win/LangText.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocShell.h"
#include "panels/win/EffectPanelDlg.h"

#include <algorithm>
#include <memory>

namespace {

// The result a replaced or closed panel ends with.
const int kPanelReplaced = 2;

// Why a save under an open panel wrote nothing.
const wchar_t kSaveUnderPanelKey[] = L"DemoView1";

// The commands that write the document's picture to a file.
bool IsSaveCommand(UINT id)
{
    return id == ID_FILE_SAVE_CURRENT || id == ID_FILE_SAVE_AS_PICTURE || id == ID_FILE_SAVE_DECORATION;
}

void SetCaptionAt(CEffectPanelDlg& panel, const PanelSpec& spec, CaptionStep step)
{
    if (spec.captionStep != step || !spec.caption) return;
    panel.SetCaption(spec.captionIsKey ? g_dialogText.GetText(spec.caption) : CString(spec.caption));
}

}  // namespace

BOOL CDemoView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Under an open panel the keys, menu items and buttons of undo and redo
    // step through the panel's own strokes; the document's history would
    // change under the panel's picture, so it changes only through OK.
    const bool step = nID == ID_EDIT_UNDO_STEP || nID == ID_EDIT_REDO_STEP;
    if (step && !pHandlerInfo && InputBlocked()) {
        const bool undo = nID == ID_EDIT_UNDO_STEP;
        if (nCode == int(CN_UPDATE_COMMAND_UI)) {
            static_cast<CCmdUI*>(pExtra)->Enable(undo ? m_pPanel->CanUndoStep() : m_pPanel->CanRedoStep());
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            if (undo) m_pPanel->UndoStep();
            else m_pPanel->RedoStep();
            return TRUE;
        }
    }
    // A save writes the document's picture, which the panel's preview has
    // not changed yet, and OK may still fail or Cancel undo it all: nothing
    // is written and the user is told to end the panel first, so that a
    // file never differs from what the screen showed when it was saved.
    if (IsSaveCommand(nID) && nCode == CN_COMMAND && !pHandlerInfo && InputBlocked()) {
        GetAppShell().MessageBox(g_messageText.GetText(kSaveUnderPanelKey), MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDemoView::ShowEffectPanel(UINT id)
{
    CDemoDoc* doc = GetDocument();
    if (!doc) return;
    if (m_pPanel && m_nPanelId == id) return;
    ClosePanel(kPanelReplaced);
    m_nPanelId = 0;
    if (id == 0) return;
    if (!BuildPanel(id)) {
        // Nothing to show: the document leaves panel mode instead of
        // waiting for a panel that never comes.
        if (UINT(doc->m_nPanelId) == id) doc->CloseEffectPanel();
        return;
    }
    // The window at its final size first: the panel is placed once and
    // paints its strip, its controls and the photo as it is at once, before
    // its first render. Where the picture lay is kept for when it goes.
    if (GetTotalSize() != CSize(0, 0)) m_underPanel = {GetTotalSize(), GetScrollPosition()};
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    if (CFrameWnd* frame = GetParentFrame()) frame->ShowWindow(SW_MAXIMIZE);
    CRect client;
    GetClientRect(&client);
    m_pPanel->InitPanel(&client);
    doc->NotifyFrame(kChangeMode);
}

BOOL CDemoView::BuildPanel(UINT id)
{
    const PanelSpec* spec = FindPanelSpec(id);
    const PanelClass* panelClass = spec ? FindPanelClass(spec->className) : nullptr;
    if (!panelClass) return FALSE;
    std::unique_ptr<CEffectPanelDlg> panel(panelClass->create(GetDocument(), spec->previewSelection ? 1 : 0, this));
    if (!panel) return FALSE;
    SetCaptionAt(*panel, *spec, CaptionStep::BeforeCreate);
    if (!panel->Create(spec->dialogId, this) || !panel->m_hWnd) return FALSE;
    SetCaptionAt(*panel, *spec, CaptionStep::AfterCreate);
    if (spec->variant >= 0 && panelClass->setVariant) panelClass->setVariant(panel.get(), spec->variant);
    SetCaptionAt(*panel, *spec, CaptionStep::AfterVariant);
    m_pPanel = panel.release();
    m_nPanelId = id;
    return TRUE;
}

void CDemoView::ClosePanel(int result)
{
    EndAcceptedPanel();
    if (!m_pPanel) return;
    if (m_pPanel->m_hWnd) m_pPanel->CloseDialog(result);
    DestroyPanel();
}

void CDemoView::DestroyPanel()
{
    if (!m_pPanel) return;
    DeletePanel();
    if (m_hWnd) {
        if (CDemoDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr, 0);
    }
}

namespace {

// The window goes first: what a panel runs apart ends with its window,
// while every member it may read is still whole.
void DeletePanelAndWindow(CEffectPanelDlg* panel)
{
    if (panel->m_hWnd) panel->DestroyWindow();
    delete panel;
}

}  // namespace

void CDemoView::DeletePanel()
{
    DeletePanelAndWindow(m_pPanel);
    m_pPanel = nullptr;
    m_nPanelId = 0;
}

void CDemoView::EndAcceptedPanel()
{
    if (!m_pPanel || !m_pPanel->IsAccepted()) return;
    m_endedPanels.push_back(m_pPanel);
    m_pPanel = nullptr;
    m_nPanelId = 0;
}

LRESULT CDemoView::OnPanelEnded(WPARAM wParam, LPARAM)
{
    // Posted by the panel's OK, so handled after its handlers have returned;
    // a panel without a document told no view of its OK.
    EndAcceptedPanel();
    const auto ended = std::find_if(m_endedPanels.begin(), m_endedPanels.end(),
                                    [wParam](const CEffectPanelDlg* panel) { return panel->m_hWnd == HWND(wParam); });
    if (ended == m_endedPanels.end()) return 0;
    CEffectPanelDlg* panel = *ended;
    m_endedPanels.erase(ended);
    DeletePanelAndWindow(panel);
    return 0;
}

LRESULT CDemoView::OnPanelCancel(WPARAM wParam, LPARAM)
{
    if (!m_pPanel || m_pPanel->m_hWnd != HWND(wParam)) return 0;
    CDemoDoc* doc = GetDocument();
    if (doc && UINT(doc->m_nPanelId) == m_nPanelId) doc->m_nPanelId = 0;
    DestroyPanel();
    return 0;
}

void CDemoView::FollowPanelOnSize()
{
    CDemoDoc* doc = GetDocument();
    if (!m_pPanel || !doc) return;
    // A panel the document no longer wants is not deleted here: a resize
    // can come from inside one of the panel's own handlers.
    if (UINT(doc->m_nPanelId) != m_nPanelId) return;
    // A panel being built is placed when it is set up.
    if (!m_pPanel->IsInitialized()) return;
    SetScrollSizes(MM_TEXT, CSize(0, 0));
    CRect client;
    GetClientRect(&client);
    m_pPanel->Place(client);
}

void CDemoView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    CDemoDoc* doc = GetDocument();
    if (!bActivate || !doc) return;
    const UINT wanted = UINT(doc->m_nPanelId);
    if (wanted != m_nPanelId || (wanted != 0 && !m_pPanel)) {
        ShowEffectPanel(wanted);
    } else if (m_pPanel && m_pPanel->IsInitialized()) {
        // A panel being built shows once it is set up.
        if (!m_pPanel->IsWindowVisible()) m_pPanel->ShowWindow(SW_SHOW);
        m_pPanel->SetFocus();
    }
    doc->NotifyFrame(kChangeActiveDoc);
}

void CDemoView::OnPaint()
{
    // A paint may be asked for inside a panel's own handler (a resize of the
    // main window repaints every photo window at once): it deletes nothing.
    if (!m_pPanel) {
        CScrollView::OnPaint();
        return;
    }
    CPaintDC dc(this);
    NotifyFrame(kChangeVisibleArea);
}

void CDemoView::OnDestroy()
{
    // The window goes first: no views to redraw any more.
    if (m_pPanel) {
        if (m_pPanel->m_hWnd) m_pPanel->CloseDialog(kPanelReplaced);
        DeletePanel();
    }
    for (CEffectPanelDlg* panel : m_endedPanels) DeletePanelAndWindow(panel);
    m_endedPanels.clear();
    KillTimer(kAntsTimer);
    m_dropTarget.Revoke();
    CScrollView::OnDestroy();
}
