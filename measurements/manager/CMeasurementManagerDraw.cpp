// Drawing the measurements of a view, with the records of what each drew for automation.
#include "measurements/manager/CMeasurementManager.h"

#include "frames/generic/DrawContextSwitch.h"
#include "frames/generic/ViewModes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementRecorder.h"
#include "views/base/CBaseView.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

namespace {

// The record of one measurement drawn: both recorder scopes for the length of its drawing and,
// while the views record what they paint, an entry appended to `path` of the view's draw context
// that describes the measurement and collects the shapes it draws. With recording off nothing
// is built; the scopes alone remain.
class DrawRecord {
public:
    DrawRecord(CBaseView& view, const char* path, const CMeasurement& measurement, bool recording)
    {
        if (!recording)
            return;
        Json::Value& record = view.GetDrawContextJson()[path].append(Json::Value(Json::objectValue));
        CMeasurementRecorder::Describe(record, measurement);
        m_shapes.AttachTo(record, "drawPrimitives");
    }
    DrawRecord(const DrawRecord&) = delete;
    DrawRecord& operator=(const DrawRecord&) = delete;

private:
    // The measurement's scope first: its label boxes write into the record it holds, and it ends
    // after the shapes' scope.
    CMeasurementRecorder m_measurement;
    ShadowDrawing::CPrimitivesRecorder m_shapes;
};

// Whether the measurement is region A or B of the calling thread's value ratio on the view.
std::int32_t RegionFlags(const CMeasurement& measurement, CBaseView* view)
{
    measurements::ValueRatioServices& ratio = measurements::GetValueRatioServices();
    std::int32_t flags = 0;
    if (ratio.IsRegion(measurement, view, 0))
        flags |= CMeasurementManager::kDrawRegionA;
    if (ratio.IsRegion(measurement, view, 1))
        flags |= CMeasurementManager::kDrawRegionB;
    return flags;
}

}

void CMeasurementManager::DrawMeasurements(CDC& dc, CBaseView* view)
{
    // Nothing is shown on no view.
    if (view == nullptr)
        return;
    const bool recording = frames::IsDrawContextEnabled();
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    const CMeasurement* selected = edit.selected.get();

    // Last added first, so that the first added ends on top. The selected measurement is drawn
    // once, on top of the others, below.
    m_container.ForEachLinkedReverse([&](CMeasurement& measurement) {
        if (&measurement == selected || measurement.GetVisiblePoints(view, 0) <= 0)
            return;
        const DrawRecord record(*view, "annotations", measurement, recording);
        const std::int32_t flags = RegionFlags(measurement, view);
        measurement.PrepareForView(view, flags);
        // A measurement that cannot draw leaves the others drawn.
        (void)measurement.Draw(dc, view, flags);
    });

    const std::int32_t hit = edit.hitState;
    if (edit.selected) {
        // The working copy takes the stored measurement's place while it is changed; the value
        // ratio knows the stored one only, so that one is asked about its region.
        CMeasurement& shown = edit.workingCopy ? *edit.workingCopy : *edit.selected;
        std::int32_t flags = (edit.workingCopy ? kDrawWorkingCopy : kDrawSelected) |
                             (hit & ~(kDrawCreating | kDrawSelected | kDrawWorkingCopy));
        Measurement::WithMeasurementLocked(shown, [&](CMeasurement& measurement) {
            if (measurement.GetVisiblePoints(view, flags) <= 0)
                return;
            const DrawRecord record(*view, edit.workingCopy ? "editingAnnotation" : "highlightedAnnotation",
                                    measurement, recording);
            flags |= RegionFlags(*edit.selected, view);
            measurement.PrepareForView(view, flags);
            (void)measurement.Draw(dc, view, flags);
            // The points being moved are marked only while no drag is under way.
            if (view->GetActionCode(0, POINT{0, 0}) != frames::VM_ACTIVE_MEASURE)
                measurement.DrawEditMarks(dc, view, flags);
        });
    } else if (edit.workingCopy) {
        // A measurement being created belongs to no store: it is drawn without the store's lock.
        CMeasurement& created = *edit.workingCopy;
        if (created.GetVisiblePoints(view, hit) <= 0)
            return;
        const DrawRecord record(*view, "currentAnnotation", created, recording);
        const std::int32_t flags = (hit & ~(kDrawSelected | kDrawWorkingCopy)) | kDrawCreating;
        created.PrepareForView(view, flags);
        (void)created.Draw(dc, view, flags);
        created.DrawExtra(dc, view, flags);
    }
}
