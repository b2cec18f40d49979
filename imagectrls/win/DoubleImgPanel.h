// The before/after panel: the source picture and the effect picture side by
// side under their captions, for comparing them and picking a colour in
// the source. Zoomed past the size at which they fill their panes, it shows
// a navigator with a draggable view frame and three view buttons (both
// pictures, the source, the effect). It takes over the panel's template
// button and passes every press, move and release on to it, so a click
// reaches the panel as the button's own BN_CLICKED; the panel then reads
// the picked point or colour. A balloon tip names each view button under the
// mouse. No scroll bars: the document view scrolls it
// through the panel.
#pragma once

#include "imagectrls/DoubleImgLayout.h"
#include "imagectrls/PreviewPicture.h"
#include "imagectrls/win/KeptCanvas.h"

#include "framework/win/AfxWin.h"
#include "skin/win/BalloonTip.h"

#include <memory>

class CDoubleImgPanel : public CButton {
public:
    CDoubleImgPanel();
    ~CDoubleImgPanel() override;

    // mode 0 copies the picture, 1 borrows it (kept by the caller); a null
    // picture keeps the current one. No repaint.
    void SetLeftImage(CDibImage* picture, int mode);
    void SetRightImage(CDibImage* picture, int mode);
    // Shows no pictures: the ones it borrowed are about to go.
    void ClearImages();
    // The picture of the selected view (the effect for button 3, else the
    // source); null without one.
    CDibImage* GetActiveImage() const { return m_model.Selected() == 3 ? m_right.Get() : m_left.Get(); }
    void SetLeftCaption(const CString& caption) { m_captions[0] = caption; }
    void SetRightCaption(const CString& caption) { m_captions[1] = caption; }

    // With both pictures: side by side, each at its fit zoom.
    void ZoomToFit();
    // The zoom of the selected view; 0 or less fits it again.
    void SetZoom(float zoom);
    float GetZoom() const { return m_model.GetZoom(); }
    // Selects the source view and disables the both-pictures button.
    void ResetViewButtons();
    // 1: the eyedropper cursor over the source picture.
    void EnablePickCursor(int on);

    // The picked colour as blue | green << 8 | red << 16 and TRUE, or FALSE.
    BOOL GetPickedColor(int* colour) const;
    // The picked point, y from the top row, and TRUE; or -1, -1 and FALSE.
    BOOL GetPickedPoint(int* x, int* y) const;

    RECT* GetVisibleRect(RECT* out) const;
    RECT* GetImageRect(RECT* out) const;
    RECT* GetImageExtent(RECT* out) const;
    void SetScrollPos(int bar, int pos, int redraw);

    const CDoubleImgModel& Model() const { return m_model; }
    const CBalloonTip& Tip() const { return m_tip; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    enum Skin { kChecker, kShade, kTitle, kBothButton, kSourceButton, kEffectButton, kSkins };

    CRect Client() const;
    void SizeChanged();
    void Draw(CDC& dc, const CRect& client);
    void DrawNavigator(CDC& dc);
    void DrawCaptions(CDC& dc);
    void PickAt(CPoint point);
    void ShowTip(int button);

    CKeptCanvas m_canvas;
    std::unique_ptr<CDibImage> m_skins[kSkins];
    CPreviewPicture m_left, m_right;
    CDoubleImgModel m_model;
    CPoint m_picked{-1, -1};
    RGBQUAD m_pickedColor = {};
    bool m_hasPick = false;
    CString m_captions[2];
    HCURSOR m_pickCursor = nullptr;
    CBalloonTip m_tip;
};
