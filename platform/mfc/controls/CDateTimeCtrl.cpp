/*
 * Creates the date-time picker control and exchanges its date through messages, with the GDT_*
 * flag telling a date from none.
 */
#include "platform/mfc/controls/CDateTimeCtrl.h"

const CRuntimeClass CDateTimeCtrl::kRuntimeClass = RuntimeClassFor<CDateTimeCtrl, CWnd>("CDateTimeCtrl");

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysDateTimePick32", nullptr, style, rect, parent, id);
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME& time) const
{
    // The contents of time count only when the answer is GDT_VALID.
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)));
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* time)
{
    // The flag must agree with the pointer: GDT_NONE goes with the null one.
    const WPARAM flag = time != nullptr ? static_cast<WPARAM>(GDT_VALID) : static_cast<WPARAM>(GDT_NONE);
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(time)));
}
