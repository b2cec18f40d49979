// The batch JPEG conversion without its window: lists the source folder,
// converts every picture in it into a JPEG copy of quality 95 in the
// destination folder, reduced to the maxima, and reports each picture that
// could not be converted and why. The pictures are converted on worker
// threads within a memory budget; the output is the same as one thread's.
#pragma once

#include "BatchJpegRules.h"
#include "JobRunner.h"
#include "imagectrls/MaterialScan.h"

#include <atomic>
#include <cstddef>
#include <vector>

class DecodeBudget;

// The largest picture file the conversion reads: a larger one, or one that
// grows or never ends while it is read, is refused as too large.
const size_t kMaxConversionFileBytes = size_t(256) << 20;

// What reading a file gave.
enum FileRead {
    FILE_READ,       // the whole file
    FILE_FAILED,     // it could not be opened or read
    FILE_TOO_LARGE,  // it holds more than the reader takes
};

// The file system as the conversion uses it; the listing is FolderLister's.
class ConversionFiles : public FolderLister {
public:
    // The whole file; bytes is empty unless it was read.
    virtual FileRead Read(const CString& path, std::vector<BYTE>& bytes) = 0;
    // Puts the bytes in place of any file at `path` only once they are all
    // written (through a temporary file beside it); false leaves an old file
    // as it was and no partial file behind.
    virtual bool WriteReplacing(const CString& path, const std::vector<BYTE>& bytes) = 0;
};

struct BatchJpegRequest {
    CString source;       // folder paths, with or without a final backslash
    CString destination;
    DWORD maxWidth = 800;
    DWORD maxHeight = 600;
    // A copy whose name is taken in the destination gets a free numbered
    // name ("photo (2).jpg") instead of replacing the file there.
    bool keepExisting = false;
};

// How many copies of the request would take the name of a file already in
// the destination folder (0 when it is the source folder, whose files are
// never replaced, or cannot be listed).
int ExistingCopies(FolderLister& files, const BatchJpegRequest& request);

// Why a picture was not converted.
enum ConversionFault {
    FAULT_UNREADABLE,    // the file could not be opened or read
    FAULT_DAMAGED,       // its data does not decode to a whole picture
    FAULT_TOO_LARGE,     // the picture or its file exceeds the memory a picture may take
    FAULT_NOT_SAVED,     // the copy could not be encoded or written
    FAULT_SOURCE_FILE,   // the copy would replace a file of the source folder
};

struct ConversionProblem {
    CString name;   // the listed file name
    ConversionFault fault;
};

struct ConversionReport {
    bool listed = false;       // the source folder could be listed
    bool stopped = false;      // Stop came before every picture was begun
    int entries = 0;           // listed entries but "." and ".."
    int converted = 0;         // copies written
    std::vector<ConversionProblem> problems;  // in listing order
};

// Memory for pictures decoded at once when the caller names none.
const size_t kDefaultDecodeBudget = size_t(768) << 20;

class BatchJpegConversion {
public:
    BatchJpegConversion(ConversionFiles& files, JobRunner& runner, size_t decodeBudget = kDefaultDecodeBudget);

    // Converts the whole folder; returns when every picture begun is done.
    ConversionReport Run(const BatchJpegRequest& request);
    // From any thread: no further picture is begun.
    void Stop() { m_stop = true; }

    // Progress, readable from any thread while Run works: listed entries
    // done (converted or passed over) out of the listed entries.
    int Finished() const { return m_finished; }
    int Entries() const { return m_entries; }

private:
    struct Item;
    // True when the copy was written; otherwise why not.
    bool ConvertOne(const Item& item, const BatchJpegRequest& request, DecodeBudget& budget,
                    ConversionFault& fault);

    ConversionFiles& m_files;
    JobRunner& m_runner;
    size_t m_budget;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_finished{0};
    std::atomic<int> m_entries{0};
};
