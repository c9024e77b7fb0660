// The main frame's cine, subtraction and registration commands routed as menu items route
// them, through the command message and the command-state query, over fake image views that
// keep a cine state and a subtraction state the way the image views do.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "settings/BehaviourSettings.h"
#include "studies/StudiesContainer_C.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/main/IdleCountingApplication.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cinecommands_tests {

using viewfakes::As;
using viewfakes::FakePane;
using viewfakes::FakeWorkingArea;
using viewfakes::Segment;
using viewfakes::SeriesPtr;
using viewfakes::TheWorld;
using viewfakes::View;
using Calls = std::vector<std::string>;

// The cine and subtraction state of a fake image view, as the image views keep them.
struct CineState {
    // Only 1 counts as not playing, both for the view's queries and for Play, so a state made by
    // its first lookup begins stopped and looping.
    int direction = 1; // 0 backward, 1 stopped, 2 forward
    int mode = 0;      // 0 looping, 1 sweeping
    bool subtraction = false;
    std::int32_t maskGroup = -1;
    bool background = false;
    std::optional<std::int32_t> defaultMaskGroup; // none: the object's data has no mask groups
};

// One log serves both views, so a test compares the order of calls across them, and the view's
// name in most entries tells which one acted. The states are keyed by the view's address, not held
// in the view, so a test can set them without going through the view's own methods.
struct CineWorld {
    Calls calls;
    std::map<const View*, CineState> states;
};

// The world outlives each fixture. SetUp assigns a fresh one, since a later fixture's views may
// sit at the same addresses and would otherwise find the state of an earlier test.
CineWorld& Cine()
{
    static CineWorld world;
    return world;
}

// A view that plays cine by the image views' rules: a play in the shown direction does nothing,
// one from the stopped state re-bases the clock first, a running cine is suspended before its
// direction changes. An image view unless told otherwise; a 3D view then.
class CineView final : public View {
public:
    std::uint32_t GetViewType() override
    {
        return imageView ? frames::ToKind(frames::ViewType::Image) : frames::ToKind(frames::ViewType::ThreeD);
    }
    bool IsSubtractionOn() override { return State().subtraction; }
    bool ShowsAnatomicBackground() override { return State().background; }
    void RefreshDisplay(bool full) override { Cine().calls.push_back("refresh " + name + (full ? " fully" : "")); }

    // Both queries answer from the direction alone. As SuspendCine and ResumeCine only log, a
    // suspended cine still reports that it plays, and the direction is the same before and after a
    // suspend and resume pair.
    bool IsCinePlaying() override { return State().direction != 1; }
    bool IsCineRunning() override { return State().direction != 1; }
    void SuspendCine(bool) override { Cine().calls.push_back("suspend " + name); }
    void ResumeCine() override { Cine().calls.push_back("resume " + name); }
    void PlayCineForward(bool) override { Play(2); }
    void PlayCineBackward(bool) override { Play(0); }
    // Stopping here passes true, which the log shows as "to start". From direction 0 the log gets
    // "stop v1 to start" and the direction becomes 1; from direction 1 the call goes on through
    // Play(2) and re-bases first.
    void ToggleCine() override
    {
        if (IsCinePlaying())
            StopCine(true);
        else
            PlayCineForward(false);
    }
    // The adopt flag changes nothing but the logged text. A view that is already stopped logs the
    // stop as well, so an unneeded stop shows up in a test's calls.
    void StopCine(bool adopt) override
    {
        Cine().calls.push_back("stop " + name + (adopt ? " to start" : ""));
        State().direction = 1;
    }
    int GetCineMode() override { return State().mode; }
    void SetCineMode(std::int32_t mode) override
    {
        Cine().calls.push_back("mode " + std::to_string(mode) + " " + name);
        State().mode = mode;
    }
    // An empty answer differs from group 0: it leaves the choice of the group to the caller, and
    // the subtraction test expects the frame to choose 0.
    std::optional<std::int32_t> GetDefaultMaskGroup() override { return State().defaultMaskGroup; }
    // Every argument goes into a single entry, so one string comparison checks them all. For
    // example (true, 3, true, true) logs "subtraction on group 3 with background for the segment".
    // The view's name is left out of the entry.
    void SetSubtractionInScope(bool on, std::int32_t maskGroup, bool background, bool forSegment) override
    {
        Cine().calls.push_back(std::string("subtraction ") + (on ? "on" : "off") + " group " +
                               std::to_string(maskGroup) + (background ? " with" : " without") + " background" +
                               (forSegment ? " for the segment" : ""));
        CineState& state = State();
        state.subtraction = on;
        state.maskGroup = maskGroup;
        state.background = background;
    }
    void SetAnatomicBackgroundInScope(bool on, bool forSegment) override
    {
        Cine().calls.push_back(std::string("background ") + (on ? "on" : "off") +
                               (forSegment ? " for the segment" : ""));
        State().background = on;
    }

private:
    // The map's operator[] makes a default state on first use, so a view needs no registration
    // before it is asked or driven.
    CineState& State() { return Cine().states[this]; }
    // Two entries come from a real change: how the cine was left, then the new direction. From 0
    // to 2 the log reads "suspend v1", "forward v1"; from 1 to 2 it reads "rebase v1", "forward
    // v1". The reference to the state stays valid across SuspendCine, which touches only the log.
    void Play(int direction)
    {
        CineState& state = State();
        // This return comes before any logging, so that repeating the shown direction leaves the
        // log empty, which is what the test of the cine rules compares with.
        if (state.direction == direction)
            return;
        if (state.direction == 1)
            Cine().calls.push_back("rebase " + name);
        else
            SuspendCine(false);
        state.direction = direction;
        Cine().calls.push_back(std::string(direction == 2 ? "forward " : "backward ") + name);
    }
};

// The correlation list: a window the test makes, hidden until shown.
struct CorrelationWorld {
    // Only windows that were really created are counted as made, while destroyed counts each call
    // of DestroyCorrelationList, even for a list whose window has gone by then.
    int made = 0;
    int destroyed = 0;
    bool canMake = true;
    // Window objects stay here after their list is destroyed, until TearDown clears them. A second
    // list therefore cannot get the address of the first, which lets a test tell the old list from
    // the new one by comparing pointers.
    std::vector<std::unique_ptr<CWnd>> windows;
};

CorrelationWorld& Correlations()
{
    static CorrelationWorld world;
    return world;
}

// Stands in for the registration services, so the frame's list commands work on plain popup
// windows whose number and visibility a test can check.
class ListRegistrations final : public RegistrationStandIn {
public:
    CCorrelationListDlg* CreateCorrelationList(CGenericFrameWnd&) override
    {
        if (!Correlations().canMake)
            return nullptr;
        auto window = std::make_unique<CWnd>();
        // The style has no WS_VISIBLE, so the window starts hidden and becomes visible only when
        // somebody shows it. If the creation fails, the unique_ptr frees the object and the count
        // stays as it was.
        if (window->Create(nullptr, L"Correlations", WS_POPUP, RECT{0, 0, 20, 20}, nullptr, 0) == FALSE)
            return nullptr;
        ++Correlations().made;
        Correlations().windows.push_back(std::move(window));
        // The object behind this pointer is a plain CWnd under the list's type. It has to be
        // turned back by GetWindowOf or As before use; no member of the list class itself may be
        // reached through it.
        return As<CCorrelationListDlg>(Correlations().windows.back().get());
    }
    CWnd* GetWindowOf(CCorrelationListDlg& list) override { return As<CWnd>(&list); }
    void DestroyCorrelationList(CCorrelationListDlg* list) override
    {
        ++Correlations().destroyed;
        // The list may arrive after its window was destroyed, as in the test that closes the
        // window first. GetSafeHwnd is null then, and DestroyWindow is left out.
        if (CWnd* window = As<CWnd>(list); window->GetSafeHwnd() != nullptr)
            window->DestroyWindow();
    }
};

const std::string kCineStudy = studytest::kRoot + "174.";

// The main frame (no window) with one pane of the image views v1 and v2, v1 active and showing
// a series of the open study with 12 cine frames.
class CineCommands : public ::testing::Test {
protected:
    // The order matters: the old application state goes first, then the fakes and services are put
    // in place, and only then is the frame built. The views take the frame's address, so it must
    // exist before they are wired. It also exists before the first assertion, because TearDown
    // runs after a failed SetUp too and uses the frame.
    void SetUp() override
    {
        Global_C::Destroy();
        m_fakes.emplace();
        SetRegistrationServices(std::make_unique<ListRegistrations>());
        Cine() = CineWorld{};
        Correlations().canMake = true;
        Correlations().made = Correlations().destroyed = 0;
        m_boxes.emplace();
        RegisterOpenStudies(&m_openStudies);
        viewfakes::ArrangeOnePaneOfTwoViews(area, pane, v1, v2);
        frame.emplace();
        v1.frame = v2.frame = &*frame;
        v1.segment = v2.segment = &segment;
        // More than one frame is what makes the cine commands available; the first test lowers
        // this to 1 to see them disabled.
        v1.frameCount = 12;
        application.m_pMainWnd = &*frame;
        const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(kCineStudy + "1", "Doe^Jane", "P1"), false);
        ASSERT_TRUE(study);
        series = studytest::SampleStore::MakeSeries(study, kCineStudy + "1.1");
        viewfakes::Show(v1, series);
    }
    // Takes things down roughly in reverse. The application drops its pointer before the frame is
    // destroyed, the frame goes before the list windows it may still point to, and the views and
    // the fixture release the series before the studies are removed.
    void TearDown() override
    {
        application.m_pMainWnd = nullptr;
        // The dialog set here is a local of a test. A failed ASSERT leaves that test before it
        // clears the pointer, so it is cleared again while the frame still exists.
        frame->SetPointCorrelationDialog(nullptr);
        frame.reset();
        Correlations().windows.clear();
        v1.series = v2.series = nullptr;
        v1.image = v2.image = nullptr;
        series = nullptr;
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        m_boxes.reset();
        SetRegistrationServices(nullptr);
        m_fakes.reset();
    }

    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // The pair holds whether the item is enabled and then its check mark: State(true, 1) is
    // enabled and checked.
    std::pair<bool, int> Probe(UINT id) { return framestest::CommandState(*frame, id); }
    // Returns the log and leaves it empty, so that each comparison covers only the calls since the
    // previous one.
    static Calls TakeCalls() { return std::exchange(Cine().calls, {}); }
    // Gives the same entry the view itself uses, so a value set here is what the view answers
    // next.
    CineState& StateOf(View& view) { return Cine().states[&view]; }

    // The optionals let SetUp choose the moment of construction, after the old application state
    // is gone, and let TearDown end each object at a set point instead of in member order.
    std::optional<viewfakes::FakeServices> m_fakes;
    std::optional<framestest::MessageBoxRecorder> m_boxes;
    framestest::StateOpenStudies m_openStudies;
    framestest::IdleCountingApplication application{L"Cine Commands"};
    FakeWorkingArea area;
    FakePane pane;
    Segment segment;
    CineView v1, v2;
    SeriesPtr series;
    std::optional<CMainFrame> frame;
};

using State = std::pair<bool, int>;

const UINT kCineCommands[] = {ID_CINE_FORWARD, ID_CINE_BACKWARD, ID_CINE_START_STOP,
                              ID_CINE_STOP,    ID_CINE_LOOPING,  ID_CINE_SWEEPING};

TEST_F(CineCommands, CineCommandsAreEnabledOnlyForAnImageViewThatCanPlay)
{
    enum class Active { MultiFrame, SingleFrame, WithoutSeries, NotAnImageView, None };
    const struct {
        const char* what;
        Active active;
        bool enabled;
    } cases[] = {
        {"an image view of 12 frames", Active::MultiFrame, true},
        {"a single frame", Active::SingleFrame, false},
        {"an image view showing nothing", Active::WithoutSeries, false},
        {"a 3D view", Active::NotAnImageView, false},
        {"no active view", Active::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the frame count, the series, the kind of view and the selection anew, so
        // nothing is carried over from the case before and exactly one condition is missing in
        // each disabled case.
        v1.frameCount = c.active == Active::SingleFrame ? 1 : 12;
        viewfakes::Show(v1, c.active == Active::WithoutSeries ? nullptr : series);
        v1.imageView = c.active != Active::NotAnImageView;
        pane.selected = c.active == Active::None ? -1 : 0;
        for (UINT id : kCineCommands) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Probe(id).first, c.enabled);
        }
    }
}

TEST_F(CineCommands, EachCineCommandDrivesTheActiveImageViewsCineByTheViewsRules)
{
    const struct {
        const char* what;
        int direction; // before the command
        UINT command;
        int after;
        Calls calls;
    } cases[] = {
        {"forward from stopped re-bases the clock", 1, ID_CINE_FORWARD, 2, {"rebase v1", "forward v1"}},
        {"forward while playing forward changes nothing", 2, ID_CINE_FORWARD, 2, {}},
        {"forward while playing backward reverses without re-basing",
         0,
         ID_CINE_FORWARD,
         2,
         {"suspend v1", "forward v1"}},
        {"backward while playing forward", 2, ID_CINE_BACKWARD, 0, {"suspend v1", "backward v1"}},
        {"start/stop on a stopped view plays forward", 1, ID_CINE_START_STOP, 2, {"rebase v1", "forward v1"}},
        {"start/stop on a playing view stops it at the start", 0, ID_CINE_START_STOP, 1, {"stop v1 to start"}},
        {"stop returns to the start", 2, ID_CINE_STOP, 1, {"stop v1 to start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The direction is written straight into the state, not reached by playing, so the log
        // holds only what the command causes. The expected entries name v1 because it is the
        // pane's active view.
        StateOf(v1).direction = c.direction;
        TakeCalls();
        Command(c.command);
        EXPECT_EQ(TakeCalls(), c.calls);
        EXPECT_EQ(StateOf(v1).direction, c.after);
    }
}

TEST_F(CineCommands, LoopingAndSweepingSetTheCineModeAndCheckTheOneInUse)
{
    // Mode 0 is the default of a new state, so looping is checked before any command has run.
    EXPECT_EQ(Probe(ID_CINE_LOOPING), State(true, 1));
    EXPECT_EQ(Probe(ID_CINE_SWEEPING), State(true, 0));
    Command(ID_CINE_SWEEPING);
    EXPECT_EQ(TakeCalls(), Calls{"mode 1 v1"});
    EXPECT_EQ(Probe(ID_CINE_LOOPING), State(true, 0));
    EXPECT_EQ(Probe(ID_CINE_SWEEPING), State(true, 1));
    Command(ID_CINE_LOOPING);
    EXPECT_EQ(TakeCalls(), Calls{"mode 0 v1"});

    // Without an image view nothing is asked or changed, and nothing is checked.
    v1.imageView = false;
    for (UINT id : kCineCommands)
        Command(id);
    // All six commands were run although they are disabled, so the handlers themselves have to
    // leave such a view alone. The mode is still 0 here, yet looping is not checked in the next
    // line: the mark needs an image view as well as the mode.
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(Probe(ID_CINE_LOOPING), State(false, 0));
}

TEST_F(CineCommands, SubtractionGoesOnWithTheDefaultMaskGroupOrGroupZeroAndOffAgainWithCineSuspended)
{
    framestest::NotificationRecorder<NotificationCode::SubtractionChanged> announced;
    // The switch lives in the settings, outside the fixture, so it is given a known value before
    // the calls that depend on it are compared.
    Settings::SetAnatomicBackgroundInDSA(false);
    StateOf(v1).direction = 2;

    EXPECT_EQ(Probe(ID_IMAGE_DSA), State(true, 0));
    Command(ID_IMAGE_DSA);
    // The order is part of the expectation: the running cine is suspended before subtraction
    // changes and resumed only after the full refresh.
    EXPECT_EQ(TakeCalls(), (Calls{"suspend v1", "subtraction on group 0 without background for the segment",
                                  "refresh v1 fully", "resume v1"}))
        << "an object without mask groups takes group 0";
    EXPECT_EQ(Probe(ID_IMAGE_DSA), State(true, 1));
    EXPECT_EQ(announced.received.size(), 1u);

    Command(ID_IMAGE_DSA);
    EXPECT_EQ(TakeCalls(), (Calls{"suspend v1", "subtraction off group 0 without background for the segment",
                                  "refresh v1 fully", "resume v1"}));
    EXPECT_EQ(Probe(ID_IMAGE_DSA), State(true, 0));
    EXPECT_EQ(announced.received.size(), 2u);

    // With mask groups the series' default one; the stored background switch goes along; a
    // stopped cine is neither suspended nor resumed.
    StateOf(v1).direction = 1;
    StateOf(v1).defaultMaskGroup = 3;
    Settings::SetAnatomicBackgroundInDSA(true);
    Command(ID_IMAGE_DSA);
    EXPECT_EQ(TakeCalls(), (Calls{"subtraction on group 3 with background for the segment", "refresh v1 fully"}));

    // A view without series switches off, whatever it had.
    StateOf(v1).subtraction = false;
    // Subtraction was just set to off, so a plain toggle would switch it on. The expected call is
    // off all the same, and with group 0, although the view's default mask group is still 3.
    viewfakes::Show(v1, nullptr);
    Command(ID_IMAGE_DSA);
    EXPECT_EQ(TakeCalls(), (Calls{"subtraction off group 0 with background for the segment", "refresh v1 fully"}));

    // Not an image view: disabled, and the command does nothing.
    v1.imageView = false;
    EXPECT_EQ(Probe(ID_IMAGE_DSA), State(false, 0));
    Command(ID_IMAGE_DSA);
    EXPECT_EQ(TakeCalls(), Calls{});
    // Four announcements for four commands that reached an image view: on, off, on with group 3,
    // and off without a series. The command on the 3D view added none.
    EXPECT_EQ(announced.received.size(), 4u);
}

TEST_F(CineCommands, TheAnatomicBackgroundNeedsSubtractionAndIsStoredAsItIsSwitched)
{
    EXPECT_EQ(Probe(ID_IMAGE_DSA_ABG), State(false, 0)) << "disabled while subtraction is off";
    StateOf(v1).subtraction = true;
    StateOf(v1).background = true;
    // Direction 0 is a running cine too, so the suspend and resume pair is expected here as it is
    // when playing forward.
    StateOf(v1).direction = 0;
    EXPECT_EQ(Probe(ID_IMAGE_DSA_ABG), State(true, 1));

    Command(ID_IMAGE_DSA_ABG);
    EXPECT_EQ(TakeCalls(), (Calls{"suspend v1", "background off for the segment", "resume v1"}));
    // The value stored is the new one: the background went from on to off, so the setting is
    // false. Unlike the subtraction command, this one is expected to log no refresh.
    EXPECT_FALSE(Settings::GetAnatomicBackgroundInDSA());
    EXPECT_EQ(Probe(ID_IMAGE_DSA_ABG), State(true, 0));

    Command(ID_IMAGE_DSA_ABG);
    EXPECT_EQ(TakeCalls(), (Calls{"suspend v1", "background on for the segment", "resume v1"}));
    EXPECT_TRUE(Settings::GetAnatomicBackgroundInDSA());
}

TEST_F(CineCommands, TheCorrelationListIsMadeOnceShownAndMadeAgainWhenItsWindowWent)
{
    EXPECT_EQ(Probe(ID_CORRELATIONS), State(true, 0));
    Command(ID_CORRELATIONS);
    ASSERT_EQ(Correlations().made, 1);
    CCorrelationListDlg* list = frame->GetCorrelationListDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(As<CWnd>(list)->IsWindowVisible());
    EXPECT_EQ(Probe(ID_CORRELATIONS), State(true, 1));

    // Shown already: nothing is made again (the list staying open warns nobody).
    Command(ID_CORRELATIONS);
    EXPECT_EQ(Correlations().made, 1);
    EXPECT_TRUE(m_boxes->boxes.empty());
    EXPECT_FALSE(frame->WarnIfCorrelationDialogOpen()) << "closing, options and touch mode go on under the list";
    EXPECT_TRUE(m_boxes->boxes.empty());

    // Hidden: shown again.
    As<CWnd>(list)->ShowWindow(SW_HIDE);
    // The mark follows the window's visibility and not the list's existence: the list is still
    // there, only hidden.
    EXPECT_EQ(Probe(ID_CORRELATIONS), State(true, 0));
    Command(ID_CORRELATIONS);
    EXPECT_EQ(Correlations().made, 1);
    EXPECT_TRUE(As<CWnd>(list)->IsWindowVisible());

    // Its window gone: the old object goes and a new list is made.
    As<CWnd>(list)->DestroyWindow();
    Command(ID_CORRELATIONS);
    // The list object is handed back once although its window was already destroyed, and the fake
    // counts that call before it looks at the handle.
    EXPECT_EQ(Correlations().destroyed, 1);
    EXPECT_EQ(Correlations().made, 2);
    EXPECT_NE(frame->GetCorrelationListDialog(), list);

    // One that cannot be made leaves no list behind.
    As<CWnd>(frame->GetCorrelationListDialog())->DestroyWindow();
    Correlations().canMake = false;
    Command(ID_CORRELATIONS);
    EXPECT_EQ(frame->GetCorrelationListDialog(), nullptr);
    // A failed creation does not disable the command, so it can be tried again; what disables it
    // is having no study open.
    EXPECT_EQ(Probe(ID_CORRELATIONS), State(true, 0));

    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    EXPECT_EQ(Probe(ID_CORRELATIONS), State(false, 0)) << "no study open";
}

TEST_F(CineCommands, WhileACorrelationDefinitionCollectsPointsTheListIsNotShown)
{
    CDialog definition;
    // Create is qualified because CDialog declares its own overloads, which hide the window one.
    // WS_VISIBLE matters: the frame gives way only to a definition dialog that can be seen.
    ASSERT_TRUE(definition.CWnd::Create(nullptr, L"Definition", WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20}, nullptr, 0));
    frame->SetPointCorrelationDialog(&definition);
    Command(ID_CORRELATIONS);
    EXPECT_EQ(Correlations().made, 0);
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    EXPECT_EQ(m_boxes->boxes[0].text, LoadStringText(IDS_PLS_CLOSE_CORREL_DLG));
    // The mask keeps just the icon bits, so the check does not depend on which buttons the box
    // has.
    EXPECT_EQ(m_boxes->boxes[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

    // Hidden, it stops nothing.
    definition.ShowWindow(SW_HIDE);
    Command(ID_CORRELATIONS);
    EXPECT_EQ(Correlations().made, 1);
    EXPECT_EQ(m_boxes->boxes.size(), 1u);
    frame->SetPointCorrelationDialog(nullptr);
    definition.DestroyWindow();
}

TEST_F(CineCommands, TheManualRegistrationToolNeedsARegistrationBeingEditedAndASeries)
{
    EXPECT_EQ(Probe(ID_EDIT_MANUAL_REGISTRATION), State(false, 0)) << "no registration edited, whatever the studies";
    Global_C::Instance().SetManualRegistrationActive(true);
    EXPECT_EQ(Probe(ID_EDIT_MANUAL_REGISTRATION), State(true, 0));

    Command(ID_EDIT_MANUAL_REGISTRATION);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_MANUAL_REGISTRATION_COMBINE);
    EXPECT_EQ(Probe(ID_EDIT_MANUAL_REGISTRATION), State(true, 1));
    // One above the tool's mode is its drag state, and the command treats both as the tool being
    // on: the item stays checked, and pressing it from the drag state returns to mode 0.
    frame->SetFrameViewMode(frames::VM_MANUAL_REGISTRATION_COMBINE + 1);
    EXPECT_EQ(Probe(ID_EDIT_MANUAL_REGISTRATION), State(true, 1)) << "checked during its drag";
    Command(ID_EDIT_MANUAL_REGISTRATION);
    EXPECT_EQ(frame->GetViewMode(), 0) << "the second press ends the tool";

    // Without a series open nothing changes.
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    Command(ID_EDIT_MANUAL_REGISTRATION);
    // The registration is still marked as being edited at this point, so it is the missing series
    // alone that keeps the tool from starting.
    EXPECT_EQ(frame->GetViewMode(), 0);
    Global_C::Instance().SetManualRegistrationActive(false);
}

}
