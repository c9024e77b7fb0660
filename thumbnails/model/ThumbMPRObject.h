#pragma once
// The MPR object a dragged thumbnail hands to the drop: the counted measurement whose first point
// group names the section of the series it was drawn on. Whoever opens the reformation reads the
// measurement from it.
#include "app/state/Global_C.h"
#include "core/events/intrusive_ptr.h"
#include "measurements/objects/CMeasurement.h"

namespace thumbnails {

class ThumbMPRObject final : public ::ThumbMPRObject {
public:
    static utility::intrusive_ptr<ThumbMPRObject> Create(utility::intrusive_ptr<CMeasurement> measurement);

    const utility::intrusive_ptr<CMeasurement>& GetMeasurement() const noexcept { return m_measurement; }

private:
    explicit ThumbMPRObject(utility::intrusive_ptr<CMeasurement> measurement) noexcept;
    ~ThumbMPRObject() override = default;

    const utility::intrusive_ptr<CMeasurement> m_measurement;
};

}
