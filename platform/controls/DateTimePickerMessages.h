#pragma once
// The date-time picker's styles, messages and notification.
#include "platform/base/SystemTime.h"
#include "platform/window/ControlMessages.h"

inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;   // the default: the locale's short date
inline constexpr DWORD DTS_UPDOWN = 0x0001;            // an up-down control steps the field
inline constexpr DWORD DTS_SHOWNONE = 0x0002;          // a check box: unchecked means no date

inline constexpr UINT DTM_FIRST = 0x1000;
inline constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
inline constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;

// What DTM_GETSYSTEMTIME answers and DTM_SETSYSTEMTIME takes in wParam.
inline constexpr LRESULT GDT_ERROR = -1;
inline constexpr LRESULT GDT_VALID = 0;
inline constexpr LRESULT GDT_NONE = 1;

// Sent on every change the user makes, with the date (or none).
inline constexpr UINT DTN_FIRST2 = static_cast<UINT>(-753);
inline constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;   // GDT_VALID or GDT_NONE
    SYSTEMTIME st;
};
