// What the calendar panel and the special-dates editor share: today's
// local date and the month list's items "1" .. "12".
#pragma once

#include "calendar/DateNotes.h"

#include "framework/win/AfxCtrl.h"

DateFields Today();
void FillMonthList(CComboBox& list);
