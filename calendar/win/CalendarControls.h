// What the calendar panel and the special-dates editor share: today's
// local date and the month list's items "1" .. "12".
#pragma once

#include "calendar/SpecialDates.h"

#include "framework/win/AfxCtrl.h"

DateParts Today();
void FillMonthList(CComboBox& list);
