/*
 * Routes commands through message maps and applies the resulting state to menu items and controls.
 * OnCmdMsg splits the code into message and notification, and DispatchCmdMsg walks the map chain
 * from the most derived class and calls the first matching entry. CCmdUI::DoUpdate sends itself
 * along the same route, so that an update handler can call Enable, SetCheck or SetText on it.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
bool IsButton(HWND hWnd) { return (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0; }
}  // namespace

// ---------------------------------------------------------- CCmdTarget ---

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The zero entry ends the list and the null base ends the chain, which stops the loops below.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Compares the id exactly, unlike DispatchCmdMsg, which accepts a range of ids.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID) {
    for (; pMap; pMap = AfxBaseMessageMap(pMap))
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn || e->nMessage; ++e)
            if (e->pfn && e->nMessage == nMsg && e->nCode == nCode && e->nID == nID) return e;
    return nullptr;
}

BOOL CCmdTarget::DispatchCmdMsg(UINT nID, UINT nMsg, UINT nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    bool update = nCode == CN_UPDATE_COMMAND_UI;
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = AfxBaseMessageMap(pMap)) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn || e->nMessage; ++e) {
            if (!e->pfn || e->nMessage != nMsg || e->nID == 0 || nID < e->nID || nID > e->nLastID) continue;
            // Comparing low words lets negative notification codes match: NM_CLICK is -2, arrives
            // from OnCmdMsg as 0xFFFE and equals the low word of the entry's code.
            bool codeMatch = update ? e->nCode == CN_UPDATE_COMMAND_UI
                                    : (e->nCode != CN_UPDATE_COMMAND_UI && (WORD)e->nCode == (WORD)nCode);
            if (!codeMatch) continue;
            // A query stops here: it names the target without running the handler.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            AFX_MSGARGS args = {nMsg, 0, 0, nID, pExtra};
            if (update) {
                CCmdUI* pCmdUI = (CCmdUI*)pExtra;
                pCmdUI->m_bContinueRouting = FALSE;
                e->pfn(this, args);
                // A handler that called ContinueRouting yields FALSE, so the caller can try
                // further targets.
                return !pCmdUI->m_bContinueRouting;
            }
            return e->pfn(this, args) != 0;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT nMsg = WM_COMMAND;
    UINT code = (UINT)nCode;
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(code) == WM_NOTIFY) {
        nMsg = WM_NOTIFY;
        code = LOWORD(code);
    }
    return DispatchCmdMsg(nID, nMsg, code, pExtra, pHandlerInfo);
}

void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// --------------------------------------------------------------- CCmdUI ---

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) {
        if (!m_pSubMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        // A disabled window that kept the focus would leave the keyboard dead, so the focus moves
        // to the next control first.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            HWND hParent = ::GetParent(m_pOther->m_hWnd);
            if (hParent) ::SendMessageW(hParent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        if (!m_pSubMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther && IsButton(m_pOther->m_hWnd)) {
        m_pOther->SendMessage(BM_SETCHECK, (WPARAM)nCheck);
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu && !m_pSubMenu) {
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii)) {
            // The radio type only selects the bullet; SetCheck below makes it show.
            mii.fType |= MFT_RADIOCHECK;
            ::SetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &mii);
        }
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR lpszText) {
    if (m_pMenu) {
        if (m_pSubMenu) return;
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        // Drops the type bits that clash with MF_STRING, while the grayed and checked state
        // survives.
        state &= ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | MF_HILITE);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
    } else if (m_pOther) {
        CString cur;
        m_pOther->GetWindowText(cur);
        // Setting equal text again would repaint the control at every update.
        if (cur.Compare(lpszText ? lpszText : L"") != 0) m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nID == 0 || !pTarget) return TRUE;
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    // Enable sets m_bEnableChanged, so a handler's own choice stands. Otherwise the item is
    // enabled exactly when a command handler exists, found by a query that runs nothing.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    return bResult;
}

