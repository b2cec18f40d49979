// The system's message box with a path in its text: the box is as wide as
// the longest word it holds, and a path has no space, so its lines are
// broken to stay within the screen; a message that fits is shown as it is.
#include "FrameworkTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// What the message box of this thread showed, read and closed from a
// thread timer that its loop dispatches.
struct SeenBox {
    RECT rect = {};
    std::wstring text;
    bool seen = false;
};
SeenBox g_seenBox;

BOOL CALLBACK ReadBox(HWND wnd, LPARAM)
{
    wchar_t cls[16] = {};
    ::GetClassNameW(wnd, cls, 16);
    if (!::IsWindowVisible(wnd) || lstrcmpW(cls, L"#32770") != 0) return TRUE;
    ::GetWindowRect(wnd, &g_seenBox.rect);
    wchar_t text[2048] = {};
    ::GetDlgItemTextW(wnd, 0xFFFF, text, 2048);
    g_seenBox.text = text;
    g_seenBox.seen = true;
    ::PostMessageW(wnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK CloseBox(HWND, UINT, UINT_PTR, DWORD)
{
    if (!g_seenBox.seen) ::EnumThreadWindows(::GetCurrentThreadId(), &ReadBox, 0);
}

std::wstring WithoutBreaks(std::wstring text)
{
    text.erase(std::remove(text.begin(), text.end(), L'\n'), text.end());
    return text;
}

}  // namespace

TEST(MessageBoxTest, AMessageWithALongPathStaysWithinTheScreen) {
    const std::wstring path = L"C:\\" + std::wstring(120, L'n') + L"\\" + std::wstring(134, L'm') + L".clv";
    const struct {
        const char* what;
        std::wstring text;
        bool broken;
    } cases[] = {
        {"a path of 259 characters", L"无法写入文件：\n" + path, true},
        {"a message that fits", L"无法写入文件：\nC:\\a\\b.clv", false},
    };
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_seenBox = SeenBox();
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &CloseBox);
        EXPECT_EQ(IDOK, AfxShowMessageBox(nullptr, c.text.c_str(), L"Tulvane", MB_OK));
        ::KillTimer(nullptr, timer);
        ASSERT_TRUE(g_seenBox.seen) << "no message box";
        EXPECT_LE(g_seenBox.rect.right - g_seenBox.rect.left, screenWidth);
        EXPECT_EQ(WithoutBreaks(g_seenBox.text), WithoutBreaks(c.text)) << "the text changed";
        EXPECT_EQ(g_seenBox.text != c.text, c.broken);
    }
}
