// PGX reading and writing: one grey component, "PG ML" big-endian or
// "PG LM" little-endian samples of 1 to 32 bits.
#include "ComponentImage.h"
#include "DibFile.h"
#include "DibReader.h"
#include "DibWriter.h"

#include <cstdio>
#include <string>

namespace {

// The next white-space-separated word of the header line.
std::string Word(CDibFile* stream)
{
    std::string word;
    LONG c = stream->GetC();
    while (c == ' ' || c == '\t') c = stream->GetC();
    // The separator that ends the word is consumed with it, so after the height the stream stands
    // on the first sample byte. A line end is not skipped at the start, so the words must share
    // one line.
    while (c >= 0 && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
        word += (char)c;
        if (word.size() > 16) throw kComponentReadError;
        c = stream->GetC();
    }
    if (c < 0 || word.empty()) throw kComponentReadError;
    return word;
}

DWORD Number(const std::string& word)
{
    unsigned long long v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') throw kComponentReadError;
        v = v * 10 + (c - '0');
        // Checked after each digit, so v stays far below the 64-bit limit and the result fits a
        // signed 32-bit value.
        if (v > 0x7FFFFFFF) throw kComponentReadError;
    }
    return (DWORD)v;
}

}  // namespace

void ReadPgx(CDibFile* stream, ComponentImage& image)
{
    CDibReader in(stream, kComponentReadError);
    if (Word(stream) != "PG") throw kComponentReadError;
    const std::string order = Word(stream);
    if (order != "ML" && order != "LM") throw kComponentReadError;
    const bool bigEndian = order == "ML";
    // The sign may stand apart from the depth or be glued to it ("+8").
    std::string word = Word(stream);
    bool isSigned = false;
    if (word[0] == '+' || word[0] == '-') {
        isSigned = word[0] == '-';
        // "+8" leaves "8", while a lone "+" makes the next word the depth.
        word = word.size() > 1 ? word.substr(1) : Word(stream);
    }
    const DWORD depth = Number(word);
    const DWORD width = Number(Word(stream));
    const DWORD height = Number(Word(stream));
    if (depth < 1 || depth > 32) throw kComponentReadError;
    const int bytes = depth <= 8 ? 1 : depth <= 16 ? 2 : 4;
    // Refuses a short file before the plane and the row buffer take memory for the size the header
    // claims.
    in.Require(SaturatingProduct({width, height, (uint64_t)bytes}));

    ComponentPlane& plane = AddPlane(image, width, height, (int)depth, isSigned);
    std::vector<BYTE> row((size_t)width * bytes);
    for (DWORD y = 0; y < height; ++y) {
        in.Read(row.data(), row.size());
        for (DWORD x = 0; x < width; ++x) {
            const BYTE* p = row.data() + (size_t)x * bytes;
            uint32_t v = 0;
            // The most significant byte is taken first: bytes 12 34 give 0x1234 for ML and 0x3412
            // for LM.
            for (int i = 0; i < bytes; ++i) v |= (uint32_t)p[bigEndian ? i : bytes - 1 - i] << (8 * (bytes - 1 - i));
            // A 32-bit sample is left alone because shifting 1u by 32 is undefined.
            if (depth < 32) v &= (1u << depth) - 1;
            // Extends the sign: at depth 8, 0xFE has bit 7 set and becomes 0xFFFFFFFE, stored as
            // -2.
            if (isSigned && depth < 32 && (v >> (depth - 1)) & 1) v |= ~((1u << depth) - 1);
            plane.samples[(size_t)y * width + x] = (int32_t)v;
        }
    }
}

void WritePgx(CDibFile* stream, const ComponentImage& image)
{
    if (image.planes.size() != 1) throw kComponentWriteError;
    const ComponentPlane& plane = image.planes[0];
    CDibWriter out(stream, kComponentWriteError);
    char header[64];
    int n = snprintf(header, sizeof header, "PG ML + 8 %lu %lu\n", (unsigned long)plane.width,
                     (unsigned long)plane.height);
    out.Write(header, (size_t)n);
    std::vector<BYTE> row(plane.width);
    for (DWORD y = 0; y < plane.height; ++y) {
        // Nothing is scaled: the cast keeps the low 8 bits, so the plane must already hold 0 to
        // 255 to match the header.
        for (DWORD x = 0; x < plane.width; ++x) row[x] = (BYTE)plane.samples[(size_t)y * plane.width + x];
        out.Write(row.data(), row.size());
    }
}
