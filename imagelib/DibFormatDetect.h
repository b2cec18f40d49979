// Format detection from the first bytes of a stream: one test per format.
// Each test is a necessary condition for its reader to succeed, never more.
#pragma once

#include "WinTypes.h"

#include <cstddef>

// How many leading bytes the tests look at.
enum { DIB_DETECT_BYTES = 64 };

bool IsBmpHead(const BYTE* head, size_t n);
bool IsJpegHead(const BYTE* head, size_t n);
bool IsIcoHead(const BYTE* head, size_t n);
bool IsGifHead(const BYTE* head, size_t n);
bool IsPngHead(const BYTE* head, size_t n);
bool IsTiffHead(const BYTE* head, size_t n);
bool IsTgaHead(const BYTE* head, size_t n);
bool IsPcxHead(const BYTE* head, size_t n);
bool IsWbmpHead(const BYTE* head, size_t n);
bool IsWmfHead(const BYTE* head, size_t n);
bool IsJp2Head(const BYTE* head, size_t n);
bool IsJ2kHead(const BYTE* head, size_t n);
bool IsPgxHead(const BYTE* head, size_t n);
bool IsPnmHead(const BYTE* head, size_t n);
bool IsRasHead(const BYTE* head, size_t n);
// Any of the five formats of the JPEG-2000 family codec.
bool IsJ2kFamilyHead(const BYTE* head, size_t n);
// The id of the JPEG-2000 family format (11 to 15) the bytes start, or 0.
DWORD DetectJ2kFamily(const BYTE* head, size_t n);
