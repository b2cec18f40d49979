// Fuzz target of the companion program's picture list: the input is a folder
// listing (names separated by zero bytes); the list never exceeds its
// capacity and every entry is a file of the folder.
#include "FuzzCheck.h"
#include "app/shell/CompanionBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<CString> files;
    std::string name;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            files.push_back(CString::FromUtf8(name));
            name.clear();
        } else {
            name += char(data[i]);
        }
    }
    FuzzCheck(CompanionBufferFolder(files.front()).IsEmpty() == files.front().IsEmpty(),
              "a buffer folder exactly when the Windows folder is known");
    const std::vector<CompanionBufferEntry> entries = CompanionBufferEntries(L"C:\\buffer", files);
    FuzzCheck(entries.size() <= size_t(kCompanionListCapacity), "the list holds at most its capacity");
    for (const CompanionBufferEntry& e : entries) {
        FuzzCheck(e.path.Left(9) == L"C:\\buffer", "entries are files of the folder");
        FuzzCheck(e.name == CompanionPictureName(e.path), "an entry is named by its path");
    }
    return 0;
}
