// A photo saved in each writable format, converted as the format needs: the
// file reads back here, in Pillow and in ImageMagick (where they read the
// format) as the picture written, to the pixel where the format is
// lossless; WBMP comes out dithered black and white, PGX grey, GIF keeps its
// transparency, TIFF is lossless, the code stream has no container.
#include "document/PictureForFormat.h"
#include "tests/imagelib/CodecInterop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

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

TEST(PictureForFormat, AWbmpHoldsNoMoreThan255PixelsEachWay)
{
    for (const auto& size : {std::pair<DWORD, DWORD>{256, 10}, {10, 256}}) {
        CDibImage photo = Photo(size.first, size.second), converted;
        FormatRefusal refusal;
        EXPECT_EQ(nullptr, PictureForFormat(photo, 9, converted, refusal));
        EXPECT_EQ(FormatRefusal::kTooLarge, refusal);
    }
    CDibImage edge = Photo(255, 255), converted;
    FormatRefusal refusal;
    EXPECT_NE(nullptr, PictureForFormat(edge, 9, converted, refusal));
    EXPECT_EQ(FormatRefusal::kNone, refusal);
}

TEST(PictureForFormat, TransparencyIsKeptInAGif)
{
    // A true-colour picture with see-through pixels, and a palette one with
    // a transparent entry (as a palette PNG opens).
    CDibImage photo = Photo(37, 23, true);
    CDibImage palette = PalettePicture();
    palette.SetTransIndex(3);
    for (CDibImage* picture : {&photo, &palette}) {
        CDibImage written;
        const Bytes file = Saved(*picture, 2, written);
        ASSERT_FALSE(file.empty()) << written.GetLastError();
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, file, 2));
        ASSERT_GE(back.GetTransIndex(), 0) << "no transparent entry";
        const BYTE clear = BYTE(back.GetTransIndex());
        for (LONG y = 0; y < LONG(back.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(back.GetWidth()); ++x) {
                const bool see = picture->AlphaIsValid() ? picture->AlphaGet(x, y) < 128
                                                         : picture->GetPixelIndex(x, y) == 3;
                ASSERT_EQ(see, back.GetPixelIndex(x, y) == clear) << x << ", " << y;
            }
        if (HavePillow()) {
            testsupport::TempDir dir;
            testsupport::WriteFileBytes(dir.File("t.gif"), file);
            EXPECT_TRUE(RunPillow("im = Image.open('" + dir.File("t.gif") + "')\n"
                                  "assert im.info.get('transparency') == " + std::to_string(clear) + "\n"));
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
