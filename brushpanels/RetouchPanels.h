// The retouch brush panels as data: the blur brush (also local skin
// smoothing), teeth whitening and local enlarge and shrink (also pupil
// dilation). Each is a slider panel spec (rows: radius, strength; a note
// and a tips button; Undo in the Default button's place; the enlarge and
// shrink radios) with the canvas mode its brush starts in and the tips
// text of each variant the menu opens it as. The window skeleton is
// win/RetouchBrushPanelDlg.
#pragma once

#include "panels/SliderPanelRows.h"

#include <vector>

enum RetouchPanelId : UINT {
    kFuzzyBrushPanel = 391,
    kTeethWhitenPanel = 392,
    kPupilDilationPanel = 393,
};

const UINT kRetouchCanvasId = 1115;
const UINT kRetouchUndoId = 1141;
const UINT kEnlargeRadioId = 1607, kShrinkRadioId = 1608;
const size_t kRetouchRadiusRow = 0, kRetouchStrengthRow = 1;

struct RetouchPanelSpec {
    SliderPanelSpec panel;
    int mode;  // the canvas mode (RetouchMode) without radios
    std::vector<const wchar_t*> tipsKeys;  // by variant
};

const RetouchPanelSpec* FindRetouchPanelSpec(UINT templateId);
const std::vector<RetouchPanelSpec>& RetouchPanelSpecs();

// The canvas mode the values choose: the chosen radio's, or the panel's.
int RetouchModeOf(const RetouchPanelSpec& spec, const PanelValues& values);
// The tips text key of a variant; the first for a variant it lacks.
const wchar_t* RetouchTipsKey(const RetouchPanelSpec& spec, int variant);
