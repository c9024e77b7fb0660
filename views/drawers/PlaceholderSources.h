#pragma once
// Where the placeholders of the corner texts find their values: the series and the image a view
// shows, counted for the call that asks.
#include "core/events/intrusive_ptr.h"

class CBaseView;

namespace odm {
class Image;
class Series;
}

namespace views {

// The series the view shows; null for no view or a view that shows no series objects.
utility::intrusive_ptr<odm::Series> SeriesShownIn(CBaseView* view);

// The image the view shows now; null for no view or a view that shows no series objects.
utility::intrusive_ptr<odm::Image> ImageShownIn(CBaseView* view);

// The current image of an image view (print cells, exported and fusion image views included);
// null for every other view.
utility::intrusive_ptr<odm::Image> ImageOfImageView(CBaseView* view);

}
