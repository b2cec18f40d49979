// The byte streams: the memory stream and the C-file stream.
#include "DibIOFile.h"
#include "DibMemFile.h"
#include "DibReader.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Opens the memory stream's fields to the tests.
class MemProbe : public CDibMemFile {
public:
    using CDibMemFile::CDibMemFile;
    BYTE* Buffer() const { return m_pBuffer; }
    LONG Capacity() const { return m_Edge; }
    LONG Position() const { return m_Position; }
    // Reads the raw field, unlike Size(), which answers -1 once no buffer is attached. The close
    // test needs this to see that the count itself went back to 0.
    LONG DataSize() const { return m_Size; }
    bool Owns() const { return m_bFreeOnClose; }
    // The argument is the total number of bytes the block must hold, not an increment: Grow(4096)
    // on a capacity of 4096 changes nothing.
    void Grow(DWORD bytes) { Alloc(bytes); }
    void FreeBuffer() { Free(); }
};

// Shows which FILE is attached and whether the stream will close it, so the tests can tell a file
// the stream opened from one it merely wraps.
class IOProbe : public CDibIOFile {
public:
    using CDibIOFile::CDibIOFile;
    FILE* File() const { return m_fp; }
    bool Owns() const { return m_bCloseFile; }
};

// Every byte carries its own index (0xA0 at 0, 0xA9 at 9), so a read from a wrong offset shows up
// in the value. None of them equals the 0xEE used as a guard fill.
std::vector<BYTE> Ten()
{
    std::vector<BYTE> v(10);
    for (int i = 0; i < 10; i++) v[i] = BYTE(0xA0 + i);
    return v;
}

// ---------------------------------------------------------------------------
// CDibFile

// A stream that records its writes, to see the default PutC.
class RecordingFile : public CDibFile {
public:
    bool Close() override { return true; }
    size_t Read(void*, size_t, size_t) override { return 0; }
    size_t Write(const void* buffer, size_t size, size_t count) override
    {
        const BYTE* p = static_cast<const BYTE*>(buffer);
        // The bytes are stored before the accept flag is looked at, so a refused write leaves its
        // trace too.
        written.insert(written.end(), p, p + size * count);
        // Zero items written is how a stream reports failure; PutC has to turn that into false.
        return accept ? count : 0;
    }
    bool Seek(LONG, int) override { return false; }
    LONG Tell() override { return 0; }
    LONG Size() override { return 0; }
    bool Flush() override { return true; }
    bool Eof() override { return true; }
    LONG Error() override { return 0; }
    LONG GetC() override { return -1; }

    std::vector<BYTE> written;
    bool accept = true;
};

// Two calls must leave two recorded bytes, the refused one included. A PutC that passed a larger
// size or count would record more.
TEST(DibFile, PutCWritesOneItemOfOneByte)
{
    RecordingFile f;
    EXPECT_TRUE(f.PutC(0x7E));
    f.accept = false;
    EXPECT_FALSE(f.PutC(0x01));
    ASSERT_EQ(f.written.size(), 2u);
    EXPECT_EQ(f.written[0], 0x7E);
}

// ---------------------------------------------------------------------------
// CDibMemFile: reading and seeking

TEST(DibMemFile, ReadCountsWholeItems)
{
    std::vector<BYTE> data = Ten();
    // The stream works on the caller's array itself, so the vector has to outlive it. The tests
    // below that wrap a local array rely on the same order of declaration.
    CDibMemFile f(data.data(), 10);
    BYTE out[12];
    memset(out, 0, sizeof out);
    // Twelve bytes are asked for and ten are there. Two whole items of four are counted, yet the
    // two left-over bytes are copied as well and the position moves to 10, not 8.
    EXPECT_EQ(f.Read(out, 4, 3), 2u);
    EXPECT_EQ(memcmp(out, data.data(), 10), 0) << "all ten bytes are copied";
    EXPECT_EQ(f.Tell(), 10);
    EXPECT_EQ(f.Read(out, 4, 1), 0u);
    EXPECT_EQ(f.Tell(), 10);
}

// One Read call on the ten bytes of Ten(): the position before it, its two arguments, the item
// count it must return and the position after it. The bytes copied are end minus start, which can
// be more than size times items.
struct ReadCase {
    const char* name;
    LONG start;
    size_t size, count;
    size_t items;
    LONG end;
};

class DibMemFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DibMemFileRead, CopiesWhatIsThereAndCountsItems)
{
    const ReadCase c = GetParam();
    std::vector<BYTE> data = Ten();
    CDibMemFile f(data.data(), 10);
    ASSERT_TRUE(f.Seek(c.start, SEEK_SET));
    // The fill is a guard: the first byte after the copied ones must still be 0xEE. 64 bytes are
    // enough even for the huge requests, because a read is cut to the ten bytes of data.
    std::vector<BYTE> out(64, 0xEE);
    EXPECT_EQ(f.Read(out.data(), c.size, c.count), c.items);
    EXPECT_EQ(f.Tell(), c.end);
    // Taken from the positions, not from the item count, so that a partial item at the end is
    // compared too. TailOfItem copies two bytes (8 to 10) and returns 0 items.
    const LONG copied = c.end - c.start;
    if (copied > 0) {
        EXPECT_EQ(memcmp(out.data(), data.data() + c.start, size_t(copied)), 0);
    }
    EXPECT_EQ(out[size_t(copied > 0 ? copied : 0)], 0xEE) << "nothing past the data";
}

// ProductOverflows asks for a byte count that does not fit in size_t. The read must still hand
// over the eight bytes from 2 on and count no item, since not even one of that size is complete.
// HugeCount has items of one byte, so the six bytes left from 4 count as six items. PastEnd must
// leave the position at 15 and not pull it back to 10.
INSTANTIATE_TEST_SUITE_P(
    Reads, DibMemFileRead,
    ::testing::Values(ReadCase{"AllBytes", 0, 1, 10, 10, 10}, ReadCase{"Partial", 3, 2, 2, 2, 7},
                      ReadCase{"TailOfItem", 8, 3, 1, 0, 10}, ReadCase{"SizeZero", 0, 0, 5, 0, 0},
                      ReadCase{"CountZero", 0, 5, 0, 0, 0}, ReadCase{"AtEnd", 10, 1, 1, 0, 10},
                      ReadCase{"PastEnd", 15, 1, 1, 0, 15},
                      ReadCase{"ProductOverflows", 2, SIZE_MAX / 2, 4, 0, 10},
                      ReadCase{"HugeCount", 4, 1, SIZE_MAX, 6, 10}),
    [](const ::testing::TestParamInfo<ReadCase>& p) { return std::string(p.param.name); });

// A seek may go beyond the data: 10 + 5 gives 15, and Error then answers 1. Standing exactly at
// the end is no error, as GetCWalksTheBytes shows. A target before the start, 10 - 11 = -1, is
// refused and the position stays at 15.
TEST(DibMemFile, SeekPastTheEnd)
{
    std::vector<BYTE> data = Ten();
    CDibMemFile f(data.data(), 10);
    EXPECT_TRUE(f.Seek(5, SEEK_END));
    EXPECT_EQ(f.Tell(), 15);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Error(), 1);
    EXPECT_EQ(f.GetC(), -1);
    EXPECT_FALSE(f.Seek(-11, SEEK_END));
    EXPECT_EQ(f.Tell(), 15);
}

// One Seek from a given position. For a refused seek the expected position equals the starting
// one.
struct SeekCase {
    const char* name;
    LONG from;
    LONG offset;
    int origin;
    bool ok;
    LONG position;
};

class DibMemFileSeek : public ::testing::TestWithParam<SeekCase> {};

TEST_P(DibMemFileSeek, TargetsOrFailsAndKeepsThePosition)
{
    const SeekCase c = GetParam();
    std::vector<BYTE> data = Ten();
    CDibMemFile f(data.data(), 10);
    // Seeking allocates and checks nothing against the data size, so even 0x7FFFFFF0 is a valid
    // start on a ten-byte stream.
    ASSERT_TRUE(f.Seek(c.from, SEEK_SET));
    EXPECT_EQ(f.Seek(c.offset, c.origin), c.ok);
    EXPECT_EQ(f.Tell(), c.position);
}

// The sum must be checked before it is formed, as it can leave the range of LONG. With ten bytes
// of data, EndToLimit lands on 10 + 0x7FFFFFF5 = 0x7FFFFFFF, the largest LONG, and one more is
// refused. CurOverflow does the same from the current position. Origins outside the three SEEK_
// values fail even with an offset of 0.
INSTANTIATE_TEST_SUITE_P(
    Seeks, DibMemFileSeek,
    ::testing::Values(SeekCase{"Set", 4, 7, SEEK_SET, true, 7}, SeekCase{"SetNegative", 4, -1, SEEK_SET, false, 4},
                      SeekCase{"CurForward", 4, 3, SEEK_CUR, true, 7}, SeekCase{"CurBack", 4, -4, SEEK_CUR, true, 0},
                      SeekCase{"CurBeforeStart", 4, -5, SEEK_CUR, false, 4},
                      SeekCase{"EndBack", 4, -10, SEEK_END, true, 0}, SeekCase{"EndPast", 4, 5, SEEK_END, true, 15},
                      SeekCase{"EndBeforeStart", 4, -11, SEEK_END, false, 4},
                      SeekCase{"BadOrigin", 4, 0, 3, false, 4}, SeekCase{"NegativeOrigin", 4, 0, -1, false, 4},
                      SeekCase{"CurOverflow", 0x7FFFFFF0, 0x7FFFFFFF, SEEK_CUR, false, 0x7FFFFFF0},
                      SeekCase{"EndToLimit", 0, 0x7FFFFFF5, SEEK_END, true, 0x7FFFFFFF},
                      SeekCase{"EndPastLimit", 0, 0x7FFFFFF6, SEEK_END, false, 0}),
    [](const ::testing::TestParamInfo<SeekCase>& p) { return std::string(p.param.name); });

TEST(DibMemFile, GetCWalksTheBytes)
{
    // 0xFF and 0x80 would come out negative if read as signed chars, and 0xFF would then look like
    // the -1 that marks the end.
    std::vector<BYTE> data = {0x00, 0xFF, 0x80};
    CDibMemFile f(data.data(), 3);
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.GetC(), 0x00);
    EXPECT_EQ(f.GetC(), 0xFF);
    EXPECT_EQ(f.GetC(), 0x80);
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Error(), 0);
    EXPECT_EQ(f.GetC(), -1);
    EXPECT_EQ(f.Tell(), 3);
}

// GetC asks Eof through the virtual table.
class AlwaysAtEnd : public CDibMemFile {
public:
    using CDibMemFile::CDibMemFile;
    bool Eof() override { return true; }
};

TEST(DibMemFile, GetCUsesTheOverriddenEof)
{
    BYTE data[2] = {1, 2};
    AlwaysAtEnd f(data, 2);
    // Two bytes are there to read, so -1 with an unmoved position can come only from the override.
    EXPECT_EQ(f.GetC(), -1);
    EXPECT_EQ(f.Tell(), 0);
}

// ---------------------------------------------------------------------------
// CDibMemFile: without a buffer

TEST(DibMemFile, WithoutBufferEverythingFails)
{
    // Before Open there is nothing to work on: transfers give 0 items and the LONG queries give
    // -1. Close still returns true, so closing a stream that was never opened counts as success.
    CDibMemFile f;
    BYTE b[4] = {1, 2, 3, 4};
    EXPECT_EQ(f.Read(b, 1, 4), 0u);
    EXPECT_EQ(f.Write(b, 1, 4), 0u);
    EXPECT_FALSE(f.Seek(0, SEEK_SET));
    EXPECT_EQ(f.Tell(), -1);
    EXPECT_EQ(f.Size(), -1);
    EXPECT_FALSE(f.Flush());
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Error(), -1);
    EXPECT_FALSE(f.PutC(1));
    EXPECT_EQ(f.GetC(), -1);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(f.GetBuffer(false), nullptr);
}

TEST(DibMemFile, NullBufferWithASizeHasNoData)
{
    // The size given with a null pointer must be dropped. If the 100 were kept as capacity, a
    // later write would take it for room that is already allocated.
    MemProbe f(NULL, 100);
    EXPECT_EQ(f.Size(), -1);
    EXPECT_EQ(f.Capacity(), 0);
    EXPECT_TRUE(f.Owns());
    EXPECT_TRUE(f.Open());
    EXPECT_EQ(f.Size(), 0);
}

TEST(DibMemFile, NullSourceOrDestination)
{
    MemProbe f;
    ASSERT_TRUE(f.Open());
    EXPECT_EQ(f.Write(NULL, 1, 1), 0u);
    EXPECT_EQ(f.Size(), 0);
    BYTE b = 5;
    // One byte has to be in the stream before the null read; otherwise the 0 could come from the
    // empty stream and not from the null destination.
    ASSERT_EQ(f.Write(&b, 1, 1), 1u);
    ASSERT_TRUE(f.Seek(0, SEEK_SET));
    EXPECT_EQ(f.Read(NULL, 1, 1), 0u);
    EXPECT_EQ(f.Tell(), 0);
}

// ---------------------------------------------------------------------------
// CDibMemFile: writing and growth

TEST(DibMemFile, OpenGivesAnOwnedEmptyBlock)
{
    MemProbe f;
    EXPECT_TRUE(f.Open());
    // The non-null pointer marks the stream as open, not the capacity, which is still 0 here. The
    // second Open is refused for that reason, and the first block is not lost.
    EXPECT_NE(f.Buffer(), nullptr);
    EXPECT_TRUE(f.Owns());
    EXPECT_EQ(f.Size(), 0);
    EXPECT_EQ(f.Tell(), 0);
    EXPECT_EQ(f.Capacity(), 0);
    EXPECT_TRUE(f.Eof());
    EXPECT_TRUE(f.Flush());
    EXPECT_FALSE(f.Open()) << "a buffer is attached";
}

TEST(DibMemFile, OpenRefusesACallersBuffer)
{
    BYTE data[4] = {};
    CDibMemFile f(data, 4);
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(f.Size(), 4);
}

// One write into a freshly opened stream. Capacity is what is allocated, size is how far the data
// reaches.
struct GrowthCase {
    const char* name;
    LONG seekTo;       // position before the write
    size_t bytes;      // bytes written in one call
    LONG capacity;     // capacity after it
    LONG size;         // data size after it
};

class DibMemFileGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(DibMemFileGrowth, WholeSteps)
{
    const GrowthCase c = GetParam();
    MemProbe f;
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.Seek(c.seekTo, SEEK_SET));
    std::vector<BYTE> src(c.bytes, 0x3C);
    EXPECT_EQ(f.Write(src.data(), 1, c.bytes), c.bytes);
    EXPECT_EQ(f.Capacity(), c.capacity);
    EXPECT_EQ(f.Size(), c.size);
    EXPECT_EQ(f.Tell(), c.seekTo + LONG(c.bytes));
}

// The capacity follows the end of the write, rounded up to 4096. 5000 bytes take two steps, 8192;
// one byte at 10000 ends at 10001 and takes three, 12288. An end exactly on a step, 4096, must not
// take another.
INSTANTIATE_TEST_SUITE_P(
    Steps, DibMemFileGrowth,
    ::testing::Values(GrowthCase{"OneByte", 0, 1, 4096, 1}, GrowthCase{"FiveThousand", 0, 5000, 8192, 5000},
                      GrowthCase{"ExactlyOneStep", 0, 4096, 4096, 4096},
                      GrowthCase{"OnePastAStep", 0, 4097, 8192, 4097},
                      GrowthCase{"AfterASeek", 10000, 1, 12288, 10001}),
    [](const ::testing::TestParamInfo<GrowthCase>& p) { return std::string(p.param.name); });

TEST(DibMemFile, GrowthAddsStepsToTheCapacity)
{
    MemProbe f;
    ASSERT_TRUE(f.Open());
    f.Grow(100);
    EXPECT_EQ(f.Capacity(), 4096);
    f.Grow(4096);
    EXPECT_EQ(f.Capacity(), 4096);
    f.Grow(4097);
    EXPECT_EQ(f.Capacity(), 8192);
    // From 8192 there are 11808 bytes missing, which takes three steps of 4096: 8192 + 12288 =
    // 20480.
    f.Grow(20000);
    EXPECT_EQ(f.Capacity(), 20480);
    EXPECT_EQ(f.Size(), 0) << "growth changes neither size nor position";
    EXPECT_EQ(f.Tell(), 0);
}

TEST(DibMemFile, WriteCountsItemsAndRaisesTheSize)
{
    MemProbe f;
    ASSERT_TRUE(f.Open());
    const DWORD words[3] = {0x11223344, 0x55667788, 0x99AABBCC};
    EXPECT_EQ(f.Write(words, 4, 3), 3u);
    EXPECT_EQ(f.Size(), 12);
    // Going back to 4 and writing two bytes ends at 6, below the size of 12. The size is the
    // furthest end of any write and not the end of the last one.
    ASSERT_TRUE(f.Seek(4, SEEK_SET));
    const BYTE two[2] = {0xDE, 0xAD};
    EXPECT_EQ(f.Write(two, 2, 1), 1u);
    EXPECT_EQ(f.Size(), 12) << "an overwrite inside the data keeps the size";
    EXPECT_EQ(f.Tell(), 6);
    EXPECT_EQ(f.Buffer()[4], 0xDE);
    EXPECT_EQ(f.Buffer()[5], 0xAD);
    // A size or a count of zero is no work: 0 items are returned and the position stays.
    EXPECT_EQ(f.Write(two, 0, 3), 0u);
    EXPECT_EQ(f.Write(two, 3, 0), 0u);
    EXPECT_EQ(f.Tell(), 6);
}

TEST(DibMemFile, GapAfterASeekPastTheEndReadsAsZeros)
{
    MemProbe f;
    ASSERT_TRUE(f.Open());
    const BYTE a = 0x41;
    ASSERT_EQ(f.Write(&a, 1, 1), 1u);
    // The first byte leaves the position at 1, so this goes to 101. The next byte lands there and
    // makes the size 102, with 1 to 100 never written. Those bytes must read as zeros and not as
    // whatever the heap held.
    ASSERT_TRUE(f.Seek(100, SEEK_CUR));
    ASSERT_TRUE(f.PutC(0x42));
    EXPECT_EQ(f.Size(), 102);
    ASSERT_TRUE(f.Seek(0, SEEK_SET));
    std::vector<BYTE> out(102);
    ASSERT_EQ(f.Read(out.data(), 1, 102), 102u);
    EXPECT_EQ(out[0], 0x41);
    for (int i = 1; i < 101; i++) ASSERT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[101], 0x42);
}

TEST(DibMemFile, PutCGrowsAndRaisesTheSize)
{
    MemProbe f;
    ASSERT_TRUE(f.Open());
    // The 4097th byte crosses into a second step, so this also shows that the earlier bytes
    // survive a regrowth one byte at a time.
    for (int i = 0; i < 5000; i++) ASSERT_TRUE(f.PutC(BYTE(i)));
    EXPECT_EQ(f.Size(), 5000);
    EXPECT_EQ(f.Capacity(), 8192);
    ASSERT_TRUE(f.Seek(4999, SEEK_SET));
    EXPECT_EQ(f.GetC(), BYTE(4999));
}

// A write that must be turned down whole, tried on a stream that holds three bytes.
struct WriteRefusal {
    const char* name;
    LONG seekTo;
    size_t size, count;
};

class DibMemFileWriteRefused : public ::testing::TestWithParam<WriteRefusal> {};

TEST_P(DibMemFileWriteRefused, KeepsBufferSizeAndPosition)
{
    const WriteRefusal c = GetParam();
    MemProbe f;
    ASSERT_TRUE(f.Open());
    const BYTE seed[3] = {1, 2, 3};
    ASSERT_EQ(f.Write(seed, 1, 3), 3u);
    // Kept to show that a refusal comes before any reallocation: the block must be the same one
    // afterwards.
    BYTE* before = f.Buffer();
    ASSERT_TRUE(f.Seek(c.seekTo, SEEK_SET));
    // Only 64 bytes, far fewer than the first two cases claim to have, so the refusal must also
    // come before any copying. Its zeros differ from the seed, and a stray copy at position 0
    // would be noticed.
    BYTE src[64] = {};
    EXPECT_EQ(f.Write(src, c.size, c.count), 0u);
    EXPECT_EQ(f.Buffer(), before);
    EXPECT_EQ(f.Size(), 3);
    EXPECT_EQ(f.Tell(), c.seekTo);
    EXPECT_EQ(f.Capacity(), 4096);
    EXPECT_EQ(memcmp(f.Buffer(), seed, 3), 0);
}

// Positions and sizes are LONG, so no write may end past 0x7FFFFFFF. (SIZE_MAX / 2 + 1) * 2 wraps
// to 0 and would pass for an empty request if the product were not checked. 0x10000 * 0x10000 is
// 2^32, over the limit. 0x7FFFFFF0 + 32 and 0x7FFFFFFF + 1 have harmless sizes, but their ends are
// too far.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DibMemFileWriteRefused,
    ::testing::Values(WriteRefusal{"ProductOverflows", 0, SIZE_MAX / 2 + 1, 2},
                      WriteRefusal{"ProductPastTheLimit", 0, 0x10000, 0x10000},
                      WriteRefusal{"EndPastTheLimit", 0x7FFFFFF0, 1, 32},
                      WriteRefusal{"EndOneBytePast", 0x7FFFFFFF, 1, 1}),
    [](const ::testing::TestParamInfo<WriteRefusal>& p) { return std::string(p.param.name); });

TEST(DibMemFile, PutCAtTheLimitFails)
{
    MemProbe f;
    ASSERT_TRUE(f.Open());
    ASSERT_TRUE(f.Seek(0x7FFFFFFF, SEEK_SET));
    // PutC keeps the same limit as Write. The capacity still being 0 shows that nothing was
    // allocated for the attempt.
    EXPECT_FALSE(f.PutC(1));
    EXPECT_EQ(f.Size(), 0);
    EXPECT_EQ(f.Capacity(), 0);
}

TEST(DibMemFile, CallersBufferIsWrittenInPlaceButNeverRegrown)
{
    BYTE data[8] = {};
    // The given size counts as data and as capacity at once, so the block is full from the start,
    // and the position begins at 0. Two writes of four fit exactly; a ninth byte would need a
    // larger block, which a borrowed one cannot get.
    MemProbe f(data, 8);
    EXPECT_FALSE(f.Owns());
    const BYTE four[4] = {9, 8, 7, 6};
    EXPECT_EQ(f.Write(four, 1, 4), 4u);
    EXPECT_EQ(data[0], 9);
    EXPECT_EQ(f.Write(four, 1, 4), 4u);
    EXPECT_EQ(f.Write(four, 1, 1), 0u) << "past the caller's block";
    EXPECT_FALSE(f.PutC(1));
    EXPECT_EQ(f.Buffer(), data);
    EXPECT_EQ(f.Size(), 8);
    EXPECT_EQ(f.Tell(), 8);
}

// ---------------------------------------------------------------------------
// CDibMemFile: ownership

TEST(DibMemFile, DetachedBufferOutlivesTheStream)
{
    BYTE* block = NULL;
    {
        MemProbe f;
        ASSERT_TRUE(f.Open());
        ASSERT_EQ(f.Write("abc", 1, 3), 3u);
        // Detaching clears only the ownership: the stream keeps the pointer and its size of 3, but
        // its destructor leaves the block alone. From here on the caller has to release it with
        // free().
        block = f.GetBuffer(true);
        EXPECT_FALSE(f.Owns());
        EXPECT_EQ(f.Size(), 3);
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(memcmp(block, "abc", 3), 0);
    free(block);
}

TEST(DibMemFile, GetBufferWithoutDetachKeepsOwnership)
{
    MemProbe owned;
    ASSERT_TRUE(owned.Open());
    EXPECT_EQ(owned.GetBuffer(false), owned.Buffer());
    EXPECT_TRUE(owned.Owns());

    BYTE data[2] = {};
    MemProbe borrowed(data, 2);
    EXPECT_EQ(borrowed.GetBuffer(false), data);
    EXPECT_FALSE(borrowed.Owns()) << "the caller's block is never taken over";
}

TEST(DibMemFile, CloseFreesOnlyAnOwnedBuffer)
{
    MemProbe owned;
    ASSERT_TRUE(owned.Open());
    ASSERT_EQ(owned.Write("hello", 1, 5), 5u);
    EXPECT_TRUE(owned.Close());
    EXPECT_EQ(owned.Buffer(), nullptr);
    EXPECT_EQ(owned.DataSize(), 0);
    // Close resets the pointer and the size, while position and capacity keep their old values.
    // They do no harm, because calls without a buffer fail first, and the next Open sets both back
    // to 0.
    EXPECT_EQ(owned.Position(), 5) << "position and capacity stay";
    EXPECT_EQ(owned.Capacity(), 4096);
    EXPECT_EQ(owned.Size(), -1);
    EXPECT_EQ(owned.Write("x", 1, 1), 0u);
    EXPECT_TRUE(owned.Open());
    EXPECT_EQ(owned.Tell(), 0);
    EXPECT_EQ(owned.Capacity(), 0);

    std::vector<BYTE> data = Ten();
    MemProbe borrowed(data.data(), 10);
    // For a borrowed block Close reports success and changes nothing; the stream stays attached
    // and usable.
    EXPECT_TRUE(borrowed.Close());
    EXPECT_EQ(borrowed.Buffer(), data.data());
    EXPECT_EQ(borrowed.Size(), 10);

    MemProbe freed;
    ASSERT_TRUE(freed.Open());
    freed.FreeBuffer();
    EXPECT_EQ(freed.Buffer(), nullptr);
}

TEST(DibMemFile, CopiesAreShallow)
{
    std::vector<BYTE> data = Ten();
    MemProbe a(data.data(), 10);
    ASSERT_TRUE(a.Seek(3, SEEK_SET));
    // The copy takes over pointer, position, size and capacity, and both streams then refer to one
    // block. As neither owns it, both destructors leave it to the vector.
    MemProbe b(a);
    EXPECT_EQ(b.Buffer(), data.data());
    EXPECT_EQ(b.Tell(), 3);
    EXPECT_EQ(b.Size(), 10);
    EXPECT_EQ(b.Capacity(), 10);
    EXPECT_FALSE(b.Owns());

    // Starts without a buffer, so the assignment has no block of its own to lose.
    MemProbe c;
    c = a;
    EXPECT_EQ(c.Buffer(), data.data());
    EXPECT_EQ(c.Tell(), 3);
}

TEST(DibMemFile, EncodeIntoMemoryRoundTrip)
{
    // The way pictures are written into memory: open, write, detach.
    CDibMemFile out;
    ASSERT_TRUE(out.Open());
    // 13 is odd, so the values run through all 256 bytes before they repeat. 10000 bytes need
    // three steps of 4096, so the block is regrown along the way.
    for (int i = 0; i < 10000; i++) ASSERT_TRUE(out.PutC(BYTE(i * 13)));
    const LONG size = out.Size();
    BYTE* block = out.GetBuffer(true);

    // Reads the detached block as a borrowed one. The free() at the end is therefore the single
    // release, and the destructor of this stream does not repeat it.
    CDibMemFile in(block, DWORD(size));
    std::vector<BYTE> back(static_cast<size_t>(size));
    EXPECT_EQ(in.Read(back.data(), 1, back.size()), back.size());
    for (int i = 0; i < 10000; i++) ASSERT_EQ(back[size_t(i)], BYTE(i * 13));
    free(block);
}

// ---------------------------------------------------------------------------
// CDibIOFile

TEST(DibIOFile, WithoutAFile)
{
    CDibIOFile f;
    BYTE b[2] = {1, 2};
    // Without a file Tell answers 0, where the memory stream without a buffer answers -1. Size is
    // -1 in both.
    EXPECT_EQ(f.Tell(), 0);
    EXPECT_EQ(f.Size(), -1);
    EXPECT_EQ(f.Read(b, 1, 2), 0u);
    EXPECT_EQ(f.Write(b, 1, 2), 0u);
    EXPECT_FALSE(f.Seek(0, SEEK_SET));
    EXPECT_FALSE(f.Flush());
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.Error(), -1);
    EXPECT_FALSE(f.PutC(1));
    EXPECT_EQ(f.GetC(), -1);
    EXPECT_TRUE(f.Close());
}

TEST(DibIOFile, OpenWriteReadBack)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("stream.bin");
    {
        IOProbe f;
        // The mode allows writing and reading, as the test does both through one stream.
        ASSERT_TRUE(f.Open(path.c_str(), "w+b"));
        EXPECT_TRUE(f.Owns());
        EXPECT_FALSE(f.Open(path.c_str(), "rb")) << "a file is attached";
        // On a little-endian machine these words lie in the file as the bytes 1 to 8, and the PutC
        // below adds 9. The byte checks further down rely on that order.
        const DWORD words[2] = {0x04030201, 0x08070605};
        EXPECT_EQ(f.Write(words, 4, 2), 2u);
        EXPECT_TRUE(f.PutC(0x09));
        EXPECT_TRUE(f.Flush());
        EXPECT_EQ(f.Tell(), 9);
        EXPECT_EQ(f.Size(), 9);
        EXPECT_EQ(f.Tell(), 9) << "Size puts the position back";
        // Goes back to byte 0. The C library also requires a flush or a positioning call between
        // writing to an update stream and reading from it.
        ASSERT_TRUE(f.Seek(-9, SEEK_END));
        BYTE out[12] = {};
        // Of the twelve bytes asked for nine are there, which makes two items. Having run into the
        // end, the read sets the end-of-file indicator that Eof reports; that is not an error.
        EXPECT_EQ(f.Read(out, 4, 3), 2u) << "whole items only";
        EXPECT_EQ(out[0], 1);
        EXPECT_EQ(out[7], 8);
        EXPECT_TRUE(f.Eof());
        EXPECT_EQ(f.Error(), 0);
        ASSERT_TRUE(f.Seek(2, SEEK_SET));
        EXPECT_EQ(f.GetC(), 3);
        ASSERT_TRUE(f.Seek(0, SEEK_END));
        EXPECT_EQ(f.GetC(), -1);
        EXPECT_FALSE(f.Seek(-1, SEEK_SET));
        EXPECT_TRUE(f.Close());
        EXPECT_EQ(f.File(), nullptr);
        EXPECT_TRUE(f.Close()) << "nothing attached: true";
    }
    // Read after the stream is gone and without its help, so the check does not rest on the class
    // under test.
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 9u);
    for (int i = 0; i < 9; i++) EXPECT_EQ(bytes[size_t(i)], i + 1);
}

TEST(DibIOFile, OpenFailsForAMissingFile)
{
    testsupport::TempDir dir;
    IOProbe f;
    EXPECT_FALSE(f.Open(dir.File("missing.bin").c_str(), "rb"));
    EXPECT_EQ(f.File(), nullptr);
    // A null path or mode is answered with false, like a file that cannot be opened.
    EXPECT_FALSE(f.Open(NULL, "rb"));
    EXPECT_FALSE(f.Open(dir.File("x").c_str(), NULL));
}

TEST(DibIOFile, WrappedFileIsNotClosed)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("wrapped.bin");
    FILE* fp = fopen(path.c_str(), "w+b");
    ASSERT_NE(fp, nullptr);
    {
        // A stream built on an existing FILE borrows it. Open refuses to replace it, and neither
        // Close nor the destructor closes it.
        IOProbe f(fp);
        EXPECT_FALSE(f.Owns());
        EXPECT_FALSE(f.Open(path.c_str(), "rb"));
        EXPECT_TRUE(f.PutC(0x5A));
        EXPECT_TRUE(f.Close()) << "not owned: nothing happens";
        EXPECT_EQ(f.File(), fp);
    }
    // Still open after the stream went.
    EXPECT_EQ(fseek(fp, 0, SEEK_SET), 0);
    EXPECT_EQ(fgetc(fp), 0x5A);
    EXPECT_EQ(fclose(fp), 0);
}

TEST(DibIOFile, DestructorClosesAnOwnedFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("owned.bin");
    {
        // Close is not called, so the destructor must do it; the three bytes may still sit in the
        // C library's buffer until then.
        CDibIOFile f;
        ASSERT_TRUE(f.Open(path.c_str(), "wb"));
        ASSERT_EQ(f.Write("xyz", 1, 3), 3u);
    } // closing flushes the bytes
    EXPECT_EQ(testsupport::ReadFileBytes(path).size(), 3u);
}

TEST(DibIOFile, ErrorIndicator)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("writeonly.bin");
    FILE* fp = fopen(path.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    CDibIOFile f(fp);
    EXPECT_EQ(f.Error(), 0);
    BYTE b;
    EXPECT_EQ(f.Read(&b, 1, 1), 0u);
    // The stream reports the C library's indicator, whatever the library
    // decided about reading a write-only file.
    EXPECT_EQ(f.Error() != 0, ferror(fp) != 0);
#ifndef _WIN32
    EXPECT_NE(f.Error(), 0) << "glibc sets the error indicator here";
#endif
    // Cleared directly on the FILE, behind the stream's back. Error must follow, which shows that
    // it asks the library each time and keeps no copy.
    clearerr(fp);
    EXPECT_EQ(f.Error(), 0);
    // The stream still exists here, but it borrowed the file and will not close it a second time.
    fclose(fp);
}

TEST(DibIOFile, OverflowingRequestIsRefused)
{
    FILE* fp = tmpfile();
    ASSERT_NE(fp, nullptr);
    CDibIOFile f(fp);
    BYTE b[4] = {};
    // The product wraps to 0, and the buffer has only four bytes. Both calls must return 0 items
    // without touching the file, so the position stays at 0.
    EXPECT_EQ(f.Write(b, SIZE_MAX / 2 + 1, 2), 0u);
    EXPECT_EQ(f.Read(b, SIZE_MAX / 2 + 1, 2), 0u);
    EXPECT_EQ(f.Tell(), 0);
    fclose(fp);
}

TEST(DibIOFile, CopiesAreShallow)
{
    FILE* fp = tmpfile();
    ASSERT_NE(fp, nullptr);
    IOProbe a(fp);
    // Copies share the FILE and the cleared ownership flag, so the one fclose below ends it for
    // all three streams.
    IOProbe b(a);
    EXPECT_EQ(b.File(), fp);
    EXPECT_FALSE(b.Owns());
    IOProbe c;
    c = a;
    EXPECT_EQ(c.File(), fp);
    EXPECT_FALSE(c.Owns());
    fclose(fp);
}

TEST(DibIOFile, Utf8FileName)
{
    testsupport::TempDir dir;
    // "图片 ä.bin" in UTF-8.
    const std::string name = "\xE5\x9B\xBE\xE7\x89\x87 \xC3\xA4.bin";
    const std::string path = dir.Path() + "/" + name;
    {
        CDibIOFile f;
        ASSERT_TRUE(f.Open(path.c_str(), "wb"));
        ASSERT_TRUE(f.PutC('Q'));
    }
#ifdef _WIN32
    // The file carries the name as UTF-16, not as code-page bytes.
    std::wstring wpath(dir.Path().begin(), dir.Path().end());
    wpath += L"/\u56FE\u7247 \u00E4.bin";
    FILE* fp = _wfopen(wpath.c_str(), L"rb");
#else
    FILE* fp = fopen(path.c_str(), "rb");
#endif
    // The file is opened here without the class. A name that was garbled the same way on writing
    // and on reading would otherwise go unnoticed.
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fgetc(fp), 'Q');
    fclose(fp);

    CDibIOFile r;
    ASSERT_TRUE(r.Open(path.c_str(), "rb"));
    EXPECT_EQ(r.GetC(), 'Q');
}

TEST(DibIOFile, InvalidUtf8NameIsRefusedOnWindows)
{
#ifdef _WIN32
    CDibIOFile f;
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so the name has no UTF-16 form to open.
    EXPECT_FALSE(f.Open("bad\xFF\xFEname.bin", "wb"));
#else
    GTEST_SKIP() << "names are bytes outside Windows";
#endif
}

// ---------------------------------------------------------------------------
// CDibReader

// Skips forward and back among reads, over a file as the codecs read one:
// the stream's end, measured once, still bounds every skip.
TEST(DibReader, ASkipPastTheEndFailsAfterReadsAndSkips)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("ten.bin");
    ASSERT_TRUE(testsupport::WriteFileBytes(path, Ten()));
    FILE* fp = fopen(path.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    CDibIOFile file(fp);
    // The text is what the reader throws when the data runs out, as a const char*.
    CDibReader in(&file, "short");
    EXPECT_EQ(in.U8(), 0xA0);
    // The first read leaves the position at 1. This skip goes to 6, the next read to 7, the skip
    // of -3 to 4 and the read after it to 5, which leaves 10 - 5 = 5 bytes.
    in.Skip(5);
    EXPECT_EQ(in.U8(), 0xA6);
    in.Skip(-3);
    EXPECT_EQ(in.U8(), 0xA4);
    EXPECT_EQ(in.Remaining(), 5);
    try {
        in.Skip(6);
        ADD_FAILURE() << "a skip of 6 with 5 bytes left went through";
    } catch (const char* error) {
        EXPECT_STREQ(error, "short");
    }
    // The refused skip must not have moved the position: five bytes are still there, and a skip
    // that ends exactly at the end is allowed.
    in.Skip(5);
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_THROW(in.Skip(1), const char*);
    fclose(fp);
}

} // namespace
