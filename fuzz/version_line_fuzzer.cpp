// Fuzz target of the version files' first line: arbitrary bytes give a line
// without a line end, and the number it starts with.
#include "FuzzCheck.h"
#include "app/FirstLine.h"
#include "app/WholeNumber.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<BYTE> input(data, data + size);
    const CString line = FirstTextLine(input.empty() ? nullptr : input.data(), input.size());
    FuzzCheck(line.FindOneOf(L"\r\n") < 0, "the line has no line end");
    LeadingNumber(line);
    return 0;
}
