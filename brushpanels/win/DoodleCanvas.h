// CDoodleCanvas: the free-doodle panel's picture area (the template's button
// 1115). It shows the panel's working image placed as the effect preview
// places its picture, lets the user drag freehand strokes, lines, arrows and
// eight box shapes over it (Shift keeps a box's proportions), and on each
// release draws the shape into a transparent overlay of the picture's size
// and composes a clean copy of the picture with the overlay into the
// working image. Undo takes the last shape back by redrawing the others.
#pragma once

#include "brushpanels/DoodleShapes.h"
#include "imagectrls/PreviewGeometry.h"
#include "imagectrls/PreviewPicture.h"
#include "imagectrls/win/KeptCanvas.h"

#include "framework/win/AfxCtrl.h"

#include <gdiplus.h>

#include <memory>
#include <vector>

class CDoodleCanvas : public CButton {
public:
    static constexpr int kMaxStrokePoints = 8000;

    CDoodleCanvas();
    ~CDoodleCanvas() override;

    // mode 1 shows the picture itself (borrowed), 0 a copy of it; a null
    // picture keeps the one shown. Takes a clean copy of it and a new empty
    // overlay; the shapes drawn so far stay recorded.
    void SetImage(CDibImage* image, int mode);
    CDibImage* GetImage() const { return m_picture.Get(); }
    // The picture is going away: nothing of it is shown or read any more.
    void ForgetImage();
    // Whether a drag can draw (a picture and its overlay exist).
    BOOL CanDraw() const { return m_picture.Get() && m_overlay; }

    void SetTool(int type) { m_tool = type; }
    int GetTool() const { return m_tool; }
    void SetLineWidth(int width) { m_shapes.SetLineWidth(width); }
    void SetLineColor(COLORREF color) { m_shapes.SetLineColor(color); }
    void SetLineAlpha(int alpha) { m_shapes.SetLineAlpha(alpha); }
    void SetFillColor(COLORREF color) { m_shapes.SetFillColor(color); }
    void SetFillAlpha(int alpha) { m_shapes.SetFillAlpha(alpha); }
    void SetArrowHeight(int height) { m_shapes.SetArrowHeight(height); }
    void SetFill(BOOL fill) { m_shapes.SetFill(fill); }
    const CDoodleShapes& GetShapes() const { return m_shapes; }

    // The last shape taken back.
    void Undo();
    // The picture without any shape (the shapes stay recorded).
    void RestoreImage();

    // 0 or less fits (never enlarging); centres and repaints.
    void SetZoom(float zoom);
    void FitImageToWindow();
    float GetZoom() const { return m_placement.GetZoom(); }
    RECT* GetViewRect(RECT* out) const;
    RECT* GetImageRect(RECT* out) const;
    RECT* GetImageExtent(RECT* out) const;
    void SetScrollPos(int bar, int pos, int redraw);

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

private:
    void Place(float zoom);
    void Draw(CDC& dc, const CRect& client);
    void DrawPicture(CDC& dc, const CRect& client);
    void DrawPreview(CDC& dc);
    // A new empty overlay of the picture's size; none when it cannot be made.
    void MakeOverlay();
    void DrawIntoOverlay(const DoodleShape& shape);
    // The working image := the clean copy with the overlay over it; within
    // the area a new shape covers (picture pixels from the top-left).
    void Compose();
    void ComposeArea(const CRect& area);
    CRect ShapeArea(const DoodleShape& shape) const;
    void PictureChanged();
    bool MapPointer(CPoint point, bool release, DoodlePoint& out) const;

    CPreviewPicture m_picture;
    std::unique_ptr<CDibImage> m_backup;
    std::unique_ptr<Gdiplus::Bitmap> m_overlay;
    std::unique_ptr<CDibImage> m_checkerboard;
    CDoodleShapes m_shapes;
    CPreviewPlacement m_placement;
    // The back buffer, and the picture as placed, kept between paints so
    // that a drag only redraws the shape over it.
    CKeptCanvas m_back;
    CKeptCanvas m_pictureLayer;
    bool m_pictureDrawn = false;
    CBrush m_background;
    int m_tool = kDoodleFreehand;
    BOOL m_dragging = FALSE;
    BOOL m_constrain = FALSE;
    DoodlePoint m_start;
    CPoint m_clientStart, m_clientEnd;
    std::vector<DoodlePoint> m_clientPoints;
};
