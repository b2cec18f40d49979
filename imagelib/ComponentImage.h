// ComponentImage: a picture as separate sample planes, the form in which the
// JPEG-2000, PNM, RAS and PGX codecs hand pictures to CDibImageJ2K and back.
// Readers and writers throw their error texts as const char*.
#pragma once

#include "WinTypes.h"

#include <cstdint>
#include <vector>

class CDibFile;

struct ComponentPlane {
    DWORD width = 0;
    DWORD height = 0;
    int precision = 8;               // bits per sample
    bool isSigned = false;
    std::vector<int32_t> samples;    // width x height, top row first
};

struct ComponentImage {
    std::vector<ComponentPlane> planes;
};

// Text of every reader's failure on data it cannot use.
extern const char* const kComponentReadError;
// Text of every writer's failure.
extern const char* const kComponentWriteError;

// Adds a plane of the given size, checking that its samples can be held.
ComponentPlane& AddPlane(ComponentImage& image, DWORD width, DWORD height, int precision, bool isSigned);

// JPEG-2000 through OpenJPEG: the JP2 box format or a bare code stream.
void ReadJpeg2000(CDibFile* stream, ComponentImage& image, bool codestream);
// rate: the fraction of the uncompressed size to keep, 1 or more for lossless.
void WriteJpeg2000(CDibFile* stream, const ComponentImage& image, bool codestream, double rate);

// PNM (P1 to P6), Sun raster and PGX, written in the project.
void ReadPnm(CDibFile* stream, ComponentImage& image);
void WritePnm(CDibFile* stream, const ComponentImage& image);
void ReadRas(CDibFile* stream, ComponentImage& image);
void WriteRas(CDibFile* stream, const ComponentImage& image);
void ReadPgx(CDibFile* stream, ComponentImage& image);
void WritePgx(CDibFile* stream, const ComponentImage& image);
