/*
 * With the zone set to UTC, holds the system time against the C library's clock and the local hour
 * against the system time.
 */
#include "platform/base/SystemTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

TEST(SystemTime, FieldsAgreeWithTheCLibraryClock)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    const std::time_t before = std::time(nullptr);
    GetSystemTime(&utc);
    GetLocalTime(&local);
    std::tm expected{};
    gmtime_r(&before, &expected);
    // std::tm counts years from 1900 and months from 0.
    EXPECT_EQ(utc.wYear, expected.tm_year + 1900);
    EXPECT_EQ(utc.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(utc.wDay, expected.tm_mday);
    EXPECT_EQ(utc.wDayOfWeek, expected.tm_wday);
    EXPECT_LT(utc.wMilliseconds, 1000);
    EXPECT_EQ(local.wHour, utc.wHour) << "local time in the UTC zone";
}
