// texttoutf16: copies a UTF-8 text file as UTF-16LE with a byte-order mark
// (the program folder's INI files). Usage: texttoutf16 INPUT OUTPUT
#include "Utf16Text.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: texttoutf16 INPUT OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "texttoutf16: %s: cannot read\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> out;
    std::string error;
    if (!Utf8ToUtf16Text(text, out, error)) {
        std::fprintf(stderr, "texttoutf16: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "texttoutf16: %s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
