// CDibImageGIF: construction, settings and reading (block walk, frame
// composition, LZW decoding).
#include "DibImageGIF.h"

#include "DibFormat.h"
#include "DibIOFile.h"
#include "DibReader.h"
#include "DibRows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kNotGif[] = "Not a GIF file";
const char kNoFrame[] = "GIF frame not found";
const char kEmptyFrame[] = "GIF frame has no pixels";
const char kCancelled[] = "Cancelled";
const char kShort[] = "GIF file is truncated";

const int kCodeMask[13] = {0,     0x1,   0x3,   0x7,   0xF,   0x1F,  0x3F,
                           0x7F,  0xFF,  0x1FF, 0x3FF, 0x7FF, 0xFFF};

WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

// The frame's colours (its table's entries; the rest may be filled for
// transparency) are those of the background.
bool SamePalette(const CDibImage& background, const CDibImage& frame, int tableSize)
{
    const size_t entries = std::min<size_t>((size_t)tableSize, frame.GetNumColors());
    return background.GetBpp() == frame.GetBpp() &&
           memcmp(background.GetPalette(), frame.GetPalette(), entries * sizeof(RGBQUAD)) == 0;
}

// Writes count pixels of a palette picture's row, from column x0 on, as
// blue, green, red at dst; skip (when not negative) is an index left out.
void PaletteRowToBgr(const CDibImage& src, DWORD row, LONG x0, LONG count, BYTE* dst, LONG skip = -1)
{
    const BYTE* bits = src.GetBits(row);
    const RGBQUAD* palette = src.GetPalette();
    const LONG entries = (LONG)src.GetNumColors();
    const int bpp = src.GetBpp();
    for (LONG x = 0; x < count; ++x, dst += 3) {
        const BYTE index = dibrows::RawIndex(bits, x0 + x, bpp);
        if (index == skip) continue;
        const RGBQUAD c = index < entries ? palette[index] : RGBQUAD{0, 0, 0, 0};
        dst[0] = c.rgbBlue;
        dst[1] = c.rgbGreen;
        dst[2] = c.rgbRed;
    }
}

// Turns a palette picture into a 24-bit one with the same info; a transparent
// index becomes the transparent colour.
void ToTrueColour(CDibImage& img, LONG transIndex)
{
    CDibImage rgb;
    rgb.CopyInfo(img);
    if (!rgb.Create(img.GetWidth(), img.GetHeight(), 24, img.GetType()))
        throw "CDibImage::Create can't allocate memory";
    for (DWORD y = 0; y < img.GetHeight(); ++y) PaletteRowToBgr(img, y, 0, (LONG)img.GetWidth(), rgb.GetBits(y));
    if (transIndex >= 0) {
        rgb.SetTransColor(img.GetPaletteColor((BYTE)transIndex));
        rgb.SetTransIndex(0);
    } else {
        rgb.SetTransIndex(-1);
    }
    img.Transfer(rgb);
}

// The most pixels that LZW data in the rest of the stream can stand for. The
// n-th code after a clear names a string of at most n pixels, each code but
// the first adds one entry to the table, and the codes widen from 3 bits (the
// smallest start) as the table fills, up to 12 bits for strings of at most
// 4096 pixels.
uint64_t MaxPixelsIn(CDibFile* stream)
{
    uint64_t bits = (uint64_t)CDibReader(stream, kShort).Remaining() * 8;
    uint64_t pixels = 0;
    unsigned width = 3, slots = 6;
    for (uint64_t longest = 1; longest < 4096; ++longest) {
        if (bits < width) return pixels;
        bits -= width;
        pixels += longest;
        if (longest > 1 && slots < 4096 && ++slots == (1u << width) && width < 12) ++width;
    }
    return pixels + bits / 12 * 4096;
}

}  // namespace

CDibImageGIF::CDibImageGIF() : CDibImage(kDibGif)
{
    memset(&m_gce, 0, sizeof(m_gce));
    m_curX = m_curY = 0;
    m_countDown = 0;
    m_curAccum = 0;
    m_curBits = 0;
    m_interlaced = false;
    m_iypos = m_istep = m_iheight = m_ipass = 0;
    m_ibfPos = m_ibfMax = GIF_BUFFER;
    m_currSize = m_clearCode = m_endCode = m_newCodes = m_topSlot = m_slot = 0;
    m_availBytes = m_bitsLeft = 0;
    m_curByte = 0;
    m_blockPos = 0;
    m_dataEnded = false;
    m_nBits = 0;
    m_maxBits = 12;
    m_maxCode = 0;
    m_maxMaxCode = LZW_MAX_CODES;
    m_freeEnt = 0;
    m_clearFlag = false;
    m_initBits = 0;
    m_outFile = NULL;
    m_encClear = m_encEnd = 0;
    m_aCount = 0;
    m_comment[0] = 0;
    m_loops = 0;
    m_dispmeth = 0;
}

void CDibImageGIF::SetLoops(int loops) { m_loops = loops; }
int CDibImageGIF::GetLoops() const { return m_loops; }
void CDibImageGIF::SetDisposalMethod(int method) { m_dispmeth = method; }
int CDibImageGIF::GetDisposalMethod() const { return m_dispmeth; }

void CDibImageGIF::SetComment(const char* comment)
{
    if (!comment) return;
    strncpy(m_comment, comment, 255);
    m_comment[255] = 0;
}

void CDibImageGIF::GetComment(char* buffer) const
{
    if (!buffer) return;
    strncpy(buffer, m_comment, 255);
    buffer[255] = 0;
}

bool CDibImageGIF::Decode(FILE* fp)
{
    if (!fp) return false;
    CDibIOFile file(fp);
    return Decode(&file);
}

bool CDibImageGIF::Decode(CDibFile* stream)
{
    if (!stream) return false;
    try {
        return DecodeFrames(stream);
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
    } catch (const std::bad_alloc&) {
        CopyErrorText(info.lastError, "CDibImage::Create can't allocate memory");
    }
    return false;
}

void CDibImageGIF::ReadColorTable(CDibFile* stream, tag_TabCol& table, int entries)
{
    table.size = (WORD)entries;
    CDibReader(stream, kShort).Read(table.rgb, 3 * (size_t)entries);
}

bool CDibImageGIF::DecodeFrames(CDibFile* stream)
{
    BYTE header[13];
    CDibReader(stream, kNotGif).Read(header, sizeof(header));
    if (memcmp(header, "GIF8", 4) != 0) throw kNotGif;

    const int screenWidth = Le16(header + 6);
    const int screenHeight = Le16(header + 8);
    const bool hasGlobal = (header[10] & 0x80) != 0;

    tag_TabCol global;
    memset(&global, 0, sizeof(global));
    global.colorRes = (WORD)(((header[10] >> 4) & 7) + 1);
    global.size = (WORD)(2 << (header[10] & 7));
    int trueColorSigns = 0;
    if (hasGlobal)
        ReadColorTable(stream, global, global.size);
    else
        ++trueColorSigns;

    const int frames = get_num_frames(stream, stream->Tell());
    info.numFrames = frames;
    if (info.frame < 0 || info.frame >= frames) throw kNoFrame;

    int wanted = info.frame;
    int current = 0;
    bool trueColor = false;
    bool done = false;
    LONG firstTrans = -1;
    std::unique_ptr<CDibImage> canvas;

    // A graphic control extension applies to the image that follows it only.
    info.transIndex = -1;
    memset(&m_gce, 0, sizeof(m_gce));

    for (;;) {
        const LONG ch = stream->GetC();
        if (info.escape) throw kCancelled;
        if (ch < 0 || ch == ';') break;
        if (ch == '!') {
            if (!DecodeExtension(stream)) break;
            continue;
        }
        if (ch != ',') continue;  // stray bytes between blocks

        BYTE d[9];
        if (stream->Read(d, 1, 9) != 9) break;
        const LONG left = Le16(d), top = Le16(d + 2);
        const int width = Le16(d + 4), height = Le16(d + 6);
        // Only the part of a frame on the screen is ever seen, so only that
        // part is kept: a frame that claims far more than its screen costs no
        // more than the screen, and one wholly off it has no pixels.
        const int shownWidth = std::max(0, std::min<int>(width, screenWidth - left));
        const int shownHeight = std::max(0, std::min<int>(height, screenHeight - top));

        if (shownWidth == 0 || shownHeight == 0) {
            if (current == wanted) {
                // The last tile of a true-colour picture may be empty; a
                // frame asked for by number may not.
                if (!canvas) throw kEmptyFrame;
                done = true;
                break;
            }
            if (!SkipImage(stream, d)) break;
            ++current;
            info.transIndex = -1;
            continue;
        }

        // A first frame of another size than the screen is the second sign; in
        // either direction, since a tiled picture of up to 15 rows (or 17
        // columns) has tiles of the screen's height (or width).
        if (current == 0 && (width != screenWidth || height != screenHeight)) ++trueColorSigns;
        if (current == 0 && trueColorSigns >= 2 && screenWidth > 0 && screenHeight > 0) {
            trueColor = true;
            wanted = frames - 1;
        }

        tag_TabCol local;
        const bool hasLocal = (d[8] & 0x80) != 0;
        if (hasLocal) {
            try {
                ReadColorTable(stream, local, 2 << (d[8] & 7));
            } catch (const char*) {
                break;
            }
        }
        const tag_TabCol* table = hasLocal ? &local : (hasGlobal ? &global : NULL);
        const int tableSize = hasLocal ? local.size : global.size;
        const int bpp = tableSize <= 2 ? 1 : (tableSize <= 16 ? 4 : 8);

        std::unique_ptr<CDibImage> background;
        const bool mix = current > 0 && m_dispmeth == 1 && !trueColor && IsValid();
        if (mix) background.reset(new CDibImage(*this));
        if (current == 0) firstTrans = info.transIndex;

        // A frame the rest of the stream cannot describe is refused before
        // allocation.
        if ((uint64_t)width * height > MaxPixelsIn(stream)) throw kShort;
        if (!Create(shownWidth, shownHeight, bpp, 2)) return false;
        Clear(0);  // pixels that damaged data leaves out stay defined
        SetOffset(left, top);
        if (table) {
            const DWORD entries = GetNumColors();
            for (DWORD i = 0; i < entries; ++i) {
                if ((int)i < table->size)
                    SetPaletteColor((BYTE)i, table->rgb[i][0], table->rgb[i][1], table->rgb[i][2], 0);
                else if (info.transIndex >= 0)
                    SetPaletteColor((BYTE)i, 255, 255, 255, 0);
            }
        }

        m_interlaced = (d[8] & 0x40) != 0;
        m_iypos = 0;
        m_istep = 8;
        m_iheight = height;
        m_ipass = 0;
        m_ibfPos = m_ibfMax = GIF_BUFFER;
        m_dataEnded = false;

        decoder(stream, width);
        // Step over what is left of the image data, then hand back the bytes
        // read ahead so the block walk goes on right after this image.
        if (!m_dataEnded) {
            for (int n; (n = get_byte(stream)) > 0;) {
                for (; n > 0; --n)
                    if (get_byte(stream) < 0) break;
            }
        }
        const int unread = m_ibfMax - m_ibfPos;
        if (unread > 0) stream->Seek(-unread, 1);

        if (info.escape) throw kCancelled;

        if (mix) {
            const DWORD delay = info.frameDelay;
            // A frame with colours of its own cannot be drawn as indices of the
            // background's palette: the picture goes on in true colour.
            if (background->IsIndexed() && !SamePalette(*background, *this, tableSize))
                ToTrueColour(*background, firstTrans);
            GifMix(*background, *this, left, top);
            if (background->IsIndexed()) background->SetTransIndex(firstTrans);
            Transfer(*background);
            info.frameDelay = delay;
        }

        if (trueColor) {
            if (!canvas) {
                // The screen is covered by this frame and those still to come.
                if ((uint64_t)screenWidth * screenHeight > (uint64_t)width * height + MaxPixelsIn(stream))
                    throw kShort;
                canvas.reset(new CDibImage());
                canvas->CopyInfo(*this);
                if (!canvas->Create(screenWidth, screenHeight, 24, 2)) {
                    CopyErrorText(info.lastError, canvas->GetLastError());
                    return false;
                }
                canvas->Clear(0);
                canvas->SetOffset(0, 0);
            }
            for (LONG y = 0; y < shownHeight; ++y) {
                BYTE* dst = canvas->GetBits((DWORD)(screenHeight - 1 - (top + y))) + 3 * left;
                PaletteRowToBgr(*this, (DWORD)(shownHeight - 1 - y), 0, shownWidth, dst);
            }
        }

        if (current == wanted) {
            done = true;
            break;
        }
        ++current;
        info.transIndex = -1;
    }

    if (!done) throw kShort;

    if (canvas) {
        if (m_gce.flags & 1) {
            RGBQUAD c = GetPaletteColor((BYTE)m_gce.transIndex);
            c.rgbReserved = 0;
            canvas->SetTransColor(c);
            canvas->SetTransIndex(0);
        }
        const LONG count = info.numFrames;
        Transfer(*canvas);
        info.numFrames = count;
    }
    return true;
}

int CDibImageGIF::get_num_frames(CDibFile* stream, LONG headerEnd)
{
    int count = 0;
    for (;;) {
        const LONG ch = stream->GetC();
        if (ch < 0 || ch == ';') break;
        if (ch == '!') {
            if (!DecodeExtension(stream)) break;
        } else if (ch == ',') {
            BYTE d[9];
            if (stream->Read(d, 1, 9) != 9) break;
            ++count;
            if (!SkipImage(stream, d)) break;
        }
    }
    stream->Seek(headerEnd, 0);
    return count;
}

bool CDibImageGIF::SkipImage(CDibFile* stream, BYTE* descriptor)
{
    try {
        CDibReader in(stream, kShort);
        if (descriptor[8] & 0x80) in.Skip(3 * (2 << (descriptor[8] & 7)));
        in.U8();  // LZW minimum code size
    } catch (const char*) {
        return false;
    }
    return SkipSubBlocks(stream);
}

bool CDibImageGIF::SkipSubBlocks(CDibFile* stream)
{
    try {
        CDibReader in(stream, kShort);
        for (BYTE n; (n = in.U8()) != 0;) in.Skip(n);
    } catch (const char*) {
        return false;
    }
    return true;
}

bool CDibImageGIF::DecodeExtension(CDibFile* stream)
{
    try {
        CDibReader in(stream, kShort);
        const BYTE label = in.U8();
        if (label == 0xF9) {
            const BYTE size = in.U8();
            BYTE data[4];
            in.Read(data, 4);
            if (size != 4) return false;
            m_gce.flags = data[0];
            m_gce.delay = Le16(data + 1);
            m_gce.transIndex = data[3];
            if (m_gce.flags & 1) info.transIndex = m_gce.transIndex;
            info.frameDelay = m_gce.delay;
            m_dispmeth = (m_gce.flags >> 2) & 7;
        } else if (label == 0xFE) {
            const BYTE size = in.U8();
            in.Read(m_comment, size);
            m_comment[size] = 0;
            if (size == 0) return true;  // that was the terminator
        } else if (label == 0xFF) {
            if (in.U8() != 11) return false;
            BYTE id[11];
            in.Read(id, sizeof(id));
            const BYTE size = in.U8();
            if (size == 0) return true;  // no data sub-block: that was the terminator
            BYTE data[255];
            in.Read(data, size);
            if (size > 2) m_loops = Le16(data + 1);
        }
    } catch (const char*) {
        return false;
    }
    return SkipSubBlocks(stream);
}

// ---------------------------------------------------------------------------
// LZW decoding

int CDibImageGIF::get_byte(CDibFile* stream)
{
    if (m_ibfPos >= m_ibfMax) {
        if (m_ibfMax < GIF_BUFFER) return -1;  // the last fill came up short
        m_ibfMax = (int)stream->Read(m_ibf, 1, GIF_BUFFER);
        m_ibfPos = 0;
        if (m_ibfMax == 0) return -1;
    }
    return m_ibf[m_ibfPos++];
}

void CDibImageGIF::init_exp(int size)
{
    m_currSize = size + 1;
    m_topSlot = 1 << m_currSize;
    m_clearCode = 1 << size;
    m_endCode = m_clearCode + 1;
    m_slot = m_newCodes = m_endCode + 1;
    m_availBytes = m_bitsLeft = 0;
    m_blockPos = 0;
    memset(m_suffix, 0, sizeof(m_suffix));
    memset(m_prefix, 0, sizeof(m_prefix));
}

int CDibImageGIF::get_next_code(CDibFile* stream)
{
    // Loads the next byte of the code stream, reading a whole sub-block ahead
    // when the current one is used up. 1: a byte, 0: data ended, <0: read error.
    auto nextByte = [this, stream]() -> int {
        if (m_availBytes <= 0) {
            const int n = get_byte(stream);
            if (n < 0) return n;
            if (n == 0) {
                m_dataEnded = true;
                return 0;
            }
            for (int i = 0; i < n; ++i) {
                const int b = get_byte(stream);
                if (b < 0) return b;
                m_block[i] = (BYTE)b;
            }
            m_availBytes = n;
            m_blockPos = 0;
        }
        m_curByte = m_block[m_blockPos++];
        --m_availBytes;
        return 1;
    };

    if (m_bitsLeft == 0) {
        const int r = nextByte();
        if (r <= 0) return r < 0 ? r : m_endCode;
        m_bitsLeft = 8;
    }
    int ret = m_curByte >> (8 - m_bitsLeft);
    while (m_currSize > m_bitsLeft) {
        const int r = nextByte();
        if (r <= 0) return r < 0 ? r : m_endCode;
        ret |= m_curByte << m_bitsLeft;
        m_bitsLeft += 8;
    }
    m_bitsLeft -= m_currSize;
    return ret & kCodeMask[m_currSize];
}

int CDibImageGIF::decoder(CDibFile* stream, int linewidth)
{
    const int size = get_byte(stream);
    if (size < 0) return size;
    if (size < 2 || size > 9) return -1;
    init_exp(size);

    std::vector<BYTE> line((size_t)linewidth);
    BYTE* buf = line.data();
    BYTE* bufptr = buf;
    int bufcnt = linewidth;
    BYTE* sp = m_stack;
    BYTE* const stackEnd = m_stack + sizeof(m_stack);
    int oc = 0, fc = 0;

    // Moves one decoded pixel into the row, handing full rows on.
    auto put = [&](BYTE pixel) -> bool {
        *bufptr++ = pixel;
        if (--bufcnt == 0) {
            if (out_line(buf, linewidth) < 0) return false;
            bufptr = buf;
            bufcnt = linewidth;
        }
        return true;
    };

    for (;;) {
        int c = get_next_code(stream);
        if (c < 0 || c == m_endCode) break;

        if (c == m_clearCode) {
            m_currSize = size + 1;
            m_slot = m_newCodes;
            m_topSlot = 1 << m_currSize;
            while ((c = get_next_code(stream)) == m_clearCode) {}
            if (c < 0 || c == m_endCode) break;
            if (c >= m_slot) c = 0;
            oc = fc = c;
            if (!put((BYTE)c)) return 0;
            continue;
        }

        // A code beyond the next free one names no string: the data is damaged.
        if (c > m_slot) break;
        int code = c;
        if (code == m_slot) {
            *sp++ = (BYTE)fc;
            code = oc;
        }
        while (code >= m_newCodes) {
            if (sp >= stackEnd - 1) return -1;
            *sp++ = m_suffix[code];
            code = m_prefix[code];
        }
        *sp++ = (BYTE)code;

        if (m_slot < m_topSlot) {
            fc = code;
            m_suffix[m_slot] = (BYTE)fc;
            m_prefix[m_slot++] = (WORD)oc;
            oc = c;
        }
        if (m_slot >= m_topSlot && m_currSize < 12) {
            m_topSlot <<= 1;
            ++m_currSize;
        }
        while (sp > m_stack)
            if (!put(*--sp)) return 0;
    }
    if (bufcnt != linewidth) out_line(buf, linewidth - bufcnt);
    return 0;
}

int CDibImageGIF::out_line(BYTE* pixels, int linelen)
{
    // Rows past the frame end it; so do rows below the screen, unless an
    // interlaced pass may still bring rows above.
    const int shownRows = (int)GetHeight();
    if (m_iypos < 0 || m_iypos >= m_iheight || (!m_interlaced && m_iypos >= shownRows)) return -1;
    if (m_iypos < shownRows) StoreRow(pixels, std::min(linelen, (int)GetWidth()));

    if (!m_interlaced) {
        ++m_iypos;
        return 0;
    }
    // Interlaced passes: rows 0, 8, 16...; 4, 12...; 2, 6...; 1, 3...
    static const int kStart[4] = {0, 4, 2, 1};
    static const int kStep[4] = {8, 8, 4, 2};
    m_iypos += m_istep;
    while (m_iypos >= m_iheight && m_ipass < 3) {
        ++m_ipass;
        m_iypos = kStart[m_ipass];
        m_istep = kStep[m_ipass];
    }
    return 0;
}

// Packs linelen decoded indices into the stored row m_iypos (counted from
// the top).
void CDibImageGIF::StoreRow(BYTE* pixels, int linelen)
{
    int bytes = linelen;
    const WORD bpp = GetBpp();
    if (bpp == 4) {
        for (int x = 0; x < linelen; ++x) {
            const BYTE v = pixels[x] & 0x0F;
            if (x & 1)
                pixels[x >> 1] |= v;
            else
                pixels[x >> 1] = (BYTE)(v << 4);
        }
        bytes = (linelen + 1) / 2;
    } else if (bpp == 1) {
        for (int x = 0; x < linelen; ++x) {
            const BYTE v = pixels[x] & 1;
            if ((x & 7) == 0) pixels[x >> 3] = 0;
            pixels[x >> 3] |= (BYTE)(v << (7 - (x & 7)));
        }
        bytes = (linelen + 7) / 8;
    }

    BYTE* row = GetBits((DWORD)(GetHeight() - 1 - m_iypos));
    if (row) memcpy(row, pixels, std::min<size_t>((size_t)bytes, GetEffWidth()));
}

void CDibImageGIF::GifMix(CDibImage& background, CDibImage& frame, LONG left, LONG top)
{
    const LONG height = (LONG)frame.GetHeight();
    const LONG bgHeight = (LONG)background.GetHeight();
    // Only the part of the frame that lies on the background.
    const LONG rows = std::min<LONG>(height, bgHeight - top);
    const LONG width = std::min<LONG>((LONG)frame.GetWidth(), (LONG)background.GetWidth() - left);
    const LONG trans = frame.GetTransIndex();
    const int frameBpp = frame.GetBpp(), bgBpp = background.GetBpp();
    for (LONG y = 0; y < rows; ++y) {
        const DWORD frameRow = (DWORD)(height - 1 - y);
        BYTE* dst = background.GetBits((DWORD)(bgHeight - 1 - (top + y)));
        if (bgBpp > 8) {
            PaletteRowToBgr(frame, frameRow, 0, width, dst + 3 * left, trans);
            continue;
        }
        const BYTE* src = frame.GetBits(frameRow);
        for (LONG x = 0; x < width; ++x) {
            const BYTE index = dibrows::RawIndex(src, x, frameBpp);
            if (trans < 0 || index != trans) dibrows::RawSetIndex(dst, left + x, bgBpp, index);
        }
    }
}
