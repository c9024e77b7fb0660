// Owner: the bitmap view's input. How a bitmap view answers window messages, notifications, the
// mouse, the wheel and the keyboard.
#include "views/base/ClientPoint.h"
#include "views/base/PackCursor.h"
#include "views/bitmap/CBitmapView.h"

#include "app/notify/NotificationCode.h"
#include "core/geometry/RegionGrowing_C.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/viewing/CZoomManager.h"
#include "imagedata/Graph.h"
#include "imagedata/ZoomPanGeometry.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/WindowFunctions.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Options.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "views/neighbours/Sections.h"
#include "views/neighbours/Structures.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace frames;

// The code that notification 120 announces: the measurements a view showed were redrawn once
// their tool was left.
constexpr std::uint32_t kMeasurementsLeft = 120;
// The structure-selection code that announces a structure made visible again.
constexpr std::uint32_t kStructureShown = 97;

// The cursors of the window/level rectangle drag, the magnifier and contour selection.
constexpr WORD kWindowLevelRectangleCursor = 231;
constexpr WORD kMagnifierCursor = 835;
constexpr WORD kSelectContourCursor = 10115;

bool IsKeyHeld(int key)
{
    // The high bit of the state says the key is down; the low bit is only the toggle state and is
    // masked away. GetKeyState follows the messages the thread has taken from its queue, so the
    // answer matches the input being handled.
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The even code of a tool or its odd drag code.
bool InFamily(int code, int even)
{
    return code == even || code == even + 1;
}

bool IsShutterCode(int code)
{
    // Covers the idle and the drag codes of the three shutter tools, so SetCurrentAction keeps the
    // tracker while a press turns an even code into its odd one.
    return InFamily(code, VM_SHUTTER_RECTANGLE) || InFamily(code, VM_SHUTTER_ELLIPSE) || InFamily(code, VM_SHUTTER_HI);
}

// The families whose tools draw into the current structure.
bool DrawsIntoStructure(int code)
{
    // Selecting and dragging existing contours, the VM_ROI_MANIPULATE family, is left out, so
    // choosing that tool does not make a hidden structure visible in SetCurrentAction.
    return InFamily(code, VM_ROI_FREEHAND) || InFamily(code, VM_ROI_POLYGON) || InFamily(code, VM_ROI_SNAKE) ||
           InFamily(code, VM_ROI_GROWING) || InFamily(code, VM_ROI_BRUSH) || InFamily(code, VM_ROI_BOLUS_POINTS);
}

// The mouse-message flags of the keys and buttons held now, for a move the hook reports
// without them.
UINT HeldMouseFlags()
{
    // DispatchMouseMove receives no flags, yet the segmentation and brush tools expect them, so
    // they are rebuilt from the key state. A left drag with Shift held gives MK_LBUTTON |
    // MK_SHIFT.
    UINT flags = 0;
    const std::pair<int, UINT> keys[] = {
        {VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON},
        {VK_SHIFT, MK_SHIFT},     {VK_CONTROL, MK_CONTROL},
    };
    for (const auto& [key, bit] : keys)
        if (IsKeyHeld(key))
            flags |= bit;
    return flags;
}

// The frame of the calling GUI thread, whose wheel-blocking flag a wheel message reads.
CGenericFrameWnd* CallingThreadFrame()
{
    // Gives null when the thread has no main window or when that window is of another type, so
    // callers must test the result.
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

// The left and top edges count as inside, the right and bottom edges do not: in a rectangle from 0
// to 100, x = 0 hits and x = 100 misses.
bool Contains(const RECT& rect, POINT point)
{
    return CRect(rect).PtInRect(point);
}

using views::PackCursor;
}

// --- Window messages -------------------------------------------------------------------------------

int CBitmapView::OnCreate(CREATESTRUCTW* create)
{
    // A return of -1 makes Windows abandon the window; any other base result is turned into 0,
    // which lets creation go on.
    return CBaseView::OnCreate(create) == -1 ? -1 : 0;
}

void CBitmapView::OnSize(UINT type, int cx, int cy)
{
    // The graph gets the new rectangle before the notification goes out, so a receiver that asks
    // it for positions works with the new size. A view can be sized while it has no graph yet.
    if (m_graph != nullptr) {
        RECT client{};
        GetClientRect(&client);
        m_graph->SetViewRect(ImageData::DataProperties::Rect{client.left, client.top, client.right, client.bottom});
    }
    // The pointer is converted to CBaseView before it becomes an integer, since the integer keeps
    // no type. A receiver must cast it back to exactly CBaseView*.
    NotificationManagerHolder::Get().Send(NotificationCode::ViewSizeChanged,
                                          reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(this)));
    CBaseView::OnSize(type, cx, cy);
}

void CBitmapView::OnDestroy()
{
    // The tooltip and the contour handle editor are let go before the base handler runs, while the
    // window and the view's state are still there. The editor is released only if it belongs to
    // this view.
    HideTooltip(true);
    if (views::GetStructureServices().IsContourHandleEditorView(*this))
        views::GetStructureServices().ReleaseContourHandleEditor(*this);
    CBaseView::OnDestroy();
}

// --- Notifications ---------------------------------------------------------------------------------

INT_PTR CBitmapView::OnActionCodeNotification(UINT_PTR first, UINT_PTR second)
{
    OnActionCodeChanged(static_cast<int>(first), static_cast<int>(second));
    return 1;
}

INT_PTR CBitmapView::OnStructureRedrawNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    Invalidate(FALSE);
    return 1;
}

// Returns 0 when the key was used and 1 when it was not. Delete and Escape are taken, and only in
// the selected view with Ctrl, Shift and Alt all up, so key combinations pass on.
INT_PTR CBitmapView::OnKeyNotification(UINT_PTR first, UINT_PTR /*second*/)
{
    constexpr INT_PTR kHandled = 0;
    constexpr INT_PTR kNotHandled = 1;
    if (!IsSelectedInPane())
        return kNotHandled;
    if (IsKeyHeld(VK_CONTROL) || IsKeyHeld(VK_SHIFT) || IsKeyHeld(VK_MENU))
        return kNotHandled;
    const int code = GetActionCode(0, m_lastMousePoint);
    switch (first) {
    case VK_DELETE:
        // An active contour handle editor has first claim on Delete; the analysis region is tried
        // only without one. The key counts as handled even if there was nothing to remove.
        if (views::GetStructureServices().IsContourHandleEditorActive()) {
            GetRoiServices().DeleteSelectedContour();
            UpdateStructureTooltip();
        } else if (views::GetQuantitativeAnalysisServices().RemoveEditedAnalysisRoi())
            RefreshCursorOfViewUnderMouse();
        return kHandled;
    case VK_ESCAPE:
        switch (code) {
        case VM_ACTIVE_ROI_FREEHAND:
        case VM_ACTIVE_ROI_MANIPULATE:
        case VM_ACTIVE_ROI_BRUSH:
        case VM_ACTIVE_QUANTITATIV_MANIPULATE:
            // The refresh leaves the drag; what it drew stays.
            RefreshCursor();
            return kHandled;
        case VM_ROI_POLYGON:
        case VM_ACTIVE_ROI_POLYGON:
        case VM_ROI_SNAKE:
        case VM_ACTIVE_ROI_SNAKE:
            // An odd code means a drag is running, and the refresh has to leave it before the
            // contour is thrown away. With the even code there is no drag to leave, but points
            // already set are still dropped.
            if ((code & 1) != 0)
                RefreshCursor();
            ClearEditedContour();
            break;
        case VM_ACTIVE_ROI_GROWING:
            // Only the growing drag can be cancelled here; the idle growing code falls to the
            // default case and the key is reported as not handled.
            RefreshCursor();
            m_wandRegion.reset();
            break;
        case VM_ROI_MANIPULATE:
            // An empty hit stands for no contour, so this clears the selection while the tool
            // stays chosen.
            SelectStructureContour(StructureContourHit{});
            RefreshCursorOfViewUnderMouse();
            break;
        case VM_QUANTITATIV_MANIPULATE:
            SetCurrentAction(0, false);
            return kHandled;
        default:
            return kNotHandled;
        }
        // Reached by the cases that dropped something drawn: an unfinished contour, a grown region
        // or a selection. The cases that return earlier ask for no repaint here.
        Invalidate(FALSE);
        return kHandled;
    default:
        return kNotHandled;
    }
}

INT_PTR CBitmapView::OnCursorRefreshNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    RefreshCursorOfViewUnderMouse();
    return 1;
}

void CBitmapView::OnSegmentNotification(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    // The cache is marked stale before the repaint is requested, so the coming paint does not
    // reuse the old cell. A view without a segment is just repainted.
    if (IFrameSegment* segment = GetSegment())
        GetScreenSegmentServices().MarkCellCacheStale(*segment);
    Invalidate(FALSE);
}

// --- Action codes ----------------------------------------------------------------------------------

void CBitmapView::SetCurrentAction(int code, bool resetFrameCode)
{
    // Read before the base class stores the new code, because the rest of the method decides its
    // clean-up by comparing the old code with the new one.
    const int old = GetActionCode(0, m_lastMousePoint);

    // A request for no tool can end as VM_SHUTTER_HI: when the pointer rests on a manual shutter,
    // its editing starts without waiting for a mouse move. The window must exist because the
    // pointer is converted to client coordinates.
    if (code == 0 && IsCurrentView() && HasManualShutter() && ::IsWindow(m_hWnd) != FALSE) {
        RECT shutter{};
        RECT client{};
        POINT cursor{0, 0};
        if (GetShutterRect(shutter, nullptr) && ::GetCursorPos(&cursor) != FALSE) {
            ScreenToClient(&cursor);
            GetClientRect(&client);
            // Both rectangles are tested, so a pointer over a part of the shutter that lies
            // outside the client area does not count.
            const bool inside = Contains(shutter, cursor) && Contains(client, cursor);
            // Handles, section lines, measurements and active information items take precedence
            // over the shutter beneath them. If any is hit, the code stays 0.
            const bool otherHit = views::GetMeasurementServices().HitsRoiSegmentationHandle(*this, cursor) ||
                                  views::GetSectionServices().HitsSectionLine(*this, cursor) ||
                                  views::GetMeasurementServices().HitsMeasurement(*this, cursor) ||
                                  (m_informationContainer != nullptr && m_informationContainer->HasActiveItem());
            if (inside && !otherHit)
                code = VM_SHUTTER_HI;
        }
    }

    CBaseView::SetCurrentAction(code, resetFrameCode);

    if (IsShutterCode(code)) {
        RECT shutter{};
        // An existing tracker is kept, so moving between shutter codes, such as from idle to drag,
        // does not rebuild it. The view owns the new tracker through m_shutterTracker.
        if (m_shutterTracker == nullptr && GetShutterRect(shutter, nullptr)) {
            m_shutterTracker.reset(views::GetMeasurementServices().CreateShutterTracker(*this, shutter));
            RefreshCursorOfViewUnderMouse();
            Invalidate(FALSE);
        }
        if (m_informationContainer != nullptr && m_shutterTracker != nullptr && m_informationContainer->WantsRedraw())
            Invalidate(FALSE);
    } else if (old != VM_ACTIVE_SHUTTER_RECTANGLE && old != VM_ACTIVE_SHUTTER_ELLIPSE && old != VM_ACTIVE_SHUTTER_HI &&
               m_shutterTracker != nullptr) {
        // Not reached when the old code was a shutter drag: going from VM_ACTIVE_SHUTTER_HI to 0
        // keeps the tracker, while going from VM_SHUTTER_HI to 0 releases it.
        ReleaseShutterTracker();
        RefreshCursorOfViewUnderMouse();
        Invalidate(FALSE);
    }

    if (old == VM_ACTIVE_MEASURE && code != VM_ACTIVE_MEASURE) {
        // Runs on any way out of a measuring drag, including the step back to the idle VM_MEASURE
        // code.
        views::GetMeasurementServices().RedrawMeasurementsOnView(*this);
        NotificationManagerHolder::Get().Send(kMeasurementsLeft);
        Invalidate(FALSE);
    }

    // A structure edit ends when another tool is chosen, but not for the pending press-and-move
    // that may give the edit back.
    if (GetActionCode(0, m_lastMousePoint) == VM_ROI_BOLUS_POINTS && code != VM_BUTTON && code != VM_ROI_BOLUS_POINTS &&
        !m_pressAndMove)
        EndStructureEdit(false);

    // Freehand and growing contours last for one drag, so even the step from
    // VM_ACTIVE_ROI_FREEHAND to VM_ROI_FREEHAND clears them. Polygon and snake contours are built
    // over several clicks, so moving between their two codes keeps the points and only leaving the
    // family clears them.
    const bool leavesDrag = (old == VM_ACTIVE_ROI_FREEHAND || old == VM_ACTIVE_ROI_GROWING) && code != old;
    const bool leavesFamily = (InFamily(old, VM_ROI_POLYGON) && !InFamily(code, VM_ROI_POLYGON)) ||
                              (InFamily(old, VM_ROI_SNAKE) && !InFamily(code, VM_ROI_SNAKE));
    if (leavesDrag || leavesFamily) {
        ClearEditedContour();
        Invalidate(FALSE);
    }

    // Drawing into a hidden structure would show nothing, so choosing such a tool makes the
    // current structure visible. A null result means nothing was shown and no notification is
    // sent.
    if (DrawsIntoStructure(code))
        if (const void* structure = views::GetStructureServices().ShowHiddenCurrentStructure())
            NotificationManagerHolder::Get().Send(kStructureShown, reinterpret_cast<UINT_PTR>(structure));
}

void CBitmapView::OnActionCodeChanged(int oldCode, int newCode)
{
    // Placed before the selection test, so a view that is not selected also drops its measuring
    // tooltip. The rest applies to the selected view alone.
    if (InFamily(oldCode, VM_MEASURE) && !InFamily(newCode, VM_MEASURE))
        HideTooltip(false);
    if (!IsSelectedInPane())
        return;
    UpdateStructureTooltip();
    // The selection is cleared on leaving the tool and also when a drag ends in the idle code. The
    // opposite step, from idle to drag, keeps it, since the drag works on the selected contour.
    const bool leavesSelection = (InFamily(oldCode, VM_ROI_MANIPULATE) && !InFamily(newCode, VM_ROI_MANIPULATE)) ||
                                 (oldCode == VM_ACTIVE_ROI_MANIPULATE && newCode == VM_ROI_MANIPULATE);
    if (leavesSelection) {
        SelectStructureContour(StructureContourHit{});
        RefreshCursorOfViewUnderMouse();
        Invalidate(FALSE);
    }
    // VM_BUTTON is excepted, so changing to that code does not end the region edit; a change to
    // another tool does.
    if (InFamily(oldCode, VM_QUANTITATIV_MANIPULATE) && !InFamily(newCode, VM_QUANTITATIV_MANIPULATE) &&
        newCode != VM_BUTTON) {
        views::GetQuantitativeAnalysisServices().EndRoiEdit();
        RefreshCursorOfViewUnderMouse();
        Invalidate(FALSE);
    }
}

// --- Presses and releases --------------------------------------------------------------------------

void CBitmapView::DispatchButtonAction(UINT message, UINT flags, POINT point)
{
    // Cleared before a handler can change the action. While this flag is set, SetCurrentAction
    // does not end a structure edit, so a value left from an earlier press would keep the edit
    // open.
    m_pressAndMove = false;
    // Presses arrive with the idle code of a tool, which is why even codes are listed here and the
    // matching odd ones in DispatchButtonUpAction. Tools not listed go to the base class.
    switch (GetActionCode(flags, point)) {
    case VM_ZOOM_RECT:
        OnZoomRectButtonDown(flags, point);
        break;
    case VM_GRAY_RECT:
        OnWindowLevelRectButtonDown(flags, point);
        break;
    case VM_SHUTTER_RECTANGLE:
        OnShutterRectangleButtonDown(flags, point);
        break;
    case VM_SHUTTER_ELLIPSE:
        OnShutterEllipseButtonDown(flags, point);
        break;
    case VM_ROI_MANIPULATE:
        OnSelectContourButtonDown(flags, point);
        break;
    case VM_ROI_BOLUS_POINTS:
        OnStructureEditButtonDown(flags, point);
        break;
    case VM_SHUTTER_HI:
        OnShutterEditButtonDown(flags, point);
        break;
    default:
        CBaseView::DispatchButtonAction(message, flags, point);
        break;
    }
}

void CBitmapView::DispatchButtonUpAction(UINT message, UINT flags, POINT point)
{
    switch (GetActionCode(flags, point)) {
    case VM_ACTIVE_ZOOM_RECT:
        OnButtonUpZoomPan(flags, point);
        break;
    case VM_ACTIVE_MEASURE:
        OnMeasurementButtonUp(flags, point);
        break;
    case VM_ACTIVE_SECTION_LINE:
        // The section line release needs both handlers: the view finishes its own part first, then
        // the base class does the general release.
        OnSectionLineButtonUp(flags, point);
        CBaseView::DispatchButtonUpAction(message, flags, point);
        break;
    case VM_ACTIVE_ROI_CONSTRAIN:
        // The base handler is not called for this tool, so the progress flag and the action code
        // are reset here, after the tool has been released at the final point.
        views::GetMeasurementServices().ReleaseRoiSegmentationTool(*this, point);
        m_actionInProgress = false;
        SetCurrentAction(0, false);
        break;
    case VM_ACTIVE_ROI_MANIPULATE:
        OnSelectContourButtonUp(flags, point);
        break;
    default:
        CBaseView::DispatchButtonUpAction(message, flags, point);
        break;
    }
}

// --- Mouse moves -----------------------------------------------------------------------------------

double CBitmapView::WheelZoom(double zoom, short delta, double minimum, double maximum)
{
    // One wheel notch is a delta of 120 and changes the zoom by 8 percent of its present value:
    // from 2, a notch up gives 2.16 and a notch down 1.84. A finer wheel sending 30 gives 2.04.
    // The minimum must not exceed the maximum, as std::clamp requires.
    const double next = zoom + (static_cast<double>(delta) * zoom / WHEEL_DELTA) * 0.08;
    return std::clamp(next, minimum, maximum);
}

// The zoom is computed from its value at the start of the drag and the whole distance, so steps do
// not add up errors. Upward, a negative dy, enlarges. From 1, ten pixels up give 1.0937, cut to
// 1.093, and ten down give 0.906. The growth is added, not multiplied, so from 4 the same move up
// gives 4.093.
double CBitmapView::DragZoom(double start, int dy, double minimum, double maximum)
{
    const double growth = std::pow(1.009, std::abs(static_cast<double>(dy))) - 1;
    const double zoom = dy < 0 ? start + growth : start - growth;
    // Cut, not rounded, to three decimals; a long drag overflows to infinity, which the clamp
    // takes to a limit (a cast to int would not survive it).
    return std::clamp(std::trunc(zoom * 1000) / 1000, minimum, maximum);
}

void CBitmapView::DispatchMouseMove(UINT message, POINT point)
{
    if (!IsSelectedInPane() && FirstClickOnlySelects())
        return;
    // Windows also sends mouse moves when the pointer has not moved; these must not trigger hit
    // tests or repaints.
    if (point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
        return;
    // Read once for the whole dispatch: a case may change the current action, but this move is
    // still handled under the code it arrived with.
    const int code = GetActionCode(0, point);
    switch (code) {
    case 0: {
        if (GetPaneTag() == 2 || views::GetMeasurementServices().HitsRoiSegmentationHandle(*this, point))
            break;
        bool hit = false;
        if (IsSelectedInPane()) {
            // Section lines are tested before measurements. A highlighted line takes the pointer,
            // so the measurement hover is ended and only one of the two reacts.
            bool changed = views::GetSectionServices().HitTestSectionLines(*this, point);
            if (views::GetSectionServices().IsSectionLineHighlighted()) {
                hit = true;
                EndMeasurementInView();
            } else {
                // The call stands left of the || so that it runs even if the section lines already
                // changed; the other way round it would be skipped and the hover would lag.
                changed = views::GetMeasurementServices().HoverMeasurements(*this, point) || changed;
                hit = views::GetMeasurementServices().HitsMeasurement(*this, point);
            }
            if (changed)
                Invalidate(FALSE);
        }
        // An unselected view skips the hit tests above but can still enter shutter editing here.
        // SetCurrentAction then creates the tracker.
        if (!hit && !views::GetSectionServices().IsSectionLineHighlighted() && IsPointInShutter(point))
            SetCurrentAction(VM_SHUTTER_HI, false);
        break;
    }
    case VM_ACTIVE_MOVE: {
        double x = 0;
        double y = 0;
        // Outside fit mode the pan is a fraction of the image side as shown, measured from the
        // press point. In fit mode it is counted in pixels and grows by the step since the last
        // move.
        if (m_graph == nullptr || !m_graph->IsFitMode()) {
            RECT client{};
            GetClientRect(&client);
            SIZE image{0, 0};
            GetImageSize(image);
            const double width = client.right - client.left;
            const double height = client.bottom - client.top;
            // The image fills the client width if it is relatively wider than the client,
            // otherwise the height. A 1000 by 500 image in an 800 by 600 client has 2 against
            // 1.33, so the width counts; at zoom 2 the extent is 1600 and a move of 160 pixels to
            // the right lowers x by 0.1.
            const bool wider = image.cy > 0 && height > 0 &&
                               static_cast<double>(image.cx) / static_cast<double>(image.cy) > width / height;
            const double extent = (wider ? width : height) * GetZoom();
            // An empty client area or a zoom of 0 gives no extent to divide by, so the pan stays
            // as it is.
            if (extent <= 0)
                break;
            x = m_panAtDragStart.x - (point.x - m_actionAnchor.x) / extent;
            y = m_panAtDragStart.y - (point.y - m_actionAnchor.y) / extent;
        } else {
            m_graph->GetPan(x, y);
            x += point.x - m_lastMousePoint.x;
            y += point.y - m_lastMousePoint.y;
        }
        SetPan(x, y);
        NotifyViewChanged();
        break;
    }
    case VM_ROTATE:
    case VM_SECT_PLANE_MOVE:
    case VM_ACTIVE_SECTION_LINE: {
        // A section line drag is followed in every pane except one with tag 2, selected or not.
        // Hovering with the other two tools needs tag 1 and the selected view.
        if (code == VM_ACTIVE_SECTION_LINE ? GetPaneTag() == 2 : (GetPaneTag() != 1 || !IsSelectedInPane()))
            break;
        if (views::GetSectionServices().HitTestSectionLines(*this, point))
            Invalidate(FALSE);
        break;
    }
    case VM_ACTIVE_ZOOM: {
        // Without a graph there is no image to zoom, and the drag is passed to the probe tool
        // instead.
        if (m_graph == nullptr) {
            views::GetMeasurementServices().TrackProbeTool(*this, point);
            break;
        }
        const int dy = point.y - m_actionAnchor.y;
        if (dy == 0)
            break;
        // A start value of 0 or less means none has been recorded, so the zoom now in effect
        // becomes the base of the whole drag.
        if (m_zoomAtDragStart <= 0)
            m_zoomAtDragStart = GetEffectiveZoom();
        const double zoom = DragZoom(m_zoomAtDragStart, dy, m_minimumZoom, m_maximumZoom);
        double panX = 0;
        double panY = 0;
        GetPan(panX, panY);
        double offsetX = 0;
        double offsetY = 0;
        // The correction is added to the pan for the calculation and subtracted again before the
        // result is stored, so the stored pan stays free of it and it does not build up from move
        // to move.
        GetPanCorrection(offsetX, offsetY);
        const zolib::Point2* low = nullptr;
        const zolib::Point2* high = nullptr;
        GetPanLimits(low, high);
        // The limits are copied into the type the calculation takes. A missing limit is passed on
        // as a null pointer below, so the zeros put here for it are not used as a limit.
        const ImageData::DataProperties::Vector lowLimit{low != nullptr ? low->x : 0, low != nullptr ? low->y : 0};
        const ImageData::DataProperties::Vector highLimit{high != nullptr ? high->x : 0, high != nullptr ? high->y : 0};
        RECT client{};
        GetClientRect(&client);
        // The press point and the image size as the view shows them (oriented, aspect-corrected),
        // with the alignment the stage anchors the image by.
        std::int32_t shownWidth = 0;
        std::int32_t shownHeight = 0;
        m_graph->GetScaledImageSize(shownWidth, shownHeight);
        const ImageData::DataProperties::Vector press =
            m_graph->ViewToNormalized(ImageData::DataProperties::Vector{static_cast<double>(m_actionAnchor.x),
                                                                        static_cast<double>(m_actionAnchor.y)},
                                      false, true);
        // The normalized press point is scaled to pixels of the shown image: 0.25 across an image
        // shown 400 wide is 100. The pan is then chosen for the new zoom so that this point stays
        // under the place where the button went down.
        const ImageData::DataProperties::Vector pan = ImageData::ComputeFixedPointPan(
            zoom, GetZoom(), GetScale(), ImageData::DataProperties::Vector{panX + offsetX, panY + offsetY},
            low != nullptr ? &lowLimit : nullptr, high != nullptr ? &highLimit : nullptr,
            ImageData::DataProperties::Rect{client.left, client.top, client.right, client.bottom},
            static_cast<double>(shownWidth), static_cast<double>(shownHeight),
            ImageData::DataProperties::Vector{press.x * shownWidth, press.y * shownHeight},
            static_cast<std::int32_t>(GetAlignmentCode()));
        SetZoomAndPan(zoom, pan.x - offsetX, pan.y - offsetY);
        break;
    }
    case VM_MEASURE:
        // With the measuring tool only the value ratio hovers: it takes its regions by one click
        // each, so the measurement under the pointer must be picked before the press.
        if (!IsValueRatioActive())
            break;
        [[fallthrough]];
    case VM_ACTIVE_MEASURE:
        // While the label box is open the move is the box's.
        if (GetPaneTag() == 2 || m_labelBox != nullptr)
            break;
        if (views::GetMeasurementServices().HoverMeasurements(*this, point))
            Invalidate(FALSE);
        break;
    case VM_ACTIVE_ROI_FREEHAND: {
        // Points are kept in image coordinates, so the contour does not depend on the zoom or pan
        // at the time it is drawn.
        m_editedContour.AddPoint(ViewToImage(views::ToPoint2(point)));
        // Drawn at once: a freehand stroke must follow the mouse without waiting for a paint.
        CClientDC dc(this);
        DrawEditedContour(&dc);
        break;
    }
    case VM_ACTIVE_PROBE:
        views::GetMeasurementServices().TrackProbeTool(*this, point);
        break;
    case VM_SHUTTER_RECTANGLE:
    case VM_SHUTTER_ELLIPSE:
    case VM_SHUTTER_HI: {
        if (m_shutterTracker == nullptr)
            break;
        // The shutter gives way when the pointer leaves it or reaches something that can be
        // grabbed. These are the same kinds of hits that stop SetCurrentAction from choosing
        // VM_SHUTTER_HI.
        if (!IsPointInShutter(point) || views::GetMeasurementServices().HitsRoiSegmentationHandle(*this, point) ||
            views::GetSectionServices().HitsSectionLine(*this, point) ||
            views::GetMeasurementServices().HitsMeasurement(*this, point)) {
            // Released before the action changes, so SetCurrentAction finds no tracker and does
            // not repeat the release. If it picks the shutter again, it builds a fresh tracker.
            ReleaseShutterTracker();
            SetCurrentAction(0, false);
            Invalidate(FALSE);
        }
        break;
    }
    case VM_ACTIVE_SHUTTER_RECTANGLE:
    case VM_ACTIVE_SHUTTER_ELLIPSE:
    case VM_ACTIVE_SHUTTER_HI:
        if (m_shutterTracker != nullptr)
            Invalidate(FALSE);
        break;
    case VM_ROI_CONSTRAIN:
    case VM_ACTIVE_ROI_CONSTRAIN:
        // A false result means the segmentation tool no longer takes the move, and the view goes
        // back to no tool.
        if (!views::GetMeasurementServices().MoveRoiSegmentationTool(*this, HeldMouseFlags(), point))
            SetCurrentAction(0, false);
        break;
    case VM_ROI_MANIPULATE:
        UpdateStructureTooltip();
        break;
    case VM_ACTIVE_ROI_MANIPULATE:
        // Dragging a contour handle needs the plane geometry of the image; without it the move
        // changes nothing.
        if (HasPlaneGeometry() && views::GetStructureServices().DragContourHandle(*this, point))
            Invalidate(FALSE);
        break;
    case VM_ROI_BOLUS_POINTS:
    case VM_ROI_POLYGON:
        UpdateLiveWire();
        break;
    case VM_ROI_SNAKE:
        FollowLiveWire(point);
        break;
    case VM_ACTIVE_ROI_GROWING:
        RunMagicWand(point);
        break;
    case VM_ROI_BRUSH:
    case VM_ACTIVE_ROI_BRUSH:
        views::GetStructureServices().MoveRoiBrushTool(*this, HeldMouseFlags(), point);
        break;
    default:
        break;
    }
    // The base class comes last, since the cases above compare with m_lastMousePoint and need the
    // previous position there. Every case that leaves the switch by break gets here, even if it
    // did nothing.
    CBaseView::DispatchMouseMove(message, point);
}

// --- Cursor ----------------------------------------------------------------------------------------

void CBitmapView::UpdateCursor(bool force)
{
    HCURSOR cursor = nullptr;
    switch (GetActionCode(0, m_lastMousePoint)) {
    case VM_ACTIVE_GRAY_RECT:
        cursor = PackCursor(kWindowLevelRectangleCursor);
        break;
    case VM_MAGNIFY:
        cursor = PackCursor(kMagnifierCursor);
        break;
    case VM_ROI_MANIPULATE:
    case VM_ACTIVE_ROI_MANIPULATE: {
        // In the view that owns the handle editor the cursor depends on the handle under the
        // pointer; in other views the tool shows its fixed contour selection cursor.
        cursor = views::GetStructureServices().IsContourHandleEditorView(*this)
                     ? views::GetStructureServices().GetContourHandleCursor(*this, m_lastMousePoint)
                     : PackCursor(kSelectContourCursor);
        break;
    }
    default:
        // The base class sets the cursor itself for other codes, so the return keeps the null
        // cursor from being set afterwards.
        CBaseView::UpdateCursor(force);
        return;
    }
    SetViewCursor(cursor, force);
}

// --- Wheel -----------------------------------------------------------------------------------------

BOOL CBitmapView::OnMouseWheel(UINT flags, short delta, POINT point)
{
    // The blocking flag is read from the frame of the running thread rather than from the view's
    // own frame. TRUE reports the message as handled, so the wheel does nothing.
    if (CGenericFrameWnd* calling = CallingThreadFrame(); calling != nullptr && calling->IsWheelBlocked())
        return TRUE;
    const bool selected = IsSelectedInPane();
    if (selected) {
        // The grown region is dropped on every wheel turn in the selected view, whether the turn
        // zooms or goes to the base class.
        m_wandRegion.reset();
        views::GetOptionsServices().MarkWheelUsed();
    }
    // Zooming takes Ctrl without Shift in the selected view, and not during a magnifier drag. All
    // other turns go to the base class.
    const bool zooms = selected && (flags & MK_CONTROL) != 0 && (flags & MK_SHIFT) == 0 &&
                       GetActionCode(flags, m_lastMousePoint) != VM_ACTIVE_MAGNIFY;
    if (!zooms)
        return CBaseView::OnMouseWheel(flags, delta, point);

    double zoom = GetZoom();
    double minimum = m_minimumZoom;
    double maximum = m_maximumZoom;
    // A zoom of 0 stands for no explicit value, so the step starts from the zoom in effect. The
    // limits are widened to include it: with a minimum of 0.5 and 0.3 in effect, a notch up gives
    // 0.324, where the old minimum would make it jump to 0.5.
    if (zoom == 0) {
        zoom = GetEffectiveZoom();
        minimum = std::min(minimum, zoom);
        maximum = std::max(maximum, zoom);
    }
    EndMeasurementInView();
    double next = WheelZoom(zoom, delta, minimum, maximum);
    if (IsZoomInLimits(next)) {
        CGenericFrameWnd* frame = GetFrame();
        if (frame == nullptr)
            return FALSE;
        CZoomManager* zoomManager = frame->GetZoomManager();
        // The one-to-one mode does not fit a freely chosen zoom, so the manager is moved to fit
        // before the new value is applied. The mode change has to come first, or it could replace
        // the wheel's zoom.
        if (m_zoomMode == CZoomManager::kOneToOne) {
            if (zoomManager != nullptr)
                zoomManager->ApplyZoomAction(CZoomManager::kFitToView, false);
            // The curved-reformation transversal view's zoom does not include its provider scale.
            if (frames::ToViewType(GetViewType()) == frames::ViewType::CprTransversal && GetScale() != 0)
                next /= GetScale();
        } else if (m_zoomMode == CZoomManager::kRoaming || m_zoomMode == CZoomManager::kRightSizeRoaming) {
            if (zoomManager != nullptr) {
                // The roaming modes reapply the manager's own mode, with one-to-one again replaced
                // by fit.
                const int action = zoomManager->GetMode();
                zoomManager->ApplyZoomAction(action == CZoomManager::kOneToOne ? CZoomManager::kFitToView : action,
                                             false);
            }
        }
        ApplyWheelZoom(next);
        NotifyViewChanged();
        // The scope manager gets the first chance to pass the zoom and pan on to other views. If
        // there is none or it declines, the view's segment is told instead.
        CScopeManager* scope = GetScopeManager();
        if (scope == nullptr || !scope->ApplyViewZoomAndPan(this))
            if (CSegment* segment = GetSegment())
                segment->OnViewZoomPanChanged(*this);
    }
    // The tracker was built from the shutter rectangle at the earlier zoom, so it is given up and
    // not moved along. This also happens when the limit test left the zoom unchanged.
    if (m_shutterTracker != nullptr) {
        ReleaseShutterTracker();
        SetCurrentAction(0, false);
    }
    // Comes after the zoom and the release, so the hover is judged by where the shutter now lies
    // under the pointer.
    UpdateShutterHover();
    return TRUE;
}
