// LoadImageFile: format by extension, ordinary files through the image
// library, material containers read whole and unscrambled in memory.
#include "ImageLoader.h"
#include "MaterialContainer.h"
#include "imagelib/DibFormat.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

struct ExtensionType {
    const wchar_t* extension;
    int type;
};

const ExtensionType kExtensionTypes[] = {
    {L"bmp", 1},  {L"jpg", 3},  {L"jpeg", 3}, {L"prs", 3},  {L"gif", 2},  {L"png", 4},
    {L"ico", 5},  {L"tiff", 6}, {L"tif", 6},  {L"tga", 7},  {L"pcx", 8},  {L"wbmp", 9},
    {L"wmf", 10}, {L"emf", 10}, {L"jp2", 11}, {L"jpc", 12}, {L"j2c", 12}, {L"j2k", 12},
    {L"pgx", 13}, {L"ras", 15}, {L"pnm", 14}, {L"pgm", 14}, {L"ppm", 14},
    {L"dct", IMAGE_TYPE_MATERIAL}, {L"pfw", IMAGE_TYPE_MATERIAL},
};

// Size of an open file; -1 when it cannot be measured.
long long FileLength(FILE* f)
{
#ifdef _WIN32
    if (_fseeki64(f, 0, SEEK_END) != 0) return -1;
    long long size = _ftelli64(f);
    if (_fseeki64(f, 0, SEEK_SET) != 0) return -1;
#else
    if (fseeko(f, 0, SEEK_END) != 0) return -1;
    long long size = ftello(f);
    if (fseeko(f, 0, SEEK_SET) != 0) return -1;
#endif
    return size;
}

BOOL LoadMaterial(CDibImage* image, const CString& path)
{
    DWORD size = GetFileSizeByPath(path);
    if (size == 0) return FALSE;
    FilePtr file = OpenForReading(path);
    if (!file) return FALSE;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    if (!buffer) return FALSE;
    // A file that changed size since it was measured is not decoded from a partial buffer.
    if (fread(buffer.get(), 1, size, file.get()) != size) return FALSE;

    bool ok;
    switch (UnscrambleMaterial(buffer.get(), size)) {
    case 1:
        ok = image->Decode(buffer.get(), size, kDibPng);
        break;
    case 2:
        ok = image->Decode(buffer.get() + 8, size - 8, kDibPng);
        break;
    default:
        ok = image->Load(path, kDibAnyFormat);
        break;
    }
    return ok && image->IsValid();
}

}  // namespace

int ImageTypeFromExtension(const CString& path)
{
    int dot = path.ReverseFind(L'.');
    CString extension = dot >= 0 ? path.Mid(dot + 1) : path;
    extension.MakeLower();
    for (const ExtensionType& row : kExtensionTypes)
        if (extension == row.extension) return row.type;
    return 0;
}

DWORD GetFileSizeByPath(const CString& path)
{
    FilePtr file = OpenForReading(path);
    if (!file) return 0;
    long long size = FileLength(file.get());
    // A size beyond 32 bits is refused rather than cut to its low part.
    if (size < 0 || size > 0xFFFFFFFFLL) return 0;
    return (DWORD)size;
}

BOOL LoadImageFile(CDibImage* image, const CString& path, int type, int frame)
{
    if (!image || path.IsEmpty() || CheckFileName(path).fault != FileNameFault::kNone) return FALSE;
    if (type == 0) type = ImageTypeFromExtension(path);
    if (frame > 0) image->SetFrame(frame);
    if (type == IMAGE_TYPE_MATERIAL) return LoadMaterial(image, path);
    // A failed load may leave an earlier picture in place: that is not success.
    return image->Load(path, (DWORD)type) && image->IsValid();
}

FilePtr OpenForReading(const CString& path)
{
    // A device's name is not even opened: opening a serial port can wait.
    if (CheckFileName(path).fault != FileNameFault::kNone) return FilePtr();
    return FilePtr(DibOpenFile(path, false));
}
