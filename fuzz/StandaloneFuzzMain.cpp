// Runs a fuzz target over saved inputs without libFuzzer: each argument is a
// file, or a folder whose files are all run. Used where libFuzzer is not
// available (the windows build, gcc) and to replay corpora and crashes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fprintf(stderr, "cannot read %s\n", path.string().c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A block of exactly the input's size, so that reading past it is caught;
    // like libFuzzer, never a null pointer.
    static const uint8_t kEmpty[1] = {0};
    LLVMFuzzerTestOneInput(bytes.empty() ? kEmpty : bytes.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int ran = 0;
    bool ok = true;
    for (int i = 1; i < argc; i++) {
        const std::filesystem::path arg(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg, ec)) {
                if (!entry.is_regular_file()) continue;
                ok = RunFile(entry.path()) && ok;
                ran++;
            }
        } else {
            ok = RunFile(arg) && ok;
            ran++;
        }
    }
    printf("ran %d input(s)\n", ran);
    return ok ? 0 : 1;
}
