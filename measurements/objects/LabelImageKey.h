#pragma once
// The key of a label box's place on one image.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <string>

namespace odm {
class Image;
}

// A key made on a shown image holds that image (and, for a multi-frame image, the frame shown);
// a key read from a stored item whose image is not open holds only the UID strings.
struct LabelImageKey {
    utility::intrusive_ptr<odm::Image> image;
    // The frame shown when the key was made on a multi-frame image, else -1.
    std::int32_t frame = -1;
    std::string seriesInstanceUid;
    std::string sopInstanceUid;
    std::string referencedFrameNumber;

    // With images on both sides, each image stands for the image that replaced it, if any: keys of
    // the same image (or of an image and its replacement) order by frame, different images by SOP
    // instance UID as bytes, then by identity. With an image missing on either side: by SOP
    // instance UID as bytes, then by frame.
    bool operator<(const LabelImageKey& other) const;
};
