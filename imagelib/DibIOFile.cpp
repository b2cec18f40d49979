// CDibIOFile: a CDibFile over a C FILE*.
#include "DibIOFile.h"

#include <cstdint>
#include <string>

namespace {

// ftell's result as a 32-bit stream position: -1 when it failed or does not fit.
LONG ToStreamPos(long pos)
{
    // Where long has 64 bits, a position such as 0x80000000 would turn negative in a LONG, so it
    // becomes -1 here.
    return (pos < 0 || pos > 0x7FFFFFFFL) ? -1 : LONG(pos);
}

#ifdef _WIN32
// UTF-8 to UTF-16; false for a text that is not valid UTF-8.
bool Utf8ToWide(const char* text, std::wstring& out)
{
    // Length -1 makes the count include the terminating zero: "ab" gives n = 3, and the last
    // resize drops that zero again. An empty text gives 1, so it still succeeds.
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, NULL, 0);
    if (n <= 0) return false;
    out.resize(size_t(n));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, &out[0], n) != n) return false;
    out.resize(size_t(n - 1));
    return true;
}
#endif

} // namespace

CDibIOFile::CDibIOFile(FILE* fp)
    : m_fp(fp), m_bCloseFile(fp == NULL)
{
}

CDibIOFile::~CDibIOFile()
{
    Close();
}

bool CDibIOFile::Open(const char* filename, const char* mode)
{
    // Refusing while a FILE* is held keeps an owned one from being overwritten unclosed.
    if (m_fp || !filename || !mode) return false;
#ifdef _WIN32
    std::wstring wname, wmode;
    if (!Utf8ToWide(filename, wname) || !Utf8ToWide(mode, wmode)) return false;
    FILE* fp = _wfopen(wname.c_str(), wmode.c_str());
#else
    FILE* fp = fopen(filename, mode);
#endif
    if (!fp) return false;
    m_fp = fp;
    m_bCloseFile = true;
    return true;
}

bool CDibIOFile::Close()
{
    // A wrapped file stays attached and usable, and Close still reports success.
    if (!m_fp || !m_bCloseFile) return true;
    const int result = fclose(m_fp);
    // Cleared even when fclose fails, since the FILE* is invalid either way; the destructor's
    // Close then does nothing, and Open can be used again.
    m_fp = NULL;
    return result == 0;
}

size_t CDibIOFile::Read(void* buffer, size_t size, size_t count)
{
    if (!m_fp || !buffer) return 0;
    // Not every C library checks size x count for overflow.
    if (size != 0 && count > SIZE_MAX / size) return 0;
    return fread(buffer, size, count, m_fp);
}

size_t CDibIOFile::Write(const void* buffer, size_t size, size_t count)
{
    if (!m_fp || !buffer) return 0;
    if (size != 0 && count > SIZE_MAX / size) return 0;
    return fwrite(buffer, size, count, m_fp);
}

bool CDibIOFile::Seek(LONG offset, int origin)
{
    if (!m_fp) return false;
    return fseek(m_fp, offset, origin) == 0;
}

LONG CDibIOFile::Tell()
{
    if (!m_fp) return 0;
    return ToStreamPos(ftell(m_fp));
}

LONG CDibIOFile::Size()
{
    if (!m_fp) return -1;
    // Measures by seeking to the end, then returns to the saved position, so callers can ask
    // between reads.
    const long pos = ftell(m_fp);
    if (pos < 0 || fseek(m_fp, 0, SEEK_END) != 0) return -1;
    const long size = ftell(m_fp);
    fseek(m_fp, pos, SEEK_SET);
    return ToStreamPos(size);
}

bool CDibIOFile::Flush()
{
    if (!m_fp) return false;
    return fflush(m_fp) == 0;
}

bool CDibIOFile::Eof()
{
    if (!m_fp) return true;
    // Set by a read that hits the end, not by merely reaching the last byte.
    return feof(m_fp) != 0;
}

LONG CDibIOFile::Error()
{
    if (!m_fp) return -1;
    return ferror(m_fp) ? 1 : 0;
}

bool CDibIOFile::PutC(unsigned char c)
{
    if (!m_fp) return false;
    return fputc(c, m_fp) == c;
}

LONG CDibIOFile::GetC()
{
    if (!m_fp) return -1;
    // A byte 0xFF comes back as 255, distinct from -1 for end or error.
    return LONG(getc(m_fp));
}
