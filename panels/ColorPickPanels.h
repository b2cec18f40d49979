// The two colour-picking panels as data: keep my colour (colours near the
// picked one keep their colour, the rest drains toward grey) and replace
// colour (colours near the picked one get their hue turned). Three slider
// rows each, an instruction, the replace panel's tips button, and the
// render call from the rows' positions and the reference colour.
#pragma once

#include "BeforeAfterRules.h"
#include "PanelStrip.h"

class CDibImage;
class CEffectProcessor;

struct ColorPickRow {
    UINT slider, edit, label;
    const wchar_t* labelMember;
    int min, max, page, def;
};

constexpr int kColorPickRows = 3;

// Source to working image; false when a copy or the routine failed.
using ColorPickRenderFn = bool (*)(CEffectProcessor& processor, const CDibImage& source, CDibImage& work,
                                   const int (&positions)[kColorPickRows], const ReferenceColor& reference);

struct ColorPickPanelSpec {
    UINT templateId;
    const wchar_t* resourceName;
    StripMetrics metrics;
    ColorPickRow rows[kColorPickRows];
    UINT noteId;
    const wchar_t* noteMember;
    int noteWidth;
    UINT tipsId;  // 0: no tips button
    const wchar_t* tipsMember;
    ColorPickRenderFn render;
};

enum : UINT { kMyColorPanel = 397, kReplaceColorPanel = 396 };

// The spec of a template id; null for another id.
const ColorPickPanelSpec* FindColorPickSpec(UINT templateId);
