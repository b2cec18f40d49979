/*
 * Turns a UTF-8 line into a coverage mask with FreeType and wraps the mask as a signed distance
 * shape, so Canvas::Fill paints text like any other shape. RenderText decodes the line, measures
 * it, then draws its glyphs; FillIconAndText centres an icon and that text as one group. Without
 * TULVANE_LABEL_FONT, RenderText reports failure and the icon is drawn alone.
 */
#include "TextLabel.h"

#include <cmath>
#include <cstdint>

#ifdef TULVANE_LABEL_FONT
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

// The code points of a UTF-8 line; a malformed byte becomes U+FFFD.
std::vector<uint32_t> CodePoints(const std::string& utf8)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t lead = uint8_t(utf8[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // A stray continuation byte, or a sequence cut off by the end of the string, consumes one
        // byte, so the loop always advances and never reads past the end.
        if (extra < 0 || i + size_t(extra) >= utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: C3 A9 gives 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 =
        // 0xE9.
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = cp << 6 | (uint8_t(utf8[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace

#ifdef TULVANE_LABEL_FONT

bool RenderText(const std::string& utf8, int pixelSize, TextMask& mask)
{
    mask = TextMask{};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    FT_Face face = nullptr;
    bool drawn = false;
    if (FT_New_Face(library, TULVANE_LABEL_FONT, 0, &face) == 0 && FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) == 0) {
        const std::vector<uint32_t> text = CodePoints(utf8);
        // FreeType metrics count 1/64 pixels, hence the shifts; the descender is negative below
        // the baseline, so it is negated before it adds to the height.
        const int ascender = int(face->size->metrics.ascender >> 6);
        const int descender = int(-face->size->metrics.descender >> 6);
        // First the advance of the line, then the glyphs into the mask;
        // characters the font lacks take no room.
        const auto hasGlyph = [face](uint32_t cp) { return FT_Get_Char_Index(face, cp) != 0; };
        int advance = 0;
        for (uint32_t cp : text)
            if (hasGlyph(cp) && FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) advance += int(face->glyph->advance.x >> 6);
        mask.width = advance;
        mask.height = ascender + descender;
        mask.baseline = ascender;
        mask.coverage.assign(size_t(std::max(mask.width * mask.height, 0)), 0.0f);
        int penX = 0;
        for (uint32_t cp : text) {
            if (!hasGlyph(cp) || FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot glyph = face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            for (unsigned row = 0; row < bitmap.rows; ++row) {
                const int y = ascender - glyph->bitmap_top + int(row);
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const int x = penX + glyph->bitmap_left + int(col);
                    // A glyph may reach left of its pen position or beyond its advance; what falls
                    // outside the mask is clipped.
                    if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
                    float& cell = mask.coverage[size_t(y) * size_t(mask.width) + size_t(x)];
                    // Neighbouring glyphs can overlap, so their coverage adds up, capped at 1.
                    cell = std::min(1.0f, cell + float(bitmap.buffer[row * unsigned(bitmap.pitch) + col]) / 255.0f);
                    drawn = true;
                }
            }
            penX += int(glyph->advance.x >> 6);
        }
        FT_Done_Face(face);
    }
    // Also releases a face that opened but refused the pixel size.
    FT_Done_FreeType(library);
    if (!drawn) mask = TextMask{};
    return drawn;
}

#else

bool RenderText(const std::string&, int, TextMask& mask)
{
    mask = TextMask{};
    return false;
}

#endif

Shape TextShape(const TextMask& mask, float left, float top)
{
    // The mask is captured by value, so the shape may outlive the caller's mask.
    return [mask, left, top](float x, float y) {
        const int col = int(std::floor(x - left)), row = int(std::floor(y - top));
        if (col < 0 || row < 0 || col >= mask.width || row >= mask.height) return 1.0f;
        // Full coverage gives -0.5 (inside), none 0.5 (outside), and half lies on the edge.
        return 0.5f - mask.coverage[size_t(row) * size_t(mask.width) + size_t(col)];
    };
}

void FillIconAndText(Canvas& c, const std::function<Shape(float left, float top)>& icon, float iconWidth,
                     float iconHeight, const std::string& utf8, int pixelSize, float gap, float cx, float cy,
                     const Paint& paint)
{
    TextMask text;
    const bool hasText = RenderText(utf8, pixelSize, text);
    if (!hasText) gap = 0;
    // With cx 60, icon 16, gap 4 and text 40 wide, left is 30 and the text starts at 50.
    const float left = std::round(cx - (iconWidth + gap + float(text.width)) / 2);
    c.Fill(icon(left, std::round(cy - iconHeight / 2)), paint);
    if (hasText) c.Fill(TextShape(text, left + iconWidth + gap, std::round(cy - float(text.height) / 2)), paint);
}
