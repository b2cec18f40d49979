// Fuzz target of the ICO codec: the first two icons, then the first written
// and read back.
#include "DibImageICO.h"
#include "OwnCodecFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDibImageICO second;
    ownfuzz::Decode(second, data, size, 1);
    CDibImageICO ico;
    if (ownfuzz::Decode(ico, data, size, 0)) ownfuzz::RoundTrip<CDibImageICO>(ico, false);
    return 0;
}
