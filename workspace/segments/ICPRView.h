#pragma once
// A curved-reformation view, as far as a pinned segment drives it.
#include "core/events/intrusive_ptr.h"

namespace odm {
class SeriesBase_C;
}

class ICPRView {
public:
    virtual ~ICPRView() = default;
    // The series the view shows, read under the view's lock.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSeries() const = 0;
    // Rebuilds the view's data (after a slab change).
    virtual void OnTransversalPositionsChanged() = 0;
};
