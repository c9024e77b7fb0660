// Owner: the bitmap view's shutter and measurement hooks. Structure contours under the mouse: the
// tooltip with the structure's name, contour selection and structure editing.
#include "views/bitmap/CBitmapView.h"

#include "app/state/ContourRef_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/MeasurementToolSettings.h"
#include "views/neighbours/Structures.h"

#include <string>

namespace {

// The tooltip shows below the cursor, so that the cursor does not hide the name.
constexpr LONG kTooltipBelowCursor = 20;
// A tooltip text longer than this is cut.
constexpr std::size_t kMaxTooltipText = 255;
// In pixels. Setting a maximum width also lets the tooltip break a long name into several lines.
constexpr LPARAM kMaxTooltipWidth = 500;
// The entry count at which the structure editor has all it asks for.
constexpr int kStructureEditorComplete = 4;

// A contour that shows as one view pixel has no edge: its distance is that to the pixel, not
// the polygon's answer of 0 for a shape without edges.
double SquaredDistanceToOutline(const zolib::Polygon& outline, const zolib::Point2& point)
{
    // The outline must have at least one point; the hit test checks that before calling. If every
    // point is (5, 5) and the mouse is at (8, 9), the result is 3 * 3 + 4 * 4 = 25, a distance of
    // 5 pixels.
    const zolib::Point2& first = outline.GetPoint(0);
    for (int i = 1; i < outline.GetSize(); ++i)
        if (outline.GetPoint(i).x != first.x || outline.GetPoint(i).y != first.y)
            return outline.GetSquaredDistance(point);
    const double dx = point.x - first.x;
    const double dy = point.y - first.y;
    return dx * dx + dy * dy;
}
}

// --- The structure tooltip -------------------------------------------------------------------------

namespace {

// Window and id together identify the tool, so every tooltip message must carry the same pair as
// the TTM_ADDTOOLW that registered it. The tracking flags mean the tooltip appears, moves and
// hides only when this view tells it to.
TOOLINFOW ViewTool(HWND view)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof(TOOLINFOW);
    tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = view;
    tool.uId = reinterpret_cast<UINT_PTR>(view);
    return tool;
}

}

// Brings tooltip and highlight in line with the cursor. The name shows only in the current,
// selected view while the structure tool waits for a press; if one of these conditions fails,
// control falls through to the part that hides it.
void CBitmapView::UpdateStructureTooltip()
{
    if (IsCurrentView() && IsSelectedInPane() && HasPlaneGeometry() &&
        GetActionCode(0, m_lastMousePoint) == frames::VM_ROI_MANIPULATE) {
        const POINT cursor = GetCursorClientPoint();
        StructureContourHit hit;
        // A contour handle under the cursor goes before the name: the tooltip is hidden there even
        // if the contour is hit as well.
        if (!views::GetStructureServices().HasContourHandleAt(*this, cursor) && HitTestStructureContour(cursor, hit)) {
            // The tooltip follows each move, but the picture is redrawn only when the cursor
            // passes to another structure.
            const bool changed = hit.structure != m_hoveredStructure;
            m_hoveredStructure = hit.structure;
            ShowTooltip(cursor, m_hoveredStructure->GetName());
            if (changed)
                Invalidate(FALSE);
            return;
        }
    }
    // With nothing hovered before, there is nothing to hide, and moves over empty parts of the
    // picture cost no redraw.
    if (m_hoveredStructure == nullptr)
        return;
    m_hoveredStructure = nullptr;
    HideTooltip(false);
    Invalidate(FALSE);
}

bool CBitmapView::CreateTooltip()
{
    const DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_NOANIMATE | TTS_NOFADE;
    const HWND tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    if (tooltip == nullptr)
        return false;
    // The member is set only after the tool has been registered. A failure therefore leaves it
    // null, and the next ShowTooltip tries again from the start.
    TOOLINFOW tool = ViewTool(m_hWnd);
    if (::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) {
        // A tooltip without its tool would never show: leave the tooltip off.
        ::DestroyWindow(tooltip);
        return false;
    }
    ::SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, kMaxTooltipWidth);
    EnableToolTips(TRUE);
    m_tooltipWindow = tooltip;
    return true;
}

void CBitmapView::ShowTooltip(POINT point, const std::wstring& text)
{
    if (m_tooltipWindow == nullptr && !CreateTooltip())
        return;
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    // For a cursor at (300, 200) on the screen the tooltip's corner goes to (300, 220).
    screen.y += kTooltipBelowCursor;

    TOOLINFOW tool = ViewTool(m_hWnd);
    const std::wstring shown = text.substr(0, kMaxTooltipText);
    // The control is sent the text only when it differs from the last one shown, which spares it
    // needless repainting while the mouse moves along one contour. The comparison uses the cut
    // text, as that is what m_tooltipText holds.
    if (shown != m_tooltipText) {
        m_tooltipText = shown;
        tool.lpszText = m_tooltipText.data();
        ::SendMessageW(m_tooltipWindow, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        tool.lpszText = nullptr;
    }
    // A visible tooltip is just moved, without taking the activation from the view. A hidden one
    // gets its position first and is activated second, so that it does not appear at its old
    // place.
    if (::IsWindowVisible(m_tooltipWindow) != FALSE) {
        RECT place{0, 0, 0, 0};
        ::GetWindowRect(m_tooltipWindow, &place);
        if (place.left != screen.x || place.top != screen.y)
            ::SetWindowPos(m_tooltipWindow, nullptr, screen.x, screen.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    } else {
        ::SendMessageW(m_tooltipWindow, TTM_TRACKPOSITION, 0,
                       static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
        ::SendMessageW(m_tooltipWindow, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    }
    // The tooltip took the pointer's window for a moment: the view asks for the leave again.
    platform::CancelMouseLeave(m_hWnd);
    platform::TrackMouseLeave(m_hWnd);
}

void CBitmapView::HideTooltip(bool destroy)
{
    // Forgetting the text makes the next ShowTooltip send it again, even for the same structure.
    m_tooltipText.clear();
    if (m_tooltipWindow != nullptr) {
        TOOLINFOW tool = ViewTool(m_hWnd);
        ::SendMessageW(m_tooltipWindow, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    if (destroy) {
        if (m_tooltipWindow != nullptr)
            ::DestroyWindow(m_tooltipWindow);
        // Null tells ShowTooltip that it has to create a new window; the old handle must not be
        // used after DestroyWindow.
        m_tooltipWindow = nullptr;
    } else if (::IsWindow(m_hWnd) != FALSE) {
        platform::TrackMouseLeave(m_hWnd);
    }
}

// --- Structure contours under a point -------------------------------------------------------------

bool CBitmapView::HitTestStructureContour(POINT point, StructureContourHit& hit)
{
    // The hit is emptied first, so a miss cannot leave an earlier structure in it.
    // OnSelectContourButtonDown relies on this: it ignores the return value and passes the hit on.
    hit = StructureContourHit{};
    if (!HasPlaneGeometry())
        return false;
    const ImagePlaneGeometry* plane = GetImagePlaneGeometry();
    if (plane == nullptr)
        return false;
    const double sensitivity = Settings::GetRoiSelectMouseMoveSensitivityPx();
    // Everything is compared in view pixels, so the reach of the mouse is the same on the screen
    // at any zoom.
    const zolib::Point2 at{double(point.x), double(point.y)};
    for (views::StructureServices::ContourOnPlane& contour :
         views::GetStructureServices().GetContoursOnPlane(*this, *plane)) {
        for (std::size_t index = 0; index < contour.polygons.size(); ++index) {
            const zolib::Polygon3& polygon = contour.polygons[index];
            // Each polygon goes from patient to image to view coordinates, and the last step gives
            // whole pixels. A small contour can shrink to one repeated pixel here, the case
            // SquaredDistanceToOutline handles.
            zolib::Polygon inView;
            for (int i = 0; i < polygon.GetSize(); ++i) {
                const POINT shown = NormalizedToViewPoint(plane->PatientToImage(polygon.GetPoint(i)));
                inView.AddPoint(zolib::Point2{double(shown.x), double(shown.y)});
            }
            // Both sides are squared, which avoids a square root. With a sensitivity of 3, a point
            // 2 right of and 2 below a one-pixel contour hits (8 <= 9), and one 3 right and 1
            // below misses (10 > 9).
            if (inView.GetSize() > 0 && SquaredDistanceToOutline(inView, at) <= sensitivity * sensitivity) {
                // The first polygon in reach wins, not the nearest, so the order of
                // GetContoursOnPlane decides between overlapping contours.
                hit.structure = contour.structure;
                hit.contour = contour.contour;
                hit.index = static_cast<std::int32_t>(index);
                return hit.structure != nullptr;
            }
        }
    }
    return false;
}

bool CBitmapView::HitTestStructureContour(POINT point)
{
    StructureContourHit hit;
    return HitTestStructureContour(point, hit);
}

// --- Contour selection ------------------------------------------------------------------------------

void CBitmapView::SelectStructureContour(const StructureContourHit& hit)
{
    if (!HasPlaneGeometry())
        return;
    RoiServices& rois = GetRoiServices();
    // A press on a structure that is not current only makes it current; it takes another press,
    // now on the current structure, to select the contour for editing. A press on no contour ends
    // the editing.
    if (hit.structure != nullptr) {
        if (hit.structure == rois.GetCurrentStructure()) {
            ContourRef_C contour;
            contour.Set(hit.structure, hit.contour, hit.index);
            views::GetStructureServices().SelectContourForEditing(contour, *this);
        } else {
            rois.ResetEditing();
            rois.SetCurrentStructure(hit.structure);
        }
    } else {
        rois.ResetEditing();
    }
    RefreshCursorOfViewUnderMouse();
    Invalidate(FALSE);
}

void CBitmapView::OnSelectContourButtonDown(UINT flags, POINT point)
{
    if (!HasPlaneGeometry())
        return;
    // The order of the tests matters: first the mode in which the press is treated as a release,
    // then a handle under the cursor, which starts a drag, and last the contour selection. A
    // handle lies on a contour, so testing the contour first could hide it.
    if (views::GetStructureServices().SendsContourPressToRelease()) {
        DispatchButtonUpAction(WM_LBUTTONUP, flags, point);
        return;
    }
    if (views::GetStructureServices().BeginContourHandleDrag(*this, point)) {
        m_actionInProgress = true;
        m_actionAnchor = point;
        RecomputeAction(frames::VM_ACTIVE_ROI_MANIPULATE, point);
        Invalidate(FALSE);
        return;
    }
    StructureContourHit hit;
    HitTestStructureContour(point, hit);
    SelectStructureContour(hit);
}

void CBitmapView::OnSelectContourButtonUp(UINT /*flags*/, POINT point)
{
    if (!HasPlaneGeometry())
        return;
    zolib::Polygon polygon;
    // The polygon is used only if a handle drag really ended here; any other release just
    // refreshes the cursor.
    if (views::GetStructureServices().EndContourHandleDrag(*this, point, polygon)) {
        if (const ImagePlaneGeometry* plane = GetImagePlaneGeometry()) {
            if (m_pastedRoi) {
                // The flag is used up by one release: the pasted contour is added as a new one,
                // and later drags replace the selected contour again.
                m_pastedRoi = false;
                views::GetStructureServices().AddContourToCurrentStructure(polygon, *plane,
                                                                           GetRoiServices().GetContourMode());
            } else {
                views::GetStructureServices().ReplaceSelectedContour(polygon, *plane);
            }
        }
    }
    RefreshCursor();
}

// --- Structure editing ------------------------------------------------------------------------------

HRESULT CBitmapView::OnStructureEditButtonDown(POINT point)
{
    // E_FAIL is returned only when there is no editor. A press the editor does not take still
    // gives S_OK, but without a redraw.
    if (!views::GetStructureServices().HasStructureEditor())
        return E_FAIL;
    if (!views::GetStructureServices().StructureEditorPress(*this, point))
        return S_OK;
    // The count is read after the press has been handled, so the press that brings it to four also
    // finishes the editor and puts the tool away.
    if (views::GetStructureServices().GetStructureEditorEntryCount() == kStructureEditorComplete) {
        views::GetStructureServices().FinishStructureEditor();
        views::GetStructureServices().ClearEditedContour();
        SetCurrentAction(0, false);
    }
    Invalidate(FALSE);
    return S_OK;
}

void CBitmapView::OnStructureEditButtonDown(UINT /*flags*/, POINT point)
{
    OnStructureEditButtonDown(point);
}

// With reset false the tool stays selected and only the edited contour goes.
void CBitmapView::EndStructureEdit(bool reset)
{
    if (!views::GetStructureServices().HasStructureEditor())
        return;
    views::GetStructureServices().ClearEditedContour();
    if (reset)
        SetCurrentAction(0, false);
    Invalidate(FALSE);
}

void CBitmapView::OnStructureChanged(const void* structure)
{
    // The pointer is only compared, not followed. The null test is needed because an editor
    // without a structure would otherwise match a notification without one.
    if (GetActionCode(0, m_lastMousePoint) == frames::VM_ROI_BOLUS_POINTS &&
        views::GetStructureServices().HasStructureEditor() && structure != nullptr &&
        views::GetStructureServices().GetStructureEditorStructure() == structure)
        EndStructureEdit(true);
    Invalidate(FALSE);
}

void CBitmapView::OnStructureRemoved(const void* structure)
{
    // The edit ends only if the structure has lost its geometry or its contours; while it still
    // has both, the notification causes just a redraw.
    IStructure* edited = views::GetStructureServices().HasStructureEditor()
                             ? views::GetStructureServices().GetStructureEditorStructure()
                             : nullptr;
    // Only the editor's own structure is looked at: the notification's pointer may name a
    // structure that is already gone.
    if (GetActionCode(0, m_lastMousePoint) == frames::VM_ROI_BOLUS_POINTS && edited != nullptr && edited == structure &&
        !(edited->HasGeometry() && GetRoiServices().HasContours(*edited)))
        EndStructureEdit(true);
    Invalidate(FALSE);
}

INT_PTR CBitmapView::OnStructureChangedNotification(UINT_PTR first, UINT_PTR /*second*/)
{
    OnStructureChanged(reinterpret_cast<const void*>(first));
    return 1;
}

INT_PTR CBitmapView::OnStructureRemovedNotification(UINT_PTR first, UINT_PTR /*second*/)
{
    OnStructureRemoved(reinterpret_cast<const void*>(first));
    return 1;
}

// --- Other answers ---------------------------------------------------------------------------------

bool CBitmapView::ShowsPointSelection()
{
    return CBaseView::ShowsPointSelection() || GetPointSelectionCursor().kind != 0;
}

void CBitmapView::OnContextCommand(POINT point)
{
    // The tooltip is brought up to date before the base class handles the command.
    UpdateStructureTooltip();
    CBaseView::OnContextCommand(point);
}
