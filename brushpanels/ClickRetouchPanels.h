// The click retouch panels as data: red-eye and spot removal run their
// routine once per click on the preview, centred on the clicked picture
// point, with the range and strength rows' positions. Slider panel specs
// without a render (nothing is computed when a slider moves), Undo in the
// Default button's place and the range row as the preview's brush circle;
// the window skeleton is win/ClickRetouchPanelDlg.
#pragma once

#include "panels/SliderPanelRows.h"

class CDibImage;
class CEffectProcessor;

enum ClickRetouchPanelId : UINT {
    kRedEyePanel = 198,
    kRemoveSpotPanel = 317,
};

const SliderPanelSpec* FindClickRetouchPanelSpec(UINT templateId);
const std::vector<SliderPanelSpec>& ClickRetouchPanelSpecs();

// One click's retouch on the working image at picture point (x, y), y from
// the bottom row, with the rows' positions (range, strength). A click off
// the picture (onPicture false) changes nothing and returns false, as does
// a refusing routine.
bool RetouchAtClick(CEffectProcessor& processor, UINT templateId, CDibImage& work, bool onPicture, int x, int y,
                    const PanelValues& values);
