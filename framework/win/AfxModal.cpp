#include "win/AfxWin.h"

#include <vector>

namespace {

struct ModalLoop {
    HWND owner;
    CWnd* pWnd;  // the loop's window when the framework knows it
};

struct DeferredMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The modal loops running, the innermost last, and the closes waiting for
// them.
std::vector<ModalLoop>& Loops() {
    static std::vector<ModalLoop> loops;
    return loops;
}

std::vector<DeferredMessage>& Deferred() {
    static std::vector<DeferredMessage> deferred;
    return deferred;
}

bool Usable(HWND hWnd) { return hWnd && ::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd); }

// A system window over `owner` with no object of the framework: a message
// box, whose window its caller never sees.
HWND SystemDialogOwnedBy(HWND owner) {
    struct Search {
        HWND owner;
        HWND found;
    } search = {owner, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search& s = *(Search*)lParam;
            wchar_t name[16] = {};
            ::GetClassNameW(hWnd, name, 16);
            if (::GetWindow(hWnd, GW_OWNER) != s.owner || !Usable(hWnd) || lstrcmpW(name, L"#32770") != 0 ||
                CWnd::FromHandlePermanent(hWnd))
                return TRUE;
            s.found = hWnd;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

// Ends the innermost loop as its Cancel button would.
void CancelInnermost() {
    const ModalLoop& loop = Loops().back();
    const HWND hWnd = loop.pWnd && loop.pWnd->m_hWnd ? ::GetAncestor(loop.pWnd->m_hWnd, GA_ROOT)
                                                      : SystemDialogOwnedBy(loop.owner);
    if (hWnd) ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

}  // namespace

HWND AfxGetSafeOwner(CWnd* pParent) {
    CWnd* pWnd = pParent && pParent->m_hWnd ? pParent : AfxGetMainWnd();
    if (!pWnd || !pWnd->m_hWnd) return ::GetActiveWindow();
    const HWND hTop = ::GetAncestor(pWnd->m_hWnd, GA_ROOT);
    const HWND hPopup = ::GetLastActivePopup(hTop);
    if (Usable(hPopup)) return hPopup;
    // The last active one gone, a disabled window has the innermost modal
    // window over it.
    if (!::IsWindowEnabled(hTop) && !Loops().empty()) {
        const CWnd* pModal = Loops().back().pWnd;
        const HWND hModal = pModal && pModal->m_hWnd ? ::GetAncestor(pModal->m_hWnd, GA_ROOT) : nullptr;
        if (Usable(hModal)) return hModal;
    }
    return hTop;
}

CModalScope::CModalScope(HWND owner, CWnd* pWnd) { Loops().push_back(ModalLoop{owner, pWnd}); }

CModalScope::~CModalScope() {
    Loops().pop_back();
    if (Deferred().empty()) return;
    if (!Loops().empty()) {
        CancelInnermost();
        return;
    }
    std::vector<DeferredMessage> deferred;
    deferred.swap(Deferred());
    for (const DeferredMessage& m : deferred) ::PostMessageW(m.hWnd, m.message, m.wParam, m.lParam);
}

BOOL AfxDeferUntilModalEnds(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Loops().empty()) return FALSE;
    Deferred().push_back(DeferredMessage{hWnd, message, wParam, lParam});
    CancelInnermost();
    return TRUE;
}
