/*
 * Turns the rows of the skin tables into files: a row is checked, its frames are drawn side by
 * side on one canvas, and the result is saved directly, built into an icon or cursor, or packed
 * into a material container. Helpers report trouble by throwing Failure. Attempt turns that into a
 * line of the error list, so a bad row does not stop the rows after it, while DrawPicture hands
 * the reason back to its caller. Folders are made before anything is drawn into them.
 */
#include "PictureWriter.h"

#include "DarkRoomTiles.h"
#include "IconFile.h"
#include "Looks.h"
#include "Utf16Text.h"

#include "document/MaterialContainerWriter.h"
#include "imagelib/DibImage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr DWORD kBmpFormat = 1, kJpegFormat = 3, kPngFormat = 4;
constexpr int kContainerKind = 2;

// Bitmaps and JPEGs (material thumbnails are JPEGs too) carry no alpha.
bool HasAlpha(Format format)
{
    // Formats without alpha are listed by exclusion, so a format added to the enum counts as
    // having alpha until it is named here.
    return format != Format::Bmp && format != Format::Jpg && format != Format::Prs && format != Format::PackedOpaque;
}

DWORD FileType(Format format)
{
    // Prs is saved as a JPEG, and whatever is neither bitmap nor JPEG falls through to PNG.
    return format == Format::Bmp ? kBmpFormat : format == Format::Jpg || format == Format::Prs ? kJpegFormat : kPngFormat;
}

// Not derived from std::exception, so a handler has to name it. The text leaves out the path,
// which Attempt puts in front.
struct Failure {
    std::string text;
};

// Draws at the size asked for, which for icons differs from the row's own. The width should be a
// multiple of the frame count: 90 pixels for 4 frames gives frames of 22 and leaves the last 2
// columns undrawn.
std::unique_ptr<CDibImage> Draw(const PictureRow& row, int width, int height)
{
    Canvas canvas(width, height);
    const int frameWidth = width / row.frames;
    for (int f = 0; f < row.frames; f++) {
        canvas.SetFrame(f * frameWidth, 0, frameWidth, height);
        row.look(canvas, LookArgs{f, frameWidth, height, row.cut, ToneOf(row.role)});
    }
    canvas.Whole();
    auto image = std::make_unique<CDibImage>();
    if (!canvas.ToImage(*image, HasAlpha(row.format))) throw Failure{"cannot make the picture"};
    return image;
}

void CheckRow(const PictureRow& row)
{
    // The frame count is tested before the remainder is taken, so zero frames never reach the
    // division. A width of 88 with 4 frames passes at 22 each; 90 is refused.
    if (row.width <= 0 || row.height <= 0 || row.frames <= 0 || row.width % row.frames != 0)
        throw Failure{"the width must hold the frames in equal whole pixels"};
    // The cut is taken from both sides and at least one pixel must remain: in a frame 20 wide a
    // cut of 9 leaves 2, while 10 is refused.
    if (row.cut * 2 >= row.width / row.frames || row.cut * 2 >= row.height)
        throw Failure{"the cut leaves no middle to stretch"};
    if ((row.format == Format::Ico || row.format == Format::Cur) && (row.width != row.height || row.frames != 1))
        throw Failure{"an icon or cursor is one square picture"};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw Failure{"cannot create the file"};
    // The result is kept instead of thrown at once, so that the file is closed after a short write
    // too. Buffered bytes may reach the disk only in fclose, so its result counts as well.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0 || !written) throw Failure{"cannot write the file"};
}

void WriteIcon(const PictureRow& row, const std::string& path)
{
    // Owns the pictures that the entries of `pictures` point to, so it must live until
    // BuildIconFile returns. Growing the vector moves only the owning pointers, not the pictures,
    // and the raw pointers stay valid.
    std::vector<std::unique_ptr<CDibImage>> images;
    std::vector<IconPicture> pictures;
    if (row.format == Format::Cur) {
        images.push_back(Draw(row, row.width, row.height));
        pictures.push_back({images.back().get(), int(row.hotspot.x), int(row.hotspot.y)});
    } else {
        // Each size is drawn afresh by the look instead of being scaled from one picture; the
        // row's own width and height are not used here.
        for (int size : kIconSizes) {
            images.push_back(Draw(row, size, size));
            pictures.push_back({images.back().get()});
        }
    }
    std::vector<uint8_t> file;
    std::string error;
    if (!BuildIconFile(pictures, row.format == Format::Cur ? IconKind::Cursor : IconKind::Icon, file, error))
        throw Failure{error};
    WriteBytes(path, file);
}

// The picture as PNG (with alpha when its format has it) packed into a
// material container.
void WriteMaterial(const PictureRow& row, const std::string& path)
{
    std::unique_ptr<CDibImage> image = Draw(row, row.width, row.height);
    BYTE* png = nullptr;
    LONG size = 0;
    if (!image->Encode(png, size, kPngFormat)) throw Failure{std::string("cannot encode: ") + image->GetLastError()};
    // The encoder's buffer is copied and then released with free, so nothing after this may use
    // `png`.
    const std::vector<BYTE> bytes(png, png + size);
    std::free(png);
    const std::vector<BYTE> container = PackMaterial(bytes, kContainerKind);
    if (container.empty()) throw Failure{"cannot pack the picture"};
    WriteBytes(path, container);
}

void WritePicture(const PictureRow& row, const std::string& path)
{
    // Must come before any drawing, because Draw divides by the frame count.
    CheckRow(row);
    if (row.format == Format::Ico || row.format == Format::Cur) {
        WriteIcon(row, path);
        return;
    }
    // Icons and packed pictures leave before the plain save below, whose file type can only be
    // bitmap, JPEG or PNG.
    if (row.format == Format::Packed || row.format == Format::PackedOpaque) {
        WriteMaterial(row, path);
        return;
    }
    std::unique_ptr<CDibImage> image = Draw(row, row.width, row.height);
    if (!image->Save(path.c_str(), FileType(row.format)))
        throw Failure{std::string("cannot save: ") + image->GetLastError()};
}

// A command icon: two frames side by side, at rest and hovered; a darkroom
// tile shows its effect's preview instead of a glyph.
void WriteCommandIcon(const CommandIconRow& row, const std::string& path)
{
    CDibImage image;
    // A darkroom tile has its own size and its own drawing function; other folders get a square
    // glyph icon. Both end in the same PNG save.
    if (std::string(row.folder) == kDarkRoomIconFolder) {
        std::string error;
        if (!DrawDarkRoomTile(row.file, kGridIconWidth, kGridIconHeight, image, error)) throw Failure{error};
    } else {
        Canvas canvas(2 * kColumnIconSize, kColumnIconSize);
        for (int f = 0; f < 2; ++f) {
            canvas.SetFrame(f * kColumnIconSize, 0, kColumnIconSize, kColumnIconSize);
            look::CommandIcon(canvas, f, kColumnIconSize, kColumnIconSize, row.glyph);
        }
        canvas.Whole();
        if (!canvas.ToImage(image, true)) throw Failure{"cannot make the picture"};
    }
    if (!image.Save(path.c_str(), kPngFormat)) throw Failure{std::string("cannot save: ") + image.GetLastError()};
}

void WriteMaterialInfo(const MaterialFolderRow& row, const std::string& path)
{
    // A row named Wood with button 12 gives the lines "[Info]", "name=Wood" and "btnID=12", each
    // ended by a bare line feed before the conversion to UTF-16.
    const std::string text = std::string("[Info]\nname=") + row.name + "\nbtnID=" + std::to_string(row.buttonId) + "\n";
    std::vector<uint8_t> bytes;
    std::string error;
    if (!Utf8ToUtf16Text(text, bytes, error)) throw Failure{error};
    WriteBytes(path, bytes);
}

std::string FolderOf(const PictureRow& row, const std::string& images, const std::string& res, const std::string& program)
{
    // Any folder other than Images and Res lands under the program folder.
    switch (row.folder) {
    case Folder::Images: return images;
    case Folder::Res: return res;
    default: return program;
    }
}

// Runs write(); a failure becomes a line in `errors` naming the path.
// True when it wrote.
template <class Write>
bool Attempt(const std::string& path, std::vector<std::string>& errors, Write write)
{
    // Only these two kinds of exception are turned into lines. Others, such as running out of
    // memory, pass through and end the whole run.
    try {
        write();
        return true;
    } catch (const Failure& f) {
        errors.push_back(path + ": " + f.text);
    } catch (const std::filesystem::filesystem_error& e) {
        errors.push_back(path + ": " + e.what());
    }
    return false;
}

}  // namespace

std::unique_ptr<CDibImage> DrawPicture(const PictureRow& row, int width, int height, std::string& error)
{
    try {
        // Checks the row's own size, not the width and height passed in, so those are the caller's
        // to keep sensible. `error` is left untouched on success.
        CheckRow(row);
        return Draw(row, width, height);
    } catch (const Failure& f) {
        error = f.text;
        return nullptr;
    }
}

bool WriteTableRow(const PictureRow& row, const std::string& imagesFolder, const std::string& resFolder,
                   const std::string& programFolder, std::vector<std::string>& errors)
{
    // The name may hold subfolders, since the parent of the whole path is what gets created.
    const std::string path = FolderOf(row, imagesFolder, resFolder, programFolder) + "/" + row.name;
    return Attempt(path, errors, [&] {
        // First, so that a folder that cannot be made costs no drawing.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WritePicture(row, path);
    });
}

bool WriteCommandIcons(const std::string& programFolder, std::vector<std::string>& errors)
{
    // Success is judged by whether the list grew during this call, so lines left by earlier calls
    // do not count against it.
    const size_t before = errors.size();
    for (const CommandIconRow& row : CommandIconTable()) {
        const std::filesystem::path folder = std::filesystem::path(programFolder) / "data" / "icons" / row.folder;
        const std::string path = (folder / row.file).string();
        Attempt(path, errors, [&] {
            std::filesystem::create_directories(folder);
            WriteCommandIcon(row, path);
        });
    }
    return errors.size() == before;
}

bool WriteMaterialFolderInfo(const std::string& programFolder, std::vector<std::string>& errors)
{
    const size_t before = errors.size();
    for (const MaterialFolderRow& row : MaterialFolderTable()) {
        const std::filesystem::path folder = std::filesystem::path(programFolder) / row.path;
        const std::string path = (folder / "info.ini").string();
        Attempt(path, errors, [&] {
            std::filesystem::create_directories(folder);
            WriteMaterialInfo(row, path);
        });
    }
    return errors.size() == before;
}

bool WritePictures(const std::string& imagesFolder, const std::string& resFolder, const std::string& programFolder,
                   std::vector<std::string>& errors)
{
    const size_t before = errors.size();
    // The results are ignored on purpose: each step runs whatever failed before it, and the list's
    // length decides at the end.
    for (const PictureRow& row : PictureTable()) WriteTableRow(row, imagesFolder, resFolder, programFolder, errors);
    WriteCommandIcons(programFolder, errors);
    WriteMaterialFolderInfo(programFolder, errors);
    return errors.size() == before;
}
