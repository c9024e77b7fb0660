#pragma once
// What the scroll-bar wrappers share in laying out the control they host beside their own bars.
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyleBits.h"

// Whether the layout has shown `bar`. Its own bit, not whether it can be seen: inside a hidden
// dialog or page nothing can, and every layout there would place everything again.
inline bool IsShownByLayout(const CWnd& bar)
{
    return (platform::StyleOf(bar.GetSafeHwnd()) & WS_VISIBLE) != 0;
}

// The rectangle a control made inside a wrapper starts with: the wrapper's client area grown by
// room for three bars each way, so that its first layout already has both of its own bars' room
// to take away.
inline CRect CreationRectInWrapper(CRect client)
{
    constexpr int kBarsOfRoom = 3;
    client.right += kBarsOfRoom * GetSystemMetrics(SM_CXVSCROLL);
    client.bottom += kBarsOfRoom * GetSystemMetrics(SM_CYHSCROLL);
    return client;
}
