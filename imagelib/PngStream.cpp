// libpng's stream callbacks over a CDibFile. They own no C++ objects: libpng's
// errors longjmp through them.
#include "PngStream.h"
#include "DibFile.h"
#include "DibReader.h"

void PngReadCallback(png_structp png, png_bytep buffer, png_size_t n)
{
    CDibFile* file = static_cast<CDibFile*>(png_get_io_ptr(png));
    if (file->Read(buffer, 1, n) != n) png_error(png, "Read Error");
}

void PngWriteCallback(png_structp png, png_bytep buffer, png_size_t n)
{
    CDibFile* file = static_cast<CDibFile*>(png_get_io_ptr(png));
    if (file->Write(buffer, 1, n) != n) png_error(png, "Write Error");
}

void PngFlushCallback(png_structp png)
{
    CDibFile* file = static_cast<CDibFile*>(png_get_io_ptr(png));
    if (!file->Flush()) png_error(png, "Flush Error");
}

void PngErrorCallback(png_structp png, png_const_charp message)
{
    PngErrorTarget* target = static_cast<PngErrorTarget*>(png_get_error_ptr(png));
    if (target && target->lastError) CopyErrorText(target->lastError, message);
    png_longjmp(png, 1);
}

void PngWarningCallback(png_structp, png_const_charp) {}
