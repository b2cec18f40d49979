// Octree colour quantisation: every pixel walks colorBits levels down the
// tree; whenever the leaves outnumber the limit the most recently made inner
// node of the deepest level is merged into a leaf.
#include "OctreeQuantizer.h"

#include <cstdlib>
#include <cstring>

COctreeQuantizer::COctreeQuantizer(UINT maxColors_, UINT colorBits_)
    : root(nullptr), leafCount(0), maxColors(maxColors_ < 16 ? 16 : maxColors_), outputMaxColors(maxColors_),
      colorBits(colorBits_ > 7 ? 8 : colorBits_)
{
    for (OctreeNode*& list : reducibleNodes) list = nullptr;
}

COctreeQuantizer::~COctreeQuantizer() { DeleteTree(root); }

OctreeNode* COctreeQuantizer::CreateNode(UINT level)
{
    OctreeNode* node = static_cast<OctreeNode*>(calloc(1, sizeof(OctreeNode)));
    if (!node) return nullptr;
    if (level == colorBits) {
        node->isLeaf = TRUE;
        leafCount++;
    } else {
        node->nextReducible = reducibleNodes[level];
        reducibleNodes[level] = node;
    }
    return node;
}

bool COctreeQuantizer::AddColor(BYTE r, BYTE g, BYTE b, BYTE a)
{
    OctreeNode** slot = &root;
    for (UINT level = 0;; level++) {
        if (!*slot && !(*slot = CreateNode(level))) return false;
        OctreeNode* node = *slot;
        if (node->isLeaf) {
            node->pixelCount++;
            node->redSum += r;
            node->greenSum += g;
            node->blueSum += b;
            node->alphaSum += a;
            return true;
        }
        const BYTE mask = BYTE(0x80 >> level);
        const int index = ((r & mask) ? 4 : 0) | ((g & mask) ? 2 : 0) | ((b & mask) ? 1 : 0);
        slot = &node->children[index];
    }
}

bool COctreeQuantizer::ReduceTree()
{
    int level = int(colorBits) - 1;
    while (level > 0 && !reducibleNodes[level]) level--;
    OctreeNode* node = level >= 0 ? reducibleNodes[level] : nullptr;
    if (!node) return false;
    reducibleNodes[level] = node->nextReducible;
    UINT merged = 0;
    for (OctreeNode*& child : node->children) {
        if (!child) continue;
        node->pixelCount += child->pixelCount;
        node->redSum += child->redSum;
        node->greenSum += child->greenSum;
        node->blueSum += child->blueSum;
        node->alphaSum += child->alphaSum;
        DeleteTree(child);
        merged++;
    }
    node->isLeaf = TRUE;
    leafCount -= merged - 1;
    return true;
}

void COctreeQuantizer::DeleteTree(OctreeNode*& node)
{
    if (!node) return;
    for (OctreeNode*& child : node->children) DeleteTree(child);
    free(node);
    node = nullptr;
}

BYTE COctreeQuantizer::GetPixelIndex(const BYTE* row, LONG x, WORD bits)
{
    if (bits == 8) return row[x];
    if (bits == 4) return (x & 1) ? BYTE(row[x >> 1] & 0x0F) : BYTE(row[x >> 1] >> 4);
    return BYTE((row[x >> 3] >> (7 - (x & 7))) & 1);
}

BOOL COctreeQuantizer::ProcessImage(const void* dib)
{
    if (!dib) return FALSE;
    BITMAPINFOHEADER head;
    memcpy(&head, dib, sizeof(head));
    const WORD bits = head.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return FALSE;
    if (head.biWidth <= 0 || head.biHeight <= 0 || head.biSize < sizeof(head) || head.biClrUsed > 256)
        return FALSE;
    const BYTE* base = static_cast<const BYTE*>(dib);
    const RGBQUAD* palette = reinterpret_cast<const RGBQUAD*>(base + sizeof(head));
    const BYTE* pixels = base + head.biSize + size_t(head.biClrUsed) * 4;
    const size_t stride = ((size_t(head.biWidth) * bits + 31) / 32) * 4;
    for (LONG y = 0; y < head.biHeight; y++) {
        const BYTE* row = pixels + size_t(y) * stride;
        for (LONG x = 0; x < head.biWidth; x++) {
            RGBQUAD c = {0, 0, 0, 0};
            if (bits == 24) {
                c.rgbBlue = row[size_t(x) * 3];
                c.rgbGreen = row[size_t(x) * 3 + 1];
                c.rgbRed = row[size_t(x) * 3 + 2];
            } else {
                // An index past the palette names black, as GetPaletteColor gives it.
                const BYTE index = GetPixelIndex(row, x, bits);
                if (index < head.biClrUsed) memcpy(&c, palette + index, sizeof(c));
            }
            if (!AddColor(c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved)) return FALSE;
            while (leafCount > maxColors && ReduceTree()) {
            }
        }
    }
    return TRUE;
}

void COctreeQuantizer::GetPaletteColors(const OctreeNode* node, RGBQUAD* out, UINT& position, uint64_t* counts)
{
    if (!node) return;
    if (node->isLeaf) {
        const uint64_t n = node->pixelCount;
        out[position].rgbRed = BYTE(node->redSum / n);
        out[position].rgbGreen = BYTE(node->greenSum / n);
        out[position].rgbBlue = BYTE(node->blueSum / n);
        out[position].rgbReserved = BYTE(node->alphaSum / n);
        if (counts) counts[position] = n;
        position++;
        return;
    }
    for (const OctreeNode* child : node->children) GetPaletteColors(child, out, position, counts);
}

void COctreeQuantizer::GetColorTable(RGBQUAD* out) const
{
    if (!out) return;
    UINT position = 0;
    if (outputMaxColors >= 16) {
        GetPaletteColors(root, out, position, nullptr);
        return;
    }
    RGBQUAD leaves[16];
    uint64_t counts[16];
    if (leafCount > 16) return;
    GetPaletteColors(root, leaves, position, counts);
    if (outputMaxColors >= leafCount) {
        memcpy(out, leaves, sizeof(RGBQUAD) * leafCount);
        return;
    }
    const uint64_t m = outputMaxColors, l = leafCount;
    for (uint64_t j = 0; j < m; j++) {
        uint64_t sum[4] = {0, 0, 0, 0}, total = 0;
        for (uint64_t i = j * l / m; i < (j + 1) * l / m; i++) {
            sum[0] += leaves[i].rgbRed * counts[i];
            sum[1] += leaves[i].rgbGreen * counts[i];
            sum[2] += leaves[i].rgbBlue * counts[i];
            sum[3] += leaves[i].rgbReserved * counts[i];
            total += counts[i];
        }
        out[j].rgbRed = BYTE(sum[0] / total);
        out[j].rgbGreen = BYTE(sum[1] / total);
        out[j].rgbBlue = BYTE(sum[2] / total);
        out[j].rgbReserved = BYTE(sum[3] / total);
    }
}
