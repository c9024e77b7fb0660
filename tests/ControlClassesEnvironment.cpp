// Registers the predefined control classes before the tests of a program run, as the program's
// entry does before its first window.
#include "platform/controls/ControlClasses.h"

#include <gtest/gtest.h>

namespace {

class ControlClassesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { platform::RegisterControlClasses(); }
};

[[maybe_unused]] ::testing::Environment* const kControlClasses =
    ::testing::AddGlobalTestEnvironment(new ControlClassesEnvironment);

}
