// CDlgAddMask: the composition panel that frames the document's photo in a
// shape (dialog 402). The mask page hands it a mask picture, whose window
// (the part whose brightness differs from its bottom-left corner's) shows
// the photo; outside the window the result shows a plain colour or another
// picture, or is transparent. Photo and mask are fitted either way. OK
// commits the framed photo as one undo step.
#pragma once

#include "CompositionPanelDlg.h"

#include <memory>

class CDlgAddMask : public CCompositionPanelDlg {
public:
    enum { IDD = 402 };
    // Background modes.
    enum { kColourBackground = 0, kPictureBackground = 1, kTransparentBackground = 2 };

    CDlgAddMask(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView);
    ~CDlgAddMask() override;

    // Loads and shows the mask with the photo fitted and centred; an empty
    // path, or a file that does not load, leaves the mask as it was.
    void SetMask(const CString& path);
    const CString& GetMaskPath() const { return m_path; }
    // The chosen item of the page's browser, kept for the page.
    void SetMaskIndex(int index) { m_maskIndex = index; }
    int GetMaskIndex() const { return m_maskIndex; }
    // 0 the photo fits the mask, 1 the mask fits the photo; a change reloads
    // the mask (ReloadMask).
    void SetFitMode(int mode);
    int GetFitMode() const { return m_fitMode; }
    // A change into or out of the transparent mode reloads the mask
    // (ReloadMask); colour and picture modes only recolour it.
    void SetBackgroundMode(int mode);
    int GetBackgroundMode() const { return m_backgroundMode; }
    // The picture mode's picture: the panel keeps a copy of its own (null:
    // none), with the key of where it came from for the page to show.
    void SetBackgroundPicture(const CDibImage* picture, UINT64 source);
    const CDibImage* GetBackgroundPicture() const { return m_background.get(); }
    UINT64 GetBackgroundSource() const { return m_backgroundSource; }
    void SetBackgroundColor(COLORREF colour);
    COLORREF GetBackgroundColor() const { return m_colour; }

    void TakeMaterial(int index, const CString& path) override
    {
        m_maskIndex = index;
        SetMask(path);
    }
    int GetMaterialItem() const override { return m_maskIndex; }

    void OnOK() override;

protected:
    // The mask as drawn over the photo; none in the transparent mode.
    CDibImage* GetMaterialImage() const override;
    void OnPlaced() override { UpdatePhotoRect(); }
    bool PhotoMovable() const override { return m_backgroundMode != kTransparentBackground; }
    // The transparent mode's result stretches the photo to its size; the
    // layers above are stretched with it.
    bool ContentMoved(ContentMap* map) const override;
    // The colour and picture modes' result: the mask's front over the photo
    // through its matrix; the transparent mode's: the photo shaped by the
    // mask (MaskedResult).
    std::unique_ptr<CDibImage> Compose() const override;
    void OnPhotoMoved() override;

private:
    // The mask of the path loaded and shown for the present modes; false,
    // the panel as it was, when it cannot be.
    bool LoadMask(const CString& path);
    // The mask loaded again for a new mode or fit; when it cannot be, the
    // panel holds none, so that what was made for the last one is neither
    // shown nor committed.
    void ReloadMask();
    // The mask turned into the front image of the colour or picture mode.
    void ComposeMaskFront();
    // Photo and mask fitted to each other and the photo centred.
    void ApplyFitMode();
    // The photo for the transparent mode's result, at the result's size and
    // shaped by the mask; null when it cannot be made.
    std::unique_ptr<CDibImage> MaskedResult() const;
    // The photo through its matrix for the colour and picture modes, made
    // again when the matrix changes, so that a new colour or picture only
    // composes afresh.
    void PlacePhoto();

    int m_backgroundMode = kColourBackground;
    int m_fitMode = 0;
    COLORREF m_colour = RGB(0xFF, 0xFF, 0xFF);
    std::unique_ptr<CDibImage> m_background;
    UINT64 m_backgroundSource = 0;
    int m_maskIndex = -1;
    // The photo's size when OK stretched it to the result's (transparent
    // mode); empty otherwise.
    CSize m_stretchedFrom;
    CString m_path;
    std::unique_ptr<CDibImage> m_mask;
    std::unique_ptr<CDibImage> m_placedPhoto;
};
