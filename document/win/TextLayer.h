// CTextLayer: a layer showing a CTextObject, placed by the layer matrix,
// its opacity being the text's own alpha.
#pragma once

#include "Layer.h"

class CDibImage;
class CTextObject;

class CTextLayer : public CLayer {
public:
    // Holds a copy of text; none for NULL.
    CTextLayer(int id, const CTextObject* text);
    ~CTextLayer() override;

    BOOL SetOpacity(BYTE opacity, BOOL commit) override;
    BYTE GetOpacity() const override;
    void ResetTransform() override;
    void GetBounds(RECT* out) override;
    void GetDisplayBounds(RECT* out) override;
    BOOL HitTest(int x, int y) override;
    void RefreshFromSource() override {}
    void SaveState(int flags, CLayerState* state) override;
    void RestoreState(int flags, CLayerState* state) override;
    void Draw(CDC* dc, RECT clip) override;

    CTextObject* GetTextObject() const { return m_pText; }
    // Commits a copy of text with one undo step; FALSE for NULL.
    BOOL SetTextObject(const CString& caption, const CTextObject* text);
    // Paints the text over image's pixels by its alpha at the bounds' corner.
    void DrawInto(CDibImage* image);
    // Paints the text as the view draws it over image's pixels by its alpha,
    // image's top-left corner lying at (left, top) of the view, measured
    // from the canvas origin.
    void DrawShownInto(CDibImage* image, int left, int top);

private:
    void ReleaseText();
    // Brings the text's own placement to the layer matrix, so that bounds,
    // hit tests and renderings follow a change of the matrix whether or not
    // the view has drawn since.
    void PlaceText();

    CTextObject* m_pText = nullptr;
    const CTextObject* m_pPlacedText = nullptr;
    LayerMatrix m_placedMatrix;
};
