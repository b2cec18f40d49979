#include "win/AfxWin.h"

#include <algorithm>
#include <vector>

namespace {

struct ModalLoop {
    HWND owner;
    CWnd* pWnd;  // the loop's window when the framework knows it
};

struct CloseMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const CloseMessage& other) const {
        return hWnd == other.hWnd && message == other.message && wParam == other.wParam && lParam == other.lParam;
    }
};

// The modal loops running, the innermost last, the closes waiting for them,
// and the closes whose handlers run, the latest last.
std::vector<ModalLoop>& Loops() {
    static std::vector<ModalLoop> loops;
    return loops;
}

std::vector<CloseMessage>& Deferred() {
    static std::vector<CloseMessage> deferred;
    return deferred;
}

std::vector<CloseMessage>& Running() {
    static std::vector<CloseMessage> running;
    return running;
}

bool Holds(const std::vector<CloseMessage>& list, const CloseMessage& close) {
    return std::find(list.begin(), list.end(), close) != list.end();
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
    std::vector<CloseMessage> deferred;
    deferred.swap(Deferred());
    for (const CloseMessage& m : deferred) ::PostMessageW(m.hWnd, m.message, m.wParam, m.lParam);
}

BOOL AfxDeferUntilModalEnds(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Loops().empty()) return FALSE;
    const CloseMessage close{hWnd, message, wParam, lParam};
    // Asked again while it waits: the loops are being cancelled already.
    if (Holds(Deferred(), close)) return TRUE;
    Deferred().push_back(close);
    CancelInnermost();
    return TRUE;
}

CCloseScope::CCloseScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const CloseMessage close{hWnd, message, wParam, lParam};
    // A close's handler runs with no loop under it; asked again with none
    // between, it is the handler's base, else a loop of the close (its
    // question) dispatched it.
    if (Holds(Running(), close)) {
        m_runs = Loops().empty();
        return;
    }
    if (AfxDeferUntilModalEnds(hWnd, message, wParam, lParam)) return;
    Running().push_back(close);
    m_runs = TRUE;
    m_counted = true;
}

CCloseScope::~CCloseScope() {
    if (m_counted) Running().pop_back();
}
