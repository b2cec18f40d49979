// Fuzz target of the WBMP codec: arbitrary bytes through the dispatch as format 9.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 9, true);
}
