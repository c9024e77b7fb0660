#pragma once
// The series object a view stands for, as the main frame's commands ask for it: what the view's
// context shows, else the current series of the view's segment.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/SeriesBase_C.h"

class IFrameView;

namespace frames {

// The series the view's context shows; with `sourceOfDerived`, a shown image that was derived
// from others stands for the series of its source images. When the context gives none, the
// current series of the view's segment. Null for a null view or when neither gives one.
utility::intrusive_ptr<odm::SeriesBase_C> GetViewSeriesObject(IFrameView* view, bool sourceOfDerived);
}
