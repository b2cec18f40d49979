// The GIF image-data coders of CDibImageGIF: uncompressed codes, hashed LZW,
// and a run-length coder whose codes any LZW decoder rebuilds by itself.
#include "DibImageGIF.h"

#include "DibWriter.h"

namespace {

const char kWriteError[] = "Write Error in GIF file";

// The hash key keeps the pixel above the 12 bits of the prefix code, so two different pairs of
// prefix and pixel cannot share a key while codes stay below 4096.
const int kMaxBits = 12;
const int kHashShift = 4;  // (c << 4) ^ prefix stays below the 5003-entry table

int MaxCode(int bits) { return (1 << bits) - 1; }

}  // namespace

// ---------------------------------------------------------------------------
// Uncompressed and LZW coders: shared code packing and 254-byte sub-blocks

// The packing state both coders start from: codes of initBits bits, the
// clear and end codes, an empty accumulator.
void CDibImageGIF::StartCoder(int initBits, CDibFile* stream)
{
    m_initBits = initBits;
    m_outFile = stream;
    m_curAccum = 0;
    m_curBits = 0;
    m_aCount = 0;
    m_clearFlag = false;
    m_nBits = initBits;
    m_maxCode = MaxCode(m_nBits);
    // With initBits 9 the clear code is 256, the end code 257 and the first free string code 258.
    m_encClear = 1 << (initBits - 1);
    m_encEnd = m_encClear + 1;
    m_freeEnt = m_encClear + 2;
}

// Each pixel is sent as its own code and no string code is used, yet m_freeEnt still counts the
// strings the decoder adds, because output() takes the code width from it.
void CDibImageGIF::compressNONE(int initBits, CDibFile* stream)
{
    StartCoder(initBits, stream);

    output(m_encClear);
    for (int c; (c = GifNextPixel()) >= 0;) {
        output(c);
        // Every code makes the decoder add a string; restart before the table is full.
        if (++m_freeEnt > m_maxMaxCode - 1) {
            m_freeEnt = m_encClear + 2;
            m_clearFlag = true;
            output(m_encClear);
        }
    }
    output(m_encEnd);
}

// The current string is held as its code in ent and grows while the hash table knows it with the
// next pixel added. On a miss ent is sent, the longer string gets the next free code, and matching
// restarts from that pixel.
void CDibImageGIF::compressLZW(int initBits, CDibFile* stream)
{
    StartCoder(initBits, stream);

    int ent = GifNextPixel();
    cl_hash(HASH_SIZE);
    output(m_encClear);

    for (int c; (c = GifNextPixel()) >= 0;) {
        const LONG fcode = ((LONG)c << kMaxBits) + ent;
        int i = (c << kHashShift) ^ ent;
        bool found = m_htab[i] == fcode;
        if (!found && m_htab[i] >= 0) {
            // A collision steps back by HASH_SIZE - i, wrapping at the table's start. Slot 0 steps
            // by 1, since a step of the whole table would land on slot 0 again.
            const int disp = i == 0 ? 1 : HASH_SIZE - i;
            do {
                if ((i -= disp) < 0) i += HASH_SIZE;
                found = m_htab[i] == fcode;
            } while (!found && m_htab[i] > 0);
        }
        if (found) {
            ent = m_codetab[i];
            continue;
        }
        // Sent before m_freeEnt grows: the decoder completes this string only with the next code,
        // and the width check in output() must see the decoder's count.
        output(ent);
        ent = c;
        if (m_freeEnt < m_maxMaxCode) {
            m_codetab[i] = (WORD)m_freeEnt++;
            m_htab[i] = fcode;
        } else {
            // The table is full, so both sides start over. The clear code still goes out at the
            // old width, because output() resets the width after packing it; the pixel in ent
            // carries over.
            cl_hash(HASH_SIZE);
            m_freeEnt = m_encClear + 2;
            m_clearFlag = true;
            output(m_encClear);
        }
    }
    output(ent);
    output(m_encEnd);
}

void CDibImageGIF::cl_hash(LONG hashSize)
{
    for (LONG i = 0; i < hashSize; ++i) m_htab[i] = -1;
}

void CDibImageGIF::output(int code)
{
    // Codes are packed low bits first. At 9 bits, 256 sends byte 0x00 and leaves one set bit; a
    // following 5 gives 5 << 1 | 1 = 11, sent as 0x0B with two zero bits left. Fewer than 8 bits
    // stay behind between calls.
    m_curAccum &= (DWORD)MaxCode(m_curBits);
    m_curAccum |= (DWORD)code << m_curBits;
    m_curBits += m_nBits;
    while (m_curBits >= 8) {
        char_out((int)(m_curAccum & 0xFF));
        m_curAccum >>= 8;
        m_curBits -= 8;
    }

    // The decoder widens its codes when its table reaches the current limit.
    if (m_freeEnt > m_maxCode || m_clearFlag) {
        if (m_clearFlag) {
            m_nBits = m_initBits;
            m_maxCode = MaxCode(m_nBits);
            m_clearFlag = false;
        } else {
            ++m_nBits;
            // At m_maxBits the limit becomes m_maxMaxCode, which neither coder lets m_freeEnt
            // exceed, so codes widen no further.
            m_maxCode = m_nBits == m_maxBits ? m_maxMaxCode : MaxCode(m_nBits);
        }
    }

    if (code == m_encEnd) {
        while (m_curBits > 0) {
            char_out((int)(m_curAccum & 0xFF));
            m_curAccum >>= 8;
            m_curBits -= 8;
        }
        flush_char();
        if (!m_outFile->Flush() || m_outFile->Error()) throw kWriteError;
    }
}

void CDibImageGIF::char_out(int c)
{
    m_accum[m_aCount++] = (BYTE)c;
    if (m_aCount >= 254) flush_char();
}

void CDibImageGIF::flush_char()
{
    // A sub-block of length 0 would mark the end of the image data, so an empty buffer writes
    // nothing.
    if (m_aCount <= 0) return;
    CDibWriter out(m_outFile, kWriteError);
    out.U8((BYTE)m_aCount);
    out.Write(m_accum, (size_t)m_aCount);
    m_aCount = 0;
}

// ---------------------------------------------------------------------------
// Run-length coder: a run is sent as codes for strings of 1, 2, 3... equal
// pixels that the decoder's table builds from the codes themselves.

void CDibImageGIF::compressRLE(int initBits, CDibFile* stream)
{
    tag_RLE rle;
    m_outFile = stream;
    rle.initWidth = initBits;
    rle.clearCode = 1 << (initBits - 1);
    rle.endCode = rle.clearCode + 1;
    rle.baseCode = rle.clearCode + 2;
    // The decoder holds one string fewer than the codes sent since the clear. With initBits 9,
    // after 255 codes its next free code is 258 + 254 = 512, so the next code needs 10 bits.
    rle.initBumpLimit = rle.clearCode - 1;
    // Clearing one code before the first widening keeps codes at their initial width. With 3 bits
    // or fewer that would mean a clear after every 2 codes or sooner, so 9 is used and the width
    // grows.
    rle.initClearLimit = initBits <= 3 ? 9 : rle.clearCode - 2;
    // With clear code 256 this is 3837, while a widening to 13 bits would come only at 3839, so
    // codes stay within 12 bits.
    rle.maxCodes = 4093 - rle.clearCode;
    rle.bitBuffer = 0;
    rle.bitCount = 0;
    rle.blockLen = 0;
    rle.runPixel = -1;
    rle.tablePixel = -1;

    rle_clear(&rle);
    rle_output(rle.clearCode, &rle);
    rle.runLength = 0;

    for (;;) {
        const int c = GifNextPixel();
        if (rle.runLength > 0 && c != rle.runPixel) rle_flush(&rle);
        if (c < 0) break;
        if (rle.runLength > 0) {
            ++rle.runLength;
        } else {
            rle.runPixel = c;
            rle.runLength = 1;
        }
    }
    rle_output(rle.endCode, &rle);
    rle_output_flush(&rle);
    if (!stream->Flush() || stream->Error()) throw kWriteError;
}

// Resets the state without sending anything. After the start, callers send the clear code first,
// while the old width still applies to it.
void CDibImageGIF::rle_clear(tag_RLE* rle)
{
    rle->width = rle->initWidth;
    rle->bumpLimit = rle->initBumpLimit;
    rle->clearLimit = rle->initClearLimit;
    rle->codesSinceClear = 0;
    rle->tableMax = 0;
    rle->justCleared = true;
}

void CDibImageGIF::rle_output_plain(int c, tag_RLE* rle)
{
    rle->justCleared = false;
    rle_output(c, rle);
    ++rle->codesSinceClear;
    // Widening comes before the clear check because the decoder has already widened when it reads
    // the clear code.
    if (rle->codesSinceClear >= rle->bumpLimit) {
        rle->bumpLimit += 1 << rle->width;
        ++rle->width;
    }
    if (rle->codesSinceClear >= rle->clearLimit) {
        rle_output(rle->clearCode, rle);
        rle_clear(rle);
    }
}

void CDibImageGIF::rle_flush(tag_RLE* rle)
{
    if (rle->runLength == 1)
        rle_output_plain(rle->runPixel, rle);
    else if (rle->justCleared)
        rle_flush_fromclear(rle->runLength, rle);
    else if (rle->tableMax >= 2 && rle->tablePixel == rle->runPixel)
        rle_flush_withtable(rle->runLength, rle);
    else
        rle_flush_clearorrep(rle->runLength, rle);
    rle->runLength = 0;
}

// Sends strings that grow by one pixel each. A run of 11 becomes the pixel, baseCode, baseCode + 1
// and baseCode + 2, which cover 1 + 2 + 3 + 4 pixels, then the pixel again. Each new string's code
// is sent just as the decoder defines it, which LZW permits for a repeated pixel.
void CDibImageGIF::rle_flush_fromclear(int count, tag_RLE* rle)
{
    rle->clearLimit = rle->maxCodes;
    rle->tablePixel = rle->runPixel;
    int n = 1;
    while (count > 0) {
        if (n == 1) {
            // Set before sending, because rle_output_plain() may clear the table and must then
            // leave tableMax at 0.
            rle->tableMax = 1;
            rle_output_plain(rle->runPixel, rle);
            --count;
        } else if (count >= n) {
            rle->tableMax = n;
            rle_output_plain(rle->baseCode + n - 2, rle);
            count -= n;
        } else if (count == 1) {
            ++rle->tableMax;
            rle_output_plain(rle->runPixel, rle);
            count = 0;
        } else {
            ++rle->tableMax;
            rle_output_plain(rle->baseCode + count - 2, rle);
            count = 0;
        }
        // A count of 0 means the last code triggered a clear, so the strings have to be built
        // again from one pixel.
        n = rle->codesSinceClear == 0 ? 1 : n + 1;
    }
    rle_reset_out_clear(rle);
}

void CDibImageGIF::rle_reset_out_clear(tag_RLE* rle)
{
    rle->clearLimit = rle->initClearLimit;
    if (rle->codesSinceClear >= rle->clearLimit) {
        rle_output(rle->clearCode, rle);
        rle_clear(rle);
    }
}

// Reuses the longest string the table has. With tableMax 4 a run of 11 is sent as 4 + 4 + 3:
// baseCode + 2 twice, then baseCode + 1.
void CDibImageGIF::rle_flush_withtable(int count, tag_RLE* rle)
{
    int repeats = count / rle->tableMax;
    int rest = count % rle->tableMax;
    int restCodes = rest ? 1 : 0;
    if (rle->codesSinceClear + repeats + restCodes > rle->maxCodes) {
        // Only as many repeats as the table has room for; the last one triggers the clear, and the
        // rest is built afresh, hence the added clear code in its cost.
        repeats = rle->maxCodes - rle->codesSinceClear;
        rest = count - repeats * rle->tableMax;
        restCodes = 1 + (int)rle_compute_triangle_count((unsigned)rest, (unsigned)rle->maxCodes);
    }
    if (1 + (int)rle_compute_triangle_count((unsigned)count, (unsigned)rle->maxCodes) < repeats + restCodes) {
        rle_output(rle->clearCode, rle);
        rle_clear(rle);
        rle_flush_fromclear(count, rle);
        return;
    }
    rle->clearLimit = rle->maxCodes;
    for (; repeats > 0; --repeats) rle_output_plain(rle->baseCode + rle->tableMax - 2, rle);
    if (rest) {
        if (rle->justCleared)
            rle_flush_fromclear(rest, rle);
        else if (rest == 1)
            rle_output_plain(rle->runPixel, rle);
        else
            rle_output_plain(rle->baseCode + rest - 2, rle);
    }
    rle_reset_out_clear(rle);
}

void CDibImageGIF::rle_flush_clearorrep(int count, tag_RLE* rle)
{
    if (1 + (int)rle_compute_triangle_count((unsigned)count, (unsigned)rle->maxCodes) < count) {
        rle_output(rle->clearCode, rle);
        rle_clear(rle);
        rle_flush_fromclear(count, rle);
        return;
    }
    for (; count > 0; --count) rle_output_plain(rle->runPixel, rle);
}

unsigned int CDibImageGIF::rle_compute_triangle_count(unsigned int count, unsigned int nrepcodes)
{
    unsigned int cost = 0;
    // Strings of 1 to nrepcodes pixels together cover this many, for example 1 + 2 + 3 + 4 = 10
    // for 4 codes.
    const unsigned int perRepeat = nrepcodes * (nrepcodes + 1) / 2;
    cost += (count / perRepeat) * nrepcodes;
    count %= perRepeat;
    if (count > 0) {
        unsigned int n = rle_isqrt(count);
        while (n > 0 && n * (n + 1) >= 2 * count) --n;
        while ((n + 1) * (n + 2) < 2 * count) ++n;
        cost += n;
    }
    return cost;
}

unsigned int CDibImageGIF::rle_isqrt(unsigned int x)
{
    if (x < 2) return x;
    unsigned int r = 1;
    for (unsigned int v = x; v; v >>= 2) r <<= 1;
    for (;;) {
        const unsigned int next = (x / r + r) / 2;
        // Newton steps come down from a power of two above the root and may end by swinging
        // between two neighbours. For 8 they go 4, 3, 2 and then 3 again, so 2 is returned.
        if (next == r || next == r + 1) return r;
        r = next;
    }
}

void CDibImageGIF::rle_write_block(tag_RLE* rle)
{
    CDibWriter out(m_outFile, kWriteError);
    out.U8((BYTE)rle->blockLen);
    out.Write(rle->block, (size_t)rle->blockLen);
    rle->blockLen = 0;
}

void CDibImageGIF::rle_block_out(BYTE c, tag_RLE* rle)
{
    rle->block[rle->blockLen++] = c;
    // The length is written as one byte, so a block has to go out at 255.
    if (rle->blockLen >= 255) rle_write_block(rle);
}

void CDibImageGIF::rle_block_flush(tag_RLE* rle)
{
    if (rle->blockLen > 0) rle_write_block(rle);
}

void CDibImageGIF::rle_output(int value, tag_RLE* rle)
{
    rle->bitBuffer |= (DWORD)value << rle->bitCount;
    rle->bitCount += rle->width;
    while (rle->bitCount >= 8) {
        rle_block_out((BYTE)(rle->bitBuffer & 0xFF), rle);
        rle->bitBuffer >>= 8;
        rle->bitCount -= 8;
    }
}

void CDibImageGIF::rle_output_flush(tag_RLE* rle)
{
    if (rle->bitCount > 0) rle_block_out((BYTE)(rle->bitBuffer & 0xFF), rle);
    rle_block_flush(rle);
}
