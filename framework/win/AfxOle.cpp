/*
 * Connects windows and data to OLE drag and drop in both directions. On the receiving side OLE
 * calls the embedded IDropTarget, which wraps the incoming data object in m_dataObject, turns
 * screen points into client points and passes the drag to virtual handlers that forward to a view
 * by default. On the offering side global memory blocks are cached first, then DoDragDrop runs and
 * the embedded IDataObject hands out copies. The embedded interfaces report fixed reference
 * counts, so the owning object must outlive their use by OLE.
 */
#include "win/AfxWin.h"

#include <shlobj.h>

#include <cstring>

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)
IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

HGLOBAL AfxCopyGlobal(HGLOBAL hSource) {
    if (!hSource) return nullptr;
    // GlobalSize may report more than was asked for at allocation, so the copy can carry extra
    // bytes at its end.
    SIZE_T n = ::GlobalSize(hSource);
    // At least one byte is requested because a moveable block of size zero has no memory to lock.
    HGLOBAL hCopy = ::GlobalAlloc(GMEM_MOVEABLE, n ? n : 1);
    if (!hCopy) return nullptr;
    void* src = ::GlobalLock(hSource);
    void* dst = ::GlobalLock(hCopy);
    if (src && dst && n) std::memcpy(dst, src, n);
    if (dst) ::GlobalUnlock(hCopy);
    if (src) ::GlobalUnlock(hSource);
    if (!src || !dst) {
        ::GlobalFree(hCopy);
        return nullptr;
    }
    return hCopy;
}

namespace {
FORMATETC GlobalFormat(CLIPFORMAT cf, LPFORMATETC lpFormatEtc) {
    // A caller's full FORMATETC wins and cf is then ignored; otherwise the request is for the
    // whole content in a global block.
    if (lpFormatEtc) return *lpFormatEtc;
    FORMATETC fe = {cf, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    return fe;
}
}  // namespace

// ---------------------------------------------------------- COleDataObject ---

void COleDataObject::Attach(IDataObject* lpDataObject, BOOL bAutoRelease) {
    // The old reference goes first and no AddRef is made here, so with bAutoRelease the caller
    // hands over a reference it already holds.
    Release();
    m_lpDataObject = lpDataObject;
    m_bAutoRelease = bAutoRelease;
}

IDataObject* COleDataObject::Detach() {
    IDataObject* p = m_lpDataObject;
    // Clearing the pointer keeps the destructor from releasing what the caller now holds.
    m_lpDataObject = nullptr;
    return p;
}

void COleDataObject::Release() {
    if (m_lpDataObject && m_bAutoRelease) m_lpDataObject->Release();
    m_lpDataObject = nullptr;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const {
    if (!m_lpDataObject) return FALSE;
    FORMATETC fe = GlobalFormat(cfFormat, lpFormatEtc);
    // Only S_OK counts as available; other success codes are taken as a no.
    return m_lpDataObject->QueryGetData(&fe) == S_OK;
}

BOOL COleDataObject::GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) const {
    if (!m_lpDataObject) return FALSE;
    FORMATETC fe = GlobalFormat(cfFormat, lpFormatEtc);
    return SUCCEEDED(m_lpDataObject->GetData(&fe, lpStgMedium));
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const {
    STGMEDIUM stg = {};
    if (!GetData(cfFormat, &stg, lpFormatEtc)) return nullptr;
    // A caller's own FORMATETC may ask for another medium, such as a stream, which has no global
    // handle to return.
    if (stg.tymed != TYMED_HGLOBAL) {
        ::ReleaseStgMedium(&stg);
        return nullptr;
    }
    if (!stg.pUnkForRelease) return stg.hGlobal;  // ours now
    // The block still belongs to the source: take a copy.
    HGLOBAL hCopy = AfxCopyGlobal(stg.hGlobal);
    ::ReleaseStgMedium(&stg);
    return hCopy;
}

// ---------------------------------------------------------- COleDropTarget ---

COleDropTarget::COleDropTarget() { m_xDropTarget.m_pOwner = this; }

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return FALSE;
    // One target serves one window at a time, so an earlier registration is dropped first.
    Revoke();
    if (FAILED(::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget))) return FALSE;
    // Stored only after success, so that Revoke does not act on a window this object failed to
    // register.
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd) return;
    // The window may already be destroyed when the target is revoked, for instance from the
    // destructor.
    if (::IsWindow(m_hWnd)) ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_dataObject.Release();
}

CPoint COleDropTarget::ClientPoint(POINTL pt) const {
    CPoint p(pt.x, pt.y);
    ::ScreenToClient(m_hWnd, &p);
    return p;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // The cast gives null for a window that is not a CView, and the drag is then refused.
    CView* pView = pWnd ? DYNAMIC_DOWNCAST(CView, pWnd) : nullptr;
    return pView ? pView->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    CView* pView = pWnd ? DYNAMIC_DOWNCAST(CView, pWnd) : nullptr;
    return pView ? pView->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* pWnd) {
    if (CView* pView = pWnd ? DYNAMIC_DOWNCAST(CView, pWnd) : nullptr) pView->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    CView* pView = pWnd ? DYNAMIC_DOWNCAST(CView, pWnd) : nullptr;
    return pView ? pView->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

HRESULT COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** ppv) {
    // No AddRef is needed on success: the count is fixed and the object is a member of its owner.
    if (riid == IID_IUnknown || riid == IID_IDropTarget) {
        *ppv = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    COleDropTarget* o = m_pOwner;
    // OLE keeps its own reference, so one is added here for m_dataObject to release at the leave,
    // the drop or the next Attach.
    if (pDataObj) pDataObj->AddRef();
    o->m_dataObject.Attach(pDataObj, TRUE);
    o->m_dropEffectLast = o->OnDragEnter(CWnd::FromHandle(o->m_hWnd), &o->m_dataObject, grfKeyState, o->ClientPoint(pt));
    *pdwEffect = o->m_dropEffectLast;
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    COleDropTarget* o = m_pOwner;
    // DragOver receives no data object, so the handler gets the one kept since DragEnter.
    o->m_dropEffectLast = o->OnDragOver(CWnd::FromHandle(o->m_hWnd), &o->m_dataObject, grfKeyState, o->ClientPoint(pt));
    *pdwEffect = o->m_dropEffectLast;
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragLeave() {
    COleDropTarget* o = m_pOwner;
    o->OnDragLeave(CWnd::FromHandle(o->m_hWnd));
    // Released after the handler has run, because OnDragLeave may still belong to a drag whose
    // data is held.
    o->m_dataObject.Release();
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    COleDropTarget* o = m_pOwner;
    CWnd* pWnd = CWnd::FromHandle(o->m_hWnd);
    CPoint point = o->ClientPoint(pt);
    // AddRef must come before Attach: the object may be the one held since DragEnter, and Attach
    // releases that reference first.
    if (pDataObj) pDataObj->AddRef();
    o->m_dataObject.Attach(pDataObj, TRUE);
    // The last answer of DragEnter/DragOver is what the drop does.
    DROPEFFECT effect = o->m_dropEffectLast;
    // On entry *pdwEffect holds the effects the source allows; it is passed as dropList before
    // being overwritten with the result.
    DROPEFFECT result = o->OnDropEx(pWnd, &o->m_dataObject, effect, *pdwEffect, point);
    // With -1 from OnDropEx, a last effect of DROPEFFECT_COPY is reported as copy if OnDrop
    // returns TRUE and as none if it returns FALSE; a last effect of none skips OnDrop.
    if (result == (DROPEFFECT)-1) result = (effect != DROPEFFECT_NONE && o->OnDrop(pWnd, &o->m_dataObject, effect, point)) ? effect : DROPEFFECT_NONE;
    *pdwEffect = result;
    o->m_dataObject.Release();
    return S_OK;
}

// ---------------------------------------------------------- COleDropSource ---

COleDropSource::COleDropSource() { m_xDropSource.m_pOwner = this; }

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    if (bEscapePressed) return DRAGDROP_S_CANCEL;
    // The drop happens once neither button is down, so a drag with the right button works too, and
    // letting go of one of two held buttons does not end it.
    if (!(dwKeyState & (MK_LBUTTON | MK_RBUTTON))) return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT COleDropSource::XDropSource::QueryInterface(REFIID riid, void** ppv) {
    if (riid == IID_IUnknown || riid == IID_IDropSource) {
        *ppv = static_cast<IDropSource*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// ---------------------------------------------------------- COleDataSource ---

COleDataSource::COleDataSource() { m_xDataObject.m_pOwner = this; }

COleDataSource::~COleDataSource() { Empty(); }

void COleDataSource::Empty() {
    // Each entry owns its copied block, so clearing the vector alone would leak them.
    for (Entry& e : m_entries) ::GlobalFree(e.hGlobal);
    m_entries.clear();
}

// The pointer leads into m_entries and is valid until the entries change.
const COleDataSource::Entry* COleDataSource::Find(CLIPFORMAT cf) const {
    for (const Entry& e : m_entries)
        if (e.cf == cf) return &e;
    return nullptr;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc) {
    CLIPFORMAT cf = lpFormatEtc ? lpFormatEtc->cfFormat : cfFormat;
    // The copy is made before the entries are touched, so when it fails any earlier data for the
    // format stays in place.
    HGLOBAL hCopy = AfxCopyGlobal(hGlobal);
    if (!hCopy) return;
    for (Entry& e : m_entries) {
        // Replacing in place keeps one entry per format, which is what lets Find stop at the first
        // match.
        if (e.cf == cf) {
            ::GlobalFree(e.hGlobal);
            e.hGlobal = hCopy;
            return;
        }
    }
    m_entries.push_back({cf, hCopy});
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD dwEffects, LPCRECT, COleDropSource* pDropSource) {
    COleDropSource defaultSource;
    COleDropSource* pSource = pDropSource ? pDropSource : &defaultSource;
    DWORD effect = DROPEFFECT_NONE;
    // The call returns when the drag has ended, so a drop source on the stack lives long enough.
    HRESULT hr = ::DoDragDrop(&m_xDataObject, pSource->GetInterface(), dwEffects, &effect);
    // The effect has meaning only after a real drop; a cancel or an error is reported as none.
    return hr == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

HRESULT COleDataSource::XDataObject::QueryInterface(REFIID riid, void** ppv) {
    if (riid == IID_IUnknown || riid == IID_IDataObject) {
        *ppv = static_cast<IDataObject*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDataSource::XDataObject::QueryGetData(FORMATETC* fe) {
    if (!fe) return E_INVALIDARG;
    // tymed is a bit mask, so a request that lists several media passes if a global block is among
    // them.
    if (!(fe->tymed & TYMED_HGLOBAL) || !m_pOwner->Find(fe->cfFormat)) return DV_E_FORMATETC;
    return S_OK;
}

HRESULT COleDataSource::XDataObject::GetData(FORMATETC* fe, STGMEDIUM* medium) {
    if (!fe || !medium) return E_INVALIDARG;
    HRESULT hr = QueryGetData(fe);
    if (hr != S_OK) return hr;
    // Find cannot return null here, since QueryGetData has just found the same format.
    HGLOBAL hCopy = AfxCopyGlobal(m_pOwner->Find(fe->cfFormat)->hGlobal);
    if (!hCopy) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = hCopy;
    // A null pUnkForRelease makes the receiver the owner of the block, so GetGlobalData can return
    // it without a second copy.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT COleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenum) {
    if (dwDirection != DATADIR_GET) return E_NOTIMPL;
    std::vector<FORMATETC> formats;
    for (const Entry& e : m_pOwner->m_entries) formats.push_back(GlobalFormat(e.cf, nullptr));
    // The shell's enumerator keeps its own copy of the array, so the local vector may go away on
    // return.
    return ::SHCreateStdEnumFmtEtc((UINT)formats.size(), formats.data(), ppenum);
}
