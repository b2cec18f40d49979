// The image data of a PNG, its filtered rows as one zlib stream, made in
// slices of rows on the worker pool.
//
// Each slice filters its rows (the row above its first row is the picture's
// own, so every row's bytes are what one pass from the top would give) and
// deflates them on its own, primed with the window of filtered bytes before
// it; all but the last end on a byte boundary with a sync flush, the last
// ends the stream. Joined behind the zlib header, with the Adler-32 of the
// whole combined from the slices', they are one valid stream. The slices
// depend on the rows and the slice size alone, never on the thread count.
#pragma once

#include "WinTypes.h"

#include <cstddef>
#include <functional>
#include <vector>

// Bytes of filtered rows a slice of the PNG writer takes (whole rows, one
// at least): enough that the slices' flushes and fresh starts cost the file
// next to nothing, few enough that every core gets several.
const size_t kPngSliceBytes = 512 * 1024;

struct PngRowSource {
    DWORD rows;          // counted from the top
    size_t rowBytes;     // one row's bytes, without its filter byte
    size_t pixelBytes;   // how far back the Sub, Average and Paeth filters look (at least 1)
    bool filtered;       // each row takes the filter that suits it best; else none
    size_t buildBytes;   // what build writes at most, at least rowBytes
    // Writes row r's bytes; called on any thread, for any row, more than once.
    std::function<void(DWORD r, BYTE* out)> build;
};

// Called on the calling thread with the rows finished so far, growing.
using PngRowsDoneFn = std::function<void(DWORD rows)>;

// The zlib stream in its IDAT chunks' data, one a slice; false when zlib
// fails (memory running out throws std::bad_alloc).
bool DeflatePngRows(const PngRowSource& source, size_t sliceBytes, std::vector<std::vector<BYTE>>& chunks,
                    const PngRowsDoneFn& rowsDone = nullptr);

// Filters row (n bytes; above is the row above, all zeros for the top row)
// with the filter whose bytes lie nearest zero as signed bytes, the first of
// equals in the order None, Sub, Up, Average, Paeth: out gets the filter's
// number and the n filtered bytes; trial holds n + 1 bytes of scratch.
void FilterPngRow(const BYTE* row, const BYTE* above, size_t n, size_t pixelBytes, BYTE* out, BYTE* trial);
