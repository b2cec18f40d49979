/*
 * Reserves a unique temporary name, saves a JPEG copy of the picture beside it, and deletes both
 * files in the destructor.
 */
#include "BenchPhotoFile.h"

#include <cstdio>

CBenchPhotoFile::CBenchPhotoFile(const CDibImage& picture)
{
    wchar_t folder[MAX_PATH] = {0}, scratch[MAX_PATH] = {0};
    GetTempPathW(MAX_PATH, folder);
    // With 0 as the number, Windows also creates the empty file, which holds the name.
    GetTempFileNameW(folder, L"tlv", 0, scratch);
    m_scratch = scratch;
    m_path = m_scratch + L".jpg";
    CDibImage copy(picture);
    copy.SetJpegQuality(90);
    m_written = copy.Save(m_path.c_str(), 3);
    if (!m_written) std::printf("cannot write the photo: %s\n", copy.GetLastError());
}

CBenchPhotoFile::~CBenchPhotoFile()
{
    DeleteFileW(m_path.c_str());
    DeleteFileW(m_scratch.c_str());
}
