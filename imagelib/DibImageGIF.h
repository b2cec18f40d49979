// CDibImageGIF: the GIF codec. Reads one frame as it shows on the logical
// screen (composed over the frames before it) and writes one-frame and
// animated GIF89a files.
#pragma once

#include "DibImage.h"

#include <cstdint>
#include <cstdio>
#include <vector>

class DIBIMAGE_API CDibImageGIF : public CDibImage {
public:
#pragma pack(push, 1)
    // One colour table as the file stores it.
    struct tag_TabCol {
        WORD size;       // entries in use
        WORD colorRes;   // colour resolution from the screen flags
        BYTE rgb[256][3];
    };
#pragma pack(pop)

    // State of the run-length coder for the length of one compressRLE call.
    struct tag_RLE {
        int runPixel;
        int baseCode;
        int runLength;
        int tablePixel;
        int tableMax;
        bool justCleared;
        int width;
        int initWidth;
        int codesSinceClear;
        int bumpLimit;
        int initBumpLimit;
        int clearLimit;
        int initClearLimit;
        int maxCodes;
        int clearCode;
        int endCode;
        DWORD bitBuffer;
        int bitCount;
        BYTE block[256];
        int blockLen;
    };

    CDibImageGIF();

    bool Decode(CDibFile* stream);
    bool Decode(FILE* fp);

    bool Encode(CDibFile* stream);
    bool Encode(FILE* fp);
    bool Encode(CDibFile* stream, CDibImage** frames, int count, bool localcolormap = false);
    bool Encode(FILE* fp, CDibImage** frames, int count, bool localcolormap = false);

    void SetLoops(int loops);
    int GetLoops() const;
    void SetDisposalMethod(int method);
    int GetDisposalMethod() const;
    void SetComment(const char* comment);
    void GetComment(char* buffer) const;

protected:
    // What a walk over the blocks finds before any pixel is decoded.
    struct Layout {
        int frames = 0;
        LONG screenWidth = 0;   // the screen, widened to hold the first frame
        LONG screenHeight = 0;
        LONG extentWidth = 0;   // from the origin to the far edges of the frames' parts on the screen
        LONG extentHeight = 0;
        uint64_t fillable = 0;  // pixels the frames' data can set
        std::vector<DWORD> dataBytes;  // each frame's LZW data
        bool tiles = true;      // the frames tile the screen row by row
    };

    // Reading.
    bool DecodeFrames(CDibFile* stream);
    bool DecodeExtension(CDibFile* stream);
    void ScanFrames(CDibFile* stream, LONG screenWidth, LONG screenHeight, Layout& layout);
    // Bytes of data skipped; *whole is false when the file ends first.
    LONG SkipImage(CDibFile* stream, BYTE* descriptor, bool* whole);
    LONG SkipSubBlocks(CDibFile* stream, bool* whole);
    void ReadColorTable(CDibFile* stream, tag_TabCol& table, int entries);
    // Colours of a frame from its table; with a transparent index the entries
    // past the table are white.
    static void SetFramePalette(CDibImage& img, const tag_TabCol* table, LONG transIndex);
    int decoder(CDibFile* stream, int linewidth);
    void init_exp(int size);
    int get_next_code(CDibFile* stream);
    int get_byte(CDibFile* stream);
    int out_line(BYTE* pixels, int linelen);
    void StoreRow(BYTE* pixels, int linelen);

    // Writing (GifEncoder.cpp).
    // The logical screen is the picture's size unless one is given.
    void EncodeHeader(CDibFile* stream, LONG screenWidth = 0, LONG screenHeight = 0);
    void EncodeExtension(CDibFile* stream);
    void EncodeLoopExtension(CDibFile* stream);
    void EncodeComment(CDibFile* stream);
    // One image at (left, top) of the screen.
    void EncodeBody(CDibFile* stream, LONG left, LONG top, bool localColorMap);
    bool EncodeRGB(CDibFile* stream);
    int GifNextPixel();
    void Putword(int value, CDibFile* stream);

    // Coders (GifLzw.cpp).
    void StartCoder(int initBits, CDibFile* stream);
    void compressNONE(int initBits, CDibFile* stream);
    void compressLZW(int initBits, CDibFile* stream);
    void output(int code);
    void cl_hash(LONG hashSize);
    void char_out(int c);
    void flush_char();

    void compressRLE(int initBits, CDibFile* stream);
    void rle_clear(tag_RLE* rle);
    void rle_flush(tag_RLE* rle);
    void rle_output_plain(int c, tag_RLE* rle);
    void rle_flush_fromclear(int count, tag_RLE* rle);
    void rle_reset_out_clear(tag_RLE* rle);
    void rle_flush_withtable(int count, tag_RLE* rle);
    unsigned int rle_compute_triangle_count(unsigned int count, unsigned int nrepcodes);
    unsigned int rle_isqrt(unsigned int x);
    void rle_flush_clearorrep(int count, tag_RLE* rle);
    void rle_write_block(tag_RLE* rle);
    void rle_block_out(BYTE c, tag_RLE* rle);
    void rle_block_flush(tag_RLE* rle);
    void rle_output(int value, tag_RLE* rle);
    void rle_output_flush(tag_RLE* rle);

#pragma pack(push, 1)
    // Laid out like the data of a graphic control extension.
    struct GifCtrl {
        BYTE flags;      // bit 0 transparent index present, bits 2-4 disposal
        WORD delay;      // hundredths of a second
        BYTE transIndex;
    };
#pragma pack(pop)

    enum {
        GIF_BUFFER = 16384,
        LZW_MAX_CODES = 4096,
        HASH_SIZE = 5003,
    };

    GifCtrl m_gce;

    // Encoder pixel cursor.
    int m_curX;
    int m_curY;          // DIB row, starting at the top picture row
    LONG m_countDown;

    // Bit accumulator of the uncompressed and LZW coders.
    DWORD m_curAccum;
    int m_curBits;

    // The picture the decoder writes rows into.
    CDibImage* m_target;

    // Interlace state of the decoder.
    bool m_interlaced;
    int m_iypos;         // output row counted from the top
    int m_istep;
    int m_iheight;
    int m_ipass;

    // Read-ahead buffer of the decoder.
    int m_ibfPos;
    int m_ibfMax;
    BYTE m_ibf[GIF_BUFFER];

    // LZW decoder.
    int m_currSize;
    int m_clearCode;
    int m_endCode;
    int m_newCodes;
    int m_topSlot;
    int m_slot;
    int m_availBytes;
    int m_bitsLeft;
    BYTE m_curByte;
    BYTE m_block[257];
    int m_blockPos;
    bool m_dataEnded;    // the zero-length sub-block that ends the image data was read
    BYTE m_stack[LZW_MAX_CODES + 1];
    BYTE m_suffix[LZW_MAX_CODES];
    WORD m_prefix[LZW_MAX_CODES];

    // LZW encoder.
    int m_nBits;
    int m_maxBits;
    int m_maxCode;
    int m_maxMaxCode;
    LONG m_htab[HASH_SIZE];
    WORD m_codetab[HASH_SIZE];
    int m_freeEnt;
    bool m_clearFlag;
    int m_initBits;
    CDibFile* m_outFile;
    int m_encClear;
    int m_encEnd;

    // Output sub-block being filled.
    int m_aCount;
    BYTE m_accum[256];

    char m_comment[256];
    int m_loops;
    int m_dispmeth;
};
