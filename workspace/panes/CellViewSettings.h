#pragma once
// What an image view takes from its cell's settings before it shows the cell: the orientation
// (centred when the bag carries none), and the bag's zoom and pan fitted to the view and image.
#include "core/events/intrusive_ptr.h"

class ISegmentImageView;
class ISegmentView;

namespace ImageData {
class ViewSettings;
}

namespace odm {
class Image;
}

// The view turns to the bag's orientation (no redraw) and, with an image, the bag's zoom and pan
// are adapted to it.
void FitCellViewSettings(ISegmentView& view, ISegmentImageView& imageView, ImageData::ViewSettings& settings,
                         const utility::intrusive_ptr<odm::Image>& image);
