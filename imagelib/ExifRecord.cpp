// EXIF reading from the head of a JPEG stream.
#include "ExifRecord.h"
#include "DibFile.h"
#include "DibReader.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// A segment list that reaches this size makes ReadSections fail, so the 20th kept segment is
// already one too many. Segments dropped with pop_back do not count.
const int kMaxSections = 20;
const size_t kMaxDirectories = 64;  // against directories linked in cycles

// Length in inches of an EXIF resolution unit code; 0 for an unknown code.
float UnitLength(int code)
{
    // Each factor is the unit's length in inches. Code 3 is a centimetre, 1 / 2.54 = 0.3937; codes
    // 4 and 5 are a tenth and a ten-thousandth of that. Code 1 counts as inches.
    switch (code) {
    case 1:
    case 2: return 1.0f;
    case 3: return 0.3937007874f;
    case 4: return 0.03937007874f;
    case 5: return 0.00003937007874f;
    default: return 0.0f;
    }
}

// The length of the unit a tag's value codes; an unknown code changes nothing.
void StoreUnit(double value, float* length)
{
    int code = 0;
    if (!ExifInteger(value, &code)) return;
    const float unit = UnitLength(code);
    if (unit != 0) *length = unit;
}

// Bytes per component, indexed by the format code. Code 0 has size 0, so its value takes no bytes
// and reads as 0. WalkIfd must refuse codes above 12 before it indexes this table.
const int kFormatBytes[13] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};

// Copies at most max bytes of text (and no more than the value holds).
void CopyText(char* dst, size_t max, const BYTE* src, unsigned long long available)
{
    // dst needs max + 1 bytes, because the terminator goes in after the text: 31 for a char[32].
    // The text ends at its first zero byte, and a value without one ends at available.
    size_t n = 0;
    while (n < max && n < available && src[n]) {
        dst[n] = (char)src[n];
        ++n;
    }
    dst[n] = 0;
}

}  // namespace

// A caller's record is not cleared here, yet WalkIfd tests fields such as exposureTime against 0
// to see whether a tag has set them. The caller should therefore pass a zeroed record.
CExifReader::CExifReader(ExifRecord* target)
    : m_record(target), m_ownsRecord(false), m_error(), m_largestDimension(0), m_motorola(0)
{
    if (!m_record) {
        m_record = new ExifRecord();
        m_ownsRecord = true;
    }
}

CExifReader::~CExifReader()
{
    if (m_ownsRecord) delete m_record;
}

// Returns false so that a check can record its text and leave in one statement. Callers that
// ignore the result note the error and carry on.
bool CExifReader::Fail(const char* text)
{
    CopyErrorText(m_error, text);
    return false;
}

// For fields of the JPEG segments themselves, which are big-endian whatever byte order the EXIF
// block has chosen through m_motorola.
WORD CExifReader::ReadU16Be(const BYTE* p) { return (WORD)((p[0] << 8) | p[1]); }

WORD CExifReader::ReadU16(const BYTE* p) const
{
    return m_motorola ? (WORD)((p[0] << 8) | p[1]) : (WORD)(p[0] | (p[1] << 8));
}

DWORD CExifReader::ReadU32(const BYTE* p) const
{
    // The bytes are widened to DWORD before the shift; as a plain int, a byte of 0x80 or more
    // shifted by 24 would reach the sign bit.
    return m_motorola ? ((DWORD)p[0] << 24) | ((DWORD)p[1] << 16) | ((DWORD)p[2] << 8) | p[3]
                      : ((DWORD)p[3] << 24) | ((DWORD)p[2] << 16) | ((DWORD)p[1] << 8) | p[0];
}

LONG CExifReader::ReadS32(const BYTE* p) const { return (LONG)ReadU32(p); }

// Each segment is copied together with its two length bytes, so the handlers count their offsets
// from the length field. On true, the start-of-scan header has been consumed and the stream stands
// at the coded picture data.
bool CExifReader::ReadSections(CDibFile* stream)
{
    if (!stream || stream->GetC() != 0xFF || stream->GetC() != 0xD8) return false;
    for (;;) {
        int marker = 0;
        int padding = 0;
        for (;;) {
            LONG c = stream->GetC();
            if (c < 0) return Fail("Premature end of file?");
            if (c != 0xFF) {
                marker = (int)c;
                break;
            }
            // The 0xFF that introduces the marker is counted too: six in a row pass, the seventh
            // gives up.
            if (++padding > 6) {
                fputs("too many padding bytes\n", stdout);
                return false;
            }
        }
        LONG hi = stream->GetC(), lo = stream->GetC();
        if (hi < 0 || lo < 0) return Fail("Premature end of file?");
        // The length includes its own two bytes, hence the minimum of 2 and the length - 2 bytes
        // still to read.
        DWORD length = (DWORD)((hi << 8) | lo);
        if (length < 2) return Fail("invalid marker");

        Section section;
        section.marker = marker;
        try {
            section.data.resize(length);
        } catch (const std::bad_alloc&) {
            return Fail("Could not allocate memory");
        }
        section.data[0] = (BYTE)hi;
        section.data[1] = (BYTE)lo;
        if (stream->Read(&section.data[2], 1, length - 2) != length - 2)
            return Fail("Premature end of file?");
        m_sections.push_back(std::move(section));
        // s and data point into the last element, so a case that calls pop_back must not use them
        // afterwards.
        Section& s = m_sections.back();
        BYTE* data = s.data.data();

        switch (marker) {
        case 0xDA:
            return true;
        case 0xD9:
            fputs("No image in jpeg!\n", stdout);
            return false;
        case 0xE1:
            // The pointer skips the two length bytes but length still counts them; ParseExifBlock
            // allows for the difference.
            if (length >= 6 && memcmp(data + 2, "Exif", 4) == 0)
                m_record->isExif = ParseExifBlock(data + 2, length);
            else
                m_sections.pop_back();
            break;
        case 0xFE: {
            bool first = true;
            // The segment just pushed is last and is left out of the search, so the first comment
            // segment is stored and later ones are dropped.
            for (size_t i = 0; i + 1 < m_sections.size(); ++i) first &= m_sections[i].marker != 0xFE;
            if (first)
                StoreComment(data, length);
            else
                m_sections.pop_back();
            break;
        }
        case 0xE0:
            m_sections.pop_back();
            break;
        // 0xC4, 0xC8 and 0xCC are missing from this range on purpose: they are not frame headers
        // but Huffman tables, a reserved code and arithmetic coding conditions.
        case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC5: case 0xC6: case 0xC7:
        case 0xC9: case 0xCA: case 0xCB: case 0xCD: case 0xCE: case 0xCF:
            ReadFrameHeader(data, marker);
            break;
        default:
            break;
        }
        if (m_sections.size() >= (size_t)kMaxSections) return Fail("Too many sections in jpg file");
    }
}

void CExifReader::ReadFrameHeader(const BYTE* segment, int marker)
{
    DWORD length = ReadU16Be(segment);
    if (length < 8) return;  // too short to hold the picture size
    // Byte 2 is the sample precision, bytes 3 to 6 are height and width, and byte 7 is the
    // component count, which is why at least 8 bytes are needed.
    m_record->height = ReadU16Be(segment + 3);
    m_record->width = ReadU16Be(segment + 5);
    m_record->isColor = segment[7] == 3;
    m_record->process = marker;
}

void CExifReader::StoreComment(const BYTE* segment, DWORD size)
{
    // The limit counts the two skipped length bytes, so at most 998 characters and the terminator
    // go into the 1000 bytes of comment.
    DWORD end = size < 1000 ? size : 1000;
    char* out = m_record->comment;
    size_t n = 0;
    for (DWORD i = 2; i < end; ++i) {
        BYTE c = segment[i];
        // CR LF becomes a single LF; a CR on its own falls through and is stored as '?'.
        if (c == '\r' && i + 1 < size && segment[i + 1] == '\n') continue;
        out[n++] = (c >= 0x20 && c <= 0x7E) || c == '\n' || c == '\t' ? (char)c : '?';
    }
    out[n] = 0;
}

bool CExifReader::ParseExifBlock(BYTE* block, DWORD length)
{
    m_record->flashFired = -1;
    m_record->comment[0] = 0;
    m_largestDimension = 0;

    if (length < 8 || memcmp(block, "Exif\0\0", 6) != 0) return Fail("Incorrect Exif header");
    // Takes off the two length bytes and the six of "Exif\0\0": a segment length of 100 leaves 92
    // bytes from base. Offsets inside the block count from base and are checked against this
    // length.
    const DWORD blockLength = length - 8;
    BYTE* base = block + 6;
    if (blockLength < 8) return Fail("Invalid Exif alignment marker.");
    if (memcmp(base, "II", 2) == 0)
        m_motorola = 0;
    else if (memcmp(base, "MM", 2) == 0)
        m_motorola = 1;
    else
        return Fail("Invalid Exif alignment marker.");
    // The byte order must be settled before this line, since ReadU16 and ReadU32 depend on
    // m_motorola.
    if (ReadU16(base + 2) != 42) return Fail("Invalid Exif start (1)");
    DWORD first = ReadU32(base + 4);
    if (first < 8 || first > 16) return Fail("Suspicious offset of first IFD value");

    m_walked.clear();
    if (!WalkIfd(first, base, blockLength)) return false;
    // Computed after the walk because its three inputs may come in any order and from different
    // directories. Pixels divided by pixels per unit, times the unit in inches: 4000 * 1 / 5000 =
    // 0.8 inch.
    if (m_record->focalPlaneXRes != 0)
        m_record->sensorWidth = m_largestDimension * m_record->focalPlaneUnit / m_record->focalPlaneXRes;
    return true;
}

// Reads the first component only; the caller must have checked that its bytes are there. Text and
// undefined data (formats 2 and 7) give 0.
double CExifReader::TagValue(const BYTE* value, int format) const
{
    switch (format) {
    case 1: return value[0];
    case 3: return ReadU16(value);
    case 4: return ReadU32(value);
    case 5:
    case 10: {
        LONG num = ReadS32(value), den = ReadS32(value + 4);
        // A zero denominator reads as 0. Dividing as double also keeps the lowest LONG over -1
        // from overflowing.
        return den == 0 ? 0.0 : (double)num / den;
    }
    case 6: return (signed char)value[0];
    case 8: return (short)ReadU16(value);
    case 9: return ReadS32(value);
    case 11: {
        float f;
        memcpy(&f, value, 4);
        return f;
    }
    case 12: {
        double d;
        memcpy(&d, value, 8);
        return d;
    }
    default: return 0.0;
    }
}

// Walks one directory and recurses into the ones it links to, with m_walked shared by the whole
// block. A bad entry ends its own directory, but results of the nested calls are ignored, so
// damage further down keeps what was already read. ParseExifBlock thus gets the verdict on the
// first directory.
bool CExifReader::WalkIfd(DWORD dirOffset, BYTE* base, DWORD length)
{
    // A directory already entered (a link cycle) or too many of them end the walk.
    for (DWORD w : m_walked)
        if (w == dirOffset) return Fail("Illegal subdirectory link");
    if (m_walked.size() >= kMaxDirectories) return Fail("Illegal subdirectory link");
    m_walked.push_back(dirOffset);

    if ((unsigned long long)dirOffset + 2 > length) return Fail("Illegally sized directory");
    BYTE* dir = base + dirOffset;
    const DWORD entries = ReadU16(dir);
    // A directory is a 2-byte count and 12 bytes per entry. The sum is taken in 64 bits so that a
    // large offset cannot wrap around and pass the test.
    if ((unsigned long long)dirOffset + 2 + 12ull * entries > length) return Fail("Illegally sized directory");

    ExifRecord& r = *m_record;
    DWORD thumbOffset = 0, thumbLength = 0;
    for (DWORD e = 0; e < entries; ++e) {
        BYTE* entry = dir + 2 + 12 * e;
        const int tag = ReadU16(entry);
        const int format = ReadU16(entry + 2);
        const DWORD components = ReadU32(entry + 4);
        if (format > 12) return Fail("Illegal format code in EXIF dir");
        const unsigned long long bytes = (unsigned long long)components * kFormatBytes[format];
        BYTE* value;
        // Values of up to 4 bytes sit in the entry itself, such as one 16-bit number; longer ones,
        // such as an 8-byte fraction, are reached through an offset from base.
        if (bytes <= 4) {
            value = entry + 8;
        } else {
            DWORD offset = ReadU32(entry + 8);
            if (offset + bytes > length) return Fail("Illegal pointer offset value in EXIF.");
            value = base + offset;
        }
        // A value with no components reads as 0 rather than past its bytes.
        const double v = components ? TagValue(value, format) : 0.0;

        switch (tag) {
        case 0x010F: CopyText(r.make, 31, value, bytes); break;
        case 0x0110: CopyText(r.model, 39, value, bytes); break;
        case 0x9003: CopyText(r.dateTime, 19, value, bytes); break;
        case 0x9000: CopyText(r.exifVersion, 4, value, bytes); break;
        case 0x0112:
            if (!ExifInteger(v, &r.orientation) || r.orientation < 1 || r.orientation > 8) {
                // The error text is recorded but the walk goes on; the orientation then counts as
                // absent.
                Fail("Undefined rotation value");
                r.orientation = 0;
            }
            break;
        case 0x011A: r.xResolution = (float)v; break;
        case 0x011B: r.yResolution = (float)v; break;
        case 0x0128: StoreUnit(v, &r.resolutionUnit); break;
        case 0x0201: ExifInteger(v, &thumbOffset); break;
        case 0x0202: ExifInteger(v, &thumbLength); break;
        case 0x829A: r.exposureTime = (float)v; break;
        case 0x829D: r.fNumber = (float)v; break;
        case 0x8822: ExifInteger(v, &r.exposureProgram); break;
        case 0x8827: {
            // Below 50 the value is taken for the old speed scale; the
            // product is in range of a double, then checked as any value.
            LONG iso = 0;
            if (ExifInteger(v, &iso)) ExifInteger(iso < 50 ? iso * 200.0 : double(iso), &r.isoSpeed);
            break;
        }
        case 0x9102: ExifInteger(v, &r.compressedBitsPerPixel); break;
        case 0x9201:
            // An exposure time already read is kept, and a 0x829A tag coming later overwrites this
            // one. The value is a base-2 logarithm: 6 gives 1 / 64 second.
            if (r.exposureTime == 0) r.exposureTime = (float)(1.0 / pow(2.0, v));
            break;
        case 0x9202:
        case 0x9205:
            // The aperture is stored as twice the base-2 logarithm of the f-number: 4 gives 2^2 =
            // f/4.
            if (r.fNumber == 0) r.fNumber = (float)pow(2.0, v / 2);
            break;
        case 0x9203: r.brightness = (float)v; break;
        case 0x9204:
            r.exposureBias = (float)v;
            r.hasExposureBias = true;
            break;
        case 0x9206:
            r.subjectDistance = (float)v;
            r.hasSubjectDistance = true;
            break;
        case 0x9207: ExifInteger(v, &r.meteringMode); break;
        case 0x9208: ExifInteger(v, &r.lightSource); break;
        case 0x9209: {
            LONG flash = 0;
            if (ExifInteger(v, &flash)) r.flashFired = (flash & 7) != 0;
            break;
        }
        case 0x920A: r.focalLength = (float)v; break;
        case 0x9286: {
            // Trailing spaces go; an "ASCII" code prefix is skipped.
            unsigned long long n = bytes;
            while (n > 0 && value[n - 1] == ' ') value[--n] = 0;
            const BYTE* text = value;
            unsigned long long avail = n;
            if (n >= 5 && memcmp(value, "ASCII", 5) == 0) {
                text = NULL;
                // The usual prefix is "ASCII" and three zero bytes, which puts the text at byte 8.
                // If bytes 5 to 9 hold nothing but zeros and blanks, the record's comment stays as
                // it was.
                for (unsigned long long i = 5; i < 10 && i < n; ++i) {
                    if (value[i] != 0 && value[i] != ' ') {
                        text = value + i;
                        avail = n - i;
                        break;
                    }
                }
            }
            if (text) CopyText(r.comment, 199, text, avail);
            break;
        }
        case 0xA002:
        case 0xA003: {
            LONG dimension = 0;
            if (ExifInteger(v, &dimension) && dimension > m_largestDimension) m_largestDimension = dimension;
            break;
        }
        case 0xA20E: r.focalPlaneXRes = (float)v; break;
        case 0xA20F: r.focalPlaneYRes = (float)v; break;
        case 0xA210: StoreUnit(v, &r.focalPlaneUnit); break;
        case 0x8769:
        case 0xA005: {
            // Reading before the size test stays within bounds, as even a shorter value has the
            // entry's 4-byte field behind it.
            DWORD sub = ReadU32(value);
            if (bytes < 4 || sub >= length) {
                Fail("Illegal subdirectory link");
                return false;
            }
            WalkIfd(sub, base, length);
            break;
        }
        default:
            break;
        }
    }

    const unsigned long long linkAt = (unsigned long long)dirOffset + 2 + 12ull * entries;
    // A block that ends before the link field is taken as the end of the chain, just like a link
    // of 0.
    if (linkAt + 4 <= length) {
        DWORD next = ReadU32(base + linkAt);
        if (next != 0) {
            if (next >= length) return Fail("Illegal subdirectory link");
            WalkIfd(next, base, length);
        }
    }

    if (thumbOffset && thumbLength && (unsigned long long)thumbOffset + thumbLength <= length) {
        // Points into the segment's buffer held by m_sections. Growing that vector moves the
        // sections but leaves their bytes in place, so the pointer survives later segments.
        r.thumbnail = base + thumbOffset;
        r.thumbnailSize = thumbLength;
    }
    return true;
}

namespace {

// A positive finite value rounded to an int; false when it does not fit.
bool RoundedInRange(double value, int* out)
{
    // ExifInteger truncates, so adding 0.5 rounds: 88.6 becomes 89. Values below 0.5 are refused,
    // so a result of 0 cannot occur.
    return value >= 0.5 && ExifInteger(value + 0.5, out);
}

}  // namespace

float SensorWidthMillimetres(const ExifRecord& exif)
{
    const float millimetres = exif.sensorWidth * 25.4f;
    return std::isfinite(millimetres) && millimetres > 0 ? millimetres : 0.0f;
}

bool Focal35mmEquivalent(const ExifRecord& exif, int* focal)
{
    const double width = SensorWidthMillimetres(exif);
    if (width <= 0 || !(exif.focalLength > 0)) return false;
    // With a sensor 20.32 mm wide, a 50 mm lens gives 50 / 20.32 * 36 = 88.6, so 89.
    return RoundedInRange(exif.focalLength / width * 36.0, focal);
}

bool ExposureFractionDenominator(float seconds, int* denominator)
{
    // The negated test also refuses NaN. 0.5 gives 2 and 0.008 gives 125, while 0.3 is rounded
    // from 3.33 to 3.
    if (!(seconds > 0) || seconds > 0.5f) return false;
    return RoundedInRange(1.0 / seconds, denominator);
}
