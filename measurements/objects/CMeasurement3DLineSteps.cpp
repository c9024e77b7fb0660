// How a three-dimensional line follows its view while a point is placed or moved: the point under
// the cursor jumps onto the image or plane the view steps to, an image it cannot lie on ends the
// edit, and an edit that ends off its images puts every moved point back onto its own plane.
#include "measurements/objects/CMeasurement3DLine.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementStepCodes.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

namespace {

// The edits that move points with the view: a creation and the move of a point.
bool IsMovingPoints(std::int32_t flags)
{
    return (flags & (measurements::kHitCreating | measurements::kHitPoint)) != 0;
}

bool HasPixelSpacing(const odm::Image& image)
{
    return image.GetHorizontalSpacing() > 0 && image.GetVerticalSpacing() > 0;
}

}

bool CMeasurement3DLine::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    if (GetVisiblePoints(view, hitFlags) < 1)
        return false;
    CMeasurement2DLine::Drag(point, view, hitFlags);
    RecomputeValues(view, hitFlags);
    return true;
}

void CMeasurement3DLine::OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view);
    zolib::Plane plane;
    // A localizer crosses the stack and an image without a plane or a pixel size has no place for
    // a point in space: the edit ends with the points where they were.
    if (!image || image->IsLocalizer() || !GetImagePlane(*image, plane) || !HasPixelSpacing(*image)) {
        RestorePoints();
        code = measurements::kStepEditEnds;
        return;
    }
    code = measurements::kStepTaken;
    if (!IsMovingPoints(flags))
        return;
    // The point being placed jumps onto the new image under the cursor.
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor)) {
        std::int32_t hitFlags = flags;
        Drag(cursor, view, hitFlags);
    }
}

void CMeasurement3DLine::OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code)
{
    if (!IsMovingPoints(flags)) {
        code = measurements::kStepEditEnds;
        return;
    }
    code = measurements::kStepTaken;
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor)) {
        std::int32_t hitFlags = flags;
        Drag(cursor, view, hitFlags);
    }
}

void CMeasurement3DLine::OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image,
                                        std::int32_t flags, std::int32_t& code)
{
    // The line base moves its one group onto the image; here each moved point's own group does.
    CMeasurement::OnImageChanged(view, image, flags, code); // NOLINT(bugprone-parent-virtual-call)
    if ((code & measurements::kStepNotThisView) != 0 || !IsMovingPoints(flags) || !image)
        return;
    zolib::Plane plane;
    const bool project = (flags & measurements::kHitCreating) != 0 && GetImagePlane(*image, plane);
    const std::int32_t frame = LabelView::GetShownFrame(view);
    for (const SnapshotPoint& snapshot : GetSnapshot()) {
        std::int32_t local = 0;
        CMeasurementPointGroup* group = FindGroupOfPoint(snapshot.index, local);
        if (group == nullptr)
            continue;
        if (project)
            group->SetPoint(local, plane.ProjectPoint(group->GetPoint(local)));
        group->TakeImage(image, frame < 0 ? 0 : frame, *this);
    }
}

void CMeasurement3DLine::OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags,
                                        std::int32_t& code)
{
    // The line base puts its one group on the plane; here each moved point's own group goes.
    CMeasurement::OnPlaneChanged(view, plane, flags, code); // NOLINT(bugprone-parent-virtual-call)
    if ((code & measurements::kStepNotThisView) != 0 || !IsMovingPoints(flags))
        return;
    // A point moved with the section leaves the image it may have lain on: its group shows
    // wherever its new plane lies, not on that image.
    const ISection* section = view != nullptr ? measurements::GetSectionServices().GetSectionOfView(*view) : nullptr;
    for (const SnapshotPoint& snapshot : GetSnapshot()) {
        std::int32_t local = 0;
        CMeasurementPointGroup* group = FindGroupOfPoint(snapshot.index, local);
        if (group == nullptr)
            continue;
        if (section != nullptr)
            group->TakeSection(*section, *this);
        group->TakePlane(plane);
        group->SetPoint(local, plane.ProjectPoint(snapshot.point));
    }
}

void CMeasurement3DLine::RestorePoints()
{
    if (GetTransversalId() > 0) {
        CMeasurement2DLine::RestorePoints();
        return;
    }
    for (const SnapshotPoint& snapshot : GetSnapshot()) {
        std::int32_t local = 0;
        CMeasurementPointGroup* group = FindGroupOfPoint(snapshot.index, local);
        if (group == nullptr)
            continue;
        zolib::Plane plane;
        const utility::intrusive_ptr<odm::Image> image = group->GetImage();
        if (image && GetImagePlane(*image, plane))
            group->SetPoint(local, plane.ProjectPoint(snapshot.point));
        else if (!image && group->HasPlane() && !(group->GetPlane() == UnplacedPlane()))
            group->SetPoint(local, group->GetPlane().ProjectPoint(snapshot.point));
        else
            // Fractions of an image without a plane, and points on no plane at all, go back as
            // they were.
            group->SetPoint(local, snapshot.point);
    }
}
