#include "tests/CommandOutput.h"
#include "tests/TestProgramPaths.h"

#include "app/core/Entropy.h"

#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <array>
#include <sstream>
#include <string>

namespace {

TEST(Entropy, MixingLeavesTheGeneratorWorking)
{
    std::array<unsigned char, 32> before{};
    std::array<unsigned char, 32> after{};
    ASSERT_EQ(RAND_bytes(before.data(), static_cast<int>(before.size())), 1);
    EXPECT_EQ(GatherEntropy(), 1);
    EXPECT_EQ(RAND_status(), 1);
    ASSERT_EQ(RAND_bytes(after.data(), static_cast<int>(after.size())), 1);
    EXPECT_NE(before, after);
}

TEST(Entropy, TheViewerDefinesNoFunctionOfTheGenerator)
{
    const std::string viewer = qvtest::BesideThisProgram(QV_VIEWER_PROGRAM).string();
    const std::string symbols = qvtest::CommandOutput("nm --defined-only --extern-only '" + viewer + "'");
    ASSERT_NE(symbols.find(" T main"), std::string::npos) << "nm read no symbols of " << viewer;
    std::istringstream lines(symbols);
    // Calls through the linkage table are local stubs, not definitions: only exported symbols count.
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find(" RAND_"), std::string::npos) << line;
}

}
