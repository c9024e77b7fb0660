// The main frame's hanging-protocol and layout commands as tables of command, what the frame
// asked of the neighbours and the update state: the dialogs, the drop-downs, stepping, the three
// arrangement switches with the tools pages they refresh, the seven layout-editing modes and the
// grid chooser.
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/SettingsCache.h"
#include "settings/ViewToolSettings.h"
#include "studies/StudiesContainer_C.h"
#include "tests/WindowClassOnce.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/HangingProtocolFakes.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace layout_commands_tests {

using framestest::As;
using protocolfakes::Protocol;
using protocolfakes::TheWorld;

// The pair is compared as a whole, so one EXPECT_EQ covers both the enabled flag and the check
// mark. Tests write it as (State{true, 0}) in parentheses because the macro would otherwise split
// its arguments at the comma inside the braces.
struct State {
    bool enabled;
    int check;
    friend bool operator==(const State&, const State&) = default;
};

// GoogleTest finds this operator by argument-dependent lookup and uses it in failure messages;
// without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const State& state)
{
    return out << (state.enabled ? "enabled" : "disabled") << ", check " << state.check;
}

// Asks the frame's own update handler by routing a probe through it, so the result is what a menu
// or toolbar item would show. The check is an EXPECT because GoogleTest's ASSERT macros cannot be
// used in a function that returns a value; without a handler the probe's untouched state is
// returned after the failure is recorded.
State StateOf(CMainFrame& frame, UINT command)
{
    CTCmdUI probe;
    probe.m_nID = command;
    EXPECT_TRUE(probe.DoUpdate(&frame, FALSE)) << "the command has an update handler";
    return {probe.IsEnabled(), probe.GetCheck()};
}

// Routes the command straight to its handler, with no window message, which lets it work for a
// frame that has no window. The update state is not consulted, so a disabled command runs too. The
// routing result is dropped, so a test has to check the effect.
void RunCommand(CMainFrame& frame, UINT command)
{
    frame.OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
}

// A UID prefix that ends with a dot, so that a component can be appended: kStudy + "1" is the
// study and kStudy + "1.1" a series below it.
const std::string kStudy = studytest::kRoot + "162.50.";

// --- Without a window: the frame's one working area with one pane, view and segment ----------------

class LayoutCommands : public ::testing::Test {
protected:
    // The order matters: state left by an earlier test goes first, then the fakes are installed
    // and linked and the open studies registered, and only then is the frame built, so that it
    // meets the fakes from its construction on.
    void SetUp() override
    {
        Global_C::Destroy();
        m_fakes.emplace();
        // Area, pane, view and segment are linked by pointers to fixture members. A test therefore
        // changes what the frame sees by writing to those members, without linking anything again.
        m_area.panes = {&m_pane};
        m_pane.views = {protocolfakes::As<IFrameView>(&m_view)};
        m_pane.selected = 0;
        m_view.segment = &m_segment;
        TheWorld().area = &m_area;
        TheWorld().protocols = {&m_first, &m_second};
        RegisterOpenStudies(&m_openStudies);
        m_frame.emplace();
        protocolfakes::View::modeFrame = &*m_frame;
        // The settings are not part of the fixture, and the tests toggle them, so each test needs
        // these known starting values.
        Settings::SetMainHangingsAuto(false);
        Settings::SetMainHangingsLast(false);
        Settings::SetAllowAutoPlaceSeriecIntLayout(true);
    }
    void TearDown() override
    {
        // Taken down in reverse: the frame goes while the area, the studies and the fakes it was
        // built on still exist, and the fakes go last.
        m_frame.reset();
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        m_fakes.reset();
    }

    // Earlier studies are removed first, so a table row can reopen the same study UID with or
    // without its series. The function returns void because ASSERT_TRUE needs that; a failure
    // there leaves only this helper, and the calling test goes on.
    static void OpenStudy(bool withSeries)
    {
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(kStudy + "1", "Doe^Jane", "P1"), false);
        ASSERT_TRUE(study);
        if (withSeries)
            studytest::SampleStore::MakeSeries(study, kStudy + "1.1");
    }

    // Held in an optional, like the frame below, so that SetUp and TearDown decide when it is made
    // and destroyed instead of the member order.
    std::optional<protocolfakes::InstalledFakes> m_fakes;
    framestest::StateOpenStudies m_openStudies;
    protocolfakes::FakeWorkingArea m_area;
    protocolfakes::Pane m_pane;
    protocolfakes::View m_view;
    protocolfakes::Segment m_segment;
    // The two protocols the world offers, in this order. Tests switch them off or make them
    // unsuitable through their enabled and applicable flags.
    Protocol m_first{"First", "1.2.826.0.1.3680043.10.543.162.51"};
    Protocol m_second{"Second", "1.2.826.0.1.3680043.10.543.162.52"};
    std::optional<CMainFrame> m_frame;
};

TEST_F(LayoutCommands, TheDialogCommandsAreAlwaysEnabledAndRunTheirDialog)
{
    const std::pair<UINT, const char*> cases[] = {
        {ID_HANGINGPROTOCOL_MANAGER, "manager dialog"},
        {ID_LAYOUT_ADD, "add layout dialog"},
        {ID_LAYOUTS_LIST, "list layouts dialog"},
    };
    // The setting that disables the protocol drop-down and stepping is off here, which shows that
    // the dialog commands do not depend on it.
    TheWorld().userProtocols = false;
    for (const auto& [command, dialog] : cases) {
        SCOPED_TRACE(dialog);
        // The log is cleared before the update state is asked and compared as a whole afterwards,
        // so the update handler may log nothing and the command must open its dialog exactly once.
        TheWorld().calls.clear();
        EXPECT_EQ(StateOf(*m_frame, command), (State{true, 0}));
        RunCommand(*m_frame, command);
        EXPECT_EQ(TheWorld().calls, std::vector<std::string>{dialog});
    }
}

// Both conditions have to hold: of the four combinations only the first row enables the command.
// The study is opened without series, so an open study is enough here, unlike for the stepping
// commands.
TEST_F(LayoutCommands, TheProtocolDropDownNeedsUserProtocolsAndAnOpenStudy)
{
    const struct {
        bool userProtocols;
        bool studyOpen;
        bool enabled;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.userProtocols) + " " + std::to_string(c.studyOpen));
        TheWorld().userProtocols = c.userProtocols;
        // A study opened for the previous row would otherwise still count, for instance in the row
        // with user protocols and no study.
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        if (c.studyOpen)
            OpenStudy(false);
        EXPECT_EQ(StateOf(*m_frame, ID_HANGING_PROTOCOL).enabled, c.enabled);
    }
    // Without a main toolbar there is no button to drop the list from.
    RunCommand(*m_frame, ID_HANGING_PROTOCOL);
}

// Either one stored layout is enough, even without an active view (3 stored, 0 embedded, no view:
// enabled), or the active view must offer at least two embedded ones (0 stored, 1 embedded:
// disabled; 0 stored, 2 embedded: enabled).
TEST_F(LayoutCommands, TheLayoutDropDownNeedsAVisibleStoredLayoutOrSeveralLayoutsOfAnEmbeddedArea)
{
    const struct {
        int stored;
        int embedded;
        bool activeView;
        bool enabled;
    } cases[] = {
        {1, 0, true, true}, {0, 2, true, true}, {0, 1, true, false}, {0, 2, false, false}, {3, 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.embedded) + " " + std::to_string(c.activeView));
        TheWorld().storedLayouts = c.stored;
        m_view.embeddedLayouts = c.embedded;
        // The selection is an index into the pane's views: 0 is the fixture's single view and -1
        // means that no view is active.
        m_pane.selected = c.activeView ? 0 : -1;
        EXPECT_EQ(StateOf(*m_frame, ID_SELECT_VIEWS_LAYOUT), (State{c.enabled, 0}));
    }
}

// A single protocol must be both enabled and applicable. In the second row First would fit but is
// switched off, while Second is switched on but does not fit, so the two halves do not add up and
// stepping stays disabled.
TEST_F(LayoutCommands, SteppingIsOfferedOnlyWhenAnEnabledProtocolFitsTheProtocolStudies)
{
    struct Case {
        const char* what;
        bool userProtocols;
        bool firstEnabled;
        bool secondFits;
        bool study;
        bool withSeries;
        bool enabled;
    };
    const Case cases[] = {
        {"an enabled protocol fits", true, true, false, true, true, true},
        {"only the switched-off one would fit", true, false, false, true, true, false},
        {"the second fits", true, false, true, true, true, true},
        {"no user protocols", false, true, true, true, true, false},
        {"no open study", true, true, true, false, false, false},
        {"a study without series", true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row sets all the inputs it varies, since the world and the protocols keep their
        // values from one row to the next.
        TheWorld().userProtocols = c.userProtocols;
        m_first.enabled = c.firstEnabled;
        m_second.applicable = c.secondFits;
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        if (c.study)
            OpenStudy(c.withSeries);
        for (UINT command : {ID_HANGING_PROTOCOL_LOWER, ID_PREVIOUS_HANGING_PROTOCOL}) {
            SCOPED_TRACE(command);
            EXPECT_EQ(StateOf(*m_frame, command), (State{c.enabled, 0}));
        }
    }
}

TEST_F(LayoutCommands, TheSteppingCommandsApplyAProtocolInTheirDirection)
{
    // This leaves Second as the only candidate, so both directions have to arrive at it. The
    // second command starts with Second already current and must still apply it again, because the
    // log is cleared before each run.
    m_first.applicable = false;
    OpenStudy(true);
    for (UINT command : {ID_HANGING_PROTOCOL_LOWER, ID_PREVIOUS_HANGING_PROTOCOL}) {
        SCOPED_TRACE(command);
        TheWorld().calls.clear();
        RunCommand(*m_frame, command);
        // Only this entry is searched for, so other calls logged while a protocol is applied do
        // not matter.
        EXPECT_NE(std::find(TheWorld().calls.begin(), TheWorld().calls.end(), "panes Second"), TheWorld().calls.end());
        EXPECT_EQ(m_frame->GetProtocolName(), "Second");
    }
}

// Each switch's check mark follows its own setting, but whether the last-protocol switch is
// enabled follows the automatic one. With both on and the automatic one then turned off, the
// last-protocol switch is disabled and still checked.
TEST_F(LayoutCommands, TheArrangementSwitchesToggleTheirSettingsAndShowThem)
{
    RunCommand(*m_frame, ID_AUTO_HANGING_PROTOCOL);
    EXPECT_TRUE(Settings::GetMainHangingsAuto());
    EXPECT_EQ(StateOf(*m_frame, ID_AUTO_HANGING_PROTOCOL), (State{true, 1}));
    EXPECT_EQ(StateOf(*m_frame, ID_LAST_HANGING_PROTOCOL), (State{true, 0}));
    RunCommand(*m_frame, ID_LAST_HANGING_PROTOCOL);
    EXPECT_TRUE(Settings::GetMainHangingsLast());
    EXPECT_EQ(StateOf(*m_frame, ID_LAST_HANGING_PROTOCOL), (State{true, 1}));

    RunCommand(*m_frame, ID_AUTO_HANGING_PROTOCOL);
    EXPECT_FALSE(Settings::GetMainHangingsAuto());
    EXPECT_EQ(StateOf(*m_frame, ID_AUTO_HANGING_PROTOCOL), (State{true, 0}));
    EXPECT_EQ(StateOf(*m_frame, ID_LAST_HANGING_PROTOCOL), (State{false, 1}))
        << "disabled while automatic arrangement is off, keeping the stored check mark";

    // The check mark shows that series are not placed automatically.
    EXPECT_EQ(StateOf(*m_frame, ID_LAYOUT_CLEAR), (State{true, 0}));
    // This mark is the inverse of its setting: the setting starts true with check 0, and one
    // command makes it false with check 1.
    RunCommand(*m_frame, ID_LAYOUT_CLEAR);
    EXPECT_FALSE(Settings::GetAllowAutoPlaceSeriecIntLayout());
    EXPECT_EQ(StateOf(*m_frame, ID_LAYOUT_CLEAR), (State{true, 1}));
    RunCommand(*m_frame, ID_LAYOUT_CLEAR);
    EXPECT_TRUE(Settings::GetAllowAutoPlaceSeriecIntLayout());
}

// One frame serves the whole table, so every round must end in mode 0, or the unchecked state
// expected at the start of the next would not hold.
TEST_F(LayoutCommands, ALayoutEditModeTogglesAndRestoresAnEnlargedPane)
{
    const std::pair<UINT, int> modes[] = {
        {ID_HP_2V, 50}, {ID_HP_2H, 52},  {ID_HP_2x2, 54}, {ID_HP_3V, 56},
        {ID_HP_3H, 58}, {ID_HP_3x3, 60}, {ID_HP_DEL, 62},
    };
    for (const auto& [command, mode] : modes) {
        SCOPED_TRACE(mode);
        m_area.enlarged = true;
        m_area.restores = 0;
        EXPECT_EQ(StateOf(*m_frame, command), (State{true, 0}));
        RunCommand(*m_frame, command);
        EXPECT_EQ(m_frame->GetViewMode(), mode);
        EXPECT_EQ(StateOf(*m_frame, command), (State{true, 1}));
        EXPECT_EQ(m_area.restores, 1) << "the enlarged pane is back in its place";
        RunCommand(*m_frame, command);
        EXPECT_EQ(m_frame->GetViewMode(), 0) << "given again, the mode goes";
        EXPECT_EQ(m_area.restores, 1) << "nothing is enlarged any more";
        // The active variant of the mode counts as the mode.
        m_frame->SetFrameViewMode(mode + 1);
        // Each mode number has its active variant one above it, for example 50 and 51. Given at
        // 51, the command must go to 0, not back to 50.
        RunCommand(*m_frame, command);
        EXPECT_EQ(m_frame->GetViewMode(), 0);
    }
}

// The two features stop for different reasons. Editing depends on the segment and bit 0 of its
// pair flags; the grid chooser depends on the segment, the linked-pair answer and a pane of
// several cells. Flags of 6 have bit 0 clear, so editing stays enabled.
TEST_F(LayoutCommands, LayoutEditingAndTheGridChooserNeedASegmentOutsideALinkedPair)
{
    struct Case {
        const char* what;
        bool activeView;
        bool segment;
        std::uint32_t pairFlags;
        bool linkedPair;
        bool editing;
        bool grid;
        // Defaulted so that only the row about a fixed single cell has to name it.
        bool multiCell = true;
    };
    const Case cases[] = {
        {"a plain segment", true, true, 0, false, true, true},
        {"half of a linked pair", true, true, 1, true, false, false},
        {"other pair flags", true, true, 6, false, true, true},
        // Bit 0 alone marks a member of any pair: editing stops there, the grid chooser does not.
        {"one of a pair that is not linked", true, true, 1, false, false, true},
        {"a view without segment", true, false, 0, false, false, false},
        {"no active view", false, true, 0, false, false, false},
        {"a pane of one fixed cell", true, true, 0, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pane.selected = c.activeView ? 0 : -1;
        m_pane.multiCell = c.multiCell;
        m_view.segment = c.segment ? &m_segment : nullptr;
        m_segment.pairFlags = c.pairFlags;
        m_segment.linkedPair = c.linkedPair;
        // The identifiers are walked as a numeric range, so every value from ID_HP_2H to ID_HP_DEL
        // must have an update handler, or StateOf reports a failure.
        for (UINT command = ID_HP_2H; command <= ID_HP_DEL; ++command)
            EXPECT_EQ(StateOf(*m_frame, command).enabled, c.editing) << command;
        EXPECT_EQ(StateOf(*m_frame, ID_VIEWS_GRID).enabled, c.grid);
    }
}

// --- With a window: the main toolbar's drop-downs and the tools pages ---------------------------------

// A plain top-level window, hidden unless asked.
HWND MakeWindow(bool visible)
{
    // A popup without a parent is visible or hidden by its own style alone, so IsWindowVisible
    // answers exactly what the tests set with ShowWindow.
    return ::CreateWindowExW(0, qvtest::WindowClassOnce(L"LayoutCommandsWindow", &::DefWindowProcW), L"",
                             WS_POPUP | (visible ? WS_VISIBLE : 0), 0, 0, 40, 20, nullptr, nullptr, nullptr, nullptr);
}

// What the toolbar and the tools panel of the windowed frame were asked.
struct BarsAndPages {
    bool hasButton = true;
    // Null stands for a docked toolbar, which has no auto-hide frame to show first.
    CWnd* autoHideFrame = nullptr;
    std::vector<std::string> calls; // "find <kind>", "open (frame shown|frame hidden|no frame)", "refresh <id>"
    CWnd* page = nullptr;           // the sub-dialog the panel answers for every identifier
    bool hangingProtocolTab = true;
    bool layoutTab = true;
};

BarsAndPages& TheBars()
{
    static BarsAndPages bars;
    return bars;
}

class RecordingBars final : public BarsPaneStandIn {
public:
    // A null result plays a toolbar without that button. Otherwise the address of m_button is
    // given out as the button; it is an identity only and must never be used as a real button
    // object.
    CMFCToolBarButton* FindDropDownButton(CBasePane&, UINT commandId, ToolbarDropDown kind) override
    {
        TheBars().calls.push_back(std::string("find ") +
                                  (kind == ToolbarDropDown::Layouts ? "layouts " : "protocols ") +
                                  std::to_string(commandId));
        return TheBars().hasButton ? As<CMFCToolBarButton>(&m_button) : nullptr;
    }
    CWnd* GetAutoHideFrameOf(CBasePane&) override { return TheBars().autoHideFrame; }
    void OpenDropDown(CBasePane&, CMFCToolBarButton& button) override
    {
        // The frame has to hand back the very button the search gave it.
        EXPECT_EQ(&button, As<CMFCToolBarButton>(&m_button));
        CWnd* frame = TheBars().autoHideFrame;
        // Visibility is sampled at the moment of opening, so the log also proves the order: "open,
        // frame shown" appears for a hidden frame only if it was shown before the list was
        // dropped.
        TheBars().calls.emplace_back(frame == nullptr                                   ? "open, no frame"
                                     : ::IsWindowVisible(frame->GetSafeHwnd()) != FALSE ? "open, frame shown"
                                                                                        : "open, frame hidden");
    }

private:
    int m_button = 0;
};

class RecordingToolsPanel final : public ToolsPanelStandIn {
public:
    // The identifier is remembered because RefreshSubDialog receives only the window. A logged
    // refresh therefore carries the identifier of the latest lookup.
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT id) override
    {
        m_lastId = id;
        return TheBars().page;
    }
    bool IsHangingProtocolTab(CWnd&) override { return TheBars().hangingProtocolTab; }
    bool IsLayoutTab(CWnd&) override { return TheBars().layoutTab; }
    void RefreshSubDialog(CWnd&) override { TheBars().calls.push_back("refresh " + std::to_string(m_lastId)); }

private:
    UINT m_lastId = 0;
};

class LayoutCommandsOnScreen : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        Global_C::Destroy();
        m_fakes.emplace();
        TheBars() = BarsAndPages{};
        SetBarsPaneServices(std::make_unique<RecordingBars>());
        SetToolsPanelServices(std::make_unique<RecordingToolsPanel>());
        Settings::SetMainHangingsAuto(false);
        Settings::SetAllowAutoPlaceSeriecIntLayout(true);
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        for (CWnd* window : {&m_autoHideFrame, &m_page}) {
            // A test attaches only the window it needs; the other has no handle and must be
            // skipped.
            if (window->GetSafeHwnd() != nullptr)
                window->DestroyWindow();
        }
        SetToolsPanelServices(nullptr);
        SetBarsPaneServices(nullptr);
        Global_C::Destroy();
        m_fakes.reset();
    }

    std::optional<protocolfakes::InstalledFakes> m_fakes;
    CWnd m_autoHideFrame;
    CWnd m_page;
};

TEST_F(LayoutCommandsOnScreen, ADropDownOpensOnlyFromItsButtonAfterAHiddenAutoHideFrameIsShown)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    // Without a main toolbar the command has no button to look for, and the cases below would
    // prove nothing.
    ASSERT_NE(frame->GetMainToolBar(), nullptr);
    ASSERT_TRUE(m_autoHideFrame.Attach(MakeWindow(false)));

    struct Case {
        const char* what;
        UINT command;
        bool hasButton;
        bool autoHide;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"protocols, docked toolbar",
         ID_HANGING_PROTOCOL,
         true,
         false,
         {"find protocols " + std::to_string(ID_HANGING_PROTOCOL), "open, no frame"}},
        {"layouts, toolbar in a hidden auto-hide frame",
         ID_SELECT_VIEWS_LAYOUT,
         true,
         true,
         {"find layouts " + std::to_string(ID_SELECT_VIEWS_LAYOUT), "open, frame shown"}},
        {"no such button", ID_HANGING_PROTOCOL, false, true, {"find protocols " + std::to_string(ID_HANGING_PROTOCOL)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheBars().calls.clear();
        TheBars().hasButton = c.hasButton;
        TheBars().autoHideFrame = c.autoHide ? &m_autoHideFrame : nullptr;
        // Hidden again for each row, since the row before may have shown it; a visible frame can
        // then only be the work of the command.
        m_autoHideFrame.ShowWindow(SW_HIDE);
        RunCommand(*frame, c.command);
        EXPECT_EQ(TheBars().calls, c.calls);
        if (!c.hasButton) {
            // The row without a button does offer an auto-hide frame, so this shows that the frame
            // is left alone when the button search fails.
            EXPECT_EQ(::IsWindowVisible(m_autoHideFrame.GetSafeHwnd()), FALSE) << "nothing is shown";
        }
    }
}

// A refresh needs a page that exists, is visible and is of the switch's kind. The page rows drop
// these conditions one at a time: hidden, the wrong kind for either switch, and absent.
TEST_F(LayoutCommandsOnScreen, TheSwitchesRefreshTheirToolsPageOnlyWhenItIsShownAndOfItsKind)
{
    CMainFrame* frame = LoadMainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    ASSERT_TRUE(m_page.Attach(MakeWindow(true)));
    // Only a starting value: the automatic switch flips it in every row, so it is off after the
    // first and on after the second. The last-protocol switch must refresh either way, as
    // RunCommand does not ask whether it is enabled.
    Settings::SetMainHangingsAuto(true);

    struct Case {
        const char* what;
        bool page;
        bool visible;
        bool protocolTab; // what the page answers to the two tests of its kind
        bool layoutTab;
        bool protocolRefreshed; // by the two protocol switches
        bool layoutRefreshed;   // by the layout switch
    };
    const Case cases[] = {
        {"a shown page of both kinds", true, true, true, true, true, true},
        {"a hidden page", true, false, true, true, false, false},
        {"a shown protocol page", true, true, true, false, true, false},
        {"a shown layout page", true, true, false, true, false, true},
        {"no page", false, true, true, true, false, false},
    };
    struct Switch {
        UINT command;
        const char* refresh;
        bool protocolSwitch;
    };
    // The panel answers the same window for every identifier, so the number in the log is what
    // tells which page a switch asked for: both protocol switches share one page and the layout
    // switch has another.
    const Switch switches[] = {
        {ID_AUTO_HANGING_PROTOCOL, "refresh 131076", true},
        {ID_LAST_HANGING_PROTOCOL, "refresh 131076", true},
        {ID_LAYOUT_CLEAR, "refresh 131074", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TheBars().page = c.page ? &m_page : nullptr;
        m_page.ShowWindow(c.visible ? SW_SHOW : SW_HIDE);
        TheBars().hangingProtocolTab = c.protocolTab;
        TheBars().layoutTab = c.layoutTab;
        for (const Switch& s : switches) {
            SCOPED_TRACE(s.command);
            TheBars().calls.clear();
            RunCommand(*frame, s.command);
            const bool refreshed = s.protocolSwitch ? c.protocolRefreshed : c.layoutRefreshed;
            // The whole log is compared, so a switch must refresh its page exactly once or not at
            // all.
            EXPECT_EQ(TheBars().calls, refreshed ? std::vector<std::string>{s.refresh} : std::vector<std::string>{});
        }
    }
}

}
