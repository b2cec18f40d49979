// The curves preset file (".cur") and the levels preset file (".clv"):
// raw bytes, no header. A reader takes the whole file or nothing: on any
// fault it leaves its output untouched and returns false.
//
// ".cur": for each of master, red, green, blue: the point count n (1..254),
// the placeholder pair 0 0, then n pairs x y in strictly increasing x.
// ".clv": 12 bytes, black of master, red, green, blue, then the four mids,
// then the four whites; black + 4 <= white in every channel.
#pragma once

#include "CurvePoints.h"
#include "LevelMarkers.h"

#include <cstddef>
#include <vector>

std::vector<BYTE> EncodeCurves(const CurveSet& curves);
// Points and tables of all four channels.
bool DecodeCurves(const BYTE* data, size_t size, CurveSet& curves);

std::vector<BYTE> EncodeLevels(const LevelSet& levels);
// Mid points outside their channel's range are held inside it; the ratios
// follow the loaded levels.
bool DecodeLevels(const BYTE* data, size_t size, LevelSet& levels);

// The largest preset file either reader accepts.
const size_t kMaxPresetBytes = 4 + 2 * (4 * (CurveChannel::kMaxPoints + 1));

// Reads a whole file of at most `limit` bytes; false when it cannot be
// opened or read, or is longer.
bool ReadPresetFile(const CString& path, size_t limit, std::vector<BYTE>& bytes);
// Writes the bytes as the whole file; on any failure the partly written file
// is removed and the result is false.
bool WritePresetFile(const CString& path, const std::vector<BYTE>& bytes);
