// The levels control of the levels dialog: the picture's histogram for one
// of four channels (luminance for RGB) with three triangular markers under
// it, black, mid and white point. Dragging a marker moves that channel's
// levels; at the release (or when the pointer leaves the control) the
// channel's table is rebuilt and the four tables are applied live from a
// backup of the picture. The levels save to and load from ".clv" files.
#pragma once

#include "KeptCanvas.h"
#include "ToneTarget.h"
#include "imagectrls/LevelMarkers.h"
#include "imagectrls/ToneHistogram.h"

#include "framework/win/AfxWin.h"

class CLevelHistogramCtrl : public CButton {
public:
    CLevelHistogramCtrl();

    // Keeps the target, makes the backup and counts the four histograms
    // afresh.
    void SetImage(CDibImage* target);
    void SetDocument(CDocument* document) { m_target.SetDocument(document); }
    CEffectProcessor& GetProcessor() { return m_target.Processor(); }

    void SetChannel(int channel);
    int GetChannel() const { return m_channel; }
    // Rebuilds the current channel's table from its levels, maps source to
    // destination through the four tables, refreshes the views.
    void ApplyLevels(const CDibImage* source, CDibImage* destination);
    // The picture back to its backup, every level to 0, 127, 255, channel 0.
    void ResetLevels();
    // FALSE when the file cannot be written (a partly written one is removed).
    BOOL SaveLevels(const CString& path);
    // Loads a whole ".clv" file and applies it; FALSE, with nothing changed,
    // when it cannot be read, is not 12 bytes, or has a black point less
    // than 4 below its white point.
    BOOL LoadLevels(const CString& path);

    const LevelSet& GetLevels() const { return m_levels; }
    const LevelCounts& GetCounts(int channel) const { return m_counts[channel]; }
    int GetActiveMarker() const { return m_active; }
    bool IsDragging() const { return m_dragging; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    LevelGraph Graph() const;
    void RebuildTable(int channel);
    // The live change: as ApplyLevels from the backup into the target,
    // without progress.
    void ApplyToTarget();

    CToneTarget m_target;
    LevelSet m_levels;
    LevelCounts m_counts[kLevelChannels];  // luminance, red, green, blue
    int m_tables[kLevelChannels][256];
    int m_channel = 0;
    int m_active = kLevelBlack;
    bool m_dragging = false;
    CKeptCanvas m_canvas;
};
