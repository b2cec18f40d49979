// The PNG writer's image data, filtered and deflated in slices of rows: one
// valid zlib stream whose rows are what one pass from the top gives, whatever
// the slice size; each slice copying from the rows before it; each row's
// filter as libpng's own writer chooses it; and every kind of picture, of one
// pixel, one row, a few rows and more rows than a slice holds, read back
// exact here and by Pillow.
#include "CodecInterop.h"
#include "KindsOfPicture.h"
#include "PngDeflate.h"
#include "TrueColour.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace codectest;

namespace {

// The rows of a source kept whole, top first.
struct RowTable {
    size_t rowBytes, pixelBytes;
    bool filtered;
    std::vector<Bytes> rows;

    PngRowSource Source() const
    {
        PngRowSource source;
        source.rows = DWORD(rows.size());
        source.rowBytes = rowBytes;
        source.pixelBytes = pixelBytes;
        source.filtered = filtered;
        source.buildBytes = rowBytes;
        source.build = [this](DWORD r, BYTE* out) { memcpy(out, rows[r].data(), rowBytes); };
        return source;
    }
};

// Rows in runs of four that suit each filter in turn: bytes near zero
// (None), ramps along the row (Sub), the row above with a little noise
// (Up), noisy smooth shading (Average), and blocks with edges (Paeth).
RowTable MixedRows(size_t rowBytes, size_t pixelBytes, bool filtered, size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    RowTable table{rowBytes, pixelBytes, filtered, {}};
    for (size_t r = 0; r < count; ++r) {
        Bytes row(rowBytes);
        const size_t run = r / 4 % 5;
        for (size_t i = 0; i < rowBytes; ++i) {
            const size_t x = i / pixelBytes;
            switch (run) {
            case 0: row[i] = BYTE(random() % 5 - 2); break;
            case 1: row[i] = BYTE(i * 3 + r * 50); break;
            case 2: row[i] = r ? BYTE(table.rows[r - 1][i] + random() % 3 - 1) : BYTE(i); break;
            case 3: row[i] = BYTE(100 + x / 3 + r + random() % 17); break;
            default: row[i] = BYTE((x / 8 + r / 2) % 2 * 200 + i % pixelBytes * 9); break;
            }
        }
        table.rows.push_back(row);
    }
    return table;
}

Bytes Joined(const std::vector<std::vector<BYTE>>& chunks)
{
    Bytes all;
    for (const std::vector<BYTE>& chunk : chunks) all.insert(all.end(), chunk.begin(), chunk.end());
    return all;
}

// The stream inflated, its header and Adler-32 checked by zlib; empty when
// zlib finds it damaged or the length is not `expected`.
Bytes Inflated(const Bytes& stream, size_t expected)
{
    Bytes out(expected + 1);
    uLongf length = uLongf(out.size());
    if (uncompress(out.data(), &length, stream.data(), uLong(stream.size())) != Z_OK || length != expected)
        return Bytes();
    out.resize(length);
    return out;
}

int PaethOf(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Filtered rows undone as a PNG reader undoes them; empty for an unknown filter.
std::vector<Bytes> Unfiltered(const Bytes& data, size_t rowBytes, size_t bpp)
{
    std::vector<Bytes> rows;
    Bytes above(rowBytes, 0);
    for (size_t at = 0; at + rowBytes < data.size() + 1; at += rowBytes + 1) {
        const int type = data[at];
        Bytes row(data.begin() + at + 1, data.begin() + at + 1 + rowBytes);
        for (size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0, b = above[i], c = i >= bpp ? above[i - bpp] : 0;
            const int predictions[] = {0, a, b, (a + b) / 2, PaethOf(a, b, c)};
            if (type > 4) return {};
            row[i] = BYTE(row[i] + predictions[type]);
        }
        rows.push_back(row);
        above = row;
    }
    return rows;
}

// The data of a PNG file's IDAT chunks, one after another.
Bytes ImageData(const Bytes& png)
{
    Bytes data;
    for (size_t i = 8; i + 12 <= png.size();) {
        const size_t length = size_t(png[i]) << 24 | png[i + 1] << 16 | png[i + 2] << 8 | png[i + 3];
        if (memcmp(&png[i + 4], "IDAT", 4) == 0) data.insert(data.end(), &png[i + 8], &png[i + 8 + length]);
        i += 12 + length;
    }
    return data;
}

TEST(PngDeflate, TheStreamIsTheRowsFilteredFromTheTopWhateverTheSlices)
{
    const struct {
        const char* name;
        size_t rowBytes, pixelBytes;
        bool filtered;
        size_t rows;
    } cases[] = {
        {"RGB", 3 * 37, 3, true, 50},
        {"RGBA", 4 * 20, 4, true, 33},
        {"palette, unfiltered", 13, 1, false, 40},
        {"one pixel", 3, 3, true, 1},
        {"one row", 4 * 300, 4, true, 1},
        {"rows wider than the window", 4 * 9000, 4, true, 5},
    };
    for (const auto& c : cases) {
        const RowTable table = MixedRows(c.rowBytes, c.pixelBytes, c.filtered, c.rows, 7);
        const size_t line = c.rowBytes + 1;
        Bytes whole;
        for (const size_t sliceBytes : {size_t(1), 2 * line + 1, 5000 + line, size_t(1) << 24}) {
            SCOPED_TRACE(testing::Message() << c.name << ", slices of " << sliceBytes << " bytes");
            std::vector<std::vector<BYTE>> chunks;
            std::vector<DWORD> done;
            ASSERT_TRUE(DeflatePngRows(table.Source(), sliceBytes, chunks, [&](DWORD rows) { done.push_back(rows); }));
            const size_t sliceRows = std::max<size_t>(1, std::min(sliceBytes / line, c.rows));
            EXPECT_EQ((c.rows + sliceRows - 1) / sliceRows, chunks.size());
            ASSERT_FALSE(done.empty());
            EXPECT_EQ(DWORD(c.rows), done.back());
            const Bytes data = Inflated(Joined(chunks), c.rows * line);
            ASSERT_FALSE(data.empty()) << "zlib found the stream damaged";
            EXPECT_EQ(table.rows, Unfiltered(data, c.rowBytes, c.pixelBytes));
            if (!c.filtered) {
                for (size_t r = 0; r < c.rows; ++r) EXPECT_EQ(0, data[r * line]) << r;
            }
            // Each row's filter is chosen from it and the row above alone.
            if (whole.empty()) whole = data;
            EXPECT_TRUE(data == whole);
        }
    }
}

void AppendTo(png_structp png, png_bytep data, png_size_t n)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// The rows through libpng's own writer (default filters, RGB or RGBA).
Bytes LibpngFile(const RowTable& table, int colourType)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Bytes();
    }
    png_set_write_fn(png, &out, AppendTo, nullptr);
    png_set_IHDR(png, info, png_uint_32(table.rowBytes / table.pixelBytes), png_uint_32(table.rows.size()), 8,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (const Bytes& row : table.rows) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngDeflate, EachRowTakesTheFilterLibpngsWriterTakes)
{
    for (const size_t pixelBytes : {size_t(3), size_t(4)}) {
        SCOPED_TRACE(pixelBytes);
        const RowTable table = MixedRows(pixelBytes * 211, pixelBytes, true, 120, 11);
        const size_t line = table.rowBytes + 1;
        const Bytes theirs = Inflated(ImageData(LibpngFile(table, pixelBytes == 3 ? PNG_COLOR_TYPE_RGB
                                                                                   : PNG_COLOR_TYPE_RGB_ALPHA)),
                                      table.rows.size() * line);
        ASSERT_FALSE(theirs.empty());
        std::vector<std::vector<BYTE>> chunks;
        ASSERT_TRUE(DeflatePngRows(table.Source(), 10 * line, chunks));
        const Bytes ours = Inflated(Joined(chunks), table.rows.size() * line);
        ASSERT_EQ(theirs.size(), ours.size());
        int used[5] = {};
        for (size_t r = 0; r < table.rows.size(); ++r) {
            EXPECT_EQ(theirs[r * line], ours[r * line]) << "row " << r;
            used[std::min<int>(ours[r * line], 4)]++;
        }
        EXPECT_TRUE(theirs == ours);
        for (int type = 0; type < 5; ++type) EXPECT_GT(used[type], 0) << "no row took filter " << type;
    }
}

// A random picture of a kind the writer writes.
struct WrittenKind {
    const char* name;
    WORD bpp;
    enum SeeThrough { kNone, kAlphaPlane, kKeyColour, kTransparentIndex, kPaletteAlpha } see;
    bool grey;
};

const WrittenKind kWrittenKinds[] = {
    {"1-bit palette", 1, WrittenKind::kNone, false},
    {"4-bit palette", 4, WrittenKind::kNone, false},
    {"8-bit palette", 8, WrittenKind::kNone, false},
    {"grey", 8, WrittenKind::kNone, true},
    {"true colour", 24, WrittenKind::kNone, false},
    {"true colour with alpha", 24, WrittenKind::kAlphaPlane, false},
    {"true colour with a key colour", 24, WrittenKind::kKeyColour, false},
    {"4-bit palette with a transparent index", 4, WrittenKind::kTransparentIndex, false},
    {"8-bit palette with alpha entries", 8, WrittenKind::kPaletteAlpha, false},
};

CDibImage RandomPicture(const WrittenKind& kind, DWORD w, DWORD h, uint32_t seed)
{
    std::mt19937 random(seed);
    CDibImage img(w, h, kind.bpp, 0);
    if (kind.grey) img.SetGrayPalette();
    for (DWORD i = 0; i < img.GetNumColors() && !kind.grey; ++i) {
        const BYTE alpha = kind.see == WrittenKind::kPaletteAlpha ? BYTE(random()) : 0;
        img.SetPaletteColor(BYTE(i), BYTE(random()), BYTE(random()), BYTE(random()), alpha);
    }
    for (DWORD y = 0; y < h; ++y) {
        BYTE* row = img.GetBits(y);
        // Smooth rows between noisy ones, so that every filter has its turn.
        for (DWORD i = 0; i < img.GetEffWidth(); ++i) row[i] = y % 3 ? BYTE(random()) : BYTE(i * 5 + y);
    }
    switch (kind.see) {
    case WrittenKind::kAlphaPlane:
        img.AlphaCreate();
        for (DWORD y = 0; y < h; ++y)
            for (DWORD x = 0; x < w; ++x) img.AlphaSet(LONG(x), LONG(y), BYTE(random()));
        break;
    case WrittenKind::kKeyColour:
        img.SetTransColor(img.GetPixelColor(0, 0));
        img.SetTransIndex(0);
        break;
    case WrittenKind::kTransparentIndex: img.SetTransIndex(3); break;
    case WrittenKind::kPaletteAlpha: img.AlphaPaletteEnable(true); break;
    case WrittenKind::kNone: break;
    }
    return img;
}

// Rows for at least two slices of the writer, at the picture's width.
DWORD TwoSlicesOfRows(DWORD w, WORD bpp)
{
    const size_t rowBytes = bpp == 24 ? size_t(w) * 3 : (size_t(w) * bpp + 7) / 8;
    return DWORD(kPngSliceBytes * 3 / 2 / rowBytes + 1);
}

// What the file must show: the picture in true colour as it shows, alpha
// plane and all.
void ExpectWrittenExact(CDibImage picture, const std::string& name)
{
    SCOPED_TRACE(name);
    const CDibImage shown = testsupport::TrueColourOf(picture);
    const Bytes file = EncodeBytes(picture, 4);
    ASSERT_FALSE(file.empty()) << picture.GetLastError();
    CDibImage read;
    ASSERT_TRUE(DecodeBytes(read, file, 4)) << read.GetLastError();
    const CDibImage readShown = testsupport::TrueColourOf(read);
    EXPECT_TRUE(testsupport::SameColours(shown, readShown));
    if (HavePillow()) {
        EXPECT_TRUE(interop::PillowReads(file, 0, shown, shown.AlphaIsValid()));
    }
}

// One test a kind, so that the kinds spread over the program's shards.
class PngWrittenKind : public ::testing::TestWithParam<WrittenKind> {};

TEST_P(PngWrittenKind, EverySizeReadsBackExactHereAndInPillow)
{
    const WrittenKind& kind = GetParam();
    // Two slices of 1- and 4-bit rows take millions of pixels: rows of 64 KB
    // make them few.
    const DWORD wide = kind.bpp >= 8 ? 700 : 65536 * 8 / kind.bpp;
    const struct {
        DWORD w, h;
    } sizes[] = {{1, 1}, {37, 1}, {24, 18}, {wide, TwoSlicesOfRows(wide, kind.bpp)}};
    uint32_t seed = 1;
    for (const auto& size : sizes) {
        ExpectWrittenExact(RandomPicture(kind, size.w, size.h, seed++),
                           std::string(kind.name) + " " + std::to_string(size.w) + " x " + std::to_string(size.h));
    }
}

INSTANTIATE_TEST_SUITE_P(PngDeflate, PngWrittenKind, ::testing::ValuesIn(kWrittenKinds));

TEST(PngDeflate, EveryKindOfPictureReadsBackExactHereAndInPillow)
{
    for (const testsupport::PictureKind& kind : testsupport::PictureKinds()) ExpectWrittenExact(kind.make(), kind.name);
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds())
        ExpectWrittenExact(kind.make(), kind.name);
}

TEST(PngDeflate, ASliceCopiesFromTheRowsBeforeIt)
{
    // Random rows, unfiltered, that repeat slice after slice: a slice primed
    // with the window before it codes its rows as copies of the slice
    // before, where a slice on its own would spell the random bytes out again.
    const size_t rowBytes = 999, sliceRows = 8, slices = 4;
    RowTable table{rowBytes, 1, false, {}};
    std::mt19937 random(3);
    for (size_t r = 0; r < sliceRows * slices; ++r) {
        Bytes row(rowBytes);
        for (BYTE& b : row) b = BYTE(random());
        table.rows.push_back(r < sliceRows ? row : table.rows[r - sliceRows]);
    }
    std::vector<std::vector<BYTE>> chunks;
    ASSERT_TRUE(DeflatePngRows(table.Source(), sliceRows * (rowBytes + 1), chunks));
    ASSERT_EQ(slices, chunks.size());
    const Bytes data = Inflated(Joined(chunks), table.rows.size() * (rowBytes + 1));
    ASSERT_FALSE(data.empty()) << "zlib found the stream damaged";
    EXPECT_EQ(table.rows, Unfiltered(data, rowBytes, 1));
    ASSERT_GT(chunks[0].size(), sliceRows * rowBytes);
    for (size_t k = 1; k < slices; ++k) EXPECT_LT(chunks[k].size(), chunks[0].size() / 10) << "slice " << k;
}

TEST(PngDeflate, APictureOfSeveralSlicesIsWithinAHairOfOneStream)
{
    // Photo-like rows: the slices' flushes and fresh starts cost little
    // when each is primed with the bytes before it.
    const CDibImage photo = MakeRgb(1200, 900);
    RowTable table{1200 * 3, 3, true, {}};
    for (DWORD y = 900; y-- > 0;) table.rows.emplace_back(photo.GetBits(y), photo.GetBits(y) + table.rowBytes);
    std::vector<std::vector<BYTE>> slices, one;
    ASSERT_TRUE(DeflatePngRows(table.Source(), kPngSliceBytes, slices));
    ASSERT_TRUE(DeflatePngRows(table.Source(), size_t(1) << 30, one));
    ASSERT_GE(slices.size(), 5u);
    ASSERT_EQ(1u, one.size());
    EXPECT_LE(double(Joined(slices).size()), one[0].size() * 1.02);
}

}  // namespace
