// CCmdTarget, the base of everything that takes commands (message maps and
// command routing), and CCmdUI, the state of one user-interface item.
#pragma once

#include "Afx.h"
#include "win/AfxMsgMap.h"

#include <windows.h>

class CMenu;
class CWnd;

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() {}

    // Routes a command (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI, a control
    // notification code, or MAKELONG(notify code, WM_NOTIFY)) through this
    // object's message map. Overrides add further targets (see the frames,
    // views and documents). With pHandlerInfo, only reports whether a handler
    // exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Finds the entry of a window message in the map chain.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // Calls the command entry of the map chain; FALSE when there is none.
    BOOL DispatchCmdMsg(UINT nID, UINT nMsg, UINT nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
};

// The state of one user-interface item (menu item or control) that a
// command's update handler sets.
// The wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor() { m_target.BeginWaitCursor(); }
    ~CWaitCursor() { m_target.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore() { m_target.RestoreWaitCursor(); }

private:
    CCmdTarget m_target;
};

class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;
    CMenu* m_pParentMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    CCmdUI() {}
    virtual ~CCmdUI() {}
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's routing for the state; without any handler and with
    // bDisableIfNoHndler the item is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

