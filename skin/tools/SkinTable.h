// The table of every picture the skin generator draws: one row a picture
// (where it goes, its file name and format, its size, its frames, its cut
// size, its palette role and the look that draws each frame). Adding a
// picture is adding a row.
#pragma once

#include "Canvas.h"
#include "Palette.h"
#include "Shapes.h"

#include <vector>

enum class Folder {
    Images,     // the program folder's data\images
    Res,        // inputs of the resource script
    Materials,  // the program folder itself (names are paths under it): sample materials, star shapes
};

enum class Format {
    Png,  // 24-bit with alpha
    Bmp,  // 24-bit, no alpha
    Jpg,  // 24-bit, no alpha, lossy
    Ico,  // icon with the sizes kIconSizes
    Cur,  // 32 x 32 cursor with a hotspot
    Prs,     // a material thumbnail: JPEG under the extension "prs"
    Packed,  // a material container holding a PNG with alpha
    PackedOpaque,  // a material container holding a PNG without alpha (a mask: its colours mark its window)
};

constexpr int kIconSizes[] = {16, 32, 48};

// What a look gets for one frame: the canvas is limited to the frame and its
// coordinates start at the frame's top-left corner.
struct LookArgs {
    int frame;   // 0-based index in the strip
    int width;   // of one frame
    int height;
    int cut;     // corner or cap size of its corner cut, which the drawing respects; 0 none
    Tone tone;
};

using Look = void (*)(Canvas& canvas, const LookArgs& args);

struct PictureRow {
    Folder folder;
    const char* name;
    Format format;
    int width, height;  // the whole picture (a strip: all frames); icons: the largest size
    int frames;         // equal frames side by side
    int cut;
    Role role;
    Look look;
    Point hotspot;  // cursors only
};

const std::vector<PictureRow>& PictureTable();

// A sample material folder: its path under the program folder and what its
// "info.ini" says (section "Info": the group title and its button id, 0 none).
struct MaterialFolderRow {
    const char* path;
    const char* name;  // UTF-8
    int buttonId;
};

const std::vector<MaterialFolderRow>& MaterialFolderTable();

// The icons of the left bar's command columns and darkroom grids, each a
// strip of two frames (at rest, hovered): one row an icon, written to
// "data/icons/<folder>/<file>". The darkroom's folder holds grid tiles,
// which show their effect (DarkRoomTiles.h); the others column icons showing
// their glyph.
struct CommandIconRow {
    const char* folder;
    const char* file;
    const char* glyph;  // UTF-8, one character; null for a darkroom tile
};

constexpr const char* kDarkRoomIconFolder = "Digital darkroom";
constexpr int kColumnIconSize = 24;
constexpr int kGridIconWidth = 76, kGridIconHeight = 71;

const std::vector<CommandIconRow>& CommandIconTable();
