#pragma once
// The side of a view that shows series objects: its current image and its series object.
#include "core/events/intrusive_ptr.h"

class ISegmentView;

namespace odm {
class Image;
class SeriesBase_C;
}

class IViewContext {
public:
    virtual ~IViewContext() = default;
    // Null when the view shows nothing.
    virtual utility::intrusive_ptr<odm::Image> GetCurrentImage() const = 0;
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSeriesObject() const = 0;
};

// The current image of the view's context; null when the view has no context or shows nothing.
utility::intrusive_ptr<odm::Image> GetContextImageOfView(const ISegmentView& view);
