// Fuzz target of the JPEG-2000 codec (JP2 and code streams): arbitrary bytes through the dispatch as format 11.
#include "DibFormatDetect.h"
#include "DibMemFile.h"
#include "DispatchFuzz.h"
#include "J2kClaims.h"

#include <vector>

namespace {

// A code stream of zeros may claim any picture within the decode budget in a
// few bytes, and decoding that takes its time by design: such inputs are only
// weighed, the rest decoded.
const uint64_t kMostDecodedBytes = 16u << 20;

bool ClaimsALargePicture(const uint8_t* data, size_t size)
{
    std::vector<BYTE> copy(data, data + size);
    CDibMemFile file(copy.empty() ? NULL : copy.data(), (DWORD)copy.size());
    const DWORD family = DetectJ2kFamily(copy.data(), copy.size());
    if (family != 11 && family != 12) return false;
    try {
        const J2kClaims claims = ReadJ2kClaims(&file, family == 12);
        return J2kPacketCount(claims, claims.codestreamBytes) <= claims.codestreamBytes &&
               J2kDecodeBytes(claims) > kMostDecodedBytes;
    } catch (const char*) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (ClaimsALargePicture(data, size)) return 0;
    return dispatchfuzz::Run(data, size, 11, false);
}
