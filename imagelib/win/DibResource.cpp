// CDibImage::LoadResource: a picture kept as a resource of a module.
#include "DibImage.h"
#include "DibMemFile.h"
#include "DibReader.h"

bool CDibImage::LoadResource(HRSRC res, DWORD type, HMODULE module)
{
    const DWORD size = ::SizeofResource(module, res);
    HGLOBAL loaded = ::LoadResource(module, res);
    if (!loaded) {
        CopyErrorText(info.lastError, "Unable to load resource!");
        return false;
    }
    BYTE* bytes = static_cast<BYTE*>(::LockResource(loaded));
    if (!bytes) return false;
    // The resource stays mapped with its module: the stream only reads it.
    CDibMemFile stream(bytes, size);
    return Decode(&stream, type);
}
