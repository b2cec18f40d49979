// The image library's English reasons for a failed read or write, as the
// keys of the reasons the user reads: the readers' and writers' own texts
// and those of the libraries under them.
#include "document/FailureReasons.h"

#include <gtest/gtest.h>

namespace {

// Runs one table of library texts through both key functions, so a text that arises only while
// saving is still checked on the read side. Similar wordings are there on purpose: "Can't save a
// picture this large as TGA" must give FileReason8, while "Can't save this image as WBMP" gives
// FileReason9, so matching on the shared opening words would fail.
TEST(FailureReasons, EachLibraryTextGivesTheReasonItMeans)
{
    const struct {
        const char* text;
        // The read and write keys differ in just three rows, such as "Corrupted TIFF file!", which
        // gives FileReason2 on reading but FileReason9 on writing.
        const wchar_t* read;
        const wchar_t* write;
    } cases[] = {
        {"Icon file is truncated", L"FileReason1", L"FileReason1"},
        {"GIF file is truncated", L"FileReason1", L"FileReason1"},
        {"Premature end of JPEG file", L"FileReason1", L"FileReason1"},
        {"Read Error", L"FileReason1", L"FileReason1"},
        {"Corrupted TIFF file!", L"FileReason2", L"FileReason9"},
        {"error: cannot load image data", L"FileReason2", L"FileReason9"},
        {"", L"FileReason2", L"FileReason9"},
        {"Not an icon file", L"FileReason3", L"FileReason3"},
        {"Not a JPEG file: starts with 0x6e 0x6f", L"FileReason3", L"FileReason3"},
        {"Decode: Unknown or wrong format", L"FileReason3", L"FileReason3"},
        {"compression type not supported", L"FileReason4", L"FileReason4"},
        {"Unsupported icon bit depth", L"FileReason4", L"FileReason4"},
        {"Can't handle more than 4 planes", L"FileReason4", L"FileReason4"},
        {"CDibImage::Create can't allocate memory", L"FileReason5", L"FileReason5"},
        {"DIBIMAGE_MAX_MEMORY exceeded", L"FileReason5", L"FileReason5"},
        {"error: cannot allocate memory", L"FileReason5", L"FileReason5"},
        {"GIF frame not found", L"FileReason6", L"FileReason6"},
        {"GIF frame has no pixels", L"FileReason6", L"FileReason6"},
        {"Error: page not present in TIFF file", L"FileReason6", L"FileReason6"},
        {"Cancelled", L"FileReason7", L"FileReason7"},
        {"Can't save a picture this large as TGA", L"FileReason8", L"FileReason8"},
        {"PGX can save only GrayScale images", L"FileReason9", L"FileReason9"},
        {"multipage GIF, frames must have a palette", L"FileReason9", L"FileReason9"},
        {"Can't save this image as WBMP", L"FileReason9", L"FileReason9"},
        {"Write Error in GIF file", L"FileReason10", L"FileReason10"},
        {"Error saving TIFF file", L"FileReason10", L"FileReason10"},
        {"Can't create the file", L"FileReason10", L"FileReason10"},
    };
    for (const auto& c : cases) {
        // Rows share the two checks below, so the trace is what names the failing text in the
        // output.
        SCOPED_TRACE(c.text);
        // Compares the characters, not the pointers. A mismatch doesn't end the test, so the write
        // key and the remaining rows are still checked.
        EXPECT_STREQ(c.read, ReadFailureKey(CString(c.text)));
        EXPECT_STREQ(c.write, WriteFailureKey(CString(c.text)));
    }
}

}  // namespace
