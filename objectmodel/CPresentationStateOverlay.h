#pragma once
// An overlay module. It inserts itself into the overlay modules of each image it applies to.
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace odm {
class COverlayPRObject;
}

class CPresentationStateOverlay : public PresentationState_C {
public:
    CPresentationStateOverlay() noexcept : PresentationState_C(kKindOverlay) {}
    CPresentationStateOverlay(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                              std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                              std::int32_t itemIndex)
        : PresentationState_C(kKindOverlay, std::move(object), std::move(referencedImageUid),
                              std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                              itemIndex)
    {
    }

    // The module's overlays, kept alive by the module; null when it has none.
    virtual odm::COverlayPRObject* GetOverlayObject() const = 0;
    // True when one of the module's overlays is used as a bitmap display shutter.
    virtual bool HasBitmapShutter() const = 0;
};
