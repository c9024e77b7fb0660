#include "ui/UiStartup.h"

#include <gtest/gtest.h>

// The program's entry makes the call once, but tests and a restarted interface thread may make it
// again: the second call must be harmless.
TEST(UiStartup, ASecondCallIsHarmless)
{
    RegisterUserInterface();
    RegisterUserInterface();
    SUCCEED();
}
