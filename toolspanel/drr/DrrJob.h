#pragma once
// What a reprojection computation is handed and what it hands back. The page fills the inputs
// from its reprojection view on the interface thread before the worker starts; the worker reads
// only them and writes only the outputs. Once the worker has ended the page applies the outputs
// to the view, again on its own thread: the view is painted there, and it may have gone while the
// progress window's loop ran, so the worker never holds it.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "frames/neighbours/SectionViews.h"
#include "objectmodel/SeriesSubset.h"

#include <cstdint>
#include <optional>
#include <vector>

class CReprojectionView;

namespace odm {
class SeriesBase_C;
}

namespace toolspanel {

// A radiograph of size x size sums, detector row 0 first, with their smallest and largest value.
struct DrrImage {
    std::vector<std::int32_t> sums;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

struct DrrJob {
    // --- What the worker reads
    odm::SeriesSubset selection;
    ReprojectionParameters parameters;
    // The number of detector pixels along each side.
    std::int32_t imageSize = 0;
    // The current series object of the active view when that view has one; may be null.
    utility::intrusive_ptr<odm::SeriesBase_C> seriesObject;

    // --- What the worker writes
    // The selection rebuilt once the series' placeholders were loaded, and the preset points
    // placed about the volume that then came.
    std::optional<odm::SeriesSubset> rebuiltSelection;
    std::optional<ReprojectionParameters> placedParameters;
    // The image for the view: the radiograph, or the cleared film of a cancelled run.
    std::optional<DrrImage> image;
    // Set by a run that finished: the display up vector it computed with.
    std::optional<zolib::Point3> upVector;
};

// The inputs read from the view; no series object.
DrrJob ReadDrrJob(CReprojectionView& view);

// The outputs of an ended run put into the view, on the view's thread: the rebuilt selection and
// the placed points, the image, then the up vector and the computed flag. A view without its
// window takes nothing (it is about to go), and the flag is set only when the view took the image
// of a run that finished. Whether the view took an image.
bool ApplyDrrJob(const DrrJob& job, CReprojectionView& view);
}
