// The system's message box with a path in its text: the box is as wide as
// the longest word it holds, and a path has no space, so its lines are
// broken to stay within the screen; a message that fits is shown as it is.
// Long messages keep each line within the box's text, which the box would
// break anywhere, inside a name, a path or a number too.
#include "FrameworkTestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What the message box of this thread showed, read and closed from a
// thread timer that its loop dispatches.
struct SeenBox {
    RECT rect = {};
    std::wstring text;
    int widestLine = 0;  // in the text's own font
    int textWidth = 0;   // of the box's text control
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
    const HWND textControl = ::GetDlgItem(wnd, 0xFFFF);
    RECT client = {};
    ::GetClientRect(textControl, &client);
    g_seenBox.textWidth = client.right;
    const HDC dc = ::GetDC(textControl);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(textControl, WM_GETFONT, 0, 0)));
    for (size_t start = 0; start <= g_seenBox.text.size();) {
        size_t end = g_seenBox.text.find(L'\n', start);
        if (end == std::wstring::npos) end = g_seenBox.text.size();
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, g_seenBox.text.c_str() + start, int(end - start), &size);
        g_seenBox.widestLine = std::max(g_seenBox.widestLine, int(size.cx));
        start = end + 1;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(textControl, dc);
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

// Long messages of the program are shown in lines within what the box
// gives its text, so that the box breaks none itself: it breaks a line of
// Chinese anywhere, inside a quoted name, a device's name, a path or a
// number with its unit too. Each of those stays on one line.
TEST(MessageBoxTest, LongMessagesKeepTheirLinesWithinTheBoxsText) {
    FileNameCheck device;
    device.fault = FileNameFault::kDevice;
    device.part = L"COM1.jpg";
    FileNameCheck tooLong;
    tooLong.fault = FileNameFault::kPartTooLong;
    tooLong.part = std::wstring(300, L'长').c_str();
    const std::wstring path = L"D:\\我的照片\\2026年夏天\\海边的日落.jpg";
    const struct {
        const char* what;
        std::wstring text;
        std::vector<std::wstring> whole;
    } cases[] = {
        {"a device's name", std::wstring(FileNameFaultText(device)),
         {L"“COM1.jpg”", L"CONIN$", L"CONOUT$", L"COM1\u00A0到\u00A0COM9", L"LPT1\u00A0到\u00A0LPT9"}},
        {"a name too long", std::wstring(FileNameFaultText(tooLong)), {L"300 个字", L"255 个字"}},
        {"a size and its unit",
         L"GIF 图片最大只能是 65535 × 65535 像素，这张是 70000 × 20000 像素。请先缩小图片，或换一种格式保存。",
         {L"65535 × 65535 像素", L"70000 × 20000 像素"}},
        {"a file's path", path + L" 已存在。\n要替换它吗？", {path}},
        {"a quoted path", L"“" + path + L"”已经修改。\n关闭前要保存修改吗？", {L"“" + path + L"”"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_seenBox = SeenBox();
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &CloseBox);
        EXPECT_EQ(IDOK, AfxShowMessageBox(nullptr, c.text.c_str(), L"Tulvane", MB_OK | MB_ICONEXCLAMATION));
        ::KillTimer(nullptr, timer);
        ASSERT_TRUE(g_seenBox.seen) << "no message box";
        const std::string shown = CString(g_seenBox.text.c_str()).ToUtf8();
        EXPECT_EQ(WithoutBreaks(g_seenBox.text), WithoutBreaks(c.text)) << "the text changed";
        EXPECT_LE(g_seenBox.widestLine, g_seenBox.textWidth) << shown;
        for (const std::wstring& word : c.whole)
            EXPECT_NE(g_seenBox.text.find(word), std::wstring::npos) << CString(word.c_str()).ToUtf8() << " in " << shown;
    }
}
