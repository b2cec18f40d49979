// Octree colour quantisation: every pixel walks colorBits levels down the
// tree; whenever the leaves outnumber the limit the most recently made inner
// node of the deepest level is merged into a leaf. The pixels are read in
// bands on the worker pool; the tree grows on the calling thread.
#include "OctreeQuantizer.h"

#include "imagelib/DibRows.h"
#include "imagelib/WorkProgress.h"
#include "imagelib/WorkerPool.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>

// Builds the palette in two passes over the bitmap, with one tree as the shared state.
// ProcessImage first collects the distinct colour paths and feeds them to AddColor, which makes
// the nodes and calls ReduceTree while there are too many leaves. Once the shape is final, the
// leaves are numbered and the pixels summed into them. GetColorTable then turns the sums of each
// leaf into an average colour; it needs a ProcessImage that returned TRUE, since it divides by the
// leaf's pixel count. Nothing resets the tree, so a second picture adds to the first.
COctreeQuantizer::COctreeQuantizer(UINT maxColors_, UINT colorBits_)
    : root(nullptr), leafCount(0), maxColors(maxColors_ < 16 ? 16 : maxColors_), outputMaxColors(maxColors_),
      colorBits(colorBits_ > 7 ? 8 : colorBits_)
{
    for (OctreeNode*& list : reducibleNodes) list = nullptr;
}

COctreeQuantizer::~COctreeQuantizer() { DeleteTree(root); }

OctreeNode* COctreeQuantizer::CreateNode(UINT level)
{
    // Zeroed memory gives a node with no children, empty sums and isLeaf false. DeleteTree
    // releases it with free to match.
    OctreeNode* node = static_cast<OctreeNode*>(calloc(1, sizeof(OctreeNode)));
    if (!node) return nullptr;
    if (level == colorBits) {
        node->isLeaf = TRUE;
        leafCount++;
    } else {
        // Pushing at the head keeps the list newest first, the order in which ReduceTree takes the
        // nodes.
        node->nextReducible = reducibleNodes[level];
        reducibleNodes[level] = node;
    }
    return node;
}

namespace {

// The child a colour goes to below a node of the given level.
int ChildIndex(BYTE r, BYTE g, BYTE b, UINT level)
{
    // Level 0 looks at the top bit. For the colour 200, 100, 50 level 0 gives 4 (only red has
    // 0x80), level 1 gives 4 + 2 = 6 and level 2 gives 2 + 1 = 3.
    const BYTE mask = BYTE(0x80 >> level);
    return ((r & mask) ? 4 : 0) | ((g & mask) ? 2 : 0) | ((b & mask) ? 1 : 0);
}

} // namespace

bool COctreeQuantizer::AddColor(BYTE r, BYTE g, BYTE b)
{
    OctreeNode** slot = &root;
    for (UINT level = 0;; level++) {
        // slot is the address of the link, so a new node is hooked in as it is made. On failure
        // the partial path stays reachable from root and the destructor frees it.
        if (!*slot && !(*slot = CreateNode(level))) return false;
        if ((*slot)->isLeaf) break;
        slot = &(*slot)->children[ChildIndex(r, g, b, level)];
    }
    // One merge may not be enough: a node with a single child becomes a leaf without lowering the
    // count.
    while (leafCount > maxColors && ReduceTree()) {
    }
    return true;
}

const OctreeNode* COctreeQuantizer::LeafOf(BYTE r, BYTE g, BYTE b) const
{
    const OctreeNode* node = root;
    // No null check is needed for a colour that went through AddColor: later merges shorten its
    // path but never break it.
    for (UINT level = 0; !node->isLeaf; level++) node = node->children[ChildIndex(r, g, b, level)];
    return node;
}

bool COctreeQuantizer::ReduceTree()
{
    int level = int(colorBits) - 1;
    while (level > 0 && !reducibleNodes[level]) level--;
    // All deeper lists are empty here, so the children of this node are leaves.
    OctreeNode* node = level >= 0 ? reducibleNodes[level] : nullptr;
    if (!node) return false;
    reducibleNodes[level] = node->nextReducible;
    UINT merged = 0;
    for (OctreeNode*& child : node->children) {
        if (!child) continue;
        // While the first picture grows the tree these sums are still zero; they matter when
        // another picture is added to a filled tree.
        node->pixelCount += child->pixelCount;
        node->redSum += child->redSum;
        node->greenSum += child->greenSum;
        node->blueSum += child->blueSum;
        node->alphaSum += child->alphaSum;
        DeleteTree(child);
        merged++;
    }
    node->isLeaf = TRUE;
    // The children go and the node itself becomes a leaf: merging 3 of 17 leaves leaves 17 - 2 =
    // 15.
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

void COctreeQuantizer::NumberLeaves(OctreeNode* node, std::vector<OctreeNode*>& leaves)
{
    if (!node) return;
    if (node->isLeaf) {
        // The number is the leaf's index in the vector and locates its block of sums in
        // ProcessImage.
        node->leafNumber = UINT(leaves.size());
        leaves.push_back(node);
        return;
    }
    for (OctreeNode* child : node->children) NumberLeaves(child, leaves);
}

namespace {

// The pixels of a packed bitmap of 1, 4, 8 or 24 bits as colours.
struct PackedPixels {
    const BYTE* pixels;
    size_t stride;
    WORD bits;
    const RGBQUAD* palette;
    DWORD entries;

    RGBQUAD At(LONG x, LONG y) const
    {
        const BYTE* row = pixels + size_t(y) * stride;
        RGBQUAD c = {0, 0, 0, 0};
        if (bits == 24) {
            c.rgbBlue = row[size_t(x) * 3];
            c.rgbGreen = row[size_t(x) * 3 + 1];
            c.rgbRed = row[size_t(x) * 3 + 2];
        } else {
            // An index past the palette names black, as GetPaletteColor gives it.
            const BYTE index = dibrows::RawIndex(row, x, bits);
            if (index < entries) memcpy(&c, palette + index, sizeof(c));
        }
        return c;
    }
};

} // namespace

BOOL COctreeQuantizer::ProcessImage(const void* dib)
{
    if (!dib) return FALSE;
    BITMAPINFOHEADER head;
    memcpy(&head, dib, sizeof(head));
    const WORD bits = head.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return FALSE;
    // Top-down bitmaps, which have a negative height, are refused here.
    if (head.biWidth <= 0 || head.biHeight <= 0 || head.biSize < sizeof(head) || head.biClrUsed > 256)
        return FALSE;
    const BYTE* base = static_cast<const BYTE*>(dib);
    // Rows are padded to 4-byte words: 5 pixels of 24 bits are 120 bits, so (120 + 31) / 32 = 4
    // words, or 16 bytes.
    const PackedPixels px = {base + head.biSize + size_t(head.biClrUsed) * 4,
                             ((size_t(head.biWidth) * bits + 31) / 32) * 4, bits,
                             reinterpret_cast<const RGBQUAD*>(base + sizeof(head)), head.biClrUsed};
    const LONG w = head.biWidth;

    // The tree's shape depends only on the order in which the paths of the
    // colours first appear, the sums in a leaf on nothing but its pixels:
    // bands find the first appearances, the tree grows from them in picture
    // order, and bands then sum the pixels into the leaves.
    const UINT shift = 8 - colorBits, mask = (1u << colorBits) - 1;
    // Packs the top colorBits bits of each channel into one index. With 7 bits, 200, 100, 50
    // become 100, 50, 25 and the index is 100 * 16384 + 50 * 128 + 25 = 1644825.
    const auto path = [&](const RGBQUAD& c) {
        return UINT(c.rgbRed >> shift) << (2 * colorBits) | UINT(c.rgbGreen >> shift) << colorBits |
               UINT(c.rgbBlue >> shift);
    };
    // Takes one channel back out of a path (2 red, 1 green, 0 blue) with the dropped low bits as
    // zero. The tree never looks at those bits, so the colour reaches the same leaf.
    const auto top = [&](UINT p, int channel) { return BYTE((p >> (channel * colorBits) & mask) << shift); };
    const size_t paths = size_t(1) << (3 * colorBits);
    std::map<LONG, std::vector<UINT>> firstSeen;  // by band, each in picture order
    std::mutex lock;
    // Each pass reports its rows; the second, which reads more for each
    // pixel, takes about three fifths of the time.
    const LONG h = head.biHeight;
    const workerpool::RowsDoneFn rowsDone = [h](LONG rows) { ReportWorkShare(uint64_t(rows), uint64_t(h)); };
    try {
        {
            ScopedProgressPart firstPass(0, 40);
            workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
                // Marks and list belong to this call alone, so the pixel loop needs no lock.
                std::vector<bool> seen(paths);
                std::vector<UINT> order;
                for (LONG y = first; y < end; y++) {
                    for (LONG x = 0; x < w; x++) {
                        const UINT p = path(px.At(x, y));
                        if (seen[p]) continue;
                        seen[p] = true;
                        order.push_back(p);
                    }
                }
                const std::lock_guard<std::mutex> hold(lock);
                // The key is the band's first row, so the map runs in picture order whichever band
                // finishes first.
                firstSeen.emplace(first, std::move(order));
                return true;
            }, rowsDone);
        }
        // Several bands can list the same path; these marks let only its first appearance in the
        // picture reach AddColor.
        std::vector<bool> seen(paths);
        for (const auto& band : firstSeen) {
            for (const UINT p : band.second) {
                if (seen[p]) continue;
                seen[p] = true;
                if (!AddColor(top(p, 2), top(p, 1), top(p, 0))) return FALSE;
            }
        }
        // The leaf of every path the picture has, read without walking.
        std::vector<OctreeNode*> leaves;
        // Numbering waits until growth has ended, because a merge frees leaves the vector would
        // still point to.
        NumberLeaves(root, leaves);
        // The table starts uninitialised. Only paths in firstSeen are filled in, and the second
        // pass reads the same pixels, so it looks up no others.
        const std::unique_ptr<UINT[]> leafOfPath(new UINT[paths]);
        for (const auto& band : firstSeen)
            for (const UINT p : band.second) leafOfPath[p] = LeafOf(top(p, 2), top(p, 1), top(p, 0))->leafNumber;
        ScopedProgressPart secondPass(40, 100);
        workerpool::ForEachBand(0, h, [&](LONG first, LONG end) {
            std::vector<uint64_t> sums(leaves.size() * 5);
            for (LONG y = first; y < end; y++) {
                for (LONG x = 0; x < w; x++) {
                    const RGBQUAD c = px.At(x, y);
                    uint64_t* sum = &sums[size_t(leafOfPath[path(c)]) * 5];
                    sum[0]++;
                    sum[1] += c.rgbRed;
                    sum[2] += c.rgbGreen;
                    sum[3] += c.rgbBlue;
                    sum[4] += c.rgbReserved;
                }
            }
            // Bands may get here in any order, since the additions give the same totals.
            const std::lock_guard<std::mutex> hold(lock);
            for (OctreeNode* leaf : leaves) {
                const uint64_t* sum = &sums[size_t(leaf->leafNumber) * 5];
                leaf->pixelCount += sum[0];
                leaf->redSum += sum[1];
                leaf->greenSum += sum[2];
                leaf->blueSum += sum[3];
                leaf->alphaSum += sum[4];
            }
            return true;
        }, rowsDone);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

void COctreeQuantizer::GetPaletteColors(const OctreeNode* node, RGBQUAD* out, UINT& position, uint64_t* counts)
{
    if (!node) return;
    if (node->isLeaf) {
        // After a successful ProcessImage n is not zero, as each leaf lies on the path of at least
        // one counted pixel. The divisions round down.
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
    // Here maxColors equals outputMaxColors, so the tree has no more leaves than were asked for
    // and out needs room for that many.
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
        // Splits the leaves into m runs of neighbours in tree order. With 8 leaves and 3 colours
        // the runs are 0-1, 2-4 and 5-7. As m is below l no run is empty, so total is not zero.
        for (uint64_t i = j * l / m; i < (j + 1) * l / m; i++) {
            // Weighting by pixels keeps the true mean: red 100 from 3 pixels and 200 from 1 give
            // 500 / 4 = 125.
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
