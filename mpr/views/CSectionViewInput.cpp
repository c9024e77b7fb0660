// The section view's mouse by action code: moves, the press and release tables, the mouse leaving
// the view, presses refused while loading, the frame's action-code changes, and the keys.
#include "mpr/views/CSectionView.h"

#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/sections/CSection.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "settings/CachedGetters.h"
#include "views/base/ViewMouseHooks.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/ScrollStepUnits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace frames;

// Works as a range check, so it relies on the CPR codes being numbered in one unbroken run from
// VM_CPR_ADD_POINT to VM_ACTIVE_CPR_EDIT_POINT. A code placed between the two becomes a CPR tool
// here, in OnMouseLeave and in OnToolFamilyChanged.
constexpr bool IsCprTool(int code)
{
    return code >= VM_CPR_ADD_POINT && code <= VM_ACTIVE_CPR_EDIT_POINT;
}

constexpr bool IsCprAddTool(int code)
{
    return IsViewMode(code, VM_CPR_ADD_POINT, true);
}

// The ready actions a busy view starts no tool of.
constexpr bool IsRefusedWhileBusy(int code)
{
    // Ready codes only: VM_STACK is refused, VM_ACTIVE_STACK is not, so a press under an active
    // code still reaches its handler while data is awaited.
    switch (code) {
    case VM_POINT_SELECTION:
    case VM_MOVE:
    case VM_ROTATE:
    case VM_ZOOM:
    case VM_ZOOM_RECT:
    case VM_GRAY:
    case VM_GRAY_RECT:
    case VM_SECT_PLANE_MOVE:
    case VM_MEASURE:
    case VM_STACK:
        return true;
    default:
        return false;
    }
}

// The drags whose every move redraws: only the newest of the queued moves is worth handling.
constexpr bool IsContinuousAction(int code)
{
    switch (code) {
    case VM_ACTIVE_MOVE:
    case VM_ACTIVE_ROTATE:
    case VM_ACTIVE_ZOOM:
    case VM_ACTIVE_GRAY:
    case VM_ACTIVE_SECT_PLANE_MOVE:
    case VM_ACTIVE_SECTION_LINE:
    case VM_ACTIVE_STACK:
    case VM_ACTIVE_MOVE_CROPPING_CUBE:
    // These two ready codes are here because hovering under them already tracks the path. Their
    // active forms fall to the default, so the drag of a CPR point does not ask for coalescing.
    case VM_CPR_ADD_POINT:
    case VM_CPR_EDIT_POINT:
        return true;
    default:
        return false;
    }
}

// What OnKeyPressed answers for a key it has used up. The two Shift handlers answer 1 instead.
constexpr INT_PTR kKeyHandled = 0;

}

// Asked by DispatchButtonAction, for the codes in IsRefusedWhileBusy. RefusesPress goes by the
// draw state instead, so the two refusals can hold at different times.
bool CSectionView::IsLoadingObject()
{
    return IsWaitingForData();
}

// --- Moves -------------------------------------------------------------------------------------------

void CSectionView::DispatchMouseMove(UINT message, POINT point)
{
    // Windows can send a move without any movement. Dropping it here spares the handlers a hit
    // test or a redraw for nothing.
    if (point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
        return;
    // The in-view widgets had the move first: the view base routes it to them before it comes here.
    const int code = GetActionCode(0, point);
    switch (code) {
    case VM_ACTIVE_POINT_SELECTION:
        SetPointSelection(0, point);
        break;
    case VM_ROTATE:
        OnRotateHover(point);
        break;
    case VM_ACTIVE_ROTATE:
        OnRotateDrag(point);
        break;
    case VM_ACTIVE_GRAY: {
        // Without a volume the drag is ignored, but the point is still stored below.
        if (m_section.GetVolume() == nullptr)
            break;
        WindowLevelPreset preset;
        // The preset is filled in by the drag handler and holds something to apply only when that
        // answers true.
        if (OnWindowLevelDrag(preset, point)) {
            ApplyWindowLevelPreset(preset, true, true);
            Invalidate();
        }
        break;
    }
    case VM_ACTIVE_STACK:
        // Runs before m_browseDirection is read, so the direction it settles on counts for this
        // very move.
        UpdateBrowseDirection(point);
        // Scrolling in mode 2 steps the free dimension: every sensitivity's worth of vertical
        // movement since the anchor is one unit of the frame's step, and the anchor moves on with
        // the remainder dropped. In the other modes it is a browse drag along the depth.
        if (m_browseDirection == 2) {
            // With a sensitivity of 10 and the anchor at y 200, a move to 225 gives 25 / 10 = 2
            // steps and one to 195 gives 0. A zero step leaves the anchor alone, so slow movement
            // adds up until it makes a step. The floor of 1 keeps a setting of 0 from dividing by
            // zero.
            const int step = (point.y - m_actionAnchor.y) / std::max(Settings::GetMouseMoveSensitivityPx(), 1);
            if (step != 0) {
                if (CGenericFrameWnd* frame = GetFrame())
                    frame->ScrollImages(step, kScrollUnitColumn, kScrollStepWhole);
                m_actionAnchor = point;
            }
            break;
        }
        [[fallthrough]];
    case VM_ACTIVE_SECT_PLANE_MOVE: {
        // Only vertical movement browses: from y 300 to 297 MoveDepthByDrag gets -3 and 3, and a
        // purely horizontal move gives 0 and is skipped. The view is redrawn at once, and only if
        // the depth really was moved.
        const double dy = static_cast<double>(point.y - m_lastMousePoint.y);
        if (std::abs(dy) > 1e-6 && MoveDepthByDrag(dy, std::abs(dy)))
            RedrawWindow(nullptr, nullptr, kRedrawNow);
        break;
    }
    case VM_MOVE_CROPPING_CUBE:
        // Edges are looked for only between presses, so the face under the pointer does not change
        // while an action is under way. The dirty check saves a repaint for moves that change
        // nothing in the drawer.
        if (!m_actionInProgress) {
            HitTestCropBoxEdges(point);
            if (m_croppingBoxDrawer != nullptr && m_croppingBoxDrawer->IsDirty())
                Invalidate(FALSE);
        }
        break;
    case VM_ACTIVE_MOVE_CROPPING_CUBE:
        MoveCropFace(point);
        break;
    // Hovering with the 3D tools does nothing, and the break keeps these moves from the bitmap
    // view.
    case VM_3D_VOLUME_MOVE:
    case VM_3D_VOLUME_ZOOM:
        break;
    case VM_ACTIVE_3D_VOLUME_MOVE:
        Pan3DView(point);
        break;
    case VM_ACTIVE_3D_VOLUME_ZOOM:
        Zoom3DView(point);
        break;
    case VM_CPR_ADD_POINT:
    case VM_CPR_EDIT_POINT:
        TrackCprHover(point);
        break;
    case VM_ACTIVE_CPR_ADD_POINT:
    case VM_ACTIVE_CPR_EDIT_POINT:
        OnCprPointDrag(point);
        break;
    default:
        CBitmapView::DispatchMouseMove(message, point);
        break;
    }
    // Stored after the switch because the browse drag subtracts the previous point: moves at y
    // 100, 104 and 109 give 4 and then 5. A case that returned instead of breaking would make the
    // next difference too large.
    m_lastMousePoint = point;
}

// --- Presses and releases ----------------------------------------------------------------------------

void CSectionView::DispatchButtonAction(UINT message, UINT flags, POINT point)
{
    m_pressAndMove = false;
    const int code = GetActionCode(flags, point);
    // The code is tested first, so tools outside the list start even while data is awaited.
    if (IsRefusedWhileBusy(code) && IsLoadingObject()) {
        // A refused press starts no tool, yet outside a view drag it still marks an action as in
        // progress before the cursor is refreshed.
        if (m_viewDragMode == 0)
            m_actionInProgress = true;
        RefreshCursorOfViewUnderMouse();
        return;
    }
    // This is more than a test: it hands the press to the section lines, and S_OK means that one
    // took it. Call it at most once per press, and before the tool's own handler, so that a line
    // lying over the image wins.
    const auto sectionLinesTake = [&] { return CBitmapView::OnSectionLineButtonDown(point) == S_OK; };
    // Drops the press silently when the section has no valid plane, so no measurement is started
    // without a geometry.
    const auto withGeometry = [&](void (CBitmapView::*start)(UINT, POINT)) {
        if (HasPlaneGeometry())
            (this->*start)(flags, point);
    };
    switch (code) {
    case VM_UNKNOWN: {
        CMouseTool* tool = GetRoiSegmentationTool();
        views::MeasurementServices& measurements = views::GetMeasurementServices();
        // The order matters: the tool is activated only once the hit test has found it under the
        // pointer. If any of the three conditions fails, the press goes on to the section lines
        // and then to the measurements.
        if (tool != nullptr && measurements.HitTestMouseTool(tool, *this, point) != -1 &&
            measurements.ActivateToolExclusively(tool)) {
            m_actionInProgress = m_viewDragMode == 0;
            // The active code is set before the tool's drag begins.
            RecomputeAction(VM_ACTIVE_ROI_CONSTRAIN, point);
            measurements.StartMouseToolDrag(tool, *this, point);
            return;
        }
        if (!sectionLinesTake())
            withGeometry(&CBitmapView::OnMeasurementButtonDown);
        return;
    }
    case VM_MEASURE:
        withGeometry(&CBitmapView::OnMeasurementButtonDown);
        return;
    case VM_ACTIVE_MEASURE:
        withGeometry(&CBitmapView::StartMeasurement);
        return;
    case VM_ROTATE:
        if (!sectionLinesTake())
            OnRotateButtonDown(flags, point);
        return;
    case VM_SECT_PLANE_MOVE:
        if (!sectionLinesTake())
            OnBrowseButtonDown(flags, point);
        return;
    case VM_ROI_FREEHAND:
        OnFreehandContourButtonDown(flags, point);
        return;
    // Ready and active codes share one handler, since a polygon is built from several clicks and
    // each click after the first arrives under the active code. The live wire below works the same
    // way.
    case VM_ROI_POLYGON:
    case VM_ACTIVE_ROI_POLYGON:
        OnPolygonContourClick(flags, point);
        return;
    case VM_ROI_GROWING:
        OnMagicWandButtonDown(flags, point);
        return;
    case VM_ROI_SNAKE:
    case VM_ACTIVE_ROI_SNAKE:
        OnLiveWireClick(flags, point);
        return;
    case VM_ROI_BRUSH:
        OnRoiBrushButtonDown(flags, point);
        return;
    case VM_MOVE_CROPPING_CUBE:
        OnCropButtonDown(flags, point);
        return;
    case VM_BUTTON:
        // The bitmap view gets the button press only if the CPR did not use the point to centre
        // the orthogonal views.
        if (!CentreOrthogonalViewsOnCpr(point, true))
            CBitmapView::DispatchButtonAction(message, flags, point);
        return;
    case VM_3D_VOLUME_MOVE:
        On3DPanButtonDown(flags, point);
        return;
    case VM_3D_VOLUME_ZOOM:
        On3DZoomButtonDown(flags, point);
        return;
    case VM_CPR_ADD_POINT:
    case VM_ACTIVE_CPR_ADD_POINT:
        if (!sectionLinesTake())
            OnCprAddButtonDown(flags, point);
        return;
    case VM_CPR_EDIT_POINT:
    case VM_ACTIVE_CPR_EDIT_POINT: {
        if (sectionLinesTake())
            return;
        // An edit starts only on a highlighted point or a hovered segment. Index 0 counts as a
        // hit, a negative one as none, and a press elsewhere is dropped without going to the
        // bitmap view.
        CCurrentCPR* cpr = GetCurrentCpr();
        mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
        if (cpr != nullptr && (cprs.GetHighlightedPoint(*cpr) >= 0 || cprs.GetHoveredSegment(*cpr) >= 0))
            OnCprEditButtonDown(flags, point);
        return;
    }
    default:
        CBitmapView::DispatchButtonAction(message, flags, point);
        return;
    }
}

// The release goes by the action code in force now, not by the handler that took the press. A
// press handler must therefore have set its active code, as OnBrowseButtonDown does, or its
// release ends up in the bitmap view.
void CSectionView::DispatchButtonUpAction(UINT message, UINT flags, POINT point)
{
    switch (GetActionCode(flags, point)) {
    case VM_ACTIVE_ROTATE:
        OnRotateButtonUp(flags, point);
        break;
    case VM_ACTIVE_SECT_PLANE_MOVE:
        OnBrowseButtonUp(flags, point);
        break;
    case VM_ACTIVE_ROI_FREEHAND:
    case VM_ACTIVE_ROI_BRUSH:
        FinishContour(flags, point);
        break;
    // The release between two clicks must neither finish the contour nor reach the bitmap view,
    // because the next press carries the contour on.
    case VM_ACTIVE_ROI_POLYGON:
    case VM_ACTIVE_ROI_SNAKE:
        break;
    case VM_ACTIVE_ROI_GROWING:
        OnMagicWandButtonUp(flags, point);
        break;
    case VM_ACTIVE_MOVE_CROPPING_CUBE:
        OnCropButtonUp(flags, point);
        break;
    case VM_ACTIVE_3D_VOLUME_MOVE:
        On3DPanButtonUp(flags, point);
        break;
    case VM_ACTIVE_3D_VOLUME_ZOOM:
        On3DZoomButtonUp(flags, point);
        break;
    case VM_ACTIVE_CPR_ADD_POINT:
        OnCprAddButtonUp(flags, point);
        break;
    case VM_ACTIVE_CPR_EDIT_POINT:
        OnCprEditButtonUp(flags, point);
        break;
    default:
        CBitmapView::DispatchButtonUpAction(message, flags, point);
        break;
    }
}

// --- Browsing through the volume ---------------------------------------------------------------------

void CSectionView::OnBrowseButtonDown(UINT /*flags*/, POINT point)
{
    BeginBaseAction(point, VM_ACTIVE_SECT_PLANE_MOVE);
    // Makes the first move of the drag count from the press, not from the last hover point.
    m_lastMousePoint = point;
}

// The notification goes out before EndBaseAction, while the browse action has not yet been ended.
void CSectionView::OnBrowseButtonUp(UINT /*flags*/, POINT /*point*/)
{
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    EndBaseAction();
}

// --- Leaving, refusing, action changes ---------------------------------------------------------------

void CSectionView::OnMouseLeave()
{
    // Leaving brings no position, so the last handled point stands in for it.
    const int code = GetActionCode(0, m_lastMousePoint);
    // A face of -1 means none selected. Testing for it first avoids a repaint when there is
    // nothing to clear.
    if (IsViewMode(code, VM_MOVE_CROPPING_CUBE, true) && m_croppingBoxDrawer != nullptr &&
        m_croppingBoxDrawer->GetSelectedCropFace() != -1) {
        m_croppingBoxDrawer->SetSelectedCropFace(-1);
        Invalidate(FALSE);
    }
    views::SectionServices& lines = views::GetSectionServices();
    // The highlight is kept by the section services, not by this view, and it stays while the
    // section line tool itself is in use.
    if (!IsViewMode(code, VM_SECTION_LINE, true) && lines.IsSectionLineHighlighted()) {
        lines.ClearSectionLineHighlight();
        Invalidate(FALSE);
    }
    if (IsCprTool(code)) {
        mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
        CCurrentCPR* cpr = GetCurrentCpr();
        // ClearHover comes last in the chain, so it runs only when a point or segment is marked,
        // and the section views are refreshed only if it changed something.
        if (cpr != nullptr && (cprs.GetHighlightedPoint(*cpr) >= 0 || cprs.GetHoveredSegment(*cpr) >= 0) &&
            cprs.ClearHover(*cpr))
            cprs.RefreshSectionViews(*this, true);
    }
    CBitmapView::OnMouseLeave();
}

// Decides before any handler runs. Outside the loading state nothing is refused; while loading,
// everything is except magnifying, stacking, the context command and a dispatched tool action.
bool CSectionView::RefusesPress(const void* handler)
{
    if (GetDrawState() != views::kDrawStateLoading)
        return false;
    // The cast checks nothing: the caller must pass the address of a ButtonHandler or null, and
    // null is refused.
    const auto* button = static_cast<const ButtonHandler*>(handler);
    if (button == nullptr)
        return true;
    // Magnify and stack are recognised by the member function they run, the context command by the
    // address of its handler object. A copy of that object would not match.
    if (button->run == &CBaseView::OnMagnifyButtonDown || button->run == &CBaseView::OnStackButtonDown ||
        button == ContextCommandHandler())
        return false;
    // The general press handler serves many codes, so the code at the last mouse point decides: it
    // passes only if IsToolAction accepts it.
    if (button == DispatchButtonActionHandler())
        return !IsToolAction(GetActionCode(0, m_lastMousePoint));
    return true;
}

void CSectionView::OnActionCodeChanged(int oldCode, int newCode)
{
    // Every view hears every frame's change; only the views of the frame that changed act on it.
    if (GetActionCode(0, m_lastMousePoint) == newCode) {
        OnActionChanged(oldCode, newCode);
        OnToolFamilyChanged(oldCode, newCode);
    }
    // The bitmap view is told of each change, including those that did not match this view's code.
    CBitmapView::OnActionCodeChanged(oldCode, newCode);
}

void CSectionView::OnActionChanged(int oldCode, int newCode)
{
    // Both codes are tested, so a change within the cropping tool keeps the selected face and only
    // leaving the tool clears it.
    if (IsViewMode(oldCode, VM_MOVE_CROPPING_CUBE, true) && !IsViewMode(newCode, VM_MOVE_CROPPING_CUBE, true) &&
        m_croppingBoxDrawer != nullptr)
        m_croppingBoxDrawer->SetSelectedCropFace(-1);
    // Set anew at each change: going from VM_STACK to VM_ACTIVE_STACK turns coalescing on, and
    // going back turns it off.
    SetMouseMoveCoalescing(IsContinuousAction(newCode));
    // Comes after the face is cleared, so that a change left in the drawer by that is painted too.
    if ((m_croppingBoxDrawer != nullptr && m_croppingBoxDrawer->IsDirty()) ||
        (m_sectionDrawer != nullptr && m_sectionDrawer->IsDirty()))
        Invalidate(FALSE);
    // On entering the cropping tool the edges are tested at the last mouse point, so a pointer at
    // rest over an edge gets its highlight and cursor without having to move.
    if (IsViewMode(newCode, VM_MOVE_CROPPING_CUBE, true) && !IsViewMode(oldCode, VM_MOVE_CROPPING_CUBE, true) &&
        HitTestCropBoxEdges(m_lastMousePoint)) {
        RefreshCursorOfViewUnderMouse();
        Invalidate(FALSE);
    }
    // The orbit shows with the rotate tool and goes with it.
    const bool showsOrbit = IsViewMode(newCode, VM_ROTATE, true) && oldCode != VM_ROTATE;
    const bool hidesOrbit = oldCode == VM_ROTATE && !IsViewMode(newCode, VM_ROTATE, true);
    if ((showsOrbit || hidesOrbit) && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Carries a tool change over to the current CPR. The view first repaints if the CPR tool family
// changed; then the selected view commits the edit that has ended, while the other views only drop
// their highlight or repaint.
void CSectionView::OnToolFamilyChanged(int oldCode, int newCode)
{
    if (!IsStandardOrientation() || GetCurrentCpr() == nullptr)
        return;
    // Neither code is a CPR tool, but a selected view would still track the hover and refresh the
    // cursor below. This pair skips that work.
    if ((oldCode == VM_UNKNOWN && newCode == VM_BUTTON) || (oldCode == VM_BUTTON && newCode == VM_UNKNOWN))
        return;
    // Going from VM_STACK to VM_CPR_EDIT_POINT sets this flag; going from VM_CPR_ADD_POINT to
    // VM_CPR_EDIT_POINT stays among the CPR tools and sets the next one.
    const bool crossesCprTools = IsCprTool(oldCode) != IsCprTool(newCode);
    const bool crossesAddAndEdit =
        IsCprTool(oldCode) && IsCprTool(newCode) && IsCprAddTool(oldCode) != IsCprAddTool(newCode);
    const bool repainted = crossesCprTools || crossesAddAndEdit;
    if (repainted && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, kRedrawNow);

    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    // The dereferences below rely on the early return at the top, which has ruled out a view
    // without a current CPR.
    CCurrentCPR* cpr = GetCurrentCpr();
    const ImagePlaneGeometry* geometry = GetPlaneGeometry();
    const bool validGeometry = geometry != nullptr && geometry->IsValid();
    // Several views can act on the same change, so committing is left to the selected one;
    // otherwise one drag could be committed more than once.
    if (IsSelectedInPane()) {
        if (validGeometry) {
            const int highlighted = cprs.GetHighlightedPoint(*cpr);
            if (oldCode == VM_ACTIVE_CPR_ADD_POINT && newCode != oldCode && highlighted >= 0) {
                cprs.CommitEdit(*cpr);
            } else if (oldCode == VM_ACTIVE_CPR_EDIT_POINT && newCode != oldCode) {
                // No highlighted point but a hovered segment means the path itself was grabbed: a
                // new point is inserted into that segment at the hover point and then committed.
                // With a highlighted point, its move is committed as it stands. With neither,
                // nothing is.
                if (highlighted < 0) {
                    if (const int segment = cprs.GetHoveredSegment(*cpr); segment >= 0) {
                        cprs.AddPoint(*cpr, cprs.GetHoverPoint(*cpr), segment);
                        cprs.CommitEdit(*cpr);
                    }
                } else {
                    cprs.CommitEdit(*cpr);
                }
            }
            // Depends on the numbering of the view modes: a code with its lowest bit set skips the
            // hover. The pointer is read afresh because a change of action brings no position, and
            // this follows the commit so that the hover is found on the finished path.
            if ((newCode & 1) == 0)
                if (const std::optional<POINT> cursor = GetCursorPointOverView())
                    TrackCprHover(*cursor);
        }
        RefreshCursorOfViewUnderMouse();
    } else if (oldCode != VM_BUTTON && newCode != VM_BUTTON && (IsCprTool(oldCode) || IsCprTool(newCode))) {
        // Taking the highlight off is tied to leaving the CPR tools; a change from one CPR tool to
        // another keeps it.
        if (IsCprTool(oldCode) && !IsCprTool(newCode))
            cprs.SetHighlightedPoint(*cpr, -1);
        // Skipped when the immediate redraw above already covered this change.
        if (!repainted && GetSafeHwnd() != nullptr)
            Invalidate(FALSE);
    }
}

// --- Keys --------------------------------------------------------------------------------------------

INT_PTR CSectionView::OnKeyPressed(UINT_PTR first, UINT_PTR second)
{
    // The CPR keys work only in the selected view and not in a transversal one; elsewhere the
    // bitmap view gets the key unchanged.
    if (!IsSelectedInPane() || IsCPRTransversalView())
        return CBitmapView::OnKeyNotification(first, second);
    const std::uint32_t modifiers = GetHotKeyModifiers();
    const int code = GetActionCode(0, m_lastMousePoint);
    CCurrentCPR* cpr = GetCurrentCpr();
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    if (cpr != nullptr && cprs.HasPath(*cpr)) {
        const bool dragsPoint = code == VM_ACTIVE_CPR_ADD_POINT || code == VM_ACTIVE_CPR_EDIT_POINT;
        if (first == VK_DELETE && modifiers == 0) {
            // During a drag, Delete removes just the highlighted point and commits at once,
            // without asking.
            if (dragsPoint && cprs.GetHighlightedPoint(*cpr) >= 0) {
                cprs.DeletePoint(*cpr, cprs.GetHighlightedPoint(*cpr));
                cprs.CommitEdit(*cpr);
                return kKeyHandled;
            }
            // Between drags, Delete concerns the whole path, so it asks first. Answering No still
            // counts as handled, while a path without points lets the key go on to the bitmap
            // view.
            if ((code == VM_CPR_ADD_POINT || code == VM_CPR_EDIT_POINT) && cprs.GetPointCount(*cpr) > 0) {
                if (AfxMessageBox(IDS_IF_DEL_ALL_CONTROL_POINTS, MB_YESNO | MB_ICONQUESTION) == IDYES)
                    cprs.StartNewPoints(*cpr);
                return kKeyHandled;
            }
        } else if (first == VK_BACK && modifiers == 0 && code == VM_CPR_ADD_POINT) {
            // Backspace passes -1 instead of a highlighted index, so it needs no point under the
            // pointer.
            cprs.DeletePoint(*cpr, -1);
            cprs.CommitEdit(*cpr);
            RefreshCursor();
            Invalidate(FALSE);
            return kKeyHandled;
        } else if (first == VK_ESCAPE && dragsPoint && cprs.CancelEdit(*cpr)) {
            // Reached only once CancelEdit has answered true; otherwise Escape goes on to the
            // bitmap view. The hover is found again on the restored path, and the action is ended
            // here without waiting for the button's release.
            if (const std::optional<POINT> cursor = GetCursorPointOverView())
                TrackCprHover(*cursor);
            m_actionInProgress = false;
            RefreshCursor();
            return kKeyHandled;
        }
    }
    return CBitmapView::OnKeyNotification(first, second);
}

// Pressing Shift in the middle of a drag places the point again at the pointer, so the key takes
// effect without a mouse move. The usual Shift handling follows whether or not a point was moved.
INT_PTR CSectionView::OnShiftKeyDown(UINT_PTR first, UINT_PTR second)
{
    const int code = GetActionCode(0, m_lastMousePoint);
    CCurrentCPR* cpr = GetCurrentCpr();
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    const std::optional<POINT> cursor = GetCursorPointOverView();
    CprPosition position;
    // GetCprPosition stands last because it needs both the CPR and a cursor over the view;
    // position is used only after it has succeeded.
    if ((code == VM_ACTIVE_CPR_ADD_POINT || code == VM_ACTIVE_CPR_EDIT_POINT) && cpr != nullptr &&
        cprs.GetHighlightedPoint(*cpr) >= 0 && cursor && GetCprPosition(*cpr, *cursor, position)) {
        cprs.SetPoint(*cpr, position.point);
        cprs.RefreshSectionViews(*this, false);
    }
    OnShiftAlone(first, second);
    return 1;
}

INT_PTR CSectionView::OnShiftKeyUp(UINT_PTR first, UINT_PTR second)
{
    const int code = GetActionCode(0, m_lastMousePoint);
    CCurrentCPR* cpr = GetCurrentCpr();
    mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
    const std::optional<POINT> cursor = GetCursorPointOverView();
    CprPosition position;
    if ((code == VM_ACTIVE_CPR_ADD_POINT || code == VM_ACTIVE_CPR_EDIT_POINT) && cpr != nullptr &&
        cprs.GetHighlightedPoint(*cpr) >= 0 && cursor && GetCprPosition(*cpr, *cursor, position)) {
        // Unlike the key press, which sets only the point, the release also hands over the plane
        // found under the pointer.
        cprs.MoveHighlightedPoint(*cpr, position.point, position.plane, true);
        cprs.RefreshSectionViews(*this, false);
    }
    OnShiftAlone(first, second);
    return 1;
}
