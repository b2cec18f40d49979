#include "MaskBrushPanels.h"

#include "effects/EffectProcessor.h"
#include "effects/OverRule.h"
#include "effects/PixelLoop.h"
#include "imagelib/DibImage.h"
#include "imagelib/WorkerPool.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

const ValueFormat W = ValueFormat::Whole;
const int L5 = kLabelOffset;

// The rows' common parts: ids, label member, range, page and default.
SliderRowSpec BrushRow(int max, int def, int labelWidth)
{
    return {1228, 1473, 1082, L"m_static1", 1, max, 5, def, W, labelWidth, L5, 30};
}
SliderRowSpec SecondRow(int def, int labelWidth)
{
    return {1364, 1481, 1083, L"m_static2", 1, 10, 1, def, W, labelWidth, L5, 30};
}

SliderPanelSpec Panel(UINT id, const wchar_t* name, StripMetrics metrics, std::vector<SliderRowSpec> rows,
                      std::vector<ExtraSpec> extras)
{
    SliderPanelSpec spec{id, name, metrics, 0, kBrushUndoId, L"m_undo", L"m_cancel", std::move(rows), std::move(extras)};
    return spec;
}

bool HasPixels(const CDibImage& picture) { return picture.IsValid(); }

bool AllAre(const BYTE* p, size_t n, BYTE v) { return std::all_of(p, p + n, [v](BYTE b) { return b == v; }); }

// Row y of a 24-bit or 8-bit picture as 24-bit colours, as GetPixelColor
// reads them; false for other depths.
class ColourRows {
public:
    explicit ColourRows(const CDibImage& picture) : m_picture(picture)
    {
        if (picture.GetBpp() == 8)
            for (int i = 0; i < 256; ++i) m_palette[i] = picture.GetPaletteColor(BYTE(i));
    }
    bool Readable() const { return m_picture.GetBpp() == 24 || m_picture.GetBpp() == 8; }
    void Read(LONG y, BYTE* out) const
    {
        const BYTE* row = m_picture.GetBits(DWORD(y));
        const size_t w = m_picture.GetWidth();
        if (m_picture.GetBpp() == 24) {
            memcpy(out, row, w * 3);
            return;
        }
        for (size_t x = 0; x < w; ++x, out += 3) {
            const RGBQUAD& c = m_palette[row[x]];
            out[0] = c.rgbBlue;
            out[1] = c.rgbGreen;
            out[2] = c.rgbRed;
        }
    }

private:
    const CDibImage& m_picture;
    RGBQUAD m_palette[256] = {};
};

// The merge of two pictures of one size, both with alpha, into the overlay
// itself, row by row on every core (a fresh copy of a whole photo costs
// more than the merge). Where the working picture is opaque (everywhere
// nothing was painted, in a photo without transparency) the over rule gives
// its pixel: such a row is copied straight (through the palette of a grey
// one) into a 24-bit overlay. The other rows take the rule pixel by pixel.
// The overlay ends as the whole composite of the working picture over it.
void MergeByRows(CDibImage& overlay, const CDibImage& work)
{
    const PixelReader over(work);
    PixelWriter under(overlay);
    const size_t w = work.GetWidth();
    const BYTE* topPlane = work.AlphaGetBits();
    BYTE* outPlane = overlay.AlphaGetBits();
    const ColourRows colours(work);
    const bool straight = colours.Readable() && under.IsRaw();
    const auto rows = [&](LONG first, LONG end) {
        for (LONG y = first; y < end; ++y) {
            const BYTE* top = topPlane + size_t(y) * w;
            BYTE* out = outPlane + size_t(y) * w;
            if (straight && AllAre(top, w, 255)) {
                colours.Read(y, under.RowAt(0, y));
                memset(out, 255, w);
                continue;
            }
            for (size_t x = 0; x < w; ++x) {
                const int a = top[x];
                if (a == 0) continue;
                RGBQUAD u = under.Get(LONG(x), y);
                int b = out[x];
                LayOver(over.Get(LONG(x), y), a, u, b);
                under.Set(LONG(x), y, u);
                out[x] = BYTE(b);
            }
        }
        return true;
    };
    // A picture written through its palette is written by one thread.
    const LONG h = LONG(work.GetHeight());
    if (under.IsRaw()) workerpool::ForEachBand(0, h, rows);
    else rows(0, h);
}

}  // namespace

const std::vector<MaskBrushPanelSpec>& MaskBrushPanelSpecs()
{
    static const std::vector<MaskBrushPanelSpec> specs = [] {
        std::vector<MaskBrushPanelSpec> all;
        all.push_back({Panel(kColorBecloudPanel, L"IDD_COLORBECLOUD", {17, 190, 31, 0, 432, 38, 230, 38},
                             {BrushRow(256, 60, 60)},
                             {{ExtraKind::Note, 1083, L"m_static3", 0, 270}, {ExtraKind::Tips, 1531, L"m_static2", 240, 20}}),
                       FirstChange::Grey, BrushStart::EighthOfWidth, 3, 1, false});
        all.push_back({Panel(kFocusMagicWandPanel, L"IDD_FOCUSMAGICWAND", {25, 115, 12, 0, 574, 76, 440, 76},
                             {BrushRow(256, 60, 85), SecondRow(6, 85)},
                             {{ExtraKind::Note, 1405, L"m_static5", 0, 260}, {ExtraKind::Tips, 1531, L"m_static4", 235, 20}}),
                       FirstChange::Blur, BrushStart::EighthOfWidth, 3, 1, false});
        MaskBrushPanelSpec dream{Panel(kDreamStylePanel, L"IDD_DREAMSTYLE", {10, 181, 12, 0, 350, 76, 250, 76},
                                       {BrushRow(1, 1, 85), SecondRow(8, 85)},
                                       {{ExtraKind::Note, 1084, L"m_static4", 0, 270},
                                        {ExtraKind::Tips, 1531, L"m_static3", 245, 20}}),
                                 FirstChange::Blur, BrushStart::HalfLargerSide, 5, 0, false};
        dream.panel.halfSideRow = int(kBrushSizeRow);
        all.push_back(dream);
        all.push_back({Panel(kRestoreBrushPanel, L"IDD_RESTOREBRUSH", {25, 115, 12, 0, 574, 76, 440, 76},
                             {BrushRow(256, 60, 60), SecondRow(8, 60)},
                             {{ExtraKind::Note, 1084, L"m_static4", 0, 250}, {ExtraKind::Tips, 1531, L"m_static3", 210, 20}}),
                       FirstChange::None, BrushStart::Fixed, kFeatherHardness, 1, true});
        return all;
    }();
    return specs;
}

const MaskBrushPanelSpec* FindMaskBrushPanelSpec(UINT templateId)
{
    for (const MaskBrushPanelSpec& spec : MaskBrushPanelSpecs())
        if (spec.panel.templateId == templateId) return &spec;
    return nullptr;
}

int BrushSizeStart(const MaskBrushPanelSpec& spec, int width, int height)
{
    switch (spec.brushStart) {
    case BrushStart::EighthOfWidth: return std::clamp(width / 8, 5, 256);
    case BrushStart::HalfLargerSide: return std::max(1, std::max(width, height) / 2);
    case BrushStart::Fixed: break;
    }
    return spec.panel.rows[kBrushSizeRow].def;
}

int BrushHardness(const MaskBrushPanelSpec& spec, const PanelValues& values)
{
    if (spec.hardness != kFeatherHardness) return spec.hardness;
    return 10 - values.positions[kSecondRow];
}

bool ApplyFirstChange(CEffectProcessor& processor, FirstChange change, int blur, CDibImage& work)
{
    switch (change) {
    case FirstChange::Grey: return work.GrayScale();
    case FirstChange::Blur: return bool(processor.GaussianBlur(&work, &work, double(blur), 0, 0));
    case FirstChange::None: break;
    }
    return true;
}

bool ReblurKeepingMask(CEffectProcessor& processor, const CDibImage& source, int blur, CDibImage& work)
{
    CDibImage blurred(source);
    if (!HasPixels(blurred) || !processor.GaussianBlur(&blurred, &blurred, double(blur), 0, 0)) return false;
    if (work.AlphaIsValid() && !blurred.AlphaCopy(work)) return false;
    work.Transfer(blurred);
    return true;
}

bool MergePainted(CEffectProcessor& processor, CDibImage& overlay, CDibImage& work)
{
    if (!HasPixels(overlay) || !HasPixels(work)) return false;
    if (overlay.GetWidth() == work.GetWidth() && overlay.GetHeight() == work.GetHeight() && overlay.AlphaIsValid() &&
        work.AlphaIsValid()) {
        MergeByRows(overlay, work);
        work.Transfer(overlay);
        return true;
    }
    const CDibImage top(work);
    if (!HasPixels(top)) return false;
    const LONG w = LONG(work.GetWidth()), h = LONG(work.GetHeight());
    // The restore brush's earlier picture may be up to 2 pixels larger or
    // smaller: both were painted from the bottom-left pixel, so the overlay
    // is laid at the bottom of a transparent picture of the working size.
    std::unique_ptr<CDibImage> placed;
    const CDibImage* bottom = &overlay;
    if (LONG(overlay.GetWidth()) != w || LONG(overlay.GetHeight()) != h) {
        placed.reset(new (std::nothrow) CDibImage(DWORD(w), DWORD(h), 24));
        if (!placed || !HasPixels(*placed)) return false;
        placed->AlphaCreate();
        if (!placed->AlphaIsValid()) return false;
        placed->AlphaSet(BYTE(0));
        if (!processor.AlphaCompositeAt(&overlay, placed.get(), placed.get(), 0, h - LONG(overlay.GetHeight())))
            return false;
        bottom = placed.get();
    }
    CDibImage merged;
    if (!processor.AlphaCompositeAt(&top, bottom, &merged, 0, 0) || !HasPixels(merged)) return false;
    work.Transfer(merged);
    return true;
}
