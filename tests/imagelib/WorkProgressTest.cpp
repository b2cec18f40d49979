// How far long work has come, as the caller's receiver hears it: a part of
// the work tells its percentages as its stretch of the whole, and every
// reader and writer that takes a large picture row by row (and the dither
// that reduces a photo's colours for a GIF) reports as it goes, rising to
// its end; JPEG-2000 reports its bands and tiles.
#include "CodecInterop.h"
#include "DibFormat.h"
#include "DibImage.h"
#include "DibTestPictures.h"
#include "WorkProgress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(WorkProgress, APartTellsItsStretchOfTheWholeToItsOwnThreadOnly)
{
    std::vector<int> heard;
    ScopedProgressReceiver receiver([&](int percent) { heard.push_back(percent); });
    ReportWorkShare(1, 4);
    {
        ScopedProgressPart part(40, 80);
        ReportWorkProgress(0);
        ReportWorkShare(1, 2);
        {
            // Half of the part's second half.
            ScopedProgressPart inner(50, 100);
            ReportWorkProgress(50);
        }
        ReportWorkShare(3, 3);
    }
    ReportWorkShare(5, 4);  // more than all: all
    ReportWorkShare(0, 0);  // no steps: nothing
    std::thread([] { ReportWorkProgress(33); }).join();
    EXPECT_EQ((std::vector<int>{25, 40, 60, 70, 80, 100}), heard);
}

// What a receiver heard of one piece of work.
struct Heard {
    std::vector<int> reports;
    bool done = false;
};

Heard Hear(const std::function<bool()>& work)
{
    Heard heard;
    ScopedProgressReceiver receiver([&](int percent) { heard.reports.push_back(percent); });
    heard.done = work();
    return heard;
}

TEST(WorkProgress, LargePicturesReportTheirReadingAndWritingRowByRow)
{
    // Rows of random pixels: no coder takes them in one stride.
    const CDibImage photo = *std::unique_ptr<CDibImage>(dibtest::NewRandom(300, 400, 24, 7));
    const CDibImage palette = *std::unique_ptr<CDibImage>(dibtest::NewRandom(300, 400, 8, 8));
    const struct {
        const char* what;
        const CDibImage& picture;
        DWORD type;
        bool writerReports;  // else only the reader: the writer takes the picture in one stride
    } formats[] = {
        {"GIF", palette, kDibGif, true},   {"JPEG", photo, kDibJpeg, true}, {"TIFF", photo, kDibTiff, true},
        {"PCX", photo, kDibPcx, true},     {"PNG", photo, kDibPng, false},  {"PNM", photo, kDibPnm, false},
    };
    for (const auto& f : formats) {
        CDibImage picture(f.picture);
        BYTE* bytes = nullptr;
        LONG size = 0;
        const Heard written = Hear([&] { return picture.Encode(bytes, size, f.type); });
        CDibImage read;
        const Heard reading = Hear([&] { return read.Decode(bytes, DWORD(size), f.type); });
        free(bytes);
        ASSERT_TRUE(written.done) << f.what;
        std::vector<std::pair<std::string, const Heard*>> heardOf = {{"reading", &reading}};
        if (f.writerReports) heardOf.push_back({"writing", &written});
        for (const auto& [how, heard] : heardOf) {
            const std::string name = std::string(f.what) + " " + how;
            ASSERT_TRUE(heard->done) << name;
            const std::vector<int>& r = heard->reports;
            EXPECT_GE(std::set<int>(r.begin(), r.end()).size(), 20u) << name;
            for (size_t i = 1; i < r.size(); ++i) ASSERT_LE(r[i - 1], r[i]) << name << " at " << i;
            ASSERT_FALSE(r.empty()) << name;
            EXPECT_GE(r.front(), 0) << name;
            EXPECT_GE(r.back(), 90) << name;
            EXPECT_LE(r.back(), 100) << name;
        }
        EXPECT_EQ(photo.GetWidth(), read.GetWidth()) << f.what;
    }

    CDibImage dithered(photo);
    RGBQUAD greys[256];
    for (int i = 0; i < 256; ++i) greys[i] = dibtest::Quad(BYTE(i), BYTE(i), BYTE(i));
    const Heard reduced = Hear([&] { return dithered.DecreaseBpp(8, true, greys, 256); });
    ASSERT_TRUE(reduced.done);
    EXPECT_GE(std::set<int>(reduced.reports.begin(), reduced.reports.end()).size(), 20u) << "the dither";
}

// Whether the reports rose to the end in at least `steps` steps, the first
// of them in the work's first half.
testing::AssertionResult RoseInSteps(const Heard& heard, size_t steps)
{
    const std::vector<int>& r = heard.reports;
    if (!heard.done) return testing::AssertionFailure() << "the work failed";
    if (r.empty()) return testing::AssertionFailure() << "nothing reported";
    for (size_t i = 1; i < r.size(); ++i)
        if (r[i] < r[i - 1]) return testing::AssertionFailure() << "fell at report " << i;
    if (r.front() >= 50 || r.back() != 100) return testing::AssertionFailure() << r.front() << " to " << r.back();
    const size_t distinct = std::set<int>(r.begin(), r.end()).size();
    if (distinct < steps) return testing::AssertionFailure() << distinct << " steps";
    return testing::AssertionSuccess();
}

// 1030 x 1100 smooth colours with grain in green, to be saved exactly: 3 x 5
// tiles of 512 x 256 pixels, the last column 6 pixels wide, the last row 76
// pixels high.
CDibImage TiledPicture()
{
    CDibImage picture = codectest::MakeRgb(1030, 1100);
    for (DWORD y = 0; y < 1100; ++y)
        for (DWORD x = 0; x < 1030; ++x) picture.GetBits(y)[3 * x + 1] ^= BYTE((x * 2654435761u + y * 40503u) >> 29);
    picture.SetJpegQuality(100);
    return picture;
}

// The JPEG-2000 codec tells nothing while it decodes or codes a tile: a
// picture is written in tiles of 512 x 256 pixels and read in bands of rows
// (rows of tiles in a tiled file), each reported as it is done. A full-quality
// save stays exact in Pillow and ImageMagick, thin tiles at its right and
// bottom edges included.
TEST(WorkProgress, JpegTwoThousandIsWrittenInTilesAndReadInBands)
{
    CDibImage picture = TiledPicture();
    for (const DWORD type : {DWORD(kDibJp2), DWORD(kDibJpc)}) {
        SCOPED_TRACE(type);
        codectest::Bytes file;
        const Heard written = Hear([&] {
            file = codectest::EncodeBytes(picture, type);
            return !file.empty();
        });
        EXPECT_TRUE(RoseInSteps(written, 15));
        CDibImage read;
        const Heard reading = Hear([&] { return codectest::DecodeBytes(read, file, type); });
        EXPECT_TRUE(RoseInSteps(reading, 5));
        EXPECT_TRUE(codectest::SamePixels(picture, read));
        if (codectest::HavePillow()) {
            EXPECT_TRUE(interop::PillowReads(file, 0, picture, false));
        }
        if (interop::HaveMagick()) {
            EXPECT_TRUE(interop::MagickReads(file, type == DWORD(kDibJp2) ? "jp2" : "j2k", picture));
        }
    }
}

// Another writer's file of one tile is read in bands of rows too.
TEST(WorkProgress, JpegTwoThousandOfOneTileIsReadInBands)
{
    SKIP_WITHOUT_PILLOW();
    const CDibImage picture = TiledPicture();
    testsupport::TempDir dir;
    const std::string raw = dir.File("picture.rgb"), path = dir.File("pillow.j2k");
    testsupport::WriteFileBytes(raw, interop::RawPixels(picture, false));
    ASSERT_TRUE(codectest::RunPillow("Image.frombytes('RGB', (1030, 1100), open('" + raw + "', 'rb').read()).save('" +
                                     path + "')"));
    const codectest::Bytes file = testsupport::ReadFileBytes(path);
    CDibImage read;
    const Heard reading = Hear([&] { return codectest::DecodeBytes(read, file, kDibJpc); });
    EXPECT_TRUE(RoseInSteps(reading, 10));
    EXPECT_TRUE(codectest::SamePixels(picture, read));
}

}  // namespace
