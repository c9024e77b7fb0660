// The section view's plane: setting and requesting it, the standard orientations, the slab of the
// segment, the linked 3D view and the patient orientation of the image edges.
#include "mpr/views/CSectionView.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/MeasurementManager.h"
#include "imagedata/ViewSettings.h"
#include "mpr/neighbours/Structures.h"
#include "mpr/sections/SectionLineRegistry.h"
#include "mpr/sections/SectionOrientation.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/PatientOrientation.h"
#include "objectmodel/Series.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/InputFunctions.h"
#include "views/neighbours/Measurements.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_MPR.h"

#include <cmath>
#include <optional>
#include <utility>

namespace {

// Planes closer than this in every coefficient (either orientation) are the same plane: a
// computed section stores its plane rebuilt from its axes, which may differ in the last bits.
constexpr double kSamePlaneTolerance = 1e-9;

// The direction code of the patient axis a direction runs along most: 1/2 for -x/+x, 3/4 for
// -y/+y, 6/5 for -z/+z. A tie goes to the later axis. `axis` receives 0, 1 or 2.
std::uint32_t DominantAxisCode(const zolib::Point3& direction, int& axis)
{
    const double x = std::fabs(direction.x);
    const double y = std::fabs(direction.y);
    const double z = std::fabs(direction.z);
    if (x > y && x > z) {
        axis = 0;
        return direction.x < 0.0 ? PatientOrientation::kLeft : PatientOrientation::kRight;
    }
    if (y > z) {
        axis = 1;
        return direction.y < 0.0 ? PatientOrientation::kPosterior : PatientOrientation::kAnterior;
    }
    axis = 2;
    return direction.z < 0.0 ? PatientOrientation::kFeet : PatientOrientation::kHead;
}

// Both directions or neither: the section builds its axes on the pair, and a zero direction (a
// point pair the caller did not fill) gives it none to build on.
bool AreUsableDirections(const zolib::Point3* up, const zolib::Point3* right)
{
    return up != nullptr && right != nullptr && up->Length() > 0.0 && right->Length() > 0.0;
}

// Points closer than this (millimetres) are one point, and a point this far off the plane is not
// in it.
constexpr double kPointTolerance = 1e-6;

// The in-plane axes two points of a plane stand for: right along first -> second, up right crossed
// with the normal, so that up x right is the normal as in the computed section. None for missing points, points that coincide or lie off the plane (a
// caller that filled nothing, or moved both to one place): their directions would give the
// section a zero axis and no image.
std::optional<ISectionView::Axes> DirectionsFromPoints(const zolib::Plane& plane, const zolib::Point3* first,
                                                       const zolib::Point3* second)
{
    if (first == nullptr || second == nullptr)
        return std::nullopt;
    const zolib::Point3 normal = plane.GetNormal();
    if (normal.Length() <= 0.0 || zolib::Point3::Distance(*first, *second) <= kPointTolerance ||
        plane.DistanceTo(*first) > kPointTolerance || plane.DistanceTo(*second) > kPointTolerance)
        return std::nullopt;
    const zolib::Point3 right = (*second - *first).Normalized();
    const zolib::Point3 up = zolib::Point3::Cross(right, normal.Normalized());
    return ISectionView::Axes{up, right};
}

// The two line points the segment takes for a right direction: the plane's point nearest the
// origin and one millimetre along right from it.
std::optional<std::pair<zolib::Point3, zolib::Point3>> PointsFromDirections(const zolib::Plane& plane,
                                                                            const zolib::Point3* up,
                                                                            const zolib::Point3* right)
{
    if (!AreUsableDirections(up, right))
        return std::nullopt;
    const zolib::Point3 start = plane.ProjectPoint({0.0, 0.0, 0.0});
    return std::make_pair(start, start + right->Normalized());
}
}

// --- Setting the plane ---------------------------------------------------------------------------

void CSectionView::RequestPlane(const zolib::Plane& plane, bool force, const zolib::Point3* up,
                                const zolib::Point3* right)
{
    // The segment speaks of line points, and places this view with them when it takes the plane.
    if (auto* segment = dynamic_cast<CSegment_MPR*>(GetSegment())) {
        const auto points = PointsFromDirections(plane, up, right);
        if (segment->PlaceSectionPlane(plane, force, points ? &points->first : nullptr,
                                       points ? &points->second : nullptr))
            return;
    }
    SetPlaneWithDirections(plane, force, up, right);
}

void CSectionView::SetPlane(const zolib::Plane& plane, bool force, const zolib::Point3* lineStart,
                            const zolib::Point3* lineEnd)
{
    const std::optional<Axes> axes = DirectionsFromPoints(plane, lineStart, lineEnd);
    RequestPlane(plane, force, axes ? &axes->first : nullptr, axes ? &axes->second : nullptr);
}

void CSectionView::SetPlaneWithDirections(const zolib::Plane& plane, bool force, const zolib::Point3* up,
                                          const zolib::Point3* right)
{
    if (OfferPlaneToGroup(plane,
                          AreUsableDirections(up, right) ? std::optional<Axes>(Axes{*up, *right}) : std::nullopt))
        return;
    ApplyPlane(plane, force, up, right);
}

void CSectionView::SetPlane(const zolib::Plane& plane, bool force, const Axes* axes)
{
    SetPlaneWithDirections(plane, force, axes != nullptr ? &axes->first : nullptr,
                           axes != nullptr ? &axes->second : nullptr);
}

void CSectionView::PlacePlane(const zolib::Plane& plane, bool force, const zolib::Point3* lineStart,
                              const zolib::Point3* lineEnd)
{
    const std::optional<Axes> axes = DirectionsFromPoints(plane, lineStart, lineEnd);
    SetPlaneWithDirections(plane, force, axes ? &axes->first : nullptr, axes ? &axes->second : nullptr);
}

void CSectionView::SetPlaneInSegment(const zolib::Plane& plane)
{
    RequestPlane(plane, true);
}

void CSectionView::SetSectionPlane(const zolib::Plane& plane, bool force, const zolib::Point3* firstCorner,
                                   const zolib::Point3* secondCorner)
{
    if (const utility::intrusive_ptr<COrthogonaler> group = m_orthogonaler; group && !group->IsBusy()) {
        group->SetSectionPlane(*this, plane, firstCorner, secondCorner);
        return;
    }
    const std::optional<Axes> axes = DirectionsFromPoints(plane, firstCorner, secondCorner);
    ApplyPlane(plane, force, axes ? &axes->first : nullptr, axes ? &axes->second : nullptr);
}

bool CSectionView::OfferPlaneToGroup(const zolib::Plane& plane, const std::optional<Axes>& axes)
{
    // A group that is busy is placing this view itself; any other places this view first and
    // then turns the other two, whatever it answers.
    const utility::intrusive_ptr<COrthogonaler> group = m_orthogonaler;
    if (!group || group->IsBusy())
        return false;
    group->OnPlaneChanged(*this, plane, axes);
    return true;
}

void CSectionView::ApplyPlane(const zolib::Plane& plane, bool force, const zolib::Point3* up,
                              const zolib::Point3* right)
{
    m_section.SetStandardOrientation(mpr::GetStandardOrientation(plane));
    const bool computed = !m_section.IsDirty() && m_section.GetImageItem();
    if (!force && computed && zolib::Plane::IsSamePlane(plane, m_section.GetPlane(), kSamePlaneTolerance))
        return;

    SaveGraphSettings();
    ReleaseGraph();
    m_planeForPendingSeries = !m_pendingObject.IsEmpty() && SeriesOfSlice(m_pendingObject) != m_shownSeries;
    m_section.SetPlane(plane);
    (void)CalculateWithSegmentSlab(up, right);

    CSegment* segment = GetSegment();
    if (segment != nullptr) {
        ImageData::ViewSettings settings;
        segment->GetViewSettingsOfView(settings, this, false);
        double x = 0.0;
        double y = 0.0;
        if (settings.GetPan(x, y))
            SetPan(x, y);
    }

    SendViewNotification(NotificationCode::SectionChanged);
    const bool hasWindow = ::IsWindow(m_hWnd) != FALSE;
    if (hasWindow)
        Invalidate(FALSE);

    // The probe follows the new samples under it; a dragged CPR point stays under the mouse. Only
    // the view that drags the point repeats the drag (the frame's action is every view's, and the
    // others' last mouse points are stale), and not from within its own repetition: the drag
    // refreshes the section views, which sets this plane again.
    const int action = GetActionCode(0, m_lastMousePoint);
    if (action == frames::VM_ACTIVE_PROBE && !IsCPRTransversalView()) {
        GetGraph(true);
        views::GetMeasurementServices().RetrackProbeTooltip(*this);
    } else if ((action == frames::VM_ACTIVE_CPR_ADD_POINT || action == frames::VM_ACTIVE_CPR_EDIT_POINT) &&
               m_actionInProgress && hasWindow && ::GetCapture() == m_hWnd && !IsCPRTransversalView() &&
               !m_repeatingCprDrag) {
        m_repeatingCprDrag = true;
        OnCprPointDrag(m_lastMousePoint);
        m_repeatingCprDrag = false;
    }

    UpdateCutLinePlane();
    RelayoutPane();
    if (segment != nullptr)
        segment->InvalidateViews(false);
    if (hasWindow) {
        mpr::GetSectionLineRegistry().SetSectionView(this, false);
        UpdateReferenceLines();
    }

    mpr::StructureServices& structures = mpr::GetStructureServices();
    if (CBaseView* carrier = structures.GetConstraintPolygonView(); carrier == this) {
        structures.DiscardConstraintPolygon();
        if (::IsWindow(carrier->GetSafeHwnd()) != FALSE)
            carrier->Invalidate(FALSE);
    }

    UpdateInterpolation();

    if (hasWindow && GetFramePosition() >= 0) {
        MeasurementManagerServices& measurements = GetMeasurementManagerServices();
        if (CMeasurementManager* manager = measurements.GetMeasurementManager())
            measurements.UpdateCursorState(*manager, *this);
    }
}

// --- Standard orientations -------------------------------------------------------------------------

void CSectionView::SetStandardOrientation(std::int32_t orientation, bool keepVolumeCentre)
{
    CSegment* segment = GetSegment();
    if (segment == nullptr)
        return;
    if (orientation < mpr::kOrientationAxial || orientation > mpr::kOrientationArbitrary)
        orientation = mpr::kOrientationArbitrary;
    if (orientation == mpr::kOrientationArbitrary)
        orientation = mpr::GetStandardOrientation(m_section.GetPlane());
    if (orientation == mpr::kOrientationArbitrary)
        orientation = mpr::kOrientationAxial;

    const bool magnifying = GetActionCode(0, m_lastMousePoint) == frames::VM_ACTIVE_MAGNIFY;
    if (magnifying)
        ResetMagnifierOfView();

    zolib::Point3 centre;
    if (!GetVolumeCentre(centre))
        centre = zolib::Point3{};
    const utility::intrusive_ptr<COrthogonaler> group = m_orthogonaler;
    if (!keepVolumeCentre && group)
        centre = group->GetCentre();

    if (group)
        group->SetOrientation(*this, orientation, centre);
    else
        RequestPlane(mpr::MakeStandardSectionPlane(orientation, centre), true);

    std::int32_t mode = 0;
    double thickness = -1.0;
    GetSlabSettings(mode, thickness);
    const double minimum = segment->GetMinSlabThickness();
    if (minimum >= 0.0) {
        thickness = thickness < minimum ? minimum : std::min(thickness, segment->GetMaxSlabThickness());
    } else {
        mode = 0;
        thickness = -1.0;
    }
    segment->SetSlab(mode, thickness, false);

    if (magnifying)
        if (CGenericFrameWnd* frame = GetFrame())
            frame->UpdateMagnifier(this, true);
    if (IsSelectedInPane())
        if (auto* mprSegment = dynamic_cast<CSegment_MPR*>(segment))
            mprSegment->UpdateSynchronisation(false);
}

void CSectionView::ResetOrientation()
{
    const std::int32_t kind = m_section.GetSectionKind();
    if (kind >= mpr::kSectionKindA && kind <= mpr::kSectionKindB)
        SetStandardOrientation(kind, true);
}

bool CSectionView::IsStandardOrientation() const
{
    return mpr::IsStandardSectionKind(m_section.GetSectionKind());
}

void CSectionView::SetSectionKind(std::int32_t kind)
{
    if (kind == m_section.GetSectionKind())
        return;
    m_section.SetSectionKind(kind);
    mpr::GetSectionLineRegistry().ResetHandles(&m_section);
}

void CSectionView::ResetMagnifierOfView()
{
    DetachMagnifierFromView();
}

// --- The linked 3D view ------------------------------------------------------------------------------

IFrameView* CSectionView::GetLinked3DView()
{
    const ImagePlaneGeometry* geometry = GetImagePlaneGeometry();
    if (!m_section.GetSourceSeries() || geometry == nullptr || !geometry->IsValid())
        return nullptr;
    auto* mainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return mainFrame != nullptr ? mainFrame->Find3DViewOfSeries(this) : nullptr;
}

// --- Slab ----------------------------------------------------------------------------------------------

bool CSectionView::CalculateWithSegmentSlab(const zolib::Point3* up, const zolib::Point3* right)
{
    std::int32_t mode = 0;
    double thickness = -1.0;
    GetSlabSettings(mode, thickness);
    const bool directions = AreUsableDirections(up, right);
    return m_section.Calculate(mode, thickness, directions ? up : nullptr, directions ? right : nullptr);
}

std::optional<ISectionView::Axes> CSectionView::GetKeptAxes() const
{
    const zolib::Point3& up = m_section.GetUp();
    const zolib::Point3& right = m_section.GetRight();
    if (!AreUsableDirections(&up, &right))
        return std::nullopt;
    // Hints decide the normal of the computed plane: axes of a plane the section no longer has
    // would turn it.
    const zolib::Point3 facing = zolib::Point3::Cross(up, right);
    const zolib::Point3 normal = m_section.GetPlane().GetNormal();
    if (facing.Length() <= 0.0 || normal.Length() <= 0.0 ||
        zolib::Point3::Dot(facing.Normalized(), normal.Normalized()) < 1.0 - kSamePlaneTolerance)
        return std::nullopt;
    return Axes{up, right};
}

void CSectionView::GetSlabSettings(std::int32_t& mode, double& thickness) const
{
    const CSegment* segment = GetSegment();
    if (segment == nullptr) {
        mode = 0;
        thickness = -1.0;
        return;
    }
    mode = segment->GetSlabMode();
    thickness = segment->GetSlabThickness();
}

bool CSectionView::IsSlabAvailable()
{
    const CSegment* segment = GetSegment();
    return segment != nullptr && segment->GetMinSlabThickness() >= 0.0 && !IsWaitingForData();
}

void CSectionView::OnActivate()
{
    CBitmapView::OnActivate();
    ShowSlabOfLine();
}

void CSectionView::OnDeactivate()
{
    CBitmapView::OnDeactivate();
}

void CSectionView::ShowSlabOfLine()
{
    const CSegment* segment = GetSegment();
    if (segment != nullptr && segment->GetSlabMode() > 0 &&
        segment->GetSlabThickness() > segment->GetMinSlabThickness())
        mpr::GetSectionLineRegistry().RedrawSlabViews(*this);
}

// --- Patient orientation -------------------------------------------------------------------------------

bool CSectionView::GetPatientOrientation(std::int32_t& rowCode, std::int32_t& columnCode)
{
    ::PatientOrientation record;
    if (!GetPatientOrientation(record))
        return false;
    rowCode = static_cast<std::int32_t>(record.rowCode);
    columnCode = static_cast<std::int32_t>(record.columnCode);
    return true;
}

bool CSectionView::GetPatientOrientation(::PatientOrientation& record)
{
    const ImagePlaneGeometry* geometry = GetImagePlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid())
        return false;
    int rowAxis = 0;
    const std::uint32_t row = DominantAxisCode(geometry->GetRowDirection(), rowAxis);
    // The column direction is classified without the axis the rows took.
    zolib::Point3 column = geometry->GetColumnDirection();
    (rowAxis == 0 ? column.x : rowAxis == 1 ? column.y : column.z) = 0.0;
    int columnAxis = 0;
    record.Clear();
    record.Set(row, DominantAxisCode(column, columnAxis));
    return true;
}

bool CSectionView::GetPatientOrientation(std::wstring& text)
{
    text.clear();
    ::PatientOrientation record;
    if (!GetPatientOrientation(record))
        return false;
    text = record.ToLetters();
    return true;
}
