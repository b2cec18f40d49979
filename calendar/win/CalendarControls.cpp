/*
 * Takes today's date from the local clock and adds unpadded month numbers in ascending order.
 */
#include "CalendarControls.h"

DateFields Today()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay};
}

void FillMonthList(CComboBox& list)
{
    for (int month = 1; month <= 12; ++month) {
        CString item;
        item.Format(L"%d", month);
        list.AddString(item);
    }
}
