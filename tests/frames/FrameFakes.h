#pragma once
// Fakes of the frames' neighbouring subsystems: object types of their own names, and services
// that make them and record what the frames asked. Each group of fakes is installed by the
// test that needs it and removed when it goes.
#include "frames/bars/CFullScreenState.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "settings/GenericFrame.h"
#include "tests/frames/fakes/FakePane.h"
#include "tests/frames/fakes/FakeScopeManager.h"
#include "tests/frames/fakes/FakeSegmentManager.h"
#include "tests/frames/fakes/FakeWorkingArea.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CEmbeddedWorkingAreaGenericOwner;

// --- Fake objects of the neighbours ------------------------------------------------------------------

// A frame of an extra monitor, a plain frame window: it counts its re-layouts and records the
// full-screen switches it was asked for (those that changed its state).
class CWorkingAreaFrameWnd : public CFrameWnd {
public:
    void RecalcLayout(BOOL notify = TRUE) override
    {
        ++layouts;
        CFrameWnd::RecalcLayout(notify);
    }
    int layouts = 0;
    bool fullScreen = false;
    std::vector<bool> switches;

    // Extra working-area windows the fakes make: the fakes keep the object after its window
    // goes, so that a frame that still lists it can ask about it.
    void PostNcDestroy() override
    {
        if (!keptByFakes)
            CFrameWnd::PostNcDestroy();
    }
    bool keptByFakes = false;
    std::wstring windowClass;
};

class CMeasurementManager {};
class CToolsHandler {};

namespace framestest {

// A full-screen state that only records: the window stays where it is.
class FakeFullScreenState final : public CFullScreenState {
public:
    using CFullScreenState::CFullScreenState;
    bool IsFullScreen() const override { return on; }
    void GetSavedPlacement(WINDOWPLACEMENT& placement) const override { placement = WINDOWPLACEMENT{}; }
    bool on = false;
    // Every switch the frame asked for, in order.
    std::vector<bool> switches;
};

// What the fakes made and were asked, across all groups.
struct FakeLog {
    int workingAreasMade = 0;
    int workingAreasDeleted = 0;
    int toolsHandlersMade = 0;
    int toolsHandlersDeleted = 0;
    int fullScreenStatesMade = 0;
    std::vector<DWORD> autoHideBarsAsked;
    std::vector<DWORD> autoHidePaneFramesAsked;
    // The magnifier the bars make (none: the frame has no magnifier), and whom it followed.
    CMagnifierCursor* magnifier = nullptr;
    std::vector<std::pair<IFrameView*, bool>> magnifierAttachments;

    // Messages, hooks and the MDI client.
    std::vector<HWND> extraScreenFrames;  // answered as extra-screen frames
    RECT fullScreenRect{};                // what the full-screen state puts into WM_GETMINMAXINFO
    // The full-screen modes: the top auto-hide area handed out (none unless a test sets one),
    // the toolbars it holds, and each call of the menu bar's full-screen form and of the area,
    // in order ("menu bar docked", "menu bar docked, buttons", "menu bar floats, buttons",
    // "give back", "take <control name>", "hide the top area").
    CWnd* topAutoHideArea = nullptr;
    int toolbarsInTopArea = 0;
    bool menuBarInTopArea = false;
    std::vector<std::string> fullScreenCalls;
    std::vector<bool> viewHooksInstalled; // each InstallViewMouseHooks, in order

    // Measuring when a modal state begins: the manager handed out (none unless a test sets one),
    // whether it is creating in the asked view, and what was asked of it (and of the views that
    // share the record).
    CMeasurementManager* measurementManager = nullptr;
    bool creatingInView = false;
    std::vector<std::string> measuringCalls;

    // The measurements lists made (for which frame, from which template) and destroyed; frames
    // of other threads make theirs too.
    std::mutex listsLock;
    std::vector<std::unique_ptr<CWnd>> measurementLists;
    std::vector<std::pair<CGenericFrameWnd*, UINT>> listsMade;
    std::vector<CWnd*> listsDestroyed;

    // The main frame's private messages: the quick-access toolbar's refreshes for a new look.
    int quickAccessRefreshes = 0;

    // The embedded areas closed, by owner, with whether for good.
    std::vector<std::pair<CEmbeddedWorkingAreaGenericOwner*, bool>> embeddedAreasClosed;
    // The main toolbars asked to store their state (the main frame's shut-down).
    std::vector<CBasePane*> mainToolbarsSaved;

    // Extra working-area windows: each frame made (announced to its owner when that is the main
    // frame) with its working area, in the order made.
    struct ExtraFrame {
        std::unique_ptr<CWorkingAreaFrameWnd> frame;
        std::unique_ptr<FakeWorkingArea> area;
    };
    std::vector<ExtraFrame> extraFramesMade;
};

// Installs the fakes of the working areas, screen segments, measurement manager, bars and views
// for the life of the object; the stand-ins come back after.
class FrameFakes {
public:
    FrameFakes();
    ~FrameFakes();
    FrameFakes(const FrameFakes&) = delete;
    FrameFakes& operator=(const FrameFakes&) = delete;

    // Puts the fake bars back after a registration replaced them.
    void InstallBarsPanes();

    FakeLog log;
    // Handed to every frame made meanwhile.
    framefakes::FakeSegmentManager segmentManager;
    framefakes::FakeScopeManager scopeManager;
};

}
