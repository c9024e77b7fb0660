// The main frame's segment, synchronisation, scope and view-size commands over fake segment and
// scope managers and working areas: which calls each command makes, and the enabled and checked
// states of its update rule.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Rois.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/mfc/bars/CMFCRibbonComboBox.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/BehaviourSettings.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/GeneralTextSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScopeManager.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/IdleCountingApplication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace segmentcommands_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

// What the fake managers answer, and every call made of them in order.
struct SegmentWorld {
    // Several fakes append to this one list, so comparing it with expected texts also checks the
    // order of calls across managers, panes and areas.
    std::vector<std::string> calls;
    int segmentCount = 0;
    bool twoWithImages = false;
    bool synchronised = false;
    // Serves as the manager's synchronisation mode: 0 is off, the magic automatic command sets 1
    // and the magic manual command sets 2. The fake's start and stop write it, so a later update
    // rule sees what an earlier command did.
    int magicMode = 0;
    bool scopeManager = true;
    // The scope as a number, 0 to 3 in the order segment, series, study, all. The tests rely on
    // this order when they use a scope as an index into their command arrays.
    int scope = 0;
    // Whether the working areas can enlarge a pane while none is enlarged, and the window of
    // the embedded area.
    bool canEnlarge = false;
    CWnd* embeddedWindow = nullptr;
};

// The one world lives for the whole process, so answers and calls would leak from one test into
// the next. Each fixture therefore assigns a fresh SegmentWorld while it sets up.
SegmentWorld& Managers()
{
    static SegmentWorld world;
    return world;
}

// The frame's segment manager and scope manager, with the answers and calls of these commands.
class CommandSegmentManager final : public framefakes::FakeSegmentManager {
public:
    void StopSynchronisation() override
    {
        Managers().calls.emplace_back("stop");
        // Besides being recorded, a stop must turn the mode off, or the next magic command would
        // be judged against a synchronisation that has ended.
        Managers().magicMode = 0;
    }
    int GetSegmentCount() const override { return Managers().segmentCount; }
    bool HasTwoSegmentsWithImages() const override { return Managers().twoWithImages; }
    bool HasSynchronisedSegments() const override { return Managers().synchronised; }
    std::uint32_t GetSynchronisationMode() const override { return static_cast<std::uint32_t>(Managers().magicMode); }
    void StartMagicSynchronisation(std::int32_t mode, bool initialise) override
    {
        // Mode 1 with initialise set is recorded as "start 1 initialised", without it as "start
        // 1", so the expected text also pins down the flag.
        Managers().calls.push_back("start " + std::to_string(mode) + (initialise ? " initialised" : ""));
        Managers().magicMode = mode;
    }
    bool RemovePaneFromSynchronisation(IFramePane& pane, bool forced) override
    {
        // The cast holds because the tests put only FakePane objects into the frame. A pane
        // without views is recorded as "?", so an expected "cancel pane" also says that the pane
        // had views.
        Managers().calls.push_back(std::string("cancel ") +
                                   (static_cast<FakePane&>(pane).views.empty() ? "?" : "pane") +
                                   (forced ? " forced" : ""));
        return true;
    }
    void ApplySyncViewsMode(bool reset, bool allViews) override
    {
        // The two flags become suffixes: reset alone gives "apply reset", both give "apply reset
        // all", neither gives "apply".
        Managers().calls.push_back(std::string("apply") + (reset ? " reset" : "") + (allViews ? " all" : ""));
    }
    void SetDisplayMode(IFrameView& view, SegmentDisplayMode mode) override
    {
        // The mode is recorded but not stored in the segment. A test that sets the segment to
        // Matrix therefore keeps Matrix as the mode shown, whichever display command it runs.
        Managers().calls.push_back("display " + NameOf(view) + " " + std::to_string(static_cast<int>(mode)));
    }
    void SetDisplayModeOfAll(SegmentDisplayMode mode) override
    {
        Managers().calls.push_back("display all " + std::to_string(static_cast<int>(mode)));
    }
    bool PinView(IFrameView& view, bool pin, PinRedraw redraw, std::int32_t kind) override
    {
        Managers().calls.push_back(std::string(pin ? "pin " : "unpin ") + NameOf(view) +
                                   (redraw == PinRedraw::Yes ? " true " : " false ") + std::to_string(kind));
        // The pin state is written back to the view because the check mark and the next toggle are
        // derived from it. An unpin gives NotPinned, whatever kind of pin was there before.
        As<View>(&view)->pinState = pin ? PinState::ByUser : PinState::NotPinned;
        return true;
    }
    // The pick modes' candidates: the active pane, marked with the kind of synchronisation.
    std::vector<PaneMarker> GetCreateSyncMarkers(IFramePane* activePane, IFramePane*, std::int32_t kind) const override
    {
        // The method is const, yet it can record because the list belongs to the shared world and
        // not to this object.
        Managers().calls.push_back("candidates " + std::to_string(kind));
        if (activePane == nullptr)
            return {};
        // One marker carries the kind through to the pane: for kind 2 the list reads "candidates
        // 2" and then, from SegmentPane::ShowMarker, "marker 2".
        return {{activePane, static_cast<std::uint32_t>(kind), L"S"}};
    }
};

// Keeps its scope in the shared world, so a test can preset it without a call being recorded and
// can read it back after a command.
class CommandScopeManager final : public framefakes::FakeScopeManager {
public:
    ScopeType GetScopeType() const override { return static_cast<ScopeType>(Managers().scope); }
    bool SetScopeType(ScopeType type) override
    {
        // The call is stored and recorded even when the scope is the one already set, which lets a
        // test tell a repeated request from no request.
        Managers().scope = static_cast<int>(type);
        Managers().calls.push_back("scope " + std::to_string(Managers().scope));
        return true;
    }
};

// A frame gets no scope manager while the world says so.
class CommandSegments final : public framefakes::FakeScreenSegments {
public:
    using FakeScreenSegments::FakeScreenSegments;
    IFrameScopeManager* CreateScopeManager(CGenericFrameWnd& frame) override
    {
        // The switch is read when a frame asks for its manager, so a test has to turn it off
        // before it builds the frame it is meant for.
        return Managers().scopeManager ? FakeScreenSegments::CreateScopeManager(frame) : nullptr;
    }
};

// The pane of these tests: its markers and repaints go into the managers' calls.
class SegmentPane final : public FakePane {
public:
    void ShowMarker(std::uint32_t kind, const std::wstring&) override
    {
        Managers().calls.push_back("marker " + std::to_string(kind));
    }
    void RefreshAll() override { Managers().calls.emplace_back("repaint"); }
};

// The areas of these tests: enlarging, restoring and switching the scroll bars go into the
// managers' calls, a restore naming whether the area is its pane's.
class SegmentArea final : public FakeWorkingArea {
public:
    // Depends on the area's own state as well as the world's answer: with canEnlarge on, enlarging
    // is offered until a pane is enlarged and again after it is restored.
    bool CanEnlargeView() const override { return Managers().canEnlarge && !enlarged; }
    void MaximizeSelectedPane() override
    {
        // Recorded before the base class acts, so anything the base call might record would follow
        // this entry.
        Managers().calls.emplace_back("enlarge");
        FakeWorkingArea::MaximizeSelectedPane();
    }
    void RestoreMaximizedPane() override
    {
        // Looks for a pane in this area that names this very area as its working area. The answer
        // is taken before the base class restores, while the pane list is as the command found it.
        bool panesArea = false;
        for (IFramePane* pane : panes)
            panesArea = panesArea || pane->GetFrameWorkingArea() == this;
        Managers().calls.emplace_back(panesArea ? "restore the pane's area" : "restore another area");
        FakeWorkingArea::RestoreMaximizedPane();
    }
    void ShowScrollBars(bool visible) override
    {
        // The host mode is part of the text so that areas can be told apart: an area with hostMode
        // 2 that is switched off gives "scroll bars off kind 2".
        Managers().calls.push_back(std::string("scroll bars ") + (visible ? "on" : "off") + " kind " +
                                   std::to_string(hostMode));
    }
};

// The embedded areas' answers beside the view fakes' working areas.
class SizingWorkingAreas final : public FakeWorkingAreas {
public:
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner&, bool destroy) override
    {
        // The two texts separate an area that is destroyed from one that is kept for later use;
        // the close command is expected to produce the second.
        Managers().calls.push_back(destroy ? "close embedded for good" : "close embedded");
    }
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd&) override { return Managers().embeddedWindow; }
};

// Hands out a measurement manager that is only the address of a token in the fakes' world. It must
// not be dereferenced; it is there to be non-null, so that the cursor update is reached and
// recorded.
class CursorTools final : public MeasurementManagerStandIn {
public:
    CMeasurementManager* GetMeasurementManager() override { return As<CMeasurementManager>(&TheWorld().managerToken); }
    void UpdateCursorState(CMeasurementManager&, IFrameView& view) override
    {
        Managers().calls.push_back("cursor " + NameOf(view));
    }
};

// Offers one page under a single id and null for other ids, and records whether a refresh was
// asked for that page or for a different window.
class RefreshingToolsPanel final : public ToolsPanelStandIn {
public:
    explicit RefreshingToolsPanel(CWnd* page) : m_page(page) {}
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT id) override { return id == 0x20001 ? m_page : nullptr; }
    void RefreshSubDialog(CWnd& page) override
    {
        Managers().calls.emplace_back(&page == m_page ? "refresh define-layout page" : "refresh another page");
    }

private:
    // Not owned: the test that creates the window keeps it alive for as long as the frame may ask
    // for it, and destroys it itself.
    CWnd* m_page;
};

// A main frame that records which image view its linked views were to follow.
class FollowingMainFrame final : public CMainFrame {
public:
    void SyncLinkedViewsImage(IFrameImageView* view) override
    {
        // Recorded first and then passed on to the real frame, so the frame's own handling still
        // runs. A null view is noted as "none".
        followed.push_back(view != nullptr ? As<View>(view)->name : "none");
        CMainFrame::SyncLinkedViewsImage(view);
    }
    std::vector<std::string> followed;
};

// The main frame (no window) with one pane of two views over the fakes; v1 is the active view.
class SegmentCommands : public ::testing::Test {
protected:
    SegmentCommands()
    {
        // The services are installed before the frame is built, since the frame obtains its
        // managers and areas through them. Moving the emplace above these lines would build it on
        // other services.
        SetScreenSegmentServices(std::make_unique<CommandSegments>(&segmentManager, &scopeManager));
        SetWorkingAreaServices(std::make_unique<SizingWorkingAreas>());
        SetMeasurementManagerServices(std::make_unique<CursorTools>());
        Managers() = SegmentWorld{};
        ArrangeOnePaneOfTwoViews(area, pane, v1, v2);
        // Both views share one segment, so a change to the segment's fields holds whichever of the
        // two is active.
        for (View* view : {&v1, &v2})
            view->segment = &segment;
        pane.area = &area;
        // The frame sits in an optional so that a test can destroy it and build another under
        // different conditions. The storage is part of the fixture, so a second frame has the same
        // address and the pointers taken below stay usable after emplace.
        frame.emplace();
        v1.frame = v2.frame = &*frame;
        application.m_pMainWnd = &*frame;
        // Asking for the segment manager creates it if the frame has none. Most commands use only
        // a manager that already exists, so without this line they would find none and do nothing.
        EXPECT_NE(frame->GetSegmentManager(), nullptr);
        // Posted notifications reach this thread through its delivery window.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    ~SegmentCommands() override
    {
        // The application must not keep pointing at the frame once it is destroyed on the next
        // line.
        application.m_pMainWnd = nullptr;
        frame.reset();
        SetMeasurementManagerServices(nullptr);
        // The switches these commands toggle go back to their defaults.
        Settings::SetSyncAllViews(true);
        Settings::SetSyncFindNearest(false);
        Settings::SetAutoLocatePointSelection(true);
        Settings::SetShowMainfrmWAScrollbars(true);
        Settings::SetDefaultSegmentDisplayMode(0);
        // Unbinds only what this fixture bound; a binding that was refused in the constructor is
        // left as it was.
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
    }

    // The command, then what it posted to this thread (the scope change goes out posted).
    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // The update rule's answer: enabled, and the check mark (-1 when the rule left it alone).
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    // Returns the calls and empties the list in one step, so each expectation covers just what
    // happened since the previous one.
    std::vector<std::string> TakeCalls() { return std::exchange(Managers().calls, {}); }

    // Declared first, so it is constructed before the other members and destroyed after them,
    // including the frame.
    FakeServices fakes;
    CommandSegmentManager segmentManager;
    CommandScopeManager scopeManager;
    // Records the idle passes that a command triggers, which the enlarge and restore tests count.
    framestest::IdleCountingApplication application{L"Segment Commands"};
    SegmentArea area;
    SegmentPane pane;
    Segment segment;
    View v1, v2;
    std::optional<FollowingMainFrame> frame;

private:
    bool m_bound = false;
};

using Calls = std::vector<std::string>;

// Each case sets every input of the update rule, then reads the rule, runs the command and reads
// the rule again. The command runs in the disabled cases too and still enters its mode: the
// enabling lives in the update rule, and the handler does not check it again.
TEST_F(SegmentCommands, EachPanePickCommandIsEnabledByWhatItsOperationNeedsAndEntersItsViewMode)
{
    struct Case {
        const char* what;
        UINT id;
        // The view mode the command is expected to set. The seven commands use the even numbers
        // from 64 to 76.
        int mode;
        int segments;
        bool twoWithImages;
        bool severalSets;
        bool synchronised;
        // The magic synchronisation mode in force: 0 off, 1 automatic, 2 manual. "split: several
        // image sets" stays enabled with 1, whereas the automatic, manual and delete commands are
        // disabled while it is on.
        int magic;
        bool linkedPair;
        bool enabled;
    };
    const Case cases[] = {
        {"identify: one segment", ID_SQ_IDENTIFY, 64, 1, false, false, false, 0, false, true},
        {"identify: no segment", ID_SQ_IDENTIFY, 64, 0, true, true, true, 0, false, false},
        {"identify: even on a linked pair", ID_SQ_IDENTIFY, 64, 1, false, false, false, 0, true, true},
        {"link: two showing images", ID_SQ_LINK, 66, 2, true, false, false, 0, false, true},
        {"link: one showing images", ID_SQ_LINK, 66, 2, false, true, true, 0, false, false},
        {"link: a linked pair", ID_SQ_LINK, 66, 2, true, false, false, 0, true, false},
        {"remove: several image sets", ID_SQ_UNLINK_REMOVE, 68, 1, false, true, false, 0, false, true},
        {"remove: one image set each", ID_SQ_UNLINK_REMOVE, 68, 2, true, false, true, 0, false, false},
        {"split: several image sets", ID_SQ_UNLINK_SPLIT, 70, 1, false, true, false, 1, false, true},
        {"split: a linked pair", ID_SQ_UNLINK_SPLIT, 70, 1, false, true, false, 0, true, false},
        {"automatic: two showing images", ID_SYNC_AUTO, 72, 2, true, false, false, 0, false, true},
        {"automatic: one showing images", ID_SYNC_AUTO, 72, 2, false, true, true, 0, false, false},
        {"automatic: magic synchronisation on", ID_SYNC_AUTO, 72, 2, true, false, false, 1, false, false},
        {"manual: two showing images", ID_SYNC_MAN, 74, 2, true, false, false, 0, false, true},
        {"manual: magic manual on", ID_SYNC_MAN, 74, 2, true, false, false, 2, false, false},
        {"delete: a synchronised segment", ID_SYNC_DELETE, 76, 2, false, false, true, 0, false, true},
        {"delete: none synchronised", ID_SYNC_DELETE, 76, 2, true, true, false, 0, false, false},
        {"delete: magic synchronisation on", ID_SYNC_DELETE, 76, 2, false, false, true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SegmentWorld& world = Managers();
        world.segmentCount = c.segments;
        world.twoWithImages = c.twoWithImages;
        // This answer belongs to the base fake and not to the shared world, so it is set on the
        // manager itself.
        segmentManager.severalImageSets = c.severalSets;
        world.synchronised = c.synchronised;
        world.magicMode = c.magic;
        segment.linkedPair = c.linkedPair;
        // Ends the mode left by the previous case. Otherwise two neighbouring cases of the same
        // command would start with the check mark already set.
        frame->EndPanePick();
        EXPECT_EQ(State(c.id), std::make_pair(c.enabled, 0));
        Command(c.id);
        EXPECT_TRUE(frame->IsPanePickMode());
        EXPECT_EQ(frame->GetViewMode(), c.mode) << "the active view took the mode";
        EXPECT_EQ(State(c.id).second, 1) << "checked while its mode is on";
    }
    frame->EndPanePick();
    EXPECT_FALSE(frame->IsPanePickMode());
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(SegmentCommands, APickMarksTheCandidatesOfItsModeAndItsEndRepaintsThePanes)
{
    Managers().segmentCount = 2;
    Managers().twoWithImages = true;
    // Mode 74 asks for candidates of kind 2, and the automatic command's mode 72 asks for kind 1.
    Command(ID_SYNC_MAN);
    EXPECT_EQ(TakeCalls(), (Calls{"candidates 2", "marker 2"})) << "the candidates of the mode just entered";
    // The second pick starts while the first is still on. It marks its own candidates straight
    // away, with no repaint between the two modes.
    Command(ID_SYNC_AUTO);
    EXPECT_EQ(TakeCalls(), (Calls{"candidates 1", "marker 1"}));
    frame->EndPanePick();
    EXPECT_EQ(TakeCalls(), Calls{"repaint"}) << "the markers go";
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(SegmentCommands, WithoutAnActiveViewOrSegmentManagerThePickCommandsAreDisabled)
{
    Managers().segmentCount = 2;
    Managers().twoWithImages = true;
    // A selection of -1 leaves the pane without a selected view, and so the frame without an
    // active view.
    pane.selected = -1;
    EXPECT_EQ(State(ID_SQ_IDENTIFY), std::make_pair(false, 0));
    EXPECT_EQ(State(ID_SYNC_AUTO), std::make_pair(false, 0));
    // Without an active view the frame itself takes the mode.
    Command(ID_SYNC_AUTO);
    EXPECT_EQ(frame->GetViewMode(), 72);
    // With a null active pane the fake returns an empty candidate list. The expected answer to
    // that is a repaint in place of a marker.
    EXPECT_EQ(TakeCalls(), (Calls{"candidates 1", "repaint"})) << "no active pane to mark";

    pane.selected = 0;
    v1.segment = nullptr;
    EXPECT_EQ(State(ID_SYNC_AUTO).first, false) << "the active view has no segment";

    // A frame that has not made its segment manager yet: no command makes one but the nearest
    // option.
    v1.segment = &segment;
    // The old frame took its segment manager with it. The new one is built without asking for the
    // manager, which is the state the following commands need.
    frame.reset();
    TheWorld().nextArea = 0;
    frame.emplace();
    v1.frame = &*frame;
    // Mode 1 would put a check mark on magic automatic if the manager were consulted. The expected
    // mark of 0 shows that the rule stopped before reaching it.
    Managers().magicMode = 1;
    for (const UINT id : {ID_SQ_IDENTIFY, ID_SYNC_AUTO, ID_SEGMENT_SYNC_MAGIC_AUTO}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id), std::make_pair(false, 0));
        Command(id);
    }
    // Pinning is offered on the view's segment alone, and does nothing without the manager.
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(true, 0));
    for (const UINT id : {ID_SYNC_CANCEL, ID_SYNC_ALLVIEWS, ID_DISPLAYMODE_ALL, ID_DISPLAYMODE_SETDEFAULT, ID_PIN_VIEW})
        Command(id);
    // Covers both loops above: none of the eight commands reached the segment manager.
    EXPECT_EQ(TakeCalls(), Calls{});
    // This getter reports a manager without creating one. GetSegmentManager here would make the
    // manager and spoil the check.
    EXPECT_EQ(frame->GetExistingSegmentManager(), nullptr);
    // The exception among these commands: it gets the manager by the creating route, so its
    // "apply" arrives and the manager exists afterwards.
    Command(ID_SYNC_NEAREST);
    EXPECT_EQ(TakeCalls(), Calls{"apply"});
    EXPECT_NE(frame->GetExistingSegmentManager(), nullptr);
}

TEST_F(SegmentCommands, AModeOutsideThePaneOperationsOnlyClearsThePickFlag)
{
    frame->BeginPanePick(72);
    ASSERT_TRUE(frame->IsPanePickMode());
    // 62 and 78 lie just outside the range 64 to 76 of the pick commands, 65 lies inside it but is
    // odd, and 0 and 20 are far below.
    for (const int mode : {0, 62, 65, 78, 20}) {
        SCOPED_TRACE(mode);
        // Enters a valid mode again in each round, so the cleared flag is the work of the mode
        // under test and not of the round before.
        frame->BeginPanePick(72);
        frame->BeginPanePick(mode);
        EXPECT_FALSE(frame->IsPanePickMode());
        EXPECT_EQ(frame->GetViewMode(), 72) << "nothing else changes";
    }
}

TEST_F(SegmentCommands, CancellingASynchronisationIsForTheActivePaneAndOnlyWithoutMagicSynchronisation)
{
    // The -1 says that the rule enables the command but never sets a check mark, unlike the 0 of a
    // rule that clears it.
    EXPECT_EQ(State(ID_SYNC_CANCEL), std::make_pair(true, -1));
    Command(ID_SYNC_CANCEL);
    EXPECT_EQ(TakeCalls(), Calls{"cancel pane"});
    Managers().magicMode = 1;
    Command(ID_SYNC_CANCEL);
    EXPECT_EQ(TakeCalls(), Calls{});
    pane.selected = -1;
    // Magic synchronisation goes off again so that the missing active view is the only reason left
    // for the command to do nothing.
    Managers().magicMode = 0;
    Command(ID_SYNC_CANCEL);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no active view";
    EXPECT_EQ(State(ID_SYNC_CANCEL), std::make_pair(true, -1)) << "always enabled";
}

TEST_F(SegmentCommands, MagicSynchronisationStartsStopsAndSwitchesWithoutAStop)
{
    Command(ID_SEGMENT_SYNC_MAGIC_AUTO);
    EXPECT_EQ(TakeCalls(), Calls{"start 1 initialised"});
    EXPECT_EQ(State(ID_SEGMENT_SYNC_MAGIC_AUTO), std::make_pair(true, 1));
    EXPECT_EQ(State(ID_SEGMENT_SYNC_MAGIC_MANUAL), std::make_pair(true, 0));
    // The same command acts as a toggle: the mode is 1 after the first run, so the second run
    // stops it and leaves 0.
    Command(ID_SEGMENT_SYNC_MAGIC_AUTO);
    EXPECT_EQ(TakeCalls(), Calls{"stop"});

    Command(ID_SEGMENT_SYNC_MAGIC_AUTO);
    Command(ID_SEGMENT_SYNC_MAGIC_MANUAL);
    // Going from automatic to manual is a single start with mode 2. A "stop" between the two
    // entries would fail here.
    EXPECT_EQ(TakeCalls(), (Calls{"start 1 initialised", "start 2 initialised"}));
    EXPECT_EQ(State(ID_SEGMENT_SYNC_MAGIC_MANUAL), std::make_pair(true, 1));
}

TEST_F(SegmentCommands, MagicSynchronisationIsRefusedOnALinkedPairButTheCurvedTransversalPair)
{
    struct Case {
        const char* what;
        bool linkedPair;
        std::uint32_t flags;
        bool enabled;
    };
    // The three linked flag values all contain the bits of 3. Of them only 7 also has the bit of
    // value 4, and it is the only linked case in which the commands stay enabled.
    const Case cases[] = {
        {"a plain segment", false, 0, true},
        {"a linked pair", true, 3, false},
        {"the waveform pair", true, 11, false},
        {"the curved-reformation transversal pair", true, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        segment.linkedPair = c.linkedPair;
        segment.pairFlags = c.flags;
        EXPECT_EQ(State(ID_SEGMENT_SYNC_MAGIC_AUTO).first, c.enabled);
        EXPECT_EQ(State(ID_SEGMENT_SYNC_MAGIC_MANUAL).first, c.enabled);
    }
}

TEST_F(SegmentCommands, TheSynchronisationOptionsStoreTheirSwitchAndApplyThem)
{
    struct Case {
        const char* what;
        UINT id;
        Calls calls;
        bool allViews;
        bool nearest;
    };
    // The order matters, because each case starts from the settings left by the one before. From
    // all views on and nearest off, the first case turns all views off, the second turns nearest
    // on, the third brings all views back and the fourth turns nearest off.
    const Case cases[] = {
        {"first view only", ID_SYNC_FIRSTVIEWONLY, {"apply reset"}, false, false},
        {"nearest", ID_SYNC_NEAREST, {"apply"}, false, true},
        {"all views", ID_SYNC_ALLVIEWS, {"apply reset all"}, true, true},
        {"nearest again", ID_SYNC_NEAREST, {"apply"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the second case nearest is disabled by its rule, since only the first view is
        // synchronised, yet the command still toggles the setting.
        Command(c.id);
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(Settings::GetSyncAllViews(), c.allViews);
        EXPECT_EQ(Settings::GetSyncFindNearest(), c.nearest);
        EXPECT_EQ(State(ID_SYNC_ALLVIEWS), std::make_pair(true, c.allViews ? 1 : 0));
        EXPECT_EQ(State(ID_SYNC_FIRSTVIEWONLY), std::make_pair(true, c.allViews ? 0 : 1));
        // Nearest is enabled by the all-views switch but checked by its own, so the two halves of
        // the pair can disagree.
        EXPECT_EQ(State(ID_SYNC_NEAREST), std::make_pair(c.allViews, c.nearest ? 1 : 0));
    }
}

TEST_F(SegmentCommands, NearestIsDisabledForTheFirstViewOnlyButKeepsItsCheckMark)
{
    Settings::SetSyncFindNearest(true);
    Command(ID_SYNC_FIRSTVIEWONLY);
    EXPECT_EQ(State(ID_SYNC_NEAREST), std::make_pair(false, 1));
}

TEST_F(SegmentCommands, EveryScopeCommandBroadcastsTheScopeEvenWhenItIsAlreadySet)
{
    framestest::NotificationRecorder<NotificationCode::ScopeChanged> scopeChanges;
    // Set directly in the world, so the study command asks for the scope that is already there and
    // no call is recorded beforehand.
    Managers().scope = 2;
    Command(ID_SCOPE_STUDY);
    EXPECT_EQ(TakeCalls(), Calls{"scope 2"}) << "the manager leaves an unchanged scope alone";
    EXPECT_EQ(scopeChanges.received.size(), 1U);
    // A command's position in this array is the scope it stands for; the loop uses the index both
    // to run the command and to check the result.
    const UINT commands[] = {ID_SCOPE_SEGMENT, ID_SCOPE_SERIES, ID_SCOPE_STUDY, ID_SCOPE_ALL};
    for (int scope = 0; scope < 4; ++scope) {
        SCOPED_TRACE(scope);
        Command(commands[scope]);
        EXPECT_EQ(Managers().scope, scope);
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(State(commands[other]), std::make_pair(true, other == scope ? 1 : 0));
    }
    // One broadcast came from the repeated study scope and four from the loop.
    EXPECT_EQ(scopeChanges.received.size(), 5U);
}

TEST_F(SegmentCommands, TheScopeChangeIsPostedWhileTheChangedViewsAreAnnouncedAtOnce)
{
    framestest::NotificationRecorder<NotificationCode::ScopeChanged> scopeChanges;
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> viewsChanged;
    // Sent straight to the frame and not through Command, which would also deliver posted
    // notifications and so hide the difference this test is about.
    frame->OnCmdMsg(ID_SCOPE_SERIES, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(scopeChanges.received.empty()) << "queued to the receivers' threads";
    qvtest::DrainQueue();
    EXPECT_EQ(scopeChanges.received.size(), 1U);

    auto box = std::make_unique<CMFCRibbonComboBox>(ID_STATUSBAR_SCOPE, FALSE);
    // The reference stays valid after the box is moved into the status bar, because moving the
    // pointer hands over ownership and leaves the object in place.
    CMFCRibbonComboBox& combo = *box;
    combo.AddItem(L"All", 3);
    frame->GetStatusBar().AddElement(std::move(box), L"Scope");
    // The argument is the item's position; its data is 3. The series command left the scope at 1,
    // so this is a change and is broadcast.
    ASSERT_TRUE(combo.SelectItem(0));
    frame->OnCmdMsg(ID_STATUSBAR_SCOPE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(scopeChanges.received.size(), 1U);
    qvtest::DrainQueue();
    EXPECT_EQ(scopeChanges.received.size(), 2U);

    Managers().canEnlarge = true;
    frame->OnCmdMsg(ID_ENLARGE_VIEW, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(viewsChanged.received.size(), 1U) << "delivered during the command";
    frame->OnCmdMsg(ID_REDUCE_VIEW, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(viewsChanged.received.size(), 2U);
    // Draining once more shows that the announcements were not posted as well: the count stays at
    // 2.
    qvtest::DrainQueue();
    EXPECT_EQ(viewsChanged.received.size(), 2U);
}

TEST_F(SegmentCommands, WithoutAScopeManagerTheScopeCommandsDoNothingAndShowNoMark)
{
    frame.reset();
    // Turned off between the two frames, so that only the second is refused a scope manager.
    Managers().scopeManager = false;
    frame.emplace();
    framestest::NotificationRecorder<NotificationCode::ScopeChanged> scopeChanges;
    Command(ID_SCOPE_ALL);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_TRUE(scopeChanges.received.empty());
    // The mark is cleared to 0 and not left alone at -1, although the scope in the world is 0 and
    // would match the segment command if it were read.
    EXPECT_EQ(State(ID_SCOPE_SEGMENT), std::make_pair(true, 0));
}

TEST_F(SegmentCommands, TheStatusBarScopeIsTheSelectedItemsDataAndOnlyAChangeIsBroadcast)
{
    framestest::NotificationRecorder<NotificationCode::ScopeChanged> scopeChanges;
    auto box = std::make_unique<CMFCRibbonComboBox>(ID_STATUSBAR_SCOPE, FALSE);
    CMFCRibbonComboBox& combo = *box;
    combo.AddItem(L"Segment", 0);
    // Leaving out a series item makes position and data differ: position 1 holds 2 and position 2
    // holds 3. Code that used the position as the scope would fail below.
    combo.AddItem(L"Study", 2);
    combo.AddItem(L"All", 3);
    frame->GetStatusBar().AddElement(std::move(box), L"Scope");

    Command(ID_STATUSBAR_SCOPE);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no item selected";
    ASSERT_TRUE(combo.SelectItem(2));
    Command(ID_STATUSBAR_SCOPE);
    EXPECT_EQ(TakeCalls(), Calls{"scope 3"});
    EXPECT_EQ(scopeChanges.received.size(), 1U);
    // Unlike the four scope commands, the status bar compares first: scope 3 is already set, so
    // there is neither a call nor a broadcast.
    Command(ID_STATUSBAR_SCOPE);
    EXPECT_EQ(TakeCalls(), Calls{}) << "the scope it has";
    EXPECT_EQ(scopeChanges.received.size(), 1U);
    EXPECT_EQ(State(ID_STATUSBAR_SCOPE), std::make_pair(true, -1));
}

TEST_F(SegmentCommands, TheDisplayModesGoToTheActiveSegmentAndCheckWhatItShows)
{
    segment.displayMode = SegmentDisplayMode::Matrix;
    const UINT commands[] = {ID_DISPLAYMODE_STACK, ID_DISPLAYMODE_MATRIX, ID_DISPLAYMODE_ALL};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        Command(commands[mode]);
        EXPECT_EQ(TakeCalls(), Calls{"display v1 " + std::to_string(mode)});
        // The segment stays at Matrix because the fake only records, so the mark belongs to mode 1
        // in every round, even right after another mode was requested.
        EXPECT_EQ(State(commands[mode]), std::make_pair(true, mode == 1 ? 1 : 0));
    }
    v1.segment = nullptr;
    EXPECT_EQ(State(ID_DISPLAYMODE_MATRIX), std::make_pair(true, -1)) << "left alone without a segment";
    pane.selected = -1;
    Command(ID_DISPLAYMODE_ALL);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(State(ID_DISPLAYMODE_ALL), std::make_pair(true, -1));
}

TEST_F(SegmentCommands, TheDefaultDisplayModeIsTheActiveSegmentsOrTheStoredOneAppliedToAll)
{
    // All has the number 2, seen in the recorded call, while the profile stores the mode as the
    // text "ALL".
    segment.displayMode = SegmentDisplayMode::All;
    Command(ID_DISPLAYMODE_SETDEFAULT);
    EXPECT_EQ(TakeCalls(), Calls{"display all 2"});
    EXPECT_EQ(Profile::ReadString(L"Settings", L"DefaultSegmentDisplayMode", L""), L"ALL");

    // Without an active view the stored default is stored again and applied; a text of another
    // case is no mode of its own and reads as the stack.
    pane.selected = -1;
    Profile::WriteString(L"Settings", L"DefaultSegmentDisplayMode", L"matrix");
    // The text was written to the profile behind the settings' back, so the cache has to be
    // dropped for the next read to see it.
    Settings::ResetCache();
    Command(ID_DISPLAYMODE_SETDEFAULT);
    // The stored "matrix" does not match in its lower case and is read as 0. That value is applied
    // to all segments and written back as "STACK", replacing the text.
    EXPECT_EQ(TakeCalls(), Calls{"display all 0"});
    EXPECT_EQ(Profile::ReadString(L"Settings", L"DefaultSegmentDisplayMode", L""), L"STACK");
    EXPECT_EQ(State(ID_DISPLAYMODE_SETDEFAULT), std::make_pair(true, -1));
}

TEST_F(SegmentCommands, PinningTogglesAndItsCheckMarkFollowsTheView)
{
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(true, 0));
    Command(ID_PIN_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{"pin v1 true 5"});
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(true, 1));
    Command(ID_PIN_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{"unpin v1 true 5"});
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(true, 0));
    // A view pinned because a view of another class took its cell becomes the user's pin.
    v1.pinState = PinState::ByUser;
    v1.pinState = PinState::ByOtherView;
    // The pin made for another view shows the same check mark as a user's pin, but the next
    // command pins again where a user's pin would be removed.
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(true, 1));
    Command(ID_PIN_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{"pin v1 true 5"});
    v1.pinState = PinState::ByUser;
    Command(ID_PIN_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{"unpin v1 true 5"});
    v1.imageView = false;
    Command(ID_PIN_VIEW);
    // One entry for each of the five pin commands so far, whether it pinned or unpinned. The last
    // ran while the view was no image view, so the frame was handed null.
    EXPECT_EQ(frame->followed, (std::vector<std::string>{"v1", "v1", "v1", "v1", "none"}))
        << "the linked views follow an image view";
    v1.imageView = true;
    TakeCalls();

    segment.linkedPair = true;
    v1.pinState = PinState::ByUser;
    // The mark is still read from the view's pin state although the command is disabled; only
    // without an active view does it drop to 0.
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(false, 1)) << "a linked pair keeps its views";
    pane.selected = -1;
    EXPECT_EQ(State(ID_PIN_VIEW), std::make_pair(false, 0));
    Command(ID_PIN_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(SegmentCommands, EnlargingAndRestoringEndThePickModeAndAnnounceTheChangedViews)
{
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> viewsChanged;
    Managers().canEnlarge = true;
    EXPECT_EQ(State(ID_ENLARGE_VIEW).first, true);
    EXPECT_EQ(State(ID_REDUCE_VIEW).first, false);
    EXPECT_EQ(State(ID_REDUCE_ENLARGE_VIEW).first, true);
    frame->BeginPanePick(66);
    // Drops the candidates and marker entries of the pick just begun, so the list below starts
    // with the enlarge command.
    TakeCalls();
    Command(ID_ENLARGE_VIEW);
    EXPECT_FALSE(frame->IsPanePickMode());
    EXPECT_EQ(frame->GetViewMode(), 0);
    EXPECT_EQ(TakeCalls(), (Calls{"repaint", "enlarge", "cursor v1"})) << "the pick ends first";
    EXPECT_EQ(viewsChanged.received.size(), 1U);
    // The braces make a vector with the single element 0: one idle pass with a count of 0, not an
    // empty list.
    EXPECT_EQ(application.idlePasses, std::vector<LONG>{0});

    EXPECT_EQ(State(ID_ENLARGE_VIEW).first, false);
    EXPECT_EQ(State(ID_REDUCE_VIEW).first, true);
    // The handler checks for itself that the area can be enlarged, so running the disabled command
    // changes nothing and adds no announcement.
    Command(ID_ENLARGE_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{}) << "already enlarged";
    Command(ID_REDUCE_VIEW);
    EXPECT_EQ(TakeCalls(), (Calls{"restore the pane's area", "cursor v1"}));
    // The toggle chooses by the current state: restored, it enlarges; run again, it restores.
    Command(ID_REDUCE_ENLARGE_VIEW);
    Command(ID_REDUCE_ENLARGE_VIEW);
    EXPECT_EQ(TakeCalls(), (Calls{"enlarge", "cursor v1", "restore the pane's area", "cursor v1"}));
    // One for the enlarge, one for the reduce and two for the toggles. The refused enlarge added
    // none.
    EXPECT_EQ(viewsChanged.received.size(), 4U);
    EXPECT_EQ(application.idlePasses.size(), 4U);
}

// Ends the region editing of the application state's editor, recorded with the other calls.
class EditingRegions final : public RoiStandIn {
public:
    void EndAnalysisRoiEdit(state::RoiEditor&) override { Managers().calls.emplace_back("end region editing"); }
};

// A do-nothing editor, needed so that the application state has one at all. It reports that
// nothing is being edited, yet the toggle is still expected to ask for the end of editing.
class RegionEditor final : public state::RoiEditor {
public:
    bool IsEditing() const override { return false; }
    void EndEdit() override {}
    void Reset() override {}
};

// The region editor is a member of the application state, made once per process with the state:
// this runs in a process of its own.
class SegmentCommandsRegionEditing : public SegmentCommands {
protected:
    SegmentCommandsRegionEditing()
    {
        // The maker has to be registered before Instance builds the state, as the state creates
        // its editor through it.
        state::MemberMaker<state::RoiEditor>::Register([] { return std::make_unique<RegionEditor>(); });
        Global_C::Instance();
        SetRoiServices(std::make_unique<EditingRegions>());
    }
    ~SegmentCommandsRegionEditing() override
    {
        // This destructor runs before the base fixture's, so the frame is destroyed here. The base
        // class then resets an empty optional, which does nothing.
        frame.reset(); // before the state it may ask
        SetRoiServices(nullptr);
        Global_C::Destroy();
        state::MemberMaker<state::RoiEditor>::Register(nullptr);
    }
};

TEST_F(SegmentCommandsRegionEditing, TheToggleEndsRegionEditingFirstAndOnOnePaneOfOneCellNothingElse)
{
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> viewsChanged;
    ASSERT_NE(Global_C::Instance().GetRoiEditor(), nullptr);
    // The area can neither be enlarged nor restored yet. Ending the region editing is therefore
    // the only effect, with no announcement and no idle pass.
    Command(ID_REDUCE_ENLARGE_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{"end region editing"});
    EXPECT_TRUE(viewsChanged.received.empty());
    EXPECT_TRUE(application.idlePasses.empty());

    Managers().canEnlarge = true;
    Command(ID_REDUCE_ENLARGE_VIEW);
    EXPECT_EQ(TakeCalls(), (Calls{"end region editing", "enlarge", "cursor v1"}));
    // The toggle has already enlarged the area, so this command records nothing; the restore in
    // the expected list comes from the reduce command.
    Command(ID_ENLARGE_VIEW);
    Command(ID_REDUCE_VIEW);
    EXPECT_EQ(TakeCalls(), (Calls{"restore the pane's area", "cursor v1"})) << "only the toggle ends region editing";
}

TEST_F(SegmentCommands, ThePaneSizeCommandsNeedASelectedViewInAPaneOfAWorkingArea)
{
    Managers().canEnlarge = true;
    // The view is still selected here, so the missing working area alone accounts for the disabled
    // commands.
    pane.area = nullptr;
    for (const UINT id : {ID_ENLARGE_VIEW, ID_REDUCE_VIEW, ID_REDUCE_ENLARGE_VIEW}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(State(id).first, false);
        Command(id);
    }
    pane.area = &area;
    pane.selected = -1;
    EXPECT_EQ(State(ID_ENLARGE_VIEW).first, false);
    Command(ID_ENLARGE_VIEW);
    // Checks all four commands run above, the three without an area and the one without a selected
    // view.
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(SegmentCommands, TheScrollBarsOfEveryAreaFollowTheSwitchButAWaveformAreasInnerArea)
{
    SegmentArea registration, waveform;
    // Both embedded areas get the same host mode and differ only in the embedded kind, 2 and 5. An
    // entry for the waveform area would thus appear as a second "kind 2".
    registration.hostMode = waveform.hostMode = 2;
    registration.embeddedKind = 2;
    waveform.embeddedKind = 5;
    class FrameWithEmbeddedAreas final : public CMainFrame {
    public:
        void GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded) override
        {
            // The frame's own areas come first and the embedded ones after them, which fixes the
            // order of the expected entries: kind 0, then kind 2.
            CMainFrame::GetWorkingAreas(areas, includeEmbedded);
            if (includeEmbedded)
                areas.insert(areas.end(), embedded.begin(), embedded.end());
        }
        std::vector<IFrameWorkingArea*> embedded;
    };
    TheWorld().nextArea = 0;
    FrameWithEmbeddedAreas withAreas;
    // The frame holds plain pointers to the two local areas. They are declared before it, so they
    // are destroyed after it.
    withAreas.embedded = {&registration, &waveform};
    EXPECT_EQ(Settings::GetShowMainfrmWAScrollbars(), true);
    withAreas.OnCmdMsg(ID_SHOW_WA_SCROLLBARS, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(TakeCalls(), (Calls{"scroll bars off kind 0", "scroll bars off kind 2"}));
    // Asked of the fixture's frame although the command went to the other one: the switch is a
    // shared setting and not a state of the frame.
    EXPECT_EQ(State(ID_SHOW_WA_SCROLLBARS), std::make_pair(true, 0));
    Command(ID_SHOW_WA_SCROLLBARS);
    // The fixture's frame has no embedded areas, so only its own area is switched.
    EXPECT_EQ(TakeCalls(), Calls{"scroll bars on kind 0"});
    EXPECT_EQ(State(ID_SHOW_WA_SCROLLBARS), std::make_pair(true, 1));
}

TEST_F(SegmentCommands, AutomaticPointLocationToggles)
{
    EXPECT_EQ(State(ID_AUTO_LOCATE_POINT_SELECTION), std::make_pair(true, 1));
    Command(ID_AUTO_LOCATE_POINT_SELECTION);
    EXPECT_FALSE(Settings::GetAutoLocatePointSelection());
    EXPECT_EQ(State(ID_AUTO_LOCATE_POINT_SELECTION), std::make_pair(true, 0));
    Command(ID_AUTO_LOCATE_POINT_SELECTION);
    EXPECT_TRUE(Settings::GetAutoLocatePointSelection());
}

TEST_F(SegmentCommands, ClosingTheEmbeddedAreaKeepsItAndNeedsItShownOverTheActivePanesOwner)
{
    CWnd shown;
    // A real window is needed because the command depends on whether the embedded area's window is
    // visible.
    ASSERT_TRUE(shown.CreateEx(0, L"Static", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    // The pointer only identifies the area to the frame. The window is supplied by the fake
    // services, so the object is not used as a working area.
    auto* embedded = As<CEmbeddedWorkingAreaWnd>(&shown);
    Managers().embeddedWindow = &shown;

    // The next four runs remove one obstacle at a time, first the missing owner, then the missing
    // area, then the hidden window, until the last one closes the area.
    Command(ID_EMBEDDED_WA_CLOSE);
    EXPECT_EQ(TakeCalls(), Calls{}) << "the pane has no owner";
    pane.owner = &*frame;
    Command(ID_EMBEDDED_WA_CLOSE);
    EXPECT_EQ(TakeCalls(), Calls{}) << "the owner shows no embedded area";
    frame->SetEmbeddedWorkingArea(embedded);
    shown.ShowWindow(SW_HIDE);
    Command(ID_EMBEDDED_WA_CLOSE);
    EXPECT_EQ(TakeCalls(), Calls{}) << "its window is hidden";
    shown.ShowWindow(SW_SHOW);
    Command(ID_EMBEDDED_WA_CLOSE);
    // The text without "for good" means that the destroy flag was false, so the area can be shown
    // again.
    EXPECT_EQ(TakeCalls(), Calls{"close embedded"});
    EXPECT_EQ(State(ID_EMBEDDED_WA_CLOSE), std::make_pair(true, 0));
    // The frame outlives the local window, so it has to forget the area before the window is
    // destroyed.
    frame->SetEmbeddedWorkingArea(nullptr);
    shown.DestroyWindow();
}

TEST_F(SegmentCommands, ANewWorkingAreaIsAlwaysOffered)
{
    EXPECT_EQ(State(ID_NEW_WORKING_AREA), std::make_pair(true, -1));
    Command(ID_NEW_WORKING_AREA);
}

// --- With a window: the mouse capture of the pick mode ----------------------------------------------

class SegmentCommandsCapture : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then these services replace what is installed. The tests
        // load the frame themselves afterwards and then set the view's frame, which does not exist
        // yet here.
        MainFrameTest::SetUp();
        SetScreenSegmentServices(std::make_unique<CommandSegments>(&segmentManager, &scopeManager));
        SetWorkingAreaServices(std::make_unique<SizingWorkingAreas>());
        Managers() = SegmentWorld{};
        area.panes = {&pane};
        TheWorld().areas = {&area};
        view.name = "v1";
        view.pane = &pane;
        view.segment = &segment;
        pane.views = Cells({&view});
    }
    // The frame goes with its tools panel, made by the panel services a test installed.
    void TearDown() override
    {
        // The base class takes the frame down first; the panel services are removed after it
        // because the frame's tools panel came from them.
        MainFrameTest::TearDown();
        SetToolsPanelServices(nullptr);
    }

    FakeServices fakes;
    CommandSegmentManager segmentManager;
    CommandScopeManager scopeManager;
    FakeWorkingArea area;
    FakePane pane;
    Segment segment;
    View view;
};

TEST_F(SegmentCommandsCapture, APickCommandTakesTheCaptureUnlessTheFrameHoldsItAndTheEndReleasesIt)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    view.frame = frame;
    pane.selected = 0;
    Managers().segmentCount = 2;
    Managers().twoWithImages = true;
    ASSERT_NE(frame->GetSegmentManager(), nullptr);

    CTCmdUI probe;
    probe.m_nID = ID_SYNC_AUTO;
    ASSERT_TRUE(probe.DoUpdate(frame, TRUE));
    EXPECT_TRUE(probe.IsEnabled());
    // The thread starts without a capture, so the one found after the command must have been taken
    // by it.
    ASSERT_EQ(::GetCapture(), nullptr);
    frame->OnCmdMsg(ID_SYNC_AUTO, CN_COMMAND, nullptr, nullptr);
    // GetCapture reports only windows of the calling thread, which is enough here as the frame
    // lives on it.
    EXPECT_EQ(::GetCapture(), frame->GetSafeHwnd());
    EXPECT_EQ(frame->GetViewMode(), 72);

    // Held already, it stays with the frame.
    frame->BeginPanePick(74);
    EXPECT_EQ(::GetCapture(), frame->GetSafeHwnd());
    EXPECT_EQ(frame->GetViewMode(), 74);

    frame->EndPanePick();
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(frame->IsPanePickMode());
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(SegmentCommandsCapture, APickTakesTheCaptureFromAnotherWindowOfTheThread)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    view.frame = frame;
    pane.selected = 0;
    CWnd other;
    // The window is never shown; it only has to exist in this thread to hold the capture.
    ASSERT_TRUE(other.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ::SetCapture(other.GetSafeHwnd());
    frame->BeginPanePick(64);
    EXPECT_EQ(::GetCapture(), frame->GetSafeHwnd());
    frame->EndPanePick();
    // Leaving the mode releases only the frame's own capture.
    ::SetCapture(other.GetSafeHwnd());
    // No mode is on at this point and the capture belongs to the other window. An end that
    // released the capture regardless would take it away here.
    frame->EndPanePick();
    EXPECT_EQ(::GetCapture(), other.GetSafeHwnd());
    ::ReleaseCapture();
    other.DestroyWindow();
}

TEST_F(SegmentCommandsCapture, AMagicSynchronisationChangeRefreshesTheDefineLayoutPageOnlyWhenItIsShown)
{
    CWnd page;
    // Created without WS_VISIBLE, so the page exists but is hidden for the first command.
    ASSERT_TRUE(page.CreateEx(0, L"Static", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Installed before the frame is loaded, so that its tools dialog is made with them.
    SetToolsPanelServices(std::make_unique<RefreshingToolsPanel>(&page));
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    view.frame = frame;
    pane.selected = 0;
    ASSERT_NE(frame->GetSegmentManager(), nullptr);
    Managers().calls.clear(); // what the creation asked

    frame->OnCmdMsg(ID_SEGMENT_SYNC_MAGIC_AUTO, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(std::exchange(Managers().calls, {}), Calls{"start 1 initialised"}) << "a hidden page stays";
    // Shows the page without activating it, so visibility is what changes between the two
    // commands.
    page.ShowWindow(SW_SHOWNA);
    frame->OnCmdMsg(ID_SEGMENT_SYNC_MAGIC_MANUAL, CN_COMMAND, nullptr, nullptr);
    // The refresh comes after the start, when the manager already reports the new mode.
    EXPECT_EQ(std::exchange(Managers().calls, {}), (Calls{"start 2 initialised", "refresh define-layout page"}));
    page.DestroyWindow();
}

}
