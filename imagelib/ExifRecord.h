// ExifRecord and CExifReader: camera data from the marker segments at the head
// of a JPEG stream (EXIF block, frame header, comment). Reads only.
#pragma once

#include "WinTypes.h"

#include <limits>
#include <vector>

class CDibFile;

struct ExifRecord {
    char exifVersion[5];
    char make[32];
    char model[40];
    char dateTime[20];
    LONG height;
    LONG width;
    LONG orientation;           // 1-8, 0 when absent or out of range
    LONG isColor;
    LONG process;               // start-of-frame marker code
    LONG flashFired;            // -1 when the file has no flash tag
    float focalLength;
    float exposureTime;
    float fNumber;
    float subjectDistance;
    float sensorWidth;          // inches
    float exposureBias;
    LONG lightSource;
    LONG meteringMode;
    LONG exposureProgram;
    LONG isoSpeed;
    LONG compressedBitsPerPixel;
    float focalPlaneXRes;
    float focalPlaneYRes;
    float focalPlaneUnit;       // length of the unit in inches
    float xResolution;
    float yResolution;
    float resolutionUnit;       // length of the unit in inches
    float brightness;
    char comment[1000];
    BYTE* thumbnail;            // valid only while the reader that set it lives
    DWORD thumbnailSize;
    bool isExif;
    // Whether the file holds these tags, whose 0 is a value of its own.
    bool hasSubjectDistance;
    bool hasExposureBias;
};

// A value of a file as an integer of type Int, truncated toward zero; false,
// with `out` untouched, for NaN, infinities and values Int cannot hold. Every
// value the EXIF record takes or gives becomes an integer through here: a
// tag whose value does not fit reads as if the file lacked it.
template <class Int>
bool ExifInteger(double value, Int* out)
{
    static_assert(std::numeric_limits<Int>::is_integer && sizeof(Int) <= 4, "bounds exact in a double");
    const double below = double(std::numeric_limits<Int>::min()) - 1.0;
    const double above = double(std::numeric_limits<Int>::max()) + 1.0;
    if (!(value > below && value < above)) return false;
    *out = Int(value);
    return true;
}

// The sensor width in millimetres (the record keeps inches); 0 when unknown.
float SensorWidthMillimetres(const ExifRecord& exif);
// The focal length that gives the same view on a 36 mm wide frame, rounded;
// false without a positive sensor width or focal length, or out of range.
bool Focal35mmEquivalent(const ExifRecord& exif, int* focal);
// n of an exposure of 1/n second, rounded; false for exposures above half a
// second, of 0 or below, or too short to count.
bool ExposureFractionDenominator(float seconds, int* denominator);

class CExifReader {
public:
    // target may be null: the reader then owns a zeroed record of its own.
    explicit CExifReader(ExifRecord* target);
    ~CExifReader();
    CExifReader(const CExifReader&) = delete;
    CExifReader& operator=(const CExifReader&) = delete;

    // Scans the segments up to the start of scan; true when it got there.
    bool ReadSections(CDibFile* stream);
    // block: the APP1 bytes after its length field; length: the segment length.
    bool ParseExifBlock(BYTE* block, DWORD length);

    const ExifRecord& Record() const { return *m_record; }
    const char* GetLastError() const { return m_error; }

private:
    struct Section {
        std::vector<BYTE> data;  // the segment from its two length bytes on
        int marker;
    };

    bool Fail(const char* text);
    bool WalkIfd(DWORD dirOffset, BYTE* base, DWORD length);
    double TagValue(const BYTE* value, int format) const;
    void StoreComment(const BYTE* segment, DWORD size);
    void ReadFrameHeader(const BYTE* segment, int marker);
    static WORD ReadU16Be(const BYTE* p);
    WORD ReadU16(const BYTE* p) const;
    DWORD ReadU32(const BYTE* p) const;
    LONG ReadS32(const BYTE* p) const;

    ExifRecord* m_record;
    bool m_ownsRecord;
    char m_error[256];
    LONG m_largestDimension;
    int m_motorola;
    std::vector<Section> m_sections;
    std::vector<DWORD> m_walked;  // directories entered, against link cycles
};
