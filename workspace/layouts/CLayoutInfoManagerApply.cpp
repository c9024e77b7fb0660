// Applying a layout: a built-in one to the working area of the selected pane, any other over the
// monitors, moving the main frame and keeping, reusing, creating or destroying the extra frames
// so that every assigned screen has one frame.
#include "workspace/layouts/CLayoutInfoManager.h"

#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFrameView.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageBox.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/MultipleViewPaneCast.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/SegmentManagerCast.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <list>
#include <map>
#include <string>

namespace {

// The name of the layout the program saves on close and applies at its first show: it never
// asks about missing monitors.
constexpr const wchar_t* kStartingLayoutName = L"Starting_layout";
// Offset and size of the frames a monitor gets beyond the first of its screens.
constexpr int kCascadeStep = 20;
// Applies only to cascaded frames: the first frame made on a monitor takes its size from the
// screen's stored fractions instead.
constexpr int kCascadedFrameSize = 400;
// Embedded working areas of these kinds number their section views themselves (orthogonal MPR,
// manual registration, MIR, curved MPR; the waveform area has none).
constexpr int kFirstSectionEmbeddedKind = 1;
constexpr int kLastSectionEmbeddedKind = 4;
// The synchronisation a layout's `groupExtra` link restores: the follower follows at once.
constexpr std::int32_t kLayoutLinkKind = 1;

CMainFrame* ApplyMainFrame()
{
    return FindApplicationMainFrame();
}

// Gives the application one idle pass with count 0 at once, so pending idle work is done while the
// caller still shows the wait cursor.
void ApplyIdlePass()
{
    if (CWinApp* application = AfxGetApp())
        application->OnIdle(0);
}

// A fraction of a pixel length, truncated toward zero; a stored fraction far outside 0 to 1
// cannot overflow the conversion.
int ApplyScaledLength(int length, double fraction)
{
    // The product is taken in double, so a large length cannot overflow an int. For example 1080 *
    // 0.3333 is 359.964 and gives 359.
    const double product = static_cast<double>(length) * fraction;
    // This must precede the clamp: a NaN passes through std::clamp unchanged, and converting it to
    // int is undefined. An infinite product also ends as 0, not at the int limit.
    if (!std::isfinite(product))
        return 0;
    // Both int limits are exact in a double, so after the clamp the conversion is defined for
    // every finite product.
    const double limited = std::clamp(product, static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(limited);
}

// The index of the first monitor of the assignment whose rectangle holds the point, or -1.
int ApplyMonitorHolding(const std::vector<CMonitorScreensConfig::Monitor>& monitors, POINT point)
{
    // PtInRect leaves out the right and bottom edges, so with monitors at 0 to 1920 and 1920 to
    // 3840 a point at x 1920 belongs to the second. Where rectangles overlap, the lower index
    // wins.
    for (std::size_t i = 0; i < monitors.size(); ++i)
        if (CRect(monitors[i].rect).PtInRect(point))
            return static_cast<int>(i);
    return -1;
}

// Gives screen coordinates. A null window, or one whose handle is not created yet, yields the
// all-zero rectangle, whose centre is the point 0,0.
RECT ApplyWindowRect(const CWnd* window)
{
    RECT rect{};
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        ::GetWindowRect(window->GetSafeHwnd(), &rect);
    return rect;
}

// Every segment of the screens that show a working area (kind 2 shows none), breadth first from
// each root, screens in layout order.
template <class Visit>
void ApplyWalkSegments(const Layouts::LAYOUTINFO& layout, Visit visit)
{
    for (const std::unique_ptr<Layouts::SCREEN>& screen : layout.screens) {
        if (screen == nullptr || screen->kind == Layouts::SCREEN::kNoWorkingAreaKind || screen->root == nullptr)
            continue;
        // The queue holds plain pointers into the screen's tree, which keeps ownership, so a
        // visitor must not remove segments during the walk.
        std::deque<const Layouts::SEGMENT*> queue{screen->root.get()};
        while (!queue.empty()) {
            const Layouts::SEGMENT* segment = queue.front();
            queue.pop_front();
            visit(*segment);
            // Children go to the back of the queue, so a root A with children B and C, where B has
            // a child D, is visited as A, B, C, D.
            for (const std::unique_ptr<Layouts::SEGMENT>& child : segment->children)
                if (child != nullptr)
                    queue.push_back(child.get());
        }
    }
}

// The segment manager takes the panes of one group as the segments' side of them.
void ApplyUnitePaneGroups(CSegmentManager* manager, const Layouts::PaneGroupTable& table)
{
    if (manager == nullptr)
        return;
    std::vector<std::vector<ISegmentPane*>> groups;
    groups.reserve(table.size());
    for (const std::vector<CMultipleViewPane*>& row : table) {
        // The group is added before its panes are looked at, so a row of null panes still gives an
        // empty group and group n matches table row n.
        std::vector<ISegmentPane*>& group = groups.emplace_back();
        for (CMultipleViewPane* pane : row)
            if (pane != nullptr)
                group.push_back(pane);
    }
    manager->MergeLinkedPanes(groups);
}

// The comparison is exact, including case. A null name entry cannot occur, but null layouts in the
// list are skipped.
bool ApplyIsBuiltInName(CMainFrame& mainFrame, const std::wstring& name)
{
    for (const LayoutInfoPtr& builtIn : mainFrame.GetBuiltInLayouts())
        if (builtIn != nullptr && builtIn->name == name)
            return true;
    return false;
}

// The screen the area shows now, taken before a new screen replaces it, so that the new one can
// place its series again.
std::unique_ptr<Layouts::SCREEN> ApplyPreviousScreen(CWorkingAreaWnd& area, const CWnd* frame)
{
    std::unique_ptr<Layouts::SCREEN> previous;
    // Without a frame the area's own rectangle serves as the frame that the captured screen is
    // measured against.
    RECT frameRect = ApplyWindowRect(frame != nullptr ? frame : &area);
    std::int32_t idCounter = 0;
    // Only a frame that has a window and is maximised counts as filling its monitor; a null frame
    // gives false.
    const bool wholeMonitor = frame != nullptr && frame->GetSafeHwnd() != nullptr && frame->IsZoomed() != FALSE;
    // A failed capture is turned into null, which the callers hand on as "no previous screen".
    if (!area.CaptureScreen(previous, frameRect, idCounter, wholeMonitor, false, false))
        previous.reset();
    return previous;
}

// Moves a frame to the target, keeping its full-screen, minimised or maximised state.
void ApplyMoveFrame(CFrameWnd& frame, const RECT& target, bool fullScreen,
                    const std::function<void(bool)>& setFullScreen)
{
    const HWND window = frame.GetSafeHwnd();
    if (window == nullptr)
        return;
    const int width = target.right - target.left;
    const int height = target.bottom - target.top;
    // A full-screen frame has to leave that state before it is moved and enter it again
    // afterwards. The minimised and maximised cases below are not looked at then.
    if (fullScreen) {
        setFullScreen(false);
        ::MoveWindow(window, target.left, target.top, width, height, TRUE);
        setFullScreen(true);
        return;
    }
    // Read before anything is restored, because the restore wipes out the state that the last step
    // has to bring back.
    const bool minimised = ::IsIconic(window) != FALSE;
    if (minimised)
        ::ShowWindow(window, SW_RESTORE);
    // Asked only after the restore: a window minimised from the maximised state comes back
    // maximised. It is then made normal for the move, so that maximising it again fills the
    // monitor it was moved to.
    if (frame.IsZoomed() != FALSE) {
        ::ShowWindow(window, SW_RESTORE);
        ::MoveWindow(window, target.left, target.top, width, height, TRUE);
        ::ShowWindow(window, SW_MAXIMIZE);
    } else {
        ::MoveWindow(window, target.left, target.top, width, height, TRUE);
    }
    // Comes last, so the frame is minimised again with the new place as the one it returns to.
    if (minimised)
        ::ShowWindow(window, SW_MINIMIZE);
}

// Edit mode of the frame's area is ended before the move. The callback refers to the frame by
// reference, which is enough because ApplyMoveFrame uses it only during the call.
void ApplyPlaceExtraFrame(CWorkingAreaFrameWnd& frame, const RECT& target)
{
    if (CWorkingAreaWnd* area = frame.GetWorkingArea())
        area->EndLayoutEditMode();
    ApplyMoveFrame(frame, target, frame.GetFullScreenState().IsFullScreen(),
                   [&frame](bool on) { frame.SetFullScreen(on); });
}

// A new extra frame at the rectangle, disabled while the main frame is; null when none can be
// made.
CWorkingAreaFrameWnd* ApplyCreateFrame(CMainFrame& mainFrame, const RECT& rect, bool mainFrameEnabled)
{
    const std::wstring title = LoadStringText(IDS_WORKING_AREA);
    // While the main frame is disabled, as during a modal dialog, a new enabled top-level frame
    // would still accept input, so it starts disabled too.
    DWORD style = WS_OVERLAPPEDWINDOW;
    if (!mainFrameEnabled)
        style |= WS_DISABLED;
    // The class name is derived from the style and cursor, so repeated calls with the same values
    // share one window class.
    LPCWSTR windowClass = AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW));
    return GetWorkingAreaServices().CreateWorkingAreaFrame(windowClass, title.c_str(), style, rect, &mainFrame);
}

void ApplyDestroyFrame(CMainFrame& mainFrame, CWorkingAreaFrameWnd* frame)
{
    // Forgotten first: the list must not hold the frame while its window goes.
    mainFrame.RemoveExtraScreenFrame(frame);
    // A frame whose window is already gone, or was never created, is only taken off the list.
    if (frame->GetSafeHwnd() != nullptr)
        frame->DestroyWindow();
}

// Where a new or reused frame goes on monitor `rect` for the screen, and whether it shows
// maximised.
RECT ApplyFrameRect(const RECT& rect, const Layouts::SCREEN& screen, int cascade, bool& maximised)
{
    maximised = false;
    // A cascaded frame ignores the screen's fractions and is never maximised. On a monitor
    // starting at 1920,0 a cascade of 20 gives left 1940, top 20, right 2340, bottom 420.
    if (cascade != 0) {
        const int left = rect.left + cascade;
        const int top = rect.top + cascade;
        return {left, top, left + kCascadedFrameSize, top + kCascadedFrameSize};
    }
    // The fractions are relative to the monitor and the result is in desktop coordinates: on a
    // 1920 wide monitor starting at x 1920, left 0.5 and width 0.5 give 2880 to 3840.
    const int monitorWidth = rect.right - rect.left;
    const int monitorHeight = rect.bottom - rect.top;
    const int left = rect.left + ApplyScaledLength(monitorWidth, screen.left);
    const int top = rect.top + ApplyScaledLength(monitorHeight, screen.top);
    const int width = ApplyScaledLength(std::abs(monitorWidth), screen.width);
    const int height = ApplyScaledLength(std::abs(monitorHeight), screen.height);
    // A place that covers the monitor to within the frame's borders is the monitor itself.
    const int borderX = GetSystemMetrics(SM_CXFRAME);
    const int borderY = GetSystemMetrics(SM_CYFRAME);
    // Both directions must cover the monitor. With a border of 8 on a 1920 wide monitor, a width
    // of 1904 reaches 1920 and counts, while 1900 reaches only 1916 and does not. The sum is in
    // long long because a clamped width can be as large as an int holds.
    maximised = !(static_cast<long long>(width) + 2LL * borderX < std::abs(monitorWidth) ||
                  static_cast<long long>(height) + 2LL * borderY < std::abs(monitorHeight));
    return {left, top, left + width, top + height};
}

}

// Takes one of two paths. A built-in layout with a selected pane inside a working area changes
// that area alone; everything else goes over the monitors through ApplyLayoutToFrames. The content
// is used on the first path only. False means a missing layout or main frame, no usable screen, a
// cancelled question, an area that refused to close, or a failure further down.
bool CLayoutInfoManager::ApplyLayout(::Layouts::LAYOUTINFO* layout, bool autoPlacement, const LayoutContent& content)
{
    CMainFrame* mainFrame = ApplyMainFrame();
    if (mainFrame == nullptr || layout == nullptr)
        return false;
    if (CWorkingAreaWnd* mainArea = ToWorkingAreaWnd(mainFrame->GetWorkingArea()))
        mainArea->EndLayoutEditMode();

    // A built-in layout does not stop here when no suitable pane is selected: the null pane sends
    // it down the monitor path below.
    CMultipleViewPane* pane = layout->builtIn ? ToMultipleViewPane(mainFrame->GetActivePane()) : nullptr;
    if (CWorkingAreaWnd* area = pane != nullptr ? pane->GetWorkingAreaWnd() : nullptr) {
        const HCURSOR previousCursor = ::SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        // Only the first main-frame screen is used; any other screens of the built-in layout are
        // ignored on this path.
        const auto screen = std::find_if(layout->screens.begin(), layout->screens.end(), [](const auto& entry) {
            return entry != nullptr && entry->kind == ::Layouts::SCREEN::kMainFrameKind;
        });
        if (screen == layout->screens.end() || (*screen)->root == nullptr) {
            ::SetCursor(previousCursor);
            return false;
        }
        ::Layouts::PaneGroupTable table;
        // ApplyScreen fills the table with the panes of each group, and the grouping below
        // consumes it, so the two must stay in this order.
        area->ApplyScreen(screen->get(), table, &content);
        CSegmentManager* manager = AsSegmentManager(mainFrame->GetSegmentManager());
        ApplyUnitePaneGroups(manager, table);
        table.clear();
        // Linking reads the pane pointers held by the layout's segments, so it has to follow the
        // applying of the screen.
        LinkLayoutPanes(*mainFrame, *layout);
        if (manager != nullptr) {
            // An embedded area of kind 1 to 4 is numbered with true. Any other area is numbered
            // with false, and only if the layout's name is among the main frame's built-in ones;
            // otherwise no numbering is done.
            const int embeddedKind = area->GetEmbeddedKind();
            if (area->GetHostMode() == CWorkingAreaWnd::kEmbeddedHostMode &&
                embeddedKind >= kFirstSectionEmbeddedKind && embeddedKind <= kLastSectionEmbeddedKind)
                manager->NumberSectionViewGroups(area, true);
            else if (ApplyIsBuiltInName(*mainFrame, layout->name))
                manager->NumberSectionViewGroups(area, false);
        }
        ApplyIdlePass();
        ::SetCursor(previousCursor);
        return true;
    }

    // The monitors are read again first, so the comparison below uses the present number and not
    // one from an earlier call.
    const std::int32_t monitorCount = RefreshMonitors();
    bool showOnlyOwnMonitors = false;
    // With 2 monitors and 3 used screens the question appears; with 3 and 3 it does not, and the
    // flag stays false.
    if (layout->name != kStartingLayoutName && monitorCount < layout->CountUsedScreens()) {
        // Yes sets the flag and No leaves it clear. Cancel returns before any embedded area is
        // closed or any frame is moved.
        const int answer = AfxMessageBox(IDS_LAYOUT_WRNG_1, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return false;
        showOnlyOwnMonitors = answer == IDYES;
    }
    if (!CloseAllEmbeddedWorkingAreas(*mainFrame))
        return false;
    CMonitorScreensConfig assignment;
    // The callback answers with the flag inverted: false after Yes, true after No or when nothing
    // was asked.
    BuildScreenAssignment(*layout, assignment, [showOnlyOwnMonitors] { return !showOnlyOwnMonitors; });
    // ApplyLayoutToFrames takes ownership of the layout it works on and passes its screens on as
    // modifiable, so it gets a clone and the caller's layout stays with the caller.
    std::unique_ptr<::Layouts::LAYOUTINFO> copy = layout->Clone();
    if (copy == nullptr)
        return false;
    return ApplyLayoutToFrames(std::move(copy), std::move(assignment), autoPlacement, false);
}

// Works in a fixed order: place the main frame, close embedded areas, sort the existing areas by
// monitor, fill the screens, remove what is left over, then group and link the panes. The layout
// is owned here until the return, which keeps its segments alive for the linking at the end.
bool CLayoutInfoManager::ApplyLayoutToFrames(std::unique_ptr<::Layouts::LAYOUTINFO> layout,
                                             CMonitorScreensConfig assignment, bool autoPlacement,
                                             bool byHangingProtocol)
{
    CMainFrame* mainFrame = ApplyMainFrame();
    if (mainFrame == nullptr || layout == nullptr)
        return false;
    const bool restored = layout->GetMonitorConfig(assignment);
    // Nothing moves for an assignment that cannot be applied: no monitors, no screen lists, or
    // lists that do not go with the monitors.
    if (assignment.monitors.empty() || assignment.screenLists.empty() ||
        assignment.monitors.size() != assignment.screenLists.size())
        return false;
    const std::int32_t mainFrameMonitor = assignment.AlignScreensToMainFrame(restored);
    // Copied after the alignment, so the loops below see the aligned lists. An index i means the
    // same monitor in monitors, screenLists, areasOfMonitor and cascade.
    const std::vector<CMonitorScreensConfig::Monitor> monitors = assignment.monitors;
    const std::vector<std::vector<std::int32_t>> screenLists = assignment.screenLists;
    const std::size_t monitorCount = monitors.size();

    if (mainFrameMonitor >= 0 && static_cast<std::size_t>(mainFrameMonitor) < monitorCount) {
        // The monitor index counts from 0 and is passed on plus one, so index 0 asks for monitor
        // 1.
        RECT target{};
        // Without a usable monitor the main frame stays where it is.
        if (GetMonitorRect(mainFrameMonitor + 1, 1, target, nullptr, false)) {
            // The main frame is placed by the first screen of its monitor. An empty list gives a
            // null screen, for which PlaceMainFrameInMonitor moves nothing.
            const std::vector<std::int32_t>& list = screenLists[static_cast<std::size_t>(mainFrameMonitor)];
            const ::Layouts::SCREEN* screen = list.empty() ? nullptr : layout->GetScreen(list.front());
            PlaceMainFrameInMonitor(mainFrame, target, screen);
        }
    }
    if (!CloseAllEmbeddedWorkingAreas(*mainFrame))
        return false;

    std::vector<std::vector<CWorkingAreaWnd*>> areasOfMonitor(monitorCount);
    // Maps each area to its extra frame; null marks the main frame's own area, which the clean-up
    // must not destroy.
    std::map<CWorkingAreaWnd*, CWorkingAreaFrameWnd*> frameOfArea;
    // In the order of the main frame's list: the first is reused first.
    std::vector<CWorkingAreaFrameWnd*> spareFrames;
    // Stays 0 until a monitor has received its first screen, which is how ApplyFrameRect tells a
    // first frame from a cascaded one.
    std::vector<int> cascade(monitorCount, 0);

    if (CWorkingAreaWnd* mainArea = ToWorkingAreaWnd(mainFrame->GetWorkingArea())) {
        mainArea->EndLayoutEditMode();
        frameOfArea[mainArea] = nullptr;
        RECT place = ApplyWindowRect(mainArea);
        // Windows parks a minimised window far off the desktop, so its area would match no
        // monitor. The normal position, where the frame returns to, is used instead.
        if (mainFrame->IsIconic() != FALSE) {
            WINDOWPLACEMENT placement{};
            placement.length = sizeof(placement);
            if (::GetWindowPlacement(mainFrame->GetSafeHwnd(), &placement) != FALSE)
                place = placement.rcNormalPosition;
        }
        const int monitor = ApplyMonitorHolding(monitors, CRect(place).CenterPoint());
        // The main area is added before the extra frames, so it stands first on its monitor and
        // takes that monitor's first applicable screen.
        if (monitor >= 0 && monitors[static_cast<std::size_t>(monitor)].inUse)
            areasOfMonitor[static_cast<std::size_t>(monitor)].push_back(mainArea);
    }
    // A copy: destroying frames below changes the main frame's list.
    const std::list<CWorkingAreaFrameWnd*> extraFrames = mainFrame->GetExtraScreenFrames();
    // A frame without a working area is passed over: it is neither reused nor destroyed here.
    for (CWorkingAreaFrameWnd* frame : extraFrames) {
        CWorkingAreaWnd* area = frame != nullptr ? frame->GetWorkingArea() : nullptr;
        if (area == nullptr)
            continue;
        frameOfArea[area] = frame;
        const int monitor = ApplyMonitorHolding(monitors, CRect(ApplyWindowRect(area)).CenterPoint());
        const auto index = static_cast<std::size_t>(monitor);
        // The test for -1 comes first, so the index converted from it is never used. A monitor
        // keeps no more extra frames than it has screens: with 2 screens, the main area and one
        // extra frame fill it and a second extra frame becomes spare.
        if (monitor >= 0 && monitors[index].inUse && areasOfMonitor[index].size() < screenLists[index].size())
            areasOfMonitor[index].push_back(area);
        else
            spareFrames.push_back(frame);
    }

    // Counted over the whole layout before any screen is applied, so each call gets the full size
    // of a group even if its segments lie on several screens.
    std::map<std::int32_t, std::int32_t> segmentsPerGroup;
    ApplyWalkSegments(*layout, [&](const ::Layouts::SEGMENT& segment) { ++segmentsPerGroup[segment.groupIndex]; });

    // Remembered because moving, showing and destroying frames below can take the focus away.
    const HWND focus = ::GetFocus();
    const bool mainFrameEnabled = mainFrame->IsWindowEnabled() != FALSE;
    const HCURSOR previousCursor = ::SetCursor(LoadCursorW(nullptr, IDC_WAIT));

    ::Layouts::PaneGroupTable table;
    // The table and this list are shared by all the ApplyScreenInFrame calls, so they gather panes
    // across every frame.
    std::vector<CMultipleViewPane*> keptPanes;
    CWorkingAreaWnd* firstFilled = nullptr;
    for (std::size_t i = 0; i < monitorCount; ++i) {
        for (const std::int32_t screenIndex : screenLists[i]) {
            // A stored assignment may name screens the layout does not have; screens without a
            // working area are never applied.
            ::Layouts::SCREEN* screen = layout->GetScreen(screenIndex);
            if (screen == nullptr || screen->kind == ::Layouts::SCREEN::kNoWorkingAreaKind || screen->root == nullptr)
                continue;
            std::vector<CWorkingAreaWnd*>& existing = areasOfMonitor[i];
            // An area already on this monitor is filled where it stands; its frame is not moved or
            // resized.
            if (!existing.empty()) {
                CWorkingAreaWnd* area = existing.front();
                CWorkingAreaFrameWnd* frame = frameOfArea[area];
                // The old screen is captured before the new one replaces it, and only for
                // automatic placement; otherwise null is passed.
                std::unique_ptr<::Layouts::SCREEN> previous;
                if (autoPlacement)
                    previous = ApplyPreviousScreen(*area, frame != nullptr ? static_cast<CWnd*>(frame) : mainFrame);
                area->ApplyScreenInFrame(screen, previous.get(), table, keptPanes, segmentsPerGroup, byHangingProtocol);
                // Areas that have been filled leave both containers, so whatever remains after the
                // loop is surplus.
                existing.erase(existing.begin());
                frameOfArea.erase(area);
                if (firstFilled == nullptr)
                    firstFilled = area;
                // Set, not added: however many areas were reused, the first new frame on this
                // monitor is offset by 20 and the next by 40.
                cascade[i] = kCascadeStep;
                continue;
            }

            bool maximised = false;
            const RECT rect = ApplyFrameRect(monitors[i].rect, *screen, cascade[i], maximised);
            // Advances after the rectangle is taken, so three new frames on an empty monitor get
            // the offsets 0, 20 and 40.
            cascade[i] += kCascadeStep;

            CWorkingAreaFrameWnd* frame = nullptr;
            std::unique_ptr<::Layouts::SCREEN> previous;
            // Spare frames are reused only with automatic placement. Without it new frames are
            // made and all the spare ones are destroyed below.
            if (autoPlacement && !spareFrames.empty()) {
                frame = spareFrames.front();
                spareFrames.erase(spareFrames.begin());
                // Taken before the move, because the capture measures the area against the frame's
                // present rectangle. Spare frames were listed only if they had a working area.
                previous = ApplyPreviousScreen(*frame->GetWorkingArea(), frame);
                ApplyPlaceExtraFrame(*frame, rect);
            } else {
                frame = ApplyCreateFrame(*mainFrame, rect, mainFrameEnabled);
                // When no frame can be made this screen is left out and the remaining ones are
                // still applied.
                if (frame == nullptr || frame->GetWorkingArea() == nullptr)
                    continue;
                frame->GetWorkingArea()->ResetPanes(false);
            }
            CWorkingAreaWnd* area = frame->GetWorkingArea();
            area->ApplyScreenInFrame(screen, previous.get(), table, keptPanes, segmentsPerGroup, byHangingProtocol);
            // Shown only once the content is in place. For a reused frame this also replaces the
            // minimised or maximised state that the move had kept.
            if (frame->GetSafeHwnd() != nullptr)
                ::ShowWindow(frame->GetSafeHwnd(), maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
            if (firstFilled == nullptr)
                firstFilled = area;
        }
    }

    // These areas lie on monitors that had fewer applicable screens than areas. An extra frame
    // goes, but the main frame's area has to stay and gets a single default screen.
    for (std::vector<CWorkingAreaWnd*>& left : areasOfMonitor) {
        for (CWorkingAreaWnd* area : left) {
            CWorkingAreaFrameWnd* frame = frameOfArea[area];
            if (frame != nullptr) {
                ApplyDestroyFrame(*mainFrame, frame);
                continue;
            }
            std::unique_ptr<::Layouts::SCREEN> single = MakeDefaultScreen();
            area->ApplyScreenInFrame(single.get(), nullptr, table, keptPanes, segmentsPerGroup, byHangingProtocol);
        }
    }
    // Done after all monitors are filled, since until then any screen could still claim a spare
    // frame.
    for (CWorkingAreaFrameWnd* frame : spareFrames)
        ApplyDestroyFrame(*mainFrame, frame);

    // The first pane of the first area filled, in monitor order, gets its first view selected;
    // with no area filled the selection is left alone.
    if (firstFilled != nullptr) {
        std::vector<CMultipleViewPane*> panes;
        firstFilled->GetPanes(panes);
        if (!panes.empty() && panes.front() != nullptr)
            panes.front()->SelectView(0);
    }
    // Grouping waits until every frame is filled, because one group can hold panes of different
    // frames.
    ApplyUnitePaneGroups(AsSegmentManager(mainFrame->GetSegmentManager()), table);
    table.clear();
    LinkLayoutPanes(*mainFrame, *layout);

    // Follows the selection and the linking above, so the views linked to the one now active are
    // brought to its image.
    if (IFrameView* view = mainFrame->GetActiveView())
        if (IFrameImageView* imageView = view->AsFrameImageView())
            mainFrame->SyncLinkedViewsImage(imageView);
    ApplyIdlePass();
    mainFrame->SetFullScreenMode(mainFrame->GetFullScreenMode());
    // The window that had the focus may have belonged to a frame destroyed above, so its handle is
    // checked before use.
    if (focus != nullptr && ::IsWindow(focus) != FALSE)
        ::SetFocus(focus);
    ::SetCursor(previousCursor);
    return true;
}

// Returns true when there was nothing to close. Both callers give up on false, so a refusal ends
// the applying of the layout.
bool CLayoutInfoManager::CloseAllEmbeddedWorkingAreas(CMainFrame& mainFrame)
{
    // Every area is asked first: one that refuses keeps all of them, and the layout, as they
    // are. Otherwise each is hidden and kept for its next use.
    WorkingAreaServices& areas = GetWorkingAreaServices();
    // Closing works on a copy of the list, so the loops do not depend on the main frame's own list
    // staying unchanged.
    const std::list<CWorkingAreaFrameWnd*> extraFrames = mainFrame.GetExtraScreenFrames();
    if (mainFrame.GetEmbeddedWorkingArea() != nullptr && !areas.CanClose(*mainFrame.GetEmbeddedWorkingArea()))
        return false;
    for (CWorkingAreaFrameWnd* frame : extraFrames)
        if (frame != nullptr && frame->GetEmbeddedWorkingArea() != nullptr &&
            !areas.CanClose(*frame->GetEmbeddedWorkingArea()))
            return false;
    if (mainFrame.GetEmbeddedWorkingArea() != nullptr)
        areas.CloseEmbeddedArea(mainFrame, false);
    for (CWorkingAreaFrameWnd* frame : extraFrames)
        if (frame != nullptr && frame->GetEmbeddedWorkingArea() != nullptr)
            areas.CloseEmbeddedArea(*frame, false);
    return true;
}

// A null screen means the monitor has no screen for the main frame, which then stays where it is.
void CLayoutInfoManager::PlaceMainFrameInMonitor(CMainFrame* mainFrame, const RECT& monitor,
                                                 const ::Layouts::SCREEN* screen)
{
    if (mainFrame == nullptr || screen == nullptr)
        return;
    if (CWorkingAreaWnd* area = ToWorkingAreaWnd(mainFrame->GetWorkingArea()))
        area->EndLayoutEditMode();
    // On a monitor from 0 to 1920, left 0.25 and width 0.5 give 480 to 1440. Unlike
    // ApplyFrameRect, this does not choose a maximised state; the frame keeps the one it has.
    const int monitorWidth = monitor.right - monitor.left;
    const int monitorHeight = monitor.bottom - monitor.top;
    const int left = monitor.left + ApplyScaledLength(monitorWidth, screen->left);
    const int top = monitor.top + ApplyScaledLength(monitorHeight, screen->top);
    const RECT target{left, top, left + ApplyScaledLength(monitorWidth, screen->width),
                      top + ApplyScaledLength(monitorHeight, screen->height)};
    // Left with mode 0 and entered again in the mode the frame was in.
    const int fullScreenMode = mainFrame->GetFullScreenMode();
    ApplyMoveFrame(*mainFrame, target, mainFrame->GetFullScreenState().IsFullScreen(),
                   [mainFrame, fullScreenMode](bool on) { mainFrame->SetFullScreenMode(on ? fullScreenMode : 0); });
}

// Works in two passes, because a segment may name a leader that comes later in the walk: first
// every pane is entered under its segment's id, then the links are made.
void CLayoutInfoManager::LinkLayoutPanes(CMainFrame& mainFrame, const ::Layouts::LAYOUTINFO& layout)
{
    std::vector<const ::Layouts::SEGMENT*> collected;
    std::map<std::int32_t, CMultipleViewPane*> paneOfId;
    ApplyWalkSegments(layout, [&](const ::Layouts::SEGMENT& segment) {
        if (segment.pane == nullptr)
            return;
        collected.push_back(&segment);
        // If two segments carry the same id, the later one in the walk is the leader that links
        // find.
        paneOfId[segment.id] = segment.pane;
    });
    CSegmentManager* manager = nullptr;
    for (const ::Layouts::SEGMENT* segment : collected) {
        // A negative value means the segment follows no other.
        if (segment->groupExtra < 0)
            continue;
        // A leader that has no pane, or whose screen shows no working area, is not in the map, and
        // the link is dropped without affecting the others.
        const auto leader = paneOfId.find(segment->groupExtra);
        if (leader == paneOfId.end())
            continue;
        // Fetched at the first link that can be made, so a layout without links never asks for it.
        if (manager == nullptr)
            manager = AsSegmentManager(mainFrame.GetSegmentManager());
        if (manager == nullptr)
            return;
        // The leader goes first and the follower second: a segment 7 with groupExtra 3 makes the
        // pane of segment 3 lead the pane of segment 7.
        manager->SynchronisePanes(kLayoutLinkKind, leader->second, segment->pane, true);
    }
}

// Builds the smallest screen that can be applied: a root segment of one column and one row with a
// single view. It needs a root, since screens without one are passed over elsewhere, and the
// caller owns the result.
std::unique_ptr<::Layouts::SCREEN> MakeDefaultScreen()
{
    auto root = std::make_unique<::Layouts::SEGMENT>();
    root->columns = 1;
    root->rows = 1;
    root->splitX = 100.0;
    root->splitY = 100.0;
    root->orientation = 0;
    auto view = std::make_unique<::Layouts::VIEW>();
    view->orientation = 0;
    root->views.push_back(std::move(view));
    return std::make_unique<::Layouts::SCREEN>(::Layouts::SCREEN::kExtraFrameKind, -1, -1, 1.0, 1.0, std::move(root));
}
