/*
 * Wraps a measurement in a counted object for a drag; the private constructor makes Create the
 * only way to obtain one.
 */
#include "thumbnails/model/ThumbMPRObject.h"

#include <utility>

namespace thumbnails {

utility::intrusive_ptr<ThumbMPRObject> ThumbMPRObject::Create(utility::intrusive_ptr<CMeasurement> measurement)
{
    return utility::intrusive_ptr<ThumbMPRObject>(new ThumbMPRObject(std::move(measurement)));
}

ThumbMPRObject::ThumbMPRObject(utility::intrusive_ptr<CMeasurement> measurement) noexcept
    : m_measurement(std::move(measurement))
{
}

}
