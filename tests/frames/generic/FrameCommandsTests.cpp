// The generic commands over fake views: which commands OnCommand takes before the message map,
// the window/level presets of images and of the stored modality settings, the series menu, and
// the update rules of the fixed commands.
#include "frames/generic/CTCmdUI.h"
#include "frames/neighbours/ReportWindows.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ModalitySettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/frames/ViewServiceFakes.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framecommands_tests {

using namespace viewfakes;

// A frame whose own message map records the preset and series numbers that reach it.
class RoutingFrame final : public CGenericFrameWnd {
public:
    // Declares GetThisMessageMap, defined below the class, which routes two ranges of numbers to
    // OnDynamicCommand.
    QV_DECLARE_MESSAGE_MAP()
    RoutingFrame() : CGenericFrameWnd(0, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }
    void OnDynamicCommand(UINT id) { reachedMap.push_back(id); }
    // Numbers in order of arrival; a command that OnCommand takes itself leaves no entry here.
    std::vector<UINT> reachedMap;
};

// The generic frame's map is linked as the parent, so commands outside these two ranges, such as
// ID_ACTION_STOP, still find its handlers. The table and the map are static because the returned
// pointer outlives the call.
const MessageMap* RoutingFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<ID_MENUITEM_SERIES, ID_MENUITEM_CUTLINES, &RoutingFrame::OnDynamicCommand>(),
        CommandRangeEntry<ID_FUSION_SERIES_WLPRESET_FIRST, ID_SERIES_WLPRESET_LAST, &RoutingFrame::OnDynamicCommand>(),
    };
    static constexpr MessageMap map{&CGenericFrameWnd::GetThisMessageMap, entries};
    return &map;
}

// One working area holds one pane, whose single view shows a series of modality MR. The frame is
// declared last and so destroyed first, while the view, pane and area it works on still exist.
class FrameCommands : public ::testing::Test {
protected:
    FrameCommands()
    {
        area.panes = {&pane};
        TheWorld().areas = {&area};
        // The frame is an optional so that it is built here, once the area is registered, and not
        // along with the other members.
        frame.emplace();
        application.m_pMainWnd = &*frame;
        view.name = "v1";
        view.frame = &*frame;
        view.pane = &pane;
        view.segment = &segment;
        pane.views = viewfakes::Cells({&view});
        // The index of the active view among the pane's views; -1 stands for no active view.
        pane.selected = 0;
        series = odm::SeriesBase_C::Create(nullptr);
        // The modality picks the stored settings the preset commands read, and the destructor
        // deletes the same MR key.
        series->SetModality("MR");
        Show(view, series);
        *GetPointerChoiceSlot() = nullptr;
    }
    ~FrameCommands() override
    {
        // The destructor body runs before the members go, so the application drops its pointer
        // while the frame still exists.
        application.m_pMainWnd = nullptr;
        *GetPointerChoiceSlot() = nullptr;
        // What a test stored for the series' modality.
        Profile::DeleteSubKey(L"Modality Settings", L"MR");
        // Follows the deletion above, so that values held in memory do not carry over into the
        // next test.
        Settings::ResetCache();
    }

    // Takes the two parameters of WM_COMMAND: the command number in the low word of wParam, a
    // notification code in its high word, and a control handle in lParam. TRUE means handled,
    // which includes commands that found nothing to do.
    BOOL Command(WPARAM wParam, LPARAM lParam = 0) { return frame->OnCommand(wParam, lParam); }

    FakeServices fakes;
    CWinApp application{L"Frame Commands"};
    FakeWorkingArea area;
    FakePane pane;
    Segment segment;
    View view;
    SeriesPtr series;
    std::optional<RoutingFrame> frame;
};

// Fills in the fields the cases compare, so a value the command replaced can be told from one it
// passed on: a shape of 3 that arrives as 6 came from the settings.
ImageData::WindowLevelPreset ImagePresetOf(double width, double centre, const char* name)
{
    ImageData::WindowLevelPreset preset;
    preset.width = width;
    preset.centre = centre;
    preset.name = name;
    preset.kind = ImageData::WindowLevelPreset::kKindImage;
    preset.shapeValue = 3; // the image's own, which the modality's default replaces
    return preset;
}

// The early route needs a zero lParam, a zero high word and an active view; a command that fails
// one of these goes the ordinary way. The effect on the view, not the return value, tells which
// route was taken.
TEST_F(FrameCommands, OnlyMenuCommandsOfTheDynamicNumbersWithAnActiveViewAreTakenFirst)
{
    view.imagePresets = {ImagePresetOf(400, 40, "Soft")};
    struct Case {
        const char* what;
        WPARAM wParam;
        LPARAM lParam;
        bool activeView;
        bool takenFirst;
    };
    const Case cases[] = {
        {"a menu's image preset", ID_DICOM_WLPRESET_FIRST, 0, true, true},
        {"a push button's preset: a control handle in lParam", ID_DICOM_WLPRESET_FIRST, 0x00120000, true, false},
        {"a non-zero code in the high word", (WPARAM{1} << 16) | ID_DICOM_WLPRESET_FIRST, 0, true, false},
        {"no active view", ID_DICOM_WLPRESET_FIRST, 0, false, false},
        {"the cut lines without an active view", ID_MENUITEM_CUTLINES, 0, false, false},
        {"the cut lines of the active view", ID_MENUITEM_CUTLINES, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view and the frame are shared by the cases, so their records start empty each time.
        frame->reachedMap.clear();
        view.applied.clear();
        view.cutLineToggles = 0;
        pane.selected = c.activeView ? 0 : -1;
        Command(c.wParam, c.lParam);
        // The presets leave an entry in applied and the cut lines raise the toggle count, so
        // either one shows that the command was taken early.
        const bool taken = !view.applied.empty() || view.cutLineToggles == 1;
        EXPECT_EQ(taken, c.takenFirst);
        // What the frame leaves goes the class library's way: to the map unless a control (here
        // a handle of no window) should have it.
        const bool mapExpected = !c.takenFirst && c.lParam == 0;
        // The code 1 is what Windows puts in the high word for an accelerator: the view gets
        // nothing and the map gets one entry. With the control handle 0x00120000 neither gets one.
        EXPECT_EQ(frame->reachedMap.size(), mapExpected ? 1u : 0u);
    }
}

// The distance from ID_DICOM_WLPRESET_FIRST is the index into the image's presets. With two
// presets, the offsets 0 and 1 apply one each, while offset 2 is past the end and adds nothing to
// applied.
TEST_F(FrameCommands, AnImagePresetGetsTheModalityShapeAndANameWhenItHasNone)
{
    // Differs from the 3 in the presets, so the check below shows which of the two shapes won.
    Settings::SetModalityDefaultShapeVal("MR", 6);
    view.imagePresets = {ImagePresetOf(400, 40, "Soft"), ImagePresetOf(2000, 500, "")};
    EXPECT_TRUE(Command(ID_DICOM_WLPRESET_FIRST));
    EXPECT_TRUE(Command(ID_DICOM_WLPRESET_FIRST + 1));
    EXPECT_TRUE(Command(ID_DICOM_WLPRESET_FIRST + 2)) << "a preset the image lacks is still handled";
    ASSERT_EQ(view.applied.size(), 2u);
    EXPECT_EQ(view.applied[0].width, 400);
    EXPECT_EQ(view.applied[0].centre, 40);
    EXPECT_EQ(view.applied[0].name, "Soft");
    EXPECT_EQ(view.applied[0].kind, ImageData::WindowLevelPreset::kKindImage) << "the image's own kind stays";
    EXPECT_EQ(view.applied[0].shapeValue, 6) << "the modality's default shape";
    // The nameless preset sits at index 1 and gets a tab and that index as its name.
    EXPECT_EQ(view.applied[1].name, "\t1");
}

// A view with a host passes the question on to it; without one the view itself is asked. The
// number in each recorded query is 0 for ID_APPLY and 1 for ID_APPLY_TO_ALL, so the three commands
// give "v1 0", "host 0" and "host 1".
TEST_F(FrameCommands, ApplyCommandsTakeTheMasksOfTheHostView)
{
    // The frame has no window here, so the sends reach nothing: the masks asked for tell.
    EXPECT_TRUE(Command(ID_APPLY));
    View host;
    host.name = "host";
    view.host = &host;
    EXPECT_TRUE(Command(ID_APPLY));
    EXPECT_TRUE(Command(ID_APPLY_TO_ALL));
    EXPECT_EQ(TheWorld().maskQueries, (std::vector<std::string>{"v1 0", "host 0", "host 1"}));
    EXPECT_TRUE(frame->reachedMap.empty());
}

// The slot carries the menu's choice as a pointer, and the command compares it with what the view
// shows before it asks the segment manager for a change. The checks run on one growing list, so
// each expected size includes the requests before it.
TEST_F(FrameCommands, TheSeriesMenuShowsTheSeriesLeftInThePointerChoiceSlot)
{
    // This frame is never created as a window, so the test asks for the segment manager itself
    // before sending commands that go through it.
    frame->GetSegmentManager();
    // Held here for the whole test, because the slot is given just the pointer from get().
    const SeriesPtr chosen = odm::SeriesBase_C::Create(nullptr);
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES)) << "an empty slot: nothing, but handled";
    // A reference, so the later checks see requests added after this line.
    const auto& shown = TheWorld().segmentManager.seriesShown;
    EXPECT_TRUE(shown.empty());

    *GetPointerChoiceSlot() = series.get();
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES));
    EXPECT_TRUE(shown.empty()) << "the view shows that series already";

    // The slot still holds the series the view shows; the key-object flag alone turns the same
    // command into a request.
    segment.keyObjects = true;
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES));
    ASSERT_EQ(shown.size(), 1u) << "a key-object selection is left for the series";
    segment.keyObjects = false;

    *GetPointerChoiceSlot() = chosen.get();
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(NameOf(*shown[1].view), "v1");
    EXPECT_EQ(shown[1].series, chosen);

    // Fused series only go to fusion views.
    const auto& fused = TheWorld().segmentManager.fusedSeries;
    // The view is no fusion view yet, so the chosen series in the slot is ignored although the
    // command counts as handled.
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES_FUSION));
    EXPECT_TRUE(fused.empty());
    view.fusion = true;
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES_SUBFUSION));
    // The request made just before, while fused[0] was empty, is the one entry expected. Once
    // fused[0] is the chosen series, the next command adds no second entry.
    view.fused[0] = chosen;
    EXPECT_TRUE(Command(ID_MENUITEM_SERIES_FUSION)) << "already the fused series";
    ASSERT_EQ(fused.size(), 1u);
    EXPECT_EQ(NameOf(*fused[0].view), "v1");
    EXPECT_EQ(fused[0].layer, 1);
}

// Modes 0 and 20 allow the stop and end in mode 0, while 21 and 87 refuse it and stay. For mode 20
// the last view mode goes from 20 to 0; for mode 21 it keeps the 20 set here.
TEST_F(FrameCommands, ActionStopIsEnabledOutsideTheActiveModesAndLeavesTheMode)
{
    struct Case {
        int mode;
        bool enabled;
        int modeAfterStop;
    };
    const Case cases[] = {{20, true, 0}, {21, false, 21}, {0, true, 0}, {87, false, 87}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frame->SetFrameViewMode(c.mode);
        // Has to follow SetFrameViewMode, since a mode the active view takes clears the last view
        // mode.
        frame->SetLastViewMode(20);
        CTCmdUI probe;
        probe.m_nID = ID_ACTION_STOP;
        EXPECT_TRUE(probe.DoUpdate(&*frame, FALSE));
        EXPECT_EQ(probe.IsEnabled(), c.enabled);
        // Sent directly, whatever the update answered, so modes 21 and 87 show that the handler
        // itself refuses and does not rely on a greyed item.
        frame->OnCmdMsg(ID_ACTION_STOP, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(frame->GetViewMode(), c.modeAfterStop);
        // The active view took the mode, which clears the last one; a refused stop keeps it.
        EXPECT_EQ(frame->GetLastViewMode(), c.enabled ? 0 : 20);
    }
}

// The numbers include both ends of some ranges and one from inside a range, so a range entry cut
// short by one would show. Passing TRUE asks DoUpdate to disable a command without a handler,
// which makes the enabled state meaningful.
TEST_F(FrameCommands, TheMenuOnlyCommandsAreAlwaysEnabled)
{
    const UINT commands[] = {ID_CHOICE_FIRST,
                             ID_CHOICE_LAST,
                             ID_NEW_WLPRESET,
                             ID_SERIES_WLPRESET_DEL_FIRST + 3,
                             ID_SLAB_THICKNESS,
                             ID_MENUITEM_SERIES_FUSION,
                             ID_APP_ABOUT,
                             ID_HELP_INDEX,
                             ID_DICOM_WLPRESET_FIRST,
                             ID_FUSION_SERIES_WLPRESET_LAST};
    for (UINT command : commands) {
        SCOPED_TRACE(command);
        CTCmdUI probe;
        probe.m_nID = command;
        EXPECT_TRUE(probe.DoUpdate(&*frame, TRUE)) << "an update handler answers";
        EXPECT_TRUE(probe.IsEnabled());
    }
}

// The update handler has to enable the items without setting a check of its own: Brain comes out
// checked and Bone unchecked, just as they were appended.
TEST_F(FrameCommands, APresetMenuKeepsTheCheckMarksItsBuilderSet)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_CHECKED, ID_SERIES_WLPRESET_FIRST, L"Brain"));
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_SERIES_WLPRESET_FIRST + 1, L"Bone"));
    for (UINT offset : {0u, 1u}) {
        SCOPED_TRACE(offset);
        CTCmdUI probe;
        probe.m_nID = ID_SERIES_WLPRESET_FIRST + offset;
        // Ties the probe to the menu, so that its check state is that of the item and not of a
        // bare command number.
        probe.m_pMenu = &menu;
        EXPECT_TRUE(probe.DoUpdate(&*frame, FALSE));
        EXPECT_TRUE(probe.IsEnabled());
        EXPECT_EQ(probe.GetCheck(), offset == 0 ? 1 : 0);
    }
    menu.DestroyMenu();
}

// An About box that only counts its showings and remembers its parent.
class CountingAboutBox final : public ReportWindowStandIn {
public:
    // The list belongs to the test and is held by reference, so it can still be read after the
    // services that own this box are replaced.
    explicit CountingAboutBox(std::vector<CWnd*>& parents) : m_parents(parents) {}
    void ShowAboutBox(CWnd* parent) override { m_parents.push_back(parent); }

private:
    std::vector<CWnd*>& m_parents;
};

// Both commands go through OnCmdMsg and reach the generic frame's handlers by way of the parent
// map.
TEST_F(FrameCommands, TheFixedCommandsReachTheirServices)
{
    std::vector<CWnd*> aboutParents;
    SetReportWindowServices(std::make_unique<CountingAboutBox>(aboutParents));
    frame->OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
    SetReportWindowServices(nullptr);
    EXPECT_EQ(aboutParents, std::vector<CWnd*>{&*frame});

    frame->OnCmdMsg(ID_INVALIDATE_WORKING_AREAS, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(pane.redraws, 1) << "every pane redraws its views";
}

// The stored presets of "MR" as the settings store them.
class StoredPresets : public FrameCommands {
protected:
    // The command offsets follow the order of the names: Alpha is 0, Brain 1 and Cortex 2. Each
    // has its own type text, so a test can tell the three value forms apart. The cache is reset
    // last, so that the presets just written are the ones read.
    void SetUp() override
    {
        Write(L"Alpha", L"100", L"50", L"WL_SUV");
        Write(L"Brain", L"80", L"35", L"WL");
        Write(L"Cortex", L"2", L"6", L"LU_SUV");
        Settings::ResetCache();
    }
    void TearDown() override
    {
        Profile::DeleteSubKey(L"Modality Settings", L"MR");
        Settings::ResetCache();
    }
    // Stores the numbers as text. It returns void because the ASSERT macros need that; a failed
    // write ends this helper, not the test that called it.
    static void Write(const wchar_t* name, const wchar_t* window, const wchar_t* level, const wchar_t* type)
    {
        const std::wstring section = std::wstring(L"Modality Settings\\MR\\Presets\\") + name;
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Window", window));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Level", level));
        // Chosen to tell truncation from rounding: 7.9 has to arrive as 7, not 8.
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"Shape", L"7.9"));
        ASSERT_TRUE(Profile::WriteRegistryString(section.c_str(), L"WLType", type));
    }
};

// Without a conversion the offsets 0 and 2 are handled but apply nothing, and offset 1 applies
// Brain. Once the view has one, Alpha arrives with value form 4 and Cortex with 5.
TEST_F(StoredPresets, TheSeriesPresetsComeFromTheModalitysStoreAndSuvPresetsNeedAConversion)
{
    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST));
    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST + 2));
    EXPECT_TRUE(view.applied.empty()) << "both SUV forms need a conversion the image lacks";
    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST + 1));
    ASSERT_EQ(view.applied.size(), 1u);
    const ImageData::WindowLevelPreset& brain = view.applied[0];
    EXPECT_EQ(brain.name, "Brain");
    EXPECT_EQ(brain.width, 80);
    EXPECT_EQ(brain.centre, 35);
    EXPECT_EQ(brain.shapeValue, 7) << "the stored shape, truncated";
    EXPECT_EQ(brain.valueForm, 1);
    EXPECT_EQ(brain.shape, 1u) << "the modality's linear grey scale";
    EXPECT_EQ(brain.kind, ImageData::WindowLevelPreset::kKindUser);

    view.suv = true;
    // Changes the kind of a stored preset from kKindUser to kKindUserSubtracted.
    view.subtraction = true;
    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST));
    ASSERT_EQ(view.applied.size(), 2u);
    EXPECT_EQ(view.applied[1].name, "Alpha");
    EXPECT_EQ(view.applied[1].valueForm, 4);
    EXPECT_EQ(view.applied[1].kind, ImageData::WindowLevelPreset::kKindUserSubtracted);
    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST + 2));
    ASSERT_EQ(view.applied.size(), 3u);
    EXPECT_EQ(view.applied[2].name, "Cortex");
    EXPECT_EQ(view.applied[2].valueForm, 5);

    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST + 3)) << "past the stored presets: handled, nothing applied";
    EXPECT_EQ(view.applied.size(), 3u);
}

// Delta and Echo sort after the three presets of SetUp and so get the offsets 3 and 4. One has a
// bad window and the other a bad level, and both are tried from the series menu and the fusion
// menu.
TEST_F(StoredPresets, AStoredWindowThatIsNoNumberReachesNoView)
{
    Write(L"Delta", L"nan", L"40", L"WL");
    Write(L"Echo", L"300", L"inf", L"WL");
    Settings::ResetCache();
    const SeriesPtr fused = odm::SeriesBase_C::Create(nullptr);
    fused->SetModality("MR");
    // Without a fusion view and a fused series, the fusion commands would do nothing anyway and
    // the empty appliedFused would prove nothing.
    view.fusion = true;
    view.fused[0] = fused;
    for (UINT first : {ID_SERIES_WLPRESET_FIRST, ID_FUSION_SERIES_WLPRESET_FIRST}) {
        EXPECT_TRUE(Command(first + 3));
        EXPECT_TRUE(Command(first + 4));
    }
    EXPECT_TRUE(view.applied.empty());
    EXPECT_TRUE(view.appliedFused.empty());
    EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST + 1));
    ASSERT_EQ(view.applied.size(), 1u) << "the finite presets beside them still apply";
    EXPECT_EQ(view.applied[0].name, "Brain");
}

// The same number is sent twice: first to an ordinary view, where it is dropped, then to a fusion
// view, where Brain goes to the fused series and not to the main one. The single redraw belongs to
// the second command.
TEST_F(StoredPresets, FusedPresetsGoToTheFusedLayerOfAFusionView)
{
    const SeriesPtr fused = odm::SeriesBase_C::Create(nullptr);
    // The fused series needs a modality of its own, as the fusion presets are looked up for it.
    fused->SetModality("MR");
    EXPECT_TRUE(Command(ID_FUSION_SERIES_WLPRESET_FIRST + 1));
    EXPECT_TRUE(view.appliedFused.empty()) << "no fusion view";
    view.fusion = true;
    view.fused[0] = fused;
    EXPECT_TRUE(Command(ID_FUSION_SERIES_WLPRESET_FIRST + 1));
    ASSERT_EQ(view.appliedFused.size(), 1u);
    EXPECT_EQ(view.appliedFused[0].name, "Brain");
    EXPECT_TRUE(view.applied.empty());
    EXPECT_EQ(view.redraws, 1);
}

// Brain is overwritten in place for each case, so it stays at offset 1. The last case uses finite
// numbers with the same setup, which shows that the rejected ones failed because of their values.
TEST_F(StoredPresets, AStoredWindowThatIsNoFiniteNumberIsAppliedFromNeitherMenu)
{
    const SeriesPtr fused = odm::SeriesBase_C::Create(nullptr);
    fused->SetModality("MR");
    view.fusion = true;
    view.fused[0] = fused;
    struct Case {
        const wchar_t* window;
        const wchar_t* level;
        bool applied;
    };
    const Case cases[] = {
        {L"nan", L"35", false},  {L"80", L"nan", false}, {L"inf", L"35", false},
        {L"80", L"-inf", false}, {L"80", L"35", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << ", level " << c.level);
        Write(L"Brain", c.window, c.level, L"WL");
        // Without this, a case could be answered with the numbers of the one before.
        Settings::ResetCache();
        view.applied.clear();
        view.appliedFused.clear();
        view.redraws = 0;
        EXPECT_TRUE(Command(ID_SERIES_WLPRESET_FIRST + 1));
        EXPECT_TRUE(Command(ID_FUSION_SERIES_WLPRESET_FIRST + 1));
        EXPECT_EQ(view.applied.size(), c.applied ? 1u : 0u);
        EXPECT_EQ(view.appliedFused.size(), c.applied ? 1u : 0u);
        // Two commands but one redraw: it goes with the fused preset, as in the test above, where
        // that was the only one applied.
        EXPECT_EQ(view.redraws, c.applied ? 1 : 0);
    }
}
}
