// The view modes: the names of the codes, the tool test, switching a tool on and off with and
// without a view, and the JSON form of a frame's modes.
#include "app/automation/CompactJson.h"
#include "frames/generic/ViewModes.h"
#include "tests/frames/ViewServiceFakes.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using viewfakes::ViewTestFrame;

// Each test gets its own fixture object and so its own view with an empty record of modes.
class FrameViewModes : public ::testing::Test {
protected:
    // The view takes a mode as the view base makes it: the frame takes it; the view records what
    // it was asked.
    framestest::FakeView& ViewOf(CGenericFrameWnd& frame)
    {
        // The fake view passes a mode on to the frame it points at, so it must be tied to the
        // frame under test before it is handed to ToggleViewMode or SetViewMode.
        m_view.frame = &frame;
        return m_view;
    }

private:
    framestest::FakeView m_view;
};

TEST(ViewModeNames, NamesAreSpelledAsTheTableAndOnlyTheTableHasThem)
{
    // The rows probe both sides of each gap and of the table's end: 119 is the last code with a
    // name, 120 has none, and 16777215 is a single named value far outside the table with unnamed
    // neighbours.
    const struct {
        int code;
        const char* name; // null: no name
    } cases[] = {
        {0, "VM_UNKNOWN"},
        {1, nullptr},
        {3, "VM_ACTIVE_POINT_SELECTION"},
        {54, "VM_HP_2x2"},
        {61, "VM_ACTIVE_HP_3x3"},
        {64, "VM_IDENTIFY_SEQUENCE"},
        {65, nullptr},
        {77, nullptr},
        {86, "VM_BUTTON"},
        {87, "VM_ACTIVE_BUTTON"},
        {100, "VM_ROI_BOLUS_POINTS"},
        {101, nullptr},
        {106, "VM_QUANTITATIV_FREEHAND"},
        {113, "VM_ACTIVE_QUANTITATIV_MANIPULATE"},
        {119, "VM_ACTIVE_TRANSVERSAL_LINE"},
        {120, nullptr},
        {16777214, nullptr},
        {16777215, "VM_ALL_MODES"},
        {16777216, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const char* name = frames::ViewModeName(c.code);
        // A missing name is a null pointer, not an empty string, so it needs its own comparison.
        // The other branch compares the characters, not the addresses.
        if (c.name == nullptr)
            EXPECT_EQ(name, nullptr) << name;
        else
            EXPECT_STREQ(name, c.name);
    }
}

TEST(ViewModeNames, EveryNamedCodeHasItsOwnName)
{
    // Names are kept as std::string so that the count below compares text. Two codes sharing a
    // spelling would be found even if their pointers differed.
    std::vector<std::string> seen;
    std::vector<int> unnamed;
    for (int code = 0; code < 120; ++code) {
        const char* name = frames::ViewModeName(code);
        if (name == nullptr) {
            unnamed.push_back(code);
            continue;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
        seen.emplace_back(name);
        // An odd code's name is its tool's with ACTIVE.
        if (code % 2 == 1 && frames::ViewModeName(code - 1) != nullptr) {
            // substr(3) drops the leading "VM_". For code 87 the tool is 86, "VM_BUTTON", which
            // gives "VM_ACTIVE_" + "BUTTON".
            EXPECT_EQ(std::string(name), "VM_ACTIVE_" + std::string(frames::ViewModeName(code - 1)).substr(3));
        }
    }
    // Of the 120 codes of the table only these nine odd ones have no name: no tool of theirs runs
    // a mouse operation.
    EXPECT_EQ(unnamed, (std::vector<int>{1, 65, 67, 69, 71, 73, 75, 77, 101}));
    // 120 codes less the nine unnamed ones. A code that gains or loses its name changes both this
    // number and the list above.
    EXPECT_EQ(seen.size(), 111u);
}

TEST(ViewModeNames, TheToolTestTakesTheActiveCodeOnlyWhenAsked)
{
    // With the variant asked for, a tool matches its own code and the next one: 8 and 9 for the
    // base 8, but neither 7 nor 10.
    const struct {
        int mode;
        int base;
        bool withVariant;
        bool expected;
    } cases[] = {
        {8, 8, false, true},  {9, 8, false, false}, {9, 8, true, true},
        {10, 8, true, false}, {7, 8, true, false},  {0, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " against " << c.base);
        EXPECT_EQ(frames::IsViewMode(c.mode, c.base, c.withVariant), c.expected);
    }
}

TEST_F(FrameViewModes, ATogglePressedOnTheCurrentToolOrItsActiveCodeSwitchesItOff)
{
    // The frame's current mode decides, not the last one. In the final row 20 is only the last
    // mode while 86 is current, so toggling 20 switches it on instead of off.
    const struct {
        int current;
        int last;
        int toggled;
        int expected;
        const char* what;
    } cases[] = {
        {9, 0, 8, 0, "the active zoom is the zoom tool"},
        {10, 0, 8, 8, "the zoom rectangle is another tool"},
        {8, 0, 8, 0, "the zoom itself"},
        {0, 0, 8, 8, "no tool"},
        {86, 20, 20, 20, "a button action leaves the measuring tool selectable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ViewTestFrame frame;
        frame.SetFrameViewMode(c.current);
        frame.SetLastViewMode(c.last);
        // No view is passed, so the frame takes the mode directly. The returned mode and the one
        // the frame then holds must agree.
        EXPECT_EQ(frame.ToggleViewMode(nullptr, c.toggled), c.expected);
        EXPECT_EQ(frame.GetViewMode(), c.expected);
    }
}

TEST_F(FrameViewModes, WithoutAViewTheLastModeStaysAndWithOneItIsCleared)
{
    {
        SCOPED_TRACE("no active view");
        ViewTestFrame frame;
        frame.SetLastViewMode(20);
        EXPECT_EQ(frame.ToggleViewMode(nullptr, 4), 4);
        EXPECT_EQ(frame.GetLastViewMode(), 20);
    }
    {
        SCOPED_TRACE("an active view");
        ViewTestFrame frame;
        framestest::FakeView& view = ViewOf(frame);
        frame.SetLastViewMode(20);
        EXPECT_EQ(frame.ToggleViewMode(&view, 4), 4);
        EXPECT_EQ(frame.GetLastViewMode(), 0);
        // The size is asserted, not just expected, because the next lines index into the vector.
        ASSERT_EQ(view.modesTaken.size(), 1u);
        EXPECT_EQ(view.modesTaken[0].mode, 4);
        EXPECT_TRUE(view.modesTaken[0].reset);

        // Toggled again through the view, the tool goes off.
        EXPECT_EQ(frame.ToggleViewMode(&view, 4), 0);
        // The second toggle reaches the view as a request for mode 0. Switching off takes the same
        // way through the view as switching on.
        ASSERT_EQ(view.modesTaken.size(), 2u);
        EXPECT_EQ(view.modesTaken[1].mode, 0);
    }
}

TEST_F(FrameViewModes, SettingAModeGoesThroughTheViewWhenOneIsGiven)
{
    ViewTestFrame frame;
    // The view is already tied to the frame here, yet the first call passes null. The empty record
    // shows that the argument alone decides whether the view is told.
    framestest::FakeView& view = ViewOf(frame);
    frame.SetViewMode(nullptr, 12);
    EXPECT_EQ(frame.GetViewMode(), 12);
    EXPECT_TRUE(view.modesTaken.empty());
    frame.SetViewMode(&view, 30);
    EXPECT_EQ(frame.GetViewMode(), 30);
    ASSERT_EQ(view.modesTaken.size(), 1u);
    EXPECT_TRUE(view.modesTaken[0].reset);
}

TEST_F(FrameViewModes, TheStateNamesTheModesAndLeavesOutCodesWithoutAName)
{
    // The effective mode is the current one, except under a button action (86 or 87), where the
    // last mode takes its place: 86 with 20 gives VM_MEASURE, and 86 with 0 gives VM_UNKNOWN. A
    // code without a name drops its key: 65 drops both the active and the effective mode, and a
    // last mode of 101 drops only its own.
    const struct {
        int mode;
        int last;
        const char* json;
    } cases[] = {
        {86, 20,
         R"({"activeViewMode":"VM_BUTTON","effectiveViewMode":"VM_MEASURE","lastActiveViewMode":"VM_MEASURE"})"},
        {86, 0, R"({"activeViewMode":"VM_BUTTON","effectiveViewMode":"VM_UNKNOWN","lastActiveViewMode":"VM_UNKNOWN"})"},
        {87, 21,
         R"({"activeViewMode":"VM_ACTIVE_BUTTON","effectiveViewMode":"VM_ACTIVE_MEASURE","lastActiveViewMode":"VM_ACTIVE_MEASURE"})"},
        {65, 0, R"({"lastActiveViewMode":"VM_UNKNOWN"})"},
        {8, 101, R"({"activeViewMode":"VM_ZOOM","effectiveViewMode":"VM_ZOOM"})"},
        {0, 0, R"({"activeViewMode":"VM_UNKNOWN","effectiveViewMode":"VM_UNKNOWN","lastActiveViewMode":"VM_UNKNOWN"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ViewTestFrame frame;
        frame.SetFrameViewMode(c.mode);
        frame.SetLastViewMode(c.last);
        Json::Value state(Json::objectValue);
        frame.WriteViewModeState(state);
        // The whole text is compared, so the order of the keys and the closing newline count as
        // well as the values.
        EXPECT_EQ(automation::WriteCompactJson(state), std::string(c.json) + "\n");
    }
}

}
