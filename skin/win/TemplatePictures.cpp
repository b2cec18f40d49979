/*
 * Collects the bitmaps of a dialog's direct child statics and later frees them. Adopt adds to the
 * list and Release empties it, so a second Release does nothing.
 */
#include "TemplatePictures.h"

namespace {

bool IsBitmapStatic(HWND wnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(wnd, name, 16);
    return ::lstrcmpiW(name, L"Static") == 0 && (::GetWindowLongW(wnd, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP;
}

}  // namespace

void CTemplatePictures::Adopt(CWnd& dialog)
{
    for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!IsBitmapStatic(child)) continue;
        const auto bitmap = reinterpret_cast<HBITMAP>(::SendMessageW(child, STM_GETIMAGE, IMAGE_BITMAP, 0));
        if (!bitmap) continue;
        Picture& picture = m_pictures.emplace_back();
        picture.holder = child;
        picture.bitmap.Attach(bitmap);
    }
}

void CTemplatePictures::Release()
{
    // The handle leaves the static before clear() deletes the bitmap, so no static draws a deleted
    // one.
    for (Picture& picture : m_pictures)
        if (::IsWindow(picture.holder)) ::SendMessageW(picture.holder, STM_SETIMAGE, IMAGE_BITMAP, 0);
    m_pictures.clear();
}
