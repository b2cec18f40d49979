// The GIF codec: the three coders, frames, disposal, transparency, interlace,
// true-colour tiles, animated writing, and damaged files.
#include "DibImageGIF.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "GifTestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace codectest;
using namespace giftest;

namespace {

// Drives the GIF codec through memory: synthetic pictures are encoded, the bytes checked at
// computed offsets and decoded again, while the reading tests build files block by block with
// ScreenHeader, PutGce and PutImage. Settings such as the frame, the encode option or the loop
// count go on the object before its Encode or Decode call. TopIndex counts rows from the top, as
// the file does, whereas GetPixelIndex and GetPixelColor count them from the bottom. The last
// group feeds damaged or oversized files and expects either a named error or a picture with
// defined pixels.
Bytes EncodeGif(CDibImageGIF& gif)
{
    CDibMemFile out;
    out.Open();
    if (!gif.Encode(&out)) return Bytes();
    return Bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
}

// Where the file's image descriptors start, found by walking its blocks.
std::vector<size_t> ImageDescriptors(const Bytes& b)
{
    std::vector<size_t> at;
    // The header and screen descriptor take 13 bytes. Bit 7 of byte 10 announces a global table of
    // 2 << n entries, n being the low three bits: 0xE7 gives 256 entries, so the blocks start at
    // 13 + 768 = 781.
    size_t i = 13 + ((b[10] & 0x80) ? 3 * (2u << (b[10] & 7)) : 0);
    // Takes the position of a sub-block's length byte, hops by length + 1 until it meets the zero
    // length that ends the chain, and returns the position after it.
    auto skipSubBlocks = [&b](size_t k) {
        while (k < b.size() && b[k] != 0) k += b[k] + 1;
        return k + 1;
    };
    while (i < b.size() && b[i] != ';') {
        if (b[i] == '!') {
            // An extension is '!', a label byte and then sub-blocks, so the chain starts two bytes
            // on.
            i = skipSubBlocks(i + 2);
        } else {
            // Whatever is neither an extension nor the trailer counts as an image descriptor, so
            // the walk needs a complete, well-formed file.
            at.push_back(i);
            const uint8_t flags = b[i + 9];
            // Past the 10 descriptor bytes come the local table, if bit 7 of the flags is set, and
            // one code size byte; the pixel data's sub-blocks follow.
            i = skipSubBlocks(i + 10 + ((flags & 0x80) ? 3 * (2u << (flags & 7)) : 0) + 1);
        }
    }
    return at;
}

// A palette picture with noise-like indices, so LZW tables fill and reset.
CDibImage Noise(DWORD w, DWORD h, DWORD bpp)
{
    CDibImage img = MakeIndexed(w, h, bpp);
    // A fixed seed gives the same picture on every run, so a failure can be repeated and two calls
    // with the same arguments agree.
    uint32_t seed = 12345;
    const DWORD entries = img.GetNumColors();
    // x / 7 groups the pixels in sevens, and each third group is a run of one index. In row 0, x
    // from 0 to 6 and from 21 to 27 hold index 0; in row 1 the runs begin at x = 14.
    for (DWORD y = 0; y < h; ++y)
        for (DWORD x = 0; x < w; ++x) {
            // Steps on every pixel, in runs too, and wraps modulo 2^32. The index comes from the
            // bits above 16, because the low bits of such a generator repeat after a short period.
            seed = seed * 1103515245 + 12345;
            // Runs of varying length between noisy stretches.
            const BYTE v = (x / 7 + y) % 3 == 0 ? (BYTE)(y % entries) : (BYTE)((seed >> 16) % entries);
            img.SetPixelIndex(x, y, v);
        }
    return img;
}

// Compares palette positions and ignores the palettes: two entries of equal colour count as
// different here but as equal in SamePixels. The size test comes first, so that b is not read
// outside its area.
bool SameIndices(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (DWORD y = 0; y < a.GetHeight(); ++y)
        for (DWORD x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixelIndex(x, y) != b.GetPixelIndex(x, y)) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Writing and reading back

TEST(GifCodec, EveryCoderReadsBackToTheSameIndices)
{
    struct Case {
        DWORD w, h, bpp;
    };
    // The sizes run from a single pixel over odd widths, whose rows end inside a padded unit, to
    // widths above 255, which need the high byte of the 16-bit size fields.
    const Case sizes[] = {{1, 1, 1}, {13, 5, 1}, {7, 9, 4}, {33, 17, 8}, {300, 120, 8}, {257, 31, 4},
                          {640, 480, 8}};
    // The encode option picks the coder: 0 is the run-length coder, 1 and 2 are LZW coders, as
    // their sub-block sizes show further down.
    for (DWORD option : {0u, 1u, 2u}) {
        for (const Case& c : sizes) {
            SCOPED_TRACE(testing::Message() << "option " << option << ", " << c.w << "x" << c.h << "x" << c.bpp);
            CDibImage src = Noise(c.w, c.h, c.bpp);
            src.SetEncodeOption(option);
            Bytes bytes = EncodeBytes(src, 2);
            ASSERT_FALSE(bytes.empty()) << src.GetLastError();
            CDibImage back;
            ASSERT_TRUE(DecodeBytes(back, bytes, 2)) << back.GetLastError();
            EXPECT_EQ(c.bpp, back.GetBpp());
            // Both comparisons are needed: equal indices say nothing about a damaged colour table,
            // and equal colours could hide indices swapped between entries of the same colour.
            EXPECT_TRUE(SameIndices(src, back));
            EXPECT_TRUE(SamePixels(src, back));
        }
    }
}

TEST(GifCodec, LongRunsAndUniformPicturesSurviveTheRunLengthCoder)
{
    // Runs longer than a whole table of run codes, and a clear-limited table.
    for (DWORD bpp : {1u, 4u, 8u}) {
        SCOPED_TRACE(bpp);
        CDibImage src = MakeIndexed(2000, 60, bpp);
        // The rows with y below 30 form a single run of 30 x 2000 = 60,000 pixels; the other rows
        // change their value every 500 pixels.
        for (DWORD y = 0; y < 60; ++y)
            for (DWORD x = 0; x < 2000; ++x) src.SetPixelIndex(x, y, (BYTE)(y < 30 ? 1 : (x / 500)));
        Bytes bytes = EncodeBytes(src, 2);
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, bytes, 2));
        EXPECT_TRUE(SameIndices(src, back));
    }
}

TEST(GifCodec, HeaderFlagsAndCodeSizeFollowTheDepth)
{
    struct Case {
        DWORD bpp;
        uint8_t flags;
        uint8_t codeSize;
    };
    // The low three bits of the flags give the table size as 2 << n: 0x80 means 2 entries, 0xE3 16
    // and 0xE7 256. The code size equals the depth except at 1 bit, where GIF's smallest code size
    // of 2 applies.
    for (const Case& c : {Case{1, 0x80, 2}, Case{4, 0xE3, 4}, Case{8, 0xE7, 8}}) {
        SCOPED_TRACE(c.bpp);
        CDibImage src = MakeIndexed(5, 3, c.bpp);
        Bytes b = EncodeBytes(src, 2);
        ASSERT_GT(b.size(), 40u);
        EXPECT_EQ(0, memcmp(b.data(), "GIF89a", 6));
        EXPECT_EQ(5, b[6]);
        EXPECT_EQ(3, b[8]);
        EXPECT_EQ(c.flags, b[10]);
        // header 13, table, GCE 8, descriptor 10, then the code size byte.
        const size_t at = 13 + 3 * src.GetNumColors() + 8 + 10;
        // With 16 entries the code size byte is at 13 + 48 + 8 + 10 = 79 and the descriptor's
        // comma at 69. A change in the blocks written before the picture moves both.
        EXPECT_EQ(',', b[at - 10]);
        EXPECT_EQ(c.codeSize, b[at]);
        EXPECT_EQ(';', b.back());
    }
}

TEST(GifCodec, LzwUses254ByteAndRunLengthUses255ByteSubBlocks)
{
    for (DWORD option : {0u, 1u, 2u}) {
        CDibImage src = Noise(200, 100, 8);
        src.SetEncodeOption(option);
        Bytes b = EncodeBytes(src, 2);
        // Offset 800, the length byte of the first data sub-block: header, 256-entry table,
        // control extension, descriptor and code size byte come before it. The 20,000 noisy pixels
        // fill more than one sub-block, so this one is full.
        const size_t first = 13 + 768 + 8 + 10 + 1;
        ASSERT_GT(b.size(), first);
        EXPECT_EQ(option == 0 ? 255 : 254, b[first]) << option;
    }
}

TEST(GifCodec, ControlExtensionCarriesDelayDisposalAndTransparency)
{
    CDibImageGIF gif;
    gif.Create(4, 4, 8, 2);
    gif.SetTransIndex(7);
    gif.SetFrameDelay(250);
    gif.SetDisposalMethod(2);
    Bytes b = EncodeGif(gif);
    const size_t at = 13 + 768;
    ASSERT_GT(b.size(), at + 8);
    const Bytes gce(b.begin() + at, b.begin() + at + 8);
    // After the introducer, label and length 4 comes the packed byte: disposal 2 shifted left by
    // 2, plus 1 for a valid transparent index, makes 9. The delay of 250 follows low byte first,
    // then index 7 and the zero terminator.
    EXPECT_EQ((Bytes{0x21, 0xF9, 4, (2 << 2) | 1, 250, 0, 7, 0}), gce);

    CDibImageGIF back;
    ASSERT_TRUE(DecodeGif(back, b));
    EXPECT_EQ(7, back.GetTransIndex());
    EXPECT_EQ(250u, back.GetFrameDelay());
    EXPECT_EQ(2, back.GetDisposalMethod());
}

TEST(GifCodec, TrueColourPicturesAreWrittenAsTilesAndReadBackWhole)
{
    // 34 x 30 splits into exactly 2 x 2 tiles of 17 x 15. A tile has 255 pixels, so its colours
    // fit a 256-entry table and none has to be approximated.
    CDibImage src = MakeRgb(34, 30);
    Bytes b = EncodeBytes(src, 2);
    ASSERT_FALSE(b.empty());
    // Bit 7 is clear: there is no global table, and each tile brings its own.
    EXPECT_EQ(0x11, b[10]);
    size_t descriptors = 0;
    // Looks for the descriptor's shape at each byte: the comma, width 17, height 15 and flags
    // 0x87, a local table of 256 entries. The bound keeps the read at i + 9 inside the file.
    for (size_t i = 0; i + 9 < b.size(); ++i)
        if (b[i] == ',' && b[i + 5] == 17 && b[i + 7] == 15 && b[i + 9] == 0x87) ++descriptors;
    EXPECT_EQ(4u, descriptors);

    CDibImage back;
    ASSERT_TRUE(DecodeBytes(back, b, 2));
    EXPECT_EQ(24, back.GetBpp());
    EXPECT_EQ(4, back.GetNumFrames());
    EXPECT_TRUE(SamePixels(src, back));

    // Edge tiles narrower and lower than 17 x 15; one row or one column of tiles.
    for (DWORD w : {20u, 10u, 17u, 5u})
        for (DWORD h : {16u, 7u, 40u, 15u}) {
            // A width of 20 gives a column of 17 pixels and one of 3; a height of 40 gives rows of
            // tiles 15, 15 and 10 high.
            CDibImage odd = MakeRgb(w, h);
            CDibImage oddBack;
            ASSERT_TRUE(DecodeBytes(oddBack, EncodeBytes(odd, 2), 2));
            EXPECT_TRUE(SamePixels(odd, oddBack)) << w << "x" << h;
        }
}

TEST(GifCodec, CommentAndLoopCountTravelThroughAnimatedFiles)
{
    CDibImage a = MakeIndexed(6, 4, 8), b = MakeIndexed(6, 4, 8);
    // This one pixel sets the middle frame apart from its neighbours, so the final comparison
    // fails if the reader returns the wrong frame.
    b.SetPixelIndex(0, 0, 99);
    CDibImage* frames[] = {&a, &b, &a};
    struct Case {
        int loops;
        bool extension;
        int stored;
    };
    // The file stores one less than the count set: 5 becomes 4. A count of 1 writes no extension,
    // which reads back as 0 just like the stored 0, so only the search for the extension's name
    // tells those two cases apart.
    for (const Case& c : {Case{0, true, 0}, Case{1, false, 0}, Case{5, true, 4}}) {
        SCOPED_TRACE(c.loops);
        CDibImageGIF writer;
        writer.SetLoops(c.loops);
        writer.SetComment("made by a test");
        CDibMemFile out;
        out.Open();
        ASSERT_TRUE(writer.Encode(&out, frames, 3));
        Bytes bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
        // Built from the whole range, zero bytes included, so that the search does not stop at the
        // first zero.
        const std::string s(bytes.begin(), bytes.end());
        EXPECT_EQ(c.extension, s.find("NETSCAPE2.0") != std::string::npos);

        CDibImageGIF reader;
        reader.SetFrame(1);
        ASSERT_TRUE(DecodeGif(reader, bytes));
        EXPECT_EQ(3, reader.GetNumFrames());
        EXPECT_EQ(c.stored, reader.GetLoops());
        char comment[256];
        reader.GetComment(comment);
        EXPECT_STREQ("made by a test", comment);
        EXPECT_TRUE(SameIndices(b, reader));
    }
}

TEST(GifCodec, TheLogicalScreenHoldsEveryFrameSoThatNoneIsCut)
{
    // A later frame larger than the first, one of them placed off the origin.
    CDibImage a = MakeIndexed(6, 4, 8), b = MakeIndexed(11, 9, 8), c = MakeIndexed(3, 3, 8);
    // The third frame ends at x = 12 + 3 = 15 and y = 2 + 3 = 5. The screen takes the largest
    // extent in each direction: 15 from this frame, 9 from the second.
    c.SetOffset(12, 2);
    CDibImage* frames[] = {&a, &b, &c};
    CDibImageGIF writer;
    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(writer.Encode(&out, frames, 3, false));
    const BYTE* bytes = out.GetBuffer(false);
    EXPECT_EQ(15, bytes[6] | (bytes[7] << 8));
    EXPECT_EQ(9, bytes[8] | (bytes[9] << 8));
    CDibImageGIF reader;
    reader.SetFrame(1);
    ASSERT_TRUE(DecodeGif(reader, Bytes(bytes, bytes + out.Size())));
    ASSERT_EQ(15u, reader.GetWidth());
    ASSERT_EQ(9u, reader.GetHeight());
    // Rows count from the bottom in both pictures, which lines up here because the second frame is
    // as tall as the screen. The four columns to its right are not compared.
    for (LONG y = 0; y < 9; ++y)
        for (LONG x = 0; x < 11; ++x) ASSERT_EQ(b.GetPixelIndex(x, y), reader.GetPixelIndex(x, y)) << x << "," << y;
}

TEST(GifCodec, AnimatedFramesWithTheirOwnColoursGetLocalTables)
{
    CDibImage a = MakeIndexed(5, 5, 8);
    CDibImage b = MakeIndexed(5, 5, 4);
    // MakeIndexed gives entry i the same colour at each depth, so without this change the 16
    // entries would match the start of the first frame's table and need no table of their own.
    b.SetPaletteColor(3, 1, 2, 3, 0);
    CDibImage* frames[] = {&a, &b};
    CDibImageGIF writer;
    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(writer.Encode(&out, frames, 2, false));
    Bytes bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
    CDibImage back;
    back.SetFrame(1);
    ASSERT_TRUE(DecodeBytes(back, bytes, 2));
    // A depth of 4 shows that the frame was read by its own 16-entry table and not by the
    // 256-entry one of the first frame.
    EXPECT_EQ(4, back.GetBpp());
    EXPECT_TRUE(SamePixels(b, back));
}

TEST(GifCodec, MultiFrameRefusalsNameTheirCause)
{
    CDibImage a = MakeIndexed(4, 4, 8);
    CDibImage rgb = MakeRgb(4, 4);
    CDibImage* withNull[] = {&a, NULL};
    CDibImage* withRgb[] = {&a, &rgb};
    CDibImage* single[] = {&a};
    struct Case {
        const char* name;
        bool stream;
        CDibImage** frames;
        int count;
        const char* error;
    };
    const Case cases[] = {
        {"no stream", false, single, 1, "invalid file pointer"},
        {"no array", true, NULL, 1, "multipage GIF, no images!"},
        {"count 0", true, single, 0, "multipage GIF, no images!"},
        {"null later frame", true, withNull, 2, "Bad image pointer"},
        {"true-colour frame", true, withRgb, 2, "multipage GIF, frames must have a palette"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImageGIF writer;
        CDibMemFile out;
        out.Open();
        EXPECT_FALSE(writer.Encode(c.stream ? &out : NULL, c.frames, c.count));
        EXPECT_STREQ(c.error, writer.GetLastError());
        // A refusal leaves the stream empty, even when the fault is in the second frame: the
        // frames are checked before the first byte goes out.
        EXPECT_EQ(0, out.Size());
    }
}

TEST(GifCodec, AStreamThatRefusesBytesFailsTheWrite)
{
    // The limits stop the writer at different stages: 0 and 5 inside the 13-byte header, 40 inside
    // the colour table, which ends at 781, and 900 in the pixel data, which starts near 800.
    for (size_t limit : {0u, 5u, 40u, 900u}) {
        for (DWORD option : {0u, 1u, 2u}) {
            CDibImageGIF gif;
            CDibImage src = Noise(60, 40, 8);
            gif.Ghost(&src);
            gif.SetEncodeOption(option);
            ShortWriteFile out(limit);
            EXPECT_FALSE(gif.Encode(&out)) << limit;
            EXPECT_STREQ("Write Error in GIF file", gif.GetLastError());
        }
    }
}

// ---------------------------------------------------------------------------
// Reading details

// A stream that counts how often it is measured or its place moved.
class CountingFile : public CDibMemFile {
public:
    explicit CountingFile(const Bytes& bytes)
    {
        Open();
        // The base class's own methods are named here, since a plain Seek would call the counting
        // override and the count would not start at 0.
        CDibMemFile::Write(bytes.data(), 1, bytes.size());
        CDibMemFile::Seek(0, SEEK_SET);
    }
    // Measuring counts as a move as well, so a reader that asks for the size at each sub-block is
    // caught even if it does not seek.
    LONG Size() override { return ++m_moves, CDibMemFile::Size(); }
    bool Seek(LONG offset, int origin) override { return ++m_moves, CDibMemFile::Seek(offset, origin); }
    int m_moves = 0;
};

// Finding a frame's end reads past its sub-blocks: a seek past each of them
// measured the file and dropped its buffer, 255 bytes at a time (2.4 s to
// open a 24 MP GIF under Wine before its first row).
TEST(GifCodec, ReadingAFrameMovesThroughTheFileWithoutSeekingPastEachSubBlock)
{
    CDibImageGIF gif;
    CDibImage src = Noise(300, 200, 8);
    gif.Ghost(&src);
    gif.SetEncodeOption(2);
    const Bytes bytes = EncodeGif(gif);
    // At 255 bytes or fewer per sub-block, more than 25,500 bytes mean at least a hundred of them.
    // One move for each would then go far beyond the limit of 10 checked at the end.
    ASSERT_GT(bytes.size(), 100u * 255) << "a hundred sub-blocks at least";
    CountingFile file(bytes);
    CDibImage read;
    ASSERT_TRUE(read.Decode(&file, 2)) << read.GetLastError();
    EXPECT_TRUE(SameIndices(src, read));
    EXPECT_LT(file.m_moves, 10);
}

TEST(GifCodec, TransparentFrameGetsA256EntryPaletteFilledWithWhite)
{
    // The file's table has 128 entries, so indices 128 to 255 have no colour in it and have to be
    // filled in by the reader.
    Bytes b = ScreenHeader(3, 2, 128);
    PutGce(b, 0, 5);
    PutImage(b, 0, 0, 3, 2, Bytes{1, 5, 100, 0, 2, 127}, 7);
    b.push_back(';');
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, b, 2));
    EXPECT_EQ(8, img.GetBpp());
    EXPECT_EQ(256u, img.GetNumColors());
    EXPECT_EQ(5, img.GetTransIndex());
    const RGBQUAD inTable = img.GetPaletteColor(100);
    // The helper's red is 40 per index and wraps to a byte: 100 * 40 = 4000, which leaves 160.
    EXPECT_EQ((BYTE)(100 * 40), inTable.rgbRed);
    for (int i : {128, 200, 255}) {
        const RGBQUAD c = img.GetPaletteColor((BYTE)i);
        EXPECT_EQ(255, c.rgbRed);
        EXPECT_EQ(255, c.rgbGreen);
        EXPECT_EQ(255, c.rgbBlue);
    }
    // The pixels keep the indices they had in the file, although the palette has grown around
    // them.
    EXPECT_EQ(100, TopIndex(img, 2, 0));
    EXPECT_EQ(127, TopIndex(img, 2, 1));
}

TEST(GifCodec, InterlacedRowsLandInPassOrder)
{
    // File row i holds index i; it belongs at picture row order[i].
    const int order[10] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    Bytes indices;
    for (int i = 0; i < 10; ++i)
        for (int x = 0; x < 3; ++x) indices.push_back((uint8_t)i);
    Bytes b = ScreenHeader(3, 10, 16);
    // Flag 0x40 marks the picture as interlaced. For ten rows the passes hold rows 0 and 8, then
    // 4, then 2 and 6, then the odd ones, so file row 2 belongs at picture row 4.
    PutImage(b, 0, 0, 3, 10, indices, 4, 0x40);
    b.push_back(';');
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, b, 2));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(i, TopIndex(img, 1, order[i])) << "file row " << i;

    // Heights that leave passes empty.
    for (int h : {1, 2, 3, 5}) {
        // With one row only the first pass has data; with two rows, 0 and 1, the second and third
        // passes are empty and must be skipped without using up a file row. These files also end
        // without a trailer, which the reader has to accept.
        Bytes small = ScreenHeader(2, h, 4);
        PutImage(small, 0, 0, 2, h, Filled(2 * h, 3), 2, 0x40);
        CDibImage s;
        ASSERT_TRUE(DecodeBytes(s, small, 2)) << h;
        for (int r = 0; r < h; ++r) EXPECT_EQ(3, TopIndex(s, 1, r)) << h;
    }
}

TEST(GifCodec, FramesAreCountedAndComposedByDisposalMethodOne)
{
    const Bytes b = FiveFrames();
    CDibImage img;
    img.SetFrame(2);
    ASSERT_TRUE(DecodeBytes(img, b, 2));
    EXPECT_EQ(5, img.GetNumFrames());
    EXPECT_EQ(4u, img.GetWidth());
    EXPECT_EQ(2u, img.GetHeight());
    EXPECT_EQ(20u, img.GetFrameDelay());
    // Frames 1 and 2 drew their pixels; transparent ones let earlier frames through.
    EXPECT_EQ(2, TopIndex(img, 0, 0));
    EXPECT_EQ(3, TopIndex(img, 1, 0));
    EXPECT_EQ(1, TopIndex(img, 2, 0));
    EXPECT_EQ(1, TopIndex(img, 3, 0));
    for (int x = 0; x < 4; ++x) EXPECT_EQ(1, TopIndex(img, x, 1));

    CDibImage past;
    // The frames are numbered 0 to 4, so 5 is the first number past them. The decode fails but
    // still reports the count, from which a caller can tell the valid range.
    past.SetFrame(5);
    EXPECT_FALSE(DecodeBytes(past, b, 2));
    EXPECT_EQ(5, past.GetNumFrames());
    EXPECT_STREQ("GIF frame not found", past.GetLastError());
}

TEST(GifCodec, APictureSavedAgainKeepsEveryPixel)
{
    // A 10 x 10 frame at (5, 5) of a 20 x 20 screen opens on the screen;
    // before, it opened as 10 x 10 and came back from a save as 5 x 5.
    Bytes indices;
    // The indices run from 1 to 3 and leave out 0, so a pixel of the uncovered screen cannot be
    // mistaken for one of the frame.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) indices.push_back((uint8_t)(1 + (x + y) % 3));
    Bytes b = ScreenHeader(20, 20, 4);
    PutImage(b, 5, 5, 10, 10, indices);
    b.push_back(';');
    CDibImage opened;
    ASSERT_TRUE(DecodeBytes(opened, b, 2));
    ASSERT_EQ(20u, opened.GetWidth());
    ASSERT_EQ(20u, opened.GetHeight());
    // (5, 5) is the frame's own (0, 0), index 1. (14, 13) is its (9, 8): 17 % 3 = 2, so index 3.
    // (4, 5) lies just left of the frame and shows the screen's 0.
    EXPECT_EQ(1, TopIndex(opened, 5, 5));
    EXPECT_EQ(3, TopIndex(opened, 14, 13));
    EXPECT_EQ(0, TopIndex(opened, 4, 5));

    // A picture placed by another reader (a TIFF page's position) is the
    // whole picture too: it is written at the screen's origin.
    CDibImage placed = Noise(10, 10, 4);
    placed.SetOffset(5, 5);
    for (CDibImage* picture : {&opened, &placed}) {
        CDibImage back;
        ASSERT_TRUE(DecodeBytes(back, EncodeBytes(*picture, 2), 2));
        EXPECT_TRUE(SameIndices(*picture, back)) << back.GetWidth() << " x " << back.GetHeight();
    }
}

TEST(GifCodec, AnimatedFramesAreWrittenAtTheirPlacesOrRefused)
{
    // The 16-bit fields hold places and sizes from 0 to 65535; before,
    // (-3, -2) was written as (65533, 65534) and 65540 as 4. A 10-pixel
    // frame at 65526 ends one past the largest screen.
    struct Case {
        LONG x, y;
        bool written;
    };
    // 65525 + 10 = 65535 is the largest extent accepted, reached here by a frame's bottom edge.
    // Each refused case breaks a limit on one side at least, including a place that fits 16 bits
    // while its end does not.
    const Case cases[] = {{3, 2, true}, {0, 65525, true}, {-3, -2, false}, {-1, 0, false},
                          {65540, 0, false}, {0, 65530, false}, {65526, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        CDibImage a = MakeIndexed(6, 4, 8), b = MakeIndexed(10, 10, 8);
        b.SetOffset(c.x, c.y);
        CDibImage* frames[] = {&a, &b};
        CDibImageGIF writer;
        CDibMemFile out;
        out.Open();
        ASSERT_EQ(c.written, writer.Encode(&out, frames, 2, false));
        if (!c.written) {
            EXPECT_STREQ("Can't save a GIF frame placed left of, above or past a 65535 x 65535 screen",
                         writer.GetLastError());
            EXPECT_EQ(0, out.Size());
            continue;
        }
        const Bytes bytes(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
        // The first frame is only 6 x 4, so the second one sets the screen: at (3, 2) it makes 13
        // x 12. Sizes are stored low byte first.
        EXPECT_EQ(c.x + 10, bytes[6] | (bytes[7] << 8));
        EXPECT_EQ(c.y + 10, bytes[8] | (bytes[9] << 8));
        // The descriptors are found by walking the blocks, because a comma can also occur among
        // colour or pixel bytes.
        const std::vector<size_t> images = ImageDescriptors(bytes);
        ASSERT_EQ(2u, images.size());
        EXPECT_EQ(c.x, bytes[images[1] + 1] | (bytes[images[1] + 2] << 8));
        EXPECT_EQ(c.y, bytes[images[1] + 3] | (bytes[images[1] + 4] << 8));
    }
}

TEST(GifCodec, TransparencyBelongsToTheFrameWhoseExtensionPrecedesIt)
{
    Bytes b = ScreenHeader(2, 1, 4);
    PutImage(b, 0, 0, 2, 1, Bytes{0, 1});
    // The extension stands between the two images, so its transparent index 1 applies to the
    // second alone; the first frame's pixel of index 1 stays visible.
    PutGce(b, 0, 1);
    PutImage(b, 0, 0, 2, 1, Bytes{1, 2});
    b.push_back(';');
    CDibImage first;
    ASSERT_TRUE(DecodeBytes(first, b, 2));
    EXPECT_EQ(-1, first.GetTransIndex());
    EXPECT_EQ(1, TopIndex(first, 1, 0));
    // The second frame's hole shows the first frame's pixel.
    CDibImage second;
    second.SetFrame(1);
    ASSERT_TRUE(DecodeBytes(second, b, 2));
    // The second frame holds indices 1 and 2: the first is its hole, through which the 0 below
    // shows, and the second is painted.
    EXPECT_EQ(0, TopIndex(second, 0, 0));
    EXPECT_EQ(2, TopIndex(second, 1, 0));
}

TEST(GifCodec, FramesOutsideTheScreenAreDecodedAndClippedWhenComposed)
{
    Bytes b = ScreenHeader(3, 2, 4);
    PutImage(b, 0, 0, 3, 2, Filled(6, 1));
    PutGce(b, 1, -1);
    // Of this 4 x 3 frame at (2, 1) only the top-left pixel falls on the 3 x 2 screen. A later
    // frame is cut and does not enlarge the screen as a first frame does.
    PutImage(b, 2, 1, 4, 3, Filled(12, 2));
    b.push_back(';');
    CDibImage img;
    img.SetFrame(1);
    ASSERT_TRUE(DecodeBytes(img, b, 2));
    EXPECT_EQ(2, img.GetNumFrames());
    EXPECT_EQ(1, TopIndex(img, 2, 0));
    EXPECT_EQ(2, TopIndex(img, 2, 1));
    EXPECT_EQ(1, TopIndex(img, 1, 1));
}

TEST(GifCodec, AFramePastTheScreenShowsWholeWithItsPixelsInPlace)
{
    struct Case {
        const char* name;
        int left, top, w, h, entries;
        bool interlaced;
        DWORD shownW, shownH;
    };
    // A 5 x 4 screen, which grows to hold the frame.
    const Case cases[] = {
        {"inside", 1, 1, 3, 2, 4, false, 5, 4},
        {"wider and taller, 1 bit", 2, 1, 9, 7, 2, false, 11, 8},
        {"taller, 4 bits", 0, 0, 5, 13, 16, false, 5, 13},
        {"far larger, 8 bits", 4, 3, 300, 200, 256, false, 304, 203},
        {"interlaced", 1, 0, 7, 11, 16, true, 8, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index (x + 2y) mod entries at (x, y) of the frame; an interlaced
        // file holds its rows in pass order.
        Bytes indices;
        for (const int y : StoredRows(c.h, c.interlaced))
            for (int x = 0; x < c.w; ++x) indices.push_back((uint8_t)((x + 2 * y) % c.entries));
        // The code size starts at GIF's minimum of 2 and grows until it covers the table: 2
        // entries keep 2, 16 give 4 and 256 give 8.
        int codeSize = 2;
        while ((1 << codeSize) < c.entries) ++codeSize;
        Bytes b = ScreenHeader(5, 4, c.entries);
        PutImage(b, c.left, c.top, c.w, c.h, indices, codeSize, c.interlaced ? 0x40 : 0);
        b.push_back(';');
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, b, 2)) << img.GetLastError();
        // Each side is the larger of the screen's and the frame's far edge: a 9 x 7 frame at (2,
        // 1) turns 5 x 4 into 11 x 8, while the frame inside leaves the screen as it is.
        ASSERT_EQ(c.shownW, img.GetWidth());
        ASSERT_EQ(c.shownH, img.GetHeight());
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ((x + 2 * y) % c.entries, TopIndex(img, c.left + x, c.top + y)) << x << "," << y;
    }
}

TEST(GifCodec, TilesWithoutGlobalTableMakeOneTrueColourPicture)
{
    // Tiles row by row over the screen, each with a table of its own: one
    // picture, whichever tile is asked for.
    Bytes b = ScreenHeader(4, 2, 0);
    // Flags 0x81 announce a local table of 4 entries. The last argument shifts that table's
    // colours, which lets the checks below tell which tile's table was used.
    PutImage(b, 0, 0, 2, 1, Bytes{1, 2}, 2, 0x81, 4);
    PutImage(b, 2, 0, 2, 1, Bytes{3, 0}, 2, 0x81, 4, 10);
    PutImage(b, 0, 1, 4, 1, Bytes{0, 1, 2, 3}, 2, 0x81, 4, 20);
    b.push_back(';');
    for (int frame : {0, 2}) {
        CDibImage img;
        img.SetFrame(frame);
        ASSERT_TRUE(DecodeBytes(img, b, 2));
        EXPECT_EQ(24, img.GetBpp());
        EXPECT_EQ(3, img.GetNumFrames());
        EXPECT_EQ(4u, img.GetWidth());
        EXPECT_EQ(2u, img.GetHeight());
        // y = 1 is the top row of the two. Red is 40 per index plus the tile's shift: 2 * 40 = 80
        // here, 3 * 40 + 10 = 130 in the second tile.
        EXPECT_EQ(80, img.GetPixelColor(1, 1).rgbRed);        // first tile, index 2
        EXPECT_EQ(130, img.GetPixelColor(2, 1).rgbRed);       // second tile, index 3
        EXPECT_EQ(20 + 120, img.GetPixelColor(3, 0).rgbRed);  // the row below, index 3
    }
}

// ---------------------------------------------------------------------------
// Damaged files

TEST(GifCodec, DamagedHeadersAndFrameRequestsGiveTheirTexts)
{
    const Bytes good = FiveFrames();
    struct Case {
        const char* name;
        Bytes bytes;
        int frame;
        const char* error;
    };
    Bytes other = good;
    other[3] = '7';
    Bytes noImages = ScreenHeader(2, 2, 2);
    noImages.push_back(';');
    Bytes emptyFrame = ScreenHeader(2, 2, 2);
    PutImage(emptyFrame, 0, 0, 0, 2, Bytes{});
    // A frame far larger than its data could ever fill; one just past the
    // pictures honoured whatever their data.
    Bytes hugeFrame = ScreenHeader(40000, 9000, 0);
    PutImage(hugeFrame, 0, 0, 40000, 9000, Bytes{1, 2}, 2, 0x81, 4);
    hugeFrame.push_back(';');
    Bytes pastFloor = ScreenHeader(0, 0, 4);
    // The 0 x 0 screen takes the frame's size, 4,196,352 pixels, for which two indices are far too
    // little data.
    PutImage(pastFloor, 0, 0, 2049, 2048, Bytes{1, 2});
    pastFloor.push_back(';');
    // 200 frames of 2000 x 2000 on their screen, one pixel of data each:
    // every frame fits the screen, all of them together claim far more than
    // their data can fill.
    Bytes manyFrames = ScreenHeader(2000, 2000, 4);
    // A single frame claims 4,000,000 pixels and all of them 800 million. The case asks for frame
    // 199, whose picture depends on the frames before it, so the limit has to hold for their sum.
    for (int f = 0; f < 200; ++f) {
        PutGce(manyFrames, 1, -1);
        PutImage(manyFrames, 0, 0, 2000, 2000, Bytes{1});
    }
    manyFrames.push_back(';');
    const Case cases[] = {
        {"empty", Bytes{}, 0, "Not a GIF file"},
        {"huge frame", hugeFrame, 0, "GIF picture is too large for its data"},
        {"just past the floor", pastFloor, 0, "GIF picture is too large for its data"},
        {"many frames that data cannot fill", manyFrames, 199, "GIF picture is too large for its data"},
        {"short header", Bytes(good.begin(), good.begin() + 10), 0, "Not a GIF file"},
        {"signature", other, 0, "Not a GIF file"},
        {"no frames", noImages, 0, "GIF frame not found"},
        {"negative frame", good, -1, "GIF frame not found"},
        {"zero-sized frame", emptyFrame, 0, "GIF frame has no pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImageGIF gif;
        // The frame is set before the decode, and a negative number goes through the same call: it
        // must end in the same error as a frame past the last.
        gif.SetFrame(c.frame);
        EXPECT_FALSE(DecodeGif(gif, c.bytes));
        EXPECT_STREQ(c.error, gif.GetLastError());
    }
}

TEST(GifCodec, AFrameIsHonouredUpToThePixelsItsDataCanSpell)
{
    // 3,839 bytes of LZW data spell at most 4,194,856 pixels (= 23176 x 181,
    // past the pictures honoured whatever their data), 3,838 bytes 4,191,960.
    struct Case {
        size_t dataBytes;
        bool opens;
    };
    // 3,839 bytes spell exactly the picture's pixel count, so the limit includes equality. One
    // byte less falls 2,896 pixels short and is refused.
    const Case cases[] = {{3839, true}, {3838, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataBytes);
        Bytes b = ScreenHeader(23176, 181, 4);
        b.push_back(',');
        for (int v : {0, 0, 23176, 181}) Append16(b, v);
        b.push_back(0);
        b.push_back(2);
        // Zeros will do, since the limit is judged by the amount of data and not by the codes in
        // it; the frame opens although these codes do not spell its pixels.
        PutSubBlocks(b, Bytes(c.dataBytes, 0));
        b.push_back(';');
        CDibImage img;
        EXPECT_EQ(c.opens, DecodeBytes(img, b, 2)) << img.GetLastError();
        if (!c.opens) {
            EXPECT_STREQ("GIF picture is too large for its data", img.GetLastError());
        }
    }
}

TEST(GifCodec, EscapeCancelsTheDecode)
{
    CDibImageGIF gif;
    // The request is already set when decoding starts, so a valid file must fail with its own text
    // and not with a format error.
    gif.SetEscape(1);
    EXPECT_FALSE(DecodeGif(gif, FiveFrames()));
    EXPECT_STREQ("Cancelled", gif.GetLastError());
}

TEST(GifCodec, BadCodeDataEndsTheFrameWithDefinedPixels)
{
    struct Case {
        const char* name;
        Bytes data;  // code size byte and sub-blocks
    };
    const Case cases[] = {
        // Code 7 right after a clear: beyond the next free code (6).
        {"code past the table", Bytes{2, 2, 0x3C, 0x00, 0}},
        {"code size 12", Bytes{12, 2, 0xFF, 0xFF, 0}},
        {"code size 1", Bytes{1, 1, 0x00, 0}},
        {"no data", Bytes{2, 0}},
        {"garbage", Bytes{8, 6, 0xFF, 0x13, 0x77, 0xFE, 0x01, 0x80, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = ScreenHeader(4, 3, 4);
        // The image is put together by hand because each case supplies its own code size byte,
        // sub-blocks and terminator, including sizes no proper writer would use.
        b.push_back(',');
        Append16(b, 0);
        Append16(b, 0);
        Append16(b, 4);
        Append16(b, 3);
        b.push_back(0);
        b.insert(b.end(), c.data.begin(), c.data.end());
        b.push_back(';');
        CDibImage img;
        // Bad pixel data does not fail the decode: the picture keeps its size, and pixels the
        // codes never reached must still hold an index within 16 entries.
        ASSERT_TRUE(DecodeBytes(img, b, 2));
        EXPECT_EQ(4u, img.GetWidth());
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_LT(TopIndex(img, x, y), 16);
    }
}

TEST(GifCodec, SelfReferencingCodeChainsStayInsideTheTables)
{
    // A stream of ever-growing strings (each code = the previous string + its
    // first pixel) fills the 4096-entry table and must still decode in bounds.
    Bytes packed;
    uint32_t acc = 0;
    int bits = 0, width = 3, slot = 6;
    // Packs codes into bytes from the lowest bit up. Fewer than 8 bits remain after each call, so
    // with codes of at most 12 bits the accumulator cannot overflow.
    auto code = [&](int c) {
        acc |= (uint32_t)c << bits;
        for (bits += width; bits >= 8; bits -= 8, acc >>= 8) packed.push_back((uint8_t)acc);
    };
    // With a code size of 2, code 4 clears the table and 5 ends the data, so the first free entry
    // is 6. The single pixel of index 1 is the string that all later ones grow from.
    code(4);
    code(1);
    for (int i = 0; i < 5000; ++i) {
        // Each code names the entry that is just being made: 6 stands for two pixels, 7 for three,
        // up to 4095 for 4091. Once the table is full, the last entry is repeated.
        code(slot < 4096 ? slot : 4095);
        if (slot < 4096) ++slot;
        // The width must grow in step with the reader: after code 7 the next entry is 8, which no
        // longer fits 3 bits, so 4 are used. It stays at 12 when the table is full.
        if (slot == (1 << width) && width < 12) ++width;
    }
    code(5);
    packed.push_back((uint8_t)acc);
    // Enough pixels to take the table to its end (strings of up to 4091 pixels).
    const int w = 4096, h = 2100;
    Bytes b = ScreenHeader(w, h, 4);
    b.push_back(',');
    Append16(b, 0);
    Append16(b, 0);
    Append16(b, w);
    Append16(b, h);
    b.push_back(0);
    b.push_back(2);
    PutSubBlocks(b, packed);
    b.push_back(';');
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, b, 2));
    // Only index 1 was ever coded, so the first, middle and last pixels must all show it.
    EXPECT_EQ(1, TopIndex(img, 0, 0));
    EXPECT_EQ(1, TopIndex(img, w / 2, h / 2));
    EXPECT_EQ(1, TopIndex(img, w - 1, h - 1));
}

TEST(GifCodec, EveryTruncationOfAValidFileIsHandled)
{
    CDibImage a = Noise(21, 13, 8), c = Noise(21, 13, 4);
    CDibImage* frames[] = {&a, &c, &a};
    CDibImageGIF writer;
    writer.SetComment("x");
    CDibMemFile out;
    out.Open();
    ASSERT_TRUE(writer.Encode(&out, frames, 3, true));
    const Bytes full(out.GetBuffer(false), out.GetBuffer(false) + out.Size());
    // Tries each proper prefix, from no bytes to one byte short of the file, so the cut falls at
    // least once inside every block.
    for (size_t n = 0; n < full.size(); ++n) {
        for (int frame : {0, 2}) {
            CDibImageGIF gif;
            gif.SetFrame(frame);
            const Bytes part(full.begin(), full.begin() + n);
            // A decode may succeed, as frame 0 can be complete before the cut; what is checked is
            // that a failure gives one of the three known texts.
            if (!DecodeGif(gif, part)) {
                const std::string e = gif.GetLastError();
                EXPECT_TRUE(e == "Not a GIF file" || e == "GIF frame not found" || e == "GIF file is truncated")
                    << n << ": " << e;
            }
        }
    }
}

}  // namespace
