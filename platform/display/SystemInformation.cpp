/*
 * Answers queries for measures and parameters from the fixed metrics first and the display host's
 * current monitor layout second. The layout is fetched again for each query that needs it, so
 * nothing is cached here. The non-client metrics are put together from GetSystemMetrics, while the
 * work area is copied from the primary monitor. Failed parameter queries set the last error; an
 * unknown metric index just gives 0.
 */
#include "platform/display/SystemInformation.h"

#include "platform/base/LastError.h"
#include "platform/display/DisplayHost.h"
#include "platform/display/Monitors.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// What a maximised or tracked window may exceed the screen by: its sizing frame and padding
// on both sides, as a standard desktop has them.
constexpr int kMaximizedOverhang = 16;
constexpr int kMaxTrackOverhang = 20;

// Gives 0 for everything when there are no monitors. When none is marked primary, the first in the
// list stands in for it.
int ScreenMetric(int index)
{
    const platform::MonitorLayout layout = platform::GetDisplayHost()->GetMonitorLayout();
    if (layout.monitors.empty())
        return 0;
    const auto primary = std::find_if(layout.monitors.begin(), layout.monitors.end(),
                                      [](const platform::MonitorDescription& monitor) { return monitor.primary; });
    const platform::MonitorDescription& main = primary != layout.monitors.end() ? *primary : layout.monitors.front();
    RECT all{};
    platform::SpanOfMonitors(layout, all);
    switch (index) {
    case SM_CXSCREEN: return main.bounds.right - main.bounds.left;
    case SM_CYSCREEN: return main.bounds.bottom - main.bounds.top;
    // The origin can be negative: monitors spanning -1920 to 0 and 0 to 1920 give a left of -1920
    // and a width of 3840.
    case SM_XVIRTUALSCREEN: return all.left;
    case SM_YVIRTUALSCREEN: return all.top;
    case SM_CXVIRTUALSCREEN: return all.right - all.left;
    case SM_CYVIRTUALSCREEN: return all.bottom - all.top;
    case SM_CXMAXIMIZED: return main.workArea.right - main.workArea.left + kMaximizedOverhang;
    case SM_CYMAXIMIZED: return main.workArea.bottom - main.workArea.top + kMaximizedOverhang;
    // The client area of a maximised window on the primary monitor: its work area without the
    // caption.
    case SM_CXFULLSCREEN:
        return main.workArea.right - main.workArea.left;
    case SM_CYFULLSCREEN:
        // The caption height goes back through GetSystemMetrics. This cannot recurse without end,
        // since an index that is not fixed reaches the default case here and gives 0.
        return main.workArea.bottom - main.workArea.top - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXMAXTRACK: return all.right - all.left + kMaxTrackOverhang;
    case SM_CYMAXTRACK: return all.bottom - all.top + kMaxTrackOverhang;
    case SM_CMONITORS: return static_cast<int>(layout.monitors.size());
    default: return 0;
    }
}

// The interface face at 9 points on 96 dots per inch, as a standard desktop's fonts are.
LOGFONTW InterfaceFont()
{
    LOGFONTW font{};
    // 9 points at 96 dots per inch are 9 * 96 / 72 = 12 pixels. A negative height asks for the
    // character height rather than the cell height.
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    const char16_t face[] = u"Segoe UI";
    // The size of the array includes the terminating zero.
    std::memcpy(font.lfFaceName, face, sizeof face);
    return font;
}

// The caller must set cbSize beforehand, to 504 or to 500 for the record without its last field;
// `size` may be 0 or must equal it. A wrong size leaves the caller's record untouched.
bool FillNonClientMetrics(void* parameter, UINT size)
{
    auto* metrics = static_cast<NONCLIENTMETRICSW*>(parameter);
    // Programs written for older systems pass the record without the padded border.
    constexpr UINT kShort = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    if (metrics == nullptr || (metrics->cbSize != sizeof(NONCLIENTMETRICSW) && metrics->cbSize != kShort)
        || (size != 0 && size != metrics->cbSize)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    NONCLIENTMETRICSW filled{};
    filled.cbSize = metrics->cbSize;
    filled.iBorderWidth = 1;
    filled.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    filled.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    filled.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    filled.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    filled.lfCaptionFont = InterfaceFont();
    filled.iSmCaptionWidth = GetSystemMetrics(SM_CYSMCAPTION);
    filled.iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
    filled.lfSmCaptionFont = InterfaceFont();
    filled.iMenuWidth = GetSystemMetrics(SM_CYMENU) - 1;
    filled.iMenuHeight = GetSystemMetrics(SM_CYMENU) - 1;
    filled.lfMenuFont = InterfaceFont();
    filled.lfStatusFont = InterfaceFont();
    filled.lfMessageFont = InterfaceFont();
    filled.iPaddedBorderWidth = GetSystemMetrics(SM_CXPADDEDBORDER);
    // The full record is built locally and only cbSize bytes of it are copied, so a short record
    // is not written past its end.
    std::memcpy(metrics, &filled, metrics->cbSize);
    return true;
}

}

int GetSystemMetrics(int index)
{
    int value = 0;
    if (platform::FixedSystemMetric(index, value))
        return value;
    return ScreenMetric(index);
}

// A null parameter is refused before the action is looked at, and the last argument is ignored.
BOOL SystemParametersInfoW(UINT action, UINT uiParameter, void* parameter, UINT)
{
    if (parameter == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (action == SPI_GETNONCLIENTMETRICS)
        return FillNonClientMetrics(parameter, uiParameter) ? TRUE : FALSE;
    if (action != SPI_GETWORKAREA) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const platform::MonitorLayout layout = platform::GetDisplayHost()->GetMonitorLayout();
    // Unlike ScreenMetric, this does not fall back to the first monitor: with none marked primary
    // the call fails.
    for (const platform::MonitorDescription& monitor : layout.monitors) {
        if (monitor.primary) {
            *static_cast<RECT*>(parameter) = monitor.workArea;
            return TRUE;
        }
    }
    SetLastError(ERROR_GEN_FAILURE);
    return FALSE;
}
