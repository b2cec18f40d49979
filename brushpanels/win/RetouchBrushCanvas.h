// CRetouchBrushCanvas: the picture area of the blur, whitening and enlarge
// and shrink brushes. It shows the panel's working image over its source
// and changes the working image in place where the user presses and drags
// (brushpanels/RetouchBrush.h): mode 1 whitens and 2 blurs, a dab at the
// press and then one each time the drag has come a quarter radius in
// picture pixels; 3 enlarges and 4 shrinks, once a press. Its strokes can
// be taken back one at a time.
#pragma once

#include "BrushCanvas.h"
#include "effects/EffectProcessor.h"

class CRetouchBrushCanvas : public CBrushCanvas {
public:
    // Borrowed, never deleted; null shows nothing.
    void SetImage(CDibImage* image);
    void SetBackground(CDibImage* image);
    // A panel's working image and source together, fitted to the window; a
    // null working image lets go of both.
    void ShowPictures(CDibImage* work, CDibImage* source);
    // 0 or less: no brush.
    using CBrushCanvas::SetRadius;
    void SetStrength(int strength) { m_nStrength = strength; }
    void SetMode(int mode) { m_nMode = mode; }
    CDibImage* GetImage() const { return Front(); }

    // For inspection.
    int GetStrength() const { return m_nStrength; }
    int GetMode() const { return m_nMode; }
    int GetDabCount() const { return m_nDabs; }
    const CDibImage& GetPressCopy() const { return m_pressCopy; }

protected:
    void OnBrushPress(CPoint client) override;
    void OnBrushDrag(CPoint client) override;
    // The working image's pixels and alpha.
    std::vector<StrokePlane> StrokePlanes() const override;

private:
    void Dab();

    // The dabs' own processor: no progress window, so no progress reports.
    CEffectProcessor m_fx;
    // The picture the enlarge and shrink warps read; its buffers stay
    // between presses.
    CDibImage m_pressCopy;
    CPoint m_lastDab;  // picture point of the last dab
    int m_nStrength = 0;
    int m_nMode = 0;
    int m_nDabs = 0;
};
