#pragma once
// What the settings need of the program's frame windows beyond their kind: the full-screen mode
// that a frame's stored placement brings back with it. The frame windows implement it.
#include "platform/window/WindowGeometry.h"
#include "settings/FrameKeys.h"

namespace Settings {

// A frame's full-screen state: whether it is active and where the frame was before.
class IFullScreenState {
public:
    virtual ~IFullScreenState() = default;
    virtual bool IsFullScreen() const = 0;
    // The placement the frame had when full screen was entered.
    virtual void GetSavedPlacement(WINDOWPLACEMENT& placement) const = 0;
};

class IGenericFrame : public IFrameWindow {
public:
    // 0 to 4; 0 whenever the full-screen state is not active.
    virtual int GetFullScreenMode() const = 0;
    // 0 leaves full screen, 1 to 4 enter one of the full-screen modes; false, with nothing
    // changed, for any other mode.
    virtual bool SetFullScreenMode(int mode) = 0;
    virtual const IFullScreenState& GetFullScreenState() const = 0;
};

}
