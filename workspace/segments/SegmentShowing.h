#pragma once
// The pieces the segment manager's showing operations share: the view folders' tests with their
// answer while no view folder is registered, the fusion record's form of a selection, and the
// changes of a segment's kind or of a view's class that entering and leaving fusion make.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"
#include "workspace/segments/PackedPosition.h"

#include <cstdint>
#include <memory>

class CSegmentManager;
class ISegmentView;

namespace ImageData {
class ViewSettings;
}

namespace odm {
class Image;
}

namespace segmentshowing {

using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The fusion record's form of a selection: the series, with the images of its key (none for the
// whole series).
FusionSettings::ImageSelection ToFusionSelection(const ImageSelection& selection);
// The selection of a fusion record's series: the whole series, or the stack its images form.
ImageSelection FromFusionSelection(const FusionSettings::ImageSelection& selection);
bool SameSeries(const ImageSelection& first, const ImageSelection& second);
// The same series with the same key; two selections without a series are the same.
bool SameSelection(const ImageSelection& first, const ImageSelection& second);
// Whether the view has a section side.
bool IsSectionView(const ISegmentView* view);
// Whether the image belongs to the selection's series.
bool IsImageOfSeries(const ImagePtr& image, const ImageSelection& selection);

// The view folders' answers; without registered services no selection fuses and only a view with
// a fusion side answers for its correlation itself.
bool CanFuseWithSeries(const ImageSelection& base, const ImageSelection& selection);
bool CanFuseSelections(const ImageSelection& first, const ImageSelection& second);
bool HasCorrelationWithImage(const ISegmentView& view, const ImagePtr& image);

// A view that neither enters nor leaves fusion: a 3D view and the two CPR views.
bool KeepsItsClass(const ISegmentView& view);

// The state a change into or out of fusion works on; segment and view follow the change.
struct FusionChange {
    CSegmentManager& manager;
    CSegment* segment;
    ISegmentView* view;
    ImagePtr image;
    PackedPosition gridPosition;
    const ImageSelection& base;
    const FusionSettings& settings;
};

// Each answers false when the showing must stop there (nothing more is shown).
[[nodiscard]] bool EnterFusion(FusionChange& change);
[[nodiscard]] bool LeaveFusion(FusionChange& change);

// What became of a segment that was to be replaced by one of another kind.
enum class Replacement {
    Done,    // the new segment took the old one's place; the old one is deleted
    NoKind,  // no segment of the kind can be made: the old one stays as it is
    Refused, // the manager refused the replacement: the old one stays, the new one is deleted
};

// Replaces the segment by a new one of the kind with the same panes (the old one cleared first
// when asked). Afterwards `segment` names the segment that holds the panes, so that no caller is
// left holding a deleted one.
Replacement ReplaceByKind(CSegmentManager& manager, CSegment*& segment, std::int32_t kind, bool clearOld);
// As ReplaceByKind with a successor made beforehand (unlisted), for a caller that must know the new
// segment can be made before it changes anything else. The successor is the manager's or deleted
// either way; a null one is NoKind.
Replacement ReplaceWith(CSegmentManager& manager, CSegment*& segment, std::unique_ptr<CSegment> successor,
                        bool clearOld);
}
