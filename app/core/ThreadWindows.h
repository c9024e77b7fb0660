#pragma once
// Threads and windows of later subsystems that the application object asks about: the
// mammography interface threads, the main windows of the DICOM print and touch-screen threads,
// and the active 3D view of the calling thread's frame. Each owner registers its answer at
// start-up; until then no thread is a mammography thread and there is no such window or view.
#include "platform/base/Types.h"

class C3DView;

// Whether the calling thread is a mammography interface thread.
using MammoThreadQuery = bool (*)();
void RegisterMammoThreadQuery(MammoThreadQuery query);
bool IsMammoThread();

// The main window of the running DICOM print thread, or null. Without a registered lookup the
// thread in the application's slot answers (GuiThreadSlot.h).
using ThreadWindowLookup = HWND (*)();
void RegisterDicomPrintWindowLookup(ThreadWindowLookup lookup);
HWND GetDicomPrintMainWindow();
// The main window of the running touch-screen thread when it is the touch-screen frame, or null;
// without a registered lookup, the main window of the thread in the touch-mode slot.
void RegisterTouchScreenWindowLookup(ThreadWindowLookup lookup);
HWND GetTouchScreenMainWindow();

// The active view of the calling thread's frame when it is a 3D view, or null.
using Active3DViewLookup = C3DView* (*)();
void RegisterActive3DViewLookup(Active3DViewLookup lookup);
C3DView* GetActive3DViewOfThread();
