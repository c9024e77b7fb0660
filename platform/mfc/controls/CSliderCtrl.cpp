#include "platform/mfc/controls/CSliderCtrl.h"

const CRuntimeClass CSliderCtrl::kRuntimeClass = RuntimeClassFor<CSliderCtrl, CWnd>("CSliderCtrl");

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"msctls_trackbar32", nullptr, style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    // Both ends as 32-bit values: TBM_SETRANGE would cut them to 16 bits. The end that keeps
    // the range in order goes first, so that the trackbar never sees the ends crossed.
    if (minimum > GetRangeMax()) {
        SendMessage(TBM_SETRANGEMAX, FALSE, static_cast<LPARAM>(maximum));
        SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), static_cast<LPARAM>(minimum));
    } else {
        SendMessage(TBM_SETRANGEMIN, FALSE, static_cast<LPARAM>(minimum));
        SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), static_cast<LPARAM>(maximum));
    }
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw)
{
    SendMessage(TBM_SETRANGEMIN, static_cast<WPARAM>(redraw), static_cast<LPARAM>(minimum));
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw)
{
    SendMessage(TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), static_cast<LPARAM>(maximum));
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const
{
    minimum = GetRangeMin();
    maximum = GetRangeMax();
}

int CSliderCtrl::GetRangeMin() const
{
    return static_cast<int>(SendMessage(TBM_GETRANGEMIN));
}

int CSliderCtrl::GetRangeMax() const
{
    return static_cast<int>(SendMessage(TBM_GETRANGEMAX));
}

void CSliderCtrl::SetPos(int position)
{
    SendMessage(TBM_SETPOS, TRUE, static_cast<LPARAM>(position));
}

int CSliderCtrl::GetPos() const
{
    return static_cast<int>(SendMessage(TBM_GETPOS));
}

int CSliderCtrl::SetPageSize(int size)
{
    return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, static_cast<LPARAM>(size)));
}

int CSliderCtrl::GetPageSize() const
{
    return static_cast<int>(SendMessage(TBM_GETPAGESIZE));
}

int CSliderCtrl::SetLineSize(int size)
{
    return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, static_cast<LPARAM>(size)));
}

int CSliderCtrl::GetLineSize() const
{
    return static_cast<int>(SendMessage(TBM_GETLINESIZE));
}

void CSliderCtrl::SetThumbLength(int length)
{
    SendMessage(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(length));
}

int CSliderCtrl::GetThumbLength() const
{
    return static_cast<int>(SendMessage(TBM_GETTHUMBLENGTH));
}

void CSliderCtrl::GetThumbRect(RECT* rect) const
{
    SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(rect));
}

void CSliderCtrl::GetChannelRect(RECT* rect) const
{
    SendMessage(TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(rect));
}
