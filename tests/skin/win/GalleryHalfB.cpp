/*
 * Places and builds a set of seven skinned controls for a gallery window. ColumnOfSliderControls
 * only works out corners; AddSliderControls takes these, or others the caller has chosen, and
 * combines them with the fixed sizes from the header. All windows are created before ranges,
 * values and rows are set.
 */
#include "GalleryHalfB.h"

namespace skintest {

namespace {

CRect At(CPoint place, CSize size) { return CRect(place, size); }

}  // namespace

SliderControlPlaces ColumnOfSliderControls(CPoint origin)
{
    SliderControlPlaces p;
    p.slider = origin;
    // Offsets follow from the control sizes: the 160-pixel slider leaves a gap of 30 before the
    // dial at 190.
    p.hue = origin + CSize(0, 30);
    p.dial = origin + CSize(190, 0);
    p.sliderEdit = origin + CSize(0, 62);
    p.spin = origin + CSize(90, 62);
    p.list = origin + CSize(0, 100);
    p.progress = origin + CSize(0, 200);
    return p;
}

bool AddSliderControls(CWnd* parent, SliderControls& c, const SliderControlPlaces& places, UINT firstId)
{
    const DWORD child = WS_CHILD | WS_VISIBLE;
    // Stops at the first control that fails. Those already made stay in the caller's struct,
    // without their values.
    if (!c.slider.Create(child | WS_TABSTOP, At(places.slider, kGallerySlider), parent, firstId) ||
        !c.hue.Create(child | WS_TABSTOP, At(places.hue, kGallerySlider), parent, firstId + 1) ||
        !c.dial.Create(child, At(places.dial, kGalleryDial), parent, firstId + 2) ||
        !c.sliderEdit.Create(FALSE, WS_EX_CLIENTEDGE, L"", child | WS_TABSTOP | ES_AUTOHSCROLL,
                             At(places.sliderEdit, kGalleryEdit), parent, firstId + 3) ||
        !c.spin.Create(child | WS_TABSTOP, At(places.spin, kGallerySpin), parent, firstId + 4) ||
        !c.list.Create(child | WS_BORDER | LVS_REPORT | LVS_SINGLESEL, At(places.list, kGalleryList), parent,
                       firstId + 5) ||
        !c.progress.Create(child, At(places.progress, kGalleryProgress), parent, firstId + 6))
        return false;

    // Each range is set before the position that has to lie in it, such as hue 200 within 0 to
    // 360.
    c.slider.SetRange(0, 100);
    c.slider.SetPageStep(5);
    c.slider.SetPos(40);
    c.hue.SetRange(0, 360);
    c.hue.SetPageStep(10);
    c.hue.SetPos(200);
    c.dial.SetKnobCount(1);
    c.dial.SetAngle(0, 45);
    c.sliderEdit.SetValue(60);
    c.spin.SetRange(0, 255);
    c.spin.SetValue(128);
    c.list.InsertColumn(0, L"No.", LVCFMT_LEFT, 60);
    c.list.InsertColumn(1, L"Size", LVCFMT_LEFT, 120);
    c.list.InsertColumn(2, L"Pixels", LVCFMT_LEFT, 96);
    const wchar_t* const rows[][3] = {{L"1", L"5 x 7", L"1500 x 2100"}, {L"2", L"6 x 8", L"1800 x 2400"}};
    for (int i = 0; i < 2; ++i) {
        c.list.InsertItem(i, rows[i][0]);
        c.list.SetItemText(i, 1, rows[i][1]);
        c.list.SetItemText(i, 2, rows[i][2]);
    }
    c.progress.SetRange(0, 100);
    c.progress.SetPos(50);
    return true;
}

}  // namespace skintest
