// The drawing layer's start-up shared by every user of the pictures: however many users there
// are, the layer is started once for them, and the last one to go shuts it down.
#include "ui/controls/drawing/CUseGDIPlus.h"

#include "platform/gdiplus/StartupCount.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CUseGDIPlus, UsersShareOneStartUp)
{
    const int before = platform::gdiplus::StartupCount();
    auto first = std::make_unique<emf_utils::CUseGDIPlus>();
    const int withOne = platform::gdiplus::StartupCount();
    EXPECT_GE(withOne, 1);
    EXPECT_LE(withOne, before + 1);
    auto second = std::make_unique<emf_utils::CUseGDIPlus>();
    EXPECT_EQ(platform::gdiplus::StartupCount(), withOne);
    first.reset();
    EXPECT_EQ(platform::gdiplus::StartupCount(), withOne);
    second.reset();
    EXPECT_EQ(platform::gdiplus::StartupCount(), before);
}
