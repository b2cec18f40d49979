// A picture written as a JPEG file (quality 90) in the temporary folder, for
// the timing programs that start the real program with a photo; the file
// goes with the object.
#pragma once

#include "DibImage.h"

#include <windows.h>

#include <string>

class CBenchPhotoFile {
public:
    // Prints why when the file cannot be written (Written() is then false).
    explicit CBenchPhotoFile(const CDibImage& picture);
    ~CBenchPhotoFile();
    CBenchPhotoFile(const CBenchPhotoFile&) = delete;
    CBenchPhotoFile& operator=(const CBenchPhotoFile&) = delete;

    bool Written() const { return m_written; }
    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_scratch, m_path;
    bool m_written = false;
};
