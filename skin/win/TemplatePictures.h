// The bitmaps a dialog template's picture statics load for themselves. The
// statics never free them, so the dialog takes them at initialisation and
// frees them when it goes, after taking each out of its static.
#pragma once

#include "framework/win/AfxGdi.h"
#include "framework/win/AfxWin.h"

#include <list>

class CTemplatePictures {
public:
    CTemplatePictures() = default;
    CTemplatePictures(const CTemplatePictures&) = delete;
    CTemplatePictures& operator=(const CTemplatePictures&) = delete;
    ~CTemplatePictures() { Release(); }

    // Takes the bitmaps shown by `dialog`'s bitmap statics.
    void Adopt(CWnd& dialog);
    // Takes each bitmap out of its static (if still there) and deletes it.
    void Release();

private:
    struct Picture {
        HWND holder = nullptr;
        CBitmap bitmap;
    };
    std::list<Picture> m_pictures;
};
