// CLensPanelDlg: a slider panel whose render changes the picture's size
// (the lens and perspective corrections crop what they leave uncovered).
// The preview is given the working image again after each render, and
// keeps the zoom the view last read instead of fitting the new size; the
// zoom is 0 (fit) until the view first asks.
#pragma once

#include "SliderPanelDlg.h"
#include "panels/SliderPanelFamilies.h"

class CLensPanelDlg : public CSliderPanelDlg {
public:
    using CSliderPanelDlg::CSliderPanelDlg;

    float GetZoom() override;
    void Render() override;
    float GetRememberedZoom() const { return m_fZoom; }

protected:
    // The preview takes each render's size at once.
    bool RendersApart() const override { return false; }

private:
    float m_fZoom = 0.0f;
};

template <UINT Id>
class CLensPanelOf : public CLensPanelDlg {
public:
    CLensPanelOf(CDemoDoc* pDoc, int reduceLarge, int previewSelection, CWnd* pView)
        : CLensPanelDlg(*FindSliderPanelSpec(Id), pDoc, reduceLarge, previewSelection, pView)
    {
    }
};
