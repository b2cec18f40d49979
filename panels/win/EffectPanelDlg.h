// CEffectPanelDlg: the base of every modeless panel the document view shows
// over its client area while an effect, retouching tool or composition is
// open. A panel works on the document's active layer: it previews on a
// working copy of the layer image (or of its selected part), commits that
// copy as one undo step named by its caption on OK, and leaves the layer
// untouched on Cancel. The base owns the bottom strip's geometry (the rows
// rectangle from the metrics a panel sets), paints the strip and caption,
// and keeps the main window's shortcuts working inside the panel. The view
// alone creates, places, closes and deletes panels, a panel's window before
// the panel itself, so that work it runs apart ends with the window; a panel
// never deletes itself.
#pragma once

#include "effects/EffectProcessor.h"
#include "framework/win/AfxDialog.h"
#include "panels/PanelStrip.h"

struct ContentMap;
class CDemoDoc;
class CDibImage;
class CImageLayer;
class CTextLayer;
class CTextObject;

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
    // preview. Render reads the source and working images afresh each time
    // (OK replaces them) and reports its outcome with SetRenderResult.
    virtual void InitControls() = 0;
    virtual void Layout() = 0;
    virtual void Render() = 0;
    // Keeps the id and creates the hidden child window from that template.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParent);

    // CalcControlArea, InitControls, Layout, Render, once, after Create.
    // Given a place, the panel is laid out there and shown with itself, its
    // controls and the picture as it is painted whole (ShowPainted) before
    // that first render.
    void InitPanel(const RECT* place = nullptr);
    // The rows rectangle and strip height for the client as it is now; 0
    // without a window, else the rows' top.
    int CalcControlArea();
    BOOL IsInitialized() const { return m_bInitialized; }
    // Whether OK committed: the panel is done, though its window remains
    // until its parent deletes it.
    BOOL IsAccepted() const { return m_bAccepted; }
    void CloseDialog(int nResult) { EndDialog(nResult); }
    void SetCaption(const CString& caption) { m_strCaption = caption; }
    const CString& GetCaption() const { return m_strCaption; }
    UINT GetDialogId() const { return m_nDialogId; }
    CDemoDoc* GetDocument() const { return m_pDoc; }

    // The strip metrics; a bottom padding of 0 is the top's.
    void SetMinLeft(int x) { m_metrics.minLeft = x; }
    void SetMinRightMargin(int margin) { m_metrics.minRightMargin = margin; }
    void SetControlAreaPadding(int top, int bottom);
    void SetControlAreaSize(int width, int height);
    void SetCompactAreaSize(int width, int height);
    void SetRowHeight(int h) { m_metrics.rowHeight = h; }
    void SetLabelGap(int g) { m_metrics.labelGap = g; }
    void SetRowGap(int g) { m_metrics.rowGap = g; }
    const StripMetrics& GetMetrics() const { return m_metrics; }
    const CRect& GetControlArea() const { return m_rcControlArea; }
    int GetStripHeight() const { return m_nStripHeight; }
    BOOL IsCompact() const { return m_bCompact; }
    // Whether the last render gave a picture OK may commit.
    BOOL LastRenderSucceeded() const { return m_bRenderOk; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commits the working image (rendered again on the whole layer image
    // when the preview ran on a part), clears the document's panel id,
    // updates the views and bars and tells the parent (0x0477). Acts once;
    // when nothing can be committed (no working image, a failed render, the
    // layer refusing it) the panel stays open and says so.
    void OnOK() override;
    // Tells the parent (0x0476), which deletes the panel; nothing committed.
    void OnCancel() override;
    // Undo and redo while the panel is open: a panel with steps of its own
    // (the brush panels' strokes) takes back its last one or brings back
    // the last one taken back; the others do nothing. The document's
    // history changes only through OK.
    virtual void UndoStep() {}
    virtual void RedoStep() {}
    // Whether there is a step to take back or to bring back: the commands
    // show so, and a disabled command never reaches the panel.
    virtual bool CanUndoStep() const { return false; }
    virtual bool CanRedoStep() const { return false; }

protected:
    // Whether the panel has pictures to work on (an image layer with pixels).
    BOOL HasImages() const { return m_pSrcImage && m_pWorkImage; }
    // Another number each time the panel takes a source picture, never one
    // given before in the process: what is made from a source is kept by
    // this, not by the source's address, which a later picture may take.
    uint64_t SourceSerial() const { return m_nSourceSerial; }
    // Tells the bars that the picture the view shows changed, so that the
    // navigator follows the preview: once per change that is done (a render,
    // a stroke), never per step of a drag.
    void TellPreviewChanged();
    // Also tells the bars (TellPreviewChanged).
    void SetRenderResult(BOOL ok);
    // Whether OK has a picture to commit; a panel that changes nothing by
    // design, or could not make its effect, ends without an undo step.
    virtual BOOL HasChanges() const { return TRUE; }
    // Where the committed picture puts the layer picture's content, for a
    // panel that moves it (a crop, a turn, a photo fitted into a frame): the
    // layers above the background follow it. False when the content stays
    // where it was, or when the picture grew or shrank around its middle.
    virtual bool ContentMoved(ContentMap* /*map*/) const { return false; }
    // The working image was replaced (or is gone, when null): whatever shows
    // it must point at the new one before the old one is deleted.
    virtual void OnWorkImageChanged() {}

    CEffectProcessor m_processor;
    CDemoDoc* m_pDoc = nullptr;
    CImageLayer* m_pLayer = nullptr;    // image layers only; the stack's
    CDibImage* m_pLayerImage = nullptr; // the layer's own
    // The layer's, or owned when a copy: of a part, reduced, or in true
    // colour for a palette picture.
    CDibImage* m_pSrcImage = nullptr;
    uint64_t m_nSourceSerial = 0;       // SourceSerial()
    CDibImage* m_pWorkImage = nullptr;  // owned; the render target
    CTextLayer* m_pTextLayer = nullptr;
    CTextObject* m_pTextObject = nullptr;  // a text layer's; not owned
    CTextObject* m_pResultText = nullptr;  // what OK gives a text layer; set by a text panel

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void Attach(int reduceLarge, int previewSelection);
    void ReleaseImages();
    // The layer's whole image as source and a fresh copy to render into.
    BOOL TakeWholeImage();
    BOOL Commit();
    void ReportCommitFailure();
    void DrawCaption(CDC& dc, const CRect& client);

    HACCEL m_hAccel = nullptr;
    UINT m_nDialogId;
    CString m_strCaption;
    BOOL m_bInitialized = FALSE;
    BOOL m_bCompact = FALSE;
    BOOL m_bRenderOk = TRUE;
    BOOL m_bAccepted = FALSE;
    bool m_bPartSource = false;  // the source is a part or a reduced copy
    CRect m_rcControlArea;
    int m_nStripHeight = 0;
    StripMetrics m_metrics;
};
