// OLE drag and drop inside the program: COleDropTarget (a window's
// IDropTarget, handing the drag to virtual handlers, by default the view's
// own), COleDataObject (the data being dragged), COleDataSource (data offered
// by DoDragDrop) and COleDropSource (when the drag goes on or drops).
// OLE must be initialized on the thread (AfxOleInit).
#pragma once

#include "win/AfxWnd.h"

#include <ole2.h>

#include <vector>

typedef DWORD DROPEFFECT;

// The data of a drag as the target sees it; does not copy the interface.
class COleDataObject {
public:
    COleDataObject() {}
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // bAutoRelease: the object releases the interface when done with it.
    void Attach(IDataObject* lpDataObject, BOOL bAutoRelease = TRUE);
    IDataObject* Detach();
    void Release();
    IDataObject* GetIDataObject() const { return m_lpDataObject; }

    BOOL IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;
    BOOL GetData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc = nullptr) const;
    // A global memory block of the format that the caller owns and frees
    // with GlobalFree; null when the data has no such format.
    HGLOBAL GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc = nullptr) const;

private:
    IDataObject* m_lpDataObject = nullptr;
    BOOL m_bAutoRelease = TRUE;
};

class COleDropTarget : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    BOOL Register(CWnd* pWnd);
    void Revoke();

    // Points are in pWnd's client coordinates. The defaults hand a view's
    // drag to the view's own handlers and refuse any other window's.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    // -1: no answer, OnDrop decides.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point) {
        return (DROPEFFECT)-1;
    }

private:
    class XDropTarget : public IDropTarget {
    public:
        COleDropTarget* m_pOwner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives as long as its owner
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    };
    XDropTarget m_xDropTarget;
    HWND m_hWnd = nullptr;
    COleDataObject m_dataObject;
    DROPEFFECT m_dropEffectLast = DROPEFFECT_NONE;
    CPoint ClientPoint(POINTL pt) const;
};

// When a drag goes on, drops or is cancelled, and its cursor feedback.
class COleDropSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource();
    // Esc cancels, releasing the left button drops.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect) { return DRAGDROP_S_USEDEFAULTCURSORS; }
    IDropSource* GetInterface() { return &m_xDropSource; }

private:
    class XDropSource : public IDropSource {
    public:
        COleDropSource* m_pOwner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override {
            return m_pOwner->QueryContinueDrag(fEscapePressed, grfKeyState);
        }
        HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override { return m_pOwner->GiveFeedback(dwEffect); }
    };
    XDropSource m_xDropSource;
};

// Data offered to a drag. Cached blocks are copies: the caller keeps its own
// block and frees it; each taker of the data gets a copy of its own.
class COleDataSource : public CCmdTarget {
    DECLARE_DYNAMIC(COleDataSource)
public:
    COleDataSource();
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc = nullptr);
    void Empty();
    // The drag starts at once (a start rectangle is not waited for); returns
    // the effect the target took, DROPEFFECT_NONE when cancelled or refused.
    DROPEFFECT DoDragDrop(DWORD dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT lpRectStartDrag = nullptr, COleDropSource* pDropSource = nullptr);
    IDataObject* GetInterface() { return &m_xDataObject; }

private:
    struct Entry {
        CLIPFORMAT cf;
        HGLOBAL hGlobal;
    };
    std::vector<Entry> m_entries;
    const Entry* Find(CLIPFORMAT cf) const;

    class XDataObject : public IDataObject {
    public:
        COleDataSource* m_pOwner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
        HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override;
        HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override {
            if (pOut) pOut->ptd = nullptr;
            return E_NOTIMPL;
        }
        HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenum) override;
        HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
        HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    };
    XDataObject m_xDataObject;
};

// A copy of a global memory block (GMEM_MOVEABLE); null when it fails.
HGLOBAL AfxCopyGlobal(HGLOBAL hSource);
