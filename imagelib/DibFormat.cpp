// CDibImage's reading and writing: the dispatch by format id and by detection
// over files, C files, streams and memory.
#include "DibFormat.h"
#include "DibFormatDetect.h"
#include "DibIOFile.h"
#include "DibMemFile.h"
#include "DibReader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#ifdef _WIN32
#include <io.h>
#endif

namespace {

// Opens files, streams and memory blocks and passes them to the codec class that a format id or
// the leading bytes select. The FILE* and memory overloads wrap their source in a CDibFile adapter
// and meet in the stream versions of Decode and Encode. Those create a temporary codec from the
// table: a successful decode is handed to this picture by Transfer, while an encode reaches the
// picture through Ghost. Codec failure texts are copied back into info.lastError. Loading by name
// may make two attempts, and saving deletes the file when the encode or the close fails.
const char kUnknownDecode[] = "Decode: Unknown or wrong format";
const char kUnknownEncode[] = "Encode: Unknown format";

#ifndef _WIN32
// Wide file names are UTF-32 here; the C library takes UTF-8.
std::string WideToUtf8(const wchar_t* w)
{
    std::string s;
    for (; *w; ++w) {
        unsigned long c = (unsigned long)*w;
        if (c < 0x80) {
            s += (char)c;
        } else if (c < 0x800) {
            s += (char)(0xC0 | (c >> 6));
            s += (char)(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC gives 0xE0|0x2, 0x80|0x02, 0x80|0x2C,
            // which is E2 82 AC.
            s += (char)(0xE0 | (c >> 12));
            s += (char)(0x80 | ((c >> 6) & 0x3F));
            s += (char)(0x80 | (c & 0x3F));
        } else {
            s += (char)(0xF0 | (c >> 18));
            s += (char)(0x80 | ((c >> 12) & 0x3F));
            s += (char)(0x80 | ((c >> 6) & 0x3F));
            s += (char)(0x80 | (c & 0x3F));
        }
    }
    return s;
}
#endif

FILE* OpenWide(const wchar_t* name, bool write)
{
    if (!name) return NULL;
#ifdef _WIN32
    FILE* fp = _wfopen(name, write ? L"wb" : L"rb");
    // Only a file on a disk: a device, pipe or console is let go again,
    // since a read from one can wait for ever and a write goes nowhere.
    if (fp && ::GetFileType((HANDLE)_get_osfhandle(_fileno(fp))) != FILE_TYPE_DISK) {
        fclose(fp);
        return NULL;
    }
    return fp;
#else
    return fopen(WideToUtf8(name).c_str(), write ? "wb" : "rb");
#endif
}

void RemoveWide(const wchar_t* name)
{
#ifdef _WIN32
    _wremove(name);
#else
    remove(WideToUtf8(name).c_str());
#endif
}

#ifdef _WIN32
// Narrow names are UTF-8 throughout the program.
std::wstring Utf8ToWide(const char* name)
{
    // The length -1 makes the count include the terminating zero, so even an empty name gives n =
    // 1. An empty result therefore means a failed conversion, which OpenNarrow and RemoveNarrow
    // test for.
    int n = MultiByteToWideChar(CP_UTF8, 0, name, -1, NULL, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, &wide[0], n);
    return wide;
}
#endif

FILE* OpenNarrow(const char* name, bool write)
{
    if (!name) return NULL;
#ifdef _WIN32
    const std::wstring wide = Utf8ToWide(name);
    // Going through OpenWide applies its disk-file check to narrow names too.
    return wide.empty() ? NULL : OpenWide(wide.c_str(), write);
#else
    return fopen(name, write ? "wb" : "rb");
#endif
}

void RemoveNarrow(const char* name)
{
#ifdef _WIN32
    const std::wstring wide = Utf8ToWide(name);
    if (!wide.empty()) RemoveWide(wide.c_str());
#else
    remove(name);
#endif
}

}  // namespace

// ---------------------------------------------------------------------------
// Reading constructors

CDibImage::CDibImage(const char* filename, DWORD type)
{
    Startup(type);
    // A constructor cannot return Load's result, so the caller has to look at the picture or its
    // last-error text to notice a failure.
    Load(filename, type);
}

CDibImage::CDibImage(FILE* fp, DWORD type)
{
    Startup(type);
    Decode(fp, type);
}

CDibImage::CDibImage(CDibFile* stream, DWORD type)
{
    Startup(type);
    Decode(stream, type);
}

CDibImage::CDibImage(BYTE* buffer, DWORD size, DWORD type)
{
    Startup(type);
    Decode(buffer, size, type);
}

// ---------------------------------------------------------------------------
// Reading

namespace {

const char kCannotOpen[] = "Can't open the file";

// Two attempts: the named reader, then detection (whose failure text gives way
// to the named reader's when a format was named).
template <class OpenFn>
bool LoadWith(CDibImage& image, OpenFn open, DWORD type)
{
    // Ids 1 to 15 name a reader; 0 and anything above go straight to detection. A JPEG loaded as
    // kDibPng fails here, is detected below and still loads.
    if (type > 0 && type < 16) {
        FILE* fp = open();
        if (!fp) {
            CopyErrorText(image.GetLastError(), kCannotOpen);
            return false;
        }
        bool ok = image.Decode(fp, type);
        fclose(fp);
        if (ok) return true;
    }
    char saved[256];
    // Kept now because the detection attempt overwrites the text. The copy always takes 256 bytes,
    // so the error buffer must be at least that long.
    memcpy(saved, image.GetLastError(), sizeof saved);
    // A fresh open puts detection at the first byte, however far the named reader got.
    FILE* fp = open();
    if (!fp) {
        CopyErrorText(image.GetLastError(), kCannotOpen);
        return false;
    }
    bool ok = image.Decode(fp, kDibAnyFormat);
    fclose(fp);
    if (!ok && type != kDibAnyFormat) CopyErrorText(image.GetLastError(), saved);
    return ok;
}

}  // namespace

bool CDibImage::Load(const char* filename, DWORD type)
{
    return LoadWith(*this, [filename]() { return OpenNarrow(filename, false); }, type);
}

bool CDibImage::Load(const wchar_t* filename, DWORD type)
{
    return LoadWith(*this, [filename]() { return OpenWide(filename, false); }, type);
}

bool CDibImage::Decode(CDibFile* stream, DWORD type)
{
    if (!stream) {
        CopyErrorText(info.lastError, "null file handler");
        return false;
    }
    if (type == kDibAnyFormat) {
        // The picture may begin anywhere in the stream, so rewinds go back to this position and
        // not to zero.
        LONG start = stream->Tell();
        BYTE head[DIB_DETECT_BYTES];
        size_t n = stream->Read(head, 1, sizeof head);
        stream->Seek(start, 0);

        size_t count;
        const DibCodecEntry* table = DibCodecTable(&count);
        for (size_t i = 0; i < count; ++i) {
            const DibCodecEntry& row = table[i];
            // A row without a detect function is tried on any input.
            if (!row.create || (row.detect && !row.detect(head, n))) continue;
            // Each attempt gets a new codec, so nothing left by a reader that failed reaches the
            // next one or this picture.
            std::unique_ptr<CDibImage> codec(row.create());
            codec->CopyInfo(*this);
            if (row.decode(codec.get(), stream, 0)) {
                Transfer(*codec);
                return true;
            }
            // A passed test does not settle the format, since some accept very little; the next
            // reader must find the stream where this one did.
            stream->Seek(start, 0);
        }
        CopyErrorText(info.lastError, kUnknownDecode);
        return false;
    }

    // With a named format the bytes are not tested first; the reader alone decides, and its own
    // error text is kept.
    const DibCodecEntry* row = DibFindCodec(type);
    if (!row || !row->create) {
        CopyErrorText(info.lastError, kUnknownDecode);
        return false;
    }
    std::unique_ptr<CDibImage> codec(row->create());
    if (row->framed) codec->info.frame = info.frame;
    if (row->decode(codec.get(), stream, type)) {
        Transfer(*codec);
        return true;
    }
    CopyErrorText(info.lastError, codec->info.lastError);
    // The frame count comes back even on failure, so a caller who asked for an unreadable frame
    // can still see what the reader counted.
    if (row->framed) info.numFrames = codec->info.numFrames;
    return false;
}

bool CDibImage::Decode(FILE* fp, DWORD type)
{
    CDibIOFile file(fp);
    // A null fp goes on as a null stream, which gives the usual error text. The adapter must leave
    // fp open, because LoadWith closes it afterwards.
    return Decode(fp ? &file : NULL, type);
}

bool CDibImage::Decode(BYTE* buffer, DWORD size, DWORD type)
{
    CDibMemFile file(buffer, buffer ? size : 0);
    return Decode(&file, type);
}

// ---------------------------------------------------------------------------
// Writing

bool CDibImage::EncodeSafeCheck(CDibFile* stream)
{
    // The result is inverted: true means stop, with the reason in the error text, and false lets
    // encoding go on.
    if (!stream) {
        CopyErrorText(info.lastError, "null file handler");
        return true;
    }
    if (!dib) {
        CopyErrorText(info.lastError, "null image!!!");
        return true;
    }
    return false;
}

bool CDibImage::Encode(CDibFile* stream, DWORD type)
{
    // Id 0 matches no row, so a picture without a format has to be given one before it is written.
    const DibCodecEntry* row = DibFindCodec(type);
    if (!row || !row->create) {
        CopyErrorText(info.lastError, kUnknownEncode);
        return false;
    }
    std::unique_ptr<CDibImage> codec(row->create());
    codec->Ghost(this);
    if (row->encode(codec.get(), stream, type)) return true;
    CopyErrorText(info.lastError, codec->info.lastError);
    return false;
}

bool CDibImage::Encode(FILE* fp, DWORD type)
{
    CDibIOFile file(fp);
    return Encode(fp ? &file : NULL, type);
}

bool CDibImage::Encode(BYTE*& buffer, LONG& size, DWORD type)
{
    // The caller must pass a null pointer; a block already there is neither overwritten nor freed,
    // and no error text is set.
    if (buffer) return false;
    CDibMemFile file;
    if (!file.Open()) {
        CopyErrorText(info.lastError, "CDibImage::Create can't allocate memory");
        return false;
    }
    if (!Encode(&file, type)) return false;  // the stream frees its block
    // Both outputs are set only after success. The block then belongs to the caller and has to
    // outlive the local stream.
    size = file.Size();
    buffer = file.GetBuffer(true);
    return true;
}

bool CDibImage::Encode(CDibFile* stream, CDibImage** pages, int count, DWORD type)
{
    // Other ids get no row here, so they fail with the multipage text, not the unknown-format one.
    const DibCodecEntry* row = (type == kDibGif || type == kDibTiff) ? DibFindCodec(type) : NULL;
    if (!row || !row->create || !row->encodePages) {
        CopyErrorText(info.lastError, "Multipage Encode, Unsupported operation for this format");
        return false;
    }
    std::unique_ptr<CDibImage> codec(row->create());
    codec->Ghost(this);
    if (row->encodePages(codec.get(), stream, pages, count)) return true;
    CopyErrorText(info.lastError, codec->info.lastError);
    return false;
}

bool CDibImage::Encode(FILE* fp, CDibImage** pages, int count, DWORD type)
{
    CDibIOFile file(fp);
    return Encode(fp ? &file : NULL, pages, count, type);
}

namespace {

const char kCannotCreate[] = "Can't create the file";
const char kCannotWrite[] = "Can't write the file";

// A failed save removes what it wrote: half a file would be taken for the
// picture by whoever opens it next. A failure the stream saw (a short write,
// or a file that cannot be completed on disk) is the file's; any other is
// the writer's refusal.
template <class Name>
DibSaveResult SaveWith(CDibImage& image, FILE* (*open)(Name, bool), void (*discard)(Name), Name filename, DWORD type)
{
    // Opening for writing empties an existing file at once, so a failed save does not bring its
    // old content back.
    FILE* fp = open(filename, true);
    if (!fp) {
        CopyErrorText(image.GetLastError(), kCannotCreate);
        return DibSaveResult::kNotWritten;
    }
    CDibIOFile file(fp);
    const bool encoded = image.Encode(&file, type);
    // Asked before fclose, while the stream under the adapter is still open.
    const bool streamFailed = file.Error() != 0;
    // fclose flushes buffered data, so a full disk may show only here; its result counts as much
    // as the encoder's.
    const bool closed = fclose(fp) == 0;
    if (encoded && closed) return DibSaveResult::kSaved;
    // Comes after the close, since Windows does not normally delete a file that is still open.
    discard(filename);
    if (encoded || streamFailed) {
        // If encoded is true here, the close failed and any text is stale. Otherwise the writer's
        // text stays, unless it is empty.
        if (encoded || !image.GetLastError()[0]) CopyErrorText(image.GetLastError(), kCannotWrite);
        return DibSaveResult::kNotWritten;
    }
    return DibSaveResult::kRefused;
}

}  // namespace

bool CDibImage::Save(const char* filename, DWORD type)
{
    // The refusal and the write failure both become false here; DibSave keeps them apart.
    return SaveWith(*this, OpenNarrow, RemoveNarrow, filename, type) == DibSaveResult::kSaved;
}

bool CDibImage::Save(const wchar_t* filename, DWORD type)
{
    return DibSave(*this, filename, type) == DibSaveResult::kSaved;
}

FILE* DibOpenFile(const wchar_t* filename, bool write) { return OpenWide(filename, write); }

DibSaveResult DibSave(CDibImage& image, const wchar_t* filename, DWORD type)
{
    return SaveWith(image, OpenWide, RemoveWide, filename, type);
}
