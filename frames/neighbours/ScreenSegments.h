#pragma once
// What the frames use of the screen segments: the frame's segment manager and scope manager,
// which the frame creates and owns, and the segments of its views. The subsystem registers its
// services at start-up; until then no manager is made and every operation does nothing.
#include <memory>

class CGenericFrameWnd;
class CSegment;
class CSegmentManager;
class CScopeManager;

class ScreenSegmentServices {
public:
    virtual ~ScreenSegmentServices() = default;

    // --- The frame's managers -------------------------------------------------------------------
    // An empty segment manager for the frame, owned by it; null when none can be made.
    [[nodiscard]] virtual CSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteSegmentManager(CSegmentManager* manager) = 0;
    // The frame's scope manager, owned by it; null when none can be made.
    [[nodiscard]] virtual CScopeManager* CreateScopeManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteScopeManager(CScopeManager* manager) = 0;
};

// Null returns to the stand-in.
void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services);
[[nodiscard]] ScreenSegmentServices& GetScreenSegmentServices();
