#pragma once
// The settings marks a view carries for the bag it shows: which settings the bag holds of its
// own (present) and which of those differ from the image's own display defaults (differing).
// The bits are SettingsMark values.
#include "workspace/segments/SettingsMark.h"

#include <cstdint>

namespace ImageData {
class ViewSettings;
}

namespace odm {
class Image;
}

struct SettingsMarks {
    std::uint32_t present = 0;
    std::uint32_t differing = 0;

    friend bool operator==(const SettingsMarks&, const SettingsMarks&) = default;
};

// Compares the bag with the image's defaults. A bag that resets everything marks only that.
SettingsMarks CompareSettingsWithImage(const ImageData::ViewSettings& settings, odm::Image& image);

// A mammography frame fits its images itself: zoom and pan never count, and only what differs
// from the image is shown as the view's own.
SettingsMarks MarksInMammoFrame(const SettingsMarks& marks);
