// Where windows show their indicators: a square about the middle of the client area whose size
// steps with the area, and, in an image view, no larger than the view's texts allow.
#include "ui/dialogs/animate/IndicatorRect.h"

#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/ui/UiNeighbourFakes.h"
#include "ui/neighbours/Views.h"

#include <gtest/gtest.h>

#include <memory>

namespace indicatorrecttests {
namespace {

using Animate::GetIndicatorRect;

// The window the view stand-in answers for, and the text font height it answers.
CWnd* g_view = nullptr;
int g_viewFontHeight = 0;

bool IsStandInView(CWnd* window)
{
    return window == g_view;
}

int StandInFontHeight(CWnd* /*view*/)
{
    return g_viewFontHeight;
}

class IndicatorRect : public ::testing::Test {
protected:
    void SetUp() override { m_screen = qvtest::UseHeadlessScreen(); }
    void TearDown() override
    {
        uitest::Neighbours().isBaseView = nullptr;
        uitest::Neighbours().viewTextFontHeight = nullptr;
        g_view = nullptr;
        qvtest::UseStandardHeadlessDisplay();
    }

    // A borderless child of a parent larger than any case, so that the client area is the size
    // asked for.
    void MakeWindow(CWnd& window, int width, int height)
    {
        if (m_parent.GetSafeHwnd() == nullptr) {
            ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 4000, 4000, nullptr, nullptr));
        }
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, width, height, m_parent.GetSafeHwnd(), nullptr));
        CRect client;
        window.GetClientRect(&client);
        ASSERT_EQ(client.Width(), width);
        ASSERT_EQ(client.Height(), height);
    }

private:
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    CWnd m_parent;
};

TEST_F(IndicatorRect, SquareStepsWithTheClientArea)
{
    struct Case {
        int width;
        int height;
        CRect expected;
    };
    const Case cases[] = {
        {63, 1000, {}}, // a side below 64: none
        {1000, 63, {}},
        {64, 64, {0, 0, 64, 64}}, // up to 256 a 64 square
        {256, 100, {96, 18, 160, 82}},
        {512, 300, {224, 118, 288, 182}},     // 300 / 8 = 37, down to a multiple of 8
        {271, 271, {103, 103, 167, 167}},     // 271 / 8 = 33, down to 32
        {320, 320, {120, 120, 200, 200}},     // 40, a multiple of 8 already
        {400, 400, {152, 152, 248, 248}},     // 50 -> 48
        {2000, 2000, {752, 752, 1248, 1248}}, // 250 -> 248: a 496 square
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        CWnd window;
        MakeWindow(window, c.width, c.height);
        EXPECT_EQ(GetIndicatorRect(window), c.expected);
        window.DestroyWindow();
    }
}

TEST_F(IndicatorRect, ImageViewTextFontCapsTheSquare)
{
    uitest::Neighbours().isBaseView = &IsStandInView;
    uitest::Neighbours().viewTextFontHeight = &StandInFontHeight;
    struct Case {
        const char* name;
        bool isView;
        int fontHeight;
        int side;
        CRect expected;
    };
    const Case cases[] = {
        // |-12| x 10 / 8 x 8 = 120: a 240 square in place of 496.
        {"character height", true, -12, 2000, {880, 880, 1120, 1120}},
        {"cell height", true, 12, 2000, {880, 880, 1120, 1120}},
        // 130 / 8 is cut to 16 before it is multiplied back: 128, not 130.
        {"integer steps", true, -13, 2000, {872, 872, 1128, 1128}},
        // A cap above the size from the area changes nothing.
        {"large font", true, -40, 512, {192, 192, 320, 320}},
        // A view that writes no text keeps the size from the area.
        {"view without text", true, 0, 2000, {752, 752, 1248, 1248}},
        {"any other window", false, -12, 2000, {752, 752, 1248, 1248}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CWnd window;
        MakeWindow(window, c.side, c.side);
        g_view = c.isView ? &window : nullptr;
        g_viewFontHeight = c.fontHeight;
        EXPECT_EQ(GetIndicatorRect(window), c.expected);
        g_view = nullptr;
        window.DestroyWindow();
    }
}

}
}
