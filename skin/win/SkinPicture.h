// Skin pictures that a window loads once and owns: read from the program
// folder's "\data\images\". A missing or unreadable file gives an empty
// picture, which every painter draws as nothing. Skin cursors come from the
// resource module that holds cursors.
#pragma once

#include "imagelib/DibImage.h"

#include <windows.h>

#include <memory>

std::unique_ptr<CDibImage> LoadSkinPicture(const wchar_t* name);

// The cursor resource, or null when there is none.
HCURSOR LoadSkinCursor(UINT cursorId);
