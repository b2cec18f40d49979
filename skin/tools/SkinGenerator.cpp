// skingen: draws every picture of the skin table into the program folder's
// picture folder, the resource script's input folder and the program
// folder's sample material folders.
// Usage: skingen IMAGES_FOLDER RESOURCE_FOLDER PROGRAM_FOLDER
#include "PictureWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: skingen IMAGES_FOLDER RESOURCE_FOLDER PROGRAM_FOLDER\n");
        return 2;
    }
    std::vector<std::string> errors;
    if (WritePictures(argv[1], argv[2], argv[3], errors)) return 0;
    for (const std::string& e : errors) std::fprintf(stderr, "skingen: %s\n", e.c_str());
    return 1;
}
