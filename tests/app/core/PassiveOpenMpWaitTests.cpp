/*
 * Runs a small probe program under different values of OMP_WAIT_POLICY and compares the policy and
 * arguments it prints.
 */
#include "tests/CommandOutput.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PassiveOpenMpWait, AProgramStartedWithoutAPolicyRunsPassiveAndAGivenOneIsKept)
{
    const std::string probe = qvtest::BesideThisProgram(QV_WAIT_POLICY_PROBE).string();
    // Without the variable the probe reports PASSIVE. A given value keeps even its spelling, so
    // "passive" stays in lower case.
    const struct {
        const char* environment;
        const char* printed;
    } cases[] = {
        {"env -u OMP_WAIT_POLICY", "PASSIVE first 'two words'\n"},
        {"env OMP_WAIT_POLICY=ACTIVE", "ACTIVE first 'two words'\n"},
        {"env OMP_WAIT_POLICY=passive", "passive first 'two words'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        // The arguments reach the restarted program as they were given.
        EXPECT_EQ(qvtest::CommandOutput(std::string(c.environment) + " '" + probe + "' first \"'two words'\""),
                  c.printed);
    }
}

}
