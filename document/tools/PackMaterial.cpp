// pack_material: writes a picture file as a material container.
//   pack_material [-k 1|2] input output
// A PNG input is packed byte for byte; any other picture the image library
// reads is converted to PNG first. Kind 2 (enciphered segments) is the default.
#include "MaterialContainerWriter.h"
#include "DibFormat.h"
#include "DibImage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Appends to `bytes` in blocks of up to 64 KB. fread returns 0 both at the end and on an error, so
// ferror decides which it was.
bool ReadFile(const char* path, std::vector<BYTE>& bytes)
{
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    BYTE block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

bool WriteFile(const char* path, const std::vector<BYTE>& bytes)
{
    FILE* f = fopen(path, "wb");
    if (!f) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // too, as buffered bytes may fail to be written only then.
    return fclose(f) == 0 && ok;
}

bool IsPng(const std::vector<BYTE>& bytes)
{
    static const BYTE signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && memcmp(bytes.data(), signature, 8) == 0;
}

// Replaces `bytes` with the PNG form of the picture they hold; on failure they stay unchanged and
// the reason goes to stderr.
bool ConvertToPng(std::vector<BYTE>& bytes)
{
    CDibImage image;
    if (!image.Decode(bytes.data(), (DWORD)bytes.size(), 0) || !image.IsValid()) {
        fprintf(stderr, "pack_material: cannot read the picture: %s\n", image.GetLastError());
        return false;
    }
    BYTE* png = NULL;
    LONG size = 0;
    if (!image.Encode(png, size, kDibPng)) {
        fprintf(stderr, "pack_material: cannot write PNG: %s\n", image.GetLastError());
        return false;
    }
    bytes.assign(png, png + size);
    // The encoded buffer belongs to the caller and is released with free once copied.
    free(png);
    return true;
}

int Usage()
{
    fprintf(stderr, "usage: pack_material [-k 1|2] input output\n");
    // Exit status 2 marks a wrong command line; failures to read, convert or write give 1.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    int kind = 2;
    int arg = 1;
    // The option counts only in first place with both paths after it; `arg` then moves from 1 to
    // 3, the index of the input path.
    if (argc == 5 && strcmp(argv[1], "-k") == 0) {
        kind = atoi(argv[2]);
        arg = 3;
    } else if (argc != 3) {
        return Usage();
    }
    // Also catches a -k value that is no number, for which atoi gives 0.
    if (kind != 1 && kind != 2) return Usage();

    std::vector<BYTE> bytes;
    if (!ReadFile(argv[arg], bytes)) {
        fprintf(stderr, "pack_material: cannot read %s\n", argv[arg]);
        return 1;
    }
    if (!IsPng(bytes) && !ConvertToPng(bytes)) return 1;
    std::vector<BYTE> packed = PackMaterial(bytes, kind);
    // An empty result is tested first, so the output file is not opened, and an existing one not
    // cut to nothing, when packing failed.
    if (packed.empty() || !WriteFile(argv[arg + 1], packed)) {
        fprintf(stderr, "pack_material: cannot write %s\n", argv[arg + 1]);
        return 1;
    }
    return 0;
}
