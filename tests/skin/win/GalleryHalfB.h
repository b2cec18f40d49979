// One of each of the value and hue sliders, the angle dial, the slider edit,
// the number spin box, the report list and the progress bar, made on a
// parent at given places and set to values that show every part of them:
// the controls a gallery of every skinned control adds from here.
#pragma once

#include "skin/win/AngleSliderCtrl.h"
#include "skin/win/ListCtrlZT.h"
#include "skin/win/NumberSpin.h"
#include "skin/win/SkinProgressCtrl.h"
#include "skin/win/SkinSliderCtrl.h"
#include "skin/win/SliderEdit.h"

namespace skintest {

// Top-left corners in the parent's client pixels.
struct SliderControlPlaces {
    CPoint slider, hue, dial, sliderEdit, spin, list, progress;
};

// Sizes of the controls as AddSliderControls makes them.
inline const CSize kGallerySlider(160, 20), kGalleryDial(80, 80), kGalleryEdit(70, 22), kGallerySpin(80, 22),
    kGalleryList(280, 90), kGalleryProgress(200, 16);

// A column of the controls from `origin`, 300 x 290 pixels.
SliderControlPlaces ColumnOfSliderControls(CPoint origin);

struct SliderControls {
    CSkinSliderCtrl slider;
    CHueSliderCtrl hue;
    CAngleSliderCtrl dial;
    wcSliderButton sliderEdit;
    CNumberSpin spin;
    CListCtrlZT list;
    CSkinProgressCtrl progress;
};

// Creates the controls with ids firstId, firstId + 1, ... in the order of
// the struct; false when one of them cannot be made.
bool AddSliderControls(CWnd* parent, SliderControls& controls, const SliderControlPlaces& places, UINT firstId);

}  // namespace skintest
