// Message maps.
//
// A class with DECLARE_MESSAGE_MAP() gets a table built by BEGIN_MESSAGE_MAP
// ... END_MESSAGE_MAP; lookups walk the table, then the base class's table,
// up to CCmdTarget. Every entry holds a small adapter (a captureless lambda)
// that decodes WPARAM/LPARAM once, in the macro, into the typed arguments of
// the handler's signature and calls the handler on the object; so handler
// signatures are checked by the compiler and no handler repeats the
// decoding. The adapter of a command entry returns whether the command was
// handled (the _EX forms return what the handler returns).
//
// All windows share one window procedure (AfxWndProc, see AfxWnd.h).
#pragma once

#include <windows.h>

// The macros below also name CWnd, CDC, CMenu and CPoint, but only in their bodies, so those
// classes must be complete where a map is written, not here.
class CCmdTarget;
class CCmdUI;

// Arguments handed to an entry's adapter.
struct AFX_MSGARGS {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // The adapters for WM_CTLCOLOR and its reflected form read the CTLCOLOR_xxx value from here,
    // so the caller must fill it for them too.
    UINT nID;      // command entries: the command or control id
    // Untyped, so the caller must match it to the entry's kind: the adapters cast it without a
    // check, and those for WM_NOTIFY read through it at once. ON_REGISTERED_MESSAGE writes 1 here
    // on a mismatch, so its caller has to look at this field before using the 0 returned.
    void* pExtra;  // command entries: CCmdUI* for updates, AFX_NOTIFY* for WM_NOTIFY
};

// A captureless lambda converts to this plain function pointer, so an entry needs no object of its
// own. The result is the message's LRESULT for window messages, and TRUE or FALSE for handled in
// command and notification entries.
typedef LRESULT (*AFX_PMSGADAPTER)(CCmdTarget* pTarget, AFX_MSGARGS& args);

struct AFX_MSGMAP_ENTRY {
    // Reflected entries add WM_REFLECT_BASE: WM_COMMAND, 0x0111, becomes 0xBD11, which keeps a
    // control's entries about itself apart from those for its children.
    UINT nMessage;  // window message; WM_COMMAND/WM_NOTIFY for command entries
    // 0 in entries for window messages, which have no code.
    UINT nCode;     // control or notification code, or CN_ codes
    UINT nID;       // first id (0 for window messages)
    // Inclusive, and equal to nID in an entry for a single id.
    UINT nLastID;   // last id of a range
    // Null only in the row that ends the table.
    AFX_PMSGADAPTER pfn;
};

// One class's link in the chain of maps.
struct AFX_MSGMAP {
    // A function and not a pointer to the base's map, because each map is a static local that
    // exists only once its own function has run.
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    // The first entry only; no length is kept, so a walk has to stop at the terminating row.
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Null at the end of the chain, where a map names no base function.
inline const AFX_MSGMAP* AfxBaseMessageMap(const AFX_MSGMAP* p) { return p->pfnGetBaseMap ? p->pfnGetBaseMap() : nullptr; }

// Bundles the two arguments of a WM_NOTIFY handler, since AFX_MSGARGS has a single pExtra. The
// handler's answer to the control goes through pResult, while the adapter's return value says only
// whether the notification was handled.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Command codes of OnCmdMsg.
#define CN_COMMAND 0
// As 0xFFFFFFFF it can't equal a control's notification code, which is 16 bits wide and cast
// through WORD in ON_CONTROL.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// Framework messages.
#define WM_QUERYAFXWNDPROC 0x0360
// These numbers lie in 0x0360 to 0x037F, the range the Windows headers set aside as WM_AFXFIRST to
// WM_AFXLAST, below WM_USER at 0x0400. A new framework message belongs in that range too, clear of
// the messages that window classes number from WM_USER up.
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366
#define WM_EXITHELPMODE 0x0367
#define WM_RECALCPARENT 0x0368
#define WM_SIZECHILD 0x0369
#define WM_KICKIDLE 0x036A
#define WM_FLOATSTATUS 0x036D
#define WM_ACTIVATETOPLEVEL 0x036E

// Reflected messages: a child's notification handled by the child itself.
#define WM_REFLECT_BASE 0xBC00
// The one map entry of all WM_CTLCOLORxxx messages (nCtlColor = CTLCOLOR_xxx).
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

#define afx_msg

// The static function lets a derived class's map name this one as its base without an object; the
// virtual one finds the map of the object's real class. The macro ends in private, so members
// declared after it need their own access specifier.
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const AFX_MSGMAP* GetThisMessageMap();      \
    const AFX_MSGMAP* GetMessageMap() const override;  \
                                                       \
private:

// Opens a function that the entries and END_MESSAGE_MAP complete, so the three must stand
// together. The entries cast through ThisClass, which an empty map never uses, hence maybe_unused.
// baseClass must be the nearest base that has a map: naming one further up drops the entries of
// the classes between from the walk.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                    \
        using ThisClass [[maybe_unused]] = theClass;                                     \
        using TheBaseClass = baseClass;                                                  \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Each entry macro ends in its own comma, so the zero row can follow directly, even in an empty
// map. Both tables are static, so the returned pointer stays valid after the call.
#define END_MESSAGE_MAP()                                                                   \
    {0, 0, 0, 0, nullptr}};                                                                 \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
    return &messageMap;                                                                     \
    }

// The adapter's prologue: the object as the map's own class.
#define AFX_THIS static_cast<ThisClass*>(pT)
// The body sees the target as pT and the arguments as a, the names AFX_THIS, AFX_XY and the entry
// macros rely on. The void cast quiets the warning for bodies that read no argument.
#define AFX_ADAPTER(body) [](CCmdTarget* pT, AFX_MSGARGS& a) -> LRESULT { (void)a; body }
// The casts to short keep the sign, as coordinates turn negative on a monitor left of or above the
// primary one: an lParam of 0x0014FFF6 gives (-10, 20), where a plain LOWORD would give 65526.
#define AFX_XY CPoint((short)LOWORD(a.lParam), (short)HIWORD(a.lParam))
#define AFX_WND(h) CWnd::FromHandle((HWND)(h))

// ---- commands -------------------------------------------------------------

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_ADAPTER(AFX_THIS->memberFxn(); return TRUE;)},
// For a handler that may decline: it gets the id and its FALSE is passed on as not handled, where
// ON_COMMAND answers TRUE whatever the handler did.
#define ON_COMMAND_EX(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_ADAPTER(return AFX_THIS->memberFxn(a.nID) ? TRUE : FALSE;)},
// The handler gets the id because one function serves the whole range, both ends included.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AFX_ADAPTER(AFX_THIS->memberFxn(a.nID); return TRUE;)},
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AFX_ADAPTER(return AFX_THIS->memberFxn(a.nID) ? TRUE : FALSE;)},
// Differs from ON_COMMAND for the same id only in the code, so a command and its update handler
// can share a map. pExtra must point to a CCmdUI.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                       \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id),    \
     AFX_ADAPTER(AFX_THIS->memberFxn((CCmdUI*)a.pExtra); return TRUE;)},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)            \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast),   \
     AFX_ADAPTER(AFX_THIS->memberFxn((CCmdUI*)a.pExtra); return TRUE;)},

// Control notifications through WM_COMMAND (BN_CLICKED is 0 = CN_COMMAND).
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(id), AFX_ADAPTER(AFX_THIS->memberFxn(); return TRUE;)},
// Passes the id, so the handler can tell which control of the range sent the code.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(WORD)(wNotifyCode), (UINT)(id), (UINT)(idLast), AFX_ADAPTER(AFX_THIS->memberFxn(a.nID); return TRUE;)},
// With code 0 this makes the same key as ON_COMMAND for that id, so a button and a menu item with
// one id reach the same handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// STN_CLICKED is 0 as well, so the entry has the same key as ON_BN_CLICKED for that id.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// WM_NOTIFY: handler(NMHDR*, LRESULT*).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                           \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id),                            \
     AFX_ADAPTER(AFX_NOTIFY* n = (AFX_NOTIFY*)a.pExtra; AFX_THIS->memberFxn(n->pNMHDR, n->pResult); return TRUE;)},
// The code keeps all 32 bits, unlike in ON_CONTROL: WM_NOTIFY codes count down from zero, as
// NM_CLICK, -2, is 0xFFFFFFFE.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                             \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(id), (UINT)(idLast),                        \
     AFX_ADAPTER(AFX_NOTIFY* n = (AFX_NOTIFY*)a.pExtra; AFX_THIS->memberFxn(a.nID, n->pNMHDR, n->pResult); return TRUE;)},
// The handler's BOOL says whether it dealt with the notification, apart from what it stores in
// pResult.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                        \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id),                            \
     AFX_ADAPTER(AFX_NOTIFY* n = (AFX_NOTIFY*)a.pExtra; return AFX_THIS->memberFxn(a.nID, n->pNMHDR, n->pResult) ? TRUE : FALSE;)},

// ---- reflected notifications (handled by the control itself) --------------

#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AFX_ADAPTER(AFX_THIS->memberFxn(); return TRUE;)},
// Lets the control look at its own notification and still report it as not handled by returning
// FALSE. The ids are 0 because the control is the one meant.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, AFX_ADAPTER(return AFX_THIS->memberFxn() ? TRUE : FALSE;)},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                          \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(wNotifyCode), 0, 0,                               \
     AFX_ADAPTER(AFX_NOTIFY* n = (AFX_NOTIFY*)a.pExtra; AFX_THIS->memberFxn(n->pNMHDR, n->pResult); return TRUE;)},
// As ON_NOTIFY_REFLECT, but the handler's BOOL decides between handled and not handled.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                       \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(wNotifyCode), 0, 0,                               \
     AFX_ADAPTER(AFX_NOTIFY* n = (AFX_NOTIFY*)a.pExtra; return AFX_THIS->memberFxn(n->pNMHDR, n->pResult) ? TRUE : FALSE;)},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_EN_UPDATE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_UPDATE, memberFxn)
// HBRUSH CtlColor(CDC*, UINT nCtlColor); a null brush leaves the colour to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                                              \
    {WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, AFX_ADAPTER(                                      \
        CDC dc; dc.Attach((HDC)a.wParam);                                                      \
        HBRUSH h = AFX_THIS->CtlColor(&dc, (UINT)a.nID); dc.Detach(); return (LRESULT)h;)},
// Calls the control's DrawItem with the structure alone; the control id in wParam is left out, as
// the control draws itself.
#define ON_WM_DRAWITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, AFX_ADAPTER(AFX_THIS->DrawItem((LPDRAWITEMSTRUCT)a.lParam); return TRUE;)},
#define ON_WM_MEASUREITEM_REFLECT() \
    {WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, AFX_ADAPTER(AFX_THIS->MeasureItem((LPMEASUREITEMSTRUCT)a.lParam); return TRUE;)},
// The handler gets the scroll code and the 16-bit position but no scroll bar pointer, since the
// control itself is the bar.
#define ON_WM_HSCROLL_REFLECT() \
    {WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, AFX_ADAPTER(AFX_THIS->HScroll(LOWORD(a.wParam), HIWORD(a.wParam)); return TRUE;)},
#define ON_WM_VSCROLL_REFLECT() \
    {WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, AFX_ADAPTER(AFX_THIS->VScroll(LOWORD(a.wParam), HIWORD(a.wParam)); return TRUE;)},

// ---- user and registered messages -----------------------------------------

#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AFX_ADAPTER(return (LRESULT)AFX_THIS->memberFxn(a.wParam, a.lParam);)},
// For handlers that need neither parameter; the sender gets 0.
#define ON_MESSAGE_VOID(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AFX_ADAPTER(AFX_THIS->memberFxn(); return 0;)},
// Registered messages (message numbers from RegisterWindowMessage, held in a
// variable of static storage): the adapter compares the number itself and
// flags a mismatch through pExtra.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                        \
    {0xC000, 0, 0, 0, AFX_ADAPTER(                                                 \
        if (a.message != (nMessageVariable)) { a.pExtra = (void*)1; return 0; }    \
        return (LRESULT)AFX_THIS->memberFxn(a.wParam, a.lParam);)},

// ---- window messages --------------------------------------------------------

#define AFX_VOID(msg, call) {msg, 0, 0, 0, AFX_ADAPTER(AFX_THIS->call; return 0;)},
// For messages whose answer matters to Windows: the handler's result goes back as the LRESULT,
// where AFX_VOID always answers 0. In both, call is pasted after AFX_THIS-> and so must begin with
// a member's name.
#define AFX_RET(msg, call) {msg, 0, 0, 0, AFX_ADAPTER(return (LRESULT)(AFX_THIS->call);)},

// The handler's -1 makes the window's creation fail and 0 lets it go on, so the result has to be
// passed back.
#define ON_WM_CREATE() AFX_RET(WM_CREATE, OnCreate((LPCREATESTRUCT)a.lParam))
// Here FALSE stops the creation, the reverse of OnCreate, where 0 means success.
#define ON_WM_NCCREATE() AFX_RET(WM_NCCREATE, OnNcCreate((LPCREATESTRUCT)a.lParam))
#define ON_WM_DESTROY() AFX_VOID(WM_DESTROY, OnDestroy())
#define ON_WM_NCDESTROY() AFX_VOID(WM_NCDESTROY, OnNcDestroy())
#define ON_WM_CLOSE() AFX_VOID(WM_CLOSE, OnClose())
#define ON_WM_PAINT() AFX_VOID(WM_PAINT, OnPaint())
#define ON_WM_NCPAINT() AFX_VOID(WM_NCPAINT, OnNcPaint())
// The CDC only borrows the DC in wParam: Detach takes it back before dc is destroyed, and the
// result is saved first so that it can be returned afterwards.
#define ON_WM_ERASEBKGND() \
    {WM_ERASEBKGND, 0, 0, 0, AFX_ADAPTER(CDC dc; dc.Attach((HDC)a.wParam); BOOL r = AFX_THIS->OnEraseBkgnd(&dc); dc.Detach(); return r;)},
#define ON_WM_SIZE() AFX_VOID(WM_SIZE, OnSize((UINT)a.wParam, (short)LOWORD(a.lParam), (short)HIWORD(a.lParam)))
#define ON_WM_MOVE() AFX_VOID(WM_MOVE, OnMove((short)LOWORD(a.lParam), (short)HIWORD(a.lParam)))
#define ON_WM_SHOWWINDOW() AFX_VOID(WM_SHOWWINDOW, OnShowWindow((BOOL)a.wParam, (UINT)a.lParam))
#define ON_WM_WINDOWPOSCHANGING() AFX_VOID(WM_WINDOWPOSCHANGING, OnWindowPosChanging((WINDOWPOS*)a.lParam))
#define ON_WM_WINDOWPOSCHANGED() AFX_VOID(WM_WINDOWPOSCHANGED, OnWindowPosChanged((WINDOWPOS*)a.lParam))
// The handler changes the structure in place; its fields arrive holding the system's defaults.
#define ON_WM_GETMINMAXINFO() AFX_VOID(WM_GETMINMAXINFO, OnGetMinMaxInfo((MINMAXINFO*)a.lParam))
#define ON_WM_ENABLE() AFX_VOID(WM_ENABLE, OnEnable((BOOL)a.wParam))
#define ON_WM_CANCELMODE() AFX_VOID(WM_CANCELMODE, OnCancelMode())
#define ON_WM_TIMER() AFX_VOID(WM_TIMER, OnTimer((UINT_PTR)a.wParam))
#define ON_WM_SETFOCUS() AFX_VOID(WM_SETFOCUS, OnSetFocus(AFX_WND(a.wParam)))
#define ON_WM_KILLFOCUS() AFX_VOID(WM_KILLFOCUS, OnKillFocus(AFX_WND(a.wParam)))
// The low word tells how the window is activated or deactivated, the high word whether it is
// minimized.
#define ON_WM_ACTIVATE() \
    AFX_VOID(WM_ACTIVATE, OnActivate(LOWORD(a.wParam), AFX_WND(a.lParam), (BOOL)HIWORD(a.wParam)))
#define ON_WM_ACTIVATEAPP() AFX_VOID(WM_ACTIVATEAPP, OnActivateApp((BOOL)a.wParam, (DWORD)a.lParam))
#define ON_WM_MOUSEACTIVATE() \
    AFX_RET(WM_MOUSEACTIVATE, OnMouseActivate(AFX_WND(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_CHILDACTIVATE() AFX_VOID(WM_CHILDACTIVATE, OnChildActivate())
// lParam is the child being activated and wParam the one losing activation. When B replaces A,
// both get the message: B finds its own handle in lParam and is told TRUE, A is told FALSE.
#define ON_WM_MDIACTIVATE() \
    AFX_VOID(WM_MDIACTIVATE, OnMDIActivate((HWND)a.lParam == AFX_THIS->m_hWnd, AFX_WND(a.lParam), AFX_WND(a.wParam)))
// The system uses the low four bits of the command itself, so a handler masks it with 0xFFF0
// before comparing it with an SC_ value.
#define ON_WM_SYSCOMMAND() AFX_VOID(WM_SYSCOMMAND, OnSysCommand((UINT)a.wParam, a.lParam))
// The low word is the hit-test code, the high word the mouse message that caused this. A TRUE from
// the handler ends the search for a cursor.
#define ON_WM_SETCURSOR() \
    AFX_RET(WM_SETCURSOR, OnSetCursor(AFX_WND(a.wParam), LOWORD(a.lParam), HIWORD(a.lParam)))
// The point is in screen coordinates, and (-1, -1) when the keyboard asked for the menu, which
// AFX_XY's signed casts preserve.
#define ON_WM_CONTEXTMENU() AFX_VOID(WM_CONTEXTMENU, OnContextMenu(AFX_WND(a.wParam), AFX_XY))
#define ON_WM_INITMENU() AFX_VOID(WM_INITMENU, OnInitMenu(CMenu::FromHandle((HMENU)a.wParam)))
// The menu is the attached CMenu or a temporary wrapper, so the handler shouldn't keep the
// pointer. The low word is the popup's position in its parent, the high word whether it is the
// window menu.
#define ON_WM_INITMENUPOPUP() \
    AFX_VOID(WM_INITMENUPOPUP, OnInitMenuPopup(CMenu::FromHandle((HMENU)a.wParam), LOWORD(a.lParam), (BOOL)HIWORD(a.lParam)))
#define ON_WM_MEASUREITEM() AFX_VOID(WM_MEASUREITEM, OnMeasureItem((int)a.wParam, (LPMEASUREITEMSTRUCT)a.lParam))
#define ON_WM_DRAWITEM() AFX_VOID(WM_DRAWITEM, OnDrawItem((int)a.wParam, (LPDRAWITEMSTRUCT)a.lParam))
#define ON_WM_CTLCOLOR()                                                                     \
    {WM_CTLCOLOR, 0, 0, 0, AFX_ADAPTER(CDC dc; dc.Attach((HDC)a.wParam);                      \
        HBRUSH h = AFX_THIS->OnCtlColor(&dc, AFX_WND(a.lParam), (UINT)a.nID); dc.Detach(); return (LRESULT)h;)},
// The position has only 16 bits: 70000 would arrive as 4464, so longer ranges need GetScrollInfo.
// lParam is null for the window's own scroll bar, and a trackbar sends this message too, so the
// pointer may stand for one.
#define ON_WM_HSCROLL() \
    AFX_VOID(WM_HSCROLL, OnHScroll(LOWORD(a.wParam), HIWORD(a.wParam), (CScrollBar*)AFX_WND(a.lParam)))
#define ON_WM_VSCROLL() \
    AFX_VOID(WM_VSCROLL, OnVScroll(LOWORD(a.wParam), HIWORD(a.wParam), (CScrollBar*)AFX_WND(a.lParam)))
// The rotation is signed: a high word of 0xFF88 must become -120, one notch towards the user. The
// point is in screen coordinates, unlike that of the client-area button messages below.
#define ON_WM_MOUSEWHEEL() \
    AFX_RET(WM_MOUSEWHEEL, OnMouseWheel(LOWORD(a.wParam), (short)HIWORD(a.wParam), AFX_XY))
#define ON_WM_MOUSEMOVE() AFX_VOID(WM_MOUSEMOVE, OnMouseMove((UINT)a.wParam, AFX_XY))
#define ON_WM_LBUTTONDOWN() AFX_VOID(WM_LBUTTONDOWN, OnLButtonDown((UINT)a.wParam, AFX_XY))
#define ON_WM_LBUTTONUP() AFX_VOID(WM_LBUTTONUP, OnLButtonUp((UINT)a.wParam, AFX_XY))
#define ON_WM_LBUTTONDBLCLK() AFX_VOID(WM_LBUTTONDBLCLK, OnLButtonDblClk((UINT)a.wParam, AFX_XY))
#define ON_WM_RBUTTONDOWN() AFX_VOID(WM_RBUTTONDOWN, OnRButtonDown((UINT)a.wParam, AFX_XY))
#define ON_WM_RBUTTONUP() AFX_VOID(WM_RBUTTONUP, OnRButtonUp((UINT)a.wParam, AFX_XY))
#define ON_WM_RBUTTONDBLCLK() AFX_VOID(WM_RBUTTONDBLCLK, OnRButtonDblClk((UINT)a.wParam, AFX_XY))
#define ON_WM_MBUTTONDOWN() AFX_VOID(WM_MBUTTONDOWN, OnMButtonDown((UINT)a.wParam, AFX_XY))
#define ON_WM_MBUTTONUP() AFX_VOID(WM_MBUTTONUP, OnMButtonUp((UINT)a.wParam, AFX_XY))
#define ON_WM_MOUSEHOVER() AFX_VOID(WM_MOUSEHOVER, OnMouseHover((UINT)a.wParam, AFX_XY))
// Comes only after TrackMouseEvent has asked for it, and has to be asked for again after each
// arrival.
#define ON_WM_MOUSELEAVE() AFX_VOID(WM_MOUSELEAVE, OnMouseLeave())
#define ON_WM_CAPTURECHANGED() AFX_VOID(WM_CAPTURECHANGED, OnCaptureChanged(AFX_WND(a.lParam)))
// The low word is the repeat count and the high word the flags, so bit 30 of lParam, set when the
// key was already down, reaches the handler as 0x4000.
#define ON_WM_KEYDOWN() AFX_VOID(WM_KEYDOWN, OnKeyDown((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_KEYUP() AFX_VOID(WM_KEYUP, OnKeyUp((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_CHAR() AFX_VOID(WM_CHAR, OnChar((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_SYSKEYDOWN() AFX_VOID(WM_SYSKEYDOWN, OnSysKeyDown((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_SYSKEYUP() AFX_VOID(WM_SYSKEYUP, OnSysKeyUp((UINT)a.wParam, LOWORD(a.lParam), HIWORD(a.lParam)))
#define ON_WM_GETDLGCODE() AFX_RET(WM_GETDLGCODE, OnGetDlgCode())
// With a FALSE wParam, lParam points to a lone RECT and not to the full structure. That RECT lines
// up with rgrc[0], so a handler may touch only that member in this case.
#define ON_WM_NCCALCSIZE() AFX_VOID(WM_NCCALCSIZE, OnNcCalcSize((BOOL)a.wParam, (NCCALCSIZE_PARAMS*)a.lParam))
// The point is in screen coordinates, and the HT code returned decides how Windows treats the
// mouse there.
#define ON_WM_NCHITTEST() AFX_RET(WM_NCHITTEST, OnNcHitTest(AFX_XY))
#define ON_WM_NCACTIVATE() AFX_RET(WM_NCACTIVATE, OnNcActivate((BOOL)a.wParam))
#define ON_WM_NCMOUSEMOVE() AFX_VOID(WM_NCMOUSEMOVE, OnNcMouseMove((UINT)a.wParam, AFX_XY))
#define ON_WM_NCLBUTTONDOWN() AFX_VOID(WM_NCLBUTTONDOWN, OnNcLButtonDown((UINT)a.wParam, AFX_XY))
#define ON_WM_NCLBUTTONUP() AFX_VOID(WM_NCLBUTTONUP, OnNcLButtonUp((UINT)a.wParam, AFX_XY))
#define ON_WM_NCLBUTTONDBLCLK() AFX_VOID(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk((UINT)a.wParam, AFX_XY))
#define ON_WM_NCRBUTTONDOWN() AFX_VOID(WM_NCRBUTTONDOWN, OnNcRButtonDown((UINT)a.wParam, AFX_XY))
#define ON_WM_NCRBUTTONUP() AFX_VOID(WM_NCRBUTTONUP, OnNcRButtonUp((UINT)a.wParam, AFX_XY))
#define ON_WM_QUERYNEWPALETTE() AFX_RET(WM_QUERYNEWPALETTE, OnQueryNewPalette())
#define ON_WM_PALETTECHANGED() AFX_VOID(WM_PALETTECHANGED, OnPaletteChanged(AFX_WND(a.wParam)))
// The handler has to release the HDROP with DragFinish when done; the adapter doesn't.
#define ON_WM_DROPFILES() AFX_VOID(WM_DROPFILES, OnDropFiles((HDROP)a.wParam))
// The section name in lParam can be null, so a handler checks it before comparing.
#define ON_WM_SETTINGCHANGE() AFX_VOID(WM_SETTINGCHANGE, OnSettingChange((UINT)a.wParam, (LPCTSTR)a.lParam))
#define ON_WM_SYSCOLORCHANGE() AFX_VOID(WM_SYSCOLORCHANGE, OnSysColorChange())
