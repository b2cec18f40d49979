// CCompositionPanelDlg: the base of the panels that compose the document's
// photo with a material picture chosen on a left-bar page. The panel paints
// its whole client area as a canvas: photo and material at a display zoom
// over a tiled background, everything outside the material darkened, an OK
// button at the bottom centre, a Close button at the top right and a matrix
// tracker on the photo with which the user moves, scales, rotates and
// shears it. The working image is the photo as drawn (stretched into its
// display rectangle). A panel whose OK composes photo and material shows,
// over the material's place, the composition its OK commits, made by the
// same routine each time the photo, the material or a mode changes: OK
// commits that picture, or nothing when there is none. OK commits one undo
// step named by the caption.
#pragma once

#include "document/LayerMatrix.h"
#include "imagectrls/win/MatrixTracker.h"
#include "sidebars/CompositionLayout.h"
#include "panels/win/EffectPanelDlg.h"
#include "skin/win/ClientMemory.h"

#include <memory>

class CCompositionPanelDlg : public CEffectPanelDlg {
public:
    CCompositionPanelDlg(UINT nIDTemplate, CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CCompositionPanelDlg() override;

    // The composition OK would commit, or the photo as drawn without one.
    CDibImage* GetPreviewImage() override { return m_composed ? m_composed.get() : m_pWorkImage; }
    CRect GetVisibleRect() override;
    CRect GetImageRect() override;
    CRect GetImageExtent() override;
    CRect Place(const RECT& r) override;
    void SetZoom(float zoom) override;
    float GetZoom() override { return m_zoom; }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void InitControls() override {}
    void Layout() override;
    void Render() override {}
    // Tells the view (which deletes the panel) and returns the left bar to
    // the composition page; nothing is committed.
    void OnCancel() override;
    // Commits the composition shown, the photo placed through its matrix.
    // Without one (no material yet, or one that could not be loaded for
    // the present mode) there is nothing to commit, and OK ends the panel
    // as Close does: never with a picture made for another material or
    // mode. A panel that composes in its OK overrides this.
    void OnOK() override;

    // The material chosen on the page: its item in the page's browser, kept
    // for the page, and its path.
    virtual void TakeMaterial(int index, const CString& path) = 0;
    virtual int GetMaterialItem() const = 0;

    // The zoom at which photo and material fit the canvas, applied.
    void FitView();
    // The photo's bounds through its matrix; repaints.
    void UpdatePhotoRect();

    const LayerMatrix& GetPhotoMatrix() const { return m_photoMatrix; }
    const CRect& GetPhotoRect() const { return m_photoRect; }
    const CRect& GetMaterialRect() const { return m_materialRect; }
    // Canvas rectangles of the last paint.
    const CRect& GetPhotoDisplayRect() const { return m_photoShown; }
    const CRect& GetMaterialDisplayRect() const { return m_materialShown; }
    const CRect& GetOkRect() const { return m_okRect; }
    const CRect& GetCloseRect() const { return m_closeRect; }
    int GetOkState() const { return m_okState; }
    int GetCloseState() const { return m_closeState; }

protected:
    // The material as loaded and prepared; null before one arrives.
    virtual CDibImage* GetMaterialImage() const = 0;
    // What Place does after the window moved: refit (the default).
    virtual void OnPlaced() { FitView(); }
    // The working image: the source through the photo matrix,
    // nearest-neighbour.
    virtual void RenderPhoto();
    // The working image after a drag moved the photo (the default renders it
    // and composes afresh).
    virtual void OnPhotoMoved();
    // The picture OK commits for what the panel holds now, with the photo
    // through its matrix; null without one (no material, or a panel whose
    // OK composes nothing).
    virtual std::unique_ptr<CDibImage> Compose() const { return nullptr; }
    // The composition made afresh (Compose); repaints.
    void Recompose();
    // Whether the material is drawn under the photo (else over it).
    virtual bool MaterialUnderPhoto() const { return false; }
    // Whether the photo has its tracker and can be dragged.
    virtual bool PhotoMovable() const { return true; }
    // Where photo and material are shown on the canvas.
    virtual composition::DisplayRects Arrange(const CRect& client) const;
    // The end of every OK once the result is in the working image: the left
    // bar back to the composition page, the commit, full opacity. placed:
    // the result holds the layer's picture through the photo matrix at the
    // photo rectangle, and the layers above follow it there.
    void FinishOK(bool placed);
    bool ContentMoved(ContentMap* map) const override;
    // Repaints the whole canvas without erasing.
    void Repaint();

    float m_zoom = 1.0f;
    CPoint m_scrollPos;
    CRect m_photoBase;  // the untransformed photo, image coordinates
    CRect m_photoRect;  // its bounds through the matrix
    CRect m_materialRect;
    LayerMatrix m_photoMatrix;
    bool m_bPhotoPlaced = false;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC& canvas, const CRect& client);
    void DrawButtons(CDC& canvas);
    void Drag(UINT nFlags, CPoint point);
    // Sets a button's state and repaints its rectangle when it changed.
    void SetButtonState(int& state, const CRect& rect, int value);

    CMatrixTracker m_tracker;
    CClientMemory m_canvas;
    std::unique_ptr<CDibImage> m_composed;  // Compose's last picture
    CRect m_photoShown;
    CRect m_materialShown;
    CRect m_okRect;
    CRect m_closeRect;
    int m_okState = 0;  // 0 normal, 1 pressed, 2 hover
    int m_closeState = 0;
};
