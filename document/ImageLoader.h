// LoadImageFile: the one reader of picture files that are not opened as
// documents (skins, icons, materials, layer pictures), container files included.
#pragma once

#include "DibImage.h"
#include "framework/Afx.h"

#include <cstdio>
#include <memory>

// Format id of the material container (extensions "dct" and "pfw").
const int IMAGE_TYPE_MATERIAL = 125;

// The format id of a path's extension (the text after the last "."; the whole
// path when it has none), compared in lower case: 1-15, IMAGE_TYPE_MATERIAL,
// or 0 (detect from the content).
int ImageTypeFromExtension(const CString& path);

// Loads `path` into `image`. type 0 picks the format by extension; frame > 0
// selects the frame, page or icon to read. TRUE when the picture was read and
// holds pixels; FALSE (no message) for a null image, an empty path, a name
// that cannot be a file (CheckFileName), or a file that cannot be read or
// decoded.
BOOL LoadImageFile(CDibImage* image, const CString& path, int type, int frame);

struct FileCloser {
    void operator()(FILE* f) const { fclose(f); }
};
typedef std::unique_ptr<FILE, FileCloser> FilePtr;

// The file opened for binary reading (a wide name on Windows, UTF-8
// elsewhere); null when it cannot be opened or is no file on a disk (its
// name a device's, or a device or pipe behind it).
FilePtr OpenForReading(const CString& path);

// Size of an existing readable file in bytes; 0 when it cannot be opened or
// does not fit in 32 bits.
DWORD GetFileSizeByPath(const CString& path);
