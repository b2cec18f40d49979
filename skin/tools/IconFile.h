// Icon (.ico) and cursor (.cur) files of several pictures. The image
// library's icon writer encodes each picture as a one-entry file; this joins
// their entries and bodies under one directory. A cursor has type 2 and
// holds its hotspot where an icon entry holds planes and bit count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CDibImage;

struct IconPicture {
    CDibImage* image;
    int hotX = 0, hotY = 0;  // cursors only
};

enum class IconKind { Icon = 1, Cursor = 2 };

// The whole file in memory; false with a reason in `error`.
bool BuildIconFile(const std::vector<IconPicture>& pictures, IconKind kind, std::vector<uint8_t>& file, std::string& error);
