#include "PanelSteps.h"

#include "driver/ScreenCapture.h"

#include <utility>

namespace e2e {

std::string Narrow(const std::wstring& text)
{
    std::string narrow(text.size() * 3, '\0');
    narrow.resize(size_t(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &narrow[0], int(narrow.size()), nullptr, nullptr)));
    return narrow;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

HWND ShownPanel(HWND view)
{
    HWND panel = FindWindowExW(view, nullptr, L"#32770", nullptr);
    return panel && IsWindowVisible(panel) ? panel : nullptr;
}

bool WaitToSettle(HWND window, int rounds)
{
    testsupport::Capture shot = CaptureWindow(window);
    return testsupport::PumpUntil(
        [&] {
            testsupport::Capture next = CaptureWindow(window);
            const bool settled = next.width == shot.width && next.height == shot.height && next.pixels == shot.pixels;
            shot = std::move(next);
            return settled;
        },
        rounds);
}

}  // namespace e2e
