// The main frame's commands for regions of interest held as structures: the drawing tools, new,
// deleted and administered structures, the add/remove drawing mode, contours deleted on and
// accepted onto the active view's plane, the bolus points, and undo and redo of contour edits.
// Everything acts on the application's current structure and the active view; the structures'
// own work is the ROI subsystem's.
#include "app/core/CQuenryApp.h"
#include "app/core/CViewContext.h"
#include "app/core/OpenStudies.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/ViewSeriesObject.h"
#include "frames/neighbours/Rois.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "studies/StudiesContainer_C.h"
#include "ui/controls/CButtonEx.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using RoiStructurePtr = utility::intrusive_ptr<IStructure>;
using RoiSeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Handles the region-of-interest commands in handler pairs: one method carries a command out, its
// OnUpdate partner decides whether the control is enabled or checked. Contour commands first
// gather view, structure and plane through EditableRoiPlane and then narrow that target with
// shared predicates, so a handler and its update partner start from the same conditions.
// OnContourAcceptAll is the exception and works from the current structure alone. The accept
// commands add contours through the ROI services and end in FinishRoiChange, while undo and redo
// share RunUndoStep, which does its own follow-up.
constexpr double kRoiParallelTolerance = 1e-4;
constexpr int kRoiDisplayModeOpaque = 1;
constexpr double kRoiNewResolution = 3.0;
constexpr double kRoiNewTransparency = 0.75;
constexpr UINT kRoiSplitButtonStyle = 12;
constexpr UINT kRoiPushButtonStyle = 0;

struct RoiToolCommand {
    UINT id;
    int tool;
};

// OnRoiTool and OnUpdateRoiTool both look ids up here, so a row gives a command its action and its
// check mark together.
constexpr RoiToolCommand kRoiToolCommands[] = {
    {ID_ROI_FREEHAND, frames::VM_ROI_FREEHAND}, {ID_ROI_POLYGON, frames::VM_ROI_POLYGON},
    {ID_ROI_MAGICWAND, frames::VM_ROI_GROWING}, {ID_ROI_SNAKE, frames::VM_ROI_SNAKE},
    {ID_ROI_BRUSH, frames::VM_ROI_BRUSH},
};

// An id outside the table gives nullopt: the command then does nothing and its control stays
// unchecked.
std::optional<int> RoiToolOf(UINT id)
{
    for (const RoiToolCommand& command : kRoiToolCommands)
        if (command.id == id)
            return command.tool;
    return std::nullopt;
}

StudiesContainer_C* RoiOpenStudies()
{
    IOpenStudies* openStudies = GetOpenStudies();
    return openStudies != nullptr ? openStudies->GetStudiesContainer() : nullptr;
}

// A null series, a missing image list and an empty list all count as having no geometric images.
bool RoiHasGeometricImages(const RoiSeriesPtr& series)
{
    const utility::intrusive_ptr<odm::ImageList_C> images = series ? series->GetGeometricImageList(false) : nullptr;
    return images && !images->empty();
}

// The series the naming dialog proposes. None when the open studies hold no series with plane
// geometry at all: the command then stops.
struct RoiSeriesProposal {
    bool found = false;
    RoiSeriesPtr series;
};

RoiSeriesProposal ProposeRoiSeries(IFrameView* view)
{
    // The active view's own series wins at once, even when other open series would qualify too.
    if (RoiSeriesPtr own = frames::GetViewSeriesObject(view, false); RoiHasGeometricImages(own))
        return {true, own};
    StudiesContainer_C* studies = RoiOpenStudies();
    if (studies == nullptr)
        return {};
    RoiSeriesProposal proposal;
    int count = 0;
    for (const RoiSeriesPtr& series : studies->GetAllSeries(true)) {
        if (!RoiHasGeometricImages(series))
            continue;
        proposal.found = true;
        // A second qualifying series makes the choice ambiguous, so the result is found with a
        // null series. With one qualifying series among three the loop ends and proposes that one;
        // with two it returns here and proposes none, yet the command still goes on to the dialog.
        if (++count == 2)
            return {true, nullptr};
        proposal.series = series;
    }
    return proposal;
}

// Opposite normals count as parallel too, so callers can't assume that both planes' normals point
// the same way.
bool RoiParallel(const zolib::Plane& first, const zolib::Plane& second)
{
    return zolib::IsSameOrOppositeDirection(first.GetNormal(), second.GetNormal(), kRoiParallelTolerance);
}

void SendRoiNotification(NotificationCode code, UINT_PTR first = 0)
{
    NotificationManagerHolder::Get().Send(code, first);
}

// Finishing a change of the structure's contours: state code 0, the structures marked
// modified, notification 85 with the structure.
void FinishRoiChange(IStructure& structure)
{
    RoiServices& rois = GetRoiServices();
    // The state is reset and the structures are marked modified before the notification goes out,
    // so receivers that look at the structure find both done. The notification carries a bare
    // pointer; the caller's own reference keeps the structure alive during the call.
    rois.ResetState(structure);
    rois.SetStructuresModified(structure);
    SendRoiNotification(NotificationCode::StructureContoursChanged, reinterpret_cast<UINT_PTR>(&structure));
}

// The current structure on the active view's plane, as the contour commands need it: the
// structure editable in the view, with a geometry and a valid view transformation.
struct RoiPlaneTarget {
    // The view is a plain pointer while the structure is held by reference count, so a target is
    // meant for use within one command and not for keeping.
    IFrameView* view = nullptr;
    RoiStructurePtr structure;
    zolib::Plane plane;
};

std::optional<RoiPlaneTarget> EditableRoiPlane(CMainFrame& frame)
{
    IFrameView* view = frame.GetActiveView();
    RoiStructurePtr structure = GetRoiServices().GetCurrentStructure();
    // The null tests must stay in front, since the later conditions use the view and dereference
    // the structure.
    if (view == nullptr || !structure || !frame.CanEditContoursInView(view, structure) || !structure->HasGeometry())
        return std::nullopt;
    const std::optional<zolib::Plane> plane = view->GetTransformationPlane();
    if (!plane)
        return std::nullopt;
    return RoiPlaneTarget{view, std::move(structure), *plane};
}

// The conditions the accept commands share: the view shows the structure's series, and the
// geometry holds contours and a reference plane parallel to the view plane.
bool RoiCanAcceptOnPlane(const RoiPlaneTarget& target)
{
    RoiServices& rois = GetRoiServices();
    CViewContext* context = target.view->GetViewContext();
    // The current series is tested for null by itself: otherwise a view without a series would
    // match a structure without images, as two null pointers compare equal.
    if (context == nullptr || !context->GetCurrentSeries() ||
        context->GetCurrentSeries() != rois.GetStructureImages(*target.structure))
        return false;
    const std::optional<zolib::Plane> reference = rois.GetReferencePlane(*target.structure);
    return reference && RoiParallel(*reference, target.plane) && rois.GetContourCount(*target.structure) > 0;
}

// The interpolation rule: also no contour on the plane, an interpolated outline there and a
// reconstructed surface.
bool RoiCanAcceptInterpolated(const std::optional<RoiPlaneTarget>& target)
{
    if (!target || !RoiCanAcceptOnPlane(*target))
        return false;
    RoiServices& rois = GetRoiServices();
    return !rois.HasContourOnPlane(*target->structure, target->plane) &&
           rois.HasOutlineOnPlane(*target->structure, target->plane, *target->view) &&
           rois.HasReconstructedSurface(*target->structure);
}

// The position of a point along a normal.
double RoiPosition(const zolib::Point3& point, const zolib::Point3& normal)
{
    // This is the dot product, a signed distance from the origin when the normal has length 1. The
    // point (0, 0, 42) gives 42 along (0, 0, 1) but -42 along (0, 0, -1), so positions are
    // comparable only when taken along the same normal.
    return point.x * normal.x + point.y * normal.y + point.z * normal.z;
}

}

void CMainFrame::ToggleRoiTool(int tool)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    // Choosing the tool that is already active switches it off, and this needs no current
    // structure.
    if (view->GetViewMode() == tool) {
        SetViewMode(view, frames::VM_UNKNOWN);
        return;
    }
    const RoiStructurePtr structure = GetRoiServices().GetCurrentStructure();
    if (!structure || !ShowStructureInActiveView(structure))
        return;
    // The active view is asked for again, so the mode goes to whichever view is active once the
    // structure has been shown.
    SetViewMode(GetActiveView(), tool);
}

void CMainFrame::OnRoiTool(UINT id)
{
    if (const std::optional<int> tool = RoiToolOf(id))
        ToggleRoiTool(*tool);
}

void CMainFrame::OnUpdateRoiTool(CCmdUI* cmdUI)
{
    const std::optional<int> tool = RoiToolOf(cmdUI->m_nID);
    // The check mark follows the effective mode, worked out from the current and the last view
    // mode, whereas ToggleRoiTool compares the view's own mode.
    const int effective = frames::EffectiveViewMode(GetViewMode(), GetLastViewMode());
    cmdUI->SetCheck(tool && frames::IsViewMode(effective, *tool, true) ? 1 : 0);
    cmdUI->Enable(GetRoiServices().GetCurrentStructure() ? TRUE : FALSE);
}

void CMainFrame::OnNewRoi()
{
    const RoiSeriesProposal proposal = ProposeRoiSeries(GetActiveView());
    if (!proposal.found) {
        const std::wstring text = LoadStringText(IDS_MSG_IMPROPER_ROI_SERIES);
        MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        return;
    }
    RoiServices& rois = GetRoiServices();
    // A null proposal is passed on as a null series. What counts afterwards is the series in the
    // returned choice, which may differ from the proposal; no choice means nothing is created.
    const std::optional<RoiNameChoice> choice =
        rois.RunRoiNameDialog(utility::intrusive_ptr<odm::Series>(proposal.series.get()), *this);
    if (!choice)
        return;
    const RoiStructurePtr structure = rois.CreateStructure(choice->series, choice->name);
    if (!structure)
        return;
    rois.SetRoiType(*structure, choice->roiType);
    // The colour is split by bytes, bits 16 to 23 first and the lowest eight last: 0xFF8000 is
    // passed as 255, 128, 0.
    rois.SetColorValue(*structure, static_cast<std::uint8_t>(choice->color >> 16),
                       static_cast<std::uint8_t>(choice->color >> 8), static_cast<std::uint8_t>(choice->color));
    rois.SetDisplayMode(*structure, kRoiDisplayModeOpaque);
    rois.SetResolution(*structure, kRoiNewResolution);
    rois.SetVisible(*structure, true);
    rois.SetTransparency(*structure, kRoiNewTransparency);
    // The structure is added only after its type, colour and display values are set, so it never
    // joins the others half configured. Editing is then reset before the new structure becomes
    // current.
    rois.AddStructure(*structure);
    rois.ResetEditing();
    rois.SetCurrentStructure(structure);
}

void CMainFrame::OnUpdateNewRoi(CCmdUI* cmdUI)
{
    // Only open studies are required here. Whether a series has usable geometry is found out on
    // the click, which may therefore end in the error message.
    cmdUI->Enable(CQuenryApp::HasOpenStudies(false) ? TRUE : FALSE);
}

void CMainFrame::OnDeleteRoi()
{
    // The local pointer holds a reference, so the structure object outlives its own deletion until
    // the call returns.
    if (const RoiStructurePtr structure = GetRoiServices().GetCurrentStructure())
        DeleteStructureWithConfirmation(structure);
}

void CMainFrame::OnUpdateDeleteRoi(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetRoiServices().GetCurrentStructure() ? TRUE : FALSE);
}

void CMainFrame::OnRoiAdministration()
{
    ShowRoiAdministration();
}

void CMainFrame::OnUpdateRoiAdministration(CCmdUI* cmdUI)
{
    StudiesContainer_C* studies = RoiOpenStudies();
    cmdUI->Enable(studies != nullptr && studies->GetStructureCount() > 0 ? TRUE : FALSE);
}

void CMainFrame::OnSelectContour()
{
    if (CQuenryApp::HasOpenStudies(false))
        ToggleViewMode(GetActiveView(), frames::VM_ROI_MANIPULATE);
}

void CMainFrame::OnUpdateSelectContour(CCmdUI* cmdUI)
{
    const bool checked = frames::IsViewMode(GetViewMode(), frames::VM_ROI_MANIPULATE, true);
    StudiesContainer_C* studies = RoiOpenStudies();
    // While the mode is on, the command stays enabled even without structures, so that the user
    // can still switch it off.
    const bool enabled =
        checked || (CQuenryApp::HasOpenStudies(false) && studies != nullptr && !studies->GetAllStructures().empty());
    cmdUI->SetCheck(checked ? 1 : 0);
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::OnStopDefineBolusPoints()
{
    IFrameView* view = GetActiveView();
    if (view != nullptr && GetViewMode() == frames::VM_ROI_BOLUS_POINTS)
        view->StopBolusPoints();
}

void CMainFrame::OnUpdateStopDefineBolusPoints(CCmdUI* cmdUI)
{
    cmdUI->Enable(CQuenryApp::HasOpenStudies(false) ? TRUE : FALSE);
    cmdUI->SetCheck(GetViewMode() == frames::VM_ROI_BOLUS_POINTS ? 1 : 0);
}

void CMainFrame::OnRoiContourMode(UINT id)
{
    // Adding is mode 1, and any other id routed here selects mode 0; the update handler maps ids
    // the same way.
    GetRoiServices().SetContourMode(id == ID_ROI_CONTOUR_ADD ? 1 : 0);
    SendRoiNotification(NotificationCode::ContourEditModeChanged);
}

void CMainFrame::OnUpdateRoiContourMode(CCmdUI* cmdUI)
{
    const int mode = cmdUI->m_nID == ID_ROI_CONTOUR_ADD ? 1 : 0;
    const int effective = frames::EffectiveViewMode(GetViewMode(), GetLastViewMode());
    cmdUI->SetCheck(GetRoiServices().GetContourMode() == mode ? 1 : 0);
    // The brush disables both mode commands, judged by the effective view mode rather than the
    // current one alone.
    cmdUI->Enable(
        CQuenryApp::HasOpenStudies(false) && !frames::IsViewMode(effective, frames::VM_ROI_BRUSH, true) ? TRUE : FALSE);
}

void CMainFrame::OnContourDelete()
{
    if (const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this))
        GetRoiServices().DeleteContourOnPlane(*target->structure, target->plane);
}

void CMainFrame::OnUpdateContourDelete(CCmdUI* cmdUI)
{
    const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this);
    cmdUI->Enable(target && GetRoiServices().HasContourOnPlane(*target->structure, target->plane) ? TRUE : FALSE);
}

void CMainFrame::OnContourAcceptInterpolated()
{
    const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this);
    if (!target || !RoiCanAcceptOnPlane(*target))
        return;
    RoiServices& rois = GetRoiServices();
    // Without an outline on this plane the command ends before anything is changed or announced.
    const std::vector<zolib::Polygon3> polygons = rois.GetInterpolatedOutline(*target->structure, target->plane);
    if (polygons.empty())
        return;
    rois.AddContour(*target->structure, target->plane, polygons, 0);
    FinishRoiChange(*target->structure);
}

void CMainFrame::OnUpdateContourAcceptInterpolated(CCmdUI* cmdUI)
{
    const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this);
    const bool enabled = RoiCanAcceptInterpolated(target);
    cmdUI->Enable(enabled ? TRUE : FALSE);
    // A skinned push button offers the other accept commands as a split button while this one
    // applies to an image view.
    if (auto* button = dynamic_cast<CButtonEx*>(cmdUI->m_pOther); button != nullptr) {
        // Testing enabled first matters because target may be empty; a true value implies that it
        // holds a view.
        const bool onImageView = enabled && target->view->AsFrameImageView() != nullptr;
        const UINT style = onImageView ? kRoiSplitButtonStyle : kRoiPushButtonStyle;
        // Update handlers run again and again, so the style is set only when it differs, which
        // avoids needless redrawing.
        if (button->GetStoredButtonType() != style)
            button->SetButtonStyle(style);
    }
}

void CMainFrame::OnContourAcceptAll()
{
    RoiServices& rois = GetRoiServices();
    const RoiStructurePtr structure = rois.GetCurrentStructure();
    // Neither the active view nor its plane is consulted: the contours go onto the image planes of
    // the structure's own series.
    if (!structure || !structure->HasGeometry() || rois.GetContourCount(*structure) <= 0 ||
        !rois.GetReferencePlane(*structure) || !rois.GetStructureImages(*structure))
        return;
    const std::vector<zolib::Plane> planes = rois.GetSeriesImagePlanes(*structure);
    if (planes.empty())
        return;
    // The running reconstruction is cancelled before the contours change and restarted at the end.
    // A return added in between would leave the structure without that restart.
    rois.CancelReconstruction(*structure);
    // One action number: a single undo step takes every accepted contour back.
    const std::uint32_t action = rois.NewUndoActionId();
    for (const zolib::Plane& plane : planes) {
        // Planes that already have a contour keep it. With five planes and contours on the first,
        // third and fifth, only the second and fourth can receive an outline, and a plane whose
        // outline is empty is passed over.
        if (rois.HasContourOnPlane(*structure, plane))
            continue;
        const std::vector<zolib::Polygon3> polygons = rois.GetInterpolatedOutline(*structure, plane);
        if (!polygons.empty())
            rois.AddContour(*structure, plane, polygons, action);
    }
    FinishRoiChange(*structure);
    // The surface is rebuilt from the contours as they now stand.
    rois.RestartReconstruction(*structure);
}

void CMainFrame::OnUpdateContourAcceptAll(CCmdUI* cmdUI)
{
    const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this);
    const bool enabled = RoiCanAcceptInterpolated(target) && target->view->AsFrameImageView() != nullptr;
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::OnContourAcceptNearest()
{
    const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this);
    if (!target || !RoiCanAcceptOnPlane(*target))
        return;
    RoiServices& rois = GetRoiServices();
    IStructure& structure = *target->structure;
    // The reference plane is dereferenced without a test because RoiCanAcceptOnPlane has just
    // established that it exists. Its normal is used instead of the view plane's, which may point
    // the opposite way and would flip the sign of the position.
    const zolib::Point3 normal = rois.GetReferencePlane(structure)->GetNormal();
    // Any point of the view plane would serve, since the planes are parallel and all its points
    // share one position along the normal, within the tolerance.
    const zolib::Point3 nearestToOrigin = target->plane.ProjectPoint(zolib::Point3(0.0, 0.0, 0.0));
    const double position = RoiPosition(nearestToOrigin, normal);
    const NearbyContours around = rois.FindContoursAround(structure, position);
    // The closer of the two; on a tie the one at the greater position.
    const NearbyContour* nearest = around.atOrAbove ? &*around.atOrAbove : nullptr;
    // Either neighbour may be missing. At position 12, contours at 9 and 15 are both 3 away, and
    // the strict comparison keeps the one at 15; with 10 and 15 the distances are 2 and 3, so the
    // one at 10 wins.
    if (around.below && (nearest == nullptr || position - around.below->position < nearest->position - position))
        nearest = &*around.below;
    if (nearest == nullptr)
        return;
    // The polygons are copied, so the neighbouring contour itself stays where it is while the copy
    // is moved onto the view plane.
    std::vector<zolib::Polygon3> projected = nearest->polygons;
    for (zolib::Polygon3& polygon : projected) {
        for (int i = 0; i < polygon.GetSize(); ++i)
            polygon.SetPoint(i, target->plane.ProjectPoint(polygon.GetPoint(i)));
        // The points were replaced in place, so bounds worked out from the old positions must not
        // be used again.
        polygon.InvalidateBounds();
    }
    rois.AddContour(structure, target->plane, projected, 0);
    FinishRoiChange(structure);
    rois.RestartReconstruction(structure);
}

void CMainFrame::OnUpdateContourAcceptNearest(CCmdUI* cmdUI)
{
    const std::optional<RoiPlaneTarget> target = EditableRoiPlane(*this);
    // Unlike the interpolated commands, this one needs neither an outline on the plane nor a
    // reconstructed surface, because it copies an existing contour.
    const bool enabled = target && RoiCanAcceptOnPlane(*target) &&
                         !GetRoiServices().HasContourOnPlane(*target->structure, target->plane);
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

void CMainFrame::RunUndoStep(bool redo)
{
    RoiServices& rois = GetRoiServices();
    // The owner is read before the step runs, because the step itself changes which entry is next
    // to be undone or redone.
    const RoiStructurePtr owner = redo ? rois.GetRedoOwnerStructure() : rois.GetUndoOwnerStructure();
    // The step is carried out even when no owner is known; only the follow-up work below is then
    // left out.
    if (!(redo ? rois.Redo() : rois.Undo()) || !owner)
        return;
    // If the selected contour belongs to the changed structure, editing is reset, since the step
    // may have replaced or removed that contour. A selection in another structure is left alone.
    if (Global_C::Instance().GetSelectedContour().GetStructure() == owner)
        rois.ResetEditing();
    rois.SetStructuresModified(*owner);
    {
        const HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // The geometry is brought up to date under a wait cursor and before the notification, so
        // receivers are told only after that work has been requested.
        rois.OnGeometryChanged(*owner);
        ::SetCursor(previous);
    }
    SendRoiNotification(NotificationCode::StructureContoursChanged, reinterpret_cast<UINT_PTR>(owner.get()));
}

void CMainFrame::OnToolsUndo()
{
    RunUndoStep(false);
}

void CMainFrame::OnUpdateToolsUndo(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetRoiServices().CanUndo() ? TRUE : FALSE);
}

void CMainFrame::OnToolsRedo()
{
    RunUndoStep(true);
}

void CMainFrame::OnUpdateToolsRedo(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetRoiServices().CanRedo() ? TRUE : FALSE);
}
