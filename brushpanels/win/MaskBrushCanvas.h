// CMaskBrushCanvas: the picture area of the colour and focus magic wands and
// the soft-focus panel. The base picture (the panel's working image, the
// changed photo) is drawn over the overlay picture (the unchanged photo,
// transparent at first); the soft brush lowers the base's alpha and raises
// the overlay's, so the unchanged photo shows where the user paints. The two
// alpha planes are the painted mask the panel merges on OK.
// CRestoreBrushCanvas is the same canvas whose reset puts both pictures
// back as they were handed over.
#pragma once

#include "BrushCanvas.h"

class CMaskBrushCanvas : public CBrushCanvas {
public:
    CMaskBrushCanvas();

    // Borrowed, never deleted; a picture without alpha gets an opaque plane.
    // The canvas keeps each one's alpha as handed over; the overlay then
    // turns fully transparent. Null forgets the picture (and its copy).
    void SetImage(CDibImage* picture);
    void SetOverlayImage(CDibImage* picture);
    // The mask for r >= 1 (no brush otherwise, or without memory for it).
    void SetBrushRadius(int r);
    // 0 (a linear cone) to 10 (a hard disc); the mask follows at once.
    void SetHardness(int h);
    // Whether it shows an overlay picture.
    bool HasOverlay() const { return Back() != nullptr; }
    // Removes every stroke: the base picture's alpha back as handed over,
    // the overlay transparent. Strokes never change either one's pixels.
    void ClearStrokes();

    // One stamp of mask M with radius r centred on image point (x, y); the
    // rule is StampBrush's (brushpanels/BrushStamp.h).
    static void Stamp(CDibImage* overlay, const CDibImage* overlayBackup, CDibImage* base,
                      const CDibImage* baseBackup, const CDibImage* mask, int x, int y, int r);

    // For inspection.
    const CDibImage& GetBrushMask() const { return m_mask; }
    int GetHardness() const { return m_nHardness; }

protected:
    // The overlay is drawn only once a stamp has touched it (or when it has
    // no plane to be transparent with): fully transparent, it would change
    // nothing on the screen.
    bool ShowsBack() const override { return m_bOverlayTouched || (Back() && !Back()->AlphaIsValid()); }
    void OnBrushPress(CPoint client) override;
    void OnBrushDrag(CPoint client) override;
    // Both pictures' alpha planes.
    std::vector<StrokePlane> StrokePlanes() const override;
    void StampHere();

private:
    // The pictures' alpha as handed over (KeepAlphaBackup).
    CDibImage m_baseBackup;
    CDibImage m_overlayBackup;
    bool m_bOverlayTouched = false;
    CDibImage m_profile;
    CDibImage m_mask;
    int m_nHardness = 0;
};

class CRestoreBrushCanvas : public CMaskBrushCanvas {
public:
    // Both pictures back to their state when they were set, nothing painted:
    // strokes change only their alpha, so their kept alpha is all it takes.
    void Reset() { ClearStrokes(); }
};
