// The colour pen panel as data: its slider rows (size, hardness, opacity)
// and, for each of the four commands it serves (colour pen, hair colour,
// lip gloss, foundation), the rows' starting positions and the preset
// colours of its colour combo. The window is win/DlgStaubing.
#pragma once

#include "panels/SliderPanelRows.h"

#include <vector>

const UINT kColourPenPanel = 406;
const UINT kPenCanvasId = 1115, kPenComboId = 1615, kPenColourLabelId = 1405;
const UINT kPenBrushId = 1145, kPenEraserId = 1294, kPenUndoId = 1159, kPenApplyId = 1339;
const size_t kPenSizeRow = 0, kPenHardnessRow = 1, kPenOpacityRow = 2;

struct ColourPenMode {
    int positions[3];  // size, hardness, opacity
    std::vector<COLORREF> colours;  // 0x00BBGGRR, in combo order
};

const SliderPanelSpec& ColourPenPanelSpec();
// The mode's values (1 colour pen, 2 hair colour, 3 lip gloss, 4
// foundation); any other mode reads as the colour pen.
const ColourPenMode& ColourPenModeOf(int mode);
