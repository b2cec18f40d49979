// The EXIF reader: tag values in both byte orders, derived values, comments,
// the segment scan's limits, damaged blocks and directory cycles; and the
// JPEG codec's use of it for the resolution.
#include "DibImage.h"
#include "DibImageJPG.h"
#include "DibMemFile.h"
#include "ExifRecord.h"
#include "FormatTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

using namespace codectest;

namespace {

// Builds the bytes of an APP1 EXIF block (after the segment length): the
// "Exif" header, the TIFF header and IFD0, optionally linked to an EXIF
// sub-directory, with values longer than 4 bytes in a data area behind them.
class ExifBuilder {
public:
    // True writes an "MM" block, high byte first; false an "II" block, low byte first.
    explicit ExifBuilder(bool motorola) : m_mm(motorola) {}

    // One directory entry. data is already in the order it is written in, and count is stored
    // apart from its size, so a test can claim more than it supplies: a count of 0x10000 over four
    // bytes, for example.
    struct Entry {
        uint16_t tag, format;
        uint32_t count;
        Bytes data;
    };

    Bytes U16(uint32_t v) const { return m_mm ? Bytes{(uint8_t)(v >> 8), (uint8_t)v} : Bytes{(uint8_t)v, (uint8_t)(v >> 8)}; }
    Bytes U32(uint32_t v) const
    {
        Bytes b(4);
        // v is taken apart from its low byte up: for 0x01020304 the 04 goes to b[0] in an "II"
        // block and to b[3] in an "MM" block.
        for (int i = 0; i < 4; ++i) b[m_mm ? 3 - i : i] = (uint8_t)(v >> (8 * i));
        return b;
    }
    // Just two bytes; Build pads them behind, so the number stands at the front of the four-byte
    // value field in both byte orders, as TIFF wants it.
    Entry Short(uint16_t tag, uint32_t v) const { return {tag, 3, 1, U16(v)}; }
    // Format 4 (LONG) or 9 (SLONG).
    Entry Long(uint16_t tag, uint32_t v, uint16_t format = 4) const { return {tag, format, 1, U32(v)}; }
    // Floats and doubles are in the machine's byte order whatever the block's.
    Entry Float(uint16_t tag, float v) const { return {tag, 11, 1, Raw(&v, sizeof v)}; }
    Entry Double(uint16_t tag, double v) const { return {tag, 12, 1, Raw(&v, sizeof v)}; }
    // Eight bytes, numerator first, so the value goes to the data area. Format 5 is unsigned, 10
    // signed; the bytes are made the same way for both.
    Entry Rational(uint16_t tag, int32_t num, int32_t den, uint16_t format = 5) const
    {
        Bytes b = U32((uint32_t)num), d = U32((uint32_t)den);
        b.insert(b.end(), d.begin(), d.end());
        return {tag, format, 1, b};
    }
    Entry Ascii(uint16_t tag, const std::string& s) const
    {
        Bytes b(s.begin(), s.end());
        // The closing zero is part of an ASCII value and of its count.
        b.push_back(0);
        return {tag, 2, (uint32_t)b.size(), b};
    }
    Entry Undefined(uint16_t tag, const Bytes& b) const { return {tag, 7, (uint32_t)b.size(), b}; }

    std::vector<Entry> ifd0, sub;
    uint32_t firstOffset = 8;
    int64_t nextLink = 0;  // IFD0's link to the next directory; -1 links to IFD0 itself

    // Lays out TIFF header, IFD0, sub-directory and data area, in that order. Offsets count from
    // the "MM" or "II", which is byte 6 of the returned block, and have to be known before the
    // parts they point at are written.
    Bytes Build() const
    {
        const bool hasSub = !sub.empty();
        const uint32_t n0 = (uint32_t)ifd0.size() + (hasSub ? 1 : 0);
        // A directory takes 2 bytes for its count, 12 an entry and 4 for its link. With Camera's 6
        // entries and the sub-directory link, n0 is 7 and subAt is 8 + 2 + 84 + 4 = 98; the 17
        // entries there put dataAt at 98 + 2 + 204 + 4 = 308.
        const uint32_t subAt = 8 + 2 + 12 * n0 + 4;
        uint32_t dataAt = subAt + (hasSub ? 2 + 12 * (uint32_t)sub.size() + 4 : 0);

        Bytes tiff = m_mm ? Bytes{'M', 'M'} : Bytes{'I', 'I'};
        Append(tiff, U16(42));
        Append(tiff, U32(firstOffset));
        Bytes data;
        // Writes one directory to tiff and collects its long values in data. Both directories
        // share that buffer, so an offset is dataAt plus what has been collected so far, and data
        // may be joined to tiff only after the last directory.
        auto dir = [&](const std::vector<Entry>& entries, bool linkSub, uint32_t link) {
            Append(tiff, U16((uint32_t)entries.size() + (linkSub ? 1 : 0)));
            for (const Entry& e : entries) {
                Append(tiff, U16(e.tag));
                Append(tiff, U16(e.format));
                Append(tiff, U32(e.count));
                // Up to 4 bytes stand in the entry itself, filled up with zeros; anything longer
                // is replaced by its offset.
                if (e.data.size() <= 4) {
                    Bytes v = e.data;
                    v.resize(4);
                    Append(tiff, v);
                } else {
                    Append(tiff, U32(dataAt + (uint32_t)data.size()));
                    Append(data, e.data);
                }
            }
            // The link to the sub-directory is one more entry, a LONG holding subAt. It is already
            // counted in n0 and in the entry count above.
            if (linkSub) {
                Append(tiff, U16(0x8769));
                Append(tiff, U16(4));
                Append(tiff, U32(1));
                Append(tiff, U32(subAt));
            }
            Append(tiff, U32(link));
        };
        // 8 is where IFD0 itself starts, so a negative nextLink makes the directory follow itself.
        dir(ifd0, hasSub, nextLink < 0 ? 8 : (uint32_t)nextLink);
        if (hasSub) dir(sub, false, 0);
        Append(tiff, data);
        Bytes block = {'E', 'x', 'i', 'f', 0, 0};
        Append(block, tiff);
        return block;
    }

    static void Append(Bytes& a, const Bytes& b) { a.insert(a.end(), b.begin(), b.end()); }
    static Bytes Raw(const void* p, size_t n) { return Bytes((const uint8_t*)p, (const uint8_t*)p + n); }

private:
    bool m_mm;
};

// A JPEG of our own with extra segments put right after its start marker.
Bytes JpegWith(const std::vector<std::pair<int, Bytes>>& segments)
{
    CDibImage src = MakeRgb(8, 8);
    Bytes jpeg = EncodeBytes(src, 3);
    // The first two bytes are the start marker. The new segments go directly behind it, ahead of
    // those the encoder wrote.
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    for (const auto& s : segments) {
        // A segment's length includes its own two bytes but not the marker, so the content may be
        // at most 65533 bytes for the field to hold it.
        size_t len = s.second.size() + 2;
        out.insert(out.end(), {0xFF, (uint8_t)s.first, (uint8_t)(len >> 8), (uint8_t)len});
        out.insert(out.end(), s.second.begin(), s.second.end());
    }
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

struct ReadResult {
    bool scanned;
    ExifRecord record;
    std::string error;
};

// Runs the reader over a JPEG in memory and hands back its result, its record and its error text
// together, so that a test can look at what was read even when the scan failed.
ReadResult Read(const Bytes& jpeg)
{
    ReadResult r;
    // Starts from zeros, so a field the reader leaves alone compares as 0 or as an empty string.
    memset(&r.record, 0, sizeof r.record);
    Bytes copy = jpeg;
    CDibMemFile stream(copy.data(), (DWORD)copy.size());
    CExifReader reader(&r.record);
    r.scanned = reader.ReadSections(&stream);
    r.error = reader.GetLastError();
    // The reader, the stream and the copy end with this call, so no pointer to the thumbnail is
    // let out. thumbnailSize stays for the tests.
    r.record.thumbnail = NULL;
    return r;
}

// A block with the usual camera tags. Some entries test a rule: the model is longer than the
// record keeps, the shutter speed 0x9201 of 0 would mean one second but gives way to the exposure
// time of 1/60, and the comment carries an eight-byte character-set prefix and trailing blanks.
ExifBuilder Camera(bool motorola)
{
    ExifBuilder b(motorola);
    b.ifd0 = {b.Ascii(0x010F, "Maker Co"), b.Ascii(0x0110, "Model Z with a rather long name, longer than 39"),
              b.Short(0x0112, 6), b.Rational(0x011A, 300, 1), b.Rational(0x011B, 72, 1), b.Short(0x0128, 2)};
    b.sub = {b.Rational(0x829A, 1, 60), b.Short(0x9201, 0), b.Rational(0x829D, 28, 10),
             b.Short(0x8822, 2), b.Short(0x8827, 2), {0x9000, 7, 4, Bytes{'0', '2', '3', '0'}},
             b.Ascii(0x9003, "2024:05:06 07:08:09"), b.Rational(0x9204, -2, 3, 10), b.Short(0x9209, 0x19),
             b.Rational(0x920A, 50, 1), b.Short(0x9207, 5), b.Short(0x9208, 4),
             b.Undefined(0x9286, Bytes{'A', 'S', 'C', 'I', 'I', 0, 0, 0, 'H', 'o', 'l', 'i', 'd', 'a', 'y', ' ', ' ', ' '}),
             b.Long(0xA002, 4000), b.Long(0xA003, 3000), b.Rational(0xA20E, 4000, 1), b.Short(0xA210, 2)};
    return b;
}

TEST(ExifReader, CameraValuesAreTheSameInBothByteOrders)
{
    for (bool motorola : {false, true}) {
        SCOPED_TRACE(motorola ? "MM" : "II");
        ReadResult r = Read(JpegWith({{0xE1, Camera(motorola).Build()}}));
        ASSERT_TRUE(r.scanned) << r.error;
        const ExifRecord& e = r.record;
        EXPECT_TRUE(e.isExif);
        EXPECT_STREQ("Maker Co", e.make);
        // Cut to 39 characters.
        EXPECT_STREQ("Model Z with a rather long name, longer", e.model);
        EXPECT_EQ(6, e.orientation);
        EXPECT_FLOAT_EQ(300, e.xResolution);
        // Unit 2 is the inch, and the record keeps the unit's length in inches.
        EXPECT_FLOAT_EQ(1.0f, e.resolutionUnit);
        EXPECT_FLOAT_EQ(1.0f / 60, e.exposureTime);
        EXPECT_FLOAT_EQ(2.8f, e.fNumber);
        EXPECT_EQ(2, e.exposureProgram);
        // The block says 2; so small a number is taken times 200. The 100 of the next test is kept
        // as it is.
        EXPECT_EQ(400, e.isoSpeed);
        EXPECT_STREQ("0230", e.exifVersion);
        EXPECT_STREQ("2024:05:06 07:08:09", e.dateTime);
        EXPECT_FLOAT_EQ(-2.0f / 3, e.exposureBias);
        EXPECT_EQ(1, e.flashFired);
        EXPECT_FLOAT_EQ(50, e.focalLength);
        EXPECT_EQ(5, e.meteringMode);
        EXPECT_EQ(4, e.lightSource);
        EXPECT_STREQ("Holiday", e.comment);
        EXPECT_FLOAT_EQ(1.0f, e.sensorWidth);  // 4000 pixels at 4000 per inch
        // The EXIF block claims 4000 here, so 8 shows that the coded frame wins.
        EXPECT_EQ(8, e.width);                  // from the frame header
        EXPECT_EQ(1, e.isColor);
        EXPECT_EQ(0xC0, e.process);
    }
}

TEST(ExifReader, ApexValuesStandInForMissingExposureAndAperture)
{
    ExifBuilder b(false);
    // Both values are powers of two: a shutter speed of 6 gives 1 / 2^6 = 1/64 s, and an aperture
    // of 4 gives 2^(4/2) = f/4.
    b.ifd0 = {b.Rational(0x9201, 6, 1, 10), b.Rational(0x9202, 4, 1), b.Short(0x8827, 100)};
    ReadResult r = Read(JpegWith({{0xE1, b.Build()}}));
    EXPECT_FLOAT_EQ(1.0f / 64, r.record.exposureTime);
    EXPECT_FLOAT_EQ(4.0f, r.record.fNumber);
    EXPECT_EQ(100, r.record.isoSpeed);
}

TEST(ExifReader, UnknownOrientationIsReportedButTheWalkGoesOn)
{
    ExifBuilder b(false);
    // Orientations run from 1 to 8. The make stands behind the bad entry, so finding it shows that
    // the walk went past.
    b.ifd0 = {b.Short(0x0112, 9), b.Ascii(0x010F, "After")};
    ReadResult r = Read(JpegWith({{0xE1, b.Build()}}));
    EXPECT_TRUE(r.record.isExif);
    EXPECT_EQ(0, r.record.orientation);
    EXPECT_STREQ("After", r.record.make);
    EXPECT_EQ("Undefined rotation value", r.error);
}

TEST(ExifReader, ValuesNoIntegerHoldsReadAsAbsent)
{
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        // A function rather than a finished entry, because the bytes depend on the byte order of
        // the builder that the loop below makes.
        std::function<ExifBuilder::Entry(const ExifBuilder&)> entry;
        LONG ExifRecord::*field;
        LONG expected;
    };
    // Fractions are cut towards zero: 5.9 gives 5, 5/2 gives 2 and 1/3 gives 0. NaN, infinities
    // and numbers outside a LONG count as absent, which reads as 0, but as -1 for the flash; as
    // the record starts zeroed, that -1 is set by the reader. A small ISO is multiplied by 200,
    // and the product must fit as well, while one at the top is kept unmultiplied.
    const Case cases[] = {
        {"orientation as a double", [](auto& b) { return b.Double(0x0112, 6.0); }, &ExifRecord::orientation, 6},
        {"orientation of 1e300", [](auto& b) { return b.Double(0x0112, 1e300); }, &ExifRecord::orientation, 0},
        {"orientation NaN", [&](auto& b) { return b.Double(0x0112, nan); }, &ExifRecord::orientation, 0},
        {"program of 1.68e243", [](auto& b) { return b.Double(0x8822, 1.68e243); }, &ExifRecord::exposureProgram, 0},
        {"ISO 2 as an SRATIONAL", [](auto& b) { return b.Rational(0x8827, 2, 1, 10); }, &ExifRecord::isoSpeed, 400},
        {"ISO 1/3: 0, times 200", [](auto& b) { return b.Rational(0x8827, 1, 3); }, &ExifRecord::isoSpeed, 0},
        {"ISO SLONG -2147483648", [](auto& b) { return b.Long(0x8827, 0x80000000u, 9); }, &ExifRecord::isoSpeed, 0},
        {"ISO SRATIONAL -2^31/1", [](auto& b) { return b.Rational(0x8827, INT32_MIN, 1, 10); }, &ExifRecord::isoSpeed,
         0},
        // -10737418 x 200 = -2147483600 fits; one less does not.
        {"ISO whose product fits", [](auto& b) { return b.Long(0x8827, uint32_t(-10737418), 9); },
         &ExifRecord::isoSpeed, -2147483600},
        {"ISO whose product does not", [](auto& b) { return b.Long(0x8827, uint32_t(-10737419), 9); },
         &ExifRecord::isoSpeed, 0},
        {"ISO at the top", [](auto& b) { return b.Rational(0x8827, INT32_MAX, 1, 10); }, &ExifRecord::isoSpeed,
         INT32_MAX},
        {"ISO of 2^31 as a LONG", [](auto& b) { return b.Long(0x8827, 0x80000000u); }, &ExifRecord::isoSpeed, 0},
        {"metering as an infinite float", [&](auto& b) { return b.Float(0x9207, float(inf)); },
         &ExifRecord::meteringMode, 0},
        {"metering as a float", [](auto& b) { return b.Float(0x9207, 5.9f); }, &ExifRecord::meteringMode, 5},
        {"light source of -inf", [&](auto& b) { return b.Double(0x9208, -inf); }, &ExifRecord::lightSource, 0},
        {"bits per pixel 5/2", [](auto& b) { return b.Rational(0x9102, 5, 2); }, &ExifRecord::compressedBitsPerPixel,
         2},
        {"flash of 0xFFFFFFFF", [](auto& b) { return b.Long(0x9209, 0xFFFFFFFFu); }, &ExifRecord::flashFired, -1},
        {"flash of -1 as an SLONG", [](auto& b) { return b.Long(0x9209, 0xFFFFFFFFu, 9); }, &ExifRecord::flashFired,
         1},
        {"flash of 1e300", [](auto& b) { return b.Double(0x9209, 1e300); }, &ExifRecord::flashFired, -1},
    };
    for (bool motorola : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (motorola ? " MM" : " II"));
            ExifBuilder b(motorola);
            b.ifd0 = {c.entry(b)};
            const ReadResult r = Read(JpegWith({{0xE1, b.Build()}}));
            // An unusable value costs its own field, not the whole block.
            EXPECT_TRUE(r.record.isExif) << r.error;
            EXPECT_EQ(c.expected, r.record.*c.field);
        }
    }
}

TEST(ExifReader, UnitsDimensionsThumbnailAndResolutionOutOfRangeSetNothing)
{
    // A unit no integer holds leaves the last one read; a dimension no LONG
    // holds leaves the larger of the others for the sensor width.
    ExifBuilder b(false);
    // The order of the entries matters, for several tags come twice. Each unit is first set to 3,
    // the centimetre, and later given a number no integer holds; the height is first 1e10 and then
    // 2000, the one dimension that fits.
    b.ifd0 = {b.Double(0x0128, 3.0),         b.Double(0xA210, 3.0), b.Double(0xA210, 1e300),
              b.Long(0xA002, 0xFFFFFFFFu),   b.Double(0xA003, 1e10), b.Double(0xA003, 2000.0),
              b.Rational(0xA20E, 1000, 1),   b.Double(0x0128, std::numeric_limits<double>::quiet_NaN()),
              b.Long(0x0201, uint32_t(-8), 9),
              b.Long(0x0202, 10)};
    ReadResult r = Read(JpegWith({{0xE1, b.Build()}}));
    EXPECT_TRUE(r.record.isExif);
    EXPECT_FLOAT_EQ(0.3937007874f, r.record.resolutionUnit);
    EXPECT_FLOAT_EQ(0.3937007874f, r.record.focalPlaneUnit);
    // 2000 pixels at 1000 per centimetre are 2 cm, about 0.787 inch.
    EXPECT_FLOAT_EQ(2000 * 0.3937007874f / 1000, r.record.sensorWidth);
    EXPECT_EQ(0u, r.record.thumbnailSize) << "a negative thumbnail offset";

    ExifBuilder huge(false);
    // Here the offset is good and the length alone runs past the end.
    huge.ifd0 = {huge.Long(0x0201, 8), huge.Long(0x0202, 0xFFFFFFFFu)};
    EXPECT_EQ(0u, Read(JpegWith({{0xE1, huge.Build()}})).record.thumbnailSize) << "a length past the block";

    // 2147483647 per micrometre is no dots per inch; a resolution unset is the default.
    ExifBuilder dense(true);
    // Unit 5 is the micrometre, 25400 to the inch. 300 x 25400 = 7620000 fits a LONG, but
    // 2147483647 x 25400 does not, so the horizontal resolution falls back to 96 while the
    // vertical one is kept.
    dense.ifd0 = {dense.Rational(0x011A, INT32_MAX, 1), dense.Rational(0x011B, 300, 1), dense.Short(0x0128, 5)};
    CDibImage img;
    ASSERT_TRUE(DecodeBytes(img, JpegWith({{0xE1, dense.Build()}}), 3));
    EXPECT_EQ(96, img.GetXDPI());
    EXPECT_EQ(7620000, img.GetYDPI());
}

TEST(ExifReader, CommentSegmentKeepsPrintableText)
{
    // The carriage return is dropped, the line feed kept and the control byte 0x01 turned into a
    // question mark. The second comment does not replace the first. Text from a comment segment
    // does not make the file an EXIF one.
    ReadResult r = Read(JpegWith({{0xFE, Bytes{'a', '\r', '\n', 'b', 0x01}}, {0xFE, Bytes{'x'}}}));
    EXPECT_TRUE(r.scanned);
    EXPECT_FALSE(r.record.isExif);
    EXPECT_STREQ("a\nb?", r.record.comment);
}

TEST(ExifReader, NineteenKeptSegmentsPassAndTwentyFail)
{
    for (int kept : {19, 20}) {
        SCOPED_TRACE(kept);
        Bytes jpeg = {0xFF, 0xD8};
        // Segments with no content: their length of 2 covers just the length field.
        for (int i = 0; i < kept; ++i) jpeg.insert(jpeg.end(), {0xFF, 0xE2, 0, 2});
        // Start of scan, where the reader stops looking for segments; without it the scan would
        // run off the end of the data and fail for 19 as well.
        jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0, 2});
        ReadResult r = Read(jpeg);
        EXPECT_EQ(kept == 19, r.scanned);
        EXPECT_EQ(kept == 19 ? "" : "Too many sections in jpg file", r.error);
    }
}

TEST(ExifReader, DamagedBlocksGiveTheirTexts)
{
    struct Case {
        const char* name;
        Bytes block;
        const char* error;
    };
    ExifBuilder good(false);
    good.ifd0 = {good.Short(0x0112, 1)};
    // The bytes the cases patch: 4 and 5 end the "Exif" header, 6 and 7 hold the byte order, 8 the
    // number 42, 10 the offset of IFD0 and 14 its entry count. All are low byte first.
    const Bytes base = good.Build();
    // Overwrites bytes of a copy of the good block from position at on. A position outside the
    // block throws instead of writing past it.
    auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        Bytes b = base;
        size_t i = at;
        for (uint8_t byte : bytes) b.at(i++) = byte;
        return b;
    };
    ExifBuilder distant(false);
    // Claims 65536 characters but supplies four bytes, which Build therefore leaves in the entry.
    // The reader takes them as offset 0, and 0 + 65536 is past the end of the block.
    distant.ifd0 = {{0x010F, 2, 0x10000, Bytes{0, 0, 0, 0}}};
    ExifBuilder badFormat(false);
    // TIFF's format codes run from 1 to 12.
    badFormat.ifd0 = {{0x010F, 13, 1, Bytes{0, 0, 0, 0}}};
    ExifBuilder badSub(false);
    // sub stays empty, so this hand-made link is the one the block has, and it points far past the
    // end.
    badSub.ifd0 = {badSub.Long(0x8769, 0x7FFFFFF0)};
    const Case cases[] = {
        {"header", with(4, {0, 1}), "Incorrect Exif header"},
        {"alignment", with(6, {'X', 'X'}), "Invalid Exif alignment marker."},
        {"start", with(8, {43}), "Invalid Exif start (1)"},
        {"first offset", with(10, {100}), "Suspicious offset of first IFD value"},
        {"directory size", with(14, {0xFF, 0x7F}), "Illegally sized directory"},
        {"value offset", distant.Build(), "Illegal pointer offset value in EXIF."},
        {"format", badFormat.Build(), "Illegal format code in EXIF dir"},
        {"sub-directory link", badSub.Build(), "Illegal subdirectory link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadResult r = Read(JpegWith({{0xE1, c.block}}));
        // A damaged block does not stop the segment scan: the file still counts as scanned, and
        // the fault shows in isExif and the text.
        EXPECT_TRUE(r.scanned);
        EXPECT_FALSE(r.record.isExif);
        EXPECT_EQ(c.error, r.error);
    }
}

TEST(ExifReader, DirectoryCyclesEnd)
{
    ExifBuilder self(false);
    self.ifd0 = {self.Short(0x0112, 3)};
    // The cycle is reported, yet what the first pass over the directory read is kept and the block
    // still counts as EXIF.
    self.nextLink = -1;
    ReadResult r = Read(JpegWith({{0xE1, self.Build()}}));
    EXPECT_TRUE(r.record.isExif);
    EXPECT_EQ(3, r.record.orientation);
    EXPECT_EQ("Illegal subdirectory link", r.error);

    // The sub-directory links back to IFD0.
    ExifBuilder loop(true);
    loop.ifd0 = {loop.Short(0x0112, 8)};
    // Offset 8 is IFD0, which links here again. The test asks that the walk ends and keeps the
    // orientation; it does not ask for an error text.
    loop.sub = {loop.Long(0x8769, 8)};
    r = Read(JpegWith({{0xE1, loop.Build()}}));
    EXPECT_TRUE(r.record.isExif);
    EXPECT_EQ(8, r.record.orientation);
}

TEST(ExifReader, ScanLimitsAndTruncation)
{
    // Without a JPEG start marker the scan fails with no text at all.
    ReadResult none = Read(Bytes{'n', 'o'});
    EXPECT_FALSE(none.scanned);
    EXPECT_EQ("", none.error);

    // Seven 0xFF bytes stand before the marker code, where one is enough.
    ReadResult padded = Read(Bytes{0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xE2, 0, 2});
    EXPECT_FALSE(padded.scanned);

    // The length says 0x1000 = 4096 bytes, but two follow it.
    ReadResult shortSeg = Read(Bytes{0xFF, 0xD8, 0xFF, 0xE2, 0x10, 0, 1, 2});
    EXPECT_FALSE(shortSeg.scanned);
    EXPECT_EQ("Premature end of file?", shortSeg.error);

    // A length of 1 is too short even for the two bytes of the length field.
    ReadResult bad = Read(Bytes{0xFF, 0xD8, 0xFF, 0xE2, 0, 1});
    EXPECT_EQ("invalid marker", bad.error);

    // An end-of-image marker before any start of scan fails the scan.
    ReadResult early = Read(Bytes{0xFF, 0xD8, 0xFF, 0xD9, 0, 2});
    EXPECT_FALSE(early.scanned);
}

TEST(ExifReader, ThumbnailIsFoundInsideTheBlock)
{
    ExifBuilder b(false);
    // The ten bytes at offset 8 are the start of IFD0 itself. The reader has to find the place,
    // not a picture, so any bytes inside the block will do.
    b.ifd0 = {b.Long(0x0201, 8), b.Long(0x0202, 10)};
    Bytes block = b.Build();
    Bytes jpeg = JpegWith({{0xE1, block}});
    // Read clears the thumbnail pointer, so the reader is set up here by hand, and the stream and
    // reader stay alive until the bytes are compared.
    CDibMemFile in(jpeg.data(), (DWORD)jpeg.size());
    ExifRecord record = {};
    CExifReader reader(&record);
    ASSERT_TRUE(reader.ReadSections(&in));
    EXPECT_EQ(10u, record.thumbnailSize);
    ASSERT_NE(nullptr, record.thumbnail);
    // 6 bytes of "Exif" header, then the offset of 8 counted from the TIFF header.
    EXPECT_EQ(0, memcmp(record.thumbnail, block.data() + 6 + 8, 10));
}

TEST(ExifReader, JpegResolutionComesFromExif)
{
    struct Case {
        int unit;
        int num;
        int dpi;
    };
    // Unit 2 is the inch, so 300 stays 300. Unit 3 is the centimetre: 118 x 2.54 = 299.72, cut to
    // 299 and not rounded.
    for (const Case& c : {Case{2, 300, 300}, Case{3, 118, 299}}) {
        SCOPED_TRACE(c.unit);
        ExifBuilder b(false);
        b.ifd0 = {b.Rational(0x011A, c.num, 1), b.Rational(0x011B, c.num, 1), b.Short(0x0128, c.unit)};
        Bytes jpeg = JpegWith({{0xE1, b.Build()}});
        CDibImage img;
        ASSERT_TRUE(DecodeBytes(img, jpeg, 3));
        EXPECT_EQ(c.dpi, img.GetXDPI());
        EXPECT_EQ(c.dpi, img.GetYDPI());
    }
}

TEST(ExifReader, DecodeExifSeeksBackAndReportsIsExif)
{
    Bytes jpeg = JpegWith({{0xE1, Camera(false).Build()}});
    CDibMemFile stream(jpeg.data(), (DWORD)jpeg.size());
    CDibImageJPG codec;
    EXPECT_TRUE(codec.DecodeExif(&stream));
    // Decode below uses the same stream with no seek between, so DecodeExif has to leave it where
    // it began.
    EXPECT_EQ(0, stream.Tell());
    EXPECT_EQ(6, codec.m_exif.orientation);
    // The codec's record outlives the call, and it keeps no thumbnail pointer.
    EXPECT_EQ(nullptr, codec.m_exif.thumbnail);
    ASSERT_TRUE(codec.Decode(&stream));
    EXPECT_STREQ("Maker Co", codec.m_exif.make);

    // A second file without EXIF leaves nothing of the first in the record.
    Bytes plain = JpegWith({});
    CDibMemFile other(plain.data(), (DWORD)plain.size());
    // False means no EXIF block, not a failed scan: the width of 8 below was still read from the
    // frame header.
    EXPECT_FALSE(codec.DecodeExif(&other));
    EXPECT_STREQ("", codec.m_exif.make);
    EXPECT_EQ(0, codec.m_exif.orientation);
    EXPECT_EQ(8, codec.m_exif.width);
}

}  // namespace
