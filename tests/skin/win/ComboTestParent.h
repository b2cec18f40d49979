// A parent window for the combo-looking controls' tests: it paints itself a
// known colour and records every WM_COMMAND and private message it gets, and
// writes the arrow box pictures in known colours, one colour a strip cell.
#pragma once

#include "SkinTestApp.h"

#include "win/TestWindow.h"

#include <vector>

namespace skintest {

// A colour reference as the 0xRRGGBB of captured pixels.
constexpr uint32_t Px(COLORREF c) { return testsupport::Rgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Strip cells: background cell i and arrow cell i.
constexpr uint32_t BackgroundCell(int i) { return testsupport::Rgb(0x10 + 0x30 * i, 0x80, 0x20); }
constexpr uint32_t ArrowCell(int i) { return testsupport::Rgb(0x20, 0x10 + 0x30 * i, 0x90); }
// State pictures: bgNormal, bgDown, bgDisabled, bgOver and the fg ones.
constexpr uint32_t StateBackground(int i) { return testsupport::Rgb(0x90, 0x20 + 0x30 * i, 0x40); }
constexpr uint32_t StateArrow(int i) { return testsupport::Rgb(0x30, 0x40, 0x20 + 0x30 * i); }

void WriteArrowPictures(SkinFolder& folder);

// A skin folder holding the arrow box pictures.
struct ArrowFolder : SkinFolder {
    ArrowFolder() { WriteArrowPictures(*this); }
};

// The owner-drawn drop-down list the combo tests create, and the same as a
// tab stop.
constexpr DWORD kDropList = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kTabStopDropList = kDropList | WS_TABSTOP;

class CRecordingParent : public CWnd {
public:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> received;

    BOOL CreateTopLevel(int width, int height);
    // The WM_COMMAND notification codes received from a control id.
    std::vector<int> Notifications(int id) const;
    std::vector<Message> Of(UINT message) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace skintest
