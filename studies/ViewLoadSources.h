#pragma once
// What the load queues read of the views they load for: one small interface per view kind,
// implemented by the views. Every query takes the view's own locks as it needs them; the queue
// calls them while it holds its own lock.
#include "objectmodel/Image.h"
#include "objectmodel/SeriesSubset.h"
#include "studies/ViewLoadElements.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class IWaveform;

namespace OnDemandLoad::Queue {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;

// The view kind codes the factory chooses a queue class by.
enum ViewKind : std::int32_t {
    ViewKindBitmap = 3,
    ViewKind3D = 5,
    ViewKindImage = 11,
    ViewKindSection = 19,
    ViewKindExportedImage = 43,
    ViewKindFusionImage = 75,
    ViewKindFusionSection = 147,
    ViewKindPrintCell = 267,
    ViewKindReprojection = 515,
    ViewKindAnalysis = 1025,
    ViewKindCPR = 2051,
    ViewKindCPRTransversal = 4099,
    ViewKindWaveform = 8193,
};

// The base of every view as its load queue sees it.
class LoadingView {
public:
    virtual ~LoadingView() = default;
};

// A view that shows a selection of a series (section and CPR transversal views).
class SeriesRowView : public virtual LoadingView {
public:
    // The view's image selection: a series and a subset key (both may be empty).
    virtual odm::SeriesSubset GetViewImageSelection() = 0;
};

// An image view (also exported-image views and print cells).
class ImageView : public SeriesRowView {
public:
    using Images = std::vector<ImagePtr>;

    // The image the view displays; null when none.
    virtual ImagePtr GetCurrentImage() = 0;
    // True when the view has no image data to show.
    virtual bool ShowsNothing() = 0;
    // The cine state is not "stopped".
    virtual bool IsCinePlaying() = 0;
    // The cine loop is running.
    virtual bool IsCineRunning() = 0;
    // The view's display data overrides the value range (either of the two lowest bits of the
    // view's display flags).
    virtual bool HasValueRangeOverride() = 0;
    // The view's companion image carries a range source.
    virtual bool CompanionHasRangeSource() = 0;
    // The view is the selected view of the pane that holds it.
    virtual bool IsSelectedViewOfPane() = 0;
    // The view belongs to a segment whose image-entry mode is on.
    virtual bool IsImageEntryModeOn() = 0;
    // The images of the image-set entry the view shows.
    virtual Images GetImageEntryOfView() = 0;
    // Calls `visit` with the entries of the segment's image set under the image set's lock (the
    // entries may be rewritten in place); false, without a call, when the view has no segment.
    virtual bool VisitImageSet(const std::function<void(Images& entries)>& visit) = 0;
    // The stored objects of the presentation states that apply to the image, loaded or not.
    virtual std::vector<ObjectPtr> GetPresentationStates(const ImagePtr& image) = 0;
    // The UIDs of the objects whose graphic annotations apply to the image.
    virtual std::set<std::string> GetAnnotationSourceUIDs(const ImagePtr& image) = 0;
    // The study of the image has a load job that prefetches the images of displayed series.
    virtual bool PrefetchesSeriesOf(const ImagePtr& image) = 0;
};

// The series a fusion view fuses; each subset may be empty.
struct FusionSeriesSelection {
    odm::SeriesSubset base;
    odm::SeriesSubset fused;
    odm::SeriesSubset third;
};

// A 3D view or a fusion section view.
class FusionView : public virtual LoadingView {
public:
    // A copy of the view's fusion settings.
    virtual FusionSeriesSelection GetFusionSettings() = 0;
};

// A fusion image view: an image view with a fused and a third series.
class FusionImageView : public virtual ImageView, public FusionView {
public:
    // True when the fusion view as a whole has nothing to show.
    virtual bool FusionShowsNothing() = 0;
};

// A CPR view.
class CPRView : public SeriesRowView {
public:
    // The series subset the view shows, read under the view's lock.
    virtual odm::SeriesSubset GetSeries() = 0;
};

// A quantitative analysis view.
class AnalysisView : public virtual LoadingView {
public:
    // The state of the view's analysis; 3 and 4 are its error states. -1 without an analysis.
    virtual std::int32_t GetAnalysisState() = 0;
    // The images of the per-image records of the analysis' regions: regions in the order of the
    // analysis' region map, each region's records in order.
    virtual std::vector<ImagePtr> GetRegionImages() = 0;
};

// A waveform view.
class WaveformView : public virtual LoadingView, public WaveformReader {
public:
    // The waveform the view shows; null when none.
    virtual utility::intrusive_ptr<IWaveform> GetWaveForm() = 0;
};

}
