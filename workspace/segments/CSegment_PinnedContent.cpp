// What the pinned segment shows: its selection, image set, view update, display mode and the
// measurement states of a section view.
#include "workspace/segments/CSegment_Pinned.h"

#include "app/notify/NotificationManagerHolder.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/ISection.h"
#include "workspace/panes/CellViewSettings.h"
#include "workspace/segments/CineCellPositions.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/SegmentNotifications.h"

bool CSegment_Pinned::PlaneMeasurementKey::Matches(const PlaneMeasurementKey& other) const
{
    return measurement == other.measurement && plane.IsEqual(other.plane, kPlaneMeasurementTolerance);
}

std::size_t CSegment_Pinned::GetPlaneMeasurementStateCount() const
{
    std::size_t count = 0;
    for (const auto& [measurement, own] : m_planeMeasurementStates)
        count += own.states.size();
    return count;
}

void CSegment_Pinned::SetImageSelection(const ImageSelection& selection, bool, const ImagePtr& image,
                                        PackedPosition viewPosition, const FusionSettings* fusion, bool keep,
                                        std::int32_t slabMode, double thickness, bool flag)
{
    ISegmentView* view = GetPinnedView();
    if (!view)
        return;
    // A view that does not take the selection keeps what it shows; only its area is laid out.
    if (view->ShowSelection(selection, false)) {
        const bool imageView = HasImageView();
        // Only an image view shows the segment's cells, so only it is brought up to date here.
        CSegmentWithImageSet::SetImageSelection(selection, imageView, image, viewPosition, fusion, keep, slabMode,
                                                thickness, flag);
        if (PinnedViewAs<ISectionView>() || PinnedViewAs<ICPRView>())
            SetSlab(slabMode, thickness, flag);
        if (auto* fusionView = PinnedViewAs<IFusionView>(); fusionView && fusion) {
            fusionView->ApplyFusionSettings(*fusion);
            fusionView->ApplyFusedLayer(*fusion);
            fusionView->ApplyThirdLayer(*fusion);
        }
        if (!imageView && view->IsSelectedInPane())
            NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    }
    if (ISegmentPane* pane = view->GetPane())
        pane->UpdateWorkingArea();
}

void CSegment_Pinned::SetImageSet(const CImageSet* set, PackedPosition gridPosition, ImagePtr& image,
                                  std::int32_t slabMode, double thickness, bool firstImage)
{
    if (!set)
        return;
    const bool empty = set->IsEmpty();
    if (empty)
        SetImageSelection(ImageSelection(), true, nullptr, PackedPosition::None(), nullptr, false, 0, -1.0, false);
    if (HasPlainImageViewKind()) {
        CSegmentWithImageSet::SetImageSet(set, gridPosition, image, slabMode, thickness, firstImage);
        return;
    }
    if (empty)
        return;
    // Any other view shows the series of the object, as a whole.
    const ImagePtr object = image ? image : set->GetImage(0);
    SetImageSelection(ImageSelection(SeriesOfImage(object.get()), {}), true, image, PackedPosition{0, 0}, nullptr,
                      false, 0, -1.0, false);
}

bool CSegment_Pinned::ShowImageInView(ISegmentView* view, const ImagePtr& image, std::int32_t frame, bool keep,
                                      bool frameFlag)
{
    if (!HasImageView())
        return false;
    return CSegmentWithImageSet::ShowImageInView(view, image, frame, keep, frameFlag);
}

// The 2D update restricted to plain images: no placeholders, no settings marks and no closing
// redraw.
void CSegment_Pinned::UpdateView(ISegmentView& view, bool forceImage)
{
    auto* imageView = dynamic_cast<ISegmentImageView*>(&view);
    if (imageView == nullptr || !HasView(&view))
        return;

    const std::int32_t index = GetImageIndexOfView(&view);
    const ImagePtr image = index < 0 ? nullptr : GetCurrentImageSetConst().GetImage(static_cast<std::uint32_t>(index));

    ImageData::ViewSettings settings;
    if (image)
        GetCurrentImageSetConst().GetImageViewSettings(settings, static_cast<std::uint32_t>(index), false);
    FitCellViewSettings(view, *imageView, settings, image);

    const ImagePtr shown = imageView->GetShownImage();
    if (shown != image || imageView->GetShownFramePosition().IsNone()) {
        if (imageView->IsCinePlaying() && GetCurrentImageSetConst().ContainsImage(shown)) {
            const CineCellPositions cine = CineCellPositions::Of(*this, view, *imageView, shown);
            if (cine.InSameColumn() || !image) {
                imageView->ShowObject(image, cine.cell, 0);
                return;
            }
        }
        if (!image) {
            imageView->ClearView(!GetContextImageOfView(view));
            return;
        }
        const bool firstShow = imageView->GetCineFramePeriod() == -1.0 && !imageView->IsCinePlaying();
        imageView->ShowImage(image, GetViewPosition(&view), 0, settings, firstShow);
        return;
    }

    // In place: the view keeps its object and takes the cell's settings.
    if (!imageView->IsCinePlaying()) {
        if (forceImage)
            imageView->ResetDisplayState();
        if (image) {
            if (imageView->ColorMapsDiffer())
                view.RefreshColorMaps();
            const bool subtractedBefore = imageView->IsSubtractionOn();
            view.ApplySegmentSettings(settings, true);
            if (imageView->IsSubtractionOn() != subtractedBefore && view.IsSelectedInPane())
                SendSegmentNotification(NotificationCode::SubtractionChanged);
        }
    }
    view.Invalidate(FALSE);
}

void CSegment_Pinned::SetDisplayMode(SegmentDisplayMode mode)
{
    auto* imageView = PinnedViewAs<ISegmentImageView>();
    const ImagePtr noted = imageView ? imageView->GetShownImage() : nullptr;
    const SegmentDisplayMode oldMode = m_displayMode;
    CSegmentWithImageSet::SetDisplayMode(mode);
    if (imageView) {
        SetScrollOffset(GetPositionOfImage(noted), GetViewGridPosition(GetPinnedView()));
        if (oldMode == SegmentDisplayMode::Matrix && m_displayMode == SegmentDisplayMode::Stack)
            UpdateSelectionKeyFromColumn();
    }
    UpdateAllViews(false, false);
}

MeasurementCellState* CSegment_Pinned::GetMeasurementViewState(const ISegmentView* view, const void* measurement,
                                                               bool create)
{
    if (const ISectionView* sectionView = PinnedViewAs<ISectionView>()) {
        if (m_measurementStatesStale != 0) {
            ClearPlaneMeasurementStates();
            m_measurementStatesStale = 0;
        }
        // A view without a section shows no plane to draw on.
        const ISection* section = sectionView->GetSection();
        if (!section)
            return nullptr;
        const PlaneMeasurementKey key{section->GetPlane(), measurement};
        const auto found = m_planeMeasurementStates.find(measurement);
        if (found != m_planeMeasurementStates.end()) {
            MeasurementPlaneStates& own = found->second;
            if (own.last != nullptr && own.lastPlane.IsEqual(key.plane, 0.0))
                return own.last;
            // The first match in insertion order: within the tolerance is no order, so a plane can
            // lie close to two states' planes; the older state keeps it.
            for (PlaneMeasurementState& entry : own.states) {
                if (entry.key.Matches(key)) {
                    own.lastPlane = key.plane;
                    own.last = &entry.state;
                    return own.last;
                }
            }
        }
        if (!create)
            return nullptr;
        MeasurementPlaneStates& own =
            found != m_planeMeasurementStates.end() ? found->second : m_planeMeasurementStates[measurement];
        own.lastPlane = key.plane;
        own.last = &own.states.emplace_back(PlaneMeasurementState{key, MeasurementCellState{}}).state;
        return own.last;
    }
    if (HasImageView())
        return CSegmentWithImageSet::GetMeasurementViewState(view, measurement, create);
    return nullptr;
}
