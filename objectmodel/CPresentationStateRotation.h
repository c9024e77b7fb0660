#pragma once
// A rotation module: the image is shown turned clockwise by the angle and then mirrored.
#include "objectmodel/PresentationState_C.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CPresentationStateRotation : public PresentationState_C {
public:
    CPresentationStateRotation() noexcept : PresentationState_C(kKindRotation) {}
    CPresentationStateRotation(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                               std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                               std::int32_t itemIndex)
        : PresentationState_C(kKindRotation, std::move(object), std::move(referencedImageUid),
                              std::move(referencedSeriesUid), std::move(sopClassUid), std::move(referencedFrames),
                              itemIndex)
    {
    }

    // Degrees; only whole quarter turns are shown.
    virtual std::uint32_t GetRotationAngle() const = 0;
    virtual bool IsFlipped() const = 0;
};
