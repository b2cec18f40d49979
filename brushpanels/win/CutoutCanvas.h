// CCutoutCanvas: the picture area of the cut-out, mask cut-out and colour
// pen panels. It shows the panel's working image over a checkerboard and
// turns presses and drags into soft dabs (brushpanels/CutoutLayers.h), one
// every move. Its kind says what a dab changes: 0 a colour layer blended
// onto the picture by soft light (the colour pen), 1 the working image's
// own alpha (the cut-out), 2 a red mask laid over the picture at 80 % (the
// mask cut-out, whose OK turns it into alpha). The source (the layer's own
// image) is read, never written: the canvas's copies get the alpha planes.
#pragma once

#include "BrushCanvas.h"

class CCutoutCanvas : public CBrushCanvas {
public:
    enum Kind { kColourPen = 0, kCutout = 1, kMaskCutout = 2 };

    CCutoutCanvas();

    // Borrowed, never deleted. The working image gets an opaque alpha plane
    // when it has none, and the colour layer and coverage of its size.
    void SetImage(CDibImage* image);
    // The base copy is a full copy of it, with an opaque plane when the
    // source has none. Called after SetImage.
    void SetSource(CDibImage* image);
    // A panel's working image and source together, fitted to the window; a
    // null working image lets go of both.
    void ShowPictures(CDibImage* work, CDibImage* source);
    void SetCanvasKind(int kind) { m_nKind = kind; }
    void SetTool(int tool) { m_nTool = tool; }
    void SetEraseMode(int mode) { m_nEraseMode = mode; }
    // The stamp for r (no brush for r < 1 or without memory for it).
    void SetRadius(int r);
    // The stamp for hardness 0..100 and the current tool.
    void BuildBrushStamp(int hardness);
    // The pen's colour onto every stroke since the last Apply or Reset.
    void SetColor(RGBQUAD colour);
    // Every stroke since the last Apply or Reset weighed again.
    void SetOpacity(int percent);
    // The strokes so far become part of the picture under later ones.
    void Apply();
    // Back to the source: every stroke dropped, applied ones too.
    void Reset();
    CDibImage* GetColorLayer() { return &m_layer; }
    CDibImage* GetImage() const { return Front(); }
    CDibImage* GetSource() const { return Back(); }

    // For inspection.
    int GetKind() const { return m_nKind; }
    int GetTool() const { return m_nTool; }
    int GetOpacity() const { return m_nOpacity; }
    int GetHardness() const { return m_nHardness; }
    const CDibImage& GetSizedStamp() const { return m_sized; }
    const CDibImage& GetCoverage() const { return m_coverage; }
    const CDibImage& GetBaseCopy() const { return m_baseCopy; }

protected:
    bool ShowsBack() const override { return false; }
    void OnBrushPress(CPoint client) override { Dab(); }
    void OnBrushDrag(CPoint client) override { Dab(); }
    std::vector<StrokePlane> StrokePlanes() const override;

private:
    void Dab();
    // The whole picture composited again from the base copy and the layer.
    void Recomposite();

    int m_nKind = kColourPen;
    int m_nTool = 1;
    int m_nEraseMode = 0;
    int m_nOpacity = 0;
    int m_nHardness = 0;
    int m_nRadiusAsked = 0;  // kept while no stamp of it can be made
    RGBQUAD m_colour = {0, 0, 0, 0};
    CDibImage m_stamp, m_sized;
    CDibImage m_layer, m_coverage;
    CDibImage m_baseCopy;
};
