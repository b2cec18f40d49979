// The octree quantizer grows its tree from the colours' first appearances
// found in bands and sums the pixels in bands: its palette must be the one a
// tree grown pixel by pixel in picture order gives, reductions included,
// with any number of threads.
#include "effects/OctreeQuantizer.h"
#include "imagelib/DibImage.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// The plain reference: every pixel walks down in turn, and whenever the
// leaves outnumber the limit the latest inner node of the deepest level is
// merged into a leaf.
class PlainOctree {
public:
    PlainOctree(UINT maxColors, UINT bits) : m_max(std::max(maxColors, 16u)), m_bits(std::min(bits, 8u)) {}

    void Add(const RGBQUAD& c)
    {
        std::unique_ptr<Node>* slot = &m_root;
        for (UINT level = 0;; level++) {
            if (!*slot) {
                *slot = std::make_unique<Node>();
                if (level == m_bits) {
                    (*slot)->leaf = true;
                    m_leaves++;
                } else {
                    (*slot)->next = m_reducible[level];
                    m_reducible[level] = slot->get();
                }
            }
            Node& node = **slot;
            if (node.leaf) {
                const uint64_t add[5] = {1, c.rgbRed, c.rgbGreen, c.rgbBlue, c.rgbReserved};
                for (int i = 0; i < 5; i++) node.sums[i] += add[i];
                break;
            }
            const int mask = 0x80 >> level;
            slot = &node.child[((c.rgbRed & mask) ? 4 : 0) | ((c.rgbGreen & mask) ? 2 : 0) | ((c.rgbBlue & mask) ? 1 : 0)];
        }
        while (m_leaves > m_max && Reduce()) {
        }
    }

    // The leaves' mean colours in tree order.
    std::vector<RGBQUAD> Table() const
    {
        std::vector<RGBQUAD> out;
        Collect(m_root.get(), out);
        return out;
    }

private:
    struct Node {
        bool leaf = false;
        uint64_t sums[5] = {};  // pixels, red, green, blue, alpha
        std::unique_ptr<Node> child[8];
        Node* next = nullptr;
    };

    bool Reduce()
    {
        int level = int(m_bits) - 1;
        while (level > 0 && !m_reducible[level]) level--;
        Node* node = level >= 0 ? m_reducible[level] : nullptr;
        if (!node) return false;
        m_reducible[level] = node->next;
        UINT merged = 0;
        for (std::unique_ptr<Node>& child : node->child) {
            if (!child) continue;
            for (int i = 0; i < 5; i++) node->sums[i] += child->sums[i];
            child.reset();
            merged++;
        }
        node->leaf = true;
        m_leaves -= merged - 1;
        return true;
    }

    static void Collect(const Node* node, std::vector<RGBQUAD>& out)
    {
        if (!node) return;
        if (node->leaf) {
            const uint64_t n = node->sums[0];
            out.push_back(RGBQUAD{BYTE(node->sums[3] / n), BYTE(node->sums[2] / n), BYTE(node->sums[1] / n),
                                  BYTE(node->sums[4] / n)});
            return;
        }
        for (const std::unique_ptr<Node>& child : node->child) Collect(child.get(), out);
    }

    std::unique_ptr<Node> m_root;
    Node* m_reducible[9] = {};
    UINT m_max, m_bits, m_leaves = 0;
};

struct OctreeCase {
    DWORD w, h;
    WORD bpp;
    UINT maxColors, bits;
};

// Photo-like 24-bit pictures (shading with grain, so that colours keep
// appearing down the picture and the tree is reduced often) and palette
// pictures with alpha in their entries.
const OctreeCase kCases[] = {
    {120, 90, 24, 256, 7}, {120, 90, 24, 256, 8}, {61, 203, 24, 40, 5}, {200, 1, 24, 16, 8},
    {1, 150, 24, 256, 3},  {77, 50, 8, 64, 8},    {33, 70, 4, 16, 2},   {90, 40, 1, 256, 1},
};

std::unique_ptr<CDibImage> MakeOctreePicture(const OctreeCase& c, uint32_t seed)
{
    std::mt19937 random(seed);
    auto img = std::make_unique<CDibImage>(c.w, c.h, c.bpp);
    if (c.bpp <= 8) {
        for (DWORD i = 0; i < img->GetNumColors(); i++)
            img->SetPaletteColor(BYTE(i), RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), BYTE(random())});
    }
    for (DWORD y = 0; y < c.h; y++) {
        for (DWORD x = 0; x < c.w; x++) {
            if (c.bpp <= 8) {
                img->SetPixelIndex(LONG(x), LONG(y), BYTE(random()));
                continue;
            }
            const int grain = int(random() % 24);
            const RGBQUAD q = {BYTE((x * 255 / c.w + grain) & 255), BYTE((y * 255 / c.h + grain) & 255),
                               BYTE((x * y / 7 + 3 * grain) & 255), 0};
            img->SetPixelColor(LONG(x), LONG(y), q, false);
        }
    }
    return img;
}

TEST(OctreeBands, PaletteOfThePixelByPixelTreeWithAnyNumberOfThreads)
{
    uint32_t seed = 1;
    for (const OctreeCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " x " << c.bpp << ", " << c.maxColors << " colours, "
                                        << c.bits << " bits");
        const std::unique_ptr<CDibImage> img = MakeOctreePicture(c, seed++);
        PlainOctree plain(c.maxColors, c.bits);
        for (DWORD y = 0; y < c.h; y++)
            for (DWORD x = 0; x < c.w; x++) plain.Add(img->GetPixelColor(LONG(x), LONG(y)));
        const std::vector<RGBQUAD> expected = plain.Table();
        ASSERT_LE(expected.size(), std::max(c.maxColors, 16u));
        for (const int threads : {1, 3, 64}) {
            workerpool::ScopedThreads forced(threads);
            COctreeQuantizer q(c.maxColors, c.bits);
            ASSERT_TRUE(q.ProcessImage(img->GetDIB()));
            ASSERT_EQ(q.GetLeafCount(), expected.size()) << threads << " threads";
            std::vector<RGBQUAD> table(expected.size());
            q.GetColorTable(table.data());
            for (size_t i = 0; i < table.size(); i++) {
                const RGBQUAD& a = table[i];
                const RGBQUAD& b = expected[i];
                EXPECT_TRUE(a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue &&
                            a.rgbReserved == b.rgbReserved)
                    << "entry " << i << " with " << threads << " threads";
            }
        }
    }
}

}  // namespace
