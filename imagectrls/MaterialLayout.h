// Where the material browser's groups, headers, cells and group buttons lie
// (content coordinates: y from the top of the scrolled content) and what a
// point hits.
#pragma once

#include "GridAxis.h"
#include "MaterialModel.h"

enum MaterialHit { kMaterialNothing = -1, kMaterialHeader = 1, kMaterialItem = 2, kMaterialButton = 3 };

struct MaterialLayout {
    static constexpr GridAxis kAcross = {4, 74, 5};
    static constexpr GridAxis kDown = {26 + 2, 56, 4};  // from the group's top
    static constexpr int kTopMargin = 2;
    static constexpr int kHeaderHeight = 26;
    static constexpr int kGroupGap = 2;
    static constexpr int kButtonHeight = 23;
    static constexpr int kAboveButton = 20;
    static constexpr int kBelowButton = 20;
    static constexpr int kEdgeZone = 56;

    int columns = 2;
    int visibleRows = 1;
    int scrollMax = 0;  // the vertical range is 0..scrollMax with a page of the client height

    // Places every group's header and group rectangle.
    void Lay(MaterialModel& model, int clientWidth, int clientHeight);
    // Cell of item k (0-based inside the group).
    CRect Cell(const MaterialGroup& g, int k) const;
    // The full-width strip of the group button.
    CRect ButtonStrip(const MaterialGroup& g) const;
    // The button itself, one frame of the button picture wide, centred.
    CRect Button(const MaterialGroup& g, int frameWidth) const;
    // Groups in display order, the last match winning.
    int HitTest(const MaterialModel& model, CPoint pt, MaterialGroup*& group, MaterialItem*& item) const;
    // The scroll position that brings display index `index` into the middle
    // of a client `clientHeight` high; -1 when no group holds it.
    int RevealPosition(const MaterialModel& model, int index, int clientHeight) const;
};
