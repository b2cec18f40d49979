// Interoperability helpers of the GIF, TGA, PCX, ICO and WBMP tests: the pixel
// formulas of the fixtures that make_own_codec_fixtures.sh wrote, and checks
// that Pillow or ImageMagick read a file written here as the same pixels.
#pragma once

#include "DibImage.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace interop {

using codectest::Bytes;

// A grey of the given level.
inline RGBQUAD Grey(BYTE v) { return RGBQUAD{v, v, v, 0}; }

// Colour of (x, y counted from the top) in the fixtures' true-colour pictures.
inline RGBQUAD Gradient(int x, int yTop, int w, int h)
{
    RGBQUAD c;
    c.rgbRed = (BYTE)(x * 255 / (w - 1));
    c.rgbGreen = (BYTE)(yTop * 255 / (h - 1));
    c.rgbBlue = (BYTE)((x * 7 + yTop * 13) & 255);
    c.rgbReserved = 0;
    return c;
}

inline BYTE GradientAlpha(int x, int yTop) { return (BYTE)((x * 40 + yTop * 9) & 255); }

// Palette entry i of frame f in the fixtures' palette pictures.
inline RGBQUAD Entry(int i, int frame = 0)
{
    RGBQUAD c;
    c.rgbRed = (BYTE)((i * 50 + frame * 20) & 255);
    c.rgbGreen = (BYTE)((255 - i * 40) & 255);
    c.rgbBlue = (BYTE)((i * 90 + frame * 60) & 255);
    c.rgbReserved = 0;
    return c;
}

inline RGBQUAD IndexedColour(int x, int yTop, int entries, int frame = 0)
{
    return Entry((x + 2 * yTop + frame) % entries, frame);
}

inline bool TwoColourWhite(int x, int yTop) { return (x + 2 * yTop) % 3 == 0; }

inline testing::AssertionResult SameColour(const RGBQUAD& got, const RGBQUAD& want, int x, int yTop)
{
    if (got.rgbRed == want.rgbRed && got.rgbGreen == want.rgbGreen && got.rgbBlue == want.rgbBlue)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pixel (" << x << ", " << yTop << " from the top): got " << (int)got.rgbRed
                                       << "," << (int)got.rgbGreen << "," << (int)got.rgbBlue << " want "
                                       << (int)want.rgbRed << "," << (int)want.rgbGreen << "," << (int)want.rgbBlue;
}

// Every pixel of img against want(x, yTop); stops at the first difference.
template <class Want>
void ExpectPixels(const CDibImage& img, Want want)
{
    const int w = (int)img.GetWidth(), h = (int)img.GetHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const testing::AssertionResult r = SameColour(img.GetPixelColor(x, h - 1 - y), want(x, y), x, y);
            if (!r) {
                ADD_FAILURE() << r.message();
                return;
            }
        }
}

inline bool HaveMagick()
{
#ifdef _WIN32
    return false;
#else
    static int have = -1;
    if (have < 0) have = system("/usr/bin/convert -version >/dev/null 2>&1") == 0;
    return have == 1;
#endif
}

// The picture as Pillow's RGB or RGBA bytes: top row first.
inline Bytes RawPixels(const CDibImage& img, bool withAlpha)
{
    Bytes raw;
    const LONG w = (LONG)img.GetWidth(), h = (LONG)img.GetHeight();
    for (LONG y = h - 1; y >= 0; --y)
        for (LONG x = 0; x < w; ++x) {
            const RGBQUAD c = img.GetPixelColor(x, y);
            raw.insert(raw.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue});
            if (withAlpha) raw.push_back(img.AlphaIsValid() ? img.AlphaGet(x, y) : 255);
        }
    return raw;
}

// Runs a shell command; its output goes into the failure message.
inline testing::AssertionResult RunTool(const std::string& command, const testsupport::TempDir& dir)
{
    const std::string log = dir.File("tool.log");
    if (system((command + " >" + log + " 2>&1").c_str()) == 0) return testing::AssertionSuccess();
    const Bytes out = testsupport::ReadFileBytes(log);
    return testing::AssertionFailure() << std::string(out.begin(), out.end());
}

// Pillow opens the file and finds, at each frame asked, that picture's
// pixels in mode "RGB" or "RGBA"; one run of Python for them all.
inline testing::AssertionResult PillowReadsFrames(const Bytes& file, const std::vector<const CDibImage*>& frames,
                                                  bool withAlpha, int firstFrame = 0)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("written"), py = dir.File("check.py");
    testsupport::WriteFileBytes(path, file);
    std::string arguments;
    for (size_t k = 0; k < frames.size(); ++k) {
        const std::string raw = dir.File("expected" + std::to_string(k) + ".raw");
        testsupport::WriteFileBytes(raw, RawPixels(*frames[k], withAlpha));
        arguments += " " + std::to_string(firstFrame + int(k)) + " " + raw;
    }
    const std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "mode, failed = sys.argv[2], False\n"
        "for frame, raw in zip(sys.argv[3::2], sys.argv[4::2]):\n"
        "    im.seek(int(frame))\n"
        "    got = im.convert(mode).tobytes()\n"
        "    want = open(raw, 'rb').read()\n"
        "    if got != want:\n"
        "        n = len(mode)\n"
        "        i = next((k for k in range(min(len(got), len(want))) if got[k] != want[k]), -1)\n"
        "        print('frame', frame, 'size', im.size, 'mode', im.mode, 'bytes', len(got), len(want),\n"
        "              'first difference at pixel', i // n, 'got', list(got[i - i % n:i - i % n + n]),\n"
        "              'want', list(want[i - i % n:i - i % n + n]))\n"
        "        failed = True\n"
        "sys.exit(1 if failed else 0)\n";
    testsupport::WriteFileBytes(py, Bytes(script.begin(), script.end()));
    return RunTool("/usr/bin/python3 " + py + " " + path + " " + (withAlpha ? "RGBA" : "RGB") + arguments, dir);
}

// Pillow composes each frame asked of the file to the picture read here:
// the same size, the same see-through pixels and, elsewhere, the same colours.
inline testing::AssertionResult PillowComposesFrames(const Bytes& file, const std::vector<const CDibImage*>& frames,
                                                     int firstFrame = 0)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("written"), py = dir.File("check.py");
    testsupport::WriteFileBytes(path, file);
    std::string arguments;
    for (size_t k = 0; k < frames.size(); ++k) {
        const CDibImage& img = *frames[k];
        const LONG w = (LONG)img.GetWidth(), h = (LONG)img.GetHeight();
        Bytes raw;
        for (LONG y = h - 1; y >= 0; --y)
            for (LONG x = 0; x < w; ++x) {
                const RGBQUAD c = img.GetPixelColor(x, y);
                if (img.IsTransparent(x, y))
                    raw.insert(raw.end(), {0, 0, 0, 0});
                else
                    raw.insert(raw.end(), {c.rgbRed, c.rgbGreen, c.rgbBlue, 255});
            }
        const std::string name = dir.File("expected" + std::to_string(k) + ".raw");
        testsupport::WriteFileBytes(name, raw);
        arguments += " " + std::to_string(firstFrame + int(k)) + " " + std::to_string(w) + " " +
                     std::to_string(h) + " " + name;
    }
    const std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "failed = False\n"
        "args = sys.argv[2:]\n"
        "for frame, w, h, raw in zip(args[0::4], args[1::4], args[2::4], args[3::4]):\n"
        "    im.seek(int(frame))\n"
        "    rgba = im.convert('RGBA')\n"
        "    if rgba.size != (int(w), int(h)):\n"
        "        print('frame', frame, 'size', rgba.size, 'want', (int(w), int(h)))\n"
        "        failed = True\n"
        "        continue\n"
        "    want = open(raw, 'rb').read()\n"
        "    for i, got in enumerate(rgba.getdata()):\n"
        "        expected = tuple(want[4 * i:4 * i + 4])\n"
        "        clear = got[3] == 0\n"
        "        if clear != (expected[3] == 0) or (not clear and got[:3] != expected[:3]):\n"
        "            print('frame', frame, 'pixel', (i % int(w), i // int(w)), 'Pillow', got, 'here', expected)\n"
        "            failed = True\n"
        "            break\n"
        "sys.exit(1 if failed else 0)\n";
    testsupport::WriteFileBytes(py, Bytes(script.begin(), script.end()));
    return RunTool("/usr/bin/python3 " + py + " " + path + arguments, dir);
}

// Pillow opens the file, goes to frame `frame` and finds img's pixels in
// mode "RGB" or "RGBA".
inline testing::AssertionResult PillowReads(const Bytes& file, int frame, const CDibImage& img, bool withAlpha)
{
    return PillowReadsFrames(file, {&img}, withAlpha, frame);
}

// ImageMagick reads the file as img's pixels (RGB).
inline testing::AssertionResult MagickReads(const Bytes& file, const std::string& format, const CDibImage& img)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("written"), out = dir.File("read.rgb");
    testsupport::WriteFileBytes(path, file);
    testing::AssertionResult r = RunTool("/usr/bin/convert " + format + ":" + path + " -depth 8 rgb:" + out, dir);
    if (!r) return r;
    if (testsupport::ReadFileBytes(out) != RawPixels(img, false))
        return testing::AssertionFailure() << "ImageMagick read other pixels";
    return testing::AssertionSuccess();
}

#define SKIP_WITHOUT_PILLOW() \
    if (!codectest::HavePillow()) GTEST_SKIP() << "Pillow is not available"
#define SKIP_WITHOUT_MAGICK() \
    if (!interop::HaveMagick()) GTEST_SKIP() << "ImageMagick is not available"

}  // namespace interop
