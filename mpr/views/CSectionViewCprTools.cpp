// The curved reformation's path tools in a section view: mouse points as positions of the current
// CPR, the hover over its path, adding and editing points, dragging a point, and centring the
// orthogonal views on the path.
#include "mpr/views/CSectionView.h"

#include "views/base/ClientPoint.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Series.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralSwitchSettings.h"
#include "views/neighbours/Sections.h"
#include "workspace/embedded/COrthogonaler.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <algorithm>

namespace {

// The plane geometry carried through the registration: its origin and the ends of its two unit
// image steps mapped, the geometry rebuilt through them. The geometry stays when it cannot.
ImagePlaneGeometry MapGeometry(const ImagePlaneGeometry& geometry, const odm::CorrelationBase_C& registration)
{
    // One step along each image axis is enough to carry the origin, both directions and the pixel
    // spacing: with a registration that only shifts by 10 in x, all three patient points move by
    // 10 and the spacing stays the same.
    const zolib::Point2 image[3] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}};
    const zolib::Point3 patient[3] = {registration.MapPoint(geometry.ImageToPatient(image[0])),
                                      registration.MapPoint(geometry.ImageToPatient(image[1])),
                                      registration.MapPoint(geometry.ImageToPatient(image[2]))};
    ImagePlaneGeometry mapped(true);
    if (!mapped.SetFromThreePoints(image, patient))
        return geometry;
    return mapped;
}

}

// Asked afresh on each use rather than cached in the view; the result can be null, so callers test
// it before they dereference it.
CCurrentCPR* CSectionView::GetCurrentCpr()
{
    return mpr::GetCurvedReformationServices().GetCurrentCPROfView(*this);
}

std::optional<POINT> CSectionView::GetCursorPointOverView()
{
    POINT cursor{0, 0};
    // GetCursorPos and WindowFromPoint both work in screen coordinates, so this test has to come
    // before ScreenToClient. A cursor over another window, even one lying on top of this view,
    // gives no point.
    if (GetSafeHwnd() == nullptr || !::GetCursorPos(&cursor) || ::WindowFromPoint(cursor) != m_hWnd)
        return std::nullopt;
    ScreenToClient(&cursor);
    return cursor;
}

// Turns a client point into the coordinates of the path's series, which is what the path services
// are given. False means the view has no valid plane, and position is then left untouched.
bool CSectionView::GetCprPosition(CCurrentCPR& cpr, POINT point, CprPosition& position)
{
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid())
        return false;
    position.point = PatientPointAt(*geometry, point);
    position.plane = *geometry;
    const utility::intrusive_ptr<odm::Series> pathSeries = mpr::GetCurvedReformationServices().GetPathSeries(cpr);
    const utility::intrusive_ptr<odm::Series> viewSeries = m_section.GetSourceSeries();
    // With one series missing, or both the same, there is nothing to map between, and the view's
    // own coordinates stand.
    if (!pathSeries || !viewSeries || pathSeries.get() == viewSeries.get())
        return true;
    // Without a registration between the two series the point is taken as it is.
    if (const auto registration = FindSegmentCorrelation(viewSeries.get(), pathSeries.get())) {
        // Point and plane are mapped together, so that both are in the path's series when they are
        // handed on.
        position.point = registration->MapPoint(position.point);
        position.plane = MapGeometry(*geometry, *registration);
    }
    return true;
}

double CSectionView::GetCprTolerance(POINT point)
{
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (geometry == nullptr || !geometry->IsValid())
        return 0.0;
    const double span = 2.0 * std::max(Settings::GetMouseButtonDeadZonePx(), 0);
    const zolib::Point2 at = views::ToPoint2(point);
    const zolib::Point3 from = geometry->ImageToPatient(ViewToImage(at));
    const zolib::Point3 to = geometry->ImageToPatient(ViewToImage(zolib::Point2{at.x + span, at.y + span}));
    return zolib::Point3::Distance(from, to);
}

// Section lines take precedence over the path: the path is tested only where no line is hit.
// Returns whether either highlight changed, not whether something lies under the mouse.
bool CSectionView::TrackCprHover(POINT point)
{
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (IsCPRTransversalView() || geometry == nullptr || !geometry->IsValid())
        return false;
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    CCurrentCPR* cpr = GetCurrentCpr();
    views::SectionServices& lines = views::GetSectionServices();
    const bool linesChanged = lines.HitTestSectionLines(*this, point);
    bool cprChanged = false;
    if (lines.HitsSectionLine(*this, point)) {
        // Over a section line the path gives up its highlight, so a later press does not find a
        // path point still highlighted there.
        if (cpr != nullptr && cprs.HasPath(*cpr))
            cprChanged = cprs.ClearHover(*cpr);
    } else {
        const int code = GetActionCode(0, point);
        CprPosition position;
        // While a section line is being dragged the path's hover stays as it is. GetCprPosition
        // comes last because it needs a non-null cpr, and it fills the position used below.
        if (code != frames::VM_ACTIVE_SECTION_LINE && cpr != nullptr && cprs.HasPath(*cpr) &&
            GetCprPosition(*cpr, point, position)) {
            // Editing covers both the idle tool and its drag, dragging only the latter. In the two
            // add modes both flags are false, and insertMode is set only while the insert modifier
            // is on.
            const bool editMode = code == frames::VM_CPR_EDIT_POINT || code == frames::VM_ACTIVE_CPR_EDIT_POINT;
            const bool dragMode = code == frames::VM_ACTIVE_CPR_EDIT_POINT;
            const bool insertMode =
                (code == frames::VM_CPR_ADD_POINT || code == frames::VM_ACTIVE_CPR_ADD_POINT) && m_insertModifier;
            cprChanged = cprs.TrackHover(*cpr, position.point, position.plane, editMode, dragMode, insertMode,
                                         GetCprTolerance(point));
        }
    }
    // Mouse moves that change no highlight skip the redraw, the cursor and the status text.
    if (linesChanged || cprChanged) {
        if (GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
        RefreshCursorOfViewUnderMouse();
        // The status bar names the mode the hover now offers.
        if (CGenericFrameWnd* frame = GetFrame(); frame != nullptr && frame->GetStatusBar().GetSafeHwnd() != nullptr)
            frame->GetStatusBar().UpdateViewModeText();
        if (cprChanged)
            cprs.RefreshSectionViews(*this, true);
    }
    return linesChanged || cprChanged;
}

// Brings the hover up to date when the modifier changes without a mouse move, since TrackCprHover
// reads m_insertModifier.
void CSectionView::OnInsertModifierChanged()
{
    if (!IsSelectedInPane())
        return;
    const int code = GetActionCode(0, m_lastMousePoint);
    // A range test: it relies on the CPR add and edit modes, idle and active, being numbered
    // between these two constants.
    if (code < frames::VM_CPR_ADD_POINT || code > frames::VM_ACTIVE_CPR_EDIT_POINT)
        return;
    // The last mouse point served only to find the mode; the hover uses the cursor's real position
    // and is skipped when the cursor is not over this view.
    if (const std::optional<POINT> cursor = GetCursorPointOverView())
        TrackCprHover(*cursor);
}

// --- Presses, drags and releases -------------------------------------------------------------------

CCurrentCPR* CSectionView::BeginCprPointPress(POINT point, int action, CprPosition& position)
{
    // If the action is already running, only its anchor moves to the new press. The action stays
    // begun even when null is returned below, and the button's release ends it.
    if (GetActionCode(0, point) != action)
        BeginBaseAction(point, action);
    else
        m_actionAnchor = point;
    CCurrentCPR* cpr = GetCurrentCpr();
    // The position is filled only when a path is returned, so callers must leave it alone on null.
    if (cpr == nullptr || !mpr::GetCurvedReformationServices().HasPath(*cpr) || !GetCprPosition(*cpr, point, position))
        return nullptr;
    return cpr;
}

void CSectionView::OnCprAddButtonDown(UINT /*flags*/, POINT point)
{
    CprPosition position;
    CCurrentCPR* cpr = BeginCprPointPress(point, frames::VM_ACTIVE_CPR_ADD_POINT, position);
    if (cpr == nullptr)
        return;
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    // A negative index means no point is highlighted. A press on a highlighted point adds nothing
    // unless the insert modifier is on; it leaves the point to be dragged, or sets it at once with
    // Shift.
    if (cprs.GetHighlightedPoint(*cpr) < 0 || m_insertModifier) {
        cprs.AddPoint(*cpr, position.point, -1);
        // The modifier is used up by one added point, and is cleared before the hover is tracked
        // so that insertMode is false there.
        m_insertModifier = false;
        TrackCprHover(point);
    } else if (platform::KeyHeld(VK_SHIFT)) {
        cprs.SetPoint(*cpr, position.point);
        cprs.RefreshSectionViews(*this, false);
    }
}

void CSectionView::OnCprEditButtonDown(UINT /*flags*/, POINT point)
{
    CprPosition position;
    CCurrentCPR* cpr = BeginCprPointPress(point, frames::VM_ACTIVE_CPR_EDIT_POINT, position);
    if (cpr == nullptr)
        return;
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    // Without Shift the press changes nothing on the path; the point moves only with the drag that
    // follows.
    if (cprs.GetHighlightedPoint(*cpr) >= 0 && !m_insertModifier && platform::KeyHeld(VK_SHIFT)) {
        cprs.SetPoint(*cpr, position.point);
        cprs.RefreshSectionViews(*this, false);
    }
}

void CSectionView::OnCprPointDrag(POINT point)
{
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    CCurrentCPR* cpr = GetCurrentCpr();
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    if (cpr == nullptr || geometry == nullptr || !geometry->IsValid())
        return;
    // With no point highlighted the drag acts as a hover; once that highlights a point, the next
    // move starts to shift it.
    if (cprs.GetHighlightedPoint(*cpr) < 0) {
        TrackCprHover(point);
        return;
    }
    CprPosition position;
    if (!GetCprPosition(*cpr, point, position))
        return;
    // Shift is read on each move, so pressing or releasing it in mid-drag switches between the two
    // ways of placing the point.
    if (platform::KeyHeld(VK_SHIFT))
        cprs.SetPoint(*cpr, position.point);
    else
        cprs.MoveHighlightedPoint(*cpr, position.point, position.plane, false);
    cprs.RefreshSectionViews(*this, false);
}

void CSectionView::OnCprAddButtonUp(UINT /*flags*/, POINT point)
{
    // The action ends first, so the hover tracked below no longer sees the drag's mode.
    EndBaseAction();
    if (CentreOrthogonalViewsOnCpr(point, false)) {
        TrackCprHover(point);
        RefreshCursor();
    }
}

void CSectionView::OnCprEditButtonUp(UINT /*flags*/, POINT point)
{
    EndBaseAction();
    // Strict, unlike the add tool's release: away from the path the orthogonal views stay where
    // they are.
    if (CentreOrthogonalViewsOnCpr(point, true)) {
        TrackCprHover(point);
        RefreshCursor();
    }
}

// Moves the centre to the path near the mouse. When nothing is within tolerance, strict gives up
// and returns false, while otherwise the mouse point itself becomes the centre.
bool CSectionView::CentreOrthogonalViewsOnCpr(POINT point, bool strict)
{
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    CCurrentCPR* cpr = GetCurrentCpr();
    if (!Settings::GetCPRCenterOrthogonalMPRs() || m_orthogonaler == nullptr || geometry == nullptr ||
        !geometry->IsValid() || cpr == nullptr)
        return false;
    CprPosition position;
    if (!GetCprPosition(*cpr, point, position))
        return false;
    const zolib::Point3 mousePoint = PatientPointAt(*geometry, point);
    // Two coordinate systems are in play: found is in the path's series for the search, while
    // centre is in the view's series for the orthogonal views.
    zolib::Point3 found = position.point;
    zolib::Point3 centre = mousePoint;
    if (mpr::GetCurvedReformationServices().FindPointOrSegmentNear(*cpr, found, position.plane,
                                                                   GetCprTolerance(point)) >= 0) {
        centre = found;
        // The path's point back in the view's series.
        const utility::intrusive_ptr<odm::Series> pathSeries = mpr::GetCurvedReformationServices().GetPathSeries(*cpr);
        const utility::intrusive_ptr<odm::Series> viewSeries = m_section.GetSourceSeries();
        // With different series but no registration back, the found point is used unmapped, as
        // GetCprPosition does in the other direction.
        if (pathSeries && viewSeries && pathSeries.get() != viewSeries.get())
            if (const auto back = FindSegmentCorrelation(pathSeries.get(), viewSeries.get()))
                centre = back->MapPoint(found);
    } else if (strict) {
        return false;
    }
    m_orthogonaler->MoveCentre(centre);
    return true;
}
