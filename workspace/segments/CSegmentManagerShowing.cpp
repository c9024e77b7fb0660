// Putting image selections, fusions and image sets into views: the segment kind is chosen or
// replaced, and the view replaced by one of another class, as the content needs.
#include "workspace/segments/CSegmentManager.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/FusionSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IReprojectionView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/neighbours/Views.h"

#include <string>

namespace {

// A new fusion pair starts with the method, display type and translucency stored for its
// modalities, and with the region the old pair left for that display type.
void TakePairDefaults(FusionSettings& settings, const FusionSettings& old, const ImageSelection& base,
                      const ImageSelection& fused, const ImageSelection& third)
{
    const std::string baseModality = FusionSettings::ModalityOf(base.series);
    const std::string fusedModality = FusionSettings::ModalityOf(fused.series);
    const std::string thirdModality = FusionSettings::ModalityOf(third.series);
    const int method = Settings::GetFusionType(baseModality, fusedModality, thirdModality);
    // A stored method of 0 is replaced by 1, while another value is taken as it is, so a new pair
    // does not start with method 0.
    settings.SetFusionMethod(method == 0 ? 1 : method);
    settings.SetDisplayType(
        DisplayTypeFromSetting(Settings::GetFusionDisplayType(baseModality, fusedModality, thirdModality)));
    settings.SetAlternateSide(false);
    settings.SetTranslucency(Settings::GetFusionTranslucency());
    FusionRegion stored;
    // The region is looked up under the display type set a few lines above, so that call has to
    // come first. Without a valid old pair, or without a region stored for this type, the region
    // is reset with null.
    if (old.IsCorrelationValid() && old.GetStoredRegion(settings.GetDisplayType(), stored))
        settings.SetRegion(&stored);
    else
        settings.SetRegion(nullptr);
}

// Either sign is enough: the view's kind, or the interface on a view that reports another kind.
bool IsReprojectionView(const ISegmentView& view)
{
    return frames::ToViewType(view.GetViewKind()) == frames::ViewType::Reprojection ||
           dynamic_cast<const IReprojectionView*>(&view) != nullptr;
}
}

// Puts the selection into one slot of the view's segment: which 0 is the base, 1 the fused and 2
// the third series. The resulting combination is worked out on a copy of the settings first; only
// then may the view be replaced, the segment change its kind and the slot be written. View and
// segment can both be exchanged on the way, so later steps must use the local variables and not
// what the caller passed in.
bool CSegmentManager::ShowSelectionInView(ISegmentView* view, ImageSelection selection, std::int32_t which,
                                          ImagePtr image)
{
    using namespace segmentshowing;
    CSegment* segment = view ? view->GetSegment() : nullptr;
    if (!segment || which < 0 || which > 2)
        return false;
    // Only the base must have a series. An empty selection with which 1 or 2 goes on and leaves
    // that slot empty.
    if (which == 0 && !selection.series)
        return false;

    // The slots not addressed keep what the segment has. With which 1, base and third come from
    // the segment and only the fused one is new.
    ImageSelection base = which == 0 ? selection : segment->GetImageSelection(0);
    ImageSelection fused = which == 1 ? selection : segment->GetImageSelection(1);
    ImageSelection third = which == 2 ? selection : segment->GetImageSelection(2);
    if (fused.series && !CanFuseWithSeries(base, fused))
        fused = {};
    // The third series is tested against the fused one, not the base, and after the fused one may
    // have been dropped, so the order of the two tests matters.
    if (third.series && !CanFuseSelections(fused, third))
        third = {};

    FusionSettings settings = segment->GetFusionSettings();
    // Copied before the new selections go in, because the pair comparison and the stored region
    // below need the previous state.
    const FusionSettings old = settings;
    settings.SetSelections(ToFusionSelection(base), ToFusionSelection(fused), ToFusionSelection(third),
                           FindSegmentCorrelation(base.series.get(), fused.series.get()),
                           FindSegmentCorrelation(fused.series.get(), third.series.get()));
    const bool valid = settings.IsCorrelationValid();
    // Only the series of base and fused count. A new third series, or another key of the same
    // series, keeps the method, display type and translucency already set.
    const bool pairChanged = base.series != old.GetBaseSeries().series || fused.series != old.GetFusedSeries().series;
    if (valid && pairChanged)
        TakePairDefaults(settings, old, base, fused, third);

    PackedPosition gridPosition = segment->GetViewGridPosition(view);
    if (!image)
        image = GetContextImageOfView(*view);

    if (IsReprojectionView(*view)) {
        // The reprojection gives its cell back to the pane's own view, which shows the series'
        // first image.
        if (base.series)
            if (const auto list = base.series->GetImageList())
                image = list->GetFirst();
        // Pane and cell are read while the view still occupies its place; after it is cleared, the
        // cell is asked for the view it holds now. Without a pane there is no such view and the
        // method ends with false.
        ISegmentPane* pane = view->GetPane();
        const std::int32_t cell = pane ? pane->GetCellIndex(view) : -1;
        ClearView(view);
        view = pane ? pane->GetView(cell) : nullptr;
        segment = view ? view->GetSegment() : nullptr;
        if (!segment)
            return false;
        gridPosition = segment->GetViewGridPosition(view);
    }

    // Asked of the segment again, since the reprojection branch may have switched to another one.
    // The class changes only when validity flips: a plain segment that gets a valid pair enters
    // fusion, one whose pair stops being valid leaves it, and a new series in a pair that stays
    // valid does neither.
    const bool wasValid = segment->GetFusionSettings().IsCorrelationValid();
    if (wasValid != valid && !KeepsItsClass(*view)) {
        FusionChange change{*this, segment, view, image, gridPosition, base, settings};
        if (!(valid ? EnterFusion(change) : LeaveFusion(change)))
            return false;
        // The change can exchange segment and image, so both are read back before anything is
        // written.
        segment = change.segment;
        image = change.image;
        // The change may have put a view of the new kind into the cell and destroyed the old one.
        view = segment->FindView(gridPosition);
    }

    if (which != 0) {
        if (valid) {
            segment->SetFusionMode(settings.GetFusionMethod());
            segment->SetFusionDisplayType(settings.GetDisplayType(), settings.GetRegion(),
                                          settings.GetAlternateSide() ? 1 : 0);
        }
        if (which == 1)
            segment->SetFusedSeriesFrom(settings);
        else
            segment->SetThirdSeriesFrom(settings);
    } else {
        // Compared before the call below hands the segment its new base; true when the same series
        // is shown again, for instance with another key.
        const bool keep = segment->GetSeries() == base.series;
        segment->SetImageSelection(base, true, image, gridPosition, valid ? &settings : nullptr, keep, 0, -1.0, false);
        RefreshQuantitativeAnalysisView(view);
    }
    // Runs for the segment in charge after any replacement. While a series is being shown across a
    // whole update group, the lock held by that walk defers this call.
    UpdateGroup(segment);
    return true;
}

// Works on the segment of the view's pane and turns down a pinned view. Unlike ShowSelectionInView
// it takes the fusion settings as given, without testing the series against each other, and does
// not call UpdateGroup itself.
bool CSegmentManager::ShowFusionInView(const FusionSettings& fusion, ISegmentView* view, ImagePtr image,
                                       std::int32_t slabMode, double slabThickness)
{
    if (!fusion.IsCorrelationValid() || !view || view->GetPinState() != PinState::NotPinned)
        return false;
    ISegmentPane* pane = view->GetPane();
    CSegment* segment = pane ? pane->GetSegment() : nullptr;
    if (!ContainsSegment(segment))
        return false;
    // Taken before the segment may be replaced; from here on the cell stands for the view, which
    // is not used again.
    const PackedPosition gridPosition = segment->GetViewGridPosition(view);
    // The fusion segment takes the old one's panes, list entry and synchronisation; an analysis
    // view that showed the old one shows no segment afterwards.
    if (segment->GetSegmentType() != kFusionSegment &&
        segmentshowing::ReplaceByKind(*this, segment, kFusionSegment, false) != segmentshowing::Replacement::Done)
        return false;
    segment->SetImageSelection(segmentshowing::FromFusionSelection(fusion.GetBaseSeries()), true, image, gridPosition,
                               &fusion, true, slabMode, slabThickness, false);
    return true;
}

bool CSegmentManager::ShowFusionInView(const FusionSettings& fusion, IFrameView& view, const ImagePtr& image,
                                       std::int32_t slabMode, double slabThickness)
{
    ISegmentView* segmentView = workspace::SegmentViewOf(view);
    return segmentView != nullptr && ShowFusionInView(fusion, segmentView, image, slabMode, slabThickness);
}

bool CSegmentManager::ShowImageSetInView(ISegmentView* view, const CImageSet& set, ImagePtr image,
                                         std::int32_t slabMode, double slabThickness, bool flag)
{
    CSegment* segment = view ? view->GetSegment() : nullptr;
    if (!segment)
        return false;
    // The cell is read before a fusion segment is converted, because the set is then shown by the
    // converted segment at that same position.
    const PackedPosition gridPosition = segment->GetViewGridPosition(view);
    if (segment->GetSegmentType() == kFusionSegment) {
        segment = ConvertToDefaultKind(segment);
        if (!segment)
            return false;
    }
    segment->SetImageSet(&set, gridPosition, image, slabMode, slabThickness, flag);
    return true;
}

bool CSegmentManager::ShowImageSetInView(ISegmentView* view, const CImageSet& set, ImagePtr image)
{
    // Slab mode 0 and thickness -1.0 are the same values ShowSelectionInView passes when it sets a
    // base series.
    return ShowImageSetInView(view, set, std::move(image), 0, -1.0, false);
}

bool CSegmentManager::ShowImageSetInView(ISegmentView* view, const CImageSet& set, std::uint32_t index,
                                         std::int32_t slabMode, double slabThickness)
{
    return ShowImageSetInView(view, set, set.GetImage(index), slabMode, slabThickness, false);
}

// A negative start becomes a very large index in the cast, -1 turning into 4294967295, and so
// counts as outside the set too.
void CSegmentManager::ShowImageSetInView(IFrameView& view, CImageSet& set, std::int32_t start, std::int32_t slabMode,
                                         double slabThickness)
{
    // A start outside the set shows it without a first image (the set has none to give).
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        ShowImageSetInView(segmentView, set, static_cast<std::uint32_t>(start), slabMode, slabThickness);
}
