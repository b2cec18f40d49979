// The cut-out panels as data, and their OK without windows: the cut-out
// (the brush makes the photo transparent, the eraser brings it back) and
// the mask cut-out (the brush paints a red mask of what to keep). Each is
// a slider panel spec (rows: radius, feather) with the canvas kind and
// what its brush and eraser buttons set. The window skeleton is
// win/CutoutPanelDlg.
#pragma once

#include "panels/SliderPanelRows.h"

enum CutoutPanelId : UINT {
    kHighCutoutPanel = 409,
    kHighMaskCutoutPanel = 410,
};

// What a tool button gives the canvas: the stamp's tool and the erase mode.
struct CutoutToolSetting {
    int tool, eraseMode;
};

struct CutoutPanelSpec {
    SliderPanelSpec panel;
    int kind;  // the canvas kind (CCutoutCanvas::Kind)
    CutoutToolSetting brush, eraser;
    const wchar_t* brushIcon;
};

const UINT kCutoutCanvasId = 1115;
const UINT kCutoutBrushId = 1344, kCutoutEraserId = 1353;
const size_t kCutoutRadiusRow = 0, kCutoutFeatherRow = 1;

const CutoutPanelSpec* FindCutoutPanelSpec(UINT templateId);
const std::vector<CutoutPanelSpec>& CutoutPanelSpecs();

// The committed picture of a cut-out panel, made in `work` (same address):
// the cut-out crops it to its non-transparent pixels; the mask cut-out
// makes it the source with the mask's share of its alpha, cropped to the
// mask. False, and `work` as it was, when a copy or crop failed.
bool MakeCutoutResult(const CutoutPanelSpec& spec, const CDibImage& source, const CDibImage& mask, CDibImage& work);
