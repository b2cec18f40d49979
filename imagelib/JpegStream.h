// libjpeg's source, destination and error managers over a CDibFile.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

class CDibFile;

// One per Decode or Encode call; owns the 4096-byte transfer buffer. The
// library's progress through the picture goes to the calling thread's
// progress receiver (WorkProgress.h).
struct JpegStreamManager {
    jpeg_destination_mgr dest;
    jpeg_source_mgr src;
    jpeg_progress_mgr progress;
    CDibFile* file;
    JOCTET* buffer;
    bool startOfFile;

    explicit JpegStreamManager(CDibFile* stream);
    ~JpegStreamManager();
    JpegStreamManager(const JpegStreamManager&) = delete;
    JpegStreamManager& operator=(const JpegStreamManager&) = delete;

    // Hooks the manager in as the record's source or destination, and as
    // its progress monitor.
    void AttachSource(j_decompress_ptr cinfo);
    void AttachDestination(j_compress_ptr cinfo);
};

// libjpeg's standard error manager whose exit formats the message into the
// image's last-error text and jumps back to `jump`. The warning of a
// premature end of data goes into that text too, though decoding goes on.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
    char* lastError;
};

jpeg_error_mgr* JpegInitErrorManager(JpegErrorManager* err, char* lastError);
