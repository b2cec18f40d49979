/*
 * Joins several pictures into one icon or cursor file in memory. Each picture is first encoded
 * alone as a one-entry icon, from which the entry fields and the body are taken; then one
 * directory is written, followed by the bodies in the same order. Errors inside are thrown as text
 * and turned into false plus a message at the end.
 */
#include "IconFile.h"

#include "imagelib/DibImage.h"
#include "imagelib/DibMemFile.h"
#include "imagelib/DibReader.h"
#include "imagelib/DibWriter.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr DWORD kIcoFormat = 5;
constexpr DWORD kHeaderSize = 6, kEntrySize = 16;

// One picture as the library's icon writer encodes it: its directory entry
// fields and the body after the directory.
struct Encoded {
    BYTE width, height, colours;
    WORD bitCount;
    std::vector<BYTE> body;
};

Encoded EncodeSingle(CDibImage& image)
{
    BYTE* buffer = nullptr;
    LONG size = 0;
    if (!image.Encode(buffer, size, kIcoFormat)) throw std::string(image.GetLastError());
    // The encoder's buffer is released with free on every way out. It is declared before the
    // stream that reads it, so it outlives that stream.
    std::unique_ptr<BYTE, decltype(&std::free)> owned(buffer, &std::free);
    try {
        CDibMemFile stream(buffer, DWORD(size));
        CDibReader in(&stream, "icon writer gave a short file");
        in.Skip(LONG(kHeaderSize));
        Encoded e;
        e.width = in.U8();
        e.height = in.U8();
        e.colours = in.U8();
        in.U8();
        in.U16LE();  // planes
        e.bitCount = in.U16LE();
        const DWORD bytes = in.U32LE(), offset = in.U32LE();
        // The body must start right after the single entry, at 6 + 16 = 22, and fill the rest of
        // the file; otherwise the bytes read next would not be exactly the body.
        if (offset != kHeaderSize + kEntrySize || in.Remaining() != LONG(bytes))
            throw "icon writer gave an unexpected layout";
        e.body.resize(bytes);
        in.Read(e.body.data(), bytes);
        return e;
    } catch (const char* text) {
        throw std::string(text);
    }
}

}  // namespace

bool BuildIconFile(const std::vector<IconPicture>& pictures, IconKind kind, std::vector<uint8_t>& file, std::string& error)
{
    // The directory stores the count in 16 bits.
    if (pictures.empty() || pictures.size() > 0xFFFF) {
        error = "an icon file needs 1 to 65535 pictures";
        return false;
    }
    try {
        std::vector<Encoded> encoded;
        // All pictures are encoded first because the directory precedes the bodies and needs their
        // sizes. The image pointers must not be null.
        for (const IconPicture& p : pictures) encoded.push_back(EncodeSingle(*p.image));

        CDibMemFile stream;
        if (!stream.Open()) throw std::string("out of memory");
        CDibWriter out(&stream, "cannot grow the icon file");
        out.U16LE(0);
        out.U16LE(WORD(kind));
        out.U16LE(WORD(pictures.size()));
        // The first body follows the whole directory: two pictures give 6 + 32 = 38, and a first
        // body of 1000 bytes puts the second at 1038.
        DWORD offset = kHeaderSize + kEntrySize * DWORD(pictures.size());
        for (size_t i = 0; i < encoded.size(); i++) {
            const Encoded& e = encoded[i];
            out.U8(e.width);
            out.U8(e.height);
            out.U8(e.colours);
            out.U8(0);
            // A cursor holds its hotspot where an icon holds planes (one, as
            // the bitmap header says) and bit count.
            out.U16LE(kind == IconKind::Cursor ? WORD(pictures[i].hotX) : WORD(1));
            out.U16LE(kind == IconKind::Cursor ? WORD(pictures[i].hotY) : e.bitCount);
            out.U32LE(DWORD(e.body.size()));
            out.U32LE(offset);
            offset += DWORD(e.body.size());
        }
        for (const Encoded& e : encoded) out.Write(e.body.data(), e.body.size());
        const BYTE* bytes = stream.GetBuffer(false);
        // The bytes are copied out while the stream still exists; until here the caller's vector
        // is unchanged.
        file.assign(bytes, bytes + stream.Size());
        return true;
    } catch (const char* text) {
        error = text;
    } catch (const std::string& text) {
        error = text;
    }
    return false;
}
