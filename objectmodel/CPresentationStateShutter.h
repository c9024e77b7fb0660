#pragma once
// A display-shutter module. It inserts itself into the shutter modules of each image it
// applies to.
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace odm {
class CShutter;
}

class CPresentationStateShutter : public PresentationState_C {
public:
    CPresentationStateShutter() noexcept : PresentationState_C(kKindShutter) {}
    CPresentationStateShutter(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                              std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                              std::int32_t itemIndex)
        : PresentationState_C(kKindShutter, std::move(object), std::move(referencedImageUid),
                              std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                              itemIndex)
    {
    }

    // True when the module's list of shutter shapes is not empty.
    virtual bool HasShutter() const = 0;
    // The module's shutter, kept alive by the module; null when it has none.
    virtual odm::CShutter* GetShutter() const = 0;
};
