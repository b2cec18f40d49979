// Fuzz target of the JPEG-2000 codec (JP2 and code streams): arbitrary bytes through the dispatch as format 11.
#include "DispatchFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return dispatchfuzz::Run(data, size, 11, false);
}
