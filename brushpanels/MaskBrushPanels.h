// The mask brush panels as data, and their pixel steps without windows:
// the colour magic wand (grey photo, colours painted back), the focus magic
// wand and soft focus (blurred photo, sharpness painted back; soft focus
// one disc at a time) and the restore brush (the photo before its last
// change painted back). Each is a slider panel spec (rows: brush size, then
// blur or feather) with what the canvas and the first change need. The
// window skeleton is win/MaskBrushPanelDlg.
#pragma once

#include "panels/SliderPanelRows.h"

class CDibImage;
class CEffectProcessor;

enum MaskBrushPanelId : UINT {
    kColorBecloudPanel = 389,
    kFocusMagicWandPanel = 319,
    kDreamStylePanel = 390,
    kRestoreBrushPanel = 405,
};

// What the working image becomes when the panel opens.
enum class FirstChange { None, Grey, Blur };
// How the brush size starts.
enum class BrushStart {
    EighthOfWidth,   // clamp(width / 8, 5, 256)
    HalfLargerSide,  // max(width, height) / 2, the soft focus's one disc
    Fixed,           // the row's default
};

struct MaskBrushPanelSpec {
    SliderPanelSpec panel;
    FirstChange change;
    BrushStart brushStart;
    int hardness;   // given to the canvas; kFeatherHardness: 10 minus row 1
    int dragPaint;  // 1 strokes; 0 one disc a press
    // The overlay is the photo before its last change, and Undo puts the
    // canvas's own copies back (the restore brush).
    bool restores;
};

const UINT kBrushCanvasId = 1530;
const UINT kBrushUndoId = 1141;
const int kFeatherHardness = -1;
const size_t kBrushSizeRow = 0, kSecondRow = 1;

const MaskBrushPanelSpec* FindMaskBrushPanelSpec(UINT templateId);
const std::vector<MaskBrushPanelSpec>& MaskBrushPanelSpecs();

// The brush size a panel opens with for a width x height photo.
int BrushSizeStart(const MaskBrushPanelSpec& spec, int width, int height);
// The hardness the canvas takes from the panel's values.
int BrushHardness(const MaskBrushPanelSpec& spec, const PanelValues& values);

// The first change on the working image: grey (8-bit, alpha kept) or
// blurred by `blur` pixels in place. False when the routine refused.
bool ApplyFirstChange(CEffectProcessor& processor, FirstChange change, int blur, CDibImage& work);

// A new blur: the source blurred again into the working image, whose alpha
// (the painted mask) stays. False, and nothing changed, when the copy or the
// blur failed. The working image keeps its address.
bool ReblurKeepingMask(CEffectProcessor& processor, const CDibImage& source, int blur, CDibImage& work);

// The OK merge: the overlay (the unchanged photo with its painted alpha)
// with the working image (the changed photo with its painted alpha) over
// it, in the working image's size, the two aligned at their bottom-left
// pixel as they were painted. The result replaces the working image (same
// address) only when every step succeeded. When the two have one size the
// merge is made in the overlay, which is then used up (left empty).
bool MergePainted(CEffectProcessor& processor, CDibImage& overlay, CDibImage& work);
