#pragma once
// The frame-window subsystem's frames that count as dark surfaces under the dark look: the base of
// every top-level frame, and the secondary frame of the mammography reading. Until the subsystem
// registers its tests no window is such a frame.
#include "ui/neighbours/WindowClassQuery.h"

void RegisterGenericFrameQuery(WindowClassQuery query);
// Whether the window object is a `CGenericFrameWnd`; false for null.
[[nodiscard]] bool IsGenericFrameWnd(CWnd* window);

void RegisterMammoSecondaryFrameQuery(WindowClassQuery query);
// Whether the window object is a `CMammoSecondaryFrameWnd`; false for null.
[[nodiscard]] bool IsMammoSecondaryFrameWnd(CWnd* window);
