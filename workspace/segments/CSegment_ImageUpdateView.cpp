// How the 2D image segment brings one view up to date with its cell: the comparison of the
// cell's settings and image with what the view shows, and the in-place and anew paths.
#include "workspace/segments/CSegment_Image.h"

#include "app/state/StateMembers.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"
#include "platform/window/PaintFunctions.h"
#include "studies/ViewLoadQueue.h"
#include "workspace/panes/CellViewSettings.h"
#include "workspace/segments/CineCellPositions.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentNotifications.h"
#include "workspace/segments/SettingsMarks.h"
#include "workspace/segments/ViewMeasurements.h"

namespace {

// The view is drawn at once, background included, so that a cell never shows its old image.
constexpr std::uint32_t kUpdateViewRedraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

void SetUpdateViewMarks(ISegmentView& view, const SettingsMarks& marks)
{
    view.ClearModified(kEverySettingsMark);
    view.MarkModified(marks.present);
    view.ClearChanged(kEverySettingsMark);
    view.MarkChanged(marks.differing);
}

// The measurements linked to the view follow it to its new image.
void TellUpdateViewMeasurements(ISegmentView& view)
{
    if (const ViewMeasurements told = ViewMeasurements::Of(view))
        told.measurements->ForEachLinkedMeasurement(told.view);
}
}

void CSegment_Image::UpdateView(ISegmentView& view, bool forceImage)
{
    auto* imageView = dynamic_cast<ISegmentImageView*>(&view);
    if (imageView == nullptr || !HasView(&view))
        return;

    // Found once: the view's cell picks both the image and where it is shown.
    const PackedPosition position = GetViewPosition(&view);
    const std::int32_t index = GetImageIndexAt(position);
    const ImagePtr image = index < 0 ? nullptr : GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));

    ImageData::ViewSettings settings;
    SettingsMarks marks;
    if (image) {
        GetCurrentImageSetConst().GetImageViewSettings(settings, static_cast<std::uint32_t>(index), false);
        marks = CompareSettingsWithImage(settings, *image);
        if (imageView->IsInMammoFrame())
            marks = MarksInMammoFrame(marks);
    }
    FitCellViewSettings(view, *imageView, settings, image);

    const ImagePtr shown = imageView->GetCurrentImage();
    if (shown == image && !imageView->GetShownFramePosition().IsNone()) {
        // In place: the view keeps its object and takes the cell's settings.
        if (imageView->IsCinePlaying())
            return;
        if (forceImage)
            imageView->ResetDisplayState();
        if (!image) {
            // Nothing is pending for the view.
            view.GetOnDemandLoader().Reset();
            if (!forceImage)
                return;
        } else {
            view.GetOnDemandLoader().Update(false);
            if (imageView->ColorMapsDiffer())
                view.RefreshColorMaps();
            const bool subtractedBefore = imageView->IsSubtractionOn();
            view.ApplySegmentSettings(settings, true);
            SetUpdateViewMarks(view, marks);
            if (imageView->IsSubtractionOn() != subtractedBefore && view.IsSelectedInPane())
                SendSegmentNotification(NotificationCode::SubtractionChanged);
        }
    } else {
        if (imageView->IsCinePlaying()) {
            // A playing view that steps through the column only moves on to the cell's image.
            const CineCellPositions cine = CineCellPositions::Of(*this, view, *imageView, shown);
            if (GetCurrentImageSetConst().ContainsImage(shown) && (cine.InSameColumn() || !image) &&
                imageView->GetCineSteppingMode() == 1) {
                imageView->ShowObject(image, cine.cell, 0);
                view.GetOnDemandLoader().Reset();
                return;
            }
        }
        const SeriesPtr series = GetSeries();
        // A series whose images are all still placeholders shows its first placeholder.
        const bool virtualSeries = series && series->HasVirtualImages() && series->GetImageCount() == 0;
        if (!image && !virtualSeries) {
            // A view without a view context holds no object either.
            imageView->ClearView(!GetContextImageOfView(view));
            return;
        }
        TellUpdateViewMeasurements(view);
        const bool firstShow =
            m_seriesChanging || (imageView->GetCineFramePeriod() == -1.0 && !imageView->IsCinePlaying());
        if (!virtualSeries)
            imageView->ShowImage(image, position, 0, settings, firstShow);
        else
            view.ShowVirtualSlice(odm::VirtualSlice(series->GetFirstVirtualImage()), series, false);
        SetUpdateViewMarks(view, marks);
    }

    view.Redraw(kUpdateViewRedraw);
    if (!imageView->IsCinePlaying())
        imageView->UpdateCineTiming(false);
}
