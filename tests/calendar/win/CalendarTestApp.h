// The calendar tests' surroundings under Wine: the application object, the
// program folder this build wrote (skins, texts), GDI+ for the run, and a
// host window with a calendar window in it over a solid photo.
#pragma once

#include "calendar/win/CalendarWnd.h"
#include "imagelib/DibImage.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace calendartest {

// A photo of one colour.
CDibImage SolidPhoto(DWORD width, DWORD height, COLORREF colour);

// An overlapped window holding one calendar window over its whole client.
class CCalendarHost : public CWnd {
public:
    CCalendarHost() = default;
    ~CCalendarHost() override;
    bool Open(int clientWidth, int clientHeight, CDibImage* photo);
    CCalendarWnd& Calendar() { return m_calendar; }
    // Repaints the calendar and captures its client area.
    testsupport::Capture Shot();

private:
    CCalendarWnd m_calendar;
};

}  // namespace calendartest
