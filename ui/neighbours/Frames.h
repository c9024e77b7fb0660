#pragma once
// What the interface library asks of the frame-window subsystem: which windows are its frames
// (the base of every top-level frame, the DICOM print frame, and the secondary frame of the
// mammography reading, which count as dark surfaces under the dark look), and the active view of
// the calling thread's frame. The stand-in answers until frames/ registers its services: no
// window is such a frame and there is no active view.
#include "app/core/ServiceSlot.h"

#include <memory>

class CWnd;

namespace ui {

class FrameServices {
public:
    virtual ~FrameServices() = default;

    // Whether the window object is a `CGenericFrameWnd`.
    virtual bool IsGenericFrameWnd(CWnd& window) = 0;
    // Whether the window object is the DICOM print frame (a `CGenericFrameWnd` of kind 5).
    virtual bool IsDicomPrintFrameWnd(CWnd& window) = 0;
    // Whether the window object is a `CMammoSecondaryFrameWnd`.
    virtual bool IsMammoSecondaryFrameWnd(CWnd& window) = 0;
    // The window of the active view of the calling thread's frame, or null.
    virtual CWnd* GetThreadFrameActiveView() = 0;
};

class FrameStandIn : public FrameServices {
public:
    bool IsGenericFrameWnd(CWnd&) override { return false; }
    bool IsDicomPrintFrameWnd(CWnd&) override { return false; }
    bool IsMammoSecondaryFrameWnd(CWnd&) override { return false; }
    CWnd* GetThreadFrameActiveView() override { return nullptr; }
};

// Null returns to the stand-in.
void SetFrameServices(std::unique_ptr<FrameServices> services);
FrameServices& GetFrameServices();
// A test's answers while the override lives.
app::ServiceOverride<FrameServices> OverrideFrameServices(FrameServices& services);
}

// The answers as the interface library asks them; false (or null) for a null window.
bool IsGenericFrameWnd(CWnd* window);
bool IsDicomPrintFrameWnd(CWnd* window);
bool IsMammoSecondaryFrameWnd(CWnd* window);
CWnd* GetThreadFrameActiveView();
