// libtiff's client procedures over a CDibFile.
#include "TiffStream.h"
#include "DibFile.h"

namespace {

// libtiff's largest single allocation for a handle of ours: beyond it a
// damaged header fails instead of asking for gigabytes.
const tmsize_t kMaxSingleAlloc = (tmsize_t)1 << 30;

// libtiff's offsets count from where the TIFF data starts on the stream.
struct TiffStreamState {
    CDibFile* file;
    LONG base;
};

TiffStreamState* State(thandle_t h) { return static_cast<TiffStreamState*>(h); }

tmsize_t TiffRead(thandle_t h, void* buffer, tmsize_t n)
{
    return n <= 0 ? 0 : (tmsize_t)State(h)->file->Read(buffer, 1, (size_t)n);
}

tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t n)
{
    return n <= 0 ? 0 : (tmsize_t)State(h)->file->Write(buffer, 1, (size_t)n);
}

toff_t TiffSeek(thandle_t h, toff_t offset, int whence)
{
    TiffStreamState* s = State(h);
    // The streams address at most 2 GiB; a larger offset cannot be reached.
    if (whence == SEEK_SET) {
        if (offset > (toff_t)(0x7FFFFFFF - s->base)) return (toff_t)-1;
        if (!s->file->Seek(s->base + (LONG)offset, SEEK_SET)) return (toff_t)-1;
        return offset;
    }
    const int64_t signedOffset = (int64_t)offset;
    if (signedOffset > 0x7FFFFFFF || signedOffset < -0x7FFFFFFFLL) return (toff_t)-1;
    if (!s->file->Seek((LONG)signedOffset, whence)) return (toff_t)-1;
    const LONG at = s->file->Tell();
    return at < s->base ? (toff_t)-1 : (toff_t)(at - s->base);
}

// The caller owns the stream; only the adapter's own state goes.
int TiffClose(thandle_t h)
{
    delete State(h);
    return 0;
}

toff_t TiffSize(thandle_t h)
{
    const LONG size = State(h)->file->Size();
    return size < State(h)->base ? 0 : (toff_t)(size - State(h)->base);
}

int TiffMap(thandle_t, void**, toff_t*) { return 0; }

void TiffUnmap(thandle_t, void*, toff_t) {}

int TiffQuiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

}  // namespace

TIFF* TiffStreamOpen(CDibFile* stream, const char* mode, const char* name)
{
    if (!stream) return NULL;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return NULL;
    TiffStreamState* state = new TiffStreamState{stream, stream->Tell() < 0 ? 0 : stream->Tell()};
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffQuiet, NULL);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffQuiet, NULL);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxSingleAlloc);
    TIFF* tif = TIFFClientOpenExt(name, mode, state, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                                  TiffMap, TiffUnmap, options);
    TIFFOpenOptionsFree(options);
    // A failed open has not called the close procedure.
    if (!tif) delete state;
    return tif;
}
