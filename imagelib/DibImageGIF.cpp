// CDibImageGIF: construction, settings and reading (block walk, frame
// composition, LZW decoding).
#include "DibImageGIF.h"

#include "DibFormat.h"
#include "DibIOFile.h"
#include "DibReader.h"
#include "DibRows.h"
#include "GifScreen.h"
#include "WorkProgress.h"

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
const char kTooLarge[] = "GIF picture is too large for its data";

const int kCodeMask[13] = {0,     0x1,   0x3,   0x7,   0xF,   0x1F,  0x3F,
                           0x7F,  0xFF,  0x1FF, 0x3FF, 0x7FF, 0xFFF};

WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

// Pictures of up to this many pixels are honoured whatever data the file
// holds: they cost little, and a damaged file of that size still shows what
// it has. Above it a picture must be one its frames' data can fill.
const uint64_t kFloorPixels = uint64_t(1) << 22;

uint64_t Area(LONG width, LONG height) { return uint64_t(width) * uint64_t(height); }

// The most pixels that `bytes` of LZW data can stand for. The n-th code
// after a clear names a string of at most n pixels, each code but the first
// adds one entry to the table, and the codes widen from 3 bits (the smallest
// start) as the table fills: 3 codes of 3 bits, 2^(w-1) of w bits up to 11,
// then 12 bits for strings of up to 4096 pixels.
uint64_t MaxPixelsOf(uint64_t bytes)
{
    uint64_t bits = bytes * 8, pixels = 0, first = 1;  // `first`: the number of the band's first code
    for (unsigned width = 3; width <= 12; ++width) {
        const uint64_t last = width < 12 ? (uint64_t(1) << width) - 5 : 4095;
        const uint64_t count = std::min(last - first + 1, bits / width);
        pixels += count * (2 * first + count - 1) / 2;
        bits -= count * width;
        if (first + count <= last) return pixels;
        first = last + 1;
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
    m_target = NULL;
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

void CDibImageGIF::SetFramePalette(CDibImage& img, const tag_TabCol* table, LONG transIndex)
{
    if (!table) return;
    const DWORD entries = img.GetNumColors();
    for (DWORD i = 0; i < entries; ++i) {
        if ((int)i < table->size)
            img.SetPaletteColor((BYTE)i, table->rgb[i][0], table->rgb[i][1], table->rgb[i][2], 0);
        else if (transIndex >= 0)
            img.SetPaletteColor((BYTE)i, 255, 255, 255, 0);
    }
}

bool CDibImageGIF::DecodeFrames(CDibFile* stream)
{
    BYTE header[13];
    CDibReader(stream, kNotGif).Read(header, sizeof(header));
    if (memcmp(header, "GIF8", 4) != 0) throw kNotGif;

    const LONG screenWidth = Le16(header + 6);
    const LONG screenHeight = Le16(header + 8);
    const bool hasGlobal = (header[10] & 0x80) != 0;

    tag_TabCol global;
    memset(&global, 0, sizeof(global));
    global.colorRes = (WORD)(((header[10] >> 4) & 7) + 1);
    global.size = (WORD)(2 << (header[10] & 7));
    if (hasGlobal) ReadColorTable(stream, global, global.size);

    Layout layout;
    ScanFrames(stream, screenWidth, screenHeight, layout);
    const int frames = layout.frames;
    info.numFrames = frames;
    if (info.frame < 0 || info.frame >= frames) throw kNoFrame;

    // Tiles with colour tables of their own and no global one are one
    // true-colour picture, whichever of them is asked for.
    const bool mosaic = !hasGlobal && frames > 1 && layout.tiles;
    const int wanted = mosaic ? frames - 1 : info.frame;

    // The screen holds the first frame and cuts the frames after it; one
    // larger than the frames' data can fill is cut to the frames' parts on
    // it, and frames that data cannot fill are refused.
    const uint64_t budget = std::max(kFloorPixels, layout.fillable);
    LONG width = layout.screenWidth, height = layout.screenHeight;
    if (Area(width, height) > budget) {
        width = layout.extentWidth;
        height = layout.extentHeight;
    }
    if (Area(width, height) > budget) throw kTooLarge;
    if (width == 0 || height == 0) throw kEmptyFrame;

    gifscreen::Screen screen;
    int current = 0;
    bool done = false;
    int disposal = 0;
    // Pixels the frames drawn so far claim, against those their data can set.
    uint64_t claimed = 0, settable = 0;

    // A graphic control extension applies to the image that follows it only.
    info.transIndex = -1;
    memset(&m_gce, 0, sizeof(m_gce));
    m_dispmeth = 0;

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
        if (stream->Read(d, 1, 9) != 9 || current >= frames) break;
        const gifscreen::Rect place = {Le16(d), Le16(d + 2), Le16(d + 4), Le16(d + 6)};
        disposal = m_dispmeth;
        const LONG transIndex = info.transIndex;
        info.transIndex = -1;
        m_dispmeth = 0;

        // Only a frame's part on the screen is kept; one wholly off it draws nothing.
        const gifscreen::Rect shown = {place.left, place.top,
                                       std::max<LONG>(0, std::min(place.width, width - place.left)),
                                       std::max<LONG>(0, std::min(place.height, height - place.top))};
        const bool empty = shown.width == 0 || shown.height == 0;
        claimed += Area(shown.width, shown.height);
        settable += MaxPixelsOf(layout.dataBytes[current]);
        if (claimed > std::max(kFloorPixels, settable)) throw kTooLarge;

        if (screen.Started()) screen.Dispose();
        if (empty) {
            bool whole = false;
            SkipImage(stream, d, &whole);
            if (!whole) break;
            if (screen.Started()) screen.Place(shown, 0, 0, RGBQUAD{0, 0, 0, 0}, false);
        } else {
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
            // The depth holds the table and the transparent index, which may lie past it.
            const LONG colours = std::max<LONG>(tableSize, transIndex + 1);
            const int bpp = colours <= 2 ? 1 : (colours <= 16 ? 4 : 8);
            // What a rectangle cleared to the background takes: the frame's
            // transparent index (see-through), else the screen's background colour.
            const BYTE restoreIndex = transIndex >= 0 ? BYTE(transIndex) : (hasGlobal ? header[11] : 0);
            const bool restoreClear = transIndex >= 0;

            const bool first = !screen.Started();
            if (first) {
                // Where the first frame does not reach, the screen shows its
                // transparent index, else its first colour.
                CDibImage& picture = screen.Picture();
                picture.CopyInfo(*this);
                if (!picture.Create(width, height, bpp, 2)) {
                    CopyErrorText(info.lastError, picture.GetLastError());
                    return false;
                }
                SetFramePalette(picture, table, transIndex);
                gifscreen::FillIndex(picture, BYTE(std::max<LONG>(transIndex, 0)));
                screen.SetTransIndex(transIndex);
                if (mosaic) screen.ToTrueColour();
            }
            // A first frame that covers the screen is decoded onto it.
            const bool direct = first && shown.left == 0 && shown.top == 0 && shown.width == width &&
                                shown.height == height;
            CDibImage frame;
            if (direct) {
                screen.Place(shown, disposal, restoreIndex, screen.Picture().GetPaletteColor(restoreIndex),
                             restoreClear);
                m_target = &screen.Picture();
            } else {
                frame.CopyInfo(*this);
                if (!frame.Create(shown.width, shown.height, bpp, 2)) {
                    CopyErrorText(info.lastError, frame.GetLastError());
                    return false;
                }
                frame.Clear(0);  // pixels that damaged data leaves out stay defined
                SetFramePalette(frame, table, transIndex);
                frame.SetTransIndex(transIndex);
                m_target = &frame;
            }

            m_interlaced = (d[8] & 0x40) != 0;
            m_iypos = 0;
            m_istep = 8;
            m_iheight = place.height;
            m_ipass = 0;
            m_ibfPos = m_ibfMax = GIF_BUFFER;
            m_dataEnded = false;

            decoder(stream, place.width);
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
            m_target = NULL;

            if (info.escape) throw kCancelled;

            // An opaque frame over the whole screen is the picture, in its own
            // depth and colours, unless it asks to stay in place (disposal 1)
            // or to be taken away again (3): then it is drawn over the frames
            // before it, as files of both kinds have always opened.
            const bool replaces = shown.width == width && shown.height == height && transIndex < 0 &&
                                  (disposal == 0 || disposal == 2);
            if (replaces && !direct) {
                screen.Replace(frame);
                screen.Place(shown, disposal, restoreIndex, screen.Picture().GetPaletteColor(restoreIndex),
                             restoreClear);
            } else if (!direct) {
                screen.Match(frame, tableSize);
                screen.Place(shown, disposal, restoreIndex, frame.GetPaletteColor(restoreIndex), restoreClear);
                screen.Draw(frame);
            }
        }

        if (current == wanted) {
            done = true;
            break;
        }
        ++current;
    }

    if (!done) throw kShort;
    if (!screen.Started()) throw kEmptyFrame;

    // The picture takes the info the reading gathered: the asked frame's delay
    // and disposal, the first frame's transparent index.
    const DWORD delay = info.frameDelay;
    const LONG count = info.numFrames;
    CDibImage& picture = screen.Picture();
    if (picture.IsIndexed()) picture.SetTransIndex(screen.TransIndex());
    const LONG transIndex = picture.GetTransIndex();
    const RGBQUAD transColor = picture.GetTransColor();
    Transfer(picture);
    info.frameDelay = delay;
    info.numFrames = count;
    info.transIndex = transIndex;
    info.transColor = transColor;
    SetOffset(0, 0);
    m_dispmeth = disposal;
    return true;
}

void CDibImageGIF::ScanFrames(CDibFile* stream, LONG screenWidth, LONG screenHeight, Layout& layout)
{
    const LONG headerEnd = stream->Tell();
    layout.screenWidth = screenWidth;
    layout.screenHeight = screenHeight;
    // The next tile's place when the frames so far tile the screen row by row.
    LONG tileX = 0, tileY = 0, rowHeight = 0;
    for (;;) {
        const LONG ch = stream->GetC();
        if (ch < 0 || ch == ';') break;
        if (ch == '!') {
            if (!DecodeExtension(stream)) break;
        } else if (ch == ',') {
            BYTE d[9];
            if (stream->Read(d, 1, 9) != 9) break;
            const LONG left = Le16(d), top = Le16(d + 2), width = Le16(d + 4), height = Le16(d + 6);
            bool whole = false;
            const LONG bytes = SkipImage(stream, d, &whole);
            if (layout.frames == 0 && width > 0 && height > 0) {
                layout.screenWidth = std::max(screenWidth, left + width);
                layout.screenHeight = std::max(screenHeight, top + height);
            }
            ++layout.frames;
            layout.dataBytes.push_back(DWORD(bytes));
            if (width > 0 && height > 0 && left < layout.screenWidth && top < layout.screenHeight) {
                layout.extentWidth = std::max(layout.extentWidth, std::min(left + width, layout.screenWidth));
                layout.extentHeight = std::max(layout.extentHeight, std::min(top + height, layout.screenHeight));
            }
            layout.fillable += std::min(Area(width, height), MaxPixelsOf(DWORD(bytes)));

            if (left != tileX || top != tileY || width == 0 || (tileX > 0 && height != rowHeight) ||
                left + width > screenWidth)
                layout.tiles = false;
            rowHeight = height;
            tileX = left + width;
            if (tileX == screenWidth) {
                tileX = 0;
                tileY += height;
            }
            if (!whole) break;
        }
    }
    layout.tiles = layout.tiles && tileX == 0 && tileY == screenHeight;
    stream->Seek(headerEnd, 0);
}

LONG CDibImageGIF::SkipImage(CDibFile* stream, BYTE* descriptor, bool* whole)
{
    try {
        CDibReader in(stream, kShort);
        if (descriptor[8] & 0x80) in.Skip(3 * (2 << (descriptor[8] & 7)));
        in.U8();  // LZW minimum code size
    } catch (const char*) {
        *whole = false;
        return 0;
    }
    return SkipSubBlocks(stream, whole);
}

LONG CDibImageGIF::SkipSubBlocks(CDibFile* stream, bool* whole)
{
    LONG bytes = 0;
    *whole = true;
    try {
        // Read past, not sought past: a seek measures the stream and drops
        // its buffer, and a large frame has a sub-block every 255 bytes.
        CDibReader in(stream, kShort);
        BYTE block[255];
        for (BYTE n; (n = in.U8()) != 0; bytes += n) in.Read(block, n);
    } catch (const char*) {
        *whole = false;
    }
    return bytes;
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
    bool whole = false;
    SkipSubBlocks(stream, &whole);
    return whole;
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
    uint64_t rows = 0;
    auto put = [&](BYTE pixel) -> bool {
        *bufptr++ = pixel;
        if (--bufcnt == 0) {
            if (out_line(buf, linewidth) < 0) return false;
            ReportWorkShare(++rows, uint64_t(m_iheight));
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
    // Rows past the frame end it; rows past the part of it kept (the
    // screen's) are dropped, and end it unless a later pass comes back up.
    if (m_iypos < 0 || m_iypos >= m_iheight) return -1;
    if (m_iypos < (int)m_target->GetHeight())
        StoreRow(pixels, std::min(linelen, (int)m_target->GetWidth()));
    else if (!m_interlaced || m_ipass == 3)
        return -1;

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
    const WORD bpp = m_target->GetBpp();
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

    BYTE* row = m_target->GetBits((DWORD)(m_target->GetHeight() - 1 - m_iypos));
    if (row) memcpy(row, pixels, std::min<size_t>((size_t)bytes, m_target->GetEffWidth()));
}
