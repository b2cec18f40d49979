// CStarMirrorCanvas: the star filter's picture area, a brush canvas whose
// front picture is the panel's working image and whose back picture is the
// photo without stars. A press over the picture composites the current star
// texture, scaled to the brush's square, centred on the pointer, and keeps
// the stamp; Undo rebuilds the picture from the photo and the stamps left,
// each with its own star. Moves only track the outline.
#pragma once

#include "BrushCanvas.h"
#include "brushpanels/StarStamps.h"
#include "effects/EffectProcessor.h"

class CStarMirrorCanvas : public CBrushCanvas {
public:
    // The stamped picture and the photo under it; borrowed, never deleted.
    void SetImage(CDibImage* picture);
    void SetBackground(CDibImage* picture);
    // Both pictures are going away: nothing of them is shown or read.
    void ForgetImages();
    // The texture stamped from now on (the image cache's, borrowed) and its
    // star; without a texture with pixels a press places nothing.
    void SetStarImage(CDibImage* star);
    void SetStarIndex(int index);
    // Half the stamp's side, in picture pixels.
    void SetRadius(int radius) { CBrushCanvas::SetRadius(radius); }
    // The last stamp taken back (the picture rebuilt even without one).
    void Undo();

    CDibImage* GetImage() const { return Front(); }
    const CStarStamps& GetStamps() const { return m_stamps; }
    int GetStarIndex() const { return m_nStarIndex; }

protected:
    void OnBrushPress(CPoint client) override;

private:
    // The texture scaled to the stamp's square over the front picture.
    void Composite(const CDibImage& texture, const StarStamp& stamp);

    CStarStamps m_stamps;
    int m_nStarIndex = 0;
    CDibImage* m_pStar = nullptr;
    CEffectProcessor m_processor;
};
