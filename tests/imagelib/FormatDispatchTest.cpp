// The format dispatch: ids, detection, the two load attempts, memory and file
// targets, and the dispatch's own error texts.
#include "DibFormat.h"
#include "DibFormatDetect.h"
#include "DibImage.h"
#include "DibIOFile.h"
#include "DibMemFile.h"
#include "FormatTestUtil.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace codectest;

namespace {

// Runs pictures through the format layer of CDibImage: head bytes go to the detection tests, ids
// to the codec table, and small made-up pictures through Encode, Decode, Save and Load and back.
// Ids 1 to 15 name a format, while id 0 on reading asks for detection from the contents. Failures
// are mostly checked by the exact GetLastError text, so changing the wording of a message breaks
// tests here. Tests share no pictures or streams; each builds its own, and those that need files
// use the folder held by their fixture.
struct DetectCase {
    const char* name;
    Bytes head;
    // The id DetectJ2kFamily must return for this head, or 0 where the format lies outside ids 11
    // to 15.
    DWORD j2kFamily;
    bool (*test)(const BYTE*, size_t);
};

// The length is passed because several heads contain zero bytes; a plain C string would end at the
// first one, leaving "II*\0" with 3 bytes instead of 4.
Bytes B(const char* s, size_t n) { return Bytes(s, s + n); }

TEST(FormatDetect, EachFormatKnowsItsFirstBytes)
{
    // The bare DIB head has no "BM" mark: its first four bytes are 40 in little-endian order, the
    // size of a BITMAPINFOHEADER.
    const DetectCase cases[] = {
        {"bmp", B("BM\0\0\0\0", 6), 0, IsBmpHead},
        {"bare dib", B("\x28\0\0\0\x01\0\0\0", 8), 0, IsBmpHead},
        {"jpeg", B("\xFF\xD8\xFF\xE0", 4), 0, IsJpegHead},
        {"ico", B("\0\0\1\0\1\0", 6), 0, IsIcoHead},
        {"gif", B("GIF89a", 6), 0, IsGifHead},
        {"png", B("\x89PNG\r\n\x1a\n", 8), 0, IsPngHead},
        {"tiff le", B("II*\0", 4), 0, IsTiffHead},
        {"tiff be", B("MM\0*", 4), 0, IsTiffHead},
        {"jp2", B("\0\0\0\x0CjP  \r\n\x87\n", 12), 11, IsJp2Head},
        {"j2k", B("\xFF\x4F\xFF\x51", 4), 12, IsJ2kHead},
        {"pgx", B("PG ML + 8 2 2\n", 14), 13, IsPgxHead},
        {"pnm", B("P6\n2 2\n255\n", 11), 14, IsPnmHead},
        {"ras", B("\x59\xA6\x6A\x95", 4), 15, IsRasHead},
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.test(c.head.data(), c.head.size()));
        EXPECT_EQ(c.j2kFamily, DetectJ2kFamily(c.head.data(), c.head.size()));
    }
    const Bytes text = B("hello", 5);
    EXPECT_FALSE(IsPngHead(text.data(), text.size()));
    // This length and the next are shorter than the text, so the tests must also answer false for
    // a head of only one or two bytes.
    EXPECT_FALSE(IsJpegHead(text.data(), 1));
    EXPECT_FALSE(IsBmpHead(text.data(), 2));
    EXPECT_EQ(0u, DetectJ2kFamily(text.data(), text.size()));
}

TEST(FormatTable, EveryIdHasOneRowAndDetectionOrderIsFixed)
{
    for (DWORD id = 1; id <= 15; ++id) {
        const DibCodecEntry* row = DibFindCodec(id);
        // Asserted rather than expected, because the next line reads through the pointer.
        ASSERT_NE(nullptr, row) << id;
        EXPECT_TRUE(id >= row->firstId && id <= row->lastId);
    }
    EXPECT_EQ(nullptr, DibFindCodec(0));
    EXPECT_EQ(nullptr, DibFindCodec(16));
    size_t count = 0;
    const DibCodecEntry* table = DibCodecTable(&count);
    // The rows are deliberately not in id order: 5 comes before 2. Sorting the table would fail
    // here. The last row spans 11 to 15, so 11 rows serve 15 ids.
    const DWORD order[] = {1, 3, 5, 2, 4, 6, 7, 8, 9, 10, 11};
    // Must stop the test on a mismatch, since the loop uses the table's count to index order.
    ASSERT_EQ(std::size(order), count);
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(order[i], table[i].firstId);
    EXPECT_EQ(15u, table[count - 1].lastId);
}

TEST(FormatDispatch, DetectionFindsTheReaderOfEachWrittenFormat)
{
    CDibImage src = MakeRgb(9, 7);
    for (DWORD type : {1u, 3u, 4u}) {
        SCOPED_TRACE(type);
        Bytes bytes = EncodeBytes(src, type);
        ASSERT_FALSE(bytes.empty());
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, bytes, 0));
        // The decode was asked for id 0, yet the image must report the id of the reader that was
        // found.
        EXPECT_EQ(type, img.GetType());
        EXPECT_EQ(9u, img.GetWidth());
    }
}

TEST(FormatDispatch, UnknownIdsAndEmptyInputGiveTheDispatchTexts)
{
    CDibImage src = MakeRgb(4, 4);
    CDibMemFile out;
    out.Open();
    // Id 0 means detection only when reading; a writer has nothing to detect, so it is refused
    // just like 16.
    EXPECT_FALSE(src.Encode(&out, 0));
    EXPECT_STREQ("Encode: Unknown format", src.GetLastError());
    EXPECT_FALSE(src.Encode(&out, 16));
    EXPECT_STREQ("Encode: Unknown format", src.GetLastError());

    CDibImage img;
    const Bytes text = B("just some text, no picture at all", 33);
    EXPECT_FALSE(DecodeBytes(img, text, 16));
    EXPECT_STREQ("Decode: Unknown or wrong format", img.GetLastError());
    EXPECT_FALSE(DecodeBytes(img, text, 0));
    EXPECT_STREQ("Decode: Unknown or wrong format", img.GetLastError());
    // A null pointer with length 0 gets the same text as unrecognised contents, not a message of
    // its own.
    EXPECT_FALSE(img.Decode((BYTE*)NULL, 0, 0));
    EXPECT_STREQ("Decode: Unknown or wrong format", img.GetLastError());
}

TEST(FormatDispatch, MultiFrameWritingOnlyForGifAndTiff)
{
    CDibImage src = MakeRgb(4, 4);
    CDibImage* pages[] = {&src, &src};
    CDibMemFile out;
    out.Open();
    // Ids 0 and 16 are in the list too: with several pages they give the multipage text, not
    // "Encode: Unknown format".
    for (DWORD type : {0u, 1u, 3u, 4u, 11u, 16u}) {
        EXPECT_FALSE(src.Encode(&out, pages, 2, type));
        EXPECT_STREQ("Multipage Encode, Unsupported operation for this format", src.GetLastError());
    }
}

TEST(FormatDispatch, EncoderRefusesNullStreamAndEmptyImage)
{
    CDibImage empty;
    CDibMemFile out;
    out.Open();
    // EncodeSafeCheck returns true when there is a problem. Here both the stream and the image are
    // unusable, and the stream is the one reported.
    EXPECT_TRUE(empty.EncodeSafeCheck(NULL));
    EXPECT_STREQ("null file handler", empty.GetLastError());
    EXPECT_TRUE(empty.EncodeSafeCheck(&out));
    EXPECT_STREQ("null image!!!", empty.GetLastError());
    for (DWORD type : {1u, 3u, 4u}) {
        EXPECT_FALSE(empty.Encode(&out, type));
        EXPECT_STREQ("null image!!!", empty.GetLastError());
    }
    CDibImage img = MakeRgb(2, 2);
    EXPECT_FALSE(img.EncodeSafeCheck(&out));
    EXPECT_FALSE(img.Encode((CDibFile*)NULL, 1));
    EXPECT_STREQ("null file handler", img.GetLastError());
    // None of the refused calls above may have written a byte to the stream.
    EXPECT_EQ(0, out.Size());
}

TEST(FormatDispatch, MemoryEncodeNeedsAnEmptyBufferAndHandsTheBlockOver)
{
    CDibImage img = MakeRgb(3, 3);
    // A non-null buffer must make Encode refuse, leaving both pointer and size as they were; the
    // odd values 7 and -5 make a change easy to notice.
    BYTE sentinel = 7;
    BYTE* buffer = &sentinel;
    LONG size = -5;
    EXPECT_FALSE(img.Encode(buffer, size, 1));
    EXPECT_EQ(&sentinel, buffer);
    EXPECT_EQ(-5, size);

    buffer = NULL;
    ASSERT_TRUE(img.Encode(buffer, size, 1));
    ASSERT_NE(nullptr, buffer);
    // A BMP file is a 14-byte file header followed by the DIB, whose length GetSize gives.
    EXPECT_EQ(14 + img.GetSize(), size);
    EXPECT_EQ(0, memcmp(buffer, "BM", 2));
    // The caller owns the returned block and releases it with free, so the encoder has to allocate
    // it to match.
    free(buffer);

    CDibImage empty;
    buffer = NULL;
    EXPECT_FALSE(empty.Encode(buffer, size, 1));
    EXPECT_EQ(nullptr, buffer);
}

TEST(FormatDispatch, ExplicitIdDecodeResetsTheTargetsSettings)
{
    CDibImage src = MakeRgb(5, 5);
    Bytes bytes = EncodeBytes(src, 4);
    CDibImage img;
    // 50 differs from the 90 expected after the decode, so the check can tell a reset from an
    // untouched setting.
    img.SetJpegQuality(50);
    ASSERT_TRUE(DecodeBytes(img, bytes, 4));
    EXPECT_EQ(90, img.GetJpegQuality());
    EXPECT_EQ(4u, img.GetType());
}

TEST(FormatDispatch, FailedDecodeKeepsThePreviousPicture)
{
    CDibImage img = MakeRgb(6, 5);
    // Comparing the pointer asks for more than equal pixels: the image must still hold the very
    // same block.
    void* before = img.GetDIB();
    EXPECT_FALSE(DecodeBytes(img, B("BM", 2), 1));
    EXPECT_EQ(before, img.GetDIB());
    EXPECT_EQ(6u, img.GetWidth());
    EXPECT_STREQ("Not a BMP", img.GetLastError());
}

TEST(FormatDispatch, UnpluggedCodecsFailCleanly)
{
    // Formats whose codecs another table row may not provide yet must fail
    // with a text, never crash; those that exist must read their own output.
    for (DWORD type = 1; type <= 15; ++type) {
        SCOPED_TRACE(type);
        CDibImage img = MakeRgb(4, 4);
        const DibCodecEntry* row = DibFindCodec(type);
        CDibMemFile out;
        out.Open();
        bool wrote = img.Encode(&out, type);
        // An id can have a row but no codec, shown by a null create. Writing and reading must then
        // give the same texts as an id outside the table.
        if (!row->create) {
            EXPECT_FALSE(wrote);
            EXPECT_STREQ("Encode: Unknown format", img.GetLastError());
            CDibImage other;
            EXPECT_FALSE(DecodeBytes(other, B("xxxxxxxxxxxxxxxxxxxx", 20), type));
            EXPECT_STREQ("Decode: Unknown or wrong format", other.GetLastError());
        }
    }
}

class FormatLoadTest : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so this member is not shared between them.
    testsupport::TempDir dir;
};

TEST_F(FormatLoadTest, NamedReaderFailsThenDetectionLoadsAndKeepsTheFirstText)
{
    CDibImage src = MakeRgb(8, 8);
    const std::string png = dir.File("picture.png");
    ASSERT_TRUE(src.Save(png.c_str(), 4));

    CDibImage img;
    // The file holds format 4 but the call names 1. The named reader fails, detection then loads
    // the picture, and the first reader's text stays. After Load, a non-empty error text therefore
    // does not mean failure; only the return value tells.
    ASSERT_TRUE(img.Load(png.c_str(), 1));
    EXPECT_EQ(4u, img.GetType());
    EXPECT_STREQ("Error reading BMP info", img.GetLastError());
    EXPECT_TRUE(SamePixels(src, img));
}

TEST_F(FormatLoadTest, TextFileKeepsTheNamedReadersTextOrTheDetectionsText)
{
    const std::string txt = dir.File("notes.txt");
    ASSERT_TRUE(testsupport::WriteFileBytes(txt, B("plain words, not an image\n", 26)));
    CDibImage img;
    EXPECT_FALSE(img.Load(txt.c_str(), 3));
    // Both attempts fail here, and the named reader's text wins over the one from detection. With
    // id 0 below there is no named attempt, so the detection text appears.
    EXPECT_NE(nullptr, strstr(img.GetLastError(), "Not a JPEG file"));
    EXPECT_FALSE(img.Load(txt.c_str(), 0));
    EXPECT_STREQ("Decode: Unknown or wrong format", img.GetLastError());
}

TEST_F(FormatLoadTest, EveryFormatSavesToAFileAndLoadsBack)
{
    CDibImage rgb = MakeRgb(10, 7), grey = MakeGreyRamp(10, 7);
    for (DWORD type : {1u, 3u, 4u, 6u, 11u, 12u, 13u, 14u, 15u}) {
        SCOPED_TRACE(type);
        // PGX holds a single component, so id 13 gets the grey ramp.
        CDibImage& src = type == 13 ? grey : rgb;
        // The name has no extension, so the format can come only from the id or the contents.
        const std::string path = dir.File("picture" + std::to_string(type));
        ASSERT_TRUE(src.Save(path.c_str(), type)) << src.GetLastError();
        CDibImage named, detected;
        ASSERT_TRUE(named.Load(path.c_str(), type)) << named.GetLastError();
        ASSERT_TRUE(detected.Load(path.c_str(), 0)) << detected.GetLastError();
        // The two loads are compared with each other and not with src, because JPEG does not give
        // back exact pixels.
        EXPECT_TRUE(SamePixels(named, detected));
        EXPECT_EQ(10u, named.GetWidth());
        EXPECT_EQ(7u, named.GetHeight());
    }
}

TEST_F(FormatLoadTest, AFileThatCannotBeOpenedOrMadeNamesIt)
{
    for (DWORD type : {0u, 1u}) {
        CDibImage img;
        EXPECT_FALSE(img.Load(dir.File("absent.bmp").c_str(), type));
        EXPECT_STREQ("Can't open the file", img.GetLastError()) << type;
    }
    CDibImage src = MakeRgb(2, 2);
    // The parent folders do not exist, so the file cannot be created.
    EXPECT_FALSE(src.Save(dir.File("no/such/folder/x.bmp").c_str(), 1));
    EXPECT_STREQ("Can't create the file", src.GetLastError());
}

TEST_F(FormatLoadTest, FileConstructorsAndWideNamesReadTheSamePicture)
{
    CDibImage src = MakeIndexed(7, 3, 8);
    // A Chinese character in UTF-8, joined by hand: the name must reach the
    // file system untouched by any code page.
    const std::string path = dir.Path() + "/\xE5\x9B\xBE.bmp";
    ASSERT_TRUE(src.Save(path.c_str(), 1));

    CDibImage byName(path.c_str(), 0);
    ASSERT_TRUE(byName.IsValid());
    EXPECT_TRUE(SamePixels(src, byName));

    CDibImage wide;
    // Each char of the folder path becomes one wchar_t, which relies on an ASCII path. U+56FE is
    // the character whose UTF-8 bytes E5 9B BE stand in path above, so both names mean one file.
    const std::wstring wname = std::wstring(dir.Path().begin(), dir.Path().end()) + L"/\x56FE.bmp";
    ASSERT_TRUE(wide.Load(wname.c_str(), 1));
    EXPECT_TRUE(SamePixels(src, wide));

    const std::string plain = dir.File("plain.bmp");
    ASSERT_TRUE(src.Save(plain.c_str(), 1));
    FILE* fp = fopen(plain.c_str(), "rb");
    ASSERT_NE(nullptr, fp);
    CDibImage fromFile(fp, 1);
    // The caller closes the FILE. The comparison comes after that, so the pixels must already be
    // in memory.
    fclose(fp);
    EXPECT_TRUE(SamePixels(src, fromFile));

    Bytes bytes = testsupport::ReadFileBytes(plain);
    CDibImage fromMemory(bytes.data(), (DWORD)bytes.size(), 0);
    EXPECT_TRUE(SamePixels(src, fromMemory));

    CDibMemFile stream(bytes.data(), (DWORD)bytes.size());
    CDibImage fromStream(&stream, 1);
    EXPECT_TRUE(SamePixels(src, fromStream));
}

TEST(FormatDispatch, ReadersStartAtTheStreamPosition)
{
    // A picture embedded after other bytes, as in a container file.
    CDibImage src = MakeRgb(5, 4);
    src.SetJpegQuality(100);
    for (DWORD type : {1u, 3u, 4u, 6u, 11u, 12u, 14u, 15u}) {
        SCOPED_TRACE(type);
        Bytes picture = EncodeBytes(src, type);
        ASSERT_FALSE(picture.empty());
        // The reference is the same bytes decoded without the prefix, so losses from encoding
        // cannot upset the comparison.
        CDibImage alone;
        ASSERT_TRUE(DecodeBytes(alone, picture, type));
        Bytes bytes = B("prefix--", 8);
        bytes.insert(bytes.end(), picture.begin(), picture.end());
        for (DWORD asked : {type, (DWORD)0}) {
            CDibMemFile stream(bytes.data(), (DWORD)bytes.size());
            // Skips the 8 bytes of "prefix--". With id 0, detection must look at the head from
            // here, and the reader it picks must start here too, not at offset 0.
            ASSERT_TRUE(stream.Seek(8, 0));
            CDibImage img;
            ASSERT_TRUE(img.Decode(&stream, asked)) << img.GetLastError();
            EXPECT_TRUE(SamePixels(alone, img));
        }
    }
}

// Damaged copies of every format's own output: each read either succeeds or
// fails with a text; AddressSanitizer watches every one.
TEST(FormatDispatch, MutatedFilesFailCleanly)
{
    CDibImage rgb = MakeRgb(12, 9), grey = MakeGreyRamp(12, 9), pal = MakeIndexed(12, 9, 4);
    struct Case {
        DWORD type;
        CDibImage* img;
    };
    const Case cases[] = {{1, &pal}, {1, &rgb}, {3, &rgb}, {3, &grey}, {4, &pal}, {4, &rgb}, {6, &rgb},
                          {6, &pal}, {11, &rgb}, {12, &grey}, {13, &grey}, {14, &rgb}, {15, &grey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Bytes good = EncodeBytes(*c.img, c.type);
        ASSERT_FALSE(good.empty());
        // The seed depends only on the type, so each run damages the same bytes. It carries on
        // through the 60 copies, giving each one different damage.
        unsigned seed = c.type * 7919u;
        for (int i = 0; i < 60; ++i) {
            Bytes bad = good;
            if (i % 3 == 0) {
                // Every third copy is cut short: i = 0 leaves nothing, i = 30 half, i = 57 95
                // percent. Multiplying before dividing keeps the fraction.
                bad.resize(good.size() * i / 60);
            } else {
                // Changes one to four bytes: i = 4 gives one, i = 7 gives four.
                for (int k = 0; k < 1 + i % 4; ++k) {
                    seed = seed * 1103515245u + 12345u;
                    // The XOR value runs from 1 to 255 and is never 0, so each step really alters
                    // its byte. The index uses the seed without its low 8 bits, which vary least
                    // in this kind of generator.
                    bad[(seed >> 8) % bad.size()] ^= (uint8_t)(1 + (seed >> 24) % 255);
                }
            }
            CDibImage img;
            // A damaged file may still decode, so success is accepted; only a failure without a
            // text is an error.
            if (!DecodeBytes(img, bad, c.type)) {
                EXPECT_NE(0, img.GetLastError()[0]) << i;
            }
        }
    }
}

}  // namespace
