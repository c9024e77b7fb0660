// What the manager does when a view shows another frame, image or plane, hands its edit to
// another view, or when a working area, the links or the cursor change.
#include "measurements/manager/CMeasurementManager.h"

#include "app/notify/NotificationCode.h"
#include "core/geometry/Plane.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "objectmodel/Image.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <utility>
#include <vector>

namespace {

// The kinds whose points may lie on several images or planes: their creation and the move of one
// of their points go along when the view steps.
bool IsSpanningLineKind(std::int32_t type)
{
    return type == frames::ANGLE || type == frames::DISTANCE || type == frames::COBB || type == frames::RATIO;
}

// The 2D kinds that cannot take a moved point onto another image.
bool EndsPointMoveOnImageChange(std::int32_t type)
{
    return type == frames::MARKER || type == frames::PROFILE || type == frames::CTR;
}

// A subtracting image view numbers its frames by mask entry; the measurement keeps the frame of
// the image that entry shows.
std::int32_t SourceFrameOf(CBaseView* view, std::int32_t frame)
{
    auto* imageView = dynamic_cast<CImageView*>(view);
    if (imageView == nullptr || !imageView->IsSubtractionOn())
        return frame;
    const ImageData::Graph* graph = imageView->GetGraph(false);
    if (graph == nullptr || graph->GetStage(ImageData::kSubtractionStage) == nullptr)
        return frame;
    return static_cast<std::int32_t>(graph->GetSubtractionSourceFrame(frame));
}

bool IsShownOnImage(CMeasurement& measurement, const odm::Image* image, std::int32_t frame, std::int32_t hitState)
{
    return Measurement::WithMeasurementLocked(
        measurement, [&](CMeasurement& locked) { return locked.GetVisiblePointsOnImage(image, frame, hitState) > 0; });
}

}

void CMeasurementManager::ReplaceActiveView(CBaseView* old, CBaseView* replacement)
{
    MoveEditToView(old, replacement);
}

void CMeasurementManager::OnViewFrameChanged(CBaseView* view, std::int32_t frame)
{
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    if (!edit.selected)
        return;
    if (edit.workingCopy) {
        edit.workingCopy->OnFrameChanged(view, SourceFrameOf(view, frame), edit.hitState);
        m_editState.UpdateHitState(key, edit.hitState, EditState::kCopyChanged);
        return;
    }
    auto* imageView = dynamic_cast<CImageView*>(view);
    const utility::intrusive_ptr<odm::Image> image = imageView != nullptr ? imageView->GetCurrentImage() : nullptr;
    if (!IsShownOnImage(*edit.selected, image.get(), frame, edit.hitState))
        EndCurrentMeasurement(view, false);
}

void CMeasurementManager::OnViewImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image)
{
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    std::int32_t mask = 0;
    const auto follow = [&] {
        std::int32_t code = 0;
        edit.workingCopy->OnImageChanged(view, image, edit.hitState, code);
        mask |= code;
        m_editState.UpdateHitState(key, edit.hitState, EditState::kCopyChanged);
    };

    if (edit.workingCopy && !edit.selected) {
        // No point of a measurement in space can lie on a localizer, which crosses the stack.
        if (IsSpanningLineKind(edit.workingCopy->GetType()) && image && !image->IsLocalizer())
            follow();
        else
            EndCurrentMeasurement(view, false);
    } else if (edit.workingCopy) {
        const std::int32_t type = edit.workingCopy->GetType();
        const bool ends =
            edit.hitState == measurements::kHitPoint ? EndsPointMoveOnImageChange(type) : IsSpanningLineKind(type);
        if (ends) {
            if (view != nullptr)
                view->ResetMeasurementAction();
            EndCurrentMeasurement(nullptr, false);
        } else {
            follow();
        }
    } else if (edit.selected) {
        // A view showing a slab shows what lies on any image of its entry.
        std::vector<utility::intrusive_ptr<odm::Image>> entry;
        if (auto* imageView = dynamic_cast<CImageView*>(view))
            entry = imageView->GetImageEntryOfView();
        if (entry.size() < 2)
            entry.assign(1, image);
        bool shown = false;
        // Any frame: the view has not yet chosen the frame it shows the new image at.
        for (const utility::intrusive_ptr<odm::Image>& shownImage : entry)
            shown = shown || IsShownOnImage(*edit.selected, shownImage.get(), -1, edit.hitState);
        if (!shown)
            EndCurrentMeasurement(view, false);
    }
    ApplyMouseResult(mask, view);
}

void CMeasurementManager::OnSectionPlaneChanged(CBaseView* view, const zolib::Plane& plane)
{
    const std::int32_t key = ViewKeyOf(view);
    const EditState::Snapshot edit = m_editState.ReadFor(key);
    std::int32_t mask = 0;
    // An edited copy follows the plane whatever its kind; a new measurement only when its points
    // may lie on several planes.
    if (edit.workingCopy && (edit.selected || IsSpanningLineKind(edit.workingCopy->GetType()))) {
        edit.workingCopy->OnPlaneChanged(view, plane, edit.hitState, mask);
        m_editState.UpdateHitState(key, edit.hitState, EditState::kCopyChanged);
    } else if (edit.workingCopy) {
        EndCurrentMeasurement(view, false);
    } else if (edit.selected) {
        const bool shown = Measurement::WithMeasurementLocked(
            *edit.selected, [&](CMeasurement& locked) { return locked.GetVisiblePoints(view, edit.hitState) > 0; });
        if (!shown)
            EndCurrentMeasurement(view, false);
    }
    ApplyMouseResult(mask, view);
}

void CMeasurementManager::MoveEditToView(CBaseView* from, CBaseView* to)
{
    const std::int32_t fromKey = ViewKeyOf(from);
    MeasurementPtr workingCopy;
    {
        std::lock_guard guard(m_editState.GetLock());
        if (m_editState.viewKey == 0 || m_editState.viewKey != fromKey)
            return;
        m_editState.viewKey = ViewKeyOf(to);
        workingCopy = m_editState.workingCopy;
    }
    // The copy is in no store, so no store lock guards its windows.
    if (auto* profile = dynamic_cast<CMeasurementDensityProfile*>(workingCopy.get()))
        profile->ReplaceView(from, to);
}

void CMeasurementManager::RedrawOnWorkingArea(CWorkingAreaWnd& area)
{
    if (CMultipleViewPane* selectedPane = area.FindPaneWithSelection()) {
        EndCurrentMeasurement(nullptr, false);
        ResetToolForView(dynamic_cast<CBaseView*>(selectedPane->GetSelectedView()));
        CBaseView::RefreshCursorOfViewUnderMouse();
    }

    std::vector<CBaseView*> views;
    std::vector<CMultipleViewPane*> panes;
    area.GetPanes(panes);
    for (const CMultipleViewPane* pane : panes) {
        for (ISegmentView* view : pane->GetViews(false, false)) {
            if (auto* baseView = dynamic_cast<CBaseView*>(view))
                views.push_back(baseView);
        }
    }
    if (views.empty())
        return;

    // In store order; each measurement with the views it is to be redrawn on.
    std::vector<std::pair<MeasurementPtr, std::vector<CBaseView*>>> shownOn;
    m_container.ForEach(
        [&](CMeasurement& measurement) {
            const std::int32_t hitState = m_editState.HitStateOf(measurement);
            std::vector<CBaseView*> showing;
            for (CBaseView* view : views) {
                if (measurement.GetVisiblePoints(view, hitState) != 0)
                    showing.push_back(view);
            }
            if (!showing.empty())
                shownOn.emplace_back(MeasurementPtr(&measurement), std::move(showing));
        },
        Measurement::Linked());

    for (const auto& shown : shownOn) {
        const std::vector<CBaseView*>& showing = shown.second;
        Measurement::WithMeasurementLocked(*shown.first, [&](CMeasurement& locked) {
            const std::int32_t hitState = m_editState.HitStateOf(locked);
            for (CBaseView* view : showing)
                locked.OnViewUpdated(view, hitState);
        });
    }
}

void CMeasurementManager::RelinkMeasurements()
{
    EndCurrentMeasurement(nullptr, false);
    bool linked = false;
    m_container.ForEach(
        [&linked](CMeasurement& measurement) { linked = measurement.Relink() == kMeasurementLinked || linked; },
        Measurement::NotLinked());
    if (!linked)
        return;
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementListChanged));
}

void CMeasurementManager::RelinkMeasurement(CMeasurement& measurement)
{
    EndCurrentMeasurement(nullptr, false);
    const bool linked = Measurement::WithMeasurementLocked(measurement, [](CMeasurement& locked) {
        return locked.GetLinkState() != kMeasurementLinked && locked.Relink() == kMeasurementLinked;
    });
    if (!linked)
        return;
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementsChanged));
    Notify(static_cast<std::uint32_t>(NotificationCode::MeasurementListChanged));
}
