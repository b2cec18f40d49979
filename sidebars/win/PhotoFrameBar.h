// CPhotoFrameBar: the frame material page ("PhotoFrameBar", page kind 10).
// Beside what every material page has, it offers the frame's overlay mode,
// usable only for frames without transparency of their own; its table lets
// it import the user's own pictures as frames into its group "custom".
#pragma once

#include "MaterialBarDlg.h"
#include "skin/win/SkinStateCombo.h"

class CPhotoFrameBar : public CMaterialBarDlg {
public:
    enum { IDD = 384 };
    explicit CPhotoFrameBar(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CSkinStateCombo& GetOverlayCombo() { return m_overlay; }

protected:
    // Frames with an alpha plane bring their own transparency.
    void OnMaterialPicture(const CDibImage& picture) override;
    int GetOverlayMode() const override;
    void ShowOverlayMode(int mode) override;

    afx_msg void OnOverlayChanged();
    DECLARE_MESSAGE_MAP()

private:
    CSkinStateCombo m_overlay;
};
