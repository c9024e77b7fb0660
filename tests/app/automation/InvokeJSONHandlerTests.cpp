// What a handler may run, by default, and how the dispatcher reads a window handle from a request.
#include "tests/app/automation/AutomationTestSupport.h"

#include "app/automation/JsonHandleNumber.h"

#include <limits>

namespace {

// A handler that is no window.
class WindowlessHandler final : public InvokeJSON::Handler {
public:
    int Execute(const std::wstring&, const Json::Value&, Json::Value&) override { return 1; }
};

// A handler that is no window is never enabled by default. A window inside a frame follows the
// frame alone, so a disabled child of an enabled frame still answers true; a window without a
// frame follows its own state.
TEST(InvokeJSONHandler, ByDefaultTheNearestFrameDecidesElseTheWindowItself)
{
    WindowlessHandler windowless;
    EXPECT_FALSE(windowless.IsEnabled(L"ANY"));

    automationtest::CTestHandlerWnd frame;
    automationtest::CTestHandlerWnd inFrame(false);
    automationtest::CTestHandlerWnd alone(false);
    frame.Make();
    inFrame.Make(frame.m_hWnd);
    alone.Make();
    struct Case {
        const char* what;
        BOOL frameEnabled;
        BOOL childEnabled;
        BOOL aloneEnabled;
        bool frameAnswer;
        bool childAnswer;
        bool aloneAnswer;
    };
    const Case cases[] = {
        {"all enabled", TRUE, TRUE, TRUE, true, true, true},
        {"frame disabled", FALSE, TRUE, TRUE, false, false, true},
        {"child disabled", TRUE, FALSE, TRUE, true, true, true},
        {"lone window disabled", TRUE, TRUE, FALSE, true, true, false},
    };
    for (const Case& c : cases) {
        frame.EnableWindow(c.frameEnabled);
        inFrame.EnableWindow(c.childEnabled);
        alone.EnableWindow(c.aloneEnabled);
        EXPECT_EQ(frame.IsEnabled(L"X"), c.frameAnswer) << c.what;
        EXPECT_EQ(inFrame.IsEnabled(L"X"), c.childAnswer) << c.what;
        EXPECT_EQ(alone.IsEnabled(L"X"), c.aloneAnswer) << c.what;
    }
    // The child is destroyed before the frame that holds it.
    inFrame.DestroyWindow();
    frame.DestroyWindow();
    alone.DestroyWindow();
}

TEST(JsonHandleNumber, ReadsAsTheLibrarysConversionWithoutThrowing)
{
    struct Case {
        const char* json;
        std::int64_t expected;
    };
    // Whole numbers keep their 64 bits: 18446744073709551615 has all bits set and reads as -1, and
    // 4294967297 (2^32 + 1) is not cut to 32 bits. Fractions are cut towards zero. A real number
    // outside the signed range gives 0: -2^63 still fits, 2^63 does not. Strings, arrays and
    // objects give 0 as well.
    const Case cases[] = {
        {"12345", 12345},
        {"-7", -7},
        {"18446744073709551615", -1},
        {"4294967297", 4294967297},
        {"1.9", 1},
        {"-1.9", -1},
        {"1e300", 0},
        {"-9223372036854775808.0", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808.0", 0},
        {"true", 1},
        {"false", 0},
        {"null", 0},
        {"\"42\"", 0},
        {"[42]", 0},
        {"{\"a\":42}", 0},
    };
    for (const Case& c : cases) {
        Json::Value value;
        std::string error;
        // The value is wrapped as member "v" because the parser expects an object at the top
        // level.
        ASSERT_TRUE(platform::ParseJsonObject(std::string("{\"v\":") + c.json + "}", value, error)) << c.json;
        EXPECT_EQ(automation::JsonHandleNumber(value["v"]), c.expected) << c.json;
    }
}

}
