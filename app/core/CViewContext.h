#pragma once
// What the application asks of the active view, whatever kind of view it is. The views
// implement it; the frames hand the active one to the commands that act on it.
#include "core/events/intrusive_ptr.h"

namespace odm {
class Image;
class Series;
}

class CViewContext {
public:
    virtual ~CViewContext() = default;
    // The image the view shows now, when it is a view of series objects; null otherwise (an MPR
    // view, for example, or a view that shows nothing yet).
    virtual utility::intrusive_ptr<odm::Image> GetCurrentImage() = 0;
    // The object (series) the view shows; with `throughImage` a view may answer with the series
    // it reaches through its current image instead. Null for a view without a shown object.
    virtual utility::intrusive_ptr<odm::Series> GetShownObject(bool /*throughImage*/) { return nullptr; }
    // The series of that view, as the external tools read it; null when it is no view of series
    // objects or has none.
    virtual utility::intrusive_ptr<odm::Series> GetCurrentSeries() { return GetShownObject(true); }
};
