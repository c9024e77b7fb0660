// The main frame's view-tool commands routed as menu items route them, through the command
// message and the command-state query: the tool buttons with their guards and their enabled and
// checked states, the shutters, and resetting, clearing and inverting a view, over fake views and
// panes and the open studies of the application state.
#include "app/core/CQuenryApp.h"
#include "app/core/OpenStudies.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/SectionViews.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageQueue.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/main/IdleCountingApplication.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace viewtoolcommands_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

using Calls = std::vector<std::string>;

// What the fake views answer beyond the shared fakes, and the calls made of them in order.
struct ToolWorld {
    // Calls pile up here in the order they were made, across views and panes alike, until
    // TakeCalls drains them.
    Calls calls;
    // The lookup in IsActionAvailable creates a missing entry as an empty set, so a view that no
    // test has set up offers no tool.
    std::map<const View*, std::set<int>> offered; // the tools each view offers while a study is open
    std::map<const View*, int> shutterKind;       // 0 none, 1 rectangle, 2 ellipse, others
    std::map<const View*, bool> sectionImage;     // the section views, with their computed image
    std::set<const View*> reprojections;
    // A view without an entry reads as 0, the status that the reset table labels "nothing to load"
    // and expects to leave the command enabled.
    std::map<const View*, int> loadStatus;
    std::set<const View*> contentUnavailable;
    std::map<const View*, bool> inverted;
};

// One world is shared by the whole process, because the fakes have no pointer to the fixture.
// SetUp assigns a fresh ToolWorld, which keeps one test's entries, keyed by view address, from
// reaching the next.
ToolWorld& Tools()
{
    static ToolWorld world;
    return world;
}

std::string NameOf(IFrameView& view)
{
    return As<View>(&view)->name;
}

// A view as the view tools see it: tools are offered only while a study is open (as the base
// view does), and its invalidations, resets, inversions and shutters are recorded.
class ToolView final : public View {
public:
    bool IsActionAvailable(int mode) override
    {
        // A study without series counts as open here, so in that world an offered tool is still
        // available. With no study the answer is false whatever the offered set holds.
        return CQuenryApp::HasOpenStudies(true) && Tools().offered[this].count(mode) != 0;
    }
    void Invalidate(BOOL erase) override
    {
        // The suffix tells the two kinds of repaint apart: "invalidate v1" means FALSE was passed,
        // "invalidate v1 erasing" means anything else.
        Tools().calls.push_back("invalidate " + name + (erase != FALSE ? " erasing" : ""));
    }
    void ResetViewInScope(bool toScope) override
    {
        Tools().calls.push_back("reset " + name + (toScope ? " over its scope" : ""));
    }
    int GetLoadStatus() override { return Tools().loadStatus[this]; }
    bool IsContentUnavailable() override { return Tools().contentUnavailable.count(this) != 0; }
    bool IsInverted() override { return Tools().inverted[this]; }
    // The new state is stored as well as logged, so the next IsInverted sees it and a second press
    // of the command can ask for the opposite. The second argument is not recorded.
    void SetInvert(bool invert, bool) override
    {
        Tools().calls.push_back("invert " + name + (invert ? " on" : " off"));
        Tools().inverted[this] = invert;
    }
    bool HasShutter() override
    {
        // Kinds other than 1 and 2, such as 3 or -1, count as no shutter, which lets a test check
        // that the delete command ignores them.
        const int kind = Tools().shutterKind[this];
        return kind == 1 || kind == 2;
    }
    // Records the frame's mode at the time too: a shutter button removes the old shutter before
    // it chooses its tool.
    void DeleteShutter() override
    {
        // Logged before the kind is set to 0 below, since the text carries the kind being removed.
        // It reads the mode through the view's frame pointer, which SetUp has to have set.
        Tools().calls.push_back("delete shutter " + std::to_string(Tools().shutterKind[this]) + " of " + name +
                                " in mode " + std::to_string(frame->GetViewMode()));
        Tools().shutterKind[this] = 0;
    }
};

class ToolSectionViews final : public SectionViewStandIn {
public:
    CSectionView* AsSectionView(IFrameView& view) override
    {
        // Having a key in sectionImage makes a view a section view; the value says only whether
        // its image is computed. The test is count rather than operator[], because operator[]
        // would insert the key and turn the view into a section view by asking.
        return Tools().sectionImage.count(As<View>(&view)) != 0 ? As<CSectionView>(&view) : nullptr;
    }
    bool HasSectionImage(CSectionView& view) override { return Tools().sectionImage[As<View>(&view)]; }
    CReprojectionView* AsReprojectionView(IFrameView& view) override
    {
        return Tools().reprojections.count(As<View>(&view)) != 0 ? As<CReprojectionView>(&view) : nullptr;
    }
};

// A pane whose emptying is recorded with the calls.
class ToolPane final : public FakePane {
public:
    // A pane has no name of its own, so it is logged under its first view, and it must hold at
    // least one view when this runs. The views stay in place; nothing is really emptied.
    void ClearAllViews() override { Tools().calls.push_back("clear all of " + NameOf(*views.front()) + "'s pane"); }
};

// Prefix of the identifiers used here: OpenStudy appends "1" for the study and "1.1" for its
// series.
const std::string kToolStudy = studytest::kRoot + "113.";

// The main frame (no window) with two panes of two views over the fakes; v1, an image view
// showing a series of the open study, is the active view.
class ViewToolCommands : public ::testing::Test {
protected:
    // The steps depend on each other: the fakes and the tool world come before the frame, the
    // frame before the views can point to it, and the open study before v1 can show its series.
    void SetUp() override
    {
        Global_C::Destroy();
        m_fakes.emplace();
        SetSectionViewServices(std::make_unique<ToolSectionViews>());
        Tools() = ToolWorld{};
        RegisterOpenStudies(&m_openStudies);
        area.panes = {&pane, &otherPane};
        TheWorld().areas = {&area};
        pane.views = viewfakes::Cells({&v1, &v2});
        otherPane.views = viewfakes::Cells({&v3});
        // Index of the selected cell, here v1. The tests set it to -1 to have no active view.
        pane.selected = 0;
        const char* names[] = {"v1", "v2", "v3"};
        View* views[] = {&v1, &v2, &v3};
        for (int i = 0; i < 3; ++i) {
            views[i]->name = names[i];
            // v1 and v2 sit side by side in the first pane and v3 is alone in the second. The
            // single segment is shared by all three, so setting its linkedPair affects v1 and v2
            // together.
            views[i]->pane = i < 2 ? &pane : &otherPane;
            views[i]->segment = &segment;
        }
        frame.emplace();
        for (View* view : views)
            view->frame = &*frame;
        // The application now holds a plain pointer to the frame, which TearDown clears before it
        // destroys the frame.
        application.m_pMainWnd = &*frame;
        OpenStudy(true);
        Show(v1, series);
        // The reset goes out posted; it reaches this thread through its delivery window.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    // Undoes SetUp so that nothing is left pointing at something already gone: the application
    // lets go of the frame before the frame dies, and the views and the fixture drop the series
    // before the studies are removed and the global state is destroyed.
    void TearDown() override
    {
        // Unbinds only what SetUp managed to bind.
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
        application.m_pMainWnd = nullptr;
        frame.reset();
        v1.series = v2.series = v3.series = nullptr;
        v1.image = v2.image = v3.image = nullptr;
        series = nullptr;
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        SetSectionViewServices(nullptr);
        m_fakes.reset();
    }

    // Opens the one study, with a series or without; no study at all with `withSeries` unset
    // after CloseStudies.
    void OpenStudy(bool withSeries)
    {
        // Closing first keeps at most one study open and lets a test call this repeatedly with the
        // same identifiers. The views are not touched: they go on showing what they were last
        // given until Show is called again.
        CloseStudies();
        const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(
            studytest::MakeRecord(kToolStudy + "1", "Doe^Jane", "P1"), false);
        ASSERT_TRUE(study);
        if (withSeries)
            series = studytest::SampleStore::MakeSeries(study, kToolStudy + "1.1");
    }
    static void CloseStudies() { Global_C::Instance().GetOpenStudies().RemoveAllStudies(); }

    // The command routed to its handler; the command message would first ask the update rule,
    // and the handlers keep their own guards for callers that do not.
    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // Takes the full route of a menu command through OnCmdMsg, in contrast to Command, which goes
    // straight to the handler.
    void Send(UINT id) { frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    // The update rule's answer to the command-state query: enabled, and the check mark (-1 when
    // the rule left it alone).
    std::pair<bool, int> Probe(UINT id)
    {
        // Notes which setters the rule called and passes each call on to the base class, so that
        // IsEnabled and GetCheck return what the rule chose.
        class StateProbe final : public CTCmdUI {
        public:
            void Enable(BOOL on) override
            {
                enableSet = true;
                CTCmdUI::Enable(on);
            }
            void SetCheck(int check) override
            {
                // Tells SetCheck(0) from no call at all: the first makes Probe return 0, the
                // second -1.
                checkSet = true;
                CTCmdUI::SetCheck(check);
            }
            bool enableSet = false;
            bool checkSet = false;
        };
        StateProbe probe;
        LRESULT result = 0;
        // The probe's address travels in the message's LPARAM. The probe lives on the stack, which
        // is enough because OnWndMsg handles the message before it returns. FALSE would mean that
        // the frame has no handler for the query.
        EXPECT_NE(frame->OnWndMsg(frames::WM_QUERY_COMMAND_STATE, id, reinterpret_cast<LPARAM>(&probe), &result),
                  FALSE);
        // Without this check a command lacking a rule would pass for one whose rule left the
        // default state.
        EXPECT_TRUE(probe.enableSet) << id << " has an update rule";
        return {probe.IsEnabled(), probe.checkSet ? probe.GetCheck() : -1};
    }
    // Hands over the log and leaves it empty, so each comparison covers only the calls made since
    // the previous one.
    Calls TakeCalls() { return std::exchange(Tools().calls, {}); }
    // The frame's mode as a view's drag or button action leaves it.
    void SetModes(int mode, int lastMode)
    {
        frame->SetFrameViewMode(mode);
        frame->SetLastViewMode(lastMode);
    }

    // Optional, like the frame below, so that SetUp and TearDown decide when it is created and
    // destroyed instead of the order of the members.
    std::optional<FakeServices> m_fakes;
    framestest::StateOpenStudies m_openStudies;
    framestest::IdleCountingApplication application{L"View Tool Commands"};
    FakeWorkingArea area;
    ToolPane pane, otherPane;
    Segment segment;
    ToolView v1, v2, v3;
    SeriesPtr series;
    std::optional<CMainFrame> frame;

private:
    bool m_bound = false;
};

using State = std::pair<bool, int>;

struct ToolButton {
    UINT id;
    int tool;
};

// Buttons that do no more than switch a mode on and off. The shutter buttons are missing because
// they also remove an existing shutter, and have tests of their own.
const ToolButton kPlainToolButtons[] = {
    {ID_POINT_SEL, frames::VM_POINT_SELECTION},
    {ID_PAN_IMG, frames::VM_MOVE},
    {ID_ROTATE, frames::VM_ROTATE},
    {ID_A_ZOOM_IMG, frames::VM_ZOOM},
    {ID_ZOOM_RECT, frames::VM_ZOOM_RECT},
    {ID_GRAY_MODE, frames::VM_GRAY},
    {ID_GRAY_RECT, frames::VM_GRAY_RECT},
    {ID_SECT_PLANE_MOVE, frames::VM_SECT_PLANE_MOVE},
    {ID_MAGNIFY, frames::VM_MAGNIFY},
    {ID_STACK, frames::VM_STACK},
};

// Runs each of the ten buttons through four worlds and compares two separate rules: the update
// rule, which mostly asks what the view offers, and the handler's guard, which asks for an open
// series. They can disagree. With a study without series, ID_PAN_IMG is enabled, yet its handler
// leaves the mode at 0; with a series and no offer it is disabled, yet the handler switches to
// VM_MOVE.
TEST_F(ViewToolCommands, EachToolButtonIsEnabledByItsRuleAndSwitchesItsToolOnlyWhenItsGuardHolds)
{
    // The buttons enabled by an open series whatever the view offers, and the one without guard.
    const std::set<UINT> enabledBySeries = {ID_POINT_SEL, ID_ZOOM_RECT, ID_SECT_PLANE_MOVE};
    const struct {
        const char* what;
        bool study;
        bool withSeries;
        bool offered;
    } worlds[] = {
        {"a series open, the view offers the tool", true, true, true},
        {"a series open, the view does not offer it", true, true, false},
        {"a study without series, the view would offer it", true, false, true},
        {"no study, the view would offer it", false, false, true},
    };
    for (const auto& world : worlds) {
        if (world.study)
            OpenStudy(world.withSeries);
        else
            CloseStudies();
        for (const ToolButton& button : kPlainToolButtons) {
            SCOPED_TRACE(std::string(world.what) + ", command " + std::to_string(button.id));
            // Offers just the tool of the button under test, so a rule that asked about a
            // different tool would fail.
            Tools().offered[&v1] = world.offered ? std::set<int>{button.tool} : std::set<int>{};
            // The buttons toggle, so a mode left by the previous round could make the press switch
            // the tool off.
            SetModes(0, 0);
            // Repeats the condition of ToolView::IsActionAvailable: an offer counts only while a
            // study is open, with or without series.
            const bool offered = world.offered && world.study;
            const bool enabled = enabledBySeries.count(button.id) != 0 ? world.withSeries : offered;
            EXPECT_EQ(Probe(button.id), State(enabled, 0));
            Command(button.id);
            // The magnifier's handler has no guard, so it switches the mode even with no study
            // open, where its button is disabled.
            const bool guarded = button.id != ID_MAGNIFY;
            const int expected = !guarded || world.withSeries ? button.tool : 0;
            EXPECT_EQ(frame->GetViewMode(), expected);
            if (expected != 0) {
                EXPECT_EQ(Probe(button.id).second, 1) << "checked while its tool is on";
            }
        }
    }
}

// Follows the mode through presses and drags. A tool's drag has a mode of its own, such as
// VM_ACTIVE_ZOOM for VM_ZOOM, and the zoom button has to treat both as its tool being on, or a
// press during the drag would switch the tool on again instead of off.
TEST_F(ViewToolCommands, AToolButtonSwitchesItsToolOffAlsoDuringItsDragAndShowsTheEffectiveTool)
{
    Tools().offered[&v1] = {frames::VM_ZOOM, frames::VM_MOVE};
    Command(ID_A_ZOOM_IMG);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_ZOOM);
    Command(ID_A_ZOOM_IMG);
    EXPECT_EQ(frame->GetViewMode(), 0) << "pressed twice";

    SetModes(frames::VM_ACTIVE_ZOOM, 0);
    EXPECT_EQ(Probe(ID_A_ZOOM_IMG), State(true, 1)) << "checked during its drag";
    Command(ID_A_ZOOM_IMG);
    EXPECT_EQ(frame->GetViewMode(), 0) << "pressed during the zoom drag";

    // One tool replaces another.
    Command(ID_PAN_IMG);
    Command(ID_A_ZOOM_IMG);
    EXPECT_EQ(frame->GetViewMode(), frames::VM_ZOOM);
    // The replaced tool loses its check mark but stays enabled, since the view still offers it.
    EXPECT_EQ(Probe(ID_PAN_IMG), State(true, 0));

    // While a view runs a button action of its own, the tool in effect is the last mode.
    SetModes(frames::VM_BUTTON, frames::VM_MOVE);
    EXPECT_EQ(Probe(ID_PAN_IMG), State(true, 1));
    EXPECT_EQ(Probe(ID_A_ZOOM_IMG), State(true, 0));
}

TEST_F(ViewToolCommands, TheStackButtonStaysEnabledWhileTheStackToolIsInEffect)
{
    // With nothing offered, whatever enables the button below can only come from the mode.
    Tools().offered[&v1] = {};
    EXPECT_EQ(Probe(ID_STACK), State(false, 0));
    SetModes(frames::VM_STACK, 0);
    EXPECT_EQ(Probe(ID_STACK), State(true, 1)) << "on a view that does not offer it";
    Command(ID_STACK);
    EXPECT_EQ(frame->GetViewMode(), 0) << "and it switches the tool off";
    // The exception that enables the button covers VM_STACK alone. During the drag the check mark
    // stays, but the enabled state falls back to the view's offer, which is empty, hence false
    // with 1.
    SetModes(frames::VM_ACTIVE_STACK, 0);
    EXPECT_EQ(Probe(ID_STACK), State(false, 1)) << "its drag is not the tool itself";
}

// Each row gives a kind of active view, a mode and the expected state of both buttons. The numbers
// are modes as the rows name them: 34 and 35 are the rectangle tool and its drawing, 36 and 37 the
// same for the ellipse. A tool in effect enables its own button only: with cine playing and mode
// 34 the rectangle button is enabled and checked while the ellipse stays disabled. Drawing differs
// between the two: mode 37 checks the ellipse button, mode 35 leaves the rectangle unchecked.
// Without a study both are disabled and unchecked, even in mode 36.
TEST_F(ViewToolCommands, TheShutterButtonsNeedAViewThatTakesAShutterUnlessTheirToolIsInEffect)
{
    enum class Active { ImageView, ImageViewWithoutSeries, SectionWithImage, SectionWithoutImage, Rendering, None };
    const struct {
        const char* what;
        Active active;
        bool cine;
        int mode;
        bool study;
        State rectangle;
        State ellipse;
    } cases[] = {
        {"image view", Active::ImageView, false, 0, true, {true, 0}, {true, 0}},
        {"image view playing cine", Active::ImageView, true, 0, true, {false, 0}, {false, 0}},
        {"cine, the rectangle tool in effect", Active::ImageView, true, 34, true, {true, 1}, {false, 0}},
        {"cine, the rectangle being drawn", Active::ImageView, true, 35, true, {false, 0}, {false, 0}},
        {"image view, the ellipse being drawn", Active::ImageView, false, 37, true, {true, 0}, {true, 1}},
        {"image view without series", Active::ImageViewWithoutSeries, false, 0, true, {false, 0}, {false, 0}},
        {"section view with its image", Active::SectionWithImage, false, 0, true, {true, 0}, {true, 0}},
        {"section view without image", Active::SectionWithoutImage, false, 0, true, {false, 0}, {false, 0}},
        {"3D view", Active::Rendering, false, 0, true, {false, 0}, {false, 0}},
        {"3D view, the ellipse tool in effect", Active::Rendering, false, 36, true, {false, 0}, {true, 1}},
        {"no active view", Active::None, false, 0, true, {false, 0}, {false, 0}},
        {"no study, the ellipse tool in effect", Active::ImageView, false, 36, false, {false, 0}, {false, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(v1, c.active == Active::ImageViewWithoutSeries ? nullptr : series);
        v1.imageView = c.active == Active::ImageView || c.active == Active::ImageViewWithoutSeries;
        v1.rendering = c.active == Active::Rendering;
        // Cleared for each row, because a key left over from a section row would keep v1 a section
        // view in the rows after it.
        Tools().sectionImage.clear();
        if (c.active == Active::SectionWithImage || c.active == Active::SectionWithoutImage)
            Tools().sectionImage[&v1] = c.active == Active::SectionWithImage;
        v1.cinePlaying = c.cine;
        pane.selected = c.active == Active::None ? -1 : 0;
        if (c.study)
            OpenStudy(true);
        else
            CloseStudies();
        SetModes(c.mode, 0);
        EXPECT_EQ(Probe(ID_SHUTTER_RECTANGLE), c.rectangle);
        EXPECT_EQ(Probe(ID_SHUTTER_ELLIPSE), c.ellipse);
    }
}

// The mode recorded with the deletion proves the order: "in mode 0" means that the old shutter
// went while no tool was chosen yet.
TEST_F(ViewToolCommands, AShutterButtonRemovesTheViewsShutterBeforeChoosingItsTool)
{
    Tools().shutterKind[&v1] = 1;
    Command(ID_SHUTTER_ELLIPSE);
    EXPECT_EQ(TakeCalls(), Calls{"delete shutter 1 of v1 in mode 0"}) << "the rectangle goes first";
    EXPECT_EQ(frame->GetViewMode(), frames::VM_SHUTTER_ELLIPSE);
    // The fake set the kind to 0 on the first press, so this press finds nothing to delete and
    // merely switches the tool off.
    Command(ID_SHUTTER_ELLIPSE);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no shutter left to remove";
    EXPECT_EQ(frame->GetViewMode(), 0);

    // Without an active view nothing happens, not even the frame's mode.
    pane.selected = -1;
    Command(ID_SHUTTER_RECTANGLE);
    EXPECT_EQ(frame->GetViewMode(), 0);
}

// The command is enabled for kinds 1 and 2 and needs both an open study and an active view. The
// rule never sets a check mark, which is why the expected value is -1.
TEST_F(ViewToolCommands, DeletingAShutterNeedsARectangleOrEllipseAndRepaintsWithoutErasing)
{
    const struct {
        int kind;
        bool enabled;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {-1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Tools().shutterKind[&v1] = c.kind;
        EXPECT_EQ(Probe(ID_DELETE_SHUTTER), State(c.enabled, -1));
    }
    // The kind stays at 2 through the next two probes, so their refusal comes from the missing
    // study and the missing active view, not from a missing shutter.
    Tools().shutterKind[&v1] = 2;
    CloseStudies();
    EXPECT_EQ(Probe(ID_DELETE_SHUTTER).first, false) << "no study open";
    OpenStudy(true);
    pane.selected = -1;
    EXPECT_EQ(Probe(ID_DELETE_SHUTTER).first, false) << "no active view";
    Command(ID_DELETE_SHUTTER);
    EXPECT_EQ(TakeCalls(), Calls{});

    pane.selected = 0;
    Command(ID_DELETE_SHUTTER);
    // The bare "invalidate v1" shows that the repaint does not erase. The extra parentheses around
    // the list keep its comma from splitting the macro's arguments.
    EXPECT_EQ(TakeCalls(), (Calls{"delete shutter 2 of v1 in mode 0", "invalidate v1"}));
    EXPECT_EQ(Probe(ID_DELETE_SHUTTER).first, false);
}

// Of the load statuses tried, only 3 blocks the command; 0, 1 and 2 allow it, so a failed load can
// still be reset. A view of series objects must show a series or at least an image, while another
// kind of view is accepted showing nothing.
TEST_F(ViewToolCommands, ResetIsEnabledForAViewShowingWhatItHasLoaded)
{
    enum class Shows { Series, ImageOnly, Nothing };
    const struct {
        const char* what;
        bool study;
        int loadStatus;
        bool unavailable;
        bool seriesView;
        Shows shows;
        bool enabled;
    } cases[] = {
        {"a loaded series", true, 1, false, true, Shows::Series, true},
        {"nothing to load", true, 0, false, true, Shows::Series, true},
        {"a failed load", true, 2, false, true, Shows::Series, true},
        {"still loading", true, 3, false, true, Shows::Series, false},
        {"content unavailable", true, 1, true, true, Shows::Series, false},
        {"an image without series", true, 1, false, true, Shows::ImageOnly, true},
        {"a view of series objects showing nothing", true, 1, false, true, Shows::Nothing, false},
        {"another kind of view", true, 1, false, false, Shows::Nothing, true},
        {"no study", false, 1, false, true, Shows::Series, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.study)
            OpenStudy(true);
        else
            CloseStudies();
        Show(v1, c.shows == Shows::Nothing ? nullptr : series);
        // Show has given v1 both a series and its image; taking the series away again leaves the
        // image alone.
        if (c.shows == Shows::ImageOnly)
            v1.series = nullptr;
        v1.seriesView = c.seriesView;
        Tools().loadStatus[&v1] = c.loadStatus;
        Tools().contentUnavailable.clear();
        if (c.unavailable)
            Tools().contentUnavailable.insert(&v1);
        EXPECT_EQ(Probe(ID_RESET_VIEW), State(c.enabled, -1));
    }
    pane.selected = -1;
    EXPECT_EQ(Probe(ID_RESET_VIEW).first, false) << "no active view";
}

// Checks the view's reset and the notification separately: the view is reset during the command,
// while the notification arrives once the message queue is drained. Both of its values are zero,
// as no sender is named.
TEST_F(ViewToolCommands, ResetGoesOverTheViewsScopeAndPostsTheResetWithoutSender)
{
    framestest::NotificationRecorder<NotificationCode::ViewReset> resets;
    Send(ID_RESET_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{"reset v1 over its scope"});
    EXPECT_TRUE(resets.received.empty()) << "posted, not sent";
    qvtest::DrainQueue();
    EXPECT_EQ(resets.received, (std::vector<std::pair<UINT_PTR, UINT_PTR>>{{0, 0}}));

    // Two presses that must not reach the view, each stopped by a different condition. The study
    // is opened again in between so that the second is stopped by the missing active view alone.
    CloseStudies();
    Command(ID_RESET_VIEW);
    OpenStudy(true);
    pane.selected = -1;
    Command(ID_RESET_VIEW);
    EXPECT_EQ(TakeCalls(), Calls{}) << "no study, then no active view";
    EXPECT_EQ(resets.received.size(), 1U);
}

// An image, section, 3D or reprojection view can be cleared, and so can an analysis view, which
// needs no series. The rows for image views also show that a missing segment or an empty view
// disables the command, and a linked pair blocks each kind it is tried with.
TEST_F(ViewToolCommands, ClearIsEnabledForAViewOfAClearableKindOutsideALinkedPair)
{
    enum class Kind { Image, Section, Rendering, Reprojection, OtherSeriesView, Analysis, OtherView };
    const struct {
        const char* what;
        Kind kind;
        bool showsSeries;
        bool hasSegment;
        bool linkedPair;
        bool enabled;
    } cases[] = {
        {"an image view", Kind::Image, true, true, false, true},
        {"an image view of a linked pair", Kind::Image, true, true, true, false},
        {"an image view without segment", Kind::Image, true, false, false, false},
        {"an image view showing nothing", Kind::Image, false, true, false, false},
        {"a section view", Kind::Section, true, true, false, true},
        {"a section view of a linked pair", Kind::Section, true, true, true, false},
        {"a 3D view", Kind::Rendering, true, true, false, true},
        {"a reprojection view", Kind::Reprojection, true, true, false, true},
        {"another view of series objects", Kind::OtherSeriesView, true, true, false, false},
        {"an analysis view", Kind::Analysis, false, true, false, true},
        {"an analysis view of a linked pair", Kind::Analysis, false, true, true, false},
        {"another kind of view", Kind::OtherView, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show(v1, c.showsSeries ? series : nullptr);
        v1.imageView = c.kind == Kind::Image;
        v1.rendering = c.kind == Kind::Rendering;
        v1.seriesView = c.kind != Kind::Analysis && c.kind != Kind::OtherView;
        // The kind number matters for the two kinds that are not views of series objects; the
        // others are recognised by their flags or by the section and reprojection fakes, and get
        // 0.
        v1.kind = c.kind == Kind::Analysis ? 0x401 : c.kind == Kind::OtherView ? 0x2001 : 0;
        Tools().sectionImage.clear();
        Tools().reprojections.clear();
        if (c.kind == Kind::Section)
            Tools().sectionImage[&v1] = true;
        if (c.kind == Kind::Reprojection)
            Tools().reprojections.insert(&v1);
        v1.segment = c.hasSegment ? &segment : nullptr;
        segment.linkedPair = c.linkedPair;
        EXPECT_EQ(Probe(ID_CLEAR_VIEW), State(c.enabled, -1));
    }
    // The last row left v1 as a view of another kind showing nothing, so it is made an image view
    // with a series again.
    v1.segment = &segment;
    Show(v1, series);
    v1.imageView = true;
    v1.seriesView = true;
    v1.kind = 0;
    // The other cell of the pair.
    Show(v2, series);
    pane.selected = 1;
    // v2 uses the same segment as v1, so the pair is recognised from either cell. Clearing the
    // flag enables the command, which shows that the pair alone had blocked it.
    segment.linkedPair = true;
    EXPECT_EQ(Probe(ID_CLEAR_VIEW).first, false) << "the pair's second cell";
    segment.linkedPair = false;
    EXPECT_EQ(Probe(ID_CLEAR_VIEW).first, true);
    CloseStudies();
    EXPECT_EQ(Probe(ID_CLEAR_VIEW).first, false) << "no study";
}

// The fake pane records the index of each cell it is told to clear. With cell 1 selected the list
// becomes {1}, and it must still be {1} after a press with nothing selected.
TEST_F(ViewToolCommands, ClearEmptiesTheSelectedCellOfTheActivePane)
{
    pane.selected = 1;
    Command(ID_CLEAR_VIEW);
    EXPECT_EQ(pane.cleared, std::vector<int>{1});
    pane.selected = -1;
    Command(ID_CLEAR_VIEW);
    EXPECT_EQ(pane.cleared, std::vector<int>{1}) << "no active pane";
    EXPECT_TRUE(otherPane.cleared.empty());
}

TEST_F(ViewToolCommands, ClearAllEmptiesEveryPaneInOrderThenRunsOneIdlePass)
{
    EXPECT_EQ(Probe(ID_CLEAR_ALL_VIEWS), State(true, -1));
    Command(ID_CLEAR_ALL_VIEWS);
    EXPECT_EQ(TakeCalls(), (Calls{"clear all of v1's pane", "clear all of v3's pane"}));
    // One element with the value 0: a single idle pass, run with the argument 0.
    EXPECT_EQ(application.idlePasses, std::vector<LONG>{0});

    OpenStudy(false);
    EXPECT_EQ(Probe(ID_CLEAR_ALL_VIEWS).first, true) << "a study without series";
    CloseStudies();
    EXPECT_EQ(Probe(ID_CLEAR_ALL_VIEWS).first, false) << "no study";
}

// The check mark and the enabled state are decided separately: an inverted view that is still
// loading is disabled but stays checked, giving false with 1.
TEST_F(ViewToolCommands, InvertNeedsALoadedSeriesViewOfferingWindowLevelAndIsCheckedWhileInverted)
{
    const struct {
        const char* what;
        int loadStatus;
        bool unavailable;
        bool offersGrey;
        bool inverted;
        State state;
    } cases[] = {
        {"a loaded view", 1, false, true, false, {true, 0}},
        {"an inverted view", 1, false, true, true, {true, 1}},
        {"still loading, inverted", 3, false, true, true, {false, 1}},
        {"content unavailable", 1, true, true, false, {false, 0}},
        {"no window/level tool", 1, false, false, true, {false, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tools().loadStatus[&v1] = c.loadStatus;
        Tools().contentUnavailable.clear();
        if (c.unavailable)
            Tools().contentUnavailable.insert(&v1);
        Tools().offered[&v1] = c.offersGrey ? std::set<int>{frames::VM_GRAY} : std::set<int>{};
        Tools().inverted[&v1] = c.inverted;
        EXPECT_EQ(Probe(ID_INVERT_VIEW), c.state);
    }

    // Without a series the segment's view stands in; without that the check is left alone.
    Show(v1, nullptr);
    // The last row left v1 without the window/level tool, so the enabled answer below must come
    // from v2, the view that the segment supplies.
    segment.viewAtOrAfter = As<IFrameView>(&v2);
    Tools().offered[&v2] = {frames::VM_GRAY};
    Tools().inverted[&v2] = true;
    EXPECT_EQ(Probe(ID_INVERT_VIEW), State(true, 1));
    segment.viewAtOrAfter = nullptr;
    EXPECT_EQ(Probe(ID_INVERT_VIEW), State(false, -1));

    Show(v1, series);
    Tools().inverted[&v1] = false;
    // The handler runs although v1 offers no tool at this point, since Command does not ask the
    // update rule. Each press passes the opposite of the current state: off becomes on, and the
    // stored on becomes off.
    Command(ID_INVERT_VIEW);
    Command(ID_INVERT_VIEW);
    EXPECT_EQ(TakeCalls(), (Calls{"invert v1 on", "invert v1 off"}));
}

}
