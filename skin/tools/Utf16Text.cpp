/*
 * Converts UTF-8 to UTF-16LE bytes in one pass: each turn of the loop decodes one code point,
 * settles the line end and appends its 16-bit units. Decoding is strict, and the first invalid
 * sequence stops the conversion. The output then still holds what was converted before it, so
 * callers must go by the return value.
 */
#include "Utf16Text.h"

namespace {

void PutUnit(std::vector<uint8_t>& out, uint32_t unit)
{
    // Low byte first, whatever the byte order of the machine: 0xFEFF is stored as FF FE.
    out.push_back(uint8_t(unit));
    out.push_back(uint8_t(unit >> 8));
}

void PutCodePoint(std::vector<uint8_t>& out, uint32_t cp)
{
    if (cp < 0x10000) {
        PutUnit(out, cp);
        return;
    }
    // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
    cp -= 0x10000;
    PutUnit(out, 0xD800 | (cp >> 10));
    PutUnit(out, 0xDC00 | (cp & 0x3FF));
}

// Decodes the sequence at `i`; 0 bytes used means it is not valid UTF-8
// (bad lead or continuation byte, truncated, over-long, surrogate or beyond
// U+10FFFF).
size_t Decode(const std::string& s, size_t i, uint32_t& cp)
{
    const uint8_t lead = uint8_t(s[i]);
    size_t length;
    uint32_t minimum;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; k++) {
        const uint8_t b = uint8_t(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (b & 0x3F);
    }
    // The minimum refuses over-long forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool Utf8ToUtf16Text(const std::string& utf8, std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    PutUnit(out, 0xFEFF);
    size_t i = utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int line = 1;
    while (i < utf8.size()) {
        uint32_t cp;
        const size_t used = Decode(utf8, i, cp);
        if (!used) {
            error = "not UTF-8 at line " + std::to_string(line) + ", byte " + std::to_string(i);
            return false;
        }
        i += used;
        if (cp == '\r' && i < utf8.size() && utf8[i] == '\n') continue;  // the line feed writes both
        // A bare line feed also becomes CR LF. A carriage return with no line feed after it is
        // copied alone and does not count as a line.
        if (cp == '\n') {
            PutUnit(out, '\r');
            line++;
        }
        PutCodePoint(out, cp);
    }
    return true;
}
