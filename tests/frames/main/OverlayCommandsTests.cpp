// The main frame's overlay and view display commands through its routing: the display switches
// with the settings they flip and the change they announce, the selected point, the colour
// palette, the cut lines of the active view and its segment, and the image alignment, with the
// enabled, checked and radio states of their update rules.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/ImageReferenceKey.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"
#include "settings/ViewToolSettings.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace overlaycommands_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

using Calls = std::vector<std::string>;
using Received = std::vector<std::pair<UINT_PTR, UINT_PTR>>;

// A view's cut lines and alignment as the fake views keep them.
struct ViewDisplay {
    bool sources = false; // explicit cut-line sources
    bool automatic = false;
    // Two independent halves: the low hex digit holds the vertical mark and the high one the
    // horizontal. The steps of the alignment test show it: from 0x11, bottom gives 0x14, and left
    // then gives 0x24.
    std::uint32_t alignment = 0;
    // Compares all three fields, so an expected cut-line state written in braces must carry the
    // right alignment too, which is 0 in those tests.
    friend bool operator==(const ViewDisplay&, const ViewDisplay&) = default;
};

// The one record that the fake views, segment and areas write and the tests read. Its pointers own
// nothing and refer to members of the running test's fixture or to its locals.
struct DisplayWorld {
    // Read and written with operator[], so a view not met before starts with no sources, automatic
    // off and alignment 0.
    std::map<const View*, ViewDisplay> views;
    std::vector<View*> segmentViews; // every view of the one segment
    Calls calls;
    // Holds addresses in the order of the layouts; an area laid out twice appears twice.
    std::vector<const FakeWorkingArea*> laidOut;
};

// A function-local static lets the fakes reach the record without holding a pointer to it. It
// outlives each test, so the fixture has to empty it before use.
DisplayWorld& Display()
{
    static DisplayWorld world;
    return world;
}

// A fake view with its cut-line state and alignment; a segment's alignment reaches all its views,
// as the segments pass it on.
class DisplayView final : public View {
public:
    // Leaves the automatic flag as it is, so a command that wants no lines at all must also switch
    // that flag off.
    void ClearCutLineSources() override
    {
        Display().calls.push_back("clear " + name);
        Display().views[this].sources = false;
    }
    // Reduced to 1 or 0, since the record keeps only whether there are sources. The method can be
    // const although the lookup may insert an entry, because the map is not a member.
    std::size_t GetCutLineSourceCount() const override { return Display().views[this].sources ? 1 : 0; }
    bool GetAutoCutLines() const override { return Display().views[this].automatic; }
    // The two kinds of lines exclude each other in one direction: switching on drops the explicit
    // sources, while switching off does not bring them back. From {sources, not automatic}, on
    // gives {none, automatic} and off then gives {none, not automatic}.
    void SetAutoCutLines(bool on) override
    {
        Display().calls.push_back("auto " + name + (on ? " on" : " off"));
        ViewDisplay& display = Display().views[this];
        display.automatic = on;
        if (on)
            display.sources = false;
    }
    std::uint32_t GetAlignmentCode() const override { return Display().views[this].alignment; }
    // The log line is written before the state changes and shows the bits in decimal, so 0x14
    // appears as "align v1 20 segment".
    void SetOrientationBits(std::uint32_t bits, bool toSegment) override
    {
        Display().calls.push_back("align " + name + " " + std::to_string(bits) + (toSegment ? " segment" : " alone"));
        // A view without a segment takes the other branch even when the caller asks for the whole
        // segment, and then only its own alignment changes.
        if (toSegment && segment != nullptr) {
            for (View* other : Display().segmentViews)
                Display().views[other].alignment = bits;
        } else {
            Display().views[this].alignment = bits;
        }
    }
};

// The segment hands the view's cut-line state to its other views.
class DisplaySegment final : public Segment {
public:
    // Copies the two cut-line fields only; each view keeps its own alignment. The loop also meets
    // the view that was passed in and writes its own values back to it.
    void ShareCutLineState(IFrameView& view) override
    {
        Display().calls.push_back("share " + NameOf(view));
        const ViewDisplay state = Display().views[As<View>(&view)];
        for (View* other : Display().segmentViews) {
            Display().views[other].sources = state.sources;
            Display().views[other].automatic = state.automatic;
        }
    }
};

// A working area whose layouts are recorded in order with the other areas'.
class LayingOutArea final : public FakeWorkingArea {
public:
    // Records the call and does no layout, so a test can compare both which areas were asked and
    // in what order.
    void RecalcLayout() override { Display().laidOut.push_back(this); }
};

// An embedded working area and an extra monitor's frame, each standing for the area it holds.
struct EmbeddedArea {
    LayingOutArea inner;
};
struct ExtraScreen {
    LayingOutArea area;
};

class LayingOutAreas final : public FakeWorkingAreas {
public:
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override
    {
        return &As<EmbeddedArea>(&area)->inner;
    }
    IFrameWorkingArea* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) override
    {
        return &As<ExtraScreen>(&frame)->area;
    }
};

using framestest::StateOpenStudies;

// The series takes this with ".1" added, and the referenced instance in the cut-line rule test
// takes it with ".1.9".
const std::string kOverlayStudy = studytest::kRoot + "132.1";

// The main frame (no window) with one pane of two views of one segment over the fakes, a study
// with a series open and shown in both views; v1 is the active view.
class OverlayCommands : public ::testing::Test {
protected:
    // The order matters: old state goes first, then the views are arranged, the open-studies
    // object is registered before a study is opened through it, and the frame is built last, when
    // the series is already shown.
    OverlayCommands()
    {
        Global_C::Destroy();
        // Members are constructed before this body runs, so this call comes after whatever `fakes`
        // set up and puts the recording areas in place.
        SetWorkingAreaServices(std::make_unique<LayingOutAreas>());
        // The views are keyed by address, and a later fixture may get the same addresses, so
        // without this a new view could start with an earlier test's state.
        Display() = DisplayWorld{};
        ArrangeOnePaneOfTwoViews(area, pane, v1, v2);
        for (View* view : {&v1, &v2}) {
            view->segment = &segment;
            view->kind = ToKind(ViewType::Image);
        }
        Display().segmentViews = {&v1, &v2};
        RegisterOpenStudies(&openStudies);
        const auto study = Global_C::Instance().GetOpenStudies().OpenStudy(studytest::MakeRecord(kOverlayStudy), false);
        // A fatal assertion cannot be used in a constructor, so the failure is recorded here and
        // the `if` below keeps a null study from being used.
        EXPECT_TRUE(study);
        if (study) {
            series = studytest::SampleStore::MakeSeries(study, kOverlayStudy + ".1");
            Show(v1, series);
            Show(v2, series);
        }
        frame.emplace();
        v1.frame = v2.frame = &*frame;
        application.m_pMainWnd = &*frame;
        // The result is kept so that the destructor unbinds the thread only if this call bound it.
        m_bound = NotificationManagerHolder::Get().BindCurrentThread();
    }
    // Undoes the setup from the outside in: the application lets go of the frame before it is
    // destroyed, and the frame is gone before the studies and the global state are.
    ~OverlayCommands() override
    {
        application.m_pMainWnd = nullptr;
        frame.reset();
        // One test switches this on; putting it off here also covers the case where that test
        // stops early at a failed assertion.
        Settings::SetAutoVisiblePointSelection(false);
        RegisterOpenStudies(nullptr);
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        Global_C::Destroy();
        if (m_bound)
            NotificationManagerHolder::Get().UnbindCurrentThread();
    }

    // The command, then what it posted to this thread.
    void Command(UINT id) { framestest::RunCommandHandler(*frame, id); }
    // First whether the command is enabled, then its check mark: 1 checked, 0 unchecked. Some
    // rules are expected to give -1 with a disabled command, which is not the same as 0.
    std::pair<bool, int> State(UINT id) { return framestest::CommandState(*frame, id); }
    // Empties the log as it hands it over, so each comparison covers only the calls made since the
    // last one.
    Calls TakeCalls() { return std::exchange(Display().calls, {}); }

    FakeServices fakes;
    CWinApp application{L"Overlay Commands"};
    StateOpenStudies openStudies;
    LayingOutArea area;
    FakePane pane;
    DisplaySegment segment;
    DisplayView v1, v2;
    SeriesPtr series;
    // Optional so that the constructor can first prepare what the frame works with. Declared after
    // the fakes, it would also be destroyed before them.
    std::optional<CMainFrame> frame;

private:
    bool m_bound = false;
};

// --- Setting switches ---------------------------------------------------------------------------

const Settings::IFrameWindow* TheFrame(CMainFrame& frame)
{
    // The conversion to the interface that the settings functions take, kept in one place.
    return &frame;
}

bool ReadTexts(CMainFrame& f)
{
    return Settings::GetTextsVisibile(TheFrame(f), Settings::TouchMode::AsMainFrame);
}
bool ReadRulers(CMainFrame& f)
{
    return Settings::GetRulersVisibile(TheFrame(f), Settings::TouchMode::AsMainFrame);
}
bool ReadCurves(CMainFrame& f)
{
    return Settings::GetCurvesVisibile(TheFrame(f), Settings::TouchMode::AsMainFrame);
}
bool ReadShutters(CMainFrame& f)
{
    return Settings::GetShuttersVisible(TheFrame(f), Settings::TouchMode::AsMainFrame);
}
bool ReadOverlays(CMainFrame& f)
{
    return Settings::GetOverlaysVisibile(TheFrame(f), Settings::TouchMode::AsMainFrame);
}
// This reader and some of those below have no use for the frame, as their settings are not asked
// per frame. They take it all the same to fit the SettingReader signature.
bool ReadBurnedTexts(CMainFrame&)
{
    return Settings::GetShowTextOnBurnedAnnotations();
}
bool ReadSectionLines(CMainFrame&)
{
    return Settings::GetIsSectionLineVisible();
}
bool ReadCprSectionLines(CMainFrame&)
{
    return Settings::GetIsSectionLineInCPRVisible();
}
bool ReadSelectedLine(CMainFrame&)
{
    return Settings::GetReferenceLineVisibleSelected();
}
bool ReadFirstLastLines(CMainFrame&)
{
    return Settings::GetReferenceLineVisibleFirstLast();
}
// Not a setting of its own but a value derived from two: it is true only while both are on, and
// one line alone reads as off.
bool ReadBothLines(CMainFrame& f)
{
    return ReadSelectedLine(f) && ReadFirstLastLines(f);
}

using SettingReader = bool (*)(CMainFrame&);

// Every switch as the command sees it in a plain image view.
struct SwitchCase {
    const char* what;
    UINT id;
    SettingReader setting;
    // The first value of the expected announcement; the second is the switch's new state as 0 or
    // 1.
    UINT_PTR changed;
};
const SwitchCase kPlainSwitches[] = {
    {"rulers", ID_SHOW_RULER, &ReadRulers, 1007},
    {"curves", ID_SHOW_CURVE, &ReadCurves, 40059},
    {"shutters", ID_SHOW_SHUTTER, &ReadShutters, 40053},
    {"overlays", ID_SHOW_OVERLAY, &ReadOverlays, 1011},
    {"texts", ID_SHOW_TEXT, &ReadTexts, 1005},
    {"section lines", ID_SHOW_SECTION_LINES, &ReadSectionLines, 33157},
    {"selected reference line", ID_REFERENCELINE_CURRENT, &ReadSelectedLine, 33642},
    {"first and last reference lines", ID_REFERENCELINE_FIRSTLAST, &ReadFirstLastLines, 33643},
    {"all reference lines", ID_REFERENCELINE_CURRENTFIRSTLAST, &ReadBothLines, 33644},
};

// Runs in the fixture's default scene, where v1 is a plain image view; the tests after it cover
// the views in which two of these commands act on another setting.
TEST_F(OverlayCommands, EverySwitchTwiceRestoresItsSettingAndAnnouncesEachNewValue)
{
    for (const SwitchCase& c : kPlainSwitches) {
        SCOPED_TRACE(c.what);
        const bool before = c.setting(*frame);
        EXPECT_EQ(State(c.id), std::make_pair(true, before ? 1 : 0));
        // Made anew for each switch and before its first command, so it holds exactly that
        // switch's two announcements.
        framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> changes;
        Command(c.id);
        EXPECT_EQ(c.setting(*frame), !before);
        EXPECT_EQ(State(c.id), std::make_pair(true, before ? 0 : 1)) << "the check follows the setting";
        Command(c.id);
        EXPECT_EQ(c.setting(*frame), before);
        // The announcement carries the value after the flip. A switch that was on sends 0 and then
        // 1, one that was off sends 1 and then 0.
        const UINT_PTR first = before ? 0 : 1;
        EXPECT_EQ(changes.received, (Received{{c.changed, first}, {c.changed, 1 - first}}));
    }
}

TEST_F(OverlayCommands, OnAnImageWithBurnedInAnnotationTheTextSwitchIsItsOwn)
{
    ASSERT_TRUE(v1.image);
    v1.image->SetBurnedInAnnotation(true);
    const bool burned = ReadBurnedTexts(*frame);
    // The plain switch as the burned-in one, so that once the latter flips the two check marks
    // tell which switch each view follows.
    const bool storedTexts = ReadTexts(*frame);
    // With both switches on, for example, the command turns the burned-in one off: v1 then shows 0
    // and v2, which follows the plain switch, shows 1. Had they differed at the start, both marks
    // would be equal afterwards and prove nothing.
    Settings::SetTextsVisibile(burned, TheFrame(*frame), Settings::TouchMode::AsMainFrame);
    const bool texts = burned;
    framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> changes;
    Command(ID_SHOW_TEXT);
    EXPECT_EQ(ReadBurnedTexts(*frame), !burned);
    EXPECT_EQ(ReadTexts(*frame), texts) << "the plain text switch stays";
    EXPECT_EQ(changes.received, (Received{{ID_BURNED_ANNOTATIONS_TEXT_CHANGED, burned ? 0u : 1u}}));
    EXPECT_EQ(State(ID_SHOW_TEXT).second, burned ? 0 : 1) << "checked by the burned-in switch";

    // Another view active: the plain switch again, checked by its own value.
    pane.selected = 1;
    EXPECT_EQ(State(ID_SHOW_TEXT).second, texts ? 1 : 0);
    pane.selected = 0;
    // With v1 active again this flips the burned-in switch back, so the test leaves it as it was
    // found.
    Command(ID_SHOW_TEXT);
    EXPECT_EQ(ReadBurnedTexts(*frame), burned);
    // The plain switch was overwritten above, so it gets its stored value back here.
    Settings::SetTextsVisibile(storedTexts, TheFrame(*frame), Settings::TouchMode::AsMainFrame);
}

TEST_F(OverlayCommands, InACprViewTheSectionLineSwitchIsTheCprOne)
{
    // The same kind value that the alignment test lists as a CPR view.
    v1.kind = 0x803;
    const bool plain = ReadSectionLines(*frame);
    const bool cpr = ReadCprSectionLines(*frame);
    framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> changes;
    Command(ID_SHOW_SECTION_LINES);
    EXPECT_EQ(ReadCprSectionLines(*frame), !cpr);
    EXPECT_EQ(ReadSectionLines(*frame), plain);
    // Compared before the second command, so one entry is expected: the announcement has the CPR
    // switch's own identifier, not that of the command.
    EXPECT_EQ(changes.received, (Received{{ID_SHOW_SECTION_LINES_IN_CPR, cpr ? 0u : 1u}}));
    EXPECT_EQ(State(ID_SHOW_SECTION_LINES).second, cpr ? 0 : 1);
    Command(ID_SHOW_SECTION_LINES);
    EXPECT_EQ(ReadCprSectionLines(*frame), cpr);
}

TEST_F(OverlayCommands, TheBothReferenceLinesSwitchTurnsBothOnUnlessBothAreOn)
{
    struct Case {
        const char* what;
        bool selected;
        bool firstLast;
        bool after;
    };
    // The value afterwards is the opposite of "both are on". With only the selected line on, the
    // mark is 0, the command turns both on and 1 is announced; with both on, the mark is 1, both
    // go off and 0 is announced.
    const Case cases[] = {
        {"only the selected line", true, false, true},
        {"only the first and last lines", false, true, true},
        {"neither", false, false, true},
        {"both", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are written for each row, because the previous row's command left them
        // equal to each other.
        ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(c.selected));
        ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(c.firstLast));
        EXPECT_EQ(State(ID_REFERENCELINE_CURRENTFIRSTLAST).second, c.selected && c.firstLast ? 1 : 0);
        framestest::NotificationRecorder<NotificationCode::ViewOptionChanged> changes;
        Command(ID_REFERENCELINE_CURRENTFIRSTLAST);
        EXPECT_EQ(Settings::GetReferenceLineVisibleSelected(), c.after);
        EXPECT_EQ(Settings::GetReferenceLineVisibleFirstLast(), c.after);
        // One announcement under the combined command's identifier, with none for the two single
        // lines it changed.
        EXPECT_EQ(changes.received, (Received{{ID_REFERENCELINE_CURRENTFIRSTLAST, c.after ? 1u : 0u}}));
    }
    // Ends on fixed values, the selected line on and the first and last lines off, whatever the
    // settings were at the start.
    ASSERT_TRUE(Settings::SetReferenceLineVisibleSelected(true));
    ASSERT_TRUE(Settings::SetReferenceLineVisibleFirstLast(false));
}

// --- The selected point and the colour palette --------------------------------------------------

TEST_F(OverlayCommands, ThePointSelectionFlipsAndWithTheAutomaticSwitchTogglesItsTool)
{
    Global_C& state = Global_C::Instance();
    // The point and the automatic switch both get a known start, because the expectations below
    // are fixed values and not relative to what was found.
    state.SetPointSelectionVisible(false);
    ASSERT_TRUE(Settings::SetAutoVisiblePointSelection(false));
    framestest::NotificationRecorder<NotificationCode::PointSelectionVisibilityChanged> visibility;
    Command(ID_SHOW_POINT_SELECTION);
    EXPECT_TRUE(state.IsPointSelectionVisible());
    EXPECT_EQ(State(ID_SHOW_POINT_SELECTION), std::make_pair(true, 1));
    EXPECT_EQ(frame->GetViewMode(), 0) << "without the automatic switch the tool stays";
    // Only that something was announced is checked, not how often or with what values.
    EXPECT_FALSE(visibility.received.empty()) << "the visibility is announced";
    Command(ID_SHOW_POINT_SELECTION);
    EXPECT_FALSE(state.IsPointSelectionVisible());
    EXPECT_EQ(State(ID_SHOW_POINT_SELECTION), std::make_pair(true, 0));

    ASSERT_TRUE(Settings::SetAutoVisiblePointSelection(true));
    Command(ID_SHOW_POINT_SELECTION);
    EXPECT_TRUE(state.IsPointSelectionVisible());
    EXPECT_EQ(frame->GetViewMode(), frames::VM_POINT_SELECTION) << "the tool comes with the point";
    Command(ID_SHOW_POINT_SELECTION);
    EXPECT_FALSE(state.IsPointSelectionVisible());
    EXPECT_EQ(frame->GetViewMode(), 0) << "and goes with it";

    // The tool chosen while the point is hidden: showing the point toggles the tool off.
    frame->SetViewMode(frame->GetActiveView(), frames::VM_POINT_SELECTION);
    // Set directly in the state and not through the command, so the chosen tool stays active. The
    // command then shows the point and toggles the tool, which takes the mode from point selection
    // back to 0.
    state.SetPointSelectionVisible(false);
    Command(ID_SHOW_POINT_SELECTION);
    EXPECT_EQ(frame->GetViewMode(), 0);
}

TEST_F(OverlayCommands, TheColourPaletteFlipsAndEveryWorkingAreaLaysOutAgain)
{
    // The frame's own area, the inner area of its embedded one and an extra monitor's area.
    EmbeddedArea embedded;
    ExtraScreen extra;
    frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&embedded));
    frame->AddExtraScreenFrame(As<CWorkingAreaFrameWnd>(&extra));
    // The comparison covers order and number as well: the frame's own area first, then the
    // embedded one, then the extra monitor's, each laid out once.
    const std::vector<const FakeWorkingArea*> every = {&area, &embedded.inner, &extra.area};

    const bool before = Settings::GetWorkingAreaColorPaletteShowColorPalette();
    Command(ID_SHOW_COLOR_PALETTE);
    EXPECT_EQ(Settings::GetWorkingAreaColorPaletteShowColorPalette(), !before);
    EXPECT_EQ(State(ID_SHOW_COLOR_PALETTE), std::make_pair(true, before ? 0 : 1));
    // Checked before the second command, which would add further layouts to the same list.
    EXPECT_EQ(Display().laidOut, every);
    Command(ID_SHOW_COLOR_PALETTE);
    EXPECT_EQ(Settings::GetWorkingAreaColorPaletteShowColorPalette(), before);
    EXPECT_EQ(State(ID_SHOW_COLOR_PALETTE), std::make_pair(true, before ? 1 : 0));

    // The frame belongs to the fixture and outlives these local objects, so both must be taken out
    // of it before the test ends.
    frame->RemoveExtraScreenFrame(As<CWorkingAreaFrameWnd>(&extra));
    frame->SetEmbeddedWorkingArea(nullptr);
}

// --- Cut lines ----------------------------------------------------------------------------------

TEST_F(OverlayCommands, NoCutLinesClearsTheActiveViewAndReachesEveryViewOfItsSegment)
{
    // The two views start with different kinds of lines, so the test can tell v2 being overwritten
    // by v1's state from v2 merely staying as it was.
    Display().views[&v1] = {true, false, 0};
    Display().views[&v2] = {false, true, 0};
    EXPECT_EQ(State(ID_NONE_CUT_LINES), std::make_pair(true, 0));
    Command(ID_NONE_CUT_LINES);
    // Sharing has to come last: it copies v1's state as it is at that moment, so v2 receives {no
    // sources, not automatic} only after both have been cleared on v1.
    EXPECT_EQ(TakeCalls(), (Calls{"clear v1", "auto v1 off", "share v1"}));
    EXPECT_EQ(Display().views[&v1], (ViewDisplay{false, false, 0}));
    EXPECT_EQ(Display().views[&v2], (ViewDisplay{false, false, 0})) << "the automatic lines of v2 went too";
    EXPECT_EQ(State(ID_NONE_CUT_LINES), std::make_pair(true, 1));

    // A view of no segment keeps its state to itself.
    v1.segment = nullptr;
    Display().views[&v1].automatic = true;
    Command(ID_NONE_CUT_LINES);
    // There is no "share" entry now, since the view has no segment to pass its state to.
    EXPECT_EQ(TakeCalls(), (Calls{"clear v1", "auto v1 off"}));

    // Without an active view nothing happens and the command is disabled.
    pane.selected = -1;
    Command(ID_NONE_CUT_LINES);
    EXPECT_EQ(TakeCalls(), Calls{});
    EXPECT_EQ(State(ID_NONE_CUT_LINES), std::make_pair(false, -1));
}

TEST_F(OverlayCommands, BothAutomaticCutLineCommandsFlipTheActiveViewsFlagForItsSegment)
{
    for (const UINT id : {ID_AUTO_CUT_LINES, ID_TOGGLE_AUTO_CUTLINES}) {
        SCOPED_TRACE(id);
        // Set again for each command, because the run before it leaves both views without sources.
        // On takes v2 from {sources, not automatic} to {none, automatic}; off then clears the flag
        // alone.
        Display().views[&v1] = {true, false, 0};
        Display().views[&v2] = {true, false, 0};
        EXPECT_EQ(State(id), std::make_pair(true, 0));
        Command(id);
        EXPECT_EQ(TakeCalls(), (Calls{"auto v1 on", "share v1"}));
        EXPECT_EQ(Display().views[&v2], (ViewDisplay{false, true, 0})) << "switching on empties the sources";
        EXPECT_EQ(State(id), std::make_pair(true, 1));
        Command(id);
        EXPECT_EQ(TakeCalls(), (Calls{"auto v1 off", "share v1"}));
        EXPECT_FALSE(Display().views[&v2].automatic);
    }
    pane.selected = -1;
    Command(ID_AUTO_CUT_LINES);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(OverlayCommands, TheNoCutLinesRuleAsksForAnImageReferringToNothingOrASectionView)
{
    struct Case {
        const char* what;
        bool imageView;
        bool showsImage;
        bool refersToImages;
        std::uint32_t kind;
        ViewDisplay display;
        std::pair<bool, int> state;
    };
    // The mark is 1 when the view has neither sources nor automatic lines, and a disabled row
    // expects -1. In a section kind the image's references do not count: the same image that
    // disables the command in an image view leaves it enabled in a fusion section view.
    const Case cases[] = {
        {"an image referring to nothing", true, true, false, ToKind(ViewType::Image), {}, {true, 1}},
        {"with explicit sources", true, true, false, ToKind(ViewType::Image), {true, false, 0}, {true, 0}},
        {"with automatic lines", true, true, false, ToKind(ViewType::Image), {false, true, 0}, {true, 0}},
        {"an image referring to others", true, true, true, ToKind(ViewType::Image), {}, {false, -1}},
        {"an image view showing nothing", true, false, false, ToKind(ViewType::Image), {}, {false, -1}},
        {"a section view", false, false, false, ToKind(ViewType::Section), {false, true, 0}, {true, 0}},
        {"a fusion section view", false, false, false, ToKind(ViewType::FusionSection), {}, {true, 1}},
        {"a section view's image referring to others",
         true,
         true,
         true,
         ToKind(ViewType::FusionSection),
         {},
         {true, 1}},
        {"a 3D view", false, false, false, ToKind(ViewType::ThreeD), {}, {false, -1}},
    };
    // A reference added to an image is not taken back by the loop, so the rows that need an image
    // referring to nothing stand before the first row that adds one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.imageView = c.imageView;
        v1.kind = c.kind;
        // Comes before the reference is added, because that step uses the view's image. A row that
        // refers to images must therefore also show one.
        Show(v1, c.showsImage ? series : nullptr);
        if (c.refersToImages)
            v1.image->AddReferencedInstance({"1.2.840.10008.5.1.4.1.1.2", kOverlayStudy + ".1.9", 0});
        Display().views[&v1] = c.display;
        EXPECT_EQ(State(ID_NONE_CUT_LINES), c.state);
    }
}

TEST_F(OverlayCommands, TheAutomaticCutLinesRuleNeedsASeriesAndAnImageOrSectionView)
{
    struct Case {
        const char* what;
        bool seriesOpen;
        std::uint32_t kind;
        bool automatic;
        std::pair<bool, int> state;
    };
    // Enabling and checking are decided apart: a 3D view with automatic lines is disabled yet
    // still checked, while without an open series the command is disabled and unchecked even
    // though the flag is set.
    const Case cases[] = {
        {"an image view", true, ToKind(ViewType::Image), false, {true, 0}},
        {"an image view with automatic lines", true, ToKind(ViewType::Image), true, {true, 1}},
        {"a section view with automatic lines", true, ToKind(ViewType::Section), true, {true, 1}},
        {"a 3D view with automatic lines", true, ToKind(ViewType::ThreeD), true, {false, 1}},
        {"no series open", false, ToKind(ViewType::Image), true, {false, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Not undone within the loop, so the row without a series has to stay the last one.
        if (!c.seriesOpen)
            Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        v1.kind = c.kind;
        Display().views[&v1].automatic = c.automatic;
        EXPECT_EQ(State(ID_AUTO_CUT_LINES), c.state);
        EXPECT_EQ(State(ID_TOGGLE_AUTO_CUTLINES), c.state);
    }
    pane.selected = -1;
    EXPECT_EQ(State(ID_AUTO_CUT_LINES), std::make_pair(false, 0));
}

// --- Image alignment ----------------------------------------------------------------------------

const UINT kAlignmentCommands[] = {ID_VERTICALALIGMENT_CENTER, ID_VERTICALALIGMENT_TOP,
                                   ID_VERTICALALIGMENT_BOTTOM, ID_HORIZONTALALIGMENT_CENTER,
                                   ID_HORIZONTALALIGMENT_LEFT, ID_HORIZONTALALIGMENT_RIGHT};

TEST_F(OverlayCommands, EachAlignmentCommandSetsItsOwnAxisForTheWholeSegment)
{
    struct Step {
        UINT id;
        std::uint32_t bits;
    };
    Display().views[&v1].alignment = 0x11;
    // Each command replaces one hex digit and keeps the other: from 0x11, bottom gives 0x14, left
    // 0x24, top 0x22, right 0x42, the vertical centre 0x41 and the horizontal centre 0x11 again. A
    // command that overwrote the whole value would fail at the first step.
    const Step steps[] = {
        {ID_VERTICALALIGMENT_BOTTOM, 0x14},  {ID_HORIZONTALALIGMENT_LEFT, 0x24}, {ID_VERTICALALIGMENT_TOP, 0x22},
        {ID_HORIZONTALALIGMENT_RIGHT, 0x42}, {ID_VERTICALALIGMENT_CENTER, 0x41}, {ID_HORIZONTALALIGMENT_CENTER, 0x11},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        Command(step.id);
        EXPECT_EQ(TakeCalls(), Calls{"align v1 " + std::to_string(step.bits) + " segment"});
        EXPECT_EQ(Display().views[&v2].alignment, step.bits) << "the segment's other view follows";
    }

    // Left after bottom: both marks, and no other.
    Command(ID_VERTICALALIGMENT_BOTTOM);
    Command(ID_HORIZONTALALIGMENT_LEFT);
    EXPECT_EQ(Display().views[&v1].alignment, 4u | 32u);
    // The same bits in decimal: 0x14 is 20 and 0x24 is 36.
    EXPECT_EQ(TakeCalls(), (Calls{"align v1 20 segment", "align v1 36 segment"}));
    std::vector<UINT> marked;
    for (const UINT id : kAlignmentCommands) {
        if (State(id) == std::make_pair(true, 1))
            marked.push_back(id);
    }
    // The order follows kAlignmentCommands, which lists the vertical commands first, and not the
    // order in which the commands ran.
    EXPECT_EQ(marked, (std::vector<UINT>{ID_VERTICALALIGMENT_BOTTOM, ID_HORIZONTALALIGMENT_LEFT}));

    pane.selected = -1;
    Command(ID_HORIZONTALALIGMENT_RIGHT);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(OverlayCommands, AlignmentIsDisabledIn3DAndCprTransversalViews)
{
    struct Case {
        const char* what;
        std::uint32_t kind;
        bool enabled;
    };
    const Case cases[] = {
        {"an image view", ToKind(ViewType::Image), true},
        {"a section view", ToKind(ViewType::Section), true},
        {"a CPR view", 0x803, true},
        {"a 3D view", ToKind(ViewType::ThreeD), false},
        {"a CPR transversal view", ToKind(ViewType::CprTransversal), false},
    };
    // Gives the view a centred alignment on both axes. The loop compares only the enabled half of
    // each state, so the check marks play no part in it.
    Display().views[&v1].alignment = 0x11;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        v1.kind = c.kind;
        for (const UINT id : kAlignmentCommands)
            EXPECT_EQ(State(id).first, c.enabled) << id;
    }
    // Without an active view these commands are disabled with a mark of 0, unlike the command for
    // no cut lines, which gives -1.
    pane.selected = -1;
    for (const UINT id : kAlignmentCommands)
        EXPECT_EQ(State(id), std::make_pair(false, 0)) << id;
}

}
