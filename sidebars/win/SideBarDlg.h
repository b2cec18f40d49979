// CSideBarDlg: the base of every page that sits in a docking bar. A page is a
// modeless dialog with a name under which its bar's panel host files it; the
// host places, updates, shows and hides it through four operations. A page
// tells its parent when it changes size or ends, and runs the main window's
// keyboard shortcuts while it has the focus. Enter and Esc never end a page.
#pragma once

#include "framework/win/AfxDialog.h"

class CDemoDoc;

// Runs a menu command through the main window's command routing, as a chosen
// menu item does (active document window, view and document, main window,
// application), without asking the command's update handler. Nothing happens
// without a main window or when no handler takes the command.
void ForwardCommand(UINT nCommandId);

// The left-bar pages' plain background: a page's WM_PAINT that fills its
// client area with 0xF3F3F3 (the controls paint themselves).
void PaintLeftBarBackground(CWnd& page);
// Whether a document change means that the held document is gone: the last
// document closed (told without it) or this one closing. A page that holds
// a document forgets it then and never touches it again.
bool HeldDocumentGone(unsigned nCode, const CDemoDoc* pTold, const CDemoDoc* pHeld);

class CSideBarDlg : public CDialog {
public:
    CSideBarDlg(UINT nIDTemplate, CWnd* pParent);

    const CString& GetName() const { return m_strName; }
    UINT GetDialogId() const { return m_nDialogId; }

    // Moves the page into the rectangle (the host's client area), shows it,
    // lays it out and returns what it occupies (taller when the page needs
    // more height, which makes the host scroll); an empty rectangle and no
    // move while the window does not exist.
    virtual CRect Place(int left, int top, int right, int bottom) = 0;
    // A document change (codes of the main window); pDoc may be null.
    virtual void OnDocUpdate(unsigned nCode, CDemoDoc* pDoc) = 0;
    // The host is about to show the page.
    virtual void OnShow() = 0;
    // The host hid the page: drop transient state.
    virtual void Reset() = 0;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Tell the parent, then end as a dialog; pages override both with
    // nothing so that Enter and Esc leave them open.
    void OnOK() override;
    void OnCancel() override;

protected:
    // Every page sets its own literal name in its constructor.
    CString m_strName;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void TellParent(UINT message, bool bSend);

    UINT m_nDialogId;
    HACCEL m_hAccel = nullptr;
};

// A page that keeps no document state (the command pages): the host's
// updates, showing and hiding, and Enter and Esc change nothing.
class CStatelessPageDlg : public CSideBarDlg {
public:
    using CSideBarDlg::CSideBarDlg;

    void OnDocUpdate(unsigned, CDemoDoc*) override {}
    void OnShow() override {}
    void Reset() override {}
    void OnOK() override {}
    void OnCancel() override {}
};
