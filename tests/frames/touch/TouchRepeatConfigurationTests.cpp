// The press-and-hold values of the touch button groups: each group's defaults and scaling over
// what "Settings\Touch mode" holds, the delay and rate floors, and values that are no numbers.
#include "frames/touch/TouchRepeatConfiguration.h"
#include "settings/Profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace touch_repeat_tests {

using Settings::TouchModeSettings;

// One row of the table: what is stored, the width the group may scale its limit by, and the
// result. Both value lists run in the order delay, rate, first step, acceleration, step limit, so
// {300, 50, 2, 1.5, 6} is a delay of 300 and a step limit of 6.
struct RepeatCase {
    const char* what;
    TouchRepeatGroup group;
    TouchModeSettings stored;
    // Counts only where a limit is a share of the view's range: 25 % of 200 gives 50 for the level
    // group. The shape rows pass 0 and still get 10, because their share is taken of a fixed 200.
    double rangeWidth;
    TouchRepeatValues expected;
};

// NaN compares false with every number, so a plain "below zero means not stored" test would let it
// through; the last row of the table covers that.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const TouchModeSettings kNothingStored{};

// A stored -1 means "not stored". Step and acceleration then take the group's default, while delay
// and rate stay -1 instead of being raised to the floor of 10. The limit stays -1 in the groups
// that have no default limit.
TEST(TouchRepeatConfiguration, GroupsTakeTheirDefaultsAndScaleWhatIsStored)
{
    // Zero is not treated alike everywhere: the image group keeps a stored step of 0, the window
    // group replaces it with 10. Units differ too: a stored zoom step of 5 means 0.05, while the
    // zoom limit of 0.5 is taken unscaled.
    const RepeatCase cases[] = {
        {"image defaults", TouchRepeatGroup::Image, kNothingStored, 0, {-1, -1, 1.0, 1.2, -1}},
        {"image stored", TouchRepeatGroup::Image, {300, 50, 2, 1.5, 6}, 0, {300, 50, 2, 1.5, 6}},
        {"image zero step and acceleration", TouchRepeatGroup::Image, {-1, -1, 0, 0, -1}, 0, {-1, -1, 0, 0, -1}},
        {"fps defaults", TouchRepeatGroup::Fps, kNothingStored, 0, {-1, -1, 2.5, 1.0, -1}},
        {"window defaults: 5 % of the range",
         TouchRepeatGroup::Window,
         kNothingStored,
         4096,
         {-1, -1, 10, 1.13, 204.8}},
        {"window zero step takes the default",
         TouchRepeatGroup::Window,
         {-1, -1, 0, -1, 10},
         4096,
         {-1, -1, 10, 1.13, 409.6}},
        {"level stored limit is a share", TouchRepeatGroup::Level, {-1, -1, 4, 1.0, 25}, 200, {-1, -1, 4, 1.0, 50}},
        {"shape defaults: 5 % of 200", TouchRepeatGroup::Shape, kNothingStored, 0, {-1, -1, 1, 1.3, 10}},
        {"shape stored limit", TouchRepeatGroup::Shape, {-1, -1, 2, 1.1, 50}, 0, {-1, -1, 2, 1.1, 100}},
        {"zoom defaults", TouchRepeatGroup::Zoom, kNothingStored, 0, {-1, -1, 0.01, 1.3, -1}},
        {"zoom step in hundredths", TouchRepeatGroup::Zoom, {-1, -1, 5, 1, 0.5}, 0, {-1, -1, 0.05, 1, 0.5}},
        {"pan defaults", TouchRepeatGroup::Pan, kNothingStored, 0, {-1, -1, 5, 1, -1}},
        // The floors: a delay of a few milliseconds and a rate of up to 10 become 10; 0 stays a
        // delay (one step per press).
        {"delay 1", TouchRepeatGroup::Image, {1, -1, -1, -1, -1}, 0, {10, -1, 1, 1.2, -1}},
        {"delay 5", TouchRepeatGroup::Image, {5, -1, -1, -1, -1}, 0, {10, -1, 1, 1.2, -1}},
        {"delay 9", TouchRepeatGroup::Image, {9, -1, -1, -1, -1}, 0, {10, -1, 1, 1.2, -1}},
        {"delay 0", TouchRepeatGroup::Image, {0, -1, -1, -1, -1}, 0, {0, -1, 1, 1.2, -1}},
        {"delay 10", TouchRepeatGroup::Image, {10, -1, -1, -1, -1}, 0, {10, -1, 1, 1.2, -1}},
        {"rate 0", TouchRepeatGroup::Image, {-1, 0, -1, -1, -1}, 0, {-1, 10, 1, 1.2, -1}},
        {"rate 10", TouchRepeatGroup::Image, {-1, 10, -1, -1, -1}, 0, {-1, 10, 1, 1.2, -1}},
        {"rate 11", TouchRepeatGroup::Image, {-1, 11, -1, -1, -1}, 0, {-1, 11, 1, 1.2, -1}},
        // Stored numbers that are not finite count as not stored.
        {"not finite", TouchRepeatGroup::Level, {-1, -1, kNaN, kInfinity, kNaN}, 100, {-1, -1, 10, 1.13, 5}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        const TouchRepeatValues values = MakeTouchRepeatValues(c.group, c.stored, c.rangeWidth);
        EXPECT_EQ(values.repeatDelay, c.expected.repeatDelay);
        EXPECT_EQ(values.repeatRate, c.expected.repeatRate);
        // Scaled values such as 5 / 100 or 5 % of 4096 need not be exact in binary, so they are
        // compared with a tolerance; the limits are larger numbers and get a wider one.
        EXPECT_NEAR(values.initialStep, c.expected.initialStep, 1e-12);
        EXPECT_NEAR(values.acceleration, c.expected.acceleration, 1e-12);
        EXPECT_NEAR(values.stepLimit, c.expected.stepLimit, 1e-9);
    }
}

TEST(TouchRepeatConfiguration, ReadsTheGroupsValuesFromTheSettings)
{
    const wchar_t* section = L"Settings\\Touch mode";
    // Below the floor on purpose: 3 has to come back as 10, which shows that values read from the
    // settings pass through the same rules as the table above.
    ASSERT_TRUE(Profile::WriteInt(section, L"PanRepeatDelay", 3));
    ASSERT_TRUE(Profile::WriteInt(section, L"PanRepeatRate", 250));
    ASSERT_TRUE(Profile::WriteString(section, L"PanInitialStep", L"7.5"));
    // A text that is no number reads as 0, which the pan group takes as stored.
    ASSERT_TRUE(Profile::WriteString(section, L"PanAcceleration", L"fast"));
    // The check at the end accepts any limit up to 0, so it holds whether this text is parsed as
    // NaN and dropped for the default of -1, or read as 0 like other text.
    ASSERT_TRUE(Profile::WriteString(section, L"PanStepLimit", L"nan"));
    const TouchRepeatValues values = ReadTouchRepeatValues(TouchRepeatGroup::Pan, 0);
    EXPECT_EQ(values.repeatDelay, 10);
    EXPECT_EQ(values.repeatRate, 250);
    EXPECT_DOUBLE_EQ(values.initialStep, 7.5);
    // The 0 is kept and not replaced by the pan group's default acceleration of 1.
    EXPECT_DOUBLE_EQ(values.acceleration, 0.0);
    EXPECT_LE(values.stepLimit, 0.0);
}

TEST(TouchRepeatConfiguration, EachGroupReadsTheRecordOfItsOwnName)
{
    // These names begin the value names in the settings, as in PanRepeatDelay, so changing one
    // would leave values already stored under the old name unread. Note the capitals of "FPS"
    // against the enumerator Fps.
    const std::pair<TouchRepeatGroup, const wchar_t*> names[] = {
        {TouchRepeatGroup::Image, L"Image"}, {TouchRepeatGroup::Fps, L"FPS"},     {TouchRepeatGroup::Window, L"Window"},
        {TouchRepeatGroup::Level, L"Level"}, {TouchRepeatGroup::Shape, L"Shape"}, {TouchRepeatGroup::Zoom, L"Zoom"},
        {TouchRepeatGroup::Pan, L"Pan"},
    };
    for (const auto& [group, name] : names)
        EXPECT_STREQ(GetTouchRepeatGroupName(group), name);
}

}
