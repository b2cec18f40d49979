// CDlgStarMirror: the star filter panel. A click on the canvas places the
// chosen star, at the size the slider sets, centred on the pointer; the
// combo chooses among eight stars; Undo takes stars back one at a time; OK
// commits the stars as one undo step. The star textures come from the image
// cache: the panel holds the current one and lets the old one go only once
// a new one has replaced it.
#pragma once

#include "StarMirrorCanvas.h"
#include "panels/win/SliderPanelDlg.h"
#include "skin/win/StarShapeCombo.h"

class CDlgStarMirror : public CSliderPanelDlg {
public:
    enum : UINT { kCanvasId = 1115, kComboId = 1606, kUndoId = 1141 };

    CDlgStarMirror(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgStarMirror() override;

    CDibImage* GetPreviewImage() override { return m_canvas.GetImage(); }
    CRect GetVisibleRect() override { return m_canvas.GetVisibleRect(); }
    CRect GetImageRect() override { return m_canvas.GetImageRect(); }
    CRect GetImageExtent() override { return m_canvas.GetImageExtent(); }
    void SetZoom(float zoom) override { m_canvas.SetZoom(zoom); }
    float GetZoom() override { return m_canvas.GetZoom(); }
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw) override;
    void InitControls() override;
    void Layout() override;
    // The canvas stamps into the working image itself; a settled size row
    // only sets the stamps' size.
    void Render() override;
    // The last star taken back, as the Undo button does.
    void UndoStep() override;
    bool CanUndoStep() const override { return m_canvas.GetStamps().GetCount() > 0; }

    // For inspection.
    CStarMirrorCanvas& Canvas() { return m_canvas; }
    CStarShapeCombo& Combo() { return m_combo; }
    CDibImage* GetStarPicture() const { return m_pStar; }
    const CString& GetStarPath() const { return m_strStarPath; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnWorkImageChanged() override;

private:
    void ChooseStar();

    CStarMirrorCanvas m_canvas;
    CStarShapeCombo m_combo;
    CString m_strStarPath;
    CDibImage* m_pStar = nullptr;  // held in the image cache under m_strStarPath
};
