// One step of a layer stack's undo history: what it did to which layer, and
// the saved layer states, images and canvas rectangles that take it back.
#pragma once

#include "LayerMatrix.h"
#include "framework/Afx.h"

#include <cstdint>
#include <vector>

class CDibImage;
class CLayer;
class CTextObject;

// A change of a picture made in place (a flip, a mirror, a quarter turn) that
// a known change takes back exactly: its undo step needs no copy of the
// picture. False, with the picture as it was, when it could not be made (a
// turn without memory for its new block).
typedef bool (*InPlaceChange)(CDibImage& image);

// Action flags of a record.
enum LayerUndoFlags {
    kUndoMatrix = 0x01,     // recorded with changes in place; no effect of their own
    kUndoBounds = 0x02,
    kUndoOpacity = 0x04,    // a text layer's alpha follows the restored opacity
    kUndoRotation = 0x10,
    kUndoImage = 0x40,      // the states carry the image layer's source
    kUndoText = 0x80,       // the states carry the text layer's text object
    kUndoAdd = 0x100,
    kUndoDelete = 0x200,
    kUndoReorder = 0x400,
    kUndoCanvas = 0x800,    // the background changed size
    kUndoInPlace = 0x1000   // with kUndoImage: the change ran on the saved image
                            // in place; undo and redo run the states' changes
};

// A layer as it was; the image and text object are counted in the stack.
class CLayerState {
public:
    LayerMatrix m_matrix;
    RECT m_rcBounds = {0, 0, 0, 0};
    int m_nOpacity = 255;
    float m_fScale = 1.0f;
    float m_fRotation = 0.0f;
    BOOL m_bVisible = TRUE;
    CDibImage* m_pImage = nullptr;
    CTextObject* m_pTextObject = nullptr;
    int m_nIndex = -1;          // old (before) and new (after) place of a reorder
    // With kUndoInPlace: the change that brings the image to this state
    // from the other one, and the image's count of important colours (which
    // the change clears) as it was.
    InPlaceChange m_pChange = nullptr;
    DWORD m_nClrImportant = 0;

    // Runs the change again on image and gives it the saved count back:
    // image then shows what it showed when this state was saved. False, with
    // image unchanged, when the change could not be made.
    bool RepeatChange(CDibImage& image) const;
};

// What a layer carried along by a change of the background saves: its
// place, not its picture or text.
constexpr int kCarriedFlags = kUndoMatrix | kUndoBounds | kUndoRotation;

// A layer above the background that followed its content: where it lay
// before and after. Not counted: the layer is in the stack whenever the
// record is undone or redone.
struct CarriedLayer {
    CLayer* layer = nullptr;
    CLayerState before;
    CLayerState after;
};

// A layer taken out of the stack and the index it had there.
struct TakenLayer {
    CLayer* layer = nullptr;
    int index = -1;
};

class CLayerUndoRecord {
public:
    CString m_strCaption;
    int m_nFlags = 0;
    int m_nIndex = -1;          // -1 for a change of a layer in place
    CLayer* m_pLayer = nullptr; // not counted
    CLayerState m_before;
    CLayerState m_after;
    RECT m_rcCanvasBefore = {0, 0, 0, 0};
    RECT m_rcCanvasAfter = {0, 0, 0, 0};
    // The layers above the background that followed a change of it.
    std::vector<CarriedLayer> m_carried;
    // The layers a merge took out of the stack, from the lowest up: put
    // back by its undo, taken out again by its redo. Held only by the record
    // while it is done, so deleted with it then.
    std::vector<TakenLayer> m_taken;
    // Set by the history when the record is pushed: names the state the
    // record leads to, never given to another record of that history.
    uint64_t m_nStamp = 0;
};
