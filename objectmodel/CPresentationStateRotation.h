#pragma once
// A rotation module: the image is shown turned clockwise by the angle and then mirrored.
#include "objectmodel/PresentationState_C.h"

#include <cstdint>

class CPresentationStateRotation : public PresentationState_C {
public:
    CPresentationStateRotation() noexcept : PresentationState_C(kKindRotation) {}

    // Degrees; only whole quarter turns are shown.
    virtual std::uint32_t GetRotationAngle() const = 0;
    virtual bool IsFlipped() const = 0;
};
