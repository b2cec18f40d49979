// libjpeg's stream managers over a CDibFile. The callbacks own no C++ objects:
// libjpeg's errors longjmp through them.
#include "JpegStream.h"
#include "DibFile.h"
#include "DibReader.h"
#include "WorkProgress.h"

#include <cstdint>
#include <cstdlib>

#include <jerror.h>

namespace {

const size_t kBufferSize = 4096;

// Works only once AttachSource or AttachDestination has put the manager into client_data.
JpegStreamManager* Manager(j_common_ptr cinfo) { return static_cast<JpegStreamManager*>(cinfo->client_data); }

void JpegDestInit(j_compress_ptr cinfo)
{
    JpegStreamManager* m = Manager((j_common_ptr)cinfo);
    m->dest.next_output_byte = m->buffer;
    m->dest.free_in_buffer = kBufferSize;
}

boolean JpegDestEmptyBuffer(j_compress_ptr cinfo)
{
    JpegStreamManager* m = Manager((j_common_ptr)cinfo);
    // libjpeg calls this when the buffer is full, and the whole of it must go out whatever
    // free_in_buffer says at that moment.
    if (m->file->Write(m->buffer, 1, kBufferSize) != kBufferSize) ERREXIT(cinfo, JERR_FILE_WRITE);
    m->dest.next_output_byte = m->buffer;
    m->dest.free_in_buffer = kBufferSize;
    return TRUE;
}

void JpegDestTerm(j_compress_ptr cinfo)
{
    JpegStreamManager* m = Manager((j_common_ptr)cinfo);
    // Only the used part is left to write: with 4000 bytes still free, 4096 - 4000 = 96 go out.
    size_t held = kBufferSize - m->dest.free_in_buffer;
    if (held > 0 && m->file->Write(m->buffer, 1, held) != held) ERREXIT(cinfo, JERR_FILE_WRITE);
    // A failure that shows up only when the file is flushed is caught by the Error check after it.
    m->file->Flush();
    if (m->file->Error()) ERREXIT(cinfo, JERR_FILE_WRITE);
}

void JpegSrcInit(j_decompress_ptr cinfo) { Manager((j_common_ptr)cinfo)->startOfFile = true; }

boolean JpegSrcFill(j_decompress_ptr cinfo)
{
    JpegStreamManager* m = Manager((j_common_ptr)cinfo);
    size_t n = m->file->Read(m->buffer, 1, kBufferSize);
    if (n == 0) {
        // Input with no bytes at all is an error; running out after an earlier fill is only a
        // warning, and decoding goes on.
        if (m->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        // An end-of-image marker lets the library finish what it has.
        m->buffer[0] = (JOCTET)0xFF;
        m->buffer[1] = (JOCTET)JPEG_EOI;
        n = 2;
    }
    m->src.next_input_byte = m->buffer;
    m->src.bytes_in_buffer = n;
    m->startOfFile = false;
    return TRUE;
}

void JpegSrcSkip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) return;
    JpegStreamManager* m = Manager((j_common_ptr)cinfo);
    // Skipping 5000 bytes with 1000 buffered leaves 4000, refills, then steps 4000 into the new
    // 4096. Past the end of the input each refill still yields the two marker bytes, so the loop
    // ends.
    while ((size_t)count > m->src.bytes_in_buffer) {
        count -= (long)m->src.bytes_in_buffer;
        JpegSrcFill(cinfo);
    }
    m->src.next_input_byte += count;
    m->src.bytes_in_buffer -= count;
}

void JpegSrcTerm(j_decompress_ptr) {}

void JpegErrorExit(j_common_ptr cinfo)
{
    // The cast holds because pub is the first member of JpegErrorManager.
    JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    CopyErrorText(err->lastError, text);
    // libjpeg does not expect error_exit to return, so the caller must have set `jump` with setjmp
    // before any library call that can fail.
    longjmp(err->jump, 1);
}

// Warnings are not failures. A premature end of data still leaves its text,
// so that a caller can tell a cut-short picture from a whole one.
void JpegOutputMessage(j_common_ptr cinfo)
{
    if (cinfo->err->msg_code != JWRN_JPEG_EOF) return;
    JpegErrorManager* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, text);
    CopyErrorText(err->lastError, text);
}

// Every pass of the library over the picture (a progressive file's scans,
// the pass that gathers statistics before coding) as an equal part.
void JpegProgress(j_common_ptr cinfo)
{
    const jpeg_progress_mgr* p = cinfo->progress;
    // Without a pass count and a limit there is no share to work out.
    if (p->total_passes <= 0 || p->pass_limit <= 0 || p->pass_counter < 0) return;
    const uint64_t limit = uint64_t(p->pass_limit);
    // With one of three passes done and the second at 50 of 200, this reports 250 of 600.
    ReportWorkShare(uint64_t(p->completed_passes) * limit + uint64_t(p->pass_counter),
                    uint64_t(p->total_passes) * limit);
}

}  // namespace

// The zeroed src starts with no bytes in its buffer, which makes the library's first read call
// JpegSrcFill.
JpegStreamManager::JpegStreamManager(CDibFile* stream)
    : dest(), src(), progress(), file(stream), buffer(static_cast<JOCTET*>(malloc(kBufferSize))), startOfFile(false)
{
    dest.init_destination = JpegDestInit;
    dest.empty_output_buffer = JpegDestEmptyBuffer;
    dest.term_destination = JpegDestTerm;
    src.init_source = JpegSrcInit;
    src.fill_input_buffer = JpegSrcFill;
    src.skip_input_data = JpegSrcSkip;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = JpegSrcTerm;
    progress.progress_monitor = JpegProgress;
}

JpegStreamManager::~JpegStreamManager() { free(buffer); }

// Call it after jpeg_create_decompress, which clears the record's src and progress. The record
// keeps pointers into this manager, so the manager must outlive its use.
void JpegStreamManager::AttachSource(j_decompress_ptr cinfo)
{
    cinfo->client_data = this;
    cinfo->src = &src;
    cinfo->progress = &progress;
}

void JpegStreamManager::AttachDestination(j_compress_ptr cinfo)
{
    cinfo->client_data = this;
    cinfo->dest = &dest;
    cinfo->progress = &progress;
}

jpeg_error_mgr* JpegInitErrorManager(JpegErrorManager* err, char* lastError)
{
    // Fills in every handler, so the two replacements have to come after it.
    jpeg_std_error(&err->pub);
    err->pub.error_exit = JpegErrorExit;
    err->pub.output_message = JpegOutputMessage;
    err->lastError = lastError;
    return &err->pub;
}
