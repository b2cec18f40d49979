// The free-crop panel's rules without its window: the ratio presets of its
// list, which preset a frame's ratio is, how ratio terms, sizes and
// positions are read from the edits and shown in them, and what the panel's
// controls show for a state of the crop frame.
#pragma once

#include "framework/Afx.h"

// The list's items: the picture's own ratio first, the custom one last.
enum : int { kCropOwnRatio = 0, kCropGoldenRatio = 5, kCropCustomRatio = 10, kCropRatioCount = 11 };

struct CropRatioPreset {
    const wchar_t* text;  // null for the items named by a dialog-text key
    const wchar_t* key;   // the member; null for the literal items
    float first, second;  // the terms set (0 for the own and custom items)
    float recognised;     // what a frame's ratio is compared with
    const wchar_t* firstText;
    const wchar_t* secondText;
};

// The eleven items in list order.
const CropRatioPreset* CropRatioPresets();

// The item whose ratio is first / second: the picture's own ratio is
// compared first, then items 1 to 9; -1 when none lies within 0.001.
int RecognizeCropRatio(float first, float second, int pictureWidth, int pictureHeight);

// A ratio term as typed: a decimal number; none, 0 or less read as 1.
float ReadRatioTerm(const CString& text);
// A whole term as "%d", another with up to three decimals ("0.618", "8.5").
CString ShowRatioTerm(float term);
// A typed size or position as an integer: the leading number truncated and
// held inside the int range; 0 without one.
int ReadCropNumber(const CString& text);
// A frame size below 1 becomes 1.
int ClampCropSize(int value);
// A position inside [0, extent - 1].
int ClampCropPos(int value, int extent);

// The crop frame as the panel reads it back.
struct CropFrameState {
    int pictureWidth = 0, pictureHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
    float ratioFirst = 1.0f, ratioSecond = 1.0f;
    bool lock = false;
};

// What the synchronisation shows for a frame state, with the list on
// `item` and the scale box checked or not.
struct CropPanelShows {
    int item = -1;  // the list's item afterwards (-1: none selected)
    bool ratioShown = false;  // the ratio edits are rewritten with:
    CString ratioFirst, ratioSecond;
    bool lockChecked = false;
    CString x, y;
    bool sizeShown = false;  // the size edits are rewritten with:
    CString width, height;
};

CropPanelShows ShowCropFrame(const CropFrameState& frame, int item, bool scaleChecked);

// The two terms an item sets (false for the custom item or none).
bool CropRatioTerms(int item, int pictureWidth, int pictureHeight, float* first, float* second);
