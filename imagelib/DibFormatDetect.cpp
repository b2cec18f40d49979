// Format detection from the first bytes of a stream.
#include "DibFormatDetect.h"

#include <cstring>

namespace {

// Judges formats from a stream's leading bytes, with tests that check n before reading. The codec
// table holds them as function pointers and Decode runs them in table order, so several may accept
// the same bytes and the reader has the last word. The JPEG-2000 family shares one row, whose test
// asks DetectJ2kFamily for an id.
bool StartsWith(const BYTE* head, size_t n, const char* magic, size_t len)
{
    return n >= len && memcmp(head, magic, len) == 0;
}

// The top byte is widened first, as shifting 0x80 or more by 24 would overflow a signed int.
DWORD Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24); }

}  // namespace

bool IsBmpHead(const BYTE* head, size_t n)
{
    if (StartsWith(head, n, "BM", 2)) return true;
    // A bare packed bitmap starts with its info header's size.
    if (n < 4) return false;
    DWORD size = Le32(head);
    // This is loose: a PNG's first four bytes read as 0x474E5089 and pass, so the BMP reader has
    // to refuse them.
    return size == 12 || size >= 40;
}

bool IsJpegHead(const BYTE* head, size_t n) { return n >= 2 && head[0] == 0xFF && head[1] == 0xD8; }

bool IsIcoHead(const BYTE* head, size_t n)
{
    return n >= 4 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0;
}

bool IsGifHead(const BYTE* head, size_t n) { return StartsWith(head, n, "GIF8", 4); }

bool IsPngHead(const BYTE* head, size_t n) { return StartsWith(head, n, "\x89PNG\r\n\x1a\n", 8); }

bool IsTiffHead(const BYTE* head, size_t n)
{
    return StartsWith(head, n, "II\x2a\x00", 4) || StartsWith(head, n, "MM\x00\x2a", 4);
}

bool IsTgaHead(const BYTE* head, size_t n)
{
    // No signature: colour-map type 0 or 1 and a known image type.
    if (n < 18 || head[1] > 1) return false;
    BYTE t = head[2];
    // Types 9 to 11 are the run-length coded forms of 1 to 3.
    return t == 1 || t == 2 || t == 3 || t == 9 || t == 10 || t == 11;
}

bool IsPcxHead(const BYTE* head, size_t n) { return n >= 4 && head[0] == 0x0A && head[2] <= 1; }

// An icon's 00 00 01 00 passes too, so this row must stay behind stricter ones.
bool IsWbmpHead(const BYTE* head, size_t n) { return n >= 4 && head[0] == 0; }

bool IsWmfHead(const BYTE* head, size_t n)
{
    if (StartsWith(head, n, "\xD7\xCD\xC6\x9A", 4)) return true;   // placeable metafile
    if (n >= 4 && (head[0] == 1 || head[0] == 2) && head[1] == 0 && head[2] == 9 && head[3] == 0)
        return true;                                                // plain metafile
    // The EMF mark sits at offset 40, hence 44 bytes.
    return n >= 44 && Le32(head) == 1 && memcmp(head + 40, " EMF", 4) == 0;
}

// The explicit length is needed because the signature begins with zero bytes.
bool IsJp2Head(const BYTE* head, size_t n) { return StartsWith(head, n, "\0\0\0\x0CjP  \r\n\x87\n", 12); }

bool IsJ2kHead(const BYTE* head, size_t n) { return StartsWith(head, n, "\xFF\x4F\xFF\x51", 4); }

bool IsPgxHead(const BYTE* head, size_t n) { return StartsWith(head, n, "PG", 2); }

bool IsPnmHead(const BYTE* head, size_t n) { return n >= 2 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6'; }

bool IsRasHead(const BYTE* head, size_t n) { return StartsWith(head, n, "\x59\xA6\x6A\x95", 4); }

DWORD DetectJ2kFamily(const BYTE* head, size_t n)
{
    // These numbers must match DibFormatId.
    if (IsJp2Head(head, n)) return 11;
    if (IsJ2kHead(head, n)) return 12;
    if (IsPgxHead(head, n)) return 13;
    if (IsPnmHead(head, n)) return 14;
    if (IsRasHead(head, n)) return 15;
    return 0;
}

bool IsJ2kFamilyHead(const BYTE* head, size_t n) { return DetectJ2kFamily(head, n) != 0; }
