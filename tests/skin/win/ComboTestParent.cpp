/*
 * Supplies the test pictures and the recording parent that combo tests compare against.
 * WriteArrowPictures fills a skin folder with solid-colour cells, so a captured pixel tells which
 * cell was drawn. The parent's WindowProc appends to one list in order of arrival, and
 * Notifications and Of filter that list without emptying it.
 */
#include "ComboTestParent.h"

namespace skintest {

void WriteArrowPictures(SkinFolder& folder)
{
    std::vector<uint32_t> backgrounds, arrows;
    for (int i = 0; i < 5; ++i) backgrounds.push_back(BackgroundCell(i)), arrows.push_back(ArrowCell(i));
    folder.WriteStrip("ComboBoxArrorBGImg.png", 18, 18, backgrounds);
    folder.WriteStrip("ComboBoxArrowImg.png", 9, 7, arrows);
    const char* const looks[] = {"Normal", "Down", "Disabled", "Over"};
    // The index ties each name to its colour, so the order of looks matters: "Over" is 3, and its
    // background is (0x90, 0x20 + 0x30 * 3 = 0xB0, 0x40).
    for (int i = 0; i < 4; ++i) {
        folder.WriteStrip((std::string("bg") + looks[i] + ".png").c_str(), 17, 18, {StateBackground(i)});
        folder.WriteStrip((std::string("fg") + looks[i] + ".png").c_str(), 5, 3, {StateArrow(i)});
    }
}

BOOL CRecordingParent::CreateTopLevel(int width, int height)
{
    return CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                    width, height, nullptr, nullptr);
}

std::vector<int> CRecordingParent::Notifications(int id) const
{
    std::vector<int> codes;
    for (const Message& m : received)
        if (m.message == WM_COMMAND && LOWORD(m.wParam) == id) codes.push_back(HIWORD(m.wParam));
    return codes;
}

std::vector<CRecordingParent::Message> CRecordingParent::Of(UINT message) const
{
    std::vector<Message> found;
    for (const Message& m : received)
        if (m.message == message) found.push_back(m);
    return found;
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the base class handles it, and still passed on, so recording does not
    // replace the normal handling.
    if (message == WM_COMMAND || message >= WM_USER) received.push_back({message, wParam, lParam});
    if (message == WM_ERASEBKGND) {
        CRect r;
        GetClientRect(&r);
        HBRUSH brush = ::CreateSolidBrush(RGB(0x33, 0x99, 0x66));
        ::FillRect(HDC(wParam), &r, brush);
        ::DeleteObject(brush);
        return 1;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace skintest
