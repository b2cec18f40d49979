// libpng's stream callbacks over a CDibFile. They own no C++ objects: libpng's
// errors longjmp through them.
#include "PngStream.h"
#include "DibFile.h"
#include "DibReader.h"

// The target is handed to libpng as a bare pointer, so it must outlive the session.
CPngSession::CPngSession(bool write, PngErrorTarget* target) : m_write(write)
{
    png = write ? png_create_write_struct(PNG_LIBPNG_VER_STRING, target, PngErrorCallback, PngWarningCallback)
                : png_create_read_struct(PNG_LIBPNG_VER_STRING, target, PngErrorCallback, PngWarningCallback);
    if (!png) {
        error = "Failed to create PNG structure";
        return;
    }
    info = png_create_info_struct(png);
    if (!info) {
        // Frees png and nulls it, so the destructor finds nothing left to do.
        Destroy();
        error = "Failed to initialize PNG info structure";
    }
}

CPngSession::~CPngSession() { Destroy(); }

// libpng nulls both pointers.
void CPngSession::Destroy()
{
    if (!png) return;
    if (m_write) png_destroy_write_struct(&png, info ? &info : nullptr);
    else png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
}

void PngReadCallback(png_structp png, png_bytep buffer, png_size_t n)
{
    CDibFile* file = static_cast<CDibFile*>(png_get_io_ptr(png));
    // With items of one byte the result is a byte count, so a short read is an error; png_error
    // does not return.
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
    // libpng must not get control back after an error: the running operation needs its setjmp in
    // place before it calls libpng.
    png_longjmp(png, 1);
}

// An empty handler keeps libpng from printing warnings to stderr, as it does without one.
void PngWarningCallback(png_structp, png_const_charp) {}
