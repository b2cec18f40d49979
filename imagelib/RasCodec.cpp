// Sun raster reading (1, 8, 24 and 32 bits, colour maps, byte-run encoding)
// and writing (8-bit grey, 24-bit colour).
#include "ComponentImage.h"
#include "DibFile.h"
#include "DibReader.h"
#include "DibWriter.h"

namespace {

const DWORD kMagic = 0x59A66A95;
// Only two types change the decoding: kTypeByteEncoded turns on run decoding and kTypeRgb swaps
// the channel order; the others read alike.
enum { kTypeOld = 0, kTypeStandard = 1, kTypeByteEncoded = 2, kTypeRgb = 3 };

// Byte-run decoding: 0x80 n v stands for n + 1 bytes v, 0x80 0 for one 0x80.
class RunReader {
public:
    RunReader(CDibReader& in, bool encoded) : m_in(in), m_encoded(encoded) {}
    // The pending run lives in m_value and m_repeat between calls, so a run may cross a row end:
    // with rows of 3 bytes, 80 03 FF fills one row and the first byte of the next.
    void Read(BYTE* dst, size_t n)
    {
        if (!m_encoded) {
            m_in.Read(dst, n);
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            if (m_repeat == 0) {
                BYTE b = m_in.U8();
                if (b == 0x80) {
                    BYTE count = m_in.U8();
                    if (count != 0) {
                        m_value = m_in.U8();
                        m_repeat = count + 1u;
                    } else {
                        m_value = 0x80;
                        m_repeat = 1;
                    }
                } else {
                    m_value = b;
                    m_repeat = 1;
                }
            }
            dst[i] = m_value;
            --m_repeat;
        }
    }

private:
    CDibReader& m_in;
    bool m_encoded;
    BYTE m_value = 0;
    unsigned m_repeat = 0;
};

}  // namespace

void ReadRas(CDibFile* stream, ComponentImage& image)
{
    CDibReader in(stream, kComponentReadError);
    if (in.U32BE() != kMagic) throw kComponentReadError;
    const DWORD width = in.U32BE(), height = in.U32BE(), depth = in.U32BE();
    in.U32BE();  // length of the pixel data, often 0
    const DWORD type = in.U32BE(), mapType = in.U32BE(), mapLength = in.U32BE();
    if (depth != 1 && depth != 8 && depth != 24 && depth != 32) throw kComponentReadError;
    // The limit of 768 bytes, 256 colours of 3, is also the size of map below, so the read into it
    // cannot overrun.
    if (type > kTypeRgb || mapType > 1 || (mapType == 1 && (mapLength % 3 || mapLength > 768)))
        throw kComponentReadError;
    // Bytes announced without a map type still lie before the pixels and must be passed over.
    if (mapType == 0 && mapLength) in.Skip((LONG)mapLength);

    BYTE map[768] = {};
    const DWORD mapEntries = mapType == 1 ? mapLength / 3 : 0;
    if (mapEntries) in.Read(map, mapLength);

    const unsigned long long rowBits = (unsigned long long)width * depth;
    // Rows are padded to 16 bits: 3 pixels of 24 bits are 72 bits, which gives 5 units or 10
    // bytes.
    const size_t rowBytes = (size_t)((rowBits + 15) / 16 * 2);
    const bool encoded = type == kTypeByteEncoded;
    // Encoded data takes at least 3 bytes for 256: refuse files far too short.
    if (width == 0 || height == 0) throw kComponentReadError;
    // 256 / 3 rounded up is 86, so the bound stays below what the densest runs need: 256 bytes ask
    // for 2, not 3.
    in.Require(SaturatingProduct({rowBytes, height}) / (encoded ? 86 : 1));

    const bool colour = depth >= 24 || mapEntries > 0;
    const int channels = colour ? 3 : 1;
    // Mapped bitmaps get 8 bits, since their samples are map values and not the bit itself.
    for (int c = 0; c < channels; ++c) AddPlane(image, width, height, depth == 1 && !colour ? 1 : 8, false);

    RunReader pixels(in, encoded);
    std::vector<BYTE> row(rowBytes);
    for (DWORD y = 0; y < height; ++y) {
        pixels.Read(row.data(), row.size());
        for (DWORD x = 0; x < width; ++x) {
            const size_t at = (size_t)y * width + x;
            if (depth >= 24) {
                // At 32 bits a pad byte leads each pixel: pixel 2 has its colours at offset 9.
                const BYTE* p = row.data() + (size_t)x * (depth / 8) + (depth == 32 ? 1 : 0);
                const bool rgb = type == kTypeRgb;
                image.planes[0].samples[at] = p[rgb ? 0 : 2];
                image.planes[1].samples[at] = p[1];
                image.planes[2].samples[at] = p[rgb ? 2 : 0];
                continue;
            }
            // The leftmost pixel is the highest bit: pixel 10 is bit 5 of byte 1.
            DWORD index = depth == 8 ? row[x] : (row[x / 8] >> (7 - x % 8)) & 1;
            if (colour) {
                // The map is stored by channel, so with 2 entries the greens start at map[2]; an
                // index beyond the map gives black.
                for (int c = 0; c < 3; ++c)
                    image.planes[c].samples[at] = index < mapEntries ? map[c * mapEntries + index] : 0;
            } else {
                // Without a map a set bit is black.
                image.planes[0].samples[at] = depth == 1 ? !index : index;
            }
        }
    }
}

void WriteRas(CDibFile* stream, const ComponentImage& image)
{
    const size_t channels = image.planes.size();
    if (channels != 1 && channels != 3) throw kComponentWriteError;
    const ComponentPlane& first = image.planes[0];
    const DWORD depth = channels == 3 ? 24 : 8;
    // Rounds up to an even length: 3 grey pixels take 4 bytes, 3 colour pixels 10.
    const size_t rowBytes = ((size_t)first.width * depth / 8 + 1) / 2 * 2;
    CDibWriter out(stream, kComponentWriteError);
    const DWORD header[8] = {kMagic, first.width, first.height, depth, (DWORD)(rowBytes * first.height),
                             kTypeStandard, 0, 0};
    for (DWORD v : header) {
        // Shifts put the high byte first whatever the host's byte order.
        BYTE b[4] = {(BYTE)(v >> 24), (BYTE)(v >> 16), (BYTE)(v >> 8), (BYTE)v};
        out.Write(b, 4);
    }
    // The loops never touch the pad byte of an odd row, so it stays zero in the file.
    std::vector<BYTE> row(rowBytes, 0);
    for (DWORD y = 0; y < first.height; ++y) {
        for (DWORD x = 0; x < first.width; ++x) {
            const size_t at = (size_t)y * first.width + x;
            if (channels == 1) {
                row[x] = (BYTE)first.samples[at];
            } else {
                // Standard rasters keep blue, green, red.
                row[3 * x] = (BYTE)image.planes[2].samples[at];
                row[3 * x + 1] = (BYTE)image.planes[1].samples[at];
                row[3 * x + 2] = (BYTE)image.planes[0].samples[at];
            }
        }
        out.Write(row.data(), row.size());
    }
}
