// The system profile, absent here: every read answers the caller's default as it stands.
#include "platform/registry/ProfileFunctions.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemProfile, EveryIntegerReadAnswersTheDefaultGiven)
{
    struct Case {
        LPCWSTR section;
        LPCWSTR key;
        INT defaultValue;
        UINT expected;
    };
    const Case cases[] = {
        {L"windows", L"oleinplaceborderwidth", 4, 4u},   // the tracker handle size read
        {L"windows", L"oleinplaceborderwidth", 10, 10u}, // the default is not a value of its own
        {L"windows", L"", 7, 7u},
        {L"no such section", L"no such key", 0, 0u},
        {nullptr, nullptr, 3, 3u},
        {L"windows", L"beep", -1, 0xFFFFFFFFu}, // a negative default keeps its bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultValue);
        EXPECT_EQ(GetProfileIntW(c.section, c.key, c.defaultValue), c.expected);
    }
}

}
