#pragma once
// The bars subsystem's pane dialog of fixed width, whose controls take the bar-face colours. Until
// the subsystem registers its test no window is one.
#include "ui/neighbours/WindowClassQuery.h"

void RegisterFixedWidthPaneDialogQuery(WindowClassQuery query);
// Whether the window object is a `CFixedWidthPaneDialog`; false for null.
[[nodiscard]] bool IsFixedWidthPaneDialog(CWnd* window);
