// A photo saved in each writable format, converted as the format needs: the
// file reads back here, in Pillow and in ImageMagick (where they read the
// format) as the picture written, to the pixel where the format is
// lossless; WBMP comes out dithered black and white, PGX grey, GIF keeps its
// transparency, TIFF is lossless, the code stream has no container.
#include "document/PictureForFormat.h"
#include "imagelib/DibFormat.h"
#include "imagelib/TrueColour.h"
#include "imagelib/WorkProgress.h"
#include "tests/imagelib/CodecInterop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace codectest;

namespace {

// A photo of many colours whose green falls from the top and whose red
// rises to the right, with a see-through block when asked.
CDibImage Photo(DWORD w, DWORD h, bool withAlpha = false)
{
    CDibImage img = MakeRgb(w, h);
    if (!withAlpha) return img;
    img.AlphaCreate();
    img.AlphaSet(BYTE(255));
    for (LONG y = 0; y < 4; ++y)
        for (LONG x = 0; x < 5; ++x) img.AlphaSet(x, y, 0);
    return img;
}

// A picture with a colour palette, such as an opened GIF.
CDibImage PalettePicture() { return MakeIndexed(29, 17, 8); }

// The picture as saving writes it: converted for the format, with its codec
// option; empty when it was refused.
Bytes Saved(CDibImage& picture, int type, CDibImage& written)
{
    CDibImage converted;
    FormatRefusal refusal;
    CDibImage* chosen = PictureForFormat(picture, type, converted, refusal);
    if (!chosen) return {};
    written.Copy(*chosen);
    if (const DWORD option = SaveEncodeOption(*chosen, type)) written.SetEncodeOption(option);
    return EncodeBytes(written, DWORD(type));
}

// The RGB bytes (top row first) another program reads from the file; empty
// when it could not read it.
Bytes ToolPixels(const Bytes& file, const std::string& extension, bool pillow)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("written." + extension), raw = dir.File("read.rgb");
    testsupport::WriteFileBytes(path, file);
    const std::string command =
        pillow ? "/usr/bin/python3 -c \"import sys; from PIL import Image; "
                 "open(sys.argv[2], 'wb').write(Image.open(sys.argv[1]).convert('RGB').tobytes())\" " +
                     path + " " + raw
               // Its raw output keeps a file's row order: TGA's bottom-up rows
               // are turned by the orientation the file states.
               : "/usr/bin/convert " + path + " -auto-orient -depth 8 rgb:" + raw;
    if (!interop::RunTool(command, dir)) return {};
    return testsupport::ReadFileBytes(raw);
}

// The largest difference of one channel between two pictures' bytes.
int LargestDifference(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

struct FormatCase {
    const char* name;
    int type;
    const char* extension;
    std::function<CDibImage()> picture;
    int bpp;        // of the picture as written
    int tolerance;  // 0: lossless; else the largest difference from our own reading
    bool pillow;    // Pillow reads the format
};

const FormatCase kFormats[] = {
    {"BMP", 1, "bmp", [] { return Photo(37, 23); }, 24, 0, true},
    {"GIF", 2, "gif", [] { return Photo(37, 23); }, 8, 0, true},
    {"JPEG", 3, "jpg", [] { return Photo(37, 23); }, 24, 4, true},
    {"PNG", 4, "png", [] { return Photo(37, 23); }, 24, 0, true},
    {"ICO", 5, "ico", [] { return Photo(32, 32); }, 24, 0, true},
    {"TIFF", 6, "tif", [] { return Photo(37, 23); }, 24, 0, true},
    {"TGA", 7, "tga", [] { return Photo(37, 23); }, 24, 0, true},
    {"PCX", 8, "pcx", [] { return Photo(37, 23); }, 24, 0, true},
    {"WBMP", 9, "wbmp", [] { return Photo(37, 23); }, 1, 0, false},
    {"JP2", 11, "jp2", [] { return Photo(37, 23); }, 24, 4, true},
    {"code stream", 12, "j2k", [] { return Photo(37, 23); }, 24, 4, true},
    {"PGX", 13, "pgx", [] { return Photo(37, 23); }, 8, 0, false},
    {"PNM", 14, "ppm", [] { return Photo(37, 23); }, 24, 0, true},
    {"RAS", 15, "ras", [] { return Photo(37, 23); }, 24, 0, true},
    {"palette as JP2", 11, "jp2", PalettePicture, 24, 4, true},
    {"palette as PNM", 14, "ppm", PalettePicture, 24, 0, true},
    {"palette as RAS", 15, "ras", PalettePicture, 24, 0, true},
    {"palette as PGX", 13, "pgx", PalettePicture, 8, 0, false},
    {"palette as WBMP", 9, "wbmp", PalettePicture, 1, 0, false},
    {"palette as JPEG", 3, "jpg", PalettePicture, 24, 4, true},
    {"grey palette as JPEG", 3, "jpg", [] { return MakeGreyRamp(37, 23); }, 8, 4, true},
    {"black and white as TGA", 7, "tga", [] { return MakeIndexed(37, 23, 1); }, 8, 0, true},
    {"16 colours as TGA", 7, "tga", [] { return MakeIndexed(37, 23, 4); }, 8, 0, true},
};

TEST(PictureForFormat, EveryFormatSavesAPhotoThatReadsBackEverywhere)
{
    int unchecked = 0;  // reads skipped for a missing tool
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.name);
        CDibImage picture = c.picture(), written;
        const Bytes file = Saved(picture, c.type, written);
        if (file.empty()) {
            ADD_FAILURE() << "not written: " << written.GetLastError();
            continue;
        }
        EXPECT_EQ(c.bpp, int(written.GetBpp()));
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, file, DWORD(c.type))) << back.GetLastError();
        ASSERT_EQ(picture.GetWidth(), back.GetWidth());
        ASSERT_EQ(picture.GetHeight(), back.GetHeight());
        const Bytes ours = interop::RawPixels(back, false);
        if (c.tolerance == 0) {
            EXPECT_EQ(interop::RawPixels(written, false), ours) << "read back other pixels";
        }

        for (bool pillow : {true, false}) {
            if (pillow && !c.pillow) continue;
            if (pillow ? !HavePillow() : !interop::HaveMagick()) {
                ++unchecked;
                continue;
            }
            const Bytes theirs = ToolPixels(file, c.extension, pillow);
            EXPECT_LE(LargestDifference(ours, theirs), c.tolerance) << (pillow ? "Pillow" : "ImageMagick");
        }
    }
    if (unchecked) std::printf("[ note ] %d reads by other programs skipped: Pillow or ImageMagick missing\n", unchecked);
}

TEST(PictureForFormat, WbmpAndPgxHoldTheConvertedPhoto)
{
    CDibImage photo = Photo(40, 20);
    CDibImage written;
    ASSERT_FALSE(Saved(photo, 9, written).empty());
    // Dithered: black and white in about the share of the photo's grey.
    CDibImage grey(photo);
    ASSERT_TRUE(grey.GrayScale());
    long white = 0, level = 0;
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 40; ++x) {
            const RGBQUAD c = written.GetPixelColor(x, y);
            ASSERT_TRUE((c.rgbRed == 0 || c.rgbRed == 255) && c.rgbRed == c.rgbGreen && c.rgbRed == c.rgbBlue);
            white += c.rgbRed == 255;
            level += grey.GetPixelIndex(x, y);
        }
    EXPECT_NEAR(double(white) / 800, double(level) / 255 / 800, 0.05);
    // Index 1 is white in the file whatever the palette said.
    EXPECT_EQ(RGBQUAD({255, 255, 255, 0}).rgbRed, written.GetPaletteColor(1).rgbRed);

    ASSERT_FALSE(Saved(photo, 13, written).empty());
    EXPECT_TRUE(written.IsGrayScale());
    for (LONG x = 0; x < 40; x += 13) EXPECT_EQ(grey.GetPixelIndex(x, 7), written.GetPixelIndex(x, 7)) << x;
    // The photo itself is as it was.
    EXPECT_EQ(24, int(photo.GetBpp()));
}

TEST(PictureForFormat, APictureLargerThanTheWriterTakesIsRefusedBeforeItIsConverted)
{
    const struct {
        int type;
        DWORD most;
    } cases[] = {{2, 65535}, {3, 65500}, {4, 1000000}, {5, 255}, {7, 65535}, {8, 65534}, {9, 255}};
    for (const auto& c : cases) {
        for (const auto& size : {std::pair<DWORD, DWORD>{c.most + 1, 1}, {1, c.most + 1}}) {
            CDibImage photo = Photo(size.first, size.second), converted;
            FormatRefusal refusal;
            EXPECT_EQ(nullptr, PictureForFormat(photo, c.type, converted, refusal)) << c.type;
            EXPECT_EQ(FormatRefusal::kTooLarge, refusal) << c.type;
            EXPECT_FALSE(converted.IsValid()) << c.type;
        }
        CDibImage edge = Photo(c.most, 1), converted;
        FormatRefusal refusal;
        EXPECT_NE(nullptr, PictureForFormat(edge, c.type, converted, refusal)) << c.type;
        EXPECT_EQ(FormatRefusal::kNone, refusal) << c.type;
    }
}

// A palette PNG of 63 colours and a 64th entry, as the PNG reader opens it:
// each entry of `alphas` (entry, alpha) has that alpha in the file's
// transparency table, the others are opaque.
CDibImage PalettePng(std::initializer_list<std::pair<int, BYTE>> alphas)
{
    CDibImage picture(29, 17, 8);
    for (int i = 0; i < 256; ++i) picture.SetPaletteColor(BYTE(i), BYTE(i * 4), BYTE(255 - i * 4), 90, 255);
    for (const auto& entry : alphas) {
        RGBQUAD c = picture.GetPaletteColor(BYTE(entry.first));
        c.rgbReserved = entry.second;
        picture.SetPaletteColor(BYTE(entry.first), c);
    }
    for (LONG y = 0; y < 17; ++y)
        for (LONG x = 0; x < 29; ++x) picture.SetPixelIndex(x, y, BYTE((x + 3 * y) % 64));
    picture.AlphaPaletteEnable(true);
    CDibImage opened;
    EXPECT_TRUE(DecodeBytes(opened, EncodeBytes(picture, 4), 4));
    return opened;
}

// Pillow's alpha of the GIF (top row first) and its transparent index, or -1.
std::pair<Bytes, int> PillowTransparency(const Bytes& file)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("t.gif"), out = dir.File("alpha"), index = dir.File("index");
    testsupport::WriteFileBytes(path, file);
    if (!RunPillow("im = Image.open('" + path + "')\n"
                   "open('" + out + "', 'wb').write(im.convert('RGBA').getchannel('A').tobytes())\n"
                   "open('" + index + "', 'w').write(str(im.info.get('transparency', -1)))\n"))
        return {{}, -2};
    const Bytes text = testsupport::ReadFileBytes(index);
    return {testsupport::ReadFileBytes(out), std::atoi(std::string(text.begin(), text.end()).c_str())};
}

TEST(PictureForFormat, TransparencyIsKeptInAGif)
{
    const auto byAlpha = [](const CDibImage& p, LONG x, LONG y) { return p.AlphaGet(x, y) < 128; };
    const auto byIndex = [](std::initializer_list<int> clear) {
        const std::vector<int> entries(clear);
        return [entries](const CDibImage& p, LONG x, LONG y) {
            return std::find(entries.begin(), entries.end(), p.GetPixelIndex(x, y)) != entries.end();
        };
    };
    const auto none = [](const CDibImage&, LONG, LONG) { return false; };
    CDibImage withIndex = PalettePicture();
    withIndex.SetTransIndex(3);
    const struct {
        const char* name;
        CDibImage picture;
        std::function<bool(const CDibImage&, LONG, LONG)> see;  // a see-through pixel of the picture
    } cases[] = {
        {"true colour with see-through pixels", Photo(37, 23, true), byAlpha},
        {"true colour, opaque", Photo(37, 23), none},
        {"palette with a transparent index", withIndex, byIndex({3})},
        {"palette PNG, its last entry clear", PalettePng({{63, 0}}), byIndex({63})},
        {"palette PNG, two entries under half opaque", PalettePng({{5, 100}, {63, 0}}), byIndex({5, 63})},
        {"palette PNG, an entry over half opaque", PalettePng({{5, 200}}), none},
        {"palette, opaque", PalettePicture(), none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage picture(c.picture), written;
        const Bytes file = Saved(picture, 2, written);
        ASSERT_FALSE(file.empty()) << written.GetLastError();
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, file, 2));
        const LONG w = LONG(back.GetWidth()), h = LONG(back.GetHeight());
        Bytes alpha;  // as Pillow gives it: top row first
        bool anyClear = false;
        for (LONG y = h - 1; y >= 0; --y)
            for (LONG x = 0; x < w; ++x) {
                const bool see = c.see(picture, x, y);
                alpha.push_back(see ? 0 : 255);
                anyClear = anyClear || see;
                ASSERT_EQ(see, back.GetTransIndex() >= 0 && back.GetPixelIndex(x, y) == BYTE(back.GetTransIndex()))
                    << x << ", " << y;
                // A palette keeps its colours exactly.
                if (!see && picture.IsIndexed()) {
                    ASSERT_TRUE(interop::SameColour(back.GetPixelColor(x, y), picture.GetPixelColor(x, y), x, y));
                }
            }
        EXPECT_EQ(anyClear, back.GetTransIndex() >= 0);
        if (HavePillow()) {
            const std::pair<Bytes, int> pillow = PillowTransparency(file);
            EXPECT_EQ(anyClear ? back.GetTransIndex() : -1, pillow.second) << "Pillow's transparent index";
            EXPECT_TRUE(alpha == pillow.first) << "Pillow's alpha";
        }
    }
}

// The RGBA bytes (top row first) Pillow reads from each file (its bytes and
// extension), in one run; an empty entry for a file it could not read.
std::vector<Bytes> PillowRgba(const std::vector<std::pair<Bytes, std::string>>& files)
{
    testsupport::TempDir dir;
    std::string script = "for path, raw in [";
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string path = dir.File(std::to_string(i) + "." + files[i].second);
        testsupport::WriteFileBytes(path, files[i].first);
        script += "('" + path + "', '" + dir.File(std::to_string(i) + ".rgba") + "'), ";
    }
    script += "]:\n    try:\n        open(raw, 'wb').write(Image.open(path).convert('RGBA').tobytes())\n"
              "    except Exception:\n        pass\n";
    RunPillow(script);
    std::vector<Bytes> read;
    for (size_t i = 0; i < files.size(); ++i)
        read.push_back(testsupport::ReadFileBytes(dir.File(std::to_string(i) + ".rgba")));
    return read;
}

// A true-colour picture of n colours, each a level from the next, with
// the colour of pixel (x, y) counted along the rows: as a GIF of its own
// opens in true colour.
CDibImage LevelRamp(int n)
{
    CDibImage img(32, 16, 24);
    for (LONG y = 0; y < 16; ++y)
        for (LONG x = 0; x < 32; ++x) {
            const int k = (x + 32 * y) % n;
            img.SetPixelColor(x, y, RGBQUAD{BYTE(k), BYTE(255 - k), BYTE(k), 0});
        }
    return img;
}

// A pixel's opacity as the view draws it: its alpha, its palette entry's
// alpha, none for the transparent index or a true-colour picture's key.
int Opacity(const CDibImage& picture, LONG x, LONG y)
{
    if (picture.IsIndexed() && LONG(picture.GetPixelIndex(x, y)) == picture.GetTransIndex()) return 0;
    if (!picture.IsIndexed() && picture.GetTransIndex() >= 0 &&
        interop::SameColour(picture.GetPixelColor(x, y), picture.GetTransColor(), x, y))
        return 0;
    int a = picture.AlphaIsValid() ? picture.AlphaGet(x, y) : 255;
    if (picture.IsIndexed() && picture.AlphaPaletteIsEnabled())
        a = a * picture.GetPaletteColor(picture.GetPixelIndex(x, y)).rgbReserved / 255;
    return a;
}

// Our own reading as RGBA bytes (top row first), each pixel's alpha the
// opacity the view gives it.
Bytes OwnRgba(const Bytes& file, int type)
{
    CDibImage back;
    if (!DecodeBytes(back, file, DWORD(type))) return {};
    Bytes rgba = interop::RawPixels(back, true);
    size_t at = 3;
    for (LONG y = LONG(back.GetHeight()) - 1; y >= 0; --y)
        for (LONG x = 0; x < LONG(back.GetWidth()); ++x, at += 4) rgba[at] = BYTE(Opacity(back, x, y));
    return rgba;
}

// RGBA bytes (top row first) with every see-through pixel (0, 0, 0, 0): the
// colour under it is none of the picture's.
Bytes Shown(Bytes rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (rgba[i + 3] == 0) std::fill(rgba.begin() + i, rgba.begin() + i + 3, 0);
    return rgba;
}

// A palette made by merging near colours joined pairs of them, though the
// GIF holds them all; a colour hidden under see-through pixels is not one of
// them.
TEST(PictureForFormat, AGifOfAtMost256ColoursKeepsThemExactly)
{
    const struct {
        int colours;
        bool hidden;  // a 256th colour under see-through pixels at a corner
    } cases[] = {{255, false}, {256, false}, {255, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colours << (c.hidden ? " and a hidden one" : ""));
        CDibImage picture = LevelRamp(c.colours), written;
        if (c.hidden) {
            // Over colours the ramp shows again further on.
            picture.AlphaCreate();
            picture.AlphaSet(BYTE(255));
            for (LONG y = 0; y < 2; ++y)
                for (LONG x = 0; x < 4; ++x) {
                    picture.SetPixelColor(x, y, RGBQUAD{255, 0, 255, 0});
                    picture.AlphaSet(x, y, 0);
                }
        }
        const Bytes file = Saved(picture, 2, written);
        ASSERT_FALSE(file.empty()) << written.GetLastError();
        const Bytes want = Shown(interop::RawPixels(picture, true));
        EXPECT_TRUE(want == Shown(OwnRgba(file, 2))) << "read back other pixels";
        if (HavePillow()) {
            EXPECT_TRUE(want == Shown(PillowRgba({{file, "gif"}})[0])) << "Pillow read other pixels";
        }
    }
}

// A round sprite of 40 x 40 with soft edges: many colours inside, and
// under alpha 0 the black a painter's empty canvas holds.
CDibImage SoftSprite()
{
    CDibImage img(40, 40, 24, 0);
    img.AlphaCreate();
    for (LONG y = 0; y < 40; ++y)
        for (LONG x = 0; x < 40; ++x) {
            const double d = std::hypot(x - 19.5, y - 19.5);
            const int a = d <= 14 ? 255 : d >= 19 ? 0 : int((19 - d) / 5 * 255);
            img.SetPixelColor(x, y, a ? RGBQUAD{BYTE(100 - x), BYTE(20 + 2 * y), BYTE(30 + 2 * x), 0}
                                      : RGBQUAD{0, 0, 0, 0});
            img.AlphaSet(x, y, BYTE(a));
        }
    // Beside a pixel at 127, one at the least alpha a GIF shows.
    img.AlphaSet(19, 3, 128);
    return img;
}

// A palette picture whose transparent index, a dark brown no other pixel
// holds, fills a block at its bottom-left corner.
CDibImage PaletteWithClearIndex()
{
    CDibImage img = MakeIndexed(24, 20, 8);
    img.SetPaletteColor(250, 90, 50, 20, 0);
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 24; ++x) img.SetPixelIndex(x, y, x < 9 && y < 7 ? 250 : BYTE((x + 3 * y) % 200));
    img.SetTransIndex(250);
    return img;
}

// A grey picture whose transparent level, a dark one no other pixel holds,
// fills a block at its bottom-right corner.
CDibImage GreyWithClearIndex()
{
    CDibImage img(24, 20, 8, 0);
    img.SetGrayPalette();
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 24; ++x) img.SetPixelIndex(x, y, x > 15 && y < 6 ? 40 : BYTE(100 + 6 * x + y));
    img.SetTransIndex(40);
    return img;
}

// A palette PNG whose clear entry and an entry under half opaque fill a
// block at its top-right corner, and no other pixel.
CDibImage PalettePngWithClearCorner()
{
    CDibImage img = PalettePng({{5, 100}, {63, 0}});
    for (LONG y = 0; y < 17; ++y)
        for (LONG x = 0; x < 29; ++x) {
            const BYTE own = img.GetPixelIndex(x, y);
            img.SetPixelIndex(x, y, x > 18 && y > 8 ? (x > 23 ? 63 : 5) : own == 5 || own == 63 ? 7 : own);
        }
    return img;
}

// The picture turned by 20 degrees, as the turn by any angle leaves it.
CDibImage TurnedByAnAngle(CDibImage picture)
{
    EXPECT_TRUE(picture.Rotate(20.0f));
    return picture;
}

// A colour of opacity `a` drawn onto white.
BYTE OnWhite(int colour, int a) { return BYTE((255 * (255 - a) + colour * a) / 255); }

// How a format keeps see-through pixels: not at all (the picture drawn onto
// white), as one level (a GIF's transparent index), or as an alpha plane.
enum class Keeps { kNothing, kOneLevel, kAlpha };

// What of the file is compared with the screen: each pixel; the mean level
// of the pixels the screen showed see-through, which a lossy format keeps
// though not each pixel; the mean level of all, which dithering keeps.
enum class Measure { kEachPixel, kSeeThrough, kMeanLevel };

// Reducing a photo's colours is most of a GIF save: from its first steps
// (the see-through pixels found, the colour tree built on every core) to
// the dither's last row, the receiver hears it rise in small steps, not
// only once the tree is built.
TEST(PictureForFormat, AGifsColourReductionReportsItsProgressFromTheStart)
{
    for (const bool withAlpha : {false, true}) {
        CDibImage picture = Photo(400, 300, withAlpha);
        std::vector<int> heard;
        CDibImage converted;
        FormatRefusal refusal;
        {
            ScopedProgressReceiver receiver([&](int percent) { heard.push_back(percent); });
            ASSERT_EQ(&converted, PictureForFormat(picture, kDibGif, converted, refusal)) << withAlpha;
        }
        ASSERT_EQ(8, converted.GetBpp()) << withAlpha;
        int reached = 0;
        for (size_t i = 0; i < heard.size(); ++i) {
            ASSERT_GE(heard[i], reached) << withAlpha << " at " << i;
            // The largest step is the copy with the tree's first pass, which
            // on a busy machine may tell only its end.
            EXPECT_LE(heard[i] - reached, 10) << withAlpha << " at " << i;
            reached = heard[i];
        }
        EXPECT_GE(reached, 95) << withAlpha;
    }
}

TEST(PictureForFormat, EveryFormatShowsWhatTheScreenShowedOfASeeThroughPicture)
{
    const struct {
        const char* name;
        std::function<CDibImage()> picture;
    } kinds[] = {
        {"32-bit with soft edges", SoftSprite},
        {"palette with a transparent index", PaletteWithClearIndex},
        {"grey with a transparent index", GreyWithClearIndex},
        {"palette PNG with entries under half opaque", PalettePngWithClearCorner},
        {"palette PNG with its alpha switched off",
         [] {
             CDibImage picture = PalettePngWithClearCorner();
             picture.AlphaPaletteEnable(false);
             return picture;
         }},
        // A turn keeps the palette and gives the new corners an alpha plane.
        {"palette with a transparent index, turned", [] { return TurnedByAnAngle(PaletteWithClearIndex()); }},
        {"palette PNG with entries under half opaque, turned",
         [] { return TurnedByAnAngle(PalettePngWithClearCorner()); }},
        // Raised to true colour, its transparent index joins the plane.
        {"palette with a transparent index, turned and raised to true colour",
         [] {
             CDibImage picture = TurnedByAnAngle(PaletteWithClearIndex());
             EXPECT_TRUE(IncreaseToTrueColour(picture));
             return picture;
         }},
    };
    const struct {
        const char* name;
        int type;
        const char* extension;
        Keeps keeps;
        bool pillow;        // Pillow reads the format; else our own reader
        bool grey;          // the format keeps grey levels only
        Measure measure;
        double tolerance;   // of the mean difference of a channel
    } formats[] = {
        {"BMP", 1, "bmp", Keeps::kNothing, true, false, Measure::kEachPixel, 0},
        {"GIF", 2, "gif", Keeps::kOneLevel, true, false, Measure::kEachPixel, 2},
        {"JPEG", 3, "jpg", Keeps::kNothing, true, false, Measure::kSeeThrough, 8},
        {"PNG", 4, "png", Keeps::kAlpha, true, false, Measure::kEachPixel, 0},
        {"ICO", 5, "ico", Keeps::kAlpha, true, false, Measure::kEachPixel, 0},
        {"TIFF", 6, "tif", Keeps::kAlpha, true, false, Measure::kEachPixel, 0},
        {"TGA", 7, "tga", Keeps::kAlpha, true, false, Measure::kEachPixel, 0},
        {"PCX", 8, "pcx", Keeps::kNothing, true, false, Measure::kEachPixel, 0},
        {"WBMP", 9, "wbmp", Keeps::kNothing, false, true, Measure::kMeanLevel, 4},
        {"JP2", 11, "jp2", Keeps::kNothing, true, false, Measure::kSeeThrough, 8},
        {"code stream", 12, "j2k", Keeps::kNothing, true, false, Measure::kSeeThrough, 8},
        {"PGX", 13, "pgx", Keeps::kNothing, false, true, Measure::kEachPixel, 1},
        {"RAS", 15, "ras", Keeps::kNothing, true, false, Measure::kEachPixel, 0},
        {"PNM", 14, "ppm", Keeps::kNothing, true, false, Measure::kEachPixel, 0},
    };
    // Every file written first, so that Pillow reads them all in one run;
    // without Pillow, or for a format it does not read, our own reader.
    struct Saving {
        CDibImage picture;
        Bytes read;
    };
    std::vector<Saving> saved;
    std::vector<std::pair<Bytes, std::string>> forPillow;
    std::vector<size_t> readByPillow;
    for (const auto& kind : kinds) {
        for (const auto& format : formats) {
            CDibImage picture = kind.picture(), written;
            const Bytes file = Saved(picture, format.type, written);
            ASSERT_FALSE(file.empty()) << kind.name << " as " << format.name << ": " << written.GetLastError();
            const bool byPillow = format.pillow && HavePillow();
            saved.push_back({picture, byPillow ? Bytes() : OwnRgba(file, format.type)});
            if (!byPillow) continue;
            forPillow.push_back({file, format.extension});
            readByPillow.push_back(saved.size() - 1);
        }
    }
    const std::vector<Bytes> pillowRead = PillowRgba(forPillow);
    for (size_t i = 0; i < pillowRead.size(); ++i) saved[readByPillow[i]].read = pillowRead[i];
    size_t next = 0;
    for (const auto& kind : kinds) {
        for (const auto& format : formats) {
            SCOPED_TRACE(std::string(kind.name) + " as " + format.name);
            const CDibImage& picture = saved[next].picture;
            const Bytes& read = saved[next++].read;
            const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
            if (read.size() != size_t(w) * h * 4) {
                ADD_FAILURE() << "not read back";
                continue;
            }
            // Each pixel read and wanted, both drawn onto white.
            double difference = 0, drift = 0;
            size_t at = 0, measured = 0, wrongAlpha = 0;
            for (LONG y = h - 1; y >= 0; --y)
                for (LONG x = 0; x < w; ++x, at += 4) {
                    const RGBQUAD c = picture.GetPixelColor(x, y);
                    const int a = Opacity(picture, x, y);
                    int wantAlpha = 255;
                    if (format.keeps == Keeps::kAlpha) wantAlpha = a;
                    if (format.keeps == Keeps::kOneLevel) wantAlpha = a < 128 ? 0 : 255;
                    if (wantAlpha != read[at + 3]) ++wrongAlpha;
                    if (format.measure == Measure::kSeeThrough && a == 255) continue;
                    // A GIF's visible pixels keep their own colour.
                    const int shown = format.keeps == Keeps::kOneLevel ? wantAlpha : a;
                    int want[3] = {OnWhite(c.rgbRed, shown), OnWhite(c.rgbGreen, shown), OnWhite(c.rgbBlue, shown)};
                    if (format.grey)
                        std::fill(want, want + 3, (want[0] * 299 + want[1] * 587 + want[2] * 114 + 500) / 1000);
                    for (int k = 0; k < 3; ++k) {
                        const int got = OnWhite(read[at + k], read[at + 3]);
                        difference += std::abs(want[k] - got);
                        drift += got - want[k];
                    }
                    measured += 3;
                }
            EXPECT_EQ(0u, wrongAlpha) << "pixels of another alpha";
            // An opaque picture has no see-through pixels to measure.
            if (format.measure == Measure::kSeeThrough && measured == 0) continue;
            ASSERT_NE(0u, measured);
            EXPECT_LE(std::abs(format.measure == Measure::kEachPixel ? difference : drift) / double(measured),
                      format.tolerance);
        }
    }
}

TEST(PictureForFormat, TiffIsLosslessAndTheCodeStreamHasNoContainer)
{
    CDibImage photo = Photo(37, 23), written;
    const Bytes tiff = Saved(photo, 6, written);
    ASSERT_FALSE(tiff.empty());
    CDibImage back;
    ASSERT_TRUE(DecodeBytes(back, tiff, 6));
    EXPECT_EQ(interop::RawPixels(photo, false), interop::RawPixels(back, false));
    // The codec's own choice for an indexed picture stays.
    CDibImage indexed = PalettePicture();
    EXPECT_EQ(0u, SaveEncodeOption(indexed, 6));

    const Bytes stream = Saved(photo, 12, written);
    ASSERT_GE(stream.size(), 4u);
    EXPECT_EQ((Bytes{0xFF, 0x4F, 0xFF, 0x51}), Bytes(stream.begin(), stream.begin() + 4));
}

}  // namespace
