/*
 * Loads skin pictures from the image folder under the application folder, and cursors from the
 * module resources.
 */
#include "SkinPicture.h"

#include "app/AppFolder.h"
#include "framework/win/AfxApp.h"
#include "imagelib/DibFormat.h"

std::unique_ptr<CDibImage> LoadSkinPicture(const wchar_t* name)
{
    auto picture = std::make_unique<CDibImage>();
    const CString path = g_strAppFolder + L"\\data\\images\\" + name;
    // The result is not checked: the returned pointer is non-null even when loading fails, so
    // testing it tells a caller nothing.
    picture->Load(path.GetString(), kDibAnyFormat);
    return picture;
}

HCURSOR LoadSkinCursor(UINT cursorId)
{
    LPCWSTR name = MAKEINTRESOURCEW(cursorId);
    return ::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
}
