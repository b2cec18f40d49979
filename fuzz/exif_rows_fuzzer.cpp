// Fuzz target of the EXIF rows of the information page and the EXIF dialog:
// the input is a text-table pattern (up to the first zero byte, as UTF-8),
// then the head of a JPEG stream. The camera record read from the stream is
// formatted into the dialog's rows and the page's summary lines with that
// pattern standing for every text of the table, as a damaged or hostile
// LANG.ini would give it.
#include "FuzzCheck.h"
#include "app/shell/ExifRows.h"
#include "imagelib/DibMemFile.h"
#include "imagelib/ExifRecord.h"
#include "sidebars/InfoPageRules.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* zero = static_cast<const uint8_t*>(memchr(data, 0, size));
    const size_t patternBytes = zero ? size_t(zero - data) : size;
    const CString pattern = CString::FromUtf8(reinterpret_cast<const char*>(data), int(patternBytes));
    // The stream lives in a block of exactly its size so that reads past it are caught.
    std::vector<BYTE> stream(data + std::min(size, patternBytes + 1), data + size);

    ExifRecord exif = ExifRecord();
    {
        CDibMemFile file(stream.empty() ? nullptr : stream.data(), DWORD(stream.size()));
        CExifReader reader(&exif);
        reader.ReadSections(&file);
    }
    exif.thumbnail = nullptr;  // gone with the reader

    const auto text = [&](const wchar_t*) { return pattern; };
    const std::vector<ExifRow> rows = BuildExifRows(exif, text);
    const CString all = ExifRowsText(rows);
    size_t expected = 0;
    for (const ExifRow& row : rows) expected += size_t(row.name.GetLength() + row.value.GetLength()) + 3;
    FuzzCheck(size_t(all.GetLength()) == expected, "the clipboard text is every row's name, tab, value and line end");
    for (const int height : {0, infopage::kNarrowPage, 1000}) {
        const std::vector<CString> lines = ExifSummaryLines(exif, height, text);
        FuzzCheck(lines.size() >= 4 && lines.size() <= 5, "the summary has four or five lines");
    }
    return 0;
}
