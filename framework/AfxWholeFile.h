// Writing a file whole: the new content goes to a fresh file beside the
// target and takes the target's place only once it is complete, so that a
// write that fails part-way (a full disk, a quota, a file size limit) never
// costs the file it was to replace.
#pragma once

#include "AfxString.h"

#include <cstddef>

// A fresh, empty file in the target's folder (on the target's disk, so that
// the move onto it is one step), removed again with the object unless it
// replaced the target. None is made for a name that cannot be a file
// (CheckFileName): the move onto a device's name would go to the device.
class CTempFileBeside {
public:
    explicit CTempFileBeside(const CString& target);
    ~CTempFileBeside() { Discard(); }
    CTempFileBeside(const CTempFileBeside&) = delete;
    CTempFileBeside& operator=(const CTempFileBeside&) = delete;

    // Empty when no file could be made.
    const CString& Path() const { return m_path; }
    // The file, closed by its writer, put in the target's place (the target
    // replaced when there is one); false when it could not be moved.
    bool Replace(const CString& target);
    void Discard();

private:
    CString m_path;
};

// The bytes written as the whole of the file at path, through a
// CTempFileBeside: false, with any earlier file at path as it was and no
// other file left, when they could not all be written and moved into place.
bool WriteWholeFile(const CString& path, const void* bytes, size_t size);
