// The section view's cursor by action code: the section lines' cursor where they give one, the
// orbit's handles, the contour tools' pairs, the linked 3D view's tools and the CPR path tools.
#include "mpr/views/CSectionView.h"

#include "frames/generic/ViewModes.h"
#include "mpr/neighbours/CurvedReformation.h"
#include "mpr/neighbours/Structures.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "views/base/PackCursor.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Sections.h"

namespace {

using namespace frames;

// The cursors of the language resource library.
constexpr WORD kCropFaceCursor = 103;
constexpr WORD kPointCursor = 142;
constexpr WORD kPolygonClosingCursor = 202;
constexpr WORD kHorizontalHandleCursor = 223;
constexpr WORD kRotateCursor = 224;
constexpr WORD kVerticalHandleCursor = 225;
constexpr WORD kCprPointCursor = 229;
constexpr WORD kPolygonCursor = 262;
constexpr WORD kPolygonAlternativeCursor = 263;
constexpr WORD kBrowseCursor = 352;
constexpr WORD kFreehandCursor = 481;
constexpr WORD kFreehandAlternativeCursor = 482;
constexpr WORD kBusyCursor = 976;
constexpr WORD kMagicWandCursor = 1268;
constexpr WORD kMagicWandAlternativeCursor = 1269;
constexpr WORD kLiveWireCursor = 10065;
constexpr WORD kLiveWireAlternativeCursor = 10066;
constexpr WORD kLiveWireClosingCursor = 10067;
constexpr WORD kVolumeZoomCursor = 17768;
constexpr WORD kVolumePanCursor = 17770;

using views::PackCursor;
}

// Turns the action code at the last mouse point into a cursor in three stages: the busy check, the
// switch, and the base class for whatever the switch left null. A case that leaves the cursor null
// therefore asks for CBitmapView's cursor, while a case that returns leaves the cursor on the
// screen untouched, even with force set.
void CSectionView::UpdateCursor(bool force)
{
    const int code = GetActionCode(0, m_lastMousePoint);
    const POINT point = m_lastMousePoint;
    // GetCapture gives null when no window of the thread has the capture, so without the test of
    // m_hWnd a view with no window would compare equal to it.
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd && GetDrawState() == views::kDrawStateLoading &&
        !IsToolAction(code)) {
        SetViewCursor(PackCursor(kBusyCursor), force);
        return;
    }
    // The second cursor of a pair: Shift held, or neither Ctrl nor the ROI tool mode.
    const bool alternative = platform::KeyHeld(VK_SHIFT) ||
                             (!platform::KeyHeld(VK_CONTROL) && !mpr::GetStructureServices().IsRoiToolModeOn());
    // Shift wins over Ctrl when both are held. With neither key the ROI tool mode decides: first
    // cursor while it is on, second while it is off.
    const auto pair = [alternative](WORD first, WORD second) { return PackCursor(alternative ? second : first); };
    const auto closesContour = [&] {
        // The size is tested first, so the distance to the first point is asked for only from
        // three points on. With two points the cursor stays one of the ordinary pair.
        return m_editedContour.GetSize() > 2 && IsNearFirstPoint(m_editedContour, point);
    };
    views::MeasurementServices& measurements = views::GetMeasurementServices();
    // Null means that the section lines give no cursor here; each case decides what comes next.
    const auto lineCursor = [&] { return views::GetSectionServices().GetSectionLineCursor(*this, point); };
    const auto measurementCursor = [&]() -> HCURSOR {
        const ImagePlaneGeometry* geometry = GetPlaneGeometry();
        return geometry != nullptr && geometry->IsValid() ? measurements.GetMeasurementCursor(*this) : nullptr;
    };
    // Falls through two sources: the segmentation tool's own cursor, then the measurement cursor,
    // which is itself null without a valid plane geometry.
    const auto roiSegmentationCursor = [&]() -> HCURSOR {
        CMouseTool* tool = GetRoiSegmentationTool();
        const HCURSOR cursor = tool != nullptr ? measurements.GetMouseToolCursor(tool) : nullptr;
        return cursor != nullptr ? cursor : measurementCursor();
    };
    const auto rotateCursor = [&] {
        // The vertical handle is tested first and so wins if both flags are set.
        if (m_verticalHandleHovered)
            return PackCursor(kVerticalHandleCursor);
        return PackCursor(m_horizontalHandleHovered ? kHorizontalHandleCursor : kRotateCursor);
    };
    const auto cprCursor = [&]() -> HCURSOR {
        CCurrentCPR* cpr = GetCurrentCpr();
        // The arrow is a real cursor, not null, so a view without a current CPR does not reach the
        // base class from here.
        if (cpr == nullptr)
            return ::LoadCursorW(nullptr, IDC_ARROW);
        mpr::CurvedReformationServices& cprs = mpr::GetCurvedReformationServices();
        // Both answers are indices: 0 is a valid first point or segment, and only a negative value
        // means none.
        const bool highlighted = cprs.GetHighlightedPoint(*cpr) >= 0;
        const bool hovered = cprs.GetHoveredSegment(*cpr) >= 0;
        if (!highlighted && !hovered)
            return PackCursor(code == VM_ACTIVE_CPR_EDIT_POINT ? kBusyCursor : kPointCursor);
        if (code == VM_ACTIVE_CPR_ADD_POINT || code == VM_ACTIVE_CPR_EDIT_POINT || hovered)
            return PackCursor(kPointCursor);
        // Past the test above, a point is highlighted, no segment is hovered and the code is one
        // of the two non-active ones. Holding the insert modifier matters only for adding; editing
        // goes on to the CPR point cursor.
        if (code == VM_CPR_ADD_POINT && m_insertModifier)
            return PackCursor(kPointCursor);
        return PackCursor(kCprPointCursor);
    };

    HCURSOR cursor = nullptr;
    switch (code) {
    case VM_ROTATE:
        cursor = lineCursor();
        if (cursor == nullptr)
            cursor = rotateCursor();
        break;
    case VM_ACTIVE_ROTATE:
        // Unlike VM_ROTATE, this does not ask the section lines, so a line under the pointer
        // cannot replace the handle's cursor.
        cursor = rotateCursor();
        break;
    case VM_SECT_PLANE_MOVE:
        cursor = lineCursor();
        break;
    case VM_ACTIVE_SECT_PLANE_MOVE:
    case VM_ACTIVE_MOVE_3D_MPR:
        cursor = PackCursor(kBrowseCursor);
        break;
    case VM_ROI_FREEHAND:
    case VM_ACTIVE_ROI_FREEHAND:
        cursor = pair(kFreehandCursor, kFreehandAlternativeCursor);
        break;
    case VM_ROI_POLYGON:
    case VM_ACTIVE_ROI_POLYGON:
        // Closing takes precedence over the pair, whatever keys are held.
        cursor = closesContour() ? PackCursor(kPolygonClosingCursor) : pair(kPolygonCursor, kPolygonAlternativeCursor);
        break;
    case VM_ROI_GROWING:
    case VM_ACTIVE_ROI_GROWING:
        cursor = pair(kMagicWandCursor, kMagicWandAlternativeCursor);
        break;
    case VM_ROI_SNAKE:
    case VM_ACTIVE_ROI_SNAKE:
        cursor =
            closesContour() ? PackCursor(kLiveWireClosingCursor) : pair(kLiveWireCursor, kLiveWireAlternativeCursor);
        break;
    case VM_ACTIVE_PROBE:
        // The probe shows no cursor of its own.
        return;
    case VM_ACTIVE_SECTION_LINE:
    case VM_UNKNOWN:
        // The section lines come before the segmentation tool and the measurements, so where they
        // overlap the line's cursor shows.
        cursor = lineCursor();
        if (cursor == nullptr)
            cursor = roiSegmentationCursor();
        break;
    case VM_ROI_CONSTRAIN:
    case VM_ACTIVE_ROI_CONSTRAIN:
        cursor = roiSegmentationCursor();
        break;
    case VM_ACTIVE_MEASURE:
        cursor = measurementCursor();
        break;
    case VM_SHUTTER_RECTANGLE:
    case VM_ACTIVE_SHUTTER_RECTANGLE:
    case VM_SHUTTER_ELLIPSE:
    case VM_ACTIVE_SHUTTER_ELLIPSE:
    case VM_SHUTTER_HI:
    case VM_ACTIVE_SHUTTER_HI:
        // A handle's cursor is set by the tracker itself.
        if (m_shutterTracker != nullptr && measurements.SetShutterHandleCursor(m_shutterTracker.get(), *this, point))
            return;
        // Reached without a tracker, or when the tracker set no handle cursor at this point.
        cursor = PackCursor(kPointCursor);
        break;
    case VM_MOVE_CROPPING_CUBE:
    case VM_ACTIVE_MOVE_CROPPING_CUBE:
        // Face 0 counts as highlighted, since only -1 means none. Without a highlighted face or a
        // linked 3D view the cursor stays null and the base class chooses.
        if (GetHighlightedCropFace() != -1 && FindLinked3DView() != nullptr)
            cursor = PackCursor(kCropFaceCursor);
        break;
    case VM_ACTIVE_3D_VOLUME_MOVE:
        if (FindLinked3DView() != nullptr)
            cursor = PackCursor(kVolumePanCursor);
        break;
    case VM_ACTIVE_3D_VOLUME_ZOOM:
        if (FindLinked3DView() != nullptr)
            cursor = PackCursor(kVolumeZoomCursor);
        break;
    case VM_CPR_ADD_POINT:
    case VM_ACTIVE_CPR_ADD_POINT:
    case VM_CPR_EDIT_POINT:
    case VM_ACTIVE_CPR_EDIT_POINT:
        // A section line over the path wins; the path's cursor is worked out only when the lines
        // give none.
        cursor = lineCursor();
        if (cursor == nullptr)
            cursor = cprCursor();
        break;
    default:
        break;
    }
    // Codes without a case end here too, along with the cases whose sources all gave null.
    if (cursor == nullptr) {
        CBitmapView::UpdateCursor(force);
        return;
    }
    SetViewCursor(cursor, force);
}
