// Fuzz target of the TIFF codec: arbitrary bytes through the dispatch as
// format 6 (the first page; frames_fuzzer reads the others).
#include "DispatchFuzz.h"
#include "TiffFaxGuard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (tifffuzz::ClaimsALargeFaxPage(data, size, 0)) return 0;
    return dispatchfuzz::Run(data, size, 6, false);
}
