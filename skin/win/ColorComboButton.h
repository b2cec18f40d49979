// The colour combo button of the panels and tool dialogs: a swatch with an
// arrow box from its own five-frame strips, painted through a memory DC; the
// palette pop-up reads the screen pixel under the pointer outside it (the
// eyedropper anywhere on the screen), and every SetColor tells the parent
// (sent WM_COMMAND); a pick of the unchanged colour tells nothing.
#pragma once

#include "ColorButtonBase.h"
#include "ControlMemoryDC.h"

#include <memory>

class CDibImage;

class CColorComboButton : public CColorButtonBase {
    DECLARE_DYNAMIC(CColorComboButton)
public:
    CColorComboButton();
    ~CColorComboButton() override;

    void SetColor(COLORREF color) override;
    // The look of the last paint: 0 normal, 1 pressed, 2 focused, 3 hover, 4 disabled.
    int GetShownState() const { return m_state; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void OnSameColorPicked() override { Invalidate(FALSE); }

private:
    CControlMemoryDC m_memory;
    std::unique_ptr<CDibImage> m_background, m_arrow;
    int m_state = 0;
};
