// The direct image commands as rows: which road a command takes, when it is
// enabled, its undo caption and the operation it runs on the layer's copy,
// or, for a change that a known change takes back, on the layer's picture itself.
#pragma once

#include "document/ContentMap.h"
#include "document/LayerUndoRecord.h"
#include "framework/Afx.h"

class CDibImage;
class CEffectProcessor;

// Full: no picture ends it; closes the open panel and clears the tool.
// FullOpaque: the same, then a layer that is not opaque is made opaque.
// Layer: works on the active image layer and leaves panel and tool alone.
enum class DemoRoad { Full, FullOpaque, Layer };

// When the command is enabled, besides a background picture.
enum class DemoRule { Picture, Alpha, AlphaPalette, AnyAlpha };

// What a command does to a palette picture. Kept: it moves indices, or
// works on the palette where it changes every pixel of a true-colour picture
// too, and gives the colours it gives a true-colour copy. Entries: it works
// on the palette, which every pixel shows, where a true-colour picture
// changes only its selected pixels: with a selection the picture becomes
// true colour first, and takes its palette back when that holds the result.
// Made: it makes colours the palette cannot hold, or takes its range from
// every palette entry where a photo's pixels count, so the picture becomes
// true colour first, as a photo would be treated.
enum class DemoColours { Kept, Entries, Made };

struct DemoImageCommand {
    UINT id;
    DemoRoad road;
    DemoRule rule;
    DemoColours colours;
    const wchar_t* caption;     // literal, or the message key when keyed
    bool keyed;
    void (*apply)(CDibImage& image, CEffectProcessor& effects);
    // Instead of apply; with apply as well, only on a true-colour picture
    // without a selection, where the change takes itself back exactly.
    InPlaceChange inPlace = nullptr;
    InPlaceChange undo = nullptr;       // takes inPlace back; NULL when it takes itself back
    // Where the content of a picture width x height goes, for a command that
    // moves it: the layers above follow. NULL when nothing moves.
    ContentMap (*moves)(int width, int height) = nullptr;
};

// The row of a command id, or NULL.
const DemoImageCommand* FindImageCommand(UINT id);
