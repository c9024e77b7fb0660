#pragma once
// A reprojection view: it shows a projection of its series rather than one of its images.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <vector>

namespace odm {
class SeriesBase_C;
}

class IReprojectionView {
public:
    virtual ~IReprojectionView() = default;

    // ------------------------------------------------------------------ what a pinned segment reads
    // The series the view projects (null here, out of line so that including this header needs
    // no series definition) and its dimension key.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const;
    virtual std::vector<std::int32_t> GetDimensionKey() const { return {}; }
};
