/*
 * Builds a document with its frame and view from three runtime classes and keeps track of the open
 * documents. OpenDocumentFile drives the work: it creates the document, then the frame, whose
 * creation makes the view, then fills the document and shows the frame last. AddDocument and
 * RemoveDocument keep the document's back pointer and the template's list in step. LoadTemplate
 * has to run before GetDocString can supply names for titles and extensions for matching.
 */
#include "win/AfxWin.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

namespace {

// The index-th piece of a '\n'-separated string.
CString SubString(const CString& full, int index) {
    // With "Frame\nDoc\nNew" and index 1 the loop ends with start at 6, the next separator is at
    // 9, and Mid(6, 3) gives "Doc". Index 3 runs out of separators and gives an empty string. The
    // last piece has no separator after it, so Mid(start) takes the rest.
    int start = 0;
    for (int i = 0; i < index; ++i) {
        int n = full.Find(L'\n', start);
        if (n < 0) return CString();
        start = n + 1;
    }
    int end = full.Find(L'\n', start);
    return end < 0 ? full.Mid(start) : full.Mid(start, end - start);
}

}  // namespace

// ---------------------------------------------------------- CDocTemplate ---

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() {}

void CDocTemplate::LoadTemplate() {
    if (m_strDocStrings.IsEmpty() && m_nIDResource) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString = SubString(m_strDocStrings, (int)index);
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    CDocument* pDoc = DYNAMIC_DOWNCAST(CDocument, obj);
    if (!pDoc) {
        delete obj;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context travels through LoadFrame to OnCreateClient, which creates the view from
    // m_pNewViewClass. As it is not null, LoadFrame sends no WM_INITIALUPDATE; that waits for
    // InitialUpdateFrame, when the document has its data.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, obj);
    if (!pFrame) {
        delete obj;
        return nullptr;
    }
    // No delete on failure: a frame whose window had been made has deleted itself in
    // PostNcDestroy.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Open documents are compared first, by full path and without regard to case, since SetPathName
// stores full paths. Then the extension decides: for "pic.PNG" and the filter "*.jpg;*.png" the
// second entry loses its star and matches ".PNG", giving yesAttemptNative. A name without a dot,
// or one that matches no entry, gives yesAttemptForeign.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    CString full = AfxFullPath(lpszPathName);
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName().CompareNoCase(full) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        CString path(lpszPathName);
        int dot = path.ReverseFind(L'.');
        if (dot >= 0) {
            CString pathExt = path.Mid(dot);
            int start = 0;
            for (CString one = ext.Tokenize(L";", start); start != -1; one = ext.Tokenize(L";", start)) {
                one.Trim();
                if (one.Left(1) == L"*") one.Delete(0);
                if (one.CompareNoCase(pathExt) == 0) return yesAttemptNative;
            }
        }
    }
    return yesAttemptForeign;
}

BOOL CDocTemplate::SaveAllModified() {
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (!GetNextDoc(pos)->SaveModified()) return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Relies on OnCloseDocument deleting the document, whose destructor takes it off the list
    // through RemoveDocument.
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
        pos = GetFirstDocPosition();  // closing changes the list
    }
}

// ------------------------------------------------------ CMultiDocTemplate ---

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// The qualified RemoveDocument clears the back pointer and leaves the list as it is during the
// walk. With the pointer still set, a later ~CDocument would call into the destroyed template.
CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents outliving their template forget it.
    for (POSITION pos = m_docList.GetHeadPosition(); pos;) CDocTemplate::RemoveDocument((CDocument*)m_docList.GetNext(pos));
    // Windows destroys a menu along with the window it is attached to, so the handle may already
    // be dead by now.
    if (m_hMenuShared && ::IsMenu(m_hMenuShared)) ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate() {
    CDocTemplate::LoadTemplate();
    HINSTANCE hInst = ::GetModuleHandleW(nullptr);
    if (m_nIDResource && !m_hMenuShared && ::FindResourceW(hInst, MAKEINTRESOURCEW(m_nIDResource), (LPCWSTR)RT_MENU))
        m_hMenuShared = ::LoadMenuW(hInst, MAKEINTRESOURCEW(m_nIDResource));
    if (m_nIDResource && !m_hAccelTable && ::FindResourceW(hInst, MAKEINTRESOURCEW(m_nIDResource), (LPCWSTR)RT_ACCELERATOR))
        m_hAccelTable = ::LoadAcceleratorsW(hInst, MAKEINTRESOURCEW(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    POSITION pos = m_docList.Find(pDoc);
    if (pos) m_docList.RemoveAt(pos);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) name = L"Untitled";
    CString title;
    // With the name "Image" and a count of 0 the title is "Image1". OpenDocumentFile raises the
    // count after OnNewDocument succeeds, so a failed attempt does not use up a number.
    title.Format(L"%s%u", (LPCTSTR)name, m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument) return nullptr;
    // Should a view attach and detach again while the frame fails, OnChangedViewList would delete
    // the document because its list is empty, and the delete below would hit freed memory.
    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;  // a failing frame must not take the document with it
    CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        delete pDocument;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            pFrame->DestroyWindow();  // the document goes with its last view
            return nullptr;
        }
        m_nUntitledCount++;
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        pDocument->SetPathName(lpszPathName);
    }
    // Comes last so that the first update of the views sees a filled document.
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

