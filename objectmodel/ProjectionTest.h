#pragma once
// Whether a multi-slice projection can be computed from the images of a series at one
// position: the projection subsystem registers its test at start-up; until then every series
// answers that it cannot be projected.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace odm {

class SeriesBase_C;

// Builds a projection source over the images of `series` at `key` (empty: the whole series) and
// prepares it without output; true when that succeeds.
using ProjectionSourceTest =
    std::function<bool(const utility::intrusive_ptr<SeriesBase_C>& series, const std::vector<std::int32_t>& key)>;

// Installs the test (an empty function unregisters).
void RegisterProjectionSourceTest(ProjectionSourceTest test);
// The registered test's answer; false without one.
bool TestProjectionSource(const utility::intrusive_ptr<SeriesBase_C>& series, const std::vector<std::int32_t>& key);
}
