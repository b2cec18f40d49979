// The colour picker button of the custom gradient dialog, the collage
// board and the side bars: a swatch with the strip arrow box, the palette
// pop-up going back to the first colour while the pointer is outside it,
// and the parent told (posted WM_COMMAND) after every pick and dialog colour.
#pragma once

#include "ColorButtonBase.h"

class CColorPickerButton : public CColorButtonBase {
    DECLARE_DYNAMIC(CColorPickerButton)
public:
    CColorPickerButton();
    ~CColorPickerButton() override;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnSameColorPicked() override { Invalidate(TRUE); }
    void OnColorChosen() override { NotifyParent(false); }
};
