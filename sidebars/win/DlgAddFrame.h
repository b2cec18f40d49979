// CDlgAddFrame: the composition panel that lays the document's photo under a
// frame or scene picture (dialogs 400 and 401). The frame and scene pages
// hand it the chosen picture, its place in their browser, the fit of photo
// and picture to each other and, for frames, how a picture without
// transparency is made transparent. OK commits the picture with the photo
// showing through, at the picture's size.
#pragma once

#include "CompositionPanelDlg.h"

#include <memory>

class CDlgAddFrame : public CCompositionPanelDlg {
public:
    CDlgAddFrame(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgAddFrame() override;

    // Loads the picture and shows it with the photo fitted and centred; an
    // empty path does nothing. A picture that cannot be loaded and placed
    // leaves the panel with none, and nothing to commit.
    void SetMaterial(const CString& path);
    const CString& GetMaterialPath() const { return m_path; }
    // The chosen item of the page's browser, kept for the page.
    void SetMaterialIndex(int index) { m_materialIndex = index; }
    int GetMaterialIndex() const { return m_materialIndex; }
    // 0 the photo fits the picture, 1 the picture fits the photo; a change
    // reloads the picture (the photo returns to its fitted place).
    void SetFitMode(int mode);
    int GetFitMode() const { return m_fitMode; }
    // composition::OverlayMode; a change reloads the picture.
    void SetOverlayMode(int mode);
    int GetOverlayMode() const { return m_overlayMode; }

    void TakeMaterial(int index, const CString& path) override
    {
        m_materialIndex = index;
        SetMaterial(path);
    }
    int GetMaterialItem() const override { return m_materialIndex; }

protected:
    CDibImage* GetMaterialImage() const override;
    std::unique_ptr<CDibImage> Compose() const override;

private:
    // The picture of the path loaded, keyed and fitted, with the photo
    // afresh at its place; false, the panel as it was, when it cannot be.
    bool PlaceMaterial();

    int m_fitMode = 0;
    int m_overlayMode = 0;
    int m_materialIndex = -1;
    CString m_path;
    std::unique_ptr<CDibImage> m_material;
};
