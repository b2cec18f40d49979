/*
 * Keeps a document and its views in step: frame numbers and titles follow the view list, updates
 * go out to the views, and saving and closing run from here. Losing the last view leads through
 * OnChangedViewList to OnCloseDocument, which destroys the frames and deletes an auto-delete
 * document, so callers must not touch the object afterwards. The base versions of new, open and
 * save read and write no file; they reset state and leave the data to overrides.
 */
#include "win/AfxWin.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CString AfxFullPath(LPCTSTR path) {
    // The buffer holds 520 characters. GetFullPathNameW returns 0 on an error and the needed size
    // when the buffer is too small; in both cases the name is given back as it came.
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD n = ::GetFullPathNameW(path, MAX_PATH * 2, buf, nullptr);
    return (n > 0 && n < MAX_PATH * 2) ? CString(buf) : CString(path);
}

// ------------------------------------------------------------- CDocument ---

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() {}

// The views are detached directly because RemoveView would reach OnChangedViewList and, at the
// last view, OnCloseDocument inside the destructor.
CDocument::~CDocument() {
    // Views still attached lose their document.
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) ((CView*)m_viewList.GetNext(pos))->m_pDocument = nullptr;
    if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
    m_strPathName = AfxFullPath(lpszPathName);
    // For "C:\pics\a.png" the last slash is at 7 and the title becomes "a.png". Without a slash
    // both searches give -1 and the whole name is taken.
    int slash = std::max(m_strPathName.ReverseFind(L'\\'), m_strPathName.ReverseFind(L'/'));
    SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* pView) {
    if (!pView || m_viewList.Find(pView)) return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    POSITION pos = m_viewList.Find(pView);
    if (!pos) return;
    m_viewList.RemoveAt(pos);
    pView->m_pDocument = nullptr;
    // May delete this document if that was the last view, so no member may be used after it.
    OnChangedViewList();
}

void CDocument::OnChangedViewList() {
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A copy: a view's update may close another view.
    std::vector<CView*> views;
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) views.push_back((CView*)m_viewList.GetNext(pos));
    // The pointer is looked up in the list before it is used, as an earlier update may have
    // deleted the view.
    for (CView* v : views)
        if (v != pSender && m_viewList.Find(v)) v->OnUpdate(pSender, lHint, pHint);
}

void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
        CView* v = (CView*)m_viewList.GetNext(pos);
        CFrameWnd* f = v->m_hWnd ? v->GetParentFrame() : nullptr;
        if (f && std::find(frames.begin(), frames.end(), f) == frames.end()) frames.push_back(f);
    }
    int n = 0;
    // A single frame gets 0; two frames get 1 and 2, in the order of their first views.
    for (CFrameWnd* f : frames) f->m_nWindow = frames.size() == 1 ? 0 : ++n;
    for (CFrameWnd* f : frames) f->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) {
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR) {
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // With the flag still set, removing the last view would enter OnCloseDocument again and delete
    // the document in the middle of the loop.
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // not while the frames go
    while (!m_viewList.IsEmpty()) {
        CView* pView = (CView*)m_viewList.GetHead();
        CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd) {
            pView->DestroyWindow();
        }
        // This compares pointers and does not read the view, which may be gone. It also makes sure
        // that the list gets shorter when a view has not detached itself.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView) RemoveView(pView);  // a view without window
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* v = GetNextView(pos);
        if (v->GetParentFrame() != pFrameArg) return TRUE;  // another frame stays
    }
    return SaveModified();
}

BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString prompt;
    prompt.Format(L"Save changes to %s?", m_strTitle.IsEmpty() ? L"Untitled" : (LPCTSTR)m_strTitle);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    // A cancelled file dialog or a failed save gives FALSE here too, which keeps the document
    // open.
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : L"";
    // A null or empty name means asking the user, starting from the present path or, without one,
    // the title. The path changes after a successful save, and not at all with bReplace FALSE,
    // which saves a copy.
    if (newName.IsEmpty()) {
        newName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        CWinApp* pApp = AfxGetApp();
        if (!pApp || !pApp->DoPromptFileName(newName, 0, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName)) return FALSE;
    if (bReplace) SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : (LPCTSTR)m_strPathName); }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

