#pragma once
// What notification 116 carries: the display-setting groups just applied to (or reset in) one
// image or every image of a series. The receivers read it during the call; the record holds its
// own references, released with it.
#include "app/notify/NotificationCode.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <cstdint>

namespace frames {

// Display-setting groups: zoom and pan (acted on only as a pair), window/level, the fused
// series' window/level, orientation, subtraction mask, and all of them.
inline constexpr std::uint32_t kGroupZoom = 0x01;
inline constexpr std::uint32_t kGroupPan = 0x02;
inline constexpr std::uint32_t kGroupZoomAndPan = kGroupZoom | kGroupPan;
inline constexpr std::uint32_t kGroupWindowLevel = 0x04;
inline constexpr std::uint32_t kGroupFusedWindowLevel = 0x08;
inline constexpr std::uint32_t kGroupOrientation = 0x10;
inline constexpr std::uint32_t kGroupSubtractionMask = 0x20;
inline constexpr std::uint32_t kGroupAll = 0x40;
// Every single group that "all" stands for.
inline constexpr std::uint32_t kEveryGroup = 0x3F;

// The notification that carries the record: the one sent when the main frame opened or replaced
// series in views.
inline constexpr NotificationCode kDisplaySettingsAppliedCode = NotificationCode::SeriesOpened;

struct DisplaySettingsApplied {
    std::uint32_t groups = 0;
    // Set when one image was changed.
    utility::intrusive_ptr<odm::Image> image;
    // Set when the images of a series were changed.
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    // The changed images are localizer images.
    bool localizer = false;
};

}
