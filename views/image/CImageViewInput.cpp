// Owner: the image view's mouse interaction. What the image view adds to the bitmap view's mouse
// handling: the dispatch by action code, the moves, the cursors and the wheel.
#include "views/base/PackCursor.h"
#include "views/image/CImageView.h"

#include "core/geometry/RegionGrowing_C.h"
#include "dicom/StoredObjectInterfaces.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "objectmodel/Series.h"
#include "platform/controls/Control.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/ModalitySettings.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadStatus.h"
#include "views/drawers/CDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Options.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "views/neighbours/Sections.h"
#include "views/neighbours/Structures.h"
#include "views/neighbours/VideoPlayback.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"

#include <cmath>
#include <mutex>

namespace {

// The store's data-access state of a study whose objects the program may show but not change.
constexpr std::int32_t kRestrictedAccessState = 3;
// The play button over a video object.
constexpr LONG kPlayButtonWidth = 74;
constexpr LONG kPlayButtonHeight = 51;
// The pane kind whose selected view steps images with the wheel: a normal pane, which has the
// frame's segment manager to step; the other kind has none.
constexpr std::int32_t kSteppingPaneKind = 0;
// The frame's step kinds: frames of the shown image, images, images with Shift, plain.
constexpr int kStepFrames = 1;
constexpr int kStepImages = 2;
constexpr int kStepPlain = 3;
constexpr int kStepShift = 4;

// The cursors of the language pack this file shows.
constexpr WORD kActionInProgressCursor = 976;
constexpr WORD kPointSelectionCursor = 142;
constexpr WORD kSectionPlaneMoveCursor = 352;
constexpr WORD kCropBoxFaceCursor = 103;
constexpr WORD kPolygonClosingCursor = 202;
// The contour tools keep their cursors in pairs, the plain one and the Add one. UpdateCursor picks
// between them with TakesFirstOfCursorPair, so the order in which it passes the two matters.
constexpr WORD kPolygonCursor = 263;
constexpr WORD kPolygonAddCursor = 262;
constexpr WORD kFreehandCursor = 482;
constexpr WORD kFreehandAddCursor = 481;
constexpr WORD kMagicWandCursor = 1269;
constexpr WORD kMagicWandAddCursor = 1268;
constexpr WORD kLiveWireClosingCursor = 10067;
constexpr WORD kLiveWireCursor = 10066;
constexpr WORD kLiveWireAddCursor = 10065;
constexpr WORD kVolumePanDragCursor = 17770;
constexpr WORD kVolumeZoomCursor = 17768;
constexpr WORD kAnalysisFreehandCursor = 480;

// A click this close to the first point of a polygon or live-wire contour closes it.
constexpr double kClosingDistance = 5;

// GetKeyState puts "down" in the high bit and the toggle state in the low one, hence the mask. It
// reports the state as of the input message this thread took last, so it agrees with the message
// being handled and not with the hardware at this instant.
bool IsKeyDown(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The MK_ flags of the keys and buttons held now.
UINT HeldKeys()
{
    UINT keys = 0;
    if (IsKeyDown(VK_SHIFT))
        keys |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL))
        keys |= MK_CONTROL;
    if (IsKeyDown(VK_LBUTTON))
        keys |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON))
        keys |= MK_RBUTTON;
    if (IsKeyDown(VK_MBUTTON))
        keys |= MK_MBUTTON;
    return keys;
}

using views::PackCursor;

// Only the waiting shutter modes count here, not their VM_ACTIVE_ forms: DispatchMouseMoveWithKeys
// uses the answer to drop a shutter mode when the pointer goes over an annotation, which must not
// end a running shutter drag.
constexpr bool IsShutterMode(int code)
{
    return code == frames::VM_SHUTTER_RECTANGLE || code == frames::VM_SHUTTER_ELLIPSE || code == frames::VM_SHUTTER_HI;
}

// Waiting and dragging both count as being in the box's modes. A change from one to the other is
// therefore not a departure, and SetCurrentAction keeps the highlighted face when a drag starts or
// ends.
constexpr bool IsCropBoxMode(int code)
{
    return code == frames::VM_MOVE_CROPPING_CUBE || code == frames::VM_ACTIVE_MOVE_CROPPING_CUBE;
}

// The drags that redraw on every move: only the newest of the queued moves is worth handling.
constexpr bool CoalescesMoves(int code)
{
    switch (code) {
    case frames::VM_ACTIVE_MOVE:
    case frames::VM_ACTIVE_ROTATE:
    case frames::VM_ACTIVE_ZOOM:
    case frames::VM_ACTIVE_GRAY:
    case frames::VM_ACTIVE_SECT_PLANE_MOVE:
    case frames::VM_ACTIVE_SECTION_LINE:
    case frames::VM_ACTIVE_STACK:
    case frames::VM_ACTIVE_MOVE_CROPPING_CUBE:
        return true;
    // Contour drawing lands here too: with coalescing on, the moves between two handled ones would
    // be lost, and with them points of a freehand outline.
    default:
        return false;
    }
}

}

// --- Small answers ---------------------------------------------------------------------------------

bool CImageView::IsShownObjectRestricted()
{
    const ImagePtr image = GetCurrentImage();
    if (!image)
        return false;
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();
    // No image and an image without a stored object both answer false, so this is no test for
    // having an image. Callers that need one ask GetCurrentImage as well.
    return object && object->GetStoreStudyState() == kRestrictedAccessState;
}

// A view is busy while it waits for data, and also once its load has failed. A failed element
// keeps it busy for as long as that element stays in m_loadingElement with that status, so presses
// and moves outside the tool actions stay refused.
bool CImageView::IsBusy()
{
    if (IsWaitingForData())
        return true;
    return m_loadingElement != nullptr && m_loadingElement->GetStatus(true) == OnDemandLoad::Queue::Status::Failed;
}

// Centres a rectangle of fixed size. A client area of 800 by 600 gives left (800 - 74) / 2 = 363
// and top (600 - 51) / 2 = 274, so the button covers 363..437 by 274..325. It does not shrink with
// the view: in one 50 wide, left becomes -12 and the button hangs over both sides.
RECT CImageView::GetPlayButtonRect(const RECT& client)
{
    const LONG left = (client.left + client.right - kPlayButtonWidth) / 2;
    const LONG top = (client.top + client.bottom - kPlayButtonHeight) / 2;
    return RECT{left, top, left + kPlayButtonWidth, top + kPlayButtonHeight};
}

// Shift wins over Control, and the add mode counts only when neither is held. Shift with Control
// gives the first cursor, Control alone the second, and no key gives the first unless the add mode
// is on.
bool CImageView::TakesFirstOfCursorPair(UINT keys, bool addMode)
{
    if ((keys & MK_SHIFT) != 0)
        return true;
    return (keys & MK_CONTROL) == 0 && !addMode;
}

// Despite its name this can also clear the flag, so a caller must not take it as set afterwards.
// While it is set, a move in the crop box mode does no hit test.
void CImageView::SetActionInProgress()
{
    // A pane drag keeps the flag clear: the drag, not the tool, owns the mouse.
    m_actionInProgress = m_viewDragMode == 0;
}

// The contour is kept in normalized coordinates and converted on each call, so the distance is
// measured in view pixels at any zoom. With the first point at (100, 100), a click at (103, 103)
// is 4.24 away and closes, while (103, 104) is exactly 5 away and does not.
bool CImageView::ClosesEditedContour(POINT point)
{
    // Two points enclose nothing. Without this test a second click near the first would already
    // close the contour.
    if (m_editedContour.GetSize() <= 2)
        return false;
    const POINT first = NormalizedToViewPoint(m_editedContour.GetPoint(0));
    return std::hypot(double(first.x - point.x), double(first.y - point.y)) < kClosingDistance;
}

// --- Press handlers ----------------------------------------------------------------------------------

bool CImageView::RefuseWithoutImage()
{
    // True means the press has been dealt with here and the caller must not pass it on. The flag
    // is set before the cursor is refreshed, so the refresh sees the press as under way.
    if (GetCurrentImage())
        return false;
    SetActionInProgress();
    RefreshCursorOfViewUnderMouse();
    return true;
}

void CImageView::OnButtonAction(UINT flags, POINT point)
{
    SetActionInProgress();
    // Sets the selected point at once, so a plain click works without a move. OnPointAction does
    // nothing without an image or on a localizer, but the bitmap view's handler below runs in
    // those cases too.
    OnPointAction(flags, point);
    RefreshCursorOfViewUnderMouse();
    CBitmapView::OnButtonAction(flags, point);
}

// This handler and those for zoom, zoom rectangle, window rectangle and stack share one guard: the
// bitmap view starts its drag only when there is an image to drag. Without one the press still
// counts as an action in progress, and UpdateCursor shows the matching cursor for several of these
// modes.
void CImageView::OnPanButtonDown(UINT flags, POINT point)
{
    if (!RefuseWithoutImage())
        CBitmapView::OnPanButtonDown(flags, point);
}

void CImageView::OnZoomButtonDown(UINT flags, POINT point)
{
    if (!RefuseWithoutImage())
        CBitmapView::OnZoomButtonDown(flags, point);
}

void CImageView::OnZoomRectButtonDown(UINT flags, POINT point)
{
    if (!RefuseWithoutImage())
        CBitmapView::OnZoomRectButtonDown(flags, point);
}

void CImageView::OnWindowLevelRectButtonDown(UINT flags, POINT point)
{
    if (!RefuseWithoutImage())
        CBitmapView::OnWindowLevelRectButtonDown(flags, point);
}

void CImageView::OnStackButtonDown(UINT flags, POINT point)
{
    if (!RefuseWithoutImage())
        CBitmapView::OnStackButtonDown(flags, point);
}

void CImageView::OnWindowLevelButtonDown(UINT flags, POINT point)
{
    if (RefuseWithoutImage())
        return;
    // The modality chooses how the drag moves the window: by its bounds or by width and centre.
    if (m_shownSeries) {
        // The modality is copied while the series lock is held, and the lock is left before the
        // settings are asked, so the lookup never runs under it.
        std::string modality;
        {
            const std::lock_guard lock(m_shownSeries->GetLock());
            modality = m_shownSeries->GetModality();
        }
        m_valueMode = Settings::GetModalityAdjustGrayScale(modality);
    }
    // Called last so that the drag starts with the mode chosen above. Without a shown series
    // m_valueMode keeps the value of an earlier press.
    CBitmapView::OnWindowLevelButtonDown(flags, point);
}

void CImageView::OnMeasurementButtonDown(UINT flags, POINT point)
{
    // A running cine refuses the measurement and goes on playing. The contour modes differ: they
    // stop the cine first and then look whether they may start.
    if (!GetCurrentImage() || IsCinePlaying() || IsShownObjectRestricted()) {
        SetActionInProgress();
        RefreshCursorOfViewUnderMouse();
        return;
    }
    CBitmapView::OnMeasurementButtonDown(flags, point);
}

void CImageView::OnProbeButtonUp(UINT flags, POINT point)
{
    CBitmapView::OnProbeButtonUp(flags, point);
    // While the probe is active UpdateCursor leaves the cursor alone, so it has to be worked out
    // again once the release has been handled.
    RefreshCursor();
}

void CImageView::ZoomToRect(const RECT& rect)
{
    if (!GetCurrentImage() || IsShownObjectRestricted())
        return;
    // The bitmap view gets a local copy, so its work does not depend on the caller's rectangle
    // staying unchanged during the call.
    const RECT copy = rect;
    CBitmapView::ZoomToRect(copy);
}

void CImageView::OnDisplayChanged()
{
    if (GetCurrentImage())
        RequestRedraw(1);
}

// --- Mode changes and refused presses ----------------------------------------------------------------

void CImageView::SetCurrentAction(int code, bool resetFrameCode)
{
    // The old mode has to be read before the bitmap view takes over the new one: the clean-up here
    // and the highlighting at the end both depend on the change from old to new.
    const int old = GetActionCode(0, m_lastMousePoint);
    if (IsCropBoxMode(old) && !IsCropBoxMode(code) && m_croppingCubeDrawer != nullptr)
        m_croppingCubeDrawer->SetSelectedCropFace(-1);
    // The analysis selection made with the probe lasts only as long as the probe mode. The outline
    // is the probe square that DispatchMouseMoveWithKeys stored, and it would stay behind if it
    // were not cleared here.
    if (old == frames::VM_ACTIVE_PROBE && views::GetQuantitativeAnalysisServices().HasCurrentAnalysis()) {
        views::GetQuantitativeAnalysisServices().EndAnalysisProbeSelection();
        m_qaOutline.Clear();
    }
    // Set on every change of mode, not only when a drag starts, so that leaving a coalescing drag
    // turns it off again.
    SetMouseMoveCoalescing(CoalescesMoves(code));
    // Asked after the crop face was deselected above, so that a drawer left dirty by that is
    // painted again too.
    if ((m_croppingCubeDrawer != nullptr && m_croppingCubeDrawer->IsDirty()) ||
        (m_sectionDrawer != nullptr && m_sectionDrawer->IsDirty()))
        Invalidate();
    CBitmapView::SetCurrentAction(code, resetFrameCode);
    // Entering the box's modes with the pointer on an edge highlights that face at once.
    if (IsCropBoxMode(code) && !IsCropBoxMode(old) && HitTestCroppingCube(m_lastMousePoint)) {
        // The bitmap view already has the new mode at this point, which the refresh needs:
        // UpdateCursor reads the mode again and shows the face cursor only in the box's modes.
        RefreshCursorOfViewUnderMouse();
        Invalidate();
    }
}

// Tells whether a press must be dropped because the view is busy. Magnifying, stepping through the
// stack and the context command work without finished data and stay open; the general dispatcher
// is let through only when the current mode is a tool action.
bool CImageView::RefusesPress(const void* handler)
{
    if (!IsBusy())
        return false;
    // The untyped pointer must be a ButtonHandler or null, since nothing here can check it. A null
    // one is refused while the view is busy.
    const auto* button = static_cast<const ButtonHandler*>(handler);
    if (button == nullptr)
        return true;
    if (button->run == &CBaseView::OnMagnifyButtonDown || button->run == &CBaseView::OnStackButtonDown ||
        button == ContextCommandHandler())
        return false;
    if (button == DispatchButtonActionHandler())
        return !IsToolAction(GetActionCode(0, m_lastMousePoint));
    return true;
}

// --- Buttons -----------------------------------------------------------------------------------------

void CImageView::DispatchButtonAction(UINT, UINT flags, POINT point)
{
    DispatchButtonActionWithKeys(flags, point);
}

void CImageView::DispatchButtonUpAction(UINT, UINT flags, POINT point)
{
    DispatchButtonUpActionWithKeys(flags, point);
}

// Sends a left press to the handler of the current mode. The play button of a video comes before
// any mode, and modes not listed go to the bitmap view. Every path returns 0, so the result does
// not tell whether the press had an effect.
int CImageView::DispatchButtonActionWithKeys(UINT keys, POINT point)
{
    // Cleared before anything else, so that no press inherits the flag from an earlier one.
    m_pressAndMove = false;
    const ImagePtr image = GetCurrentImage();
    // A press on the button is used up whatever mode is active; one beside it goes on to the
    // modes. PtInRect leaves out the right and bottom edges.
    if (image && HasVideoStream(image)) {
        CRect client;
        GetClientRect(&client);
        if (CRect(GetPlayButtonRect(client)).PtInRect(point)) {
            views::GetVideoPlaybackServices().PlayVideoExternally(*this);
            return 0;
        }
    }

    const auto bitmapDispatch = [&] {
        // The class name in the call is essential. Without it the call would reach this class's
        // override, which comes straight back to this method, without end.
        CBitmapView::DispatchButtonAction(WM_LBUTTONDOWN, keys, point);
        return 0;
    };
    // Only S_OK means the press was taken. Any other result, S_FALSE included, lets the caller try
    // the next candidate.
    const auto sectionLineTaken = [&] { return CBitmapView::OnSectionLineButtonDown(point) == S_OK; };
    const auto measure = [&] {
        OnMeasurementButtonDown(keys, point);
        return 0;
    };
    const auto withContentAfterCine = [&](void (CBitmapView::*handler)(UINT, POINT)) {
        StopCine(true);
        // The state is asked again after the stop instead of taking it for granted: if the cine
        // still plays, or there is no image, the press is used up without starting a contour.
        if (GetCurrentImage() && !IsCinePlaying())
            (this->*handler)(keys, point);
        return 0;
    };

    const int code = GetActionCode(keys, point);
    switch (code) {
    // With no mode chosen, what lies under the pointer decides, in this order: the segmentation
    // tool, a section line, then a measurement. The tool must be hit and also accept activation;
    // otherwise the press falls through to the next candidate.
    case frames::VM_UNKNOWN: {
        CMouseTool* tool = GetRoiSegmentationTool();
        if (tool != nullptr && views::GetMeasurementServices().HitTestMouseTool(tool, *this, point) != -1 &&
            views::GetMeasurementServices().ActivateToolExclusively(tool)) {
            SetActionInProgress();
            RecomputeAction(frames::VM_ACTIVE_ROI_CONSTRAIN, point);
            views::GetMeasurementServices().StartMouseToolDrag(tool, *this, point);
            return 0;
        }
        if (image && !IsCinePlaying() && sectionLineTaken())
            return 0;
        return measure();
    }
    case frames::VM_MEASURE:
        return measure();
    case frames::VM_ROTATE:
    case frames::VM_SECT_PLANE_MOVE:
        if (sectionLineTaken())
            return 0;
        return bitmapDispatch();
    // A click inside a running measurement. With an image it carries the measurement on, and
    // during a cine it is ignored. If the image has gone, the measurement is ended and the mode
    // reset, since no further click could finish it.
    case frames::VM_ACTIVE_MEASURE: {
        if (image && !IsCinePlaying()) {
            StartMeasurement(keys, point);
        } else if (!image) {
            MeasurementManagerServices& measurements = GetMeasurementManagerServices();
            if (CMeasurementManager* manager = measurements.GetMeasurementManager())
                measurements.EndCurrentMeasurement(*manager, this);
            ResetMeasurementAction();
        }
        return 0;
    }
    case frames::VM_ROI_FREEHAND:
        return withContentAfterCine(&CBitmapView::OnFreehandContourButtonDown);
    case frames::VM_ROI_POLYGON:
    // The first click and the later ones share a handler, as these contours grow click by click.
    // The live wire below works the same way.
    case frames::VM_ACTIVE_ROI_POLYGON:
        return withContentAfterCine(&CBitmapView::OnPolygonContourClick);
    case frames::VM_ROI_GROWING:
        return withContentAfterCine(&CBitmapView::OnMagicWandButtonDown);
    case frames::VM_ROI_SNAKE:
    case frames::VM_ACTIVE_ROI_SNAKE:
        return withContentAfterCine(&CBitmapView::OnLiveWireClick);
    case frames::VM_ROI_BRUSH:
        return withContentAfterCine(&CBitmapView::OnRoiBrushButtonDown);
    case frames::VM_SHUTTER_RECTANGLE:
    case frames::VM_SHUTTER_ELLIPSE:
    case frames::VM_SHUTTER_HI:
        if (!image || IsShownObjectRestricted())
            return 0;
        return bitmapDispatch();
    case frames::VM_MOVE_CROPPING_CUBE:
        // The cine is stopped before the hit test, so that the face is looked up on the frame the
        // drag will work on.
        StopCine(true);
        // The face under the press decides, not the one an earlier move left highlighted.
        HitTestCroppingCube(point);
        OnCroppingCubeButtonDown(keys, point);
        return 0;
    case frames::VM_BUTTON:
        // The analysis gets the first chance at a press on a plain button mode; the bitmap view
        // sees it only if the analysis declines.
        if (OnAnalysisROIPressAndMove(keys, point))
            return 0;
        return bitmapDispatch();
    case frames::VM_QUANTITATIV_FREEHAND:
    case frames::VM_QUANTITATIV_RECTANGLE:
    case frames::VM_QUANTITATIV_ELLIPSE:
        StopCine(true);
        // The permission check runs only once the cine has really stopped, so it is not made for a
        // press that would be dropped anyway.
        if (!IsCinePlaying() && CheckQuantitativeAnalysisAllowed())
            OnAnalysisROIButtonDown(keys, point);
        return 0;
    case frames::VM_QUANTITATIV_MANIPULATE:
        StopCine(true);
        if (GetCurrentImage())
            OnAnalysisROIEditButtonDown(keys, point);
        return 0;
    case frames::VM_3D_VOLUME_MOVE:
        StopCine(true);
        OnLinked3DMoveButtonDown(keys, point);
        return 0;
    case frames::VM_3D_VOLUME_ZOOM:
        StopCine(true);
        OnLinked3DZoomButtonDown(keys, point);
        return 0;
    case frames::VM_ROI_CONSTRAIN: {
        CMouseTool* tool = GetRoiSegmentationTool();
        if (tool != nullptr && views::GetMeasurementServices().HitTestMouseTool(tool, *this, point) != -1) {
            SetActionInProgress();
            SetCurrentAction(frames::VM_ACTIVE_ROI_CONSTRAIN, false);
            views::GetMeasurementServices().ActivateToolExclusively(tool);
            views::GetMeasurementServices().StartMouseToolDrag(tool, *this, point);
        } else {
            // A miss leaves the segmentation mode and uses up the press. The next press is then
            // judged afresh under VM_UNKNOWN.
            SetCurrentAction(frames::VM_UNKNOWN, false);
        }
        return 0;
    }
    case frames::VM_ACTIVE_QUANTITATIV_MANIPULATE:
        // An edit is already running, so a further press is swallowed and the bitmap view cannot
        // start something of its own in the middle of it.
        return 0;
    default:
        return bitmapDispatch();
    }
}

// Ends what the press began. The press has usually switched to an active mode by now, so the cases
// here are the VM_ACTIVE_ codes.
int CImageView::DispatchButtonUpActionWithKeys(UINT keys, POINT point)
{
    switch (GetActionCode(keys, point)) {
    case frames::VM_ACTIVE_ROI_FREEHAND:
    case frames::VM_ACTIVE_ROI_BRUSH:
        FinishContour(keys, point);
        return 0;
    case frames::VM_ACTIVE_ROI_POLYGON:
    case frames::VM_ACTIVE_ROI_SNAKE:
        // Polygon and live wire are built from clicks, so releasing the button must not finish
        // them. The freehand and brush contours above do end with the release.
        return 0;
    case frames::VM_ACTIVE_ROI_GROWING:
        OnMagicWandButtonUp(keys, point);
        return 0;
    case frames::VM_ACTIVE_MOVE_CROPPING_CUBE:
        OnCroppingCubeButtonUp(keys, point);
        return 0;
    case frames::VM_ACTIVE_3D_VOLUME_MOVE:
    case frames::VM_ACTIVE_3D_VOLUME_ZOOM:
        // The plain release: the drag ends in the mode it started from.
        OnSharedButtonUp(keys, point);
        return 0;
    case frames::VM_ACTIVE_QUANTITATIV_FREEHAND:
    case frames::VM_ACTIVE_QUANTITATIV_RECTANGLE:
    case frames::VM_ACTIVE_QUANTITATIV_ELLIPSE:
        OnAnalysisROIButtonUp(keys, point);
        return 0;
    case frames::VM_ACTIVE_QUANTITATIV_MANIPULATE:
        OnAnalysisROIEditButtonUp(keys, point);
        return 0;
    default:
        CBitmapView::DispatchButtonUpAction(WM_LBUTTONUP, keys, point);
        return 0;
    }
}

// --- Moves -------------------------------------------------------------------------------------------

void CImageView::DispatchMouseMove(UINT, POINT point)
{
    // This entry point gets no key flags with the move, so they are rebuilt from the key state.
    DispatchMouseMoveWithKeys(HeldKeys(), point);
}

// Returns true only when a handler here or the annotation editor took the move. False does not
// mean that nothing happened: several modes do their work and still report false.
bool CImageView::DispatchMouseMoveWithKeys(UINT keys, POINT point)
{
    // Windows also sends mouse moves when the pointer has not moved, for instance after windows
    // change beneath it. Those are dropped here.
    if (point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
        return false;
    const int code = GetActionCode(keys, point);
    const ImagePtr image = GetCurrentImage();

    if (!image) {
        CSegment* segment = GetSegment();
        // Without an image two kinds of mode still reach the annotation editor: no mode or stack
        // stepping, if the segment has a series, and magnifying in any case.
        const bool editorModes = ((code == frames::VM_UNKNOWN || code == frames::VM_ACTIVE_STACK) &&
                                  segment != nullptr && segment->GetSeries()) ||
                                 code == frames::VM_ACTIVE_MAGNIFY;
        if (!editorModes)
            return false;
        // The answer is a set of bits: 0 means the editor did not want the move, and bit 2 asks
        // for a redraw. So 1 is taken without a redraw, while 2 and 3 are taken with one.
        const int answer = views::GetMeasurementServices().AnnotationEditorMouseMove(*this, keys, point);
        if (answer == 0)
            CBitmapView::DispatchMouseMove(WM_MOUSEMOVE, point);
        if ((answer & 2) != 0)
            RequestRedraw(1);
        return answer != 0;
    }
    if (GetGraph(true) == nullptr)
        return false;
    if (IsBusy() && !IsToolAction(code))
        return false;
    // In modes with the low bit clear, an annotation outside the shutter may claim the move before
    // the mode does. If it does, a waiting shutter mode is given up and the section line highlight
    // goes, so the two do not compete for the pointer. An answer of 0 lets the move go on to the
    // switch.
    if ((code & 1) == 0 && !IsPointInShutter(point)) {
        const int answer = views::GetMeasurementServices().AnnotationEditorMouseMove(*this, keys, point);
        if (answer != 0) {
            if ((answer & 2) != 0)
                RequestRedraw(1);
            views::GetSectionServices().ClearSectionLineHighlight();
            if (IsShutterMode(code)) {
                ReleaseShutterTracker();
                SetCurrentAction(frames::VM_UNKNOWN, false);
            }
            Invalidate();
            return true;
        }
    }

    bool handled = false;
    // -1 stands for no redraw. Any other value is handed to RequestRedraw once the switch is done.
    int redraw = -1;
    switch (code) {
    case frames::VM_UNKNOWN:
        RefreshTooltip();
        SelectAnalysisROIAt(point);
        CBitmapView::DispatchMouseMove(WM_MOUSEMOVE, point);
        break;
    case frames::VM_ACTIVE_POINT_SELECTION:
        // The point is set again on each move, so it follows the pointer for as long as the button
        // is held.
        OnPointAction(keys, point);
        redraw = 1;
        handled = true;
        break;
    case frames::VM_ACTIVE_MOVE:
    case frames::VM_ACTIVE_ZOOM:
        if (!IsShownObjectRestricted())
            CBitmapView::DispatchMouseMove(WM_MOUSEMOVE, point);
        break;
    case frames::VM_ACTIVE_GRAY: {
        if (IsShownObjectRestricted())
            break;
        WindowLevelPreset preset;
        // The preset is filled by this call and holds something to apply only when it answers
        // true.
        if (OnWindowLevelDrag(preset, point)) {
            ApplyWindowLevelPreset(preset, false, true);
            SetWindowLevelMark(true);
            Invalidate();
            handled = true;
        }
        break;
    }
    case frames::VM_ACTIVE_PROBE:
        views::GetMeasurementServices().TrackProbeTool(*this, point);
        if (views::GetQuantitativeAnalysisServices().HasCurrentAnalysis()) {
            // The probe size is in view pixels. A size of 5 at (100, 50) has a half of 2.5, kept
            // by the division by 2.0, so the corners are (97.5, 47.5) and (102.5, 52.5) before
            // they go to image coordinates. Two opposite corners are enough for the stored
            // outline.
            const double half = views::GetMeasurementServices().GetProbeSize(*this) / 2.0;
            const zolib::Point2 first = ViewToImage(zolib::Point2(point.x - half, point.y - half));
            const zolib::Point2 second = ViewToImage(zolib::Point2(point.x + half, point.y + half));
            m_qaOutline.Clear();
            m_qaOutline.AddPoint(first);
            m_qaOutline.AddPoint(second);
            views::GetQuantitativeAnalysisServices().SelectAnalysisROIInSquare(*this, first.x, first.y, second.x,
                                                                               second.y);
        }
        break;
    case frames::VM_MOVE_CROPPING_CUBE:
        // No new face is picked while a button is held, or the highlight would change during a
        // press. A redraw is asked for only if the drawer became dirty, so moving within one face
        // costs no painting.
        if (!m_actionInProgress) {
            HitTestCroppingCube(point);
            if (m_croppingCubeDrawer != nullptr && m_croppingCubeDrawer->IsDirty())
                redraw = 1;
        }
        handled = true;
        break;
    case frames::VM_ACTIVE_MOVE_CROPPING_CUBE:
        handled = MoveCropFaceFromView(point);
        break;
    case frames::VM_ACTIVE_3D_VOLUME_MOVE:
        handled = MoveLinked3DView(point);
        break;
    case frames::VM_ACTIVE_3D_VOLUME_ZOOM:
        handled = ZoomLinked3DView(keys, point);
        break;
    // These modes ignore the move; the bitmap view does not get it either.
    case frames::VM_MAGNIFY:
    case frames::VM_3D_VOLUME_MOVE:
    case frames::VM_3D_VOLUME_ZOOM:
        break;
    case frames::VM_ACTIVE_QUANTITATIV_FREEHAND:
    case frames::VM_QUANTITATIV_RECTANGLE:
    case frames::VM_ACTIVE_QUANTITATIV_RECTANGLE:
    case frames::VM_QUANTITATIV_ELLIPSE:
    case frames::VM_ACTIVE_QUANTITATIV_ELLIPSE:
    case frames::VM_QUANTITATIV_MANIPULATE:
    case frames::VM_ACTIVE_QUANTITATIV_MANIPULATE:
        handled = OnAnalysisROIMouseMove(code, point);
        break;
    default:
        CBitmapView::DispatchMouseMove(WM_MOUSEMOVE, point);
        break;
    }
    // Stored after the switch, so that the handlers above can still read the previous point. The
    // early returns skip this line: a second move to the same place is then not taken for a
    // repeat.
    m_lastMousePoint = point;
    if (redraw >= 0)
        RequestRedraw(redraw);
    return handled;
}

// --- The cursor --------------------------------------------------------------------------------------

void CImageView::UpdateCursor(bool force)
{
    // Asks with no keys and the last recorded point, not the current pointer position. The switch
    // then yields one of three results: a cursor to set, null for the bitmap view's choice, or
    // kNone to leave the cursor as it is.
    const int code = GetActionCode(0, m_lastMousePoint);
    const POINT point = m_lastMousePoint;
    // Over an annotation the arrow wins over the tool's cursor, but only in modes with the low bit
    // clear, so a drag crossing an annotation keeps its own.
    if ((code & 1) == 0 && views::GetMeasurementServices().IsPointOnAnnotation(*this, point)) {
        SetViewCursor(::LoadCursorW(nullptr, IDC_ARROW), force);
        return;
    }
    // Capture means that a button went down in this view and is still held. A busy view shows this
    // cursor only then, not when the pointer merely passes over it.
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd && IsBusy() && !IsToolAction(code)) {
        SetViewCursor(PackCursor(kActionInProgressCursor), force);
        return;
    }
    const ImagePtr image = GetCurrentImage();
    const bool first = TakesFirstOfCursorPair(HeldKeys(), views::GetStructureServices().IsContourAddModeOn());
    const auto pair = [first](WORD firstCursor, WORD secondCursor) {
        return PackCursor(first ? firstCursor : secondCursor);
    };
    // Null: the bitmap view's cursor; kNone: no cursor at all.
    const auto kNone = reinterpret_cast<HCURSOR>(-1);
    const auto measurementCursor = [&]() -> HCURSOR {
        return GetPaneTag() == 1 ? views::GetMeasurementServices().GetMeasurementCursor(*this) : nullptr;
    };
    // The segmentation tool is asked first, and the measurement cursor stands in when there is no
    // tool or it has no cursor. Both may give null, which leads to the bitmap view's cursor.
    const auto roiSegmentationCursor = [&]() -> HCURSOR {
        CMouseTool* tool = GetRoiSegmentationTool();
        const HCURSOR cursor = tool != nullptr ? views::GetMeasurementServices().GetMouseToolCursor(tool) : nullptr;
        return cursor != nullptr ? cursor : measurementCursor();
    };
    const bool hasLinkedView = FindLinkedView() != nullptr;

    HCURSOR cursor = nullptr;
    switch (code) {
    case frames::VM_UNKNOWN:
        // The same order as a press under VM_UNKNOWN would suggest does not hold here: the section
        // line is asked first, then the shutter handles, then the segmentation tool and the
        // measurement.
        if (image && !IsCinePlaying() && GetPaneTag() == 1)
            cursor = views::GetSectionServices().GetSectionLineCursor(*this, point);
        if (cursor == nullptr) {
            // On a true answer the cursor has been dealt with by that call, and kNone keeps the
            // code below from replacing it.
            if (m_shutterTracker != nullptr &&
                views::GetMeasurementServices().SetShutterHandleCursor(m_shutterTracker.get(), *this, point))
                cursor = kNone;
            else
                cursor = roiSegmentationCursor();
        }
        break;
    case frames::VM_ROI_CONSTRAIN:
    case frames::VM_ACTIVE_ROI_CONSTRAIN:
        cursor = roiSegmentationCursor();
        break;
    case frames::VM_MEASURE:
    case frames::VM_ACTIVE_MEASURE:
        cursor = measurementCursor();
        break;
    case frames::VM_ACTIVE_PROBE:
        cursor = kNone;
        break;
    case frames::VM_ACTIVE_POINT_SELECTION:
    case frames::VM_ACTIVE_MOVE:
    case frames::VM_ACTIVE_ZOOM:
    case frames::VM_ACTIVE_ZOOM_RECT:
    case frames::VM_ACTIVE_GRAY:
    case frames::VM_ACTIVE_GRAY_RECT:
        if (!image)
            cursor = PackCursor(kActionInProgressCursor);
        break;
    case frames::VM_ROTATE:
    case frames::VM_SECT_PLANE_MOVE:
    case frames::VM_ACTIVE_SECTION_LINE:
        cursor = views::GetSectionServices().GetSectionLineCursor(*this, point);
        break;
    case frames::VM_ROI_FREEHAND:
    case frames::VM_ACTIVE_ROI_FREEHAND:
        cursor = pair(kFreehandCursor, kFreehandAddCursor);
        break;
    case frames::VM_ROI_POLYGON:
    case frames::VM_ACTIVE_ROI_POLYGON:
        // Uses the same test of three points and 5 pixels for both contour tools, so the closing
        // cursor appears only where closing is possible.
        cursor =
            ClosesEditedContour(point) ? PackCursor(kPolygonClosingCursor) : pair(kPolygonCursor, kPolygonAddCursor);
        break;
    case frames::VM_ROI_GROWING:
    case frames::VM_ACTIVE_ROI_GROWING:
        cursor = pair(kMagicWandCursor, kMagicWandAddCursor);
        break;
    case frames::VM_ROI_SNAKE:
    case frames::VM_ACTIVE_ROI_SNAKE:
        cursor =
            ClosesEditedContour(point) ? PackCursor(kLiveWireClosingCursor) : pair(kLiveWireCursor, kLiveWireAddCursor);
        break;
    case frames::VM_SHUTTER_RECTANGLE:
    case frames::VM_ACTIVE_SHUTTER_RECTANGLE:
    case frames::VM_SHUTTER_ELLIPSE:
    case frames::VM_ACTIVE_SHUTTER_ELLIPSE:
    case frames::VM_SHUTTER_HI:
    case frames::VM_ACTIVE_SHUTTER_HI:
        if (m_shutterTracker != nullptr &&
            views::GetMeasurementServices().SetShutterHandleCursor(m_shutterTracker.get(), *this, point))
            cursor = kNone;
        else
            cursor = PackCursor(kPointSelectionCursor);
        break;
    case frames::VM_MOVE_CROPPING_CUBE:
    case frames::VM_ACTIVE_MOVE_CROPPING_CUBE:
        // The face comes from the latest hit test, so the cursor is right only if that test ran
        // before the refresh. Without a linked view the box has no face cursor.
        if (hasLinkedView && m_croppingCubeDrawer != nullptr && m_croppingCubeDrawer->GetSelectedCropFace() != -1)
            cursor = PackCursor(kCropBoxFaceCursor);
        break;
    case frames::VM_ACTIVE_MOVE_3D_MPR:
        cursor = PackCursor(kSectionPlaneMoveCursor);
        break;
    case frames::VM_ACTIVE_3D_VOLUME_MOVE:
        if (hasLinkedView)
            cursor = PackCursor(kVolumePanDragCursor);
        break;
    case frames::VM_ACTIVE_3D_VOLUME_ZOOM:
        if (hasLinkedView)
            cursor = PackCursor(kVolumeZoomCursor);
        break;
    case frames::VM_QUANTITATIV_FREEHAND:
    case frames::VM_ACTIVE_QUANTITATIV_FREEHAND:
        // Until drawing has started the bitmap view's cursor stays. Here Control is asked before
        // Shift, so with both held the Add cursor shows, the opposite of TakesFirstOfCursorPair.
        if (m_qaDrawStarted) {
            if (IsKeyDown(VK_CONTROL))
                cursor = PackCursor(kFreehandAddCursor);
            else if (IsKeyDown(VK_SHIFT))
                cursor = PackCursor(kFreehandCursor);
            else
                cursor = PackCursor(kAnalysisFreehandCursor);
        }
        break;
    case frames::VM_QUANTITATIV_RECTANGLE:
    case frames::VM_ACTIVE_QUANTITATIV_RECTANGLE:
    case frames::VM_QUANTITATIV_ELLIPSE:
    case frames::VM_ACTIVE_QUANTITATIV_ELLIPSE:
        if (m_qaDrawStarted)
            cursor = PackCursor(kPointSelectionCursor);
        break;
    case frames::VM_QUANTITATIV_MANIPULATE:
    case frames::VM_ACTIVE_QUANTITATIV_MANIPULATE:
        cursor = GetAnalysisROIEditCursor(point);
        // A null from the analysis must not fall back to the bitmap view's cursor, so it is turned
        // into kNone.
        if (cursor == nullptr)
            cursor = kNone;
        break;
    default:
        break;
    }
    if (cursor == kNone)
        return;
    if (cursor == nullptr) {
        CBitmapView::UpdateCursor(force);
        return;
    }
    SetViewCursor(cursor, force);
}

// --- The wheel ---------------------------------------------------------------------------------------

BOOL CImageView::OnMouseWheel(UINT flags, short delta, POINT point)
{
    // While a modal state is on, the turn is used up without effect, so images do not move behind
    // a dialog. A main window of another type gives null and does not block the wheel.
    if (auto* calling = dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
        calling != nullptr && calling->InModalState())
        return TRUE;
    // Only the selected view of a stepping pane steps images. In all other cases the bitmap view
    // decides what the wheel does.
    if (!IsSelectedInPane() || m_pane == nullptr || m_pane->GetKind() != kSteppingPaneKind)
        return CBitmapView::OnMouseWheel(flags, delta, point);

    // Dropped for any turn that gets this far, even one that only zooms or stays below a notch, so
    // a grown region does not outlive the view state it was grown in.
    m_wandRegion.reset();
    views::GetOptionsServices().MarkWheelUsed();
    // Control always zooms. Shift zooms only while the magnifier is active and otherwise picks a
    // step kind further down.
    const bool zooms = (flags & MK_CONTROL) != 0 ||
                       ((flags & MK_SHIFT) != 0 && GetActionCode(flags, point) == frames::VM_ACTIVE_MAGNIFY);
    if (zooms) {
        // A zoom that is not allowed is still used up, so it does not turn into stepping.
        if (GetCurrentImage() && !IsShownObjectRestricted())
            return CBitmapView::OnMouseWheel(flags, delta, point);
        return TRUE;
    }
    // Less than a notch waits for the next turn; past one the rest keeps its sign.
    const int steps = -platform::TakeWheelNotches(m_wheelRemainder, delta);
    // The turn is reported as handled even though nothing moved yet; its part of a notch is kept
    // in m_wheelRemainder. The sign is reversed above, so one notch of positive delta gives -1 and
    // steps back.
    if (steps == 0)
        return TRUE;
    // Alt comes before Shift: it steps the frames of an image that has more than one, and images
    // otherwise. Shift counts only without Alt, and with neither key the plain kind stays.
    int kind = kStepPlain;
    if (IsKeyDown(VK_MENU))
        kind = GetFrameCount() > 1 ? kStepFrames : kStepImages;
    else if ((flags & MK_SHIFT) != 0)
        kind = kStepShift;
    if (CGenericFrameWnd* frame = GetFrame())
        frame->ScrollImages(steps, kind, 1);
    return TRUE;
}
