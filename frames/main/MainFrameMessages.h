#pragma once
// The private messages the main frame answers beside the generic frame's, with the records two
// of them point to. They carry pointers, so they are only ever sent inside the process.
#include "platform/base/Types.h"
#include "platform/window/Messages.h"

#include <cstdint>

class IFrameWorkingArea;

namespace frames {

// wParam: a monitor or 0; lParam: the 3D view that moved, or 0.
inline constexpr UINT WM_RECREATE_3D_VIEWS = WM_USER + 0x08;
// wParam: display-setting groups; lParam: the view.
inline constexpr UINT WM_APPLY_TO_IMAGE = WM_USER + 0x09;
inline constexpr UINT WM_APPLY_TO_SERIES = WM_USER + 0x0A;
inline constexpr UINT WM_RESET_SERIES_IMAGES = WM_USER + 0x0B;
// The touch-mode thread ended: the hidden windows come back.
inline constexpr UINT WM_TOUCH_MODE_ENDED = WM_USER + 0x0C;
// wParam: key state; lParam: the screen point (x low, y high, signed 16 bits each).
inline constexpr UINT WM_BARS_CONTEXT_MENU = WM_USER + 0x17;
// wParam: the rotating-projection job; lParam: 0 it has finished, 1 show its series.
inline constexpr UINT WM_ROTATING_PROJECTION = WM_USER + 0x18;
// lParam: a RECT of cell counts, (0, 0, columns, rows) of the grid chosen in the grid picker;
// answers 1.
inline constexpr UINT WM_SET_PANE_GRID = WM_USER + 0x21;
// lParam: a WorkingAreaPrintRequest; answers 0 when drawn, 6 without a bitmap.
inline constexpr UINT WM_PRINT_WORKING_AREA = WM_USER + 0x22;
// The measuring mode of the active view ends.
inline constexpr UINT WM_END_MEASURING_MODE = WM_USER + 0x29;

// The answer of WM_PRINT_WORKING_AREA when no bitmap could be rendered.
inline constexpr LRESULT kPrintNoBitmap = 6;

// The values a working-area print reads of the print settings.
struct WorkingAreaPrintSettings {
    bool whitePageBackground = false;
    bool whitePaneBackground = false;
    bool whiteEmptyCells = false;
    // 0, 1 or 2.
    std::int32_t viewPrintMode = 0;
};

// A request to draw a working area into a rectangle of a device context (device units).
struct WorkingAreaPrintRequest {
    const WorkingAreaPrintSettings* settings = nullptr;
    IFrameWorkingArea* area = nullptr;
    RECT destination{};
    HDC dc = nullptr;
};

}
