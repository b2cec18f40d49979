/*
 * Runs a scan as nested states: the manager is loaded and opened, then a source is selected,
 * opened and enabled. A flag or handle records each state, and closing undoes them in reverse.
 * Requests go through Call, which keeps the return code and status that later steps read;
 * ProcessMessage alone calls the entry directly for events. Once Acquire has enabled the source,
 * the thread's message loop must feed ProcessMessage, because the source's "ready" and "close"
 * notices arrive there and start TransferImages or CloseSource.
 */
#include "TwainAcquirer.h"

#include <algorithm>
#include <cstring>

using namespace twain;

namespace {

// A 64-bit program cannot load the 32-bit manager of Windows: it tries the
// newer manager first. Wine's own manager is the 64-bit "TWAIN_32.DLL".
#ifdef _WIN64
const wchar_t* const kManagerLibraries[] = {L"TWAINDSM.DLL", L"TWAIN_32.DLL"};
#else
const wchar_t* const kManagerLibraries[] = {L"TWAIN_32.DLL", L"TWAINDSM.DLL"};
#endif

// Copies at most 33 characters into the 34-byte field and leaves the last byte alone, so the
// terminator depends on the target having been zeroed; InitTwain clears m_app before GetIdentity
// fills it.
void CopyText(TW_STR32& target, const char* text) { strncpy(target, text, sizeof target - 1); }

// The manager's chooser runs its own modal loop, and a manager may take no
// owner for it (Wine's shows it unowned at the screen's corner, with the
// parent left enabled). While it runs it is made a dialog of the parent as
// the program's own are: the parent disabled, the chooser owned by it and
// over its middle, and the parent active again when it has closed.
class CModalToParent {
public:
    explicit CModalToParent(HWND parent) : m_parent(parent)
    {
        // A guard made while another is active, or without a real parent, stays inert: s_current
        // is not set to it, so its destructor does nothing either.
        if (s_current || !::IsWindow(parent)) return;
        // EnableWindow returns nonzero when the window was already disabled. The parent is
        // therefore enabled again at the end only if this call disabled it.
        m_reenable = !::EnableWindow(parent, FALSE);
        // The hook covers this thread alone, so it needs no module handle.
        m_hook = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
        s_current = this;
    }
    ~CModalToParent()
    {
        if (s_current != this) return;
        s_current = nullptr;
        if (m_hook) ::UnhookWindowsHookEx(m_hook);
        // Enabled before it is activated, so that the parent can take input as soon as it is
        // active again.
        if (m_reenable) ::EnableWindow(m_parent, TRUE);
        if (::IsWindow(m_parent)) ::SetActiveWindow(m_parent);
    }
    CModalToParent(const CModalToParent&) = delete;
    CModalToParent& operator=(const CModalToParent&) = delete;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // The CBT hook is told of an activation before it happens, so the chooser gets its owner
        // and place first.
        if (code == HCBT_ACTIVATE && s_current) s_current->Adopt(reinterpret_cast<HWND>(wParam));
        // The result has to be passed back: a nonzero answer to this hook code would forbid the
        // activation.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    // The first top-level window the chooser activates; windows it opens
    // in turn are its own.
    void Adopt(HWND window)
    {
        // Taking one window only also means the chooser is centred once and stays where the user
        // moves it afterwards.
        if (m_adopted || window == m_parent || (::GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) return;
        m_adopted = window;
        // For a top-level window this index sets the owner, not a parent, and an owned window
        // stays above its owner.
        if (::GetWindow(window, GW_OWNER) != m_parent)
            ::SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_parent));
        RECT owner, own, area;
        ::GetWindowRect(m_parent, &owner);
        ::GetWindowRect(window, &own);
        const HMONITOR monitor = ::MonitorFromWindow(m_parent, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        area = ::GetMonitorInfoW(monitor, &info) ? info.rcWork : owner;
        const LONG w = own.right - own.left, h = own.bottom - own.top;
        // Centres on the parent but stays in the work area. With a work area of 0 to 1920, a
        // parent from 1500 to 1900 and a chooser 600 wide, the centred x is 1400 and is pulled
        // back to 1320. The inner max keeps the upper bound from falling below the lower one,
        // which std::clamp does not allow, so a chooser wider than the area starts at its left
        // edge.
        const LONG x = std::clamp((owner.left + owner.right - w) / 2, area.left, std::max(area.left, area.right - w));
        const LONG y = std::clamp((owner.top + owner.bottom - h) / 2, area.top, std::max(area.top, area.bottom - h));
        ::SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static CModalToParent* s_current;
    HWND m_parent;
    HWND m_adopted = nullptr;
    HHOOK m_hook = nullptr;
    BOOL m_reenable = FALSE;
};

CModalToParent* CModalToParent::s_current = nullptr;

}  // namespace

CTwainAcquirer::CTwainAcquirer(HWND parent)
{
    // Virtual calls made during construction reach this class's own versions, so a derived
    // GetIdentity is not used when the window is passed here; it is when InitTwain is called
    // later.
    if (parent) InitTwain(parent);
}

// The derived part is already gone here, so closing the source runs this class's DisableSource and
// not an override.
CTwainAcquirer::~CTwainAcquirer() { ReleaseTwain(); }

void CTwainAcquirer::GetIdentity()
{
    // The manager assigns the Id when it is opened; the other fields must be filled in before
    // that.
    m_app.Id = 0;
    m_app.Version.MajorNum = 3;
    m_app.Version.MinorNum = 5;
    m_app.Version.Language = TWLG_USA;
    m_app.Version.Country = TWCY_USA;
    CopyText(m_app.Version.Info, "3.5");
    m_app.ProtocolMajor = 1;
    m_app.ProtocolMinor = 8;
    m_app.SupportedGroups = DG_CONTROL | DG_IMAGE;
    CopyText(m_app.Manufacturer, "Tulvane");
    CopyText(m_app.ProductFamily, "Generic");
    CopyText(m_app.ProductName, "Twain Test");
}

BOOL CTwainAcquirer::InitTwain(HWND parent)
{
    if (IsManagerLoaded()) return TRUE;
    m_app = TW_IDENTITY{};
    if (!::IsWindow(parent)) return FALSE;
    m_hParent = parent;
    for (const wchar_t* name : kManagerLibraries) {
        m_hModule = ::LoadLibraryW(name);
        if (!m_hModule) continue;
        m_pEntry = ExportOf<DSMENTRYPROC>(m_hModule, MAKEINTRESOURCEA(1));
        // A library without the entry is freed and the next one tried, so after the loop module
        // and entry are either both set or both null.
        if (m_pEntry) break;
        ::FreeLibrary(m_hModule);
        m_hModule = nullptr;
    }
    if (!IsManagerLoaded()) return FALSE;
    GetIdentity();
    m_bManagerOpen = Call(FALSE, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &m_hParent);
    return TRUE;
}

void CTwainAcquirer::ReleaseTwain()
{
    if (!m_hModule) return;
    if (m_bManagerOpen) {
        // The source must be closed while the manager is still open, and the manager while its
        // library is still loaded.
        CloseSource();
        Call(FALSE, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &m_hParent);
        m_bManagerOpen = FALSE;
    }
    ::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    m_pEntry = nullptr;
}

BOOL CTwainAcquirer::Call(BOOL toSource, TW_UINT32 group, TW_UINT16 dat, TW_UINT16 msg, void* data)
{
    if (!IsManagerLoaded()) {
        m_nLastReturn = TWRC_FAILURE;
        return FALSE;
    }
    m_nLastReturn = m_pEntry(&m_app, toSource ? &m_source : nullptr, group, dat, msg, data);
    // The status is fetched for every code but success, including TWRC_XFERDONE and
    // TWRC_CHECKSTATUS, which are no failures. The fetch's own result is dropped so that
    // m_nLastReturn still describes the request.
    if (m_nLastReturn != TWRC_SUCCESS)
        m_pEntry(&m_app, toSource ? &m_source : nullptr, DG_CONTROL, DAT_STATUS, MSG_GET, &m_status);
    return m_nLastReturn == TWRC_SUCCESS;
}

BOOL CTwainAcquirer::SelectDefaultSource()
{
    m_bSourceSelected = Call(FALSE, DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, &m_source);
    return m_bSourceSelected;
}

BOOL CTwainAcquirer::SelectSource()
{
    m_source = TW_IDENTITY{};
    if (!m_bSourceSelected) SelectDefaultSource();
    // Lives until the return, so it spans the modal loop that runs inside the next call.
    CModalToParent modal(m_hParent);
    if (Call(FALSE, DG_CONTROL, DAT_IDENTITY, MSG_USERSELECT, &m_source)) m_bSourceSelected = TRUE;
    return m_bSourceSelected;
}

BOOL CTwainAcquirer::OpenSource(const TW_IDENTITY* source)
{
    if (source) m_source = *source;
    if (m_bManagerOpen && !m_bSourceOpen) {
        if (!m_bSourceSelected) SelectDefaultSource();
        m_bSourceOpen = Call(FALSE, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &m_source);
    }
    return IsManagerLoaded() && m_bManagerOpen && m_bSourceOpen;
}

void CTwainAcquirer::CloseSource()
{
    if (!m_bSourceOpen) return;
    // The protocol closes a source only after it has been disabled.
    DisableSource();
    Call(FALSE, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &m_source);
    m_bSourceOpen = FALSE;
}

BOOL CTwainAcquirer::EnableSource(BOOL showUI)
{
    if (!m_bSourceOpen || m_bSourceEnabled) return m_bSourceEnabled;
    TW_USERINTERFACE ui{TW_BOOL(showUI ? 1 : 0), 0, m_hParent};
    m_bSourceEnabled = Call(TRUE, DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui);
    m_bModalUI = m_bSourceEnabled ? ui.ModalUI : TRUE;
    return m_bSourceEnabled;
}

BOOL CTwainAcquirer::DisableSource()
{
    if (!m_bSourceEnabled) return TRUE;
    TW_USERINTERFACE ui{};
    if (Call(TRUE, DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui)) m_bSourceEnabled = FALSE;
    return !m_bSourceEnabled;
}

BOOL CTwainAcquirer::SetCapability(TW_UINT16 cap, int value, BOOL isSigned)
{
    if (!m_bSourceOpen) return FALSE;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TW_ONEVALUE));
    if (!block) return FALSE;
    auto* one = static_cast<TW_ONEVALUE*>(::GlobalLock(block));
    one->ItemType = isSigned ? TWTY_INT16 : TWTY_UINT16;
    // The item carries 16 bits: a count of -1 is sent as 0xFFFF, which the signed item type makes
    // -1 again.
    one->Item = TW_UINT32(value) & 0xFFFF;
    ::GlobalUnlock(block);
    TW_CAPABILITY capability{cap, TWON_ONEVALUE, block};
    const BOOL ok = Call(TRUE, DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
    ::GlobalFree(block);
    return ok;
}

BOOL CTwainAcquirer::GetCapability(TW_UINT16 cap, TW_UINT32& value)
{
    // The source chooses the container and allocates it; freeing it falls to this method.
    TW_CAPABILITY capability{cap, TWON_DONTCARE16, nullptr};
    if (!Call(TRUE, DG_CONTROL, DAT_CAPABILITY, MSG_GET, &capability) || !capability.hContainer) return FALSE;
    // Only a one-value container is read; anything else is a source's fault.
    BOOL ok = FALSE;
    if (capability.ConType == TWON_ONEVALUE && ::GlobalSize(capability.hContainer) >= sizeof(TW_ONEVALUE)) {
        if (auto* one = static_cast<const TW_ONEVALUE*>(::GlobalLock(capability.hContainer))) {
            value = one->Item;
            ::GlobalUnlock(capability.hContainer);
            ok = TRUE;
        }
    }
    ::GlobalFree(capability.hContainer);
    return ok;
}

BOOL CTwainAcquirer::SetImageCount(int count)
{
    if (SetCapability(CAP_XFERCOUNT, count, TRUE)) {
        m_nImageCount = count;
        return TRUE;
    }
    TW_UINT32 current = 0;
    // TWRC_CHECKSTATUS means the source took a different value. If 5 is asked for and the source
    // holds 1, the 1 is read back, set again and remembered. The return code is tested first
    // because GetCapability overwrites it.
    if (m_nLastReturn != TWRC_CHECKSTATUS || !GetCapability(CAP_XFERCOUNT, current)) return FALSE;
    if (!SetCapability(CAP_XFERCOUNT, int(current), FALSE)) return FALSE;
    // The cast turns a value of 0xFFFF back into -1.
    m_nImageCount = TW_INT16(current & 0xFFFF);
    return TRUE;
}

BOOL CTwainAcquirer::Acquire(int count)
{
    // The order matters: a capability needs an open source and is settled before enabling. Success
    // means the source is enabled, not that an image has arrived.
    return (m_bSourceOpen || OpenSource()) && SetImageCount(count) && EnableSource(TRUE);
}

BOOL CTwainAcquirer::ProcessMessage(const MSG& msg)
{
    if (!m_bSourceEnabled || !IsManagerLoaded()) return FALSE;
    MSG copy = msg;
    TW_EVENT event{&copy, MSG_NULL};
    // Not sent through Call: the usual answers, TWRC_DSEVENT and TWRC_NOTDSEVENT, are not success,
    // so each message would cost a status request and overwrite the last return code.
    const TW_UINT16 result = m_pEntry(&m_app, &m_source, DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
    switch (event.TWMessage) {
    case MSG_XFERREADY:
        TransferImages();
        break;
    case MSG_CLOSEDSREQ:
        if (CanClose()) CloseSource();
        break;
    default:
        break;
    }
    // Uses the answer saved above, since the transfers or the closing have made requests of their
    // own by now.
    return result == TWRC_DSEVENT;
}

int CTwainAcquirer::ShouldTransfer(const TW_IMAGEINFO&) { return kTransfer; }

BOOL CTwainAcquirer::CanClose() { return TRUE; }

void CTwainAcquirer::TransferImages()
{
    for (BOOL more = TRUE; more;) {
        TW_IMAGEINFO info{};
        // Checked for every image, because an override of ShouldTransfer or CopyImage may have
        // disabled the source.
        if (!m_bSourceEnabled || !Call(TRUE, DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info)) {
            CancelTransfers();
            return;
        }
        switch (ShouldTransfer(info)) {
        case kCancelAll:
            CancelTransfers();
            return;
        case kSkip:
            // Ending an image that was not fetched discards it and moves on to the next.
            more = EndTransfer();
            continue;
        default:
            break;
        }
        // The handle is the caller's only after a finished transfer: a
        // cancelled or failed one leaves it the source's (or unset).
        TW_HANDLE dib = nullptr;
        // Call's result is no use here: a finished transfer answers TWRC_XFERDONE, for which it
        // returns FALSE, so the code is read instead.
        Call(TRUE, DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &dib);
        if (m_nLastReturn == TWRC_FAILURE) {
            CancelTransfers();
            return;
        }
        if (m_nLastReturn == TWRC_XFERDONE && dib) {
            // The handle is freed right after this, so an override must copy what it wants to
            // keep.
            CopyImage(dib, info);
            ::GlobalFree(dib);
        }
        // Also reached after the user cancels one image, so the rest still come. With three pages
        // the counts left are 2, 1 and 0, and the 0 ends the loop.
        more = EndTransfer();
    }
}

BOOL CTwainAcquirer::EndTransfer()
{
    TW_PENDINGXFERS pending{};
    // A failed request counts as nothing pending, which ends the loop in TransferImages.
    return Call(TRUE, DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending) && pending.Count != 0;
}

void CTwainAcquirer::CancelTransfers()
{
    TW_PENDINGXFERS pending{};
    Call(TRUE, DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
}
