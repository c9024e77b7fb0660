#include "workspace/embedded/COrthogonaler.h"

#include "app/notify/NotificationCode.h"
#include "app/state/Global_C.h"
#include "core/geometry/Transformation3.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/segments/CSegment_MPR.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SectionPlanes.h"
#include "workspace/segments/SegmentCorrelation.h"
#include "workspace/segments/SegmentNotifications.h"

#include <cmath>

namespace {

// A shift keeps the normal (or turns it round) within this much in each component.
constexpr double kSameNormalTolerance = 1e-4;

// Sets the flag for the scope and gives it back its value afterwards.
class BusyScope {
public:
    explicit BusyScope(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~BusyScope() { m_flag = m_before; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
    const bool m_before;
};

zolib::Plane StandardPlane(std::int32_t orientation, const zolib::Point3& point)
{
    return MakeStandardSectionPlane(orientation, point);
}

// The plane through the point with the normal, made a standard plane when it is nearly one; it
// stays through the point either way.
zolib::Plane SnappedPlaneThrough(const zolib::Point3& point, const zolib::Point3& normal)
{
    zolib::Plane plane(point, normal);
    plane = SnapToStandardPlane(plane);
    plane.PassThrough(point);
    return plane;
}

// The axis projected into the plane through the centre, as a direction; zero when it stands on
// the plane.
zolib::Point3 ProjectAxis(const zolib::Plane& plane, const zolib::Point3& centre, const zolib::Point3& axis)
{
    return plane.ProjectPoint(centre + axis) - centre;
}

// The unit direction of `v`, or nothing when it is shorter than the tolerance.
std::optional<zolib::Point3> UnitOf(const zolib::Point3& v)
{
    const double length = v.Length();
    if (length < COrthogonaler::kTolerance)
        return std::nullopt;
    return v / length;
}

// The view's in-plane axes carried into its new plane: both projected, `kept` keeps its
// direction and the other becomes the unit vector perpendicular to it on its projection's side.
// Nothing when either comes out shorter than the tolerance.
enum class KeptAxis { First, Second };

std::optional<COrthogonaler::Axes> CarryAxes(const ISectionView& view, const zolib::Plane& plane,
                                             const zolib::Point3& centre, KeptAxis kept)
{
    const COrthogonaler::Axes axes = view.GetInPlaneAxes();
    const auto first = UnitOf(ProjectAxis(plane, centre, axes.first));
    const auto second = UnitOf(ProjectAxis(plane, centre, axes.second));
    if (!first || !second)
        return std::nullopt;
    const zolib::Point3& keep = kept == KeptAxis::First ? *first : *second;
    const zolib::Point3& turn = kept == KeptAxis::First ? *second : *first;
    const auto turned = UnitOf(turn - keep * zolib::Point3::Dot(turn, keep));
    if (!turned)
        return std::nullopt;
    return kept == KeptAxis::First ? COrthogonaler::Axes{keep, *turned} : COrthogonaler::Axes{*turned, keep};
}

// The view's MPR segment takes its place in its synchronisation again (without force).
void UpdateMprSynchronisation(ISectionView& view)
{
    auto* segmentView = dynamic_cast<ISegmentView*>(&view);
    auto* segment = segmentView != nullptr ? dynamic_cast<CSegment_MPR*>(segmentView->GetSegment()) : nullptr;
    if (segment != nullptr)
        segment->UpdateSynchronisation(false);
}

bool IsSelectedInItsPane(const ISectionView& view)
{
    const auto* segmentView = dynamic_cast<const ISegmentView*>(&view);
    return segmentView != nullptr && segmentView->IsSelectedInPane();
}

void SendModeChanged(const COrthogonaler& linker)
{
    SendSegmentNotification(NotificationCode::MprModeChanged, reinterpret_cast<UINT_PTR>(&linker), 0);
}

// A view linked before leaves its old linker (unless that is `kept`) whole: that linker would
// otherwise keep pointing at a view that no longer holds it and would not hear of its end.
void LeaveOtherLinker(const ISectionView& view, const COrthogonaler* kept)
{
    if (const utility::intrusive_ptr<COrthogonaler> previous = view.GetOrthogonalGroup();
        previous && previous.get() != kept)
        previous->DetachAll();
}

Global_C::PointSelection TakePointSelection()
{
    Global_C* global = Global_C::Existing();
    return global != nullptr ? global->GetPointSelection() : Global_C::PointSelection{};
}

}

COrthogonaler::COrthogonaler(ISectionView* axial, ISectionView* coronal, ISectionView* sagittal, bool keepOrthogonal)
    : m_axial(axial), m_coronal(coronal), m_sagittal(sagittal), m_keepOrthogonal(keepOrthogonal)
{
}

COrthogonaler::~COrthogonaler()
{
    // Only a member that still refers to this linker loses its reference: a view that was
    // linked anew since keeps its new linker.
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal})
        if (member != nullptr && member->GetOrthogonalGroup() == this)
            member->SetOrthogonaler(nullptr);
}

std::pair<ISectionView*, ISectionView*> COrthogonaler::GetOtherViews(const ISectionView* view) const
{
    if (view == nullptr)
        return {nullptr, nullptr};
    if (view == m_axial)
        return {m_coronal, m_sagittal};
    if (view == m_coronal)
        return {m_sagittal, m_axial};
    if (view == m_sagittal)
        return {m_axial, m_coronal};
    return {nullptr, nullptr};
}

bool COrthogonaler::SetOrientation(ISectionView& view, std::int32_t orientation, const zolib::Point3& point)
{
    if (m_busy || orientation < 1 || orientation > 3)
        return false;
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    const BusyScope busy(m_busy);
    if (m_keepOrthogonal) {
        // The orientations of the two others in their cyclic order.
        static constexpr std::int32_t kOthers[3][2] = {{3, 2}, {1, 3}, {2, 1}};
        const auto [first, second] = GetOtherViews(&view);
        const auto& others = kOthers[orientation - 1];
        if (first != nullptr)
            first->SetPlane(StandardPlane(others[0], point), true, nullptr);
        if (second != nullptr)
            second->SetPlane(StandardPlane(others[1], point), true, nullptr);
    }
    view.SetPlaneInSegment(StandardPlane(orientation, point));
    UpdateCentre();
    return true;
}

bool COrthogonaler::OnPlaneChanged(ISectionView& view, const zolib::Plane& plane, const std::optional<Axes>& axes)
{
    if (m_busy)
        return false;
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    const BusyScope busy(m_busy);
    const zolib::Point3 oldNormal = view.GetSectionPlane().GetNormal();
    view.SetPlane(plane, true, axes ? &*axes : nullptr);

    const zolib::Point3 n = plane.GetNormal();
    if (zolib::IsSameOrOppositeDirection(n, oldNormal, kSameNormalTolerance)) {
        UpdateCentre();
        return true;
    }
    const auto [first, second] = GetOtherViews(&view);
    if (first == nullptr || second == nullptr)
        return false;
    if (!m_keepOrthogonal)
        return true;

    const zolib::Point3 q = second->GetSectionPlane().GetNormal();
    if (std::fabs(zolib::Point3::Dot(n, first->GetSectionPlane().GetNormal())) >= kTolerance) {
        // A normal parallel to the second's leaves no plane to turn the first into.
        const zolib::Point3 m = zolib::Point3::Cross(n, q);
        if (m.Length() >= kTolerance) {
            const zolib::Plane turned = SnappedPlaneThrough(m_centre, m);
            const std::optional<Axes> carried =
                axes ? CarryAxes(*first, turned, m_centre, KeptAxis::Second) : std::nullopt;
            first->SetPlane(turned, true, carried ? &*carried : nullptr);
        }
    }
    if (std::fabs(zolib::Point3::Dot(n, q)) >= kTolerance) {
        const zolib::Point3 m = zolib::Point3::Cross(n, first->GetSectionPlane().GetNormal());
        if (m.Length() >= kTolerance) {
            const zolib::Plane turned = SnappedPlaneThrough(m_centre, m);
            const std::optional<Axes> carried =
                axes ? CarryAxes(*second, turned, m_centre, KeptAxis::First) : std::nullopt;
            second->SetPlane(turned, true, carried ? &*carried : nullptr);
        }
    }
    return true;
}

void COrthogonaler::MoveCentre(const zolib::Point3& point)
{
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    // The coronal member goes last and through its segment, which passes the plane on to the
    // segments synchronised with it.
    ISectionView* last = nullptr;
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal})
        if (member != nullptr && member->GetSectionOrientation() == 3)
            last = member;
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal}) {
        if (member == nullptr || member == last)
            continue;
        zolib::Plane plane = member->GetSectionPlane();
        if (plane.DistanceTo(point) > kTolerance) {
            plane.PassThrough(point);
            member->SetPlane(plane, false, nullptr);
        }
    }
    const BusyScope busy(m_busy);
    if (last != nullptr) {
        zolib::Plane plane = last->GetSectionPlane();
        if (plane.DistanceTo(point) > kTolerance) {
            plane.PassThrough(point);
            last->SetPlaneInSegment(plane);
        }
    }
    UpdateCentre();
}

bool COrthogonaler::UpdateCentre()
{
    if (m_axial == nullptr || m_coronal == nullptr || m_sagittal == nullptr)
        return false;
    zolib::Point3 centre;
    if (m_axial->GetSectionPlane().IntersectPlanes(m_coronal->GetSectionPlane(), m_sagittal->GetSectionPlane(),
                                                   centre) != zolib::Plane::kOnePoint)
        return false;
    m_centre = centre;
    return true;
}

void COrthogonaler::SetKeepOrthogonal(bool keep)
{
    if (keep == m_keepOrthogonal)
        return;
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    m_keepOrthogonal = keep;
    if (keep && m_axial != nullptr && m_coronal != nullptr && m_sagittal != nullptr) {
        const zolib::Point3 a = m_axial->GetSectionPlane().GetNormal();
        const zolib::Point3 b = m_coronal->GetSectionPlane().GetNormal();
        const zolib::Point3 c = m_sagittal->GetSectionPlane().GetNormal();
        if (1.0 - std::fabs(zolib::Point3::Dot(zolib::Point3::Cross(a, b), c)) >= kTolerance)
            m_axial->ResetOrientation();
    }
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal}) {
        if (member == nullptr)
            continue;
        member->Redraw();
        workspace::GetSectionServices().ResetSectionLineHandles(*member);
        workspace::GetSectionServices().UpdateSection(*member);
    }
    SendModeChanged(*this);
}

bool COrthogonaler::SetOnline(bool online, bool recentre)
{
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal})
        if (member != nullptr)
            member->SetOnlineSwitch(online);
    SendModeChanged(*this);
    if (online && recentre) {
        const Global_C::PointSelection selection = TakePointSelection();
        if ((selection.flags & Global_C::PointSelection::kPoint3Valid) != 0) {
            for (ISectionView* member : {m_axial, m_coronal, m_sagittal}) {
                zolib::Point3 mapped;
                if (member == nullptr || !member->MapPointSelection(selection.point3, selection.series, mapped))
                    continue;
                zolib::Plane plane = member->GetSectionPlane();
                plane.PassThrough(mapped);
                member->SetPlane(plane, false, nullptr);
            }
            for (ISectionView* member : {m_axial, m_coronal, m_sagittal})
                if (member != nullptr && IsSelectedInItsPane(*member))
                    UpdateMprSynchronisation(*member);
        }
    }
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal})
        if (member != nullptr)
            member->Redraw();
    return true;
}

COrthogonaler::State COrthogonaler::GetState() const
{
    State state;
    std::size_t index = 0;
    for (const ISectionView* member : {m_axial, m_coronal, m_sagittal}) {
        if (member != nullptr) {
            const Axes axes = member->GetInPlaneAxes();
            state.vectors[index] = member->GetSectionPlane().GetNormal();
            state.vectors[index + 1] = axes.first;
            state.vectors[index + 2] = axes.second;
        }
        index += 3;
    }
    state.vectors[9] = m_centre;
    return state;
}

bool COrthogonaler::ApplyState(const State& state, const utility::intrusive_ptr<odm::CorrelationBase_C>& registration)
{
    if (m_busy)
        return false;
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    const BusyScope busy(m_busy);
    const zolib::Transformation3 transformation =
        registration ? registration->GetTransformation() : zolib::Transformation3{};
    const auto mapVector = [&](const zolib::Point3& v) { return registration ? transformation.TransformVector(v) : v; };
    m_centre = registration ? registration->MapPoint(state.vectors[9]) : state.vectors[9];
    std::size_t index = 0;
    for (ISectionView* member : {m_axial, m_coronal, m_sagittal}) {
        const std::size_t at = index;
        index += 3;
        const zolib::Point3 normal = mapVector(state.vectors[at]);
        // A member missing from the state has no normal to take.
        if (member == nullptr || normal.Length() < kTolerance)
            continue;
        const Axes axes{mapVector(state.vectors[at + 1]), mapVector(state.vectors[at + 2])};
        member->SetPlane(SnappedPlaneThrough(m_centre, normal), false, &axes);
    }
    return true;
}

void COrthogonaler::RestoreStateForSelection(const ImageSelection& oldSelection, const ImageSelection& newSelection,
                                             const State& state)
{
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    // The members show the new selection by now: the axial member's volume is the new volume.
    const auto inNewVolume = [this](const zolib::Point3& point) {
        return m_axial != nullptr && m_axial->VolumeContains(point);
    };
    const zolib::Point3& centre = state.vectors[9];
    if (oldSelection.series && oldSelection.series == newSelection.series) {
        if (oldSelection.key == newSelection.key || inNewVolume(centre)) {
            ApplyState(state, nullptr);
            return;
        }
    } else if (const auto registration = FindSegmentCorrelation(oldSelection.series.get(), newSelection.series.get())) {
        if (inNewVolume(registration->MapPoint(centre))) {
            ApplyState(state, registration);
            return;
        }
    }
    if (m_axial != nullptr)
        m_axial->ResetOrientation();
}

bool COrthogonaler::SetSectionPlane(ISectionView& view, const zolib::Plane& plane, const zolib::Point3* /*firstCorner*/,
                                    const zolib::Point3* /*secondCorner*/)
{
    // The corners are positions on the section, not directions: taken as in-plane axes they
    // would tilt the view out of its plane. Without axes the view keeps its own, carried into
    // the new plane, and the other members keep theirs.
    return OnPlaneChanged(view, plane, std::nullopt);
}

void COrthogonaler::ReplaceView(ISectionView& oldView, ISectionView& newView)
{
    if (&oldView == &newView)
        return;
    for (ISectionView** member : {&m_axial, &m_coronal, &m_sagittal}) {
        if (*member != &oldView)
            continue;
        // The old view may hold the last reference: the new one takes its own first.
        const utility::intrusive_ptr<COrthogonaler> alive(this);
        LeaveOtherLinker(newView, this);
        *member = &newView;
        newView.SetOrthogonaler(this);
        if (oldView.GetOrthogonalGroup() == this)
            oldView.SetOrthogonaler(nullptr);
        return;
    }
}

void COrthogonaler::DetachAll()
{
    const utility::intrusive_ptr<COrthogonaler> alive(this);
    ISectionView* const members[] = {m_axial, m_coronal, m_sagittal};
    m_axial = m_coronal = m_sagittal = nullptr;
    for (ISectionView* member : members)
        if (member != nullptr && member->GetOrthogonalGroup() == this)
            member->SetOrthogonaler(nullptr);
}

void CreateOrthogonaler(ISectionView* a, ISectionView* b, ISectionView* c, bool keepOrthogonal)
{
    if (a == nullptr || b == nullptr || c == nullptr)
        return;
    // The role of an orientation goes to the last of the three views that shows it.
    const auto roleOf = [&](std::int32_t orientation) -> ISectionView* {
        for (ISectionView* view : {c, b, a})
            if (view->GetSectionOrientation() == orientation)
                return view;
        return nullptr;
    };
    ISectionView* axial = roleOf(1);
    ISectionView* coronal = roleOf(3);
    ISectionView* sagittal = roleOf(2);
    if (axial == nullptr || coronal == nullptr || sagittal == nullptr)
        return;
    for (const ISectionView* view : {axial, coronal, sagittal})
        LeaveOtherLinker(*view, nullptr);
    const utility::intrusive_ptr<COrthogonaler> linker(new COrthogonaler(axial, coronal, sagittal, keepOrthogonal));
    axial->SetOrthogonaler(linker.get());
    coronal->SetOrthogonaler(linker.get());
    sagittal->SetOrthogonaler(linker.get());
    linker->UpdateCentre();

    const Global_C::PointSelection selection = TakePointSelection();
    zolib::Point3 mapped;
    if ((selection.flags & Global_C::PointSelection::kPoint3Valid) != 0 &&
        axial->MapPointSelection(selection.point3, selection.series, mapped) && axial->VolumeContains(mapped))
        linker->SetOnline(true, true);
    UpdateMprSynchronisation(*coronal);
}
