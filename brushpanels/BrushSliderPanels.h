// The brush panels that stand on the slider panel skeleton, as data: the
// colour-key transparency panel (a tolerance row and a note) and the star
// filter (a size row, the star row and a note). Their canvases and clicks
// are their own classes' (win/); the specs carry no render call.
#pragma once

#include "panels/SliderPanelRows.h"

const SliderPanelSpec& ColorKeyPanelSpec();
const SliderPanelSpec& StarMirrorPanelSpec();
