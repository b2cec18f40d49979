/*
 * Ties window handles to CWnd objects and routes window messages to their handlers. CreateEx
 * installs a thread hook that attaches the object before WM_NCCREATE arrives; after that
 * AfxWndProc finds the object in the permanent map and AfxCallWndProc runs WindowProc, which tries
 * OnWndMsg and then DefWindowProc. ThreadState holds the message being handled, and reflection to
 * child controls as well as the default handlers read it from there. It also redirects paint
 * contexts while a window answers WM_PRINTCLIENT. On WM_NCDESTROY the tie is cut and PostNcDestroy
 * lets the object end itself.
 */
#include "win/AfxWin.h"

#include <shellapi.h>

#include <set>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const wchar_t* const AFX_WND_CLASS = L"AfxWnd";
const wchar_t* const AFX_FRAME_VIEW_CLASS = L"AfxFrameOrView";
const wchar_t* const AFX_MDIFRAME_CLASS = L"AfxMDIFrame";

namespace {

// The user-interface thread's state (the framework runs on one thread).
struct ThreadState {
    // The object waiting for its window. The hook clears it on attaching, so if it is still set
    // after CreateWindowExW, no window was tied to it.
    CWnd* pWndInit = nullptr;
    HHOOK hHookCbt = nullptr;
    // Creations nest, for example when a WM_CREATE handler makes children; the hook goes when the
    // outermost one ends.
    int nHookDepth = 0;
    MSG lastSentMsg = {};
    // The window answering WM_PRINTCLIENT through its paint handler, and
    // the context it paints into (its CPaintDC takes that context).
    HWND hWndPrinting = nullptr;
    HDC hDCPrinting = nullptr;
};

ThreadState& State() {
    static ThreadState s;
    return s;
}

// Objects tied to their window by Attach, at most one for a handle. AfxWndProc finds objects
// through this map alone, so an object that leaves it gets no more messages from the system.
std::unordered_map<HWND, CWnd*>& PermanentWnd() {
    static std::unordered_map<HWND, CWnd*> m;
    return m;
}

// Wrappers made by FromHandle for windows without an object of their own. The map owns them, and
// AfxWndProc does not route messages to them.
std::unordered_map<HWND, CWnd*>& TempWnd() {
    static std::unordered_map<HWND, CWnd*> m;
    return m;
}

void CleanTempWnd() {
    for (auto& kv : TempWnd()) {
        // A wrapper does not own its window: with the handle cleared, the destructor does not
        // reach DestroyWindow. Pointers got from FromHandle for such windows are dead after this.
        kv.second->m_hWnd = nullptr;
        delete kv.second;
    }
    TempWnd().clear();
}


LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    ThreadState& st = State();
    if (code == HCBT_CREATEWND && st.pWndInit) {
        HWND hWnd = (HWND)wParam;
        wchar_t cls[64] = {};
        ::GetClassNameW(hWnd, cls, 63);
        // The system may create input-method windows on this thread in the middle of the call;
        // they must not be taken for the window the object waits for.
        bool ime = (::GetClassLongPtrW(hWnd, GCL_STYLE) & CS_IME) || lstrcmpiW(cls, L"ime") == 0 ||
                   lstrcmpiW(cls, L"MSCTFIME UI") == 0;
        if (!ime) {
            CWnd* pWnd = st.pWndInit;
            // Cleared before PreSubclassWindow, so a window created from there is not attached to
            // this object as well.
            st.pWndInit = nullptr;
            pWnd->Attach(hWnd);
            pWnd->PreSubclassWindow();
            WNDPROC old = (WNDPROC)::GetWindowLongPtrW(hWnd, GWLP_WNDPROC);
            // Classes registered here already use AfxWndProc and leave m_pfnSuper null, which
            // sends DefWindowProc to the system. For others, such as BUTTON, the old procedure is
            // kept and gets the messages the object does not handle.
            if (old != &AfxWndProc) {
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
                pWnd->m_pfnSuper = old;
            }
        }
    }
    return ::CallNextHookEx(st.hHookCbt, code, wParam, lParam);
}

// A CCmdUI that only records whether the command is enabled.
class CTestCmdUI : public CCmdUI {
public:
    // Starts TRUE, so a command without an update handler counts as enabled.
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
};

// message being handled, else the arguments given.
LRESULT DefaultFor(CWnd* pWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const MSG* cur = CWnd::GetCurrentMessage();
    // While the same message for the same window is being handled, its original parameters win
    // over the arguments, so a handler that passes changed values to its base does not alter the
    // default processing. Outside that message the arguments are used.
    if (cur->message == msg && cur->hwnd == pWnd->m_hWnd) return pWnd->DefWindowProc(msg, cur->wParam, cur->lParam);
    return pWnd->DefWindowProc(msg, wParam, lParam);
}
}  // namespace

// --------------------------------------------------------- window classes ---

BOOL AfxEndDeferRegisterClass() {
    static bool done = false;
    if (done) return TRUE;
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = hInst;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = AFX_WND_CLASS;
    ::RegisterClassW(&wc);
    // The same structure serves the three registrations, so each takes over what the one before it
    // set. This class adds a full redraw on resizing, the window colour and an icon.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = AFX_FRAME_VIEW_CLASS;
    ::RegisterClassW(&wc);
    wc.hbrBackground = nullptr;
    wc.lpszClassName = AFX_MDIFRAME_CLASS;
    ::RegisterClassW(&wc);
    done = true;
    return TRUE;
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Keeps the names alive for the rest of the run: the returned pointer points into the set,
    // whose strings do not move on later insertions.
    static std::set<std::wstring> names;
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    CString name;
    // The name is made of the arguments, so equal arguments give the same class and the
    // registration below is skipped the second time.
    name.Format(L"Afx:%p:%x:%p:%p:%p", hInst, nClassStyle, hCursor, hbrBackground, hIcon);
    auto it = names.insert(name.str()).first;
    WNDCLASSW wc = {};
    if (!::GetClassInfoW(hInst, it->c_str(), &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = it->c_str();
        ::RegisterClassW(&wc);
    }
    return it->c_str();
}

// ------------------------------------------------------------ AfxWndProc ---

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    if (nMsg == WM_QUERYAFXWNDPROC) return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd) return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    ThreadState& st = State();
    // Handlers can send further messages, which come through here again; each level saves the
    // outer message and restores it on the way out.
    MSG saved = st.lastSentMsg;
    st.lastSentMsg.hwnd = hWnd;
    st.lastSentMsg.message = nMsg;
    st.lastSentMsg.wParam = wParam;
    st.lastSentMsg.lParam = lParam;
    LRESULT r = pWnd->WindowProc(nMsg, wParam, lParam);
    // WindowProc has already run, so handlers still had the object attached during WM_NCDESTROY.
    // The map is asked again because a handler may have detached the object.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // The window is gone: forget it, then let the object end itself.
        pWnd->Detach();
        pWnd->m_pfnSuper = nullptr;
        pWnd->PostNcDestroy();
    }
    // PostNcDestroy may have deleted pWnd, so from here on only locals and the thread state are
    // touched.
    st.lastSentMsg = saved;
    return r;
}

// ----------------------------------------------------------------- CWnd ---

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() {}

CWnd::~CWnd() {
    // Temporary wrappers fail this test, so their window survives them. During this destructor
    // virtual calls reach CWnd's own versions, so a PostNcDestroy override that deletes the object
    // is not run from here.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto it = PermanentWnd().find(hWnd);
    return it == PermanentWnd().end() ? nullptr : it->second;
}

// Looks for the permanent object first, then a cached wrapper, else makes a new one. A wrapper
// lasts until the cleaner runs, so callers must not store the pointer.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd)) return p;
    auto it = TempWnd().find(hWnd);
    if (it != TempWnd().end()) return it->second;
    static bool registered = (AfxRegisterTempMapCleaner(&CleanTempWnd), true);
    (void)registered;
    CWnd* p = new CWnd;
    p->m_hWnd = hWnd;
    TempWnd()[hWnd] = p;
    return p;
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew) return FALSE;
    auto it = PermanentWnd().find(hWndNew);
    if (it != PermanentWnd().end() && it->second != this) return FALSE;  // belongs to another object
    m_hWnd = hWndNew;
    PermanentWnd()[hWndNew] = this;
    // A temporary wrapper of the same window must not survive beside us.
    auto t = TempWnd().find(hWndNew);
    if (t != TempWnd().end()) t->second->m_hWnd = hWndNew;  // still valid; freed at idle
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        auto it = PermanentWnd().find(h);
        // A temporary wrapper is not in this map, and its handle may be listed for another object;
        // that entry must stay.
        if (it != PermanentWnd().end() && it->second == this) PermanentWnd().erase(it);
    }
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::HookCreate(CWnd* pWnd) {
    ThreadState& st = State();
    if (st.nHookDepth++ == 0 || !st.hHookCbt)
        st.hHookCbt = ::SetWindowsHookExW(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
    st.pWndInit = pWnd;
    return st.hHookCbt != nullptr;
}

void CWnd::UnhookCreate() {
    ThreadState& st = State();
    // Dropped even if unused, so a failed creation does not leave its object waiting for the next
    // window.
    st.pWndInit = nullptr;
    if (--st.nHookDepth == 0 && st.hHookCbt) {
        ::UnhookWindowsHookEx(st.hHookCbt);
        st.hHookCbt = nullptr;
    }
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        AfxEndDeferRegisterClass();
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    CREATESTRUCTW cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleW(nullptr);
    cs.lpCreateParams = lpParam;
    // An override can change the structure or refuse. Refusal ends like a lost window, through
    // PostNcDestroy, so an object that deletes itself there is gone when FALSE comes back.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HookCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Read before UnhookCreate clears pWndInit. It compares addresses and touches no member,
    // because a window that failed during creation may already have led to the object's deletion.
    bool attached = State().pWndInit != this;
    UnhookCreate();
    if (!hWnd) {
        // Failed before the hook ran: the object never had a window.
        if (!attached) PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    HWND h = m_hWnd;
    // Asked beforehand, since the object may be deleted inside ::DestroyWindow. A permanent one
    // has its handle cleared by AfxCallWndProc at WM_NCDESTROY, so only a wrapper is written to
    // afterwards.
    bool permanent = FromHandlePermanent(h) == this;
    BOOL ok = ::DestroyWindow(h);
    if (!permanent) m_hWnd = nullptr;
    return ok;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!hWnd || !::IsWindow(hWnd)) return FALSE;
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    // Attach has to come first, so that the first message after the switch finds its object.
    WNDPROC old = (WNDPROC)::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    // Storing AfxWndProc itself would make DefWindowProc call back into this object without end.
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    HWND h = ::GetDlgItem(pParent->m_hWnd, (int)nID);
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    // The window lives on with its former procedure; without a saved one it keeps AfxWndProc,
    // which gives unattached windows the system's handling.
    if (m_pfnSuper) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

const MSG* CWnd::GetCurrentMessage() { return &State().lastSentMsg; }

LRESULT CWnd::Default() {
    const MSG* m = GetCurrentMessage();
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed window's own procedure comes before the system default; skipping it would take
    // away a control's normal behaviour.
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT r = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* p = (NMHDR*)lParam;
        if (!p || !p->hwndFrom) return FALSE;
        return OnNotify(wParam, lParam, pResult);
    }
    UINT mapMsg = message;
    UINT ctlType = 0;
    // Seven colour messages share one map entry. The distance from the first is passed on as the
    // control type: WM_CTLCOLORSTATIC gives 6.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        mapMsg = WM_CTLCOLOR;
        ctlType = message - WM_CTLCOLORMSGBOX;
    }
    // Starts at the most derived class and moves to its bases, so the first match overrides the
    // rest. A table ends at an entry with neither function nor message.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = AfxBaseMessageMap(pMap)) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn || e->nMessage; ++e) {
            if (!e->pfn) continue;
            // Numbers from 0xC000 up are registered at run time, so a table cannot hold them as
            // constants. Such entries are called in turn until one leaves args.pExtra null, which
            // marks the message as its own.
            if (message >= 0xC000 && e->nMessage == 0xC000) {
                AFX_MSGARGS args = {message, wParam, lParam, 0, nullptr};
                LRESULT v = e->pfn(this, args);
                if (args.pExtra) continue;  // another registered message
                *pResult = v;
                return TRUE;
            }
            // Entries with a code or an id do not stand for plain window messages and are passed
            // over here.
            if (e->nMessage == mapMsg && e->nCode == 0 && e->nID == 0 && mapMsg < 0xC000) {
                AFX_MSGARGS args = {message, wParam, lParam, ctlType, nullptr};
                *pResult = e->pfn(this, args);
                return TRUE;
            }
        }
    }
    // WM_PRINTCLIENT without an entry of its own: a window that paints
    // itself draws its client into the given context through its paint
    // handler (whose CPaintDC takes that context), so a control can show
    // what its parent draws under it.
    if (message == WM_PRINTCLIENT && (lParam & PRF_CLIENT) && wParam) {
        for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = AfxBaseMessageMap(pMap)) {
            for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn || e->nMessage; ++e) {
                if (!e->pfn || e->nMessage != WM_PAINT || e->nCode != 0 || e->nID != 0) continue;
                ThreadState& st = State();
                // Saved and restored rather than cleared, because painting may make a child print
                // itself in the same way.
                const HWND savedWnd = st.hWndPrinting;
                const HDC savedDC = st.hDCPrinting;
                // The handler's changes to the caller's context, such as selected objects or the
                // origin, are undone by the restore.
                const int savedState = ::SaveDC((HDC)wParam);
                st.hWndPrinting = m_hWnd;
                st.hDCPrinting = (HDC)wParam;
                // The paint handler is called directly, with no WM_PAINT sent; its CPaintDC finds
                // hDCPrinting through PaintsIntoPrint.
                AFX_MSGARGS args = {WM_PAINT, 0, 0, 0, nullptr};
                e->pfn(this, args);
                st.hWndPrinting = savedWnd;
                st.hDCPrinting = savedDC;
                ::RestoreDC((HDC)wParam, savedState);
                *pResult = 0;
                return TRUE;
            }
        }
    }
    // No entry: controls first get their own notifications back (reflection).
    switch (message) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        // A child that returns no brush leaves the message for the system's default colours.
        if (ReflectLastMsg((HWND)lParam, &r)) { *pResult = r; return TRUE; }
        break;
    case WM_DRAWITEM: {
        LPDRAWITEMSTRUCT p = (LPDRAWITEMSTRUCT)lParam;
        if (p && p->CtlType == ODT_MENU) {
            if (CMenu* m = CMenu::FromHandlePermanent((HMENU)p->hwndItem)) { m->DrawItem(p); *pResult = TRUE; return TRUE; }
        } else if (p && ReflectLastMsg(p->hwndItem, &r)) { *pResult = TRUE; return TRUE; }
        break;
    }
    case WM_MEASUREITEM: {
        LPMEASUREITEMSTRUCT p = (LPMEASUREITEMSTRUCT)lParam;
        if (p && p->CtlType == ODT_MENU) {
            if (CMenu* m = CMenu::FindOwnerOfItem(p->itemID)) {
                m->MeasureItem(p);
                *pResult = TRUE;
                return TRUE;
            }
        } else if (p && ReflectLastMsg(::GetDlgItem(m_hWnd, (int)p->CtlID), &r)) { *pResult = TRUE; return TRUE; }
        break;
    }
    case WM_HSCROLL: case WM_VSCROLL:
        // lParam is null for the window's own scroll bars; there is no control to ask then.
        if (lParam && ReflectLastMsg((HWND)lParam, &r)) { *pResult = 0; return TRUE; }
        break;
    case WM_COMPAREITEM: case WM_DELETEITEM: {
        HWND hItem = message == WM_COMPAREITEM ? ((LPCOMPAREITEMSTRUCT)lParam)->hwndItem : ((LPDELETEITEMSTRUCT)lParam)->hwndItem;
        if (ReflectLastMsg(hItem, &r)) { *pResult = r; return TRUE; }
        break;
    }
    default:
        break;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = (HWND)lParam;
    UINT nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        if (nID == 0) return FALSE;
        // A disabled command is not run (a stale menu, an accelerator).
        CTestCmdUI state;
        state.m_nID = nID;
        // The update handlers are asked as they would be for a menu; the TRUE below ends a
        // disabled command without passing it on.
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) return TRUE;
        nCode = CN_COMMAND;
    } else {
        // The control gets its own notification first. A zero id is tested after that, since
        // reflection works by handle and needs no id.
        if (ReflectLastMsg(hWndCtrl)) return TRUE;
        if (nID == 0) return FALSE;
    }
    return OnCmdMsg(nID, (int)nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult)) return TRUE;
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // The code's low word and WM_NOTIFY share one int: NM_CLICK (-2) gives 0xFFFE below 0x004E, or
    // 0x004EFFFE.
    return OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG((WORD)pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* p = FromHandlePermanent(hWndChild);
    if (!p) return FALSE;
    // Takes the message from the thread state, so it works only while the parent is handling the
    // notification. FALSE means the child has no object or declined, and the parent goes on.
    const MSG* m = GetCurrentMessage();
    LRESULT local = 0;
    return p->OnChildNotify(m->message, m->wParam, m->lParam, pResult ? pResult : &local);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const AFX_MSGMAP* map = GetMessageMap();
    const AFX_MSGMAP_ENTRY* e = nullptr;
    AFX_MSGARGS args = {message, wParam, lParam, 0, nullptr};
    switch (message) {
    case WM_COMMAND: {
        WORD code = HIWORD(wParam);
        for (const AFX_MSGMAP* p = map; p && !e; p = AfxBaseMessageMap(p))
            for (const AFX_MSGMAP_ENTRY* x = p->lpEntries; x->pfn || x->nMessage; ++x)
                if (x->pfn && x->nMessage == WM_REFLECT_BASE + WM_COMMAND && (WORD)x->nCode == code) { e = x; break; }
        if (!e) return FALSE;
        // The handler's result decides: zero hands the notification on to the parent.
        BOOL handled = e->pfn(this, args) != 0;
        if (handled && pResult) *pResult = 0;
        return handled;
    }
    case WM_NOTIFY: {
        NMHDR* nm = (NMHDR*)lParam;
        e = FindMessageEntry(map, WM_REFLECT_BASE + WM_NOTIFY, nm->code, 0);
        if (!e) return FALSE;
        LRESULT local = 0;
        AFX_NOTIFY notify = {pResult ? pResult : &local, nm};
        args.pExtra = &notify;
        return e->pfn(this, args) != 0;
    }
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: {
        e = FindMessageEntry(map, WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
        if (!e) return FALSE;
        args.nID = message - WM_CTLCOLORMSGBOX;
        LRESULT brush = e->pfn(this, args);
        // No brush means the control has no wish, and the parent may choose the colours.
        if (!brush) return FALSE;
        if (pResult) *pResult = brush;
        return TRUE;
    }
    default:
        // For the remaining messages the mere presence of an entry counts as handled, whatever it
        // returns.
        e = FindMessageEntry(map, WM_REFLECT_BASE + message, 0, 0);
        if (!e) return FALSE;
        LRESULT v = e->pfn(this, args);
        if (pResult) *pResult = v;
        return TRUE;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // Goes from the target window up through its parents, so inner windows see the message first.
    // hWndStop is still asked before the walk ends. GetParent also leads from an owned popup to
    // its owner.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* p = FromHandlePermanent(hWnd);
        if (p && p->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, GetExStyle());
}

namespace {
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    for (HWND hChild = ::GetTopWindow(hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            if (CWnd* p = CWnd::FromHandlePermanent(hChild)) AfxCallWndProc(p, hChild, message, wParam, lParam);
        } else {
            ::SendMessageW(hChild, message, wParam, lParam);
        }
        // The message may have destroyed the child, so it is checked before going deeper.
        if (bDeep && ::IsWindow(hChild) && ::GetTopWindow(hChild)) SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}
}  // namespace

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(hChild);
        // 0xFFFF is the id dialog templates commonly give to static items that no command
        // addresses.
        if (id == 0 || id == 0xFFFF) continue;
        state.m_nID = id;
        state.m_pOther = FromHandle(hChild);
        // Buttons alone are disabled for want of a handler; an edit control or list without one
        // stays usable.
        BOOL bDisable = bDisableIfNoHndler && (::SendMessageW(hChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON);
        state.DoUpdate(pTarget, bDisable);
    }
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlags, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    // One structure travels from bar to bar in Z order. What they leave of its rectangle goes to
    // the left-over child.
    AFX_SIZEPARENTPARAMS layout = {};
    layout.bStretch = bStretch;
    if (lpRectClient) layout.rect = *lpRectClient;
    else ::GetClientRect(m_hWnd, &layout.rect);
    // A query moves nothing, so it runs without a deferred batch. 8 is just a first guess at the
    // number of windows; the system enlarges the batch as needed.
    layout.hDWP = (nFlags & reposQuery) ? nullptr : ::BeginDeferWindowPos(8);
    HWND hWndLeftOver = nullptr;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(hChild);
        if (id == nIDLeftOver) hWndLeftOver = hChild;
        else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(hChild))
            ::SendMessageW(hChild, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    if (nFlags & reposQuery) {
        if (lpRectParam) {
            // With stretching the answer is the space left; without it, the collected sizeTotal as
            // a rectangle at 0, 0.
            if (bStretch) *lpRectParam = layout.rect;
            else ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (nIDLeftOver && hWndLeftOver && !(nFlags & reposNoPosLeftOver)) {
        RECT r = layout.rect;
        // The parameter holds margins here, not a rectangle: 2 on each side turns 0, 30, 400, 300
        // into 2, 32, 398, 298.
        if ((nFlags & reposExtra) && lpRectParam) {
            r.left += lpRectParam->left;
            r.top += lpRectParam->top;
            r.right -= lpRectParam->right;
            r.bottom -= lpRectParam->bottom;
        }
        if (layout.hDWP)
            layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, r.left, r.top, r.right - r.left,
                                           r.bottom - r.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The handle is null when a batch step failed; there is nothing to end then.
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = GetStyle();
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)newStyle);
    // Windows caches frame data, so a style that alters the frame shows after a call with
    // SWP_FRAMECHANGED in nFlags.
    if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = GetExStyle();
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (style == newStyle) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, (LONG_PTR)newStyle);
    if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND h = m_hWnd;
    // Stops at the first window without WS_CHILD, so owners of popups are not followed.
    while (h && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) {
        HWND p = ::GetParent(h);
        if (!p) break;
        h = p;
    }
    return FromHandle(h);
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(h) == nID) {
            CWnd* p = bOnlyPerm ? FromHandlePermanent(h) : FromHandle(h);
            if (p) return p;
        }
    }
    // A second pass, so a direct child with the id wins over a deeper one, even if that one's
    // branch comes earlier in Z order. Wrappers are needed here to recurse, whatever bOnlyPerm
    // says.
    for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        CWnd* child = FromHandle(h);
        if (CWnd* p = child->GetDescendantWindow(nID, bOnlyPerm)) return p;
    }
    return nullptr;
}

void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLengthW(m_hWnd);
    wchar_t* p = rString.GetBufferSetLength(n + 1);
    ::GetWindowTextW(m_hWnd, p, n + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    HWND h = ::GetDlgItem(m_hWnd, nID);
    if (h) FromHandle(h)->GetWindowText(rString);
    return rString.GetLength();
}

// Passing two points makes the system treat them as a rectangle and keep left before right in
// mirrored windows.
void CWnd::ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)lpRect, 2); }
void CWnd::ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)lpRect, 2); }

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    HWND hCenter = pAlternateOwner ? pAlternateOwner->m_hWnd
                                   : ((GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    RECT rcArea, rcCenter, rc;
    ::GetWindowRect(m_hWnd, &rc);
    // A child's position is relative to its parent's client area; a top-level window uses screen
    // coordinates and is kept in the work area.
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(hCenter, &rcArea);
        rcCenter = rcArea;
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
        // A hidden or minimized owner gives no useful centre, so the work area serves instead.
        if (hCenter && ::IsWindowVisible(hCenter) && !::IsIconic(hCenter)) ::GetWindowRect(hCenter, &rcCenter);
        else rcCenter = rcArea;
    }
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The right and bottom limits come first, so a window larger than the area ends up at its left
    // and top edges. In an area from 0 to 1000, a width of 300 centred on 950 goes from 800 to
    // 700.
    if (x + w > rcArea.right) x = rcArea.right - w;
    if (x < rcArea.left) x = rcArea.left;
    if (y + h > rcArea.bottom) y = rcArea.bottom - h;
    if (y < rcArea.top) y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const {
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar) const {
    SCROLLINFO si = {};
    if (!GetScrollInfo(nBar, &si, SIF_RANGE | SIF_PAGE)) return 0;
    int page = (int)si.nPage - 1;
    // The last position the thumb reaches: maximum 99 with a page of 10 gives 90. A page of 0
    // gives -1 above and takes nothing off.
    return si.nMax - (page > 0 ? page : 0);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return AfxShowMessageBox(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

// Default handlers: the system's processing of the message being handled.
int CWnd::OnCreate(LPCREATESTRUCT lpcs) { return (int)DefaultFor(this, WM_CREATE, 0, (LPARAM)lpcs); }
BOOL CWnd::OnNcCreate(LPCREATESTRUCT lpcs) { return (BOOL)DefaultFor(this, WM_NCCREATE, 0, (LPARAM)lpcs); }
void CWnd::OnDestroy() { DefaultFor(this, WM_DESTROY, 0, 0); }
void CWnd::OnNcDestroy() { DefaultFor(this, WM_NCDESTROY, 0, 0); }
void CWnd::OnClose() { DefaultFor(this, WM_CLOSE, 0, 0); }
void CWnd::OnPaint() { DefaultFor(this, WM_PAINT, 0, 0); }
void CWnd::OnNcPaint() { DefaultFor(this, WM_NCPAINT, 1, 0); }
BOOL CWnd::OnEraseBkgnd(CDC* pDC) { return (BOOL)DefaultFor(this, WM_ERASEBKGND, (WPARAM)pDC->m_hDC, 0); }
void CWnd::OnSize(UINT nType, int cx, int cy) { DefaultFor(this, WM_SIZE, nType, MAKELPARAM(cx, cy)); }
void CWnd::OnMove(int x, int y) { DefaultFor(this, WM_MOVE, 0, MAKELPARAM(x, y)); }
void CWnd::OnShowWindow(BOOL bShow, UINT nStatus) { DefaultFor(this, WM_SHOWWINDOW, bShow, nStatus); }
void CWnd::OnWindowPosChanging(WINDOWPOS* p) { DefaultFor(this, WM_WINDOWPOSCHANGING, 0, (LPARAM)p); }
void CWnd::OnWindowPosChanged(WINDOWPOS* p) { DefaultFor(this, WM_WINDOWPOSCHANGED, 0, (LPARAM)p); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO* p) { DefaultFor(this, WM_GETMINMAXINFO, 0, (LPARAM)p); }
void CWnd::OnEnable(BOOL bEnable) { DefaultFor(this, WM_ENABLE, bEnable, 0); }
void CWnd::OnCancelMode() { DefaultFor(this, WM_CANCELMODE, 0, 0); }
void CWnd::OnTimer(UINT_PTR nIDEvent) { DefaultFor(this, WM_TIMER, nIDEvent, 0); }
void CWnd::OnSetFocus(CWnd* pOldWnd) { DefaultFor(this, WM_SETFOCUS, (WPARAM)(pOldWnd ? pOldWnd->m_hWnd : nullptr), 0); }
void CWnd::OnKillFocus(CWnd* pNewWnd) { DefaultFor(this, WM_KILLFOCUS, (WPARAM)(pNewWnd ? pNewWnd->m_hWnd : nullptr), 0); }
void CWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    DefaultFor(this, WM_ACTIVATE, MAKEWPARAM(nState, bMinimized), (LPARAM)(pWndOther ? pWndOther->m_hWnd : nullptr));
}
void CWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID) { DefaultFor(this, WM_ACTIVATEAPP, bActive, dwThreadID); }
int CWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    return (int)DefaultFor(this, WM_MOUSEACTIVATE, (WPARAM)(pDesktopWnd ? pDesktopWnd->m_hWnd : nullptr), MAKELPARAM(nHitTest, message));
}
void CWnd::OnChildActivate() { DefaultFor(this, WM_CHILDACTIVATE, 0, 0); }
void CWnd::OnSysCommand(UINT nID, LPARAM lParam) { DefaultFor(this, WM_SYSCOMMAND, nID, lParam); }
BOOL CWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    return (BOOL)DefaultFor(this, WM_SETCURSOR, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), MAKELPARAM(nHitTest, message));
}
void CWnd::OnContextMenu(CWnd* pWnd, CPoint pos) {
    DefaultFor(this, WM_CONTEXTMENU, (WPARAM)(pWnd ? pWnd->m_hWnd : nullptr), MAKELPARAM(pos.x, pos.y));
}
void CWnd::OnInitMenu(CMenu* pMenu) { DefaultFor(this, WM_INITMENU, (WPARAM)(pMenu ? pMenu->m_hMenu : nullptr), 0); }
void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    DefaultFor(this, WM_INITMENUPOPUP, (WPARAM)(pPopupMenu ? pPopupMenu->m_hMenu : nullptr), MAKELPARAM(nIndex, bSysMenu));
}
// A class with its own map entry for this message does not reach the reflection in OnWndMsg, so
// calling this base handler does it instead. OnDrawItem, OnCtlColor and the scroll handlers do the
// same.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT p) {
    if (p && p->CtlType == ODT_MENU) {
        if (CMenu* m = CMenu::FindOwnerOfItem(p->itemID)) {
            m->MeasureItem(p);
            return;
        }
    } else if (p && ReflectLastMsg(::GetDlgItem(m_hWnd, (int)p->CtlID))) {
        return;
    }
    DefaultFor(this, WM_MEASUREITEM, (WPARAM)nIDCtl, (LPARAM)p);
}
void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT p) {
    if (p && p->CtlType == ODT_MENU) {
        if (CMenu* m = CMenu::FromHandlePermanent((HMENU)p->hwndItem)) { m->DrawItem(p); return; }
    } else if (p && ReflectLastMsg(p->hwndItem)) {
        return;
    }
    DefaultFor(this, WM_DRAWITEM, (WPARAM)nIDCtl, (LPARAM)p);
}
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    LRESULT r = 0;
    if (pWnd && ReflectLastMsg(pWnd->m_hWnd, &r)) return (HBRUSH)r;
    // Turns the type back into its message: 6 gives WM_CTLCOLORSTATIC, matching the number made in
    // OnWndMsg.
    return (HBRUSH)DefaultFor(this, WM_CTLCOLORMSGBOX + nCtlColor, (WPARAM)pDC->m_hDC, (LPARAM)(pWnd ? pWnd->m_hWnd : nullptr));
}
void CWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CWnd* bar = (CWnd*)pScrollBar;
    if (bar && ReflectLastMsg(bar->m_hWnd)) return;
    DefaultFor(this, WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)(bar ? bar->m_hWnd : nullptr));
}
void CWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CWnd* bar = (CWnd*)pScrollBar;
    if (bar && ReflectLastMsg(bar->m_hWnd)) return;
    DefaultFor(this, WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), (LPARAM)(bar ? bar->m_hWnd : nullptr));
}
BOOL CWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    return (BOOL)DefaultFor(this, WM_MOUSEWHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(pt.x, pt.y));
}
#define AFX_MOUSE_DEFAULT(fn, msg) \
    void CWnd::fn(UINT nFlags, CPoint point) { DefaultFor(this, msg, nFlags, MAKELPARAM(point.x, point.y)); }
AFX_MOUSE_DEFAULT(OnMouseMove, WM_MOUSEMOVE)
AFX_MOUSE_DEFAULT(OnLButtonDown, WM_LBUTTONDOWN)
AFX_MOUSE_DEFAULT(OnLButtonUp, WM_LBUTTONUP)
AFX_MOUSE_DEFAULT(OnLButtonDblClk, WM_LBUTTONDBLCLK)
AFX_MOUSE_DEFAULT(OnRButtonDown, WM_RBUTTONDOWN)
AFX_MOUSE_DEFAULT(OnRButtonUp, WM_RBUTTONUP)
AFX_MOUSE_DEFAULT(OnRButtonDblClk, WM_RBUTTONDBLCLK)
AFX_MOUSE_DEFAULT(OnMButtonDown, WM_MBUTTONDOWN)
AFX_MOUSE_DEFAULT(OnMButtonUp, WM_MBUTTONUP)
AFX_MOUSE_DEFAULT(OnMouseHover, WM_MOUSEHOVER)
AFX_MOUSE_DEFAULT(OnNcMouseMove, WM_NCMOUSEMOVE)
AFX_MOUSE_DEFAULT(OnNcLButtonDown, WM_NCLBUTTONDOWN)
AFX_MOUSE_DEFAULT(OnNcLButtonUp, WM_NCLBUTTONUP)
AFX_MOUSE_DEFAULT(OnNcLButtonDblClk, WM_NCLBUTTONDBLCLK)
AFX_MOUSE_DEFAULT(OnNcRButtonDown, WM_NCRBUTTONDOWN)
AFX_MOUSE_DEFAULT(OnNcRButtonUp, WM_NCRBUTTONUP)
#undef AFX_MOUSE_DEFAULT
void CWnd::OnMouseLeave() { DefaultFor(this, WM_MOUSELEAVE, 0, 0); }
void CWnd::OnCaptureChanged(CWnd* pWnd) { DefaultFor(this, WM_CAPTURECHANGED, 0, (LPARAM)(pWnd ? pWnd->m_hWnd : nullptr)); }
// The repeat count goes in the low word and the flags in the high word, the layout key messages
// use for lParam.
#define AFX_KEY_DEFAULT(fn, msg) \
    void CWnd::fn(UINT nChar, UINT nRepCnt, UINT nFlags) { DefaultFor(this, msg, nChar, MAKELPARAM(nRepCnt, nFlags)); }
AFX_KEY_DEFAULT(OnKeyDown, WM_KEYDOWN)
AFX_KEY_DEFAULT(OnKeyUp, WM_KEYUP)
AFX_KEY_DEFAULT(OnChar, WM_CHAR)
AFX_KEY_DEFAULT(OnSysKeyDown, WM_SYSKEYDOWN)
AFX_KEY_DEFAULT(OnSysKeyUp, WM_SYSKEYUP)
#undef AFX_KEY_DEFAULT
UINT CWnd::OnGetDlgCode() { return (UINT)DefaultFor(this, WM_GETDLGCODE, 0, 0); }
void CWnd::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* p) { DefaultFor(this, WM_NCCALCSIZE, bCalcValidRects, (LPARAM)p); }
LRESULT CWnd::OnNcHitTest(CPoint point) { return DefaultFor(this, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)); }
BOOL CWnd::OnNcActivate(BOOL bActive) {
    // Always with the given state: callers use it to repaint the caption.
    return (BOOL)DefWindowProc(WM_NCACTIVATE, bActive, 0);
}
BOOL CWnd::OnQueryNewPalette() { return (BOOL)DefaultFor(this, WM_QUERYNEWPALETTE, 0, 0); }
void CWnd::OnPaletteChanged(CWnd* pFocusWnd) { DefaultFor(this, WM_PALETTECHANGED, (WPARAM)(pFocusWnd ? pFocusWnd->m_hWnd : nullptr), 0); }
void CWnd::OnDropFiles(HDROP hDropInfo) { DefaultFor(this, WM_DROPFILES, (WPARAM)hDropInfo, 0); }
void CWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) { DefaultFor(this, WM_SETTINGCHANGE, uFlags, (LPARAM)lpszSection); }
void CWnd::OnSysColorChange() { DefaultFor(this, WM_SYSCOLORCHANGE, 0, 0); }

// ----------------------------------------------------------- window DCs ---

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
    RestoreOriginalObjects();
    ::ReleaseDC(m_hWnd, Detach());
}

namespace {
// Whether a paint of the window goes into the WM_PRINTCLIENT context being
// answered (there is no update region to take then).
bool PaintsIntoPrint(HWND hWnd, HDC hDC) {
    // A null hDC asks about the window alone; a given one must also be the print context, since a
    // window may hold a real context of its own meanwhile.
    const ThreadState& st = State();
    return st.hWndPrinting && st.hWndPrinting == hWnd && (!hDC || hDC == st.hDCPrinting);
}
}  // namespace

// A window printing itself may draw part of its look through a client DC
// of its own (a frame over what the system drew): that goes into the print.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) {
    Attach(PaintsIntoPrint(m_hWnd, nullptr) ? State().hDCPrinting : ::GetDC(m_hWnd));
}

CClientDC::~CClientDC() {
    RestoreOriginalObjects();
    // The print context belongs to the sender of WM_PRINTCLIENT, so it is let go without being
    // released.
    if (PaintsIntoPrint(m_hWnd, m_hDC)) Detach();
    else ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd->m_hWnd) {
    // BeginPaint is not called here, so the clip box stands in for the area to paint.
    if (PaintsIntoPrint(m_hWnd, nullptr)) {
        m_ps.hdc = State().hDCPrinting;
        ::GetClipBox(m_ps.hdc, &m_ps.rcPaint);
        Attach(m_ps.hdc);
        return;
    }
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC() {
    RestoreOriginalObjects();
    // EndPaint pairs with BeginPaint, which the print branch of the constructor did not call.
    if (!PaintsIntoPrint(m_hWnd, m_ps.hdc)) ::EndPaint(m_hWnd, &m_ps);
    Detach();
}

