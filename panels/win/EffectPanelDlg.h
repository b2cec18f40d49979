// CEffectPanelDlg: the base of every modeless panel the document view shows
// over its client area while an effect, retouching tool or composition is
// open. A panel works on the document's active layer: it previews on a
// working copy of the layer image (or of its selected part), commits that
// copy as one undo step named by its caption on OK, and leaves the layer
// untouched on Cancel. The view alone creates, places, closes and deletes
// panels; a panel never deletes itself.
#pragma once

#include "framework/win/AfxDialog.h"

class CDemoDoc;
class CDibImage;
class CImageLayer;

class CEffectPanelDlg : public CDialog {
public:
    // reduceLarge: preview on a copy reduced to fit 800 x 600; previewSelection:
    // preview on the selected part when the layer image has a selection.
    CEffectPanelDlg(UINT nIDTemplate, CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CEffectPanelDlg() override;

    // What the view asks of the panel's preview while the panel covers it.
    virtual CDibImage* GetPreviewImage() = 0;
    virtual CRect GetVisibleRect() = 0;
    virtual CRect GetImageRect() = 0;
    virtual CRect GetImageExtent() = 0;
    // Moves the panel over r of its parent, on top of its siblings, shows it
    // and returns its new client rectangle.
    virtual CRect Place(const RECT& r);
    // 0 or less fits the picture.
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() = 0;
    virtual int SetScrollPos(int nBar, int nPos, BOOL bRedraw) = 0;
    // The panel's own set-up, layout (also before its controls exist) and
    // preview; Render reads the source and working images afresh each time.
    virtual void InitControls() = 0;
    virtual void Layout() = 0;
    virtual void Render() = 0;
    // Keeps the id and creates the hidden child window from that template.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParent);

    // Set-up, layout and first preview, once, after Create.
    void InitPanel();
    BOOL IsInitialized() const { return m_bInitialized; }
    void CloseDialog(int nResult) { EndDialog(nResult); }
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    const CString& GetCaption() const { return m_strCaption; }
    UINT GetDialogId() const { return m_nDialogId; }
    CDemoDoc* GetDocument() const { return m_pDoc; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commits the working image, clears the document's panel id, updates
    // the views and bars and tells the parent (0x0477).
    void OnOK() override;
    // Tells the parent (0x0476), which deletes the panel; nothing committed.
    void OnCancel() override;

protected:
    CDemoDoc* m_pDoc = nullptr;
    CImageLayer* m_pLayer = nullptr;    // image layers only; the stack's
    CDibImage* m_pLayerImage = nullptr; // the layer's own
    CDibImage* m_pSrcImage = nullptr;   // the layer's, or owned when a copy
    CDibImage* m_pWorkImage = nullptr;  // owned; the render target

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void Attach(int reduceLarge, int previewSelection);
    void ReleaseImages();

    HACCEL m_hAccel = nullptr;
    UINT m_nDialogId;
    CString m_strCaption;
    BOOL m_bInitialized = FALSE;
};
