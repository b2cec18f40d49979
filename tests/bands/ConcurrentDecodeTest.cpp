// Files decoded at once on the pool (the batch conversion and the thumbnail
// grid do so) give the pixels each gives alone: no decoder shares state
// between files. Under the thread sanitizer this also shows no data race.
#include "imagelib/DibImage.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Encoded {
    DWORD type;
    std::vector<BYTE> bytes;
};

// The picture in every format that writes true colour (GIF in its tiles of
// palettes, the JPEG 2000 code stream and file).
std::vector<Encoded> EncodeInEveryFormat()
{
    CDibImage img(173, 91, 24);
    for (LONG y = 0; y < 91; y++)
        for (LONG x = 0; x < 173; x++) img.SetPixelColor(x, y, RGBQUAD{BYTE(x * 5), BYTE(y * 7 + x), BYTE(x ^ y), 0});
    std::vector<Encoded> out;
    for (const DWORD type : {1u, 2u, 3u, 4u, 6u, 7u, 8u, 11u, 12u}) {
        BYTE* buffer = nullptr;
        LONG size = 0;
        EXPECT_TRUE(img.Encode(buffer, size, type)) << "type " << type;
        if (!buffer) continue;
        out.push_back({type, std::vector<BYTE>(buffer, buffer + size)});
        free(buffer);
    }
    return out;
}

std::vector<BYTE> Decoded(const Encoded& file)
{
    std::vector<BYTE> copy = file.bytes;
    CDibImage img;
    if (!img.Decode(copy.data(), DWORD(copy.size()), file.type)) return {};
    const BYTE* bits = img.GetBits(0);
    return std::vector<BYTE>(bits, bits + size_t(img.GetEffWidth()) * img.GetHeight());
}

TEST(ConcurrentDecode, FilesDecodedAtOnceGiveThePixelsOfOneAtATime)
{
    const std::vector<Encoded> files = EncodeInEveryFormat();
    std::vector<std::vector<BYTE>> alone;
    for (const Encoded& f : files) {
        alone.push_back(Decoded(f));
        EXPECT_FALSE(alone.back().empty()) << "type " << f.type;
    }
    workerpool::ScopedThreads threads(8);
    const size_t rounds = 4;
    std::vector<std::vector<BYTE>> together(files.size() * rounds);
    {
        workerpool::JobGroup group;
        for (size_t i = 0; i < together.size(); i++)
            group.Run([&, i] { together[i] = Decoded(files[i % files.size()]); });
        group.Wait();
    }
    for (size_t i = 0; i < together.size(); i++)
        EXPECT_EQ(alone[i % files.size()], together[i]) << "type " << files[i % files.size()].type;
}

}  // namespace
