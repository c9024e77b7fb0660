#pragma once
// The date-time picker's object: its date, or none when the picker's check box is cleared.
#include "platform/controls/DateTimePickerMessages.h"
#include "platform/mfc/core/CWnd.h"

class CDateTimeCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // A child picker of `parent` (DTS_* and WS_* in `style`).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // GDT_VALID with the date in `time`, GDT_NONE when there is none.
    DWORD GetTime(SYSTEMTIME& time) const;
    // A date sets and checks the picker; null clears it (DTS_SHOWNONE). FALSE for an impossible date.
    BOOL SetTime(const SYSTEMTIME* time);
};
