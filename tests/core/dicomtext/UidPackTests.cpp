#include "core/dicomtext/UidPack.h"
#include "core/dicomtext/UidPackSelfTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UidPackSelfTest, AllVectorsPass)
{
    const auto failure = UidPack::RunSelfTest(UidPack::kSelfTestVectors);
    EXPECT_FALSE(failure.has_value()) << *failure;
}

}  // namespace
