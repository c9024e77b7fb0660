#pragma once
// The image whose pixel size and values a measurement's labels show when no view is asked.
#include "core/events/intrusive_ptr.h"

class CMeasurement;

namespace odm {
class Image;
}

// Group 0's image; for a plane group, which has none, the slice its second reference resolves to
// (the slices of one volume share its pixel size and values). Null without groups.
utility::intrusive_ptr<odm::Image> GetFirstGroupImage(const CMeasurement& measurement);
