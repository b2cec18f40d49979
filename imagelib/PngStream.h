// libpng's read, write, flush and error callbacks over a CDibFile.
#pragma once

#include <png.h>

class CDibFile;

// The error pointer handed to libpng: where its message goes before the jump.
struct PngErrorTarget {
    char* lastError;       // null: keep libpng's message out (writing)
};

// A libpng read or write structure with its info structure, made with the
// callbacks below and destroyed together. On failure both are null and
// error names what could not be made.
class CPngSession {
public:
    CPngSession(bool write, PngErrorTarget* target);
    ~CPngSession();
    CPngSession(const CPngSession&) = delete;
    CPngSession& operator=(const CPngSession&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
    const char* error = nullptr;

private:
    void Destroy();
    bool m_write;
};

void PngReadCallback(png_structp png, png_bytep buffer, png_size_t n);
void PngWriteCallback(png_structp png, png_bytep buffer, png_size_t n);
void PngFlushCallback(png_structp png);
// Copies the message into the target's text (at most 255 characters) and
// jumps back to the running operation.
void PngErrorCallback(png_structp png, png_const_charp message);
void PngWarningCallback(png_structp png, png_const_charp message);
