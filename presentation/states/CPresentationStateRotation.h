#pragma once
// The spatial transformation module of a presentation state for one referenced image: the
// clockwise rotation and the horizontal flip the state prescribes. The module only keeps the two
// values; the image turns and flips its processing description by them (rotation first, then
// the flip) when it builds it. An image keeps one such module, the newest available one.
//
// Locks: Read holds the module's lock. The values are written only by Read, before the module is
// filed, and read by the image under the image's lock.
#include "objectmodel/CPresentationStateRotation.h"

#include <cstdint>
#include <string>
#include <vector>

namespace presentation {

class CPresentationStateRotation final : public ::CPresentationStateRotation {
public:
    CPresentationStateRotation(ObjectPtr object, std::string referencedImageUid, std::string referencedSeriesUid,
                               std::string sopClassUid, std::vector<std::int32_t> referencedFrames,
                               std::int32_t itemIndex);
    ~CPresentationStateRotation() override;

    // Image Rotation (the first value, as an unsigned 16-bit number) and Image Horizontal Flip
    // ("Y" in any case sets the flip). False when the base read fails, the data set cannot be
    // had, the rotation cannot be read or the flip is missing or empty.
    [[nodiscard]] bool Read() override;
    bool IsExclusive() const override { return true; }
    // False, queueing the image under rotation and flip, while the image or the object is not
    // loaded. Otherwise, with a rotation other than 0 or a flip, marks the image's displays out
    // of date and queues it; records it as applied and answers true.
    [[nodiscard]] bool ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* cache) override;

    std::uint32_t GetRotationAngle() const override { return rotation; }
    bool IsFlipped() const override { return flip; }

private:
    // Degrees clockwise.
    std::uint32_t rotation = 0;
    bool flip = false;
};

}
