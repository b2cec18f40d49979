// CDlgArtPhoto: the composition panel that lays the document's photo, shaped
// by a mask and partly transparent, over a background picture (dialog 403).
// The art-photo page hands it the background (the panel keeps a copy), the
// mask and the opacity; the photo is centred on the background and can be
// moved, scaled, turned and sheared. OK commits the background with the
// photo over it as one undo step; without a background the shaped photo
// alone.
#pragma once

#include "CompositionPanelDlg.h"

#include <memory>
#include <vector>

class CDlgArtPhoto : public CCompositionPanelDlg {
public:
    enum { IDD = 403 };

    CDlgArtPhoto(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgArtPhoto() override;

    void InitControls() override;

    // Shapes the photo by the mask; the same path again does nothing.
    void SetMask(const CString& path);
    const CString& GetMaskPath() const { return m_path; }
    void SetMaskIndex(int index) { m_maskIndex = index; }
    int GetMaskIndex() const { return m_maskIndex; }
    // A copy of the picture becomes the background, the photo centred on it
    // (null: nothing).
    void SetBackground(const CDibImage* picture);
    const CDibImage* GetBackground() const { return m_background.get(); }
    // The photo's opacity in percent.
    void SetOpacity(int percent);
    int GetOpacity() const { return m_opacity; }

    void TakeMaterial(int index, const CString& path) override
    {
        m_maskIndex = index;
        SetMask(path);
    }
    int GetMaterialItem() const override { return m_maskIndex; }

    void OnOK() override;

protected:
    CDibImage* GetMaterialImage() const override { return m_background.get(); }
    void OnPlaced() override { UpdatePhotoRect(); }
    void RenderPhoto() override;
    void OnPhotoMoved() override;
    bool MaterialUnderPhoto() const override { return true; }
    composition::DisplayRects Arrange(const CRect& client) const override;

private:
    void LoadMask();
    // The opacity applied to the working image, rendered afresh first when
    // forced (the masked photo or the matrix changed).
    void ApplyOpacity(bool force);
    // The mask and the opacity applied afresh.
    void Reshape();

    int m_maskIndex = -1;
    CString m_path;
    std::unique_ptr<CDibImage> m_maskedPhoto;
    int m_opacity = 100;
    int m_previousOpacity = 100;
    std::unique_ptr<CDibImage> m_background;
    // The alpha plane of the last rendering before its fade (empty: the
    // rendering had none), so an opacity change needs no new rendering.
    std::vector<BYTE> m_unfadedAlpha;
};
