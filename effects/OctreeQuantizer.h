// COctreeQuantizer: an optimal palette of up to 256 colours for a packed
// device-independent bitmap, by octree colour quantisation.
#pragma once

#include "imagelib/WinTypes.h"

#include <cstdint>
#include <vector>

// One tree node; a leaf stands for one palette colour. Sums and counts are
// 64 bits wide so that large pictures do not overflow them.
struct OctreeNode {
    BOOL isLeaf;
    UINT leafNumber;  // while the pixels are summed
    uint64_t pixelCount;
    uint64_t redSum, greenSum, blueSum, alphaSum;
    OctreeNode* children[8];
    OctreeNode* nextReducible;
};

class COctreeQuantizer {
public:
    // colorBits 1..8 (larger values, also negative ones, give 8); maxColors
    // below 16 builds a 16-colour tree whose leaves are merged on output.
    COctreeQuantizer(UINT maxColors, UINT colorBits);
    virtual ~COctreeQuantizer();
    COctreeQuantizer(const COctreeQuantizer&) = delete;
    COctreeQuantizer& operator=(const COctreeQuantizer&) = delete;

    // Counts every pixel of the packed bitmap (1, 4, 8 or 24 bits) into the
    // tree; FALSE for a null bitmap, another depth, a bad header or when
    // memory runs out.
    BOOL ProcessImage(const void* dib);
    // Writes the palette: leafCount entries, or outputMaxColors when fewer
    // were asked; entries past them keep the caller's values.
    void GetColorTable(RGBQUAD* out) const;
    UINT GetLeafCount() const { return leafCount; }

private:
    // Makes the missing nodes of a colour's path, then reduces the tree to
    // the limit; false when memory runs out.
    bool AddColor(BYTE r, BYTE g, BYTE b);
    // The leaf a colour falls in when the tree holds its path.
    const OctreeNode* LeafOf(BYTE r, BYTE g, BYTE b) const;
    OctreeNode* CreateNode(UINT level);
    bool ReduceTree();  // false when no inner node is left
    static void DeleteTree(OctreeNode*& node);
    static void GetPaletteColors(const OctreeNode* node, RGBQUAD* out, UINT& position, uint64_t* counts);
    static void NumberLeaves(OctreeNode* node, std::vector<OctreeNode*>& leaves);

    OctreeNode* root;
    UINT leafCount;
    OctreeNode* reducibleNodes[9];
    UINT maxColors;
    UINT outputMaxColors;
    UINT colorBits;
};
