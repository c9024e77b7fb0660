#include "platform/mfc/controls/CProgressCtrl.h"

const CRuntimeClass CProgressCtrl::kRuntimeClass = RuntimeClassFor<CProgressCtrl, CWnd>("CProgressCtrl");

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"msctls_progress32", nullptr, style, rect, parent, id);
}

void CProgressCtrl::SetRange(short lower, short upper)
{
    SendMessage(PBM_SETRANGE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lower), static_cast<WORD>(upper))));
}

void CProgressCtrl::SetRange32(int lower, int upper)
{
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    PBRANGE range{};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    lower = range.iLow;
    upper = range.iHigh;
}

int CProgressCtrl::SetPos(int position)
{
    return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(position)));
}

int CProgressCtrl::OffsetPos(int delta)
{
    return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta)));
}

int CProgressCtrl::GetPos() const
{
    return static_cast<int>(SendMessage(PBM_GETPOS));
}

BOOL CProgressCtrl::SetMarquee(BOOL on, int interval)
{
    return static_cast<BOOL>(SendMessage(PBM_SETMARQUEE, static_cast<WPARAM>(on), static_cast<LPARAM>(interval)));
}

int CProgressCtrl::SetState(int state)
{
    return static_cast<int>(SendMessage(PBM_SETSTATE, static_cast<WPARAM>(state)));
}

int CProgressCtrl::GetState() const
{
    return static_cast<int>(SendMessage(PBM_GETSTATE));
}
