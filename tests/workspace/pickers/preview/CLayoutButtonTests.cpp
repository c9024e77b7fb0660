// The layout button as a child window of a shown parent on the headless screen: its sizes at
// the default and at given limits, the caption strip, the click on release inside, the hover
// highlight, and a button without layout.
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/workspace/pickers/preview/PreviewLayouts.h"
#include "workspace/layouts/CMonitorScreensConfig.h"
#include "workspace/pickers/CLayoutButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The default margin of 10 and button size of 96 at the headless screen's scale of 1.
constexpr int kMargin = 10;
constexpr int kDefaultSize = 96;

class LayoutButton : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        ASSERT_EQ(GetGlobalData().GetInterfaceScale(), 1.0);
    }
    void TearDown() override
    {
        m_button.reset();
        SkinnedControlTest::TearDown();
    }

    // A 16:9 screen's button with `text`, made at (10, 10) with 10 x 10 as the layout grid does.
    CLayoutButton& MakeButton(const wchar_t* text, bool withLayout = true)
    {
        m_layout = previewtest::ScreensLayout({{1, 1, 1.0, 0.5625}});
        m_button = std::make_unique<CLayoutButton>(withLayout ? m_layout.get() : nullptr, [this] { ++m_clicks; });
        EXPECT_TRUE(m_button->Create(nullptr, text, WS_CHILD | WS_VISIBLE, CRect(10, 10, 20, 20), m_parent.get(), 111));
        return *m_button;
    }
    void Send(UINT message, POINT point) const
    {
        m_button->SendMessage(
            message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0,
            static_cast<LPARAM>(static_cast<WORD>(point.x) | static_cast<DWORD>(static_cast<WORD>(point.y)) << 16));
    }

    std::unique_ptr<Layouts::LAYOUTINFO> m_layout;
    std::unique_ptr<CLayoutButton> m_button;
    int m_clicks = 0;
};

TEST_F(LayoutButton, SizesAreComputedOnceAndAgainOnlyForSmallerLimits)
{
    CLayoutButton& button = MakeButton(L"");
    // The default height of 96 leaves 76 for the screen: 135 wide (76 / 0.5625, rounded).
    EXPECT_EQ(button.GetWidth(0), 135 + 2 * kMargin) << "natural width at the default height";
    EXPECT_EQ(button.GetHeight(0), kDefaultSize);
    EXPECT_EQ(button.GetWidth(500), 155) << "a larger limit keeps the cached width";
    EXPECT_EQ(button.GetWidth(155), 155);
    // A height of 50 leaves 30: 53 wide.
    EXPECT_EQ(button.GetHeight(50), 50) << "a smaller height is computed again";
    EXPECT_EQ(button.GetWidth(0), 53 + 2 * kMargin) << "at natural width";
    // A width limit below the cached one shrinks the arrangement into it at the default height.
    EXPECT_EQ(button.GetWidth(60), 60);
    EXPECT_EQ(button.GetHeight(0), kDefaultSize);
}

TEST_F(LayoutButton, TheCaptionStripSetsTheTopMarginWhenTallerThanTheMargin)
{
    {
        CLayoutButton& button = MakeButton(L"");
        button.CalcSize(0, 0);
        EXPECT_TRUE(button.GetCaption().empty()) << "no caption strip for an empty text";
        EXPECT_EQ(button.GetPreviewRect().top, kMargin);
        EXPECT_EQ(button.GetPreviewRect().bottom, kDefaultSize - kMargin);
    }
    CLayoutButton& button = MakeButton(L"Two by two");
    button.CalcSize(0, 0);
    EXPECT_EQ(button.GetCaption(), L"Two by two");
    CClientDC dc(&button);
    const int captionHeight = button.GetCaptionHeight(&dc);
    ASSERT_GT(captionHeight, 0);
    const int top = std::max(kMargin, captionHeight + 2);
    EXPECT_EQ(button.GetPreviewRect().top, top) << "the caption's height plus twice the spacing of 1";
    EXPECT_EQ(button.GetPreviewRect().bottom, kDefaultSize - kMargin);
    EXPECT_EQ(button.GetHeight(0), kDefaultSize);
}

TEST_F(LayoutButton, OnlyAReleaseInsideAfterAPressCallsTheHandler)
{
    CLayoutButton& button = MakeButton(L"");
    button.SetWindowPos(nullptr, 10, 10, button.GetWidth(0), button.GetHeight(0), SWP_NOZORDER);
    Send(WM_LBUTTONUP, {5, 5});
    EXPECT_EQ(m_clicks, 0) << "a release without a press";
    Send(WM_LBUTTONDOWN, {5, 5});
    EXPECT_EQ(::GetCapture(), button.GetSafeHwnd());
    Send(WM_LBUTTONUP, {500, 5});
    EXPECT_EQ(m_clicks, 0) << "released outside";
    EXPECT_EQ(::GetCapture(), nullptr);
    Send(WM_LBUTTONDOWN, {5, 5});
    Send(WM_LBUTTONUP, {6, 7});
    EXPECT_EQ(m_clicks, 1) << "released inside";
    Send(WM_LBUTTONDOWN, {5, 5});
    button.SendMessage(WM_CANCELMODE, 0, 0);
    EXPECT_EQ(::GetCapture(), nullptr) << "cancel mode gives the capture back";
}

TEST_F(LayoutButton, HoverPaintsTheHighlightUntilThePointerLeaves)
{
    CLayoutButton& button = MakeButton(L"Wide screen");
    button.SetWindowPos(nullptr, 10, 10, button.GetWidth(0), button.GetHeight(0), SWP_NOZORDER);
    Paint();
    const HWND window = button.GetSafeHwnd();
    const COLORREF face = Pixel(window, {3, 3});
    EXPECT_EQ(face, GetGlobalData().clrBarFace);
    MoveTo(window, {4, 4});
    EXPECT_TRUE(button.IsHovering());
    Paint();
    EXPECT_NE(Pixel(window, {3, 3}), face) << "the highlighted menu entry's background";
    // The preview is drawn over the highlight: the screen's outer frame.
    const RECT screen = previewtest::ItemsOfType(button, CLayoutPreview::kScreenItem).front().rect;
    EXPECT_EQ(Pixel(window, {screen.left, (screen.top + screen.bottom) / 2}), RGB(160, 160, 160));
    Save("layout-button-hover.png");
    button.SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button.IsHovering());
    Paint();
    EXPECT_EQ(Pixel(window, {3, 3}), face);
}

TEST_F(LayoutButton, RectanglesFromTheWindowLeaveTheSpacingsAround)
{
    CLayoutButton& button = MakeButton(L"Caption");
    button.SetWindowPos(nullptr, 30, 40, 100, 50, SWP_NOZORDER);
    button.CalcSize(0, 0);
    button.SetRectsFromOwner();
    EXPECT_EQ(skintest::SidesOf(button.GetOuterRect()), (skintest::Sides{0, 0, 100, 50}));
    EXPECT_EQ(skintest::SidesOf(button.GetPreviewRect()), (skintest::Sides{1, 1, 99, 49}));
    EXPECT_TRUE(button.GetCaption().empty());
    EXPECT_TRUE(button.IsDirty());
}

// A layout that keeps the screens' assignment for the monitors connected now numbers its screens
// in the order the assignment lists them, whatever their monitor columns say.
TEST_F(LayoutButton, AStoredAssignmentForTheseMonitorsOrdersTheScreens)
{
    auto layout = previewtest::ScreensLayout({{1, 1, 1.0, 1.0}, {2, 1, 1.0, 1.0}, {3, 1, 1.0, 1.0}});
    CMonitorScreensConfig current;
    CMonitorScreensConfig::FromCurrentMonitors(current);
    ASSERT_FALSE(current.monitors.empty());
    current.screenLists.assign(current.monitors.size(), {});
    current.screenLists[0] = {2, 0, 1};
    layout->AddMonitorConfig(current);
    const CLayoutPreview preview(layout.get(), nullptr);
    // The positions are keyed by the screens of the preview's own copy.
    const auto positions = preview.GetScreenPositions();
    const auto& copied = preview.GetLayout()->screens;
    EXPECT_EQ(positions.at(copied[2].get()), 1);
    EXPECT_EQ(positions.at(copied[0].get()), 2);
    EXPECT_EQ(positions.at(copied[1].get()), 3);

    const auto plain = previewtest::ScreensLayout({{4, 1, 1.0, 1.0}, {-1, 1, 1.0, 1.0}});
    const CLayoutPreview columns(plain.get(), nullptr);
    const auto byColumn = columns.GetScreenPositions();
    EXPECT_EQ(byColumn.at(columns.GetLayout()->screens[0].get()), 4) << "without one, the monitor columns";
    EXPECT_EQ(byColumn.at(columns.GetLayout()->screens[1].get()), -1) << "a default screen's column, drawn at 0";
}

TEST_F(LayoutButton, WithoutALayoutItKeepsTheAskedSizeAndPaintsItsBackgroundOnly)
{
    CLayoutButton& button = MakeButton(L"No layout", false);
    EXPECT_EQ(button.GetWidth(0), 0) << "no width passed";
    EXPECT_EQ(button.GetHeight(0), kDefaultSize) << "no height passed";
    button.CalcSize(70, 40);
    EXPECT_EQ(button.GetWidth(0), 70);
    EXPECT_EQ(button.GetHeight(0), 40);
    EXPECT_TRUE(button.GetCaption().empty());
    button.SetWindowPos(nullptr, 10, 10, 70, 40, SWP_NOZORDER);
    Paint();
    const std::vector<COLORREF> pixels = Pixels(button.GetSafeHwnd());
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), GetGlobalData().clrBarFace),
              static_cast<std::ptrdiff_t>(pixels.size()));
}

}
