#pragma once
#include <cstdint>
#include <string>

namespace odm {

// The (SOP Class UID, SOP Instance UID, frame number) by which DICOM objects refer to an image.
// Ordered lexicographically, the UIDs bytewise with a prefix first, then the frame number.
struct ImageReferenceKey {
    std::string classUID;
    std::string instanceUID;
    std::int32_t frameNumber = 0;

    ImageReferenceKey() = default;
    ImageReferenceKey(std::string classUid, std::string instanceUid, std::int32_t frame);

    bool operator==(const ImageReferenceKey& other) const;
    bool operator!=(const ImageReferenceKey& other) const { return !(*this == other); }
    bool operator<(const ImageReferenceKey& other) const;
};

}
