// The line kinds' construction, their answers to the manager's creation and stepping calls, their
// cursors and the small answers of the override table.
#include "measurements/objects/CMeasurement2DLine.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementCursors.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/Image.h"
#include "platform/mfc/core/CWinApp.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"

#include <utility>

CMeasurement2DLine::CMeasurement2DLine(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement(std::move(owner), type)
{
}

// Every setting outside 0 to 3, negative ones included, falls to 2, so no input is rejected. For
// example, 3 gives 1, while both 4 and -1 give 2.
std::int32_t CMeasurement2DLine::MapLineStyleToEndType(std::int32_t lineStyle)
{
    switch (lineStyle) {
    case 0:
        return 0;
    case 1:
        return 4;
    case 2:
        return 5;
    case 3:
        return 1;
    default:
        return 2;
    }
}

bool CMeasurement2DLine::GetHitTolerance(double& tolerance)
{
    // The cast gives null both when there is no main window and when the main window is of another
    // class. Either way the caller gets false and its tolerance keeps the value it had, so the
    // result must be checked before the number is used.
    const auto* frame = dynamic_cast<const CGenericFrameWnd*>(AfxGetMainWnd());
    if (frame == nullptr)
        return false;
    tolerance = frame->GetUIScaleFactor();
    return true;
}

std::int32_t CMeasurement2DLine::BeginCreation(CBaseView* view)
{
    // The creating bit is added to whatever the base answers, so the base's own bits survive.
    return CMeasurement::BeginCreation(view) | measurements::kHitCreating;
}

std::int32_t CMeasurement2DLine::AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags)
{
    return AddPointAtScreen(point, view, flags);
}

void CMeasurement2DLine::OnViewUpdated(CBaseView* view, std::int32_t flags)
{
    RefreshForUpdatedView(view, flags);
}

void CMeasurement2DLine::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    // Without the segment bit the line is neither dragged nor measured again; only the code is
    // answered.
    if ((flags & measurements::kHitSegment) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    // The line follows the cursor onto what the view now shows.
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor)) {
        // Drag works on a copy, so the recomputation below still receives the flags the caller
        // passed.
        std::int32_t hitFlags = flags;
        Drag(cursor, view, hitFlags);
    }
    // This comes after the drag so that the values are taken from the moved points. It also runs
    // when the cursor could not be read, and the step still counts as taken.
    RecomputeValues(view, flags);
    code = measurements::kStepTaken;
}

void CMeasurement2DLine::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                        std::int32_t flags, std::int32_t& code)
{
    // The base goes first because the test below reads the code after it: if that holds the
    // not-this-view bit, the group keeps its image.
    CMeasurement::OnImageChanged(view, image, flags, code);
    if ((code & measurements::kStepNotThisView) != 0 || (flags & measurements::kHitSegment) == 0)
        return;
    // A new image is taken at frame 0; later frame changes go through OnFrameChanged.
    if (CMeasurementPointGroup* group = GetGroup(0))
        group->TakeImage(image, 0, *this);
}

void CMeasurement2DLine::OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags)
{
    if (!LabelView::IsScrolling(view) || (flags & measurements::kHitSegment) == 0)
        return;
    // The group's own image is handed back to it, so only the frame differs.
    if (CMeasurementPointGroup* group = GetGroup(0))
        group->TakeImage(group->GetImage(), frame, *this);
}

void CMeasurement2DLine::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    // The same condition as in OnFrameChanged, but here the caller is told that the edit ends.
    // Unlike OnCreationStep, this step recomputes without dragging to the cursor.
    if (!LabelView::IsScrolling(view) || (flags & measurements::kHitSegment) == 0) {
        code = measurements::kStepEditEnds;
        return;
    }
    RecomputeValues(view, flags);
    code = measurements::kStepTaken;
}

void CMeasurement2DLine::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                        std::int32_t& code)
{
    // As with an image change, the base must run before its code is tested.
    CMeasurement::OnPlaneChanged(view, plane, flags, code);
    if ((code & measurements::kStepNotThisView) != 0 || (flags & measurements::kHitSegment) == 0)
        return;
    // Taking the plane the group already lies on changes nothing, so it is taken without comparing.
    if (CMeasurementPointGroup* group = GetGroup(0))
        group->TakePlane(plane);
}

bool CMeasurement2DLine::GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex)
{
    // The answer is fixed and does not depend on how many points group 0 holds.
    pointIndex = 1;
    groupIndex = 0;
    return true;
}

HCURSOR CMeasurement2DLine::GetHoverCursor(CBaseView*, HINSTANCE module, std::int32_t hitFlags)
{
    // The segment bit outranks the point bit. Point alone gives the point cursor; both bits, or
    // neither, give the cursor for the whole measurement.
    if ((hitFlags & measurements::kHitSegment) == 0 && (hitFlags & measurements::kHitPoint) != 0)
        return measurements::LoadMeasurementCursor(module, measurements::kPointHoverCursor);
    return measurements::LoadMeasurementCursor(module, measurements::kMeasurementHoverCursor);
}

HCURSOR CMeasurement2DLine::GetMoveCursor(CBaseView*, HINSTANCE module, std::int32_t hitFlags)
{
    // Keep this test the same as in GetHoverCursor, so that hovering and moving agree on what is
    // held.
    if ((hitFlags & measurements::kHitSegment) == 0 && (hitFlags & measurements::kHitPoint) != 0)
        return measurements::LoadMeasurementCursor(module, measurements::kPointMoveCursor);
    return measurements::LoadMeasurementCursor(module, measurements::kMeasurementMoveCursor);
}

bool CMeasurement2DLine::GetValueText(std::wstring&, std::int32_t, std::int32_t)
{
    // The text is left untouched; a kind with text of its own overrides this.
    return false;
}

std::int32_t CMeasurement2DLine::GetLineEndType()
{
    // The same end type that MapLineStyleToEndType gives for an unlisted setting.
    return 2;
}
