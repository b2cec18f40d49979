// The tone-curve editor of the curves dialog: one of four curves (master,
// red, green, blue) on a 256 x 256 graph over a dotted grid. Pressing near
// the curve takes or adds a control point and dragging moves it; at the
// release (or when the pointer leaves the graph) the four curves are applied
// live from a backup of the picture. The curves save to and load from
// ".cur" preset files.
#pragma once

#include "ToneTarget.h"
#include "imagectrls/CurvePoints.h"

#include "framework/win/AfxWin.h"

class CCurveCtrl : public CWnd {
public:
    CCurveCtrl() = default;

    void SetImage(CDibImage* target) { m_target.SetImage(target); }
    void SetDocument(CDocument* document) { m_target.SetDocument(document); }
    CEffectProcessor& GetProcessor() { return m_target.Processor(); }

    // 0 master, 1 red, 2 green, 3 blue; the picture is not changed.
    void SetChannel(int channel);
    int GetChannel() const { return m_channel; }
    // Every curve back to the diagonal, channel 0, the picture to its backup.
    void ResetCurves();
    // FALSE when the file cannot be written (a partly written one is removed).
    BOOL SaveCurves(const CString& path);
    // Loads a whole ".cur" file and applies it; FALSE, with nothing changed,
    // when it cannot be read or is damaged.
    BOOL LoadCurves(const CString& path);
    // The four curves from source to destination (selection honoured).
    void ApplyCurves(const CDibImage* source, CDibImage* destination);
    // The press logic on the current channel: the grabbed or new point's
    // index, or -1.
    int GrabPoint(int u, int v) { return m_curves.channel[m_channel].GrabPoint(u, v); }

    const CurveSet& GetCurves() const { return m_curves; }
    int GetGrabbedPoint() const { return m_grabbed; }
    bool IsDragging() const { return m_dragging; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CurveChannel& Current() { return m_curves.channel[m_channel]; }
    CurveGraph Graph() const;
    void ApplyToTarget();

    CToneTarget m_target;
    CurveSet m_curves;
    int m_channel = 0;
    int m_grabbed = -1;
    bool m_dragging = false;
    bool m_nearCurve = false;
    int m_savedX = 0, m_savedY = 0;
};
