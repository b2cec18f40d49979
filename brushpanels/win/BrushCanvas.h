// CBrushCanvas: the one body of every brush canvas. It shows two borrowed
// pictures, the front one (the picture the brush changes) drawn over the
// back one, fitted and centred in its client; answers the document view's
// zoom and scroll questions; tracks the pointer as a picture point; draws
// the round brush outline while the pointer is over the picture; and paints through kept memory bitmaps, so that
// while the brush moves only the brush box is composed again.
//
// A new canvas derives from it, gives it its pictures with SetFront and
// SetBack (and a radius with SetRadius), and implements the two hooks:
// OnBrushPress, for a press over the front picture with a brush, and
// OnBrushDrag, for each dab of a drag while the button is held (in
// drag-paint mode): at each move over the front picture, and before it at
// every DabSpacing along the line from the report before, so that a fast
// drag paints a line, not dots; a release reported away from the last move
// ends the line there. Both find the picture point in
// GetStampPoint(). The hooks change the pictures; the body repaints.
// The body also keeps the strokes for taking back one at a time: a canvas
// names the planes its strokes change (StrokePlanes) and tells the box a
// stamp is about to change (BeforeStamp); the release ends the stroke.
// The canvas attaches to its panel's template button through dialog data
// exchange, so the button's default processing keeps the mouse captured
// from a press to its release, and the button's click tells the panel that
// a stroke ended, also one released beside the canvas.
#pragma once

#include "brushpanels/BrushCanvasRule.h"
#include "brushpanels/StrokeHistory.h"
#include "imagectrls/win/KeptCanvas.h"
#include "imagelib/DibImage.h"

#include "framework/win/AfxWin.h"

#include <memory>
#include <vector>

// The button under a canvas tells its parent of a click (the end of a
// stroke) only when released over it: a stroke released beside the canvas
// ended all the same, and this tells the parent then.
void ReportStrokeEndedBeside(CWnd& canvas, CPoint release);

class CBrushCanvas : public CWnd {
public:
    CBrushCanvas();
    ~CBrushCanvas() override;
    CBrushCanvas(const CBrushCanvas&) = delete;
    CBrushCanvas& operator=(const CBrushCanvas&) = delete;

    // z <= 0 fits the pictures (only ever shrinking); a client too small to
    // fit into keeps the zoom it had. Places nothing without both pictures.
    void SetZoom(float z);
    void FitToWindow() { SetZoom(0.0f); }
    float GetZoom() const { return m_place.zoom; }
    // Covers the panel's client above its control strip and fits the pictures.
    void CoverPanel(CWnd& panel, int stripHeight);
    // What the document view asks while the canvas covers it.
    CRect GetVisibleRect() const;
    CRect GetImageRect() const;
    CRect GetImageExtent() const;
    // bar 0 horizontal, 1 vertical; redraw 1 repaints at once.
    void SetScrollPos(int bar, int pos, int redraw);
    // The next paint composes the whole client again.
    void Redraw();
    // 1: stamps follow the pointer while the button is held and the outline
    // lives in a frame of its own; 0: one stamp a press, every paint whole.
    void SetDragPaint(int on);
    int GetDragPaint() const { return m_nDragPaint; }
    int GetRadius() const { return m_nRadius; }
    // The last stroke taken back, or the last one taken back brought back,
    // and the canvas drawn again; false when there is none.
    bool UndoStroke() { return StepStrokes(&StrokeHistory::Undo); }
    bool RedoStroke() { return StepStrokes(&StrokeHistory::Redo); }
    bool CanUndoStroke() const { return !m_bStrokesStale && m_strokes.Done() > 0; }
    bool CanRedoStroke() const { return !m_bStrokesStale && m_strokes.Done() < m_strokes.Kept(); }
    // The pictures changed otherwise than by a stroke: the strokes so far
    // can no longer be taken back, and their memory goes now. The history
    // starts again at the next stamp.
    void ForgetStrokes();
    // The pictures' planes were replaced by copies of them (a reblur that
    // kept the painted alpha): the strokes follow them.
    void StrokePlanesMoved();

    // For inspection.
    const CRect& GetFrontRect() const { return m_place.front; }
    const CRect& GetBackRect() const { return m_place.back; }
    const CRect& GetBrushBox() const { return m_brushBox; }
    CPoint GetPointerPoint() const { return m_pointer; }
    // Whether the outline shows: the pointer is over the front picture.
    bool ShowsOutline() const { return m_nRadius > 0 && m_bInside; }
    CPoint GetStampPoint() const { return m_stamp; }
    const CDibImage* GetFrontPicture() const { return m_pFront; }
    const CDibImage* GetBackPicture() const { return m_pBack; }
    StrokeHistory& GetStrokes() { return m_strokes; }

protected:
    // The borrowed pictures; null shows nothing.
    void SetFront(CDibImage* picture);
    void SetBack(CDibImage* picture);
    CDibImage* Front() const { return m_pFront; }
    CDibImage* Back() const { return m_pBack; }
    bool HasPictures() const;
    // 0 or less: no outline and no hook calls.
    void SetRadius(int radius) { m_nRadius = radius; }
    void RequestFullRedraw() { m_bFullRedraw = TRUE; }
    void Repaint();

    // False: only the checkerboard lies under the front picture; the back
    // one is never drawn.
    virtual bool ShowsBack() const { return true; }
    virtual void OnBrushPress(CPoint client) {}
    virtual void OnBrushDrag(CPoint client) {}
    // The planes a stroke changes, as they stand now.
    virtual std::vector<StrokePlane> StrokePlanes() const { return {}; }
    // The history of the stroke under way, started again when it was stale.
    StrokeHistory& RecordStrokes();
    // A stamp is about to change the box of picture cells (rows counted
    // from the bottom, right and bottom excluded) in every stroke plane.
    void BeforeStamp(const StrokeBox& box) { RecordStrokes().Touch(box); }

    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSize ClientSize() const;
    // Makes the memory bitmaps for the client when they are not made.
    bool PrepareBitmaps(CDC& paintDC, CSize client);
    void Compose(const CRect& client);
    void DrawOutline(CDC& dc);
    void MarkDirty(const CRect& box);
    // The pointer reported at `point`: the outline follows it and a held
    // brush lays its dabs along the way from the report before and one
    // there; false (the outline gone) when it is off the front picture.
    bool FollowPointer(CPoint point);
    // The dabs on the line between two reports inside the front picture;
    // false when there were none.
    bool DabsBetween(CPoint from, CPoint to, CPoint client);
    // The pointer has left the picture (or the canvas): the outline goes.
    void LeavePicture();
    bool StepStrokes(bool (StrokeHistory::*step)());

    CDibImage* m_pFront = nullptr;
    CDibImage* m_pBack = nullptr;
    BrushPlacement m_place;
    CRect m_brushBox;
    // Every brush box since the last paint: moves that arrive faster than
    // paints must all be composed, not only the last one.
    CRect m_dirty;
    CPoint m_pointer, m_stamp;
    int m_nRadius = 0;
    int m_nDragPaint = 1;
    BOOL m_bPressed = FALSE;
    BOOL m_bInside = FALSE;
    BOOL m_bFullRedraw = TRUE;
    BOOL m_bBitmapsMade = FALSE;
    // The composed pictures; the frame (composed plus outline, drag-paint
    // only); the checkerboard under a back picture with alpha.
    CKeptCanvas m_composed, m_frame, m_checker;
    CDC* m_pComposedDC = nullptr;
    CDC* m_pFrameDC = nullptr;
    CDC* m_pCheckerDC = nullptr;
    CPen m_outlinePen;
    std::unique_ptr<CDibImage> m_checkerTile;
    StrokeHistory m_strokes;
    bool m_bStrokesStale = true;
};
