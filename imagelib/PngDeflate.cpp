#include "PngDeflate.h"

#include "WorkerPool.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// What libpng's own writer asks of deflate: the default level,
// the filtered strategy for filtered rows, the largest window.
const int kLevel = 6;
const int kWindowBits = 15;
const size_t kWindowBytes = size_t(1) << kWindowBits;
const int kMemLevel = 8;
// The zlib header of that window and level (FLEVEL 2); the two bytes read
// as a big-endian number are a multiple of 31.
const BYTE kZlibHeader[2] = {0x78, 0x9C};
// What one call of deflate takes or gives at most: a slice's bytes.
const size_t kMostIn = size_t(1) << 30;

// A filtered byte's distance from zero as a signed byte.
inline unsigned Weight(BYTE v) { return v < 128 ? v : 256u - v; }

inline int Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Filters into t[1..n] with filter `type`; returns the bytes' weight.
uint64_t Filter(int type, const BYTE* cur, const BYTE* up, size_t n, size_t bpp, BYTE* t)
{
    t[0] = BYTE(type);
    BYTE* out = t + 1;
    uint64_t sum = 0;
    const size_t head = std::min(bpp, n);
    switch (type) {
    case 1:
        for (size_t i = 0; i < head; ++i) sum += Weight(out[i] = cur[i]);
        for (size_t i = head; i < n; ++i) sum += Weight(out[i] = BYTE(cur[i] - cur[i - bpp]));
        break;
    case 2:
        for (size_t i = 0; i < n; ++i) sum += Weight(out[i] = BYTE(cur[i] - up[i]));
        break;
    case 3:
        for (size_t i = 0; i < head; ++i) sum += Weight(out[i] = BYTE(cur[i] - (up[i] >> 1)));
        for (size_t i = head; i < n; ++i) sum += Weight(out[i] = BYTE(cur[i] - ((cur[i - bpp] + up[i]) >> 1)));
        break;
    case 4:
        for (size_t i = 0; i < head; ++i) sum += Weight(out[i] = BYTE(cur[i] - up[i]));
        for (size_t i = head; i < n; ++i)
            sum += Weight(out[i] = BYTE(cur[i] - Paeth(cur[i - bpp], up[i], up[i - bpp])));
        break;
    default:
        for (size_t i = 0; i < n; ++i) sum += Weight(out[i] = cur[i]);
        break;
    }
    return sum;
}

// Appends the deflate of size bytes (at most kMostIn) to out: a raw stream
// primed with the dictionary, ended by a sync flush or, for the last slice,
// as the end of the stream. False when zlib fails.
bool DeflateSlice(const BYTE* data, size_t size, const BYTE* dictionary, size_t dictionaryBytes, int strategy,
                  bool last, std::vector<BYTE>& out)
{
    z_stream z = {};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -kWindowBits, kMemLevel, strategy) != Z_OK) return false;
    bool ok = dictionaryBytes == 0 || deflateSetDictionary(&z, dictionary, uInt(dictionaryBytes)) == Z_OK;
    z.next_in = const_cast<BYTE*>(data);
    z.avail_in = uInt(size);
    size_t produced = out.size();
    // Room for all of it but in rare cases, where the loop grows it.
    out.resize(produced + deflateBound(&z, uLong(size)) + 64);
    while (ok) {
        if (produced == out.size()) out.resize(out.size() + out.size() / 2);
        z.next_out = out.data() + produced;
        z.avail_out = uInt(std::min(out.size() - produced, kMostIn));
        const uInt room = z.avail_out;
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        produced += room - z.avail_out;
        if (result == Z_STREAM_END) break;
        // Z_BUF_ERROR only says that this call had nothing to do.
        ok = result == Z_OK || result == Z_BUF_ERROR;
        // A flush is complete once it leaves room unused.
        if (!last && z.avail_in == 0 && z.avail_out > 0) break;
    }
    deflateEnd(&z);
    out.resize(produced);
    return ok;
}

}  // namespace

void FilterPngRow(const BYTE* row, const BYTE* above, size_t n, size_t pixelBytes, BYTE* out, BYTE* trial)
{
    BYTE* best = out;
    uint64_t least = Filter(0, row, above, n, pixelBytes, best);
    for (int type = 1; type <= 4; ++type) {
        const uint64_t weight = Filter(type, row, above, n, pixelBytes, trial);
        if (weight < least) {
            least = weight;
            std::swap(best, trial);
        }
    }
    if (best != out) memcpy(out, best, n + 1);
}

bool DeflatePngRows(const PngRowSource& source, size_t sliceBytes, std::vector<std::vector<BYTE>>& chunks,
                    const PngRowsDoneFn& rowsDone)
{
    const size_t line = source.rowBytes + 1;
    if (source.rows == 0 || line > kMostIn) return false;
    const DWORD sliceRows = DWORD(std::clamp<size_t>(std::min(sliceBytes, kMostIn) / line, 1, source.rows));
    const LONG slices = LONG((uint64_t(source.rows) + sliceRows - 1) / sliceRows);
    // The rows before a slice that fill deflate's window.
    const DWORD windowRows = DWORD(std::min<size_t>((kWindowBytes + line - 1) / line, source.rows));
    const int strategy = source.filtered ? Z_FILTERED : Z_DEFAULT_STRATEGY;
    chunks.assign(size_t(slices), std::vector<BYTE>());
    std::vector<uLong> checks(static_cast<size_t>(slices));
    std::atomic<bool> failed{false};

    const auto slice = [&](LONG k) {
        const DWORD first = DWORD(k) * sliceRows;
        const DWORD end = std::min(source.rows, first + sliceRows);
        const DWORD from = first - std::min(first, windowRows);
        std::vector<BYTE> filtered(size_t(end - from) * line);
        std::vector<BYTE> rows(2 * source.buildBytes + line);
        BYTE* cur = rows.data();
        BYTE* above = cur + source.buildBytes;
        BYTE* trial = above + source.buildBytes;
        memset(above, 0, source.buildBytes);
        if (from > 0) source.build(from - 1, above);
        for (DWORD r = from; r < end; ++r) {
            source.build(r, cur);
            BYTE* out = filtered.data() + size_t(r - from) * line;
            if (source.filtered) {
                FilterPngRow(cur, above, source.rowBytes, source.pixelBytes, out, trial);
            } else {
                out[0] = 0;
                memcpy(out + 1, cur, source.rowBytes);
            }
            std::swap(cur, above);
        }
        const size_t before = size_t(first - from) * line;
        const size_t window = std::min(before, kWindowBytes);
        const BYTE* own = filtered.data() + before;
        const size_t ownBytes = filtered.size() - before;
        checks[size_t(k)] = adler32(adler32(0, nullptr, 0), own, uInt(ownBytes));
        std::vector<BYTE>& chunk = chunks[size_t(k)];
        if (k == 0) chunk.assign(kZlibHeader, kZlibHeader + sizeof kZlibHeader);
        if (!DeflateSlice(own, ownBytes, own - window, window, strategy, k == slices - 1, chunk)) failed = true;
    };
    workerpool::ForEachBand(
        0, slices,
        [&](LONG firstSlice, LONG endSlice) {
            for (LONG k = firstSlice; k < endSlice && !failed; ++k) slice(k);
            return !failed;
        },
        [&](LONG slicesDone) {
            if (rowsDone) rowsDone(DWORD(std::min<uint64_t>(uint64_t(slicesDone) * sliceRows, source.rows)));
        },
        1);
    if (failed) return false;

    uLong check = adler32(0, nullptr, 0);
    for (LONG k = 0; k < slices; ++k) {
        const DWORD rowsOf = std::min(source.rows - DWORD(k) * sliceRows, sliceRows);
        check = adler32_combine(check, checks[size_t(k)], z_off_t(rowsOf * line));
    }
    std::vector<BYTE>& tail = chunks.back();
    for (int shift = 24; shift >= 0; shift -= 8) tail.push_back(BYTE(check >> shift));
    return true;
}
