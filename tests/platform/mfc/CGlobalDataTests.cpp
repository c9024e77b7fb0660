#include "platform/mfc/CGlobalData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string FaceOf(const LOGFONTW& font)
{
    return font.lfFaceName;
}

TEST(CGlobalData, TheScaleFollowsTheGuiFontHeight)
{
    struct Case {
        LONG height;
        double scale;
    };
    const Case cases[] = {
        {-11, 1.0},
        {-13, 13.0 / 11.0},
        {-16, 16.0 / 11.0},
        {-21, 2.0},          // 1.909: less than 0.1 below 2
        {-20, 20.0 / 11.0},  // 1.818 stays
        {-22, 2.0},
        {-33, 3.0},
        {-32, 3.0},          // 2.909
        {-8, 1.0},           // never below 1
        {0, 1.0},
        {12, 1.0},           // a cell height gives a negative quotient
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_DOUBLE_EQ(CGlobalData::ScaleOfGuiFontHeight(c.height), c.scale);
    }
}

TEST(CGlobalData, HoldsTheStandardDesktopsValues)
{
    const CGlobalData& data = GetGlobalData();
    // The default GUI font is 11 pixels high.
    EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), 1.0);
    EXPECT_EQ(data.cxVScroll, 17);
    EXPECT_EQ(data.clrBtnFace, RGB(240, 240, 240));
    EXPECT_EQ(data.clrBarFace, RGB(240, 240, 240));
    EXPECT_EQ(data.clrBarText, RGB(0, 0, 0));
    LOGBRUSH brush{};
    ASSERT_EQ(data.brBarFace.GetLogBrush(&brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(240, 240, 240));
    ASSERT_EQ(data.brBtnFace.GetLogBrush(&brush), static_cast<int>(sizeof brush));
    EXPECT_EQ(brush.lbColor, RGB(240, 240, 240));

    // The message font: "Segoe UI", 12 pixels; the small one two thirds of it.
    LOGFONTW regular{};
    LOGFONTW small{};
    ASSERT_EQ(data.fontRegular.GetLogFont(&regular), static_cast<int>(sizeof regular));
    ASSERT_EQ(data.fontSmall.GetLogFont(&small), static_cast<int>(sizeof small));
    EXPECT_EQ(FaceOf(regular), u"Segoe UI");
    EXPECT_EQ(regular.lfHeight, -12);
    EXPECT_EQ(FaceOf(small), u"Segoe UI");
    EXPECT_EQ(small.lfHeight, -8);
    EXPECT_EQ(small.lfWeight, regular.lfWeight);
}

TEST(CGlobalData, AnExplicitScaleRemakesTheFonts)
{
    CGlobalData data;
    const HGDIOBJ before = data.fontRegular.m_hObject;
    data.SetInterfaceScale(1.5);
    EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), 1.5);
    LOGFONTW regular{};
    LOGFONTW small{};
    data.fontRegular.GetLogFont(&regular);
    data.fontSmall.GetLogFont(&small);
    EXPECT_EQ(regular.lfHeight, -18);
    EXPECT_EQ(small.lfHeight, -12);
    // The old font is freed.
    EXPECT_EQ(GetObjectType(before), 0u);

    // Below 1: back to the system's scale.
    data.SetInterfaceScale(0.5);
    EXPECT_DOUBLE_EQ(data.GetInterfaceScale(), 1.0);
    data.fontRegular.GetLogFont(&regular);
    EXPECT_EQ(regular.lfHeight, -12);
}

}
