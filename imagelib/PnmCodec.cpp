// PNM reading (P1 to P6, plain and raw, 8 and 16 bits) and writing (P5, P6).
#include "ComponentImage.h"
#include "DibFile.h"
#include "DibReader.h"
#include "DibWriter.h"
#include "WorkProgress.h"

#include <cstdio>
#include <cstring>

namespace {

// Reads a decimal number of the header or of plain data, skipping white space
// and comments.
DWORD ReadNumber(CDibFile* stream, bool singleDigit = false)
{
    LONG c = stream->GetC();
    for (;;) {
        if (c == '#') {
            while (c >= 0 && c != '\n' && c != '\r') c = stream->GetC();
        } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            c = stream->GetC();
        } else {
            break;
        }
    }
    if (c < '0' || c > '9') throw kComponentReadError;
    unsigned long long value = 0;
    do {
        value = value * 10 + (c - '0');
        if (value > 0x7FFFFFFF) throw kComponentReadError;
        if (singleDigit) return (DWORD)value;
        c = stream->GetC();
    } while (c >= '0' && c <= '9');
    return (DWORD)value;
}

int BitsFor(DWORD maxval)
{
    int bits = 0;
    while (maxval >> bits) ++bits;
    return bits;
}

}  // namespace

void ReadPnm(CDibFile* stream, ComponentImage& image)
{
    CDibReader in(stream, kComponentReadError);
    char magic[2];
    in.Read(magic, 2);
    if (magic[0] != 'P' || magic[1] < '1' || magic[1] > '6') throw kComponentReadError;
    const int kind = magic[1] - '0';
    const bool bitmap = kind == 1 || kind == 4;
    const bool raw = kind >= 4;
    const int channels = (kind == 3 || kind == 6) ? 3 : 1;
    const DWORD width = ReadNumber(stream), height = ReadNumber(stream);
    const DWORD maxval = bitmap ? 1 : ReadNumber(stream);
    if (width == 0 || height == 0 || maxval == 0 || maxval > 65535) throw kComponentReadError;
    // The one white-space byte that ends the header went with the last number.

    const int bytesPerSample = maxval > 255 ? 2 : 1;
    const unsigned long long rowBytes =
        bitmap ? (width + 7) / 8 : (unsigned long long)width * channels * bytesPerSample;
    // Even plain data takes at least a byte a sample: a short file is refused
    // before its planes are allocated.
    in.Require(raw ? SaturatingProduct({rowBytes, height}) : SaturatingProduct({width, height, (uint64_t)channels}));

    const int precision = BitsFor(maxval);
    for (int c = 0; c < channels; ++c) AddPlane(image, width, height, precision, false);

    std::vector<BYTE> row(raw ? (size_t)rowBytes : 0);
    for (DWORD y = 0; y < height; ++y) {
        ReportWorkShare(y, height);
        if (raw) in.Read(row.data(), row.size());
        for (DWORD x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                DWORD v;
                if (bitmap) {
                    // In a bitmap 1 is black: the sample is the white level.
                    v = raw ? !((row[x / 8] >> (7 - x % 8)) & 1) : !ReadNumber(stream, true);
                } else if (raw) {
                    size_t at = ((size_t)x * channels + c) * bytesPerSample;
                    v = bytesPerSample == 2 ? (DWORD)(row[at] << 8 | row[at + 1]) : row[at];
                } else {
                    v = ReadNumber(stream);
                }
                image.planes[c].samples[(size_t)y * width + x] = (int32_t)(v > maxval ? maxval : v);
            }
        }
    }
}

void WritePnm(CDibFile* stream, const ComponentImage& image)
{
    const size_t channels = image.planes.size();
    if (channels != 1 && channels != 3) throw kComponentWriteError;
    const ComponentPlane& first = image.planes[0];
    CDibWriter out(stream, kComponentWriteError);
    char header[64];
    int n = snprintf(header, sizeof header, "P%c\n%lu %lu\n255\n", channels == 3 ? '6' : '5',
                     (unsigned long)first.width, (unsigned long)first.height);
    out.Write(header, (size_t)n);
    std::vector<BYTE> row((size_t)first.width * channels);
    for (DWORD y = 0; y < first.height; ++y) {
        for (DWORD x = 0; x < first.width; ++x)
            for (size_t c = 0; c < channels; ++c)
                row[x * channels + c] = (BYTE)image.planes[c].samples[(size_t)y * first.width + x];
        out.Write(row.data(), row.size());
    }
}
