/*
 * Turns curve and level settings into preset bytes and back, and moves such bytes to and from
 * disk. The encoders write what they are given without checking it. The decoders fill a local set,
 * test each length before reading on, and assign the caller's object only at the very end. Curve
 * tables and level ratios are not stored, so decoding rebuilds them from the loaded points.
 */
#include "TonePresets.h"

#include "document/ImageLoader.h"

#include <algorithm>
#include <cstdio>

std::vector<BYTE> EncodeCurves(const CurveSet& curves)
{
    std::vector<BYTE> out;
    for (const CurveChannel& c : curves.channel) {
        out.push_back(BYTE(c.count));
        // The bound is inclusive because point 0 is the placeholder: a channel with n = 2 takes 1
        // + 2 * 3 = 7 bytes.
        for (int i = 0; i <= c.count; i++) {
            out.push_back(BYTE(c.x[i]));
            out.push_back(BYTE(c.y[i]));
        }
    }
    return out;
}

bool DecodeCurves(const BYTE* data, size_t size, CurveSet& curves)
{
    if (!data) return false;
    CurveSet read;
    size_t at = 0;
    for (CurveChannel& c : read.channel) {
        if (at >= size) return false;
        const int n = data[at++];
        // The count byte is already consumed, so at <= size holds and the unsigned subtraction
        // cannot wrap.
        if (n < 1 || n > CurveChannel::kMaxPoints || size - at < size_t(2 * (n + 1))) return false;
        if (data[at] != 0 || data[at + 1] != 0) return false;
        at += 2;
        c.count = n;
        for (int i = 1; i <= n; i++, at += 2) {
            c.x[i] = data[at], c.y[i] = data[at + 1];
            if (i > 1 && c.x[i] <= c.x[i - 1]) return false;
        }
        for (int i = n + 1; i < CurveChannel::kMaxPoints + 2; i++) c.x[i] = c.y[i] = 0;
    }
    if (at != size) return false;
    for (CurveChannel& c : read.channel) c.RebuildTable();
    curves = read;
    return true;
}

std::vector<BYTE> EncodeLevels(const LevelSet& levels)
{
    std::vector<BYTE> out(12);
    for (int c = 0; c < kLevelChannels; c++) {
        out[c] = BYTE(levels.channel[c].black);
        out[4 + c] = BYTE(levels.channel[c].mid);
        out[8 + c] = BYTE(levels.channel[c].white);
    }
    return out;
}

bool DecodeLevels(const BYTE* data, size_t size, LevelSet& levels)
{
    if (!data || size != 12) return false;
    LevelSet read;
    for (int c = 0; c < kLevelChannels; c++) {
        LevelChannel& ch = read.channel[c];
        ch.black = data[c], ch.mid = data[4 + c], ch.white = data[8 + c];
        if (ch.black + 4 > ch.white) return false;
        // The gap of 4 checked above keeps these bounds in order: black 10 and white 14 leave
        // exactly 12 for the mid.
        ch.mid = std::min(ch.white - 2, std::max(ch.black + 2, ch.mid));
        ch.UpdateRatio();
    }
    levels = read;
    return true;
}

bool ReadPresetFile(const CString& path, size_t limit, std::vector<BYTE>& bytes)
{
    FilePtr f = OpenForReading(path);
    if (!f) return false;
    // One byte of room beyond the limit lets a single read tell a file of exactly `limit` bytes
    // from a longer one.
    std::vector<BYTE> read(limit + 1);
    const size_t got = fread(read.data(), 1, read.size(), f.get());
    if (ferror(f.get()) || got > limit) return false;
    read.resize(got);
    bytes.swap(read);
    return true;
}

bool WritePresetFile(const CString& path, const std::vector<BYTE>& bytes)
{
    return WriteWholeFile(path, bytes.data(), bytes.size());
}
