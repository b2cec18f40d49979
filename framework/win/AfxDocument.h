// CDocument: the data of one open file and the list of its views.
#pragma once

#include "win/AfxCmdTarget.h"

// Forward declarations, as AfxDocTemplate.h itself includes this header.
class CView;
class CDocTemplate;
class CFrameWnd;

// The full path of a file name (relative names against the current folder).
CString AfxFullPath(LPCTSTR path);

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    // If TRUE, the document deletes itself in OnCloseDocument, and so also when its last view
    // goes. It has to be created with new then.
    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views.
    virtual POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    // Returns the view at rPosition and moves the position on; it becomes null after the last
    // view.
    virtual CView* GetNextView(POSITION& rPosition) const { return (CView*)m_viewList.GetNext(rPosition); }
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Calls OnUpdate(pSender, lHint, pHint) on every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    void UpdateFrameCounts();

    // Life cycle.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    virtual void OnCloseDocument();
    // Runs for a new document, on opening and on closing, so an override has to cope with a
    // document that is already empty.
    virtual void DeleteContents() {}
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL SaveModified();
    // Called from OnCloseDocument while the frame's window still exists.
    virtual void PreCloseFrame(CFrameWnd* pFrame) {}
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    virtual void OnChangedViewList();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

protected:
    CString m_strTitle;
    CString m_strPathName;
    // Set and cleared by AddDocument and RemoveDocument of CDocTemplate, hence the friend below.
    // Friendship is not inherited, so derived templates have to go through the base.
    CDocTemplate* m_pDocTemplate = nullptr;
    // Holds CView pointers without duplicates, as AddView checks for them.
    CPtrList m_viewList;
    BOOL m_bModified = FALSE;

    friend class CDocTemplate;
    DECLARE_MESSAGE_MAP()
};

