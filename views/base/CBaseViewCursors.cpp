// The cursor each mouse action of a view shows, the actions the configurable mouse buttons
// start, the end of a measurement tool after one measurement, the drag threshold and the drawers'
// repeat timer.
#include "views/base/PackCursor.h"
#include "views/base/CBaseView.h"

#include "app/notify/MouseButtonActions.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "settings/GeneralSwitchSettings.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Structures.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The measurement type of the value ratio, which collects its regions over several measurements.
constexpr int kValueRatioMeasurement = 16;

// The language pack's cursors of the actions that show one fixed cursor, by action code.
struct ActionCursor {
    int code;
    WORD cursor;
};

// Searched from the front before any other rule in GetCursorForAction, so a code entered here
// never reaches the switch there. Each code stands once; with a second entry for it, the first
// would win. Code 14, for example, gives cursor 231 and code 15 gives 976.
constexpr std::array kFixedCursors{
    ActionCursor{2, 142},    ActionCursor{3, 142},    ActionCursor{34, 142},   ActionCursor{36, 142},
    ActionCursor{108, 142},  ActionCursor{110, 142},  ActionCursor{114, 142},  ActionCursor{116, 142},
    ActionCursor{4, 229},    ActionCursor{5, 228},    ActionCursor{6, 224},    ActionCursor{8, 222},
    ActionCursor{9, 222},    ActionCursor{10, 342},   ActionCursor{11, 342},   ActionCursor{12, 1259},
    ActionCursor{13, 1259},  ActionCursor{14, 231},   ActionCursor{16, 352},   ActionCursor{84, 352},
    ActionCursor{18, 1266},  ActionCursor{7, 976},    ActionCursor{15, 976},   ActionCursor{17, 976},
    ActionCursor{19, 976},   ActionCursor{23, 976},   ActionCursor{25, 976},   ActionCursor{27, 976},
    ActionCursor{31, 976},   ActionCursor{35, 976},   ActionCursor{37, 976},   ActionCursor{39, 976},
    ActionCursor{41, 976},   ActionCursor{43, 976},   ActionCursor{45, 976},   ActionCursor{47, 976},
    ActionCursor{49, 976},   ActionCursor{83, 976},   ActionCursor{85, 976},   ActionCursor{89, 976},
    ActionCursor{91, 976},   ActionCursor{93, 976},   ActionCursor{95, 976},   ActionCursor{107, 976},
    ActionCursor{109, 976},  ActionCursor{111, 976},  ActionCursor{115, 976},  ActionCursor{117, 976},
    ActionCursor{22, 480},   ActionCursor{106, 480},  ActionCursor{24, 261},   ActionCursor{26, 1267},
    ActionCursor{30, 772},   ActionCursor{38, 790},   ActionCursor{40, 791},   ActionCursor{42, 793},
    ActionCursor{44, 792},   ActionCursor{46, 795},   ActionCursor{48, 794},   ActionCursor{50, 782},
    ActionCursor{51, 782},   ActionCursor{52, 781},   ActionCursor{53, 781},   ActionCursor{54, 783},
    ActionCursor{55, 783},   ActionCursor{56, 785},   ActionCursor{57, 785},   ActionCursor{58, 784},
    ActionCursor{59, 784},   ActionCursor{60, 786},   ActionCursor{61, 786},   ActionCursor{62, 787},
    ActionCursor{63, 787},   ActionCursor{78, 835},   ActionCursor{79, 976},   ActionCursor{82, 17772},
    ActionCursor{88, 17769}, ActionCursor{90, 17768}, ActionCursor{92, 17771}, ActionCursor{94, 18024},
};

// The cursor a pressed measurement or region brush shows when nothing better is known.
constexpr WORD kActionInProgressCursor = 976;
// The stack browser's cursors: direction undecided, horizontal, vertical.
constexpr WORD kStackCursor = 972;
constexpr WORD kStackHorizontalCursor = 973;
constexpr WORD kStackVerticalCursor = 974;
// Dragging the view's pane onto another pane, and the copying drag.
constexpr WORD kPaneDragCursor = 834;
constexpr WORD kPaneDragCopyCursor = 33639;
// The structure editor's marks: the first with and without the view's edit mark, the second
// likewise, then the third and the fourth.
constexpr WORD kFirstMarkEditCursor = 1136;
constexpr WORD kFirstMarkCursor = 1137;
constexpr WORD kSecondMarkEditCursor = 18033;
constexpr WORD kSecondMarkCursor = 18034;
constexpr WORD kThirdMarkCursor = 18035;
constexpr WORD kFourthMarkCursor = 18036;

using views::PackCursor;

HCURSOR Arrow()
{
    return ::LoadCursorW(nullptr, IDC_ARROW);
}

bool IsMeasurementTool(int code)
{
    return code == frames::VM_MEASURE || code == frames::VM_ACTIVE_MEASURE;
}

}

// Answers in three stages: the fixed table, then the codes whose cursor depends on the state of
// the view or its tools, then, for a code neither knows, the view's drag mode. The bolus point
// case can return null, so callers must be ready for that.
HCURSOR CBaseView::GetCursorForAction(int code)
{
    const auto roiSegmentationCursor = [&]() -> HCURSOR {
        CMouseTool* tool = GetRoiSegmentationTool();
        return tool != nullptr ? views::GetMeasurementServices().GetMouseToolCursor(tool) : nullptr;
    };
    const auto* fixed = std::find_if(kFixedCursors.begin(), kFixedCursors.end(),
                                     [code](const ActionCursor& entry) { return entry.code == code; });
    if (fixed != kFixedCursors.end())
        return PackCursor(fixed->cursor);

    switch (code) {
    case frames::VM_MEASURE:
    case frames::VM_ACTIVE_MEASURE: {
        // Only the panes of the screen layout (tag 1) show the manager's measurement cursors.
        if (m_pane != nullptr && m_pane->GetTag() == 1) {
            // A null answer is not final: it drops to the same two cursors that panes with another
            // tag get.
            if (const HCURSOR cursor = views::GetMeasurementServices().GetMeasurementCursor(*this))
                return cursor;
        }
        return code == frames::VM_MEASURE ? Arrow() : PackCursor(kActionInProgressCursor);
    }
    case frames::VM_STACK:
    case frames::VM_ACTIVE_STACK:
        if (m_browseDirection == 0)
            return PackCursor(kStackCursor);
        return PackCursor(m_browseDirection == 1 ? kStackVerticalCursor : kStackHorizontalCursor);
    case frames::VM_BUTTON:
    case frames::VM_ACTIVE_BUTTON: {
        // A pending press shows the cursor of the tool it will start; a press pending there too
        // counts as no tool, so that the lookup ends here.
        int cursorCode = GetCursorActionCode();
        if (cursorCode == frames::VM_BUTTON || cursorCode == frames::VM_ACTIVE_BUTTON)
            cursorCode = frames::VM_UNKNOWN;
        // One level deep at most: the code passed on is neither press code, so this case is not
        // entered again.
        return GetCursorForAction(cursorCode);
    }
    case frames::VM_ROI_CONSTRAIN:
    case frames::VM_ACTIVE_ROI_CONSTRAIN: {
        const HCURSOR cursor = roiSegmentationCursor();
        return cursor != nullptr ? cursor : Arrow();
    }
    case frames::VM_ROI_BOLUS_POINTS: {
        // The count of marks already placed picks the cursor of the next one: with two entries the
        // third mark's cursor, 18035, is shown. The edit mark makes a difference only for the
        // first two.
        const int entries = views::GetStructureServices().GetStructureEditorEntryCount();
        switch (entries) {
        case 0:
            return PackCursor(m_structureEditMark ? kFirstMarkEditCursor : kFirstMarkCursor);
        case 1:
            return PackCursor(m_structureEditMark ? kSecondMarkEditCursor : kSecondMarkCursor);
        case 2:
            return PackCursor(kThirdMarkCursor);
        case 3:
            return PackCursor(kFourthMarkCursor);
        default:
            // No editor, or all four marks placed.
            return nullptr;
        }
    }
    case frames::VM_ROI_BRUSH:
    case frames::VM_ACTIVE_ROI_BRUSH: {
        CToolsHandler* handler = GetToolsHandler();
        // The lookup takes the handler by reference, so it is made only when there is one; a
        // missing brush then leads to the fallback below.
        CMouseTool* brush = handler != nullptr ? views::GetStructureServices().GetRoiBrushTool(*handler) : nullptr;
        if (const HCURSOR cursor =
                brush != nullptr ? views::GetMeasurementServices().GetMouseToolCursor(brush) : nullptr)
            return cursor;
        return code == frames::VM_ACTIVE_ROI_BRUSH ? PackCursor(kActionInProgressCursor) : Arrow();
    }
    default:
        break;
    }

    // Reached by codes with neither a table entry nor a case above. A code found earlier has
    // already returned, so its cursor takes precedence over that of a pane drag.
    switch (m_viewDragMode) {
    case 0: {
        const HCURSOR cursor = roiSegmentationCursor();
        return cursor != nullptr ? cursor : Arrow();
    }
    case 1:
        return PackCursor(kPaneDragCursor);
    case 2:
        return PackCursor(kPaneDragCopyCursor);
    default:
        return Arrow();
    }
}

const MouseButtonAction* CBaseView::GetMouseAction(int index)
{
    return GetMouseButtonAction(index);
}

// Leaves an empty text when the index has no action, so the caller's old text does not stay
// behind.
void CBaseView::GetMouseActionName(int index, std::wstring& text)
{
    const MouseButtonAction* action = GetMouseButtonAction(index);
    text = action != nullptr ? LoadStringText(action->nameId) : std::wstring();
}

// Returns true when the tool is given up and false when it stays ready. It is given up under the
// single-shot setting, and for type 16 whatever that setting says: with the setting off, type 5
// stays and type 16 ends.
bool CBaseView::ResetMeasurementAction()
{
    const int code = GetActionCode(0, m_lastMousePoint);
    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    CMeasurementManager* manager = measurements.GetMeasurementManager();
    // No manager counts as type 0, so the setting alone decides then.
    const int measurementType = manager != nullptr ? measurements.GetCurrentTool(*manager) : 0;
    if (!Settings::GetSingleShotMeasurements() && measurementType != kValueRatioMeasurement) {
        // The tool stays for the next measurement; a running drag of it returns to its start,
        // unless this view owns a working copy (a measurement being made or changed).
        const bool ownsWorkingCopy = views::GetMeasurementServices().IsEditingMeasurementIn(*this);
        if (!ownsWorkingCopy && code == frames::VM_ACTIVE_MEASURE)
            SetCurrentAction(frames::VM_MEASURE, false);
        return false;
    }
    if (IsMeasurementTool(code))
        SetCurrentAction(frames::VM_UNKNOWN, false);
    return true;
}

// True only if this view had an active measurement and has none after the call; false covers both
// nothing to end and a measurement that is still active afterwards.
bool CBaseView::EndMeasurementInView()
{
    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    CMeasurementManager* manager = measurements.GetMeasurementManager();
    if (manager == nullptr || measurements.GetActiveMeasurementOf(*manager, *this) == nullptr)
        return false;
    measurements.EndCurrentMeasurement(*manager, this);
    return measurements.GetActiveMeasurementOf(*manager, *this) == nullptr;
}

// The code is read after the polygon edit is cancelled, so the answer describes the action that
// remains, not the one in force on entry.
void CBaseView::EndToolAndTestCode(bool& analysisTool)
{
    CancelPolygonEdit();
    const int code = GetActionCode(0, m_lastMousePoint);
    // A range test: it holds only while the analysis codes lie together between these two values
    // in the enumeration.
    analysisTool = code >= frames::VM_QUANTITATIV_FREEHAND && code <= frames::VM_ACTIVE_QUANTITATIV_ELLIPSE;
}

bool CBaseView::IsBeyondDragThreshold(POINT point)
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    // One fortieth of the longer client side, cut to whole pixels: 1000 by 600 gives 25, so a move
    // of 25 is still within and 26 is beyond. Under 40 pixels the threshold is 0 and a move of one
    // pixel counts.
    const int threshold = static_cast<int>(std::max(client.Width(), client.Height()) / 40.0);
    // Each axis is tested by itself: a move of 20 by 20 stays within a threshold of 25, though its
    // length is about 28.
    return std::abs(point.x - m_lastMousePoint.x) > threshold || std::abs(point.y - m_lastMousePoint.y) > threshold;
}

// The callback's arguments name no view, so the current one is looked up on each tick. The tick is
// passed on while a window of this thread holds the mouse capture and the cursor is over the view;
// otherwise the view is left.
void CBaseView::DrawerRepeatTimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    CBaseView* view = GetCurrentView();
    POINT cursor{0, 0};
    if (view == nullptr || !::GetCursorPos(&cursor))
        return;
    if (::GetCapture() != nullptr && ::IsWindow(view->m_hWnd) && view->HitTestScreenPoint(cursor) == S_OK) {
        if (::IsWindow(view->m_hWnd))
            view->OnHookTimer(id);
        return;
    }
    view->LeaveCurrentView();
}

// Does nothing when another window lies under the cursor, a child of the view included, so the
// cursor shown for that window is not disturbed.
void CBaseView::RefreshCursorWhenUnderMouse()
{
    if (m_hWnd == nullptr)
        return;
    POINT cursor{0, 0};
    if (!::GetCursorPos(&cursor) || ::WindowFromPoint(cursor) != m_hWnd)
        return;
    // Windows asks for a cursor when the mouse moves, so a tool changed under a resting mouse
    // would keep the old one until the next move. The message is sent, not posted, so it is
    // handled before this returns.
    SendMessage(WM_SETCURSOR, 0, kMouseMoveCursorQuery);
}

void CBaseView::RefreshToolCursor(UINT flags, POINT point)
{
    const int code = GetActionCode(flags, point);
    // The two freehand analysis codes count in any view, the others only in the view selected in
    // its pane. The range takes in every code from measuring to the active snake, so one added to
    // the enumeration between them is covered too.
    const bool tool = code == frames::VM_QUANTITATIV_FREEHAND || code == frames::VM_ACTIVE_QUANTITATIV_FREEHAND ||
                      (IsSelectedInPane() && ((code >= frames::VM_MEASURE && code <= frames::VM_ACTIVE_ROI_SNAKE) ||
                                              code == frames::VM_ROI_BRUSH || code == frames::VM_ACTIVE_ROI_BRUSH));
    if (tool)
        RefreshCursorWhenUnderMouse();
}
