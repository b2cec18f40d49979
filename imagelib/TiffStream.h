// libtiff's client procedures over a CDibFile: libtiff reads and writes the
// stream directly, never a temporary file.
#pragma once

#include <tiffio.h>

class CDibFile;

// Opens a TIFF handle over the stream ("r" to read, "w" or "a" to write);
// the caller keeps owning the stream. libtiff's messages are not printed.
TIFF* TiffStreamOpen(CDibFile* stream, const char* mode, const char* name = "TIFF IMAGE");
