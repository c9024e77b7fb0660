// Showing one object (and frame) in a view: the segment scrolls to it or takes its series, a
// fusion segment that cannot show it becomes one of the frame's default kind, and a view pinned
// by a view of another class is given back to its pane's segment.
#include "workspace/segments/CSegmentManager.h"

#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/SegmentShowing.h"
#include "workspace/neighbours/Views.h"

namespace {

using ImagePtr = CSegmentManager::ImagePtr;

// The segment could not take the object: an image view shows it directly, with its cine out of
// the cine threads meanwhile (resumed on every path).
void ShowInImageViewDirectly(ISegmentView& view, CSegment& segment, const ImagePtr& image, std::int32_t frame,
                             bool keep, bool frameFlag)
{
    auto* imageView = dynamic_cast<ISegmentImageView*>(&view);
    if (!imageView)
        return;
    const bool playing = imageView->IsCinePlaying();
    CinePause cineHold;
    if (playing) {
        imageView->SuspendCine(false);
        cineHold.Add(*imageView);
    }
    imageView->ShowObjectAtFrame(image, frame, keep, frameFlag);
    if (!keep)
        view.ClearModified(kEverySettingsMark);
    if (playing)
        imageView->ShowObject(image, segment.GetViewPosition(&view), 0);
}

// A fusion view that relates to the object's series shows it: the segment scrolls to it, or takes
// its series as the new base. Any other view needs a segment of the frame's default kind.
bool ShowObjectInFusionSegment(CSegmentManager& manager, ISegmentView* view, CSegment* segment, const ImagePtr& image,
                               std::int32_t frame, bool keep, bool frameFlag)
{
    const PackedPosition gridPosition = segment->GetViewGridPosition(view);
    if (frames::ToViewType(view->GetViewKind()) != frames::ViewType::FusionImage ||
        !segmentshowing::HasCorrelationWithImage(*view, image)) {
        CSegment* converted = manager.ConvertToDefaultKind(segment);
        if (!converted)
            return false;
        return manager.ShowObjectInView(converted->FindView(gridPosition), image, frame, keep, frameFlag);
    }

    const ImageSelection base = segment->GetImageSelection(0);
    const auto baseImages = base.GetImageList();
    if (!baseImages || baseImages->IndexOf(image) < 0) {
        const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
        const ImageSelection selection(series, image->GetDimensionIndexValues());
        FusionSettings settings = segment->GetFusionSettings();
        const auto fused = settings.GetFusedSeries();
        const auto third = settings.GetThirdSeries();
        settings.SetSelections(segmentshowing::ToFusionSelection(selection), fused, third,
                               FindSegmentCorrelation(series.get(), fused.series.get()),
                               FindSegmentCorrelation(fused.series.get(), third.series.get()));
        segment->SetImageSelection(selection, true, image, gridPosition, &settings, false, 0, -1.0, false);
        segment->InvalidateViews(false);
        return true;
    }

    if (!keep)
        segment->ResetAllViewSettings(0);
    const PackedPosition position = segment->GetPositionOfImage(image);
    segment->SetScrollOffset(position, gridPosition);
    // A follower whose view is selected takes the lead of its group before the views move.
    if (!keep && segment->GetPrimarySegment() != nullptr && segment->HasSelectedView())
        segment->BecomePrimary(gridPosition, position);
    segment->UpdateAllViews(false, true);
    if (keep)
        return true;
    if (CSegmentSyncGroup* group = segment->GetSyncGroup(); group && Settings::GetEnableSyncSequenceZoomPan())
        group->ResetZoomAndPanOfSynced();
    return true;
}

// A view that stands in for a view of another class keeps it unless the object is meant for the
// pane's own view; then the view is given back and that view shows the object.
bool ShowObjectInPinnedSegment(CSegmentManager& manager, ISegmentView* view, CSegment* segment, const ImagePtr& image,
                               std::int32_t frame, bool keep, bool frameFlag)
{
    if (view->GetPinState() != PinState::ByOtherView || image->HasSecondObject() ||
        frames::ToViewType(view->GetViewKind()) == frames::ViewType::ExportedImage) {
        const bool unrelatedFusion = frames::ToViewType(view->GetViewKind()) == frames::ViewType::FusionImage &&
                                     !segmentshowing::HasCorrelationWithImage(*view, image);
        if (unrelatedFusion || !dynamic_cast<ISegmentImageView*>(view)) {
            segment->Clear();
            view = segment->FindView(PackedPosition(0, 0));
            if (!dynamic_cast<ISegmentImageView*>(view))
                return false;
        }
        segment->ShowImageInView(view, image, frame, keep, frameFlag);
        return true;
    }
    ISegmentPane* pane = view->GetPane();
    CSegment* paneSegment = pane ? pane->GetSegment() : nullptr;
    if (!paneSegment)
        return false;
    const PackedPosition paneCell = paneSegment->GetPaneCellOfView(view);
    if (!manager.PinView(view, PinState::NotPinned, PinRedraw::No, CSegmentManager::kPinnedSegment))
        return false;
    // Unpinning may have replaced the pane's segment by one of another kind (a fusion view given
    // back to a segment that showed nothing) and the view by one of the segment's class: both are
    // asked of the pane again.
    paneSegment = pane->GetSegment();
    if (!paneSegment)
        return false;
    manager.JoinRunningSynchronisation(paneSegment);
    return manager.ShowObjectInView(paneSegment->GetViewByPaneCell(paneCell), image, frame, keep, frameFlag);
}

}

bool CSegmentManager::ShowObjectInView(ISegmentView* view, ImagePtr image, std::int32_t frame, bool keep,
                                       bool frameFlag)
{
    if (!view || !image)
        return false;
    CSegment* segment = view->GetSegment();
    if (!segment)
        return false;
    SendSegmentNotification(NotificationCode::SegmentDisplayModeChanged);

    switch (segment->GetSegmentType()) {
    case kImageSegment:
    case kMammoSegment:
        if (segment->ShowImageInView(view, image, frame, keep, frameFlag)) {
            RefreshQuantitativeAnalysisView(view);
        } else {
            ShowInImageViewDirectly(*view, *segment, image, frame, keep, frameFlag);
        }
        return true;
    case kFusionSegment:
        return ShowObjectInFusionSegment(*this, view, segment, image, frame, keep, frameFlag);
    case kPinnedSegment:
        return ShowObjectInPinnedSegment(*this, view, segment, image, frame, keep, frameFlag);
    default:
        return true;
    }
}

void CSegmentManager::ShowObjectInView(IFrameView& view, const ImagePtr& image, std::int32_t frame,
                                       bool keepViewSettings, bool frameFlag)
{
    if (ISegmentView* segmentView = workspace::SegmentViewOf(view))
        ShowObjectInView(segmentView, image, frame, keepViewSettings, frameFlag);
}
