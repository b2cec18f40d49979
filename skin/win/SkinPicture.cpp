#include "SkinPicture.h"

#include "app/AppFolder.h"

std::unique_ptr<CDibImage> LoadSkinPicture(const wchar_t* name)
{
    auto picture = std::make_unique<CDibImage>();
    const CString path = g_strAppFolder + L"\\data\\images\\" + name;
    picture->Load(path.GetString(), 0);
    return picture;
}
