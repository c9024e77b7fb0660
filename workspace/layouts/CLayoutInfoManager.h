#pragma once
// The one layout store of the program, a member of the application-wide state: its table of
// monitors (which column every display stands in and whether layouts may use it), applying a
// layout to the frames over the monitors or to one working area, filling the applied panes with
// the open series and capturing the present arrangement as a layout. Everything runs on the
// interface thread that owns the main frame; the store has no lock of its own.
#include "app/state/StateMembers.h"
#include "platform/base/Types.h"
#include "workspace/layouts/CMonitorScreensConfig.h"
#include "workspace/layouts/LayoutContent.h"
#include "workspace/layouts/Layouts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBaseView;
class CMainFrame;
class CWorkingAreaWnd;

// Inside the class and its member definitions "Layouts" names the state member base: the
// layout records are spelled ::Layouts:: there.
class CLayoutInfoManager : public state::Layouts {
public:
    // One monitor of the table.
    struct LayoutMonitor {
        RECT workArea{};          // the full rectangle while the table is built, then the work area
        std::int32_t number = -1; // column, counted from 1 from the left
        std::int32_t row = -1;    // always 1
        std::int32_t skipped = 0; // 1: layouts may not use it
    };
    // Called once per captured frame with its window rectangle (before clipping) and the index
    // of its screen in capture order.
    using CaptureCallback = std::function<void(const RECT& frameRect, std::int32_t screenIndex)>;
    // The question asked when a screen finds no used monitor of its own: true puts the
    // remaining screens on the last used monitor, false leaves them out.
    using ScreenQuestion = std::function<bool()>;

    CLayoutInfoManager();
    ~CLayoutInfoManager() override;
    CLayoutInfoManager(const CLayoutInfoManager&) = delete;
    CLayoutInfoManager& operator=(const CLayoutInfoManager&) = delete;

    // --- The monitor table
    // Rebuilds the table from the displays and the monitor list; the number of entries that are
    // not skipped.
    std::int32_t RefreshMonitors();
    [[nodiscard]] const std::vector<std::unique_ptr<LayoutMonitor>>& GetMonitors() const { return m_monitors; }
    // The entry whose work area holds the rectangle's centre; true when it is not skipped.
    // -1 and -1 when none holds it.
    bool MonitorOfRect(const RECT& rect, std::int32_t& number, std::int32_t& row) const;
    // The work area of monitor (number, row); when not exact a skipped monitor is replaced by
    // the next usable one not among the exclusions (else the nearest before it). False and the
    // rectangle untouched when none fits.
    bool GetMonitorRect(std::int32_t number, std::int32_t row, RECT& rect, const std::vector<std::int32_t>* exclusions,
                        bool exact) const;
    // The highest (rightmost) or lowest number among the usable monitors; false when none.
    bool PickMonitorNumber(bool rightmost, std::int32_t& number, std::int32_t& row) const;
    // The work area of the first usable monitor that no frame of the program stands on.
    bool FindFreeMonitorRect(RECT& rect);
    // Moves the frames off monitors that layouts may no longer use.
    void RehomeFrames();
    // Gives each screen of a captured layout its monitor position and adds placeholder screens
    // (kind 2) for the monitors without one.
    void NumberScreensByMonitor(::Layouts::LAYOUTINFO& layout);

    // --- Applying
    // Applies the layout: a built-in one to the working area of the selected pane with the
    // content, any other over the monitors. False when nothing was applied.
    // The run-time links the working areas write (working area, pane) land in a built-in layout
    // itself; every other layout is applied through a copy.
    bool ApplyLayout(::Layouts::LAYOUTINFO* layout, bool autoPlacement, const LayoutContent& content);
    // Places and fills every assigned screen; the copy is owned and destroyed by the call.
    // `byHangingProtocol` keeps the layout's display modes.
    bool ApplyLayoutToFrames(std::unique_ptr<::Layouts::LAYOUTINFO> layout, CMonitorScreensConfig assignment,
                             bool autoPlacement, bool byHangingProtocol);
    // Asks every embedded working area whether it may close, then closes them all (kept for
    // later); false, closing nothing, when one refuses.
    static bool CloseAllEmbeddedWorkingAreas(CMainFrame& mainFrame);
    // Moves the main frame to the screen's place on the monitor work area.
    static void PlaceMainFrameInMonitor(CMainFrame* mainFrame, const RECT& monitor, const ::Layouts::SCREEN* screen);
    // Links the panes whose segments name another segment's id in `groupExtra`.
    static void LinkLayoutPanes(CMainFrame& mainFrame, const ::Layouts::LAYOUTINFO& layout);

    // --- Filling
    // Puts the open series into the empty views of all working areas; false only without a main
    // frame.
    static bool FillLayoutWithSeries();
    // The content a built-in layout applied from this view keeps showing (purpose 19).
    static LayoutContent& BuildLayoutSelection(LayoutContent& content, CBaseView& view, std::int32_t purpose);

    // --- Capturing
    // The present arrangement as a new layout (named "Starting_layout" when `asStarting`);
    // null without a main frame.
    [[nodiscard]] std::unique_ptr<::Layouts::LAYOUTINFO> CaptureLayout(const std::wstring& name, bool asStarting,
                                                                       bool linkViews, const CaptureCallback& callback);

    // The state's layout store; null before the state made it.
    [[nodiscard]] static CLayoutInfoManager* Get();

private:
    std::vector<std::unique_ptr<LayoutMonitor>> m_monitors;
};

// The screen assignment of the layout for the monitors connected now.
CMonitorScreensConfig& BuildScreenAssignment(const Layouts::LAYOUTINFO& layout, CMonitorScreensConfig& assignment,
                                             CLayoutInfoManager::ScreenQuestion question);
// A screen of kind 1 over the whole work area with one pane of one cell; owned by the caller.
[[nodiscard]] std::unique_ptr<Layouts::SCREEN> MakeDefaultScreen();
// Reading order of two working areas by their window rectangles.
[[nodiscard]] bool CompareWorkingAreaPosition(const CWorkingAreaWnd* a, const CWorkingAreaWnd* b);

// Makes the state's layout store with its other members; the program calls it at start-up.
void RegisterLayoutInfoManagerMaker();
