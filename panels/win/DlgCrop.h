// CDlgCrop: the free-crop panel. The photo lies under a crop frame (the crop
// control in its crop-only mode); the strip picks or types the frame's
// ratio, locks it, types its position and size, and may scale the cropped
// picture to the typed size. Nothing renders before OK, which commits the
// cropped (and scaled) picture, smaller than the layer's, as one undo step.
// The rules of the list and the edits are panels/CropPanelRules.
#pragma once

#include "CropFramePanelDlg.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/SkinStateCombo.h"
#include "skin/win/TransparentStatic.h"

class CDlgCrop : public CCropFramePanelDlg {
public:
    // The template's controls.
    enum : UINT {
        kFrameId = 1115,
        kRatioListId = 1691,
        kRatioFirstId = 1693,
        kRatioSecondId = 1694,
        kLockRatioId = 1690,
        kWidthId = 1516,
        kHeightId = 1518,
        kScaleId = 1692,
        kXId = 1510,
        kYId = 1509,
    };

    CDlgCrop(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);

    void InitControls() override;
    void Layout() override;
    // The control draws the picture and the frame; nothing renders before OK.
    void Render() override {}
    // Crops (and scales) the working image, then commits it as the base
    // does; a crop or scale that fails commits nothing and says so.
    void OnOK() override;

    // Rewrites the strip from the crop control's frame, ratio and lock.
    void SyncFromFrame();

    // For inspection.
    CSkinStateCombo& RatioList() { return m_ratioList; }
    CEdit& Edit(UINT id);
    CSkinCheckBox& LockRatio() { return m_lockRatio; }
    CSkinCheckBox& ScaleToSize() { return m_scale; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The frame's cut, scaled with it to the size typed.
    bool ContentMoved(ContentMap* map) const override;

private:
    void SetTexts();
    void ApplyRatio();
    void OnFrameReleased();
    void OnLockRatio();
    void OnScaleToSize();
    void OnRatioTerm(UINT id);
    void OnSizeTyped();
    void OnPosTyped();
    // A number box left while it holds no number yet shows the frame's
    // value again.
    void OnNumberBoxLeft(UINT id);
    void EnableRatioEdits(BOOL enable);
    // Rewrites an edit; one with the focus keeps its caret at the end.
    void Show(CEdit& edit, const CString& text);
    // The size typed for scaling; false unless the box is checked and both
    // numbers are above 0.
    bool ScaleSize(int* width, int* height) const;
    int PictureWidth() const;
    int PictureHeight() const;

    CSkinStateCombo m_ratioList;
    CEdit m_ratioFirst, m_ratioSecond, m_width, m_height, m_x, m_y;
    CSkinCheckBox m_lockRatio, m_scale;
    CTransparentStatic m_labels[9];
    CSkinButton m_ok, m_cancel;
    // 0 until set-up ends and while a handler rewrites controls: the
    // handlers of the list, the edits and the scale box then do nothing.
    int m_nReady = 0;
};
