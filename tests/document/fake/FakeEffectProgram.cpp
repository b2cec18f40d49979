// A stand-in for the external effect program: reads the hand-off picture of
// the per-user folder on its own drive and writes its negative as the
// result. TULVANE_FAKE_EFFECT=none exits without a result, =broken writes a
// result that is no picture.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<char> ReadAll(const std::wstring& path)
{
    std::vector<char> bytes;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.insert(bytes.end(), buffer, buffer + read);
    CloseHandle(file);
    return bytes;
}

bool WriteExclusive(const std::wstring& path, const std::vector<char>& bytes)
{
    // Nobody may open the result while it is being written.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

}  // namespace

int main()
{
    const char* mode = std::getenv("TULVANE_FAKE_EFFECT");
    if (mode && std::strcmp(mode, "none") == 0) return 0;

    wchar_t self[MAX_PATH] = {0};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring folder = std::wstring(1, self[0]) + L":\\winqzdll";
    if (mode && std::strcmp(mode, "broken") == 0)
        return WriteExclusive(folder + L"\\qzpluspicout.bmp", std::vector<char>(64, 'x')) ? 0 : 1;

    std::vector<char> bytes = ReadAll(folder + L"\\qzpluspic.bmp");
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return 1;
    BITMAPFILEHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.bfOffBits >= bytes.size()) return 1;
    // The test pictures are 24-bit: every stored byte after the header is a channel.
    for (size_t i = header.bfOffBits; i < bytes.size(); ++i) bytes[i] = char(~bytes[i]);
    return WriteExclusive(folder + L"\\qzpluspicout.bmp", bytes) ? 0 : 1;
}
