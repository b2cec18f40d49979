// CDibImageGIF writing: one-frame and animated GIF89a files, and true-colour
// pictures as tiles with local colour tables. The coders are in GifLzw.cpp.
#include "DibImageGIF.h"

#include "DibFormat.h"
#include "DibIOFile.h"
#include "DibReader.h"
#include "DibWriter.h"
#include "WorkProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Thrown as const char* from any depth of the writer; the stream versions of Encode catch it and
// copy it to info.lastError.
const char kWriteError[] = "Write Error in GIF file";
// Sizes and places are 16-bit fields.
const char kTooLarge[] = "Can't save a picture this large as GIF";
const char kOffScreen[] = "Can't save a GIF frame placed left of, above or past a 65535 x 65535 screen";

// Screen and tile sizes of the true-colour writer: 17 x 15 + 1 colours fit a table.
const int kTileWidth = 17;
const int kTileHeight = 15;

}  // namespace

bool CDibImageGIF::Encode(FILE* fp)
{
    CDibIOFile file(fp);
    return Encode(fp ? &file : NULL);
}

bool CDibImageGIF::Encode(FILE* fp, CDibImage** frames, int count, bool localcolormap)
{
    CDibIOFile file(fp);
    // A null fp is handed on as a null stream, so that the stream version reports it in
    // info.lastError.
    return Encode(fp ? &file : NULL, frames, count, localcolormap);
}

bool CDibImageGIF::Encode(CDibFile* stream)
{
    if (EncodeSafeCheck(stream)) return false;
    try {
        if (!DibFitsWriter(*this, kDibGif)) throw kTooLarge;
        // Pictures without a palette depth leave here, inside the try block, because EncodeRGB
        // reports its failures by throwing.
        if (GetBpp() > 8) return EncodeRGB(stream);
        // The picture is the whole screen, wherever a reader placed it.
        EncodeHeader(stream);
        EncodeExtension(stream);
        EncodeComment(stream);
        EncodeBody(stream, 0, 0, false);
        CDibWriter(stream, kWriteError).U8(';');
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}

// The global colour table comes from the first frame, while the loop count, comment and disposal
// method come from this object. The local object named frame takes on each picture in turn, which
// lends the GIF writing methods to plain CDibImage frames.
bool CDibImageGIF::Encode(CDibFile* stream, CDibImage** frames, int count, bool localcolormap)
{
    try {
        if (!stream) throw "invalid file pointer";
        if (!frames || count <= 0 || !frames[0]) throw "multipage GIF, no images!";
        // Checked before anything is written, so a refusal leaves no half file.
        // The logical screen holds every frame at its offset, which the
        // 16-bit fields must hold too.
        LONG screenWidth = 0, screenHeight = 0;
        for (int i = 0; i < count; ++i) {
            if (!frames[i] || !frames[i]->IsValid()) throw "Bad image pointer";
            if (frames[i]->GetBpp() > 8) throw "multipage GIF, frames must have a palette";
            if (!DibFitsWriter(*frames[i], kDibGif)) throw kTooLarge;
            LONG x = 0, y = 0;
            frames[i]->GetOffset(&x, &y);
            // Added in 64 bits so that an extreme offset cannot overflow before the test. A frame
            // 1000 wide at x = 65000 ends at 66000 and is refused.
            const int64_t right = int64_t(x) + frames[i]->GetWidth(), bottom = int64_t(y) + frames[i]->GetHeight();
            if (x < 0 || y < 0 || right > 0xFFFF || bottom > 0xFFFF) throw kOffScreen;
            screenWidth = std::max(screenWidth, LONG(right));
            screenHeight = std::max(screenHeight, LONG(bottom));
        }
        CDibImageGIF frame;
        frame.Ghost(frames[0]);
        frame.EncodeHeader(stream, screenWidth, screenHeight);
        // Without this block a GIF plays once, so a count of 1 needs none.
        if (m_loops != 1) EncodeLoopExtension(stream);
        frame.m_dispmeth = m_dispmeth;
        frame.EncodeExtension(stream);
        EncodeComment(stream);
        {
            // The braces end the first frame's share of the progress before the loop opens the
            // next. With four frames, the first gets 0 to 25 and frame 2 gets 50 to 75.
            ScopedProgressPart part(0, 100 / count);
            frame.EncodeBody(stream, frame.info.xOffset, frame.info.yOffset, false);
        }

        const WORD firstBpp = frames[0]->GetBpp();
        for (int i = 1; i < count; ++i) {
            // A frame whose colours differ from the global table gets its own,
            // or its indices would show in the wrong colours.
            const bool ownColors =
                frames[i]->GetBpp() != firstBpp ||
                memcmp(frames[i]->GetPalette(), frames[0]->GetPalette(), frames[0]->GetPaletteSize()) != 0;
            frame.Ghost(frames[i]);
            frame.m_dispmeth = m_dispmeth;
            frame.EncodeExtension(stream);
            ScopedProgressPart part(100 * i / count, 100 * (i + 1) / count);
            frame.EncodeBody(stream, frame.info.xOffset, frame.info.yOffset, localcolormap || ownColors);
        }
        CDibWriter(stream, kWriteError).U8(';');
    } catch (const char* text) {
        CopyErrorText(info.lastError, text);
        return false;
    }
    return true;
}

void CDibImageGIF::Putword(int value, CDibFile* stream)
{
    // Keeps the low 16 bits. Sizes and offsets have to be checked before they get here.
    CDibWriter(stream, kWriteError).U16LE((WORD)value);
}

void CDibImageGIF::EncodeHeader(CDibFile* stream, LONG screenWidth, LONG screenHeight)
{
    CDibWriter out(stream, kWriteError);
    out.Write("GIF89a", 6);
    // A screen size of 0 or below means that the picture's own size is the screen.
    Putword(int(screenWidth > 0 ? screenWidth : LONG(GetWidth())), stream);
    Putword(int(screenHeight > 0 ? screenHeight : LONG(GetHeight())), stream);

    const int bpp = GetBpp();
    const DWORD colors = GetNumColors();
    // The top bit announces a global table and the low three bits give its size as bpp - 1, so 7
    // stands for 256 colours. The loop below must write exactly as many entries as announced.
    // Without a palette the top bit is clear and no table follows.
    out.U8(colors ? (BYTE)(0x80 | (((bpp + 7) << 5) & 0xFF) | (bpp - 1)) : 0x11);
    out.U8(0);  // background index
    out.U8(0);  // aspect ratio
    for (DWORD i = 0; i < colors; ++i) {
        const RGBQUAD c = GetPaletteColor((BYTE)i);
        out.U8(c.rgbRed);
        out.U8(c.rgbGreen);
        out.U8(c.rgbBlue);
    }
}

// Describes the image that follows it, so it must be written before that image's EncodeBody.
void CDibImageGIF::EncodeExtension(CDibFile* stream)
{
    CDibWriter out(stream, kWriteError);
    const bool transparent = info.transIndex >= 0;
    out.U8('!');
    out.U8(0xF9);
    out.U8(4);
    // Bits 2 to 4 hold the disposal method and bit 0 the transparency flag: method 2 with a
    // transparent colour gives 9.
    out.U8((BYTE)(((m_dispmeth & 7) << 2) | (transparent ? 1 : 0)));
    Putword((int)info.frameDelay, stream);
    out.U8(transparent ? (BYTE)info.transIndex : 0);
    out.U8(0);
}

void CDibImageGIF::EncodeLoopExtension(CDibFile* stream)
{
    CDibWriter out(stream, kWriteError);
    out.U8('!');
    out.U8(0xFF);
    out.U8(11);
    out.Write("NETSCAPE2.0", 11);
    out.U8(3);
    out.U8(1);
    // The field counts repeats after the first showing, so 3 loops are stored as 2. A stored 0
    // means endless, which is what m_loops of 0 or below yields.
    Putword(std::max(m_loops - 1, 0), stream);
    out.U8(0);
}

void CDibImageGIF::EncodeComment(CDibFile* stream)
{
    // An empty comment writes no block at all. Otherwise the text forms one sub-block, whose
    // length has to fit a single byte.
    if (!m_comment[0]) return;
    CDibWriter out(stream, kWriteError);
    const size_t length = strlen(m_comment);  // at most 255 by SetComment
    out.U8('!');
    out.U8(0xFE);
    out.U8((BYTE)length);
    out.Write(m_comment, length);
    out.U8(0);
}

void CDibImageGIF::EncodeBody(CDibFile* stream, LONG left, LONG top, bool localColorMap)
{
    CDibWriter out(stream, kWriteError);
    const int width = (int)GetWidth(), height = (int)GetHeight();
    const int bpp = GetBpp();

    // Sets up the cursor that GifNextPixel moves. GIF rows run from the top down while DIB rows
    // are stored from the bottom up, so it starts at the highest row. This must be done before a
    // coder runs.
    m_curX = 0;
    m_curY = height - 1;
    m_countDown = (LONG)width * height;

    out.U8(',');
    Putword(int(left), stream);
    Putword(int(top), stream);
    Putword(width, stream);
    Putword(height, stream);
    out.U8(localColorMap ? (BYTE)(0x80 | (bpp - 1)) : 0);
    if (localColorMap) {
        const DWORD colors = GetNumColors();
        for (DWORD i = 0; i < colors; ++i) {
            const RGBQUAD c = GetPaletteColor((BYTE)i);
            out.U8(c.rgbRed);
            out.U8(c.rgbGreen);
            out.U8(c.rgbBlue);
        }
    }

    // GIF allows no code size below 2, even for two-colour pictures. The coders get one bit more,
    // as the clear and end codes follow the colour indices: 8 bits start with 9-bit codes.
    const int codeSize = std::max(bpp, 2);
    out.U8((BYTE)codeSize);
    switch (info.encodeOption) {
    case 1:
        compressNONE(codeSize + 1, stream);
        break;
    case 2:
        compressLZW(codeSize + 1, stream);
        break;
    default:
        compressRLE(codeSize + 1, stream);
        break;
    }
    // An empty sub-block ends the image data.
    out.U8(0);
}

// Hands out the indices row by row and returns -1 once m_countDown is used up. Progress is
// reported at each row's end.
int CDibImageGIF::GifNextPixel()
{
    if (m_countDown <= 0) return -1;
    --m_countDown;
    const int index = GetPixelIndex(m_curX, m_curY);
    if (++m_curX == (int)GetWidth()) {
        m_curX = 0;
        --m_curY;
        ReportWorkShare(GetHeight() - 1 - m_curY, GetHeight());
    }
    return index;
}

// Splits the picture into tiles of at most 255 pixels, so that each pixel can have its own table
// slot and no colour is lost. Each tile is written as an image of its own, placed on the shared
// screen.
bool CDibImageGIF::EncodeRGB(CDibFile* stream)
{
    EncodeHeader(stream);
    EncodeComment(stream);

    const int width = (int)GetWidth(), height = (int)GetHeight();
    const bool transparent = info.transIndex != -1;
    CDibImageGIF tile;
    for (int top = 0; top < height; top += kTileHeight) {
        const int th = std::min(kTileHeight, height - top);
        // For a height of 20, the first band has 15 rows and starts at DIB row 5; the second has
        // the remaining 5 and starts at row 0.
        const int bottom = height - top - th;  // DIB row of the tile's bottom row
        for (int left = 0; left < width; left += kTileWidth) {
            const int tw = std::min(kTileWidth, width - left);
            // The tile is reused while its size stays the same; the narrower right edge and lower
            // last band force a new one.
            if (!tile.IsValid() || (int)tile.GetWidth() != tw || (int)tile.GetHeight() != th) {
                if (!tile.Create(tw, th, 8, 2)) throw "GIF tile Create failed";
            }
            if (transparent) {
                RGBQUAD t = info.transColor;
                t.rgbReserved = 0;
                tile.SetPaletteColor(0, t);
                tile.SetTransIndex(0);
            }
            for (int y = 0; y < th; ++y) {
                for (int x = 0; x < tw; ++x) {
                    const RGBQUAD c = GetPixelColor(left + x, bottom + y);
                    // Slot 0 is kept for the transparent colour, so slots run from 1 to 17 * 14 +
                    // 1 + 16 = 255. Setting the slot before the search makes sure the exact colour
                    // is in the table.
                    tile.SetPaletteColor((BYTE)(kTileWidth * y + 1 + x), c);
                    tile.SetPixelIndex(x, y, tile.GetNearestIndex(c));
                }
            }
            tile.EncodeExtension(stream);
            // A tile's rows are not the picture's: its share is that of its band.
            const int done = int(100 * int64_t(top) / height);
            ScopedProgressPart part(done, done);
            tile.EncodeBody(stream, left, top, true);
        }
    }
    CDibWriter(stream, kWriteError).U8(';');
    return true;
}
