#pragma once
// What the interface library asks of the frame-window subsystem: which windows are its frames
// (the base of every top-level frame, the DICOM print frame, and the secondary frame of the
// mammography reading, which count as dark surfaces under the dark look), and the active view of
// the calling thread's frame. Until the subsystem registers its answers no window is such a
// frame and there is no active view.
#include "ui/neighbours/WindowClassQuery.h"

void RegisterGenericFrameQuery(WindowClassQuery query);
// Whether the window object is a `CGenericFrameWnd`; false for null.
[[nodiscard]] bool IsGenericFrameWnd(CWnd* window);

void RegisterDicomPrintFrameQuery(WindowClassQuery query);
// Whether the window object is the DICOM print frame (a `CGenericFrameWnd` of kind 5); false for
// null.
[[nodiscard]] bool IsDicomPrintFrameWnd(CWnd* window);

// The window of the active view of the calling thread's frame, or null.
using ThreadActiveViewLookup = CWnd* (*)();
void RegisterThreadActiveViewLookup(ThreadActiveViewLookup lookup);
[[nodiscard]] CWnd* GetThreadFrameActiveView();

void RegisterMammoSecondaryFrameQuery(WindowClassQuery query);
// Whether the window object is a `CMammoSecondaryFrameWnd`; false for null.
[[nodiscard]] bool IsMammoSecondaryFrameWnd(CWnd* window);
