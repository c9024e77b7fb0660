#pragma once
// The working-area subsystem's frame that counts as a dark surface under the dark look. Until the
// subsystem registers its test no window is one.
#include "ui/neighbours/WindowClassQuery.h"

void RegisterWorkingAreaFrameQuery(WindowClassQuery query);
// Whether the window object is a `CWorkingAreaFrameWnd`; false for null.
[[nodiscard]] bool IsWorkingAreaFrameWnd(CWnd* window);
