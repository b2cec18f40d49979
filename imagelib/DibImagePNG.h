// CDibImagePNG: PNG reading and writing through libpng (format id 4).
#pragma once

#include "DibFormat.h"
#include "DibImage.h"

#include <vector>

class CDibImagePNG : public CDibImage {
public:
    CDibImagePNG() : CDibImage(kDibPng) {}

    bool Decode(CDibFile* stream);
    bool Encode(CDibFile* stream);

    // Widens a row of 2-bit pixels to 4-bit pixels in place (the row must hold
    // the wider form).
    static void Expand2To4(BYTE* row, DWORD width);

private:
    // The libpng work; each keeps its setjmp region free of owning locals.
    bool DecodeRows(struct png_struct_def* png, struct png_info_def* pinfo, std::vector<BYTE>* buffer);
    bool EncodeRows(struct png_struct_def* png, struct png_info_def* pinfo, std::vector<std::vector<BYTE>>* chunks);
    bool DeflateRows(int channels, std::vector<std::vector<BYTE>>* chunks) const;
    void StoreRow(DWORD y, BYTE* raw, bool expand2);
    void BuildRow(DWORD y, BYTE* out, int channels) const;
};
