// Fuzz target of the web replies the program reads: the input is a reply's
// headers; its redirect target is resolved against a fixed address, and its
// text is read as an address and as a content length. A resolved target is
// itself a valid address.
#include "FuzzCheck.h"
#include "app/shell/WebAddress.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string headers(reinterpret_cast<const char*>(data), size);
    WebAddress from;
    FuzzCheck(ParseWebAddress(L"http://example.test:8080/dir/page", from), "the fixed address parses");
    WebAddress target;
    if (RedirectTarget(headers, from, target)) {
        FuzzCheck(target.port >= 1 && target.port <= 65535, "a target's port is in range");
        FuzzCheck(!target.object.IsEmpty() && target.object[0] == L'/', "a target's object starts with /");
    }
    const CString text = CString::FromUtf8(headers);
    WebAddress parsed;
    if (ParseWebAddress(text, parsed)) FuzzCheck(parsed.port >= 1 && parsed.port <= 65535, "a port is in range");
    FuzzCheck(ParseContentLength(text) >= -1, "a content length is a size or -1");
    IsRefusedRemoteName(text);
    return 0;
}
