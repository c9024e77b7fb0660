// The touch panel's layout page on the headless screen: created from the English template as a
// child of a test window and clicked, over fake views and panes.
#include "frames/touch/CTouchModeLayoutTabDlg.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/touch/TouchPageFakes.h"
#include "tests/ui/controls/ControlPixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace touch_layout_page_tests {

using namespace touchpagetest;

class TouchLayoutPage : public TouchPageTest {
protected:
    void SetUp() override
    {
        TouchPageTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(m_page.Create(IDD_TOUCH_MODE_LAYOUT_DLG, &m_parent));
        m_page.LayoutControls();
    }
    void TearDown() override
    {
        if (::IsWindow(m_page.GetSafeHwnd()) != FALSE)
            m_page.DestroyWindow();
        TouchPageTest::TearDown();
    }

    void Click(int index) { ::SendMessageW(m_page.GetLayoutButton(index).GetSafeHwnd(), BM_CLICK, 0, 0); }
    // The check marks of the four buttons, "1" marked, "0" not.
    std::string Marks()
    {
        std::string marks;
        for (int index = 0; index < 4; ++index)
            marks += m_page.GetLayoutButton(index).GetCheck() == BST_CHECKED ? '1' : '0';
        return marks;
    }

    CTouchModeLayoutTabDlg m_page;
    FakePane m_pane;
};

TEST_F(TouchLayoutPage, LayoutThreeGivesTwoColumnsAndPressingItAgainOnlyMarksIt)
{
    View view;
    Arrange(m_pane, 1, 1, {&view});
    Activate(view);
    Click(2);
    EXPECT_EQ(m_pane.grids, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(m_pane.layouts, 1);
    EXPECT_EQ(m_frame.synchronised, (std::vector<View*>{&view}));
    EXPECT_EQ(Marks(), "0010");

    m_page.GetLayoutButton(0).SetCheck(BST_CHECKED);
    Click(2);
    EXPECT_EQ(m_pane.grids.size(), 1u);
    EXPECT_EQ(m_pane.layouts, 1);
    EXPECT_EQ(m_frame.synchronised.size(), 1u);
    EXPECT_EQ(Marks(), "0010");
}

TEST_F(TouchLayoutPage, EachButtonGivesItsGrid)
{
    const std::pair<int, int> grids[] = {{1, 1}, {2, 2}, {2, 1}, {3, 3}};
    // Without an active pane nothing but the marks changes.
    for (int index = 0; index < 4; ++index)
        Click(index);
    EXPECT_TRUE(m_pane.grids.empty());
    EXPECT_EQ(Marks(), "0001");
    View view;
    Arrange(m_pane, 4, 4, {&view});
    Activate(view);
    for (int index = 0; index < 4; ++index) {
        Click(index);
        EXPECT_EQ(m_pane.grids.back(), grids[index]) << index;
    }
}

TEST_F(TouchLayoutPage, WithoutATouchFrameOnlyTheMarksChange)
{
    View view;
    Arrange(m_pane, 1, 1, {&view});
    Activate(view);
    m_application.m_pMainWnd = nullptr;
    Click(1);
    EXPECT_TRUE(m_pane.grids.empty());
    EXPECT_EQ(Marks(), "0100");
}

TEST_F(TouchLayoutPage, TheChecksFollowThePanesGrid)
{
    struct Case {
        int columns, rows;
        const char* marks;
    };
    const Case cases[] = {
        {1, 1, "1000"},
        {2, 2, "0100"},
        {2, 1, "0010"},
        {3, 3, "0001"},
        // Grids the page does not offer: three columns mark the nine cells, two the two side by
        // side, any other number the single cell.
        {3, 2, "0001"},
        {2, 3, "0010"},
        {4, 4, "1000"},
        {1, 2, "1000"},
    };
    View view;
    Arrange(m_pane, 1, 1, {&view});
    Activate(view);
    for (const Case& c : cases) {
        m_pane.columns = c.columns;
        m_pane.rows = c.rows;
        m_page.UpdateChecks();
        EXPECT_EQ(Marks(), c.marks) << c.columns << " x " << c.rows;
    }
}

TEST_F(TouchLayoutPage, TheRememberedCineModeAndIntervalReachTheOtherImageViews)
{
    View playing, second, third, notImage;
    playing.cineInterval = 80;
    playing.cineMode = 1;
    notImage.imageView = false;
    Arrange(m_pane, 1, 1, {&playing, &second, &third, &notImage});
    Activate(playing);
    Click(1);
    for (View* other : {&second, &third}) {
        EXPECT_EQ(other->cineMode, 1);
        EXPECT_EQ(other->cineInterval, 80);
    }
    EXPECT_TRUE(playing.cineCalls.empty());
    EXPECT_TRUE(notImage.cineCalls.empty());

    // A view without an interval passes nothing on.
    View quiet, fourth;
    FakePane pane;
    Arrange(pane, 1, 1, {&quiet, &fourth});
    Activate(quiet);
    Click(3);
    EXPECT_EQ(pane.grids.size(), 1u);
    EXPECT_TRUE(fourth.cineCalls.empty());
}

TEST_F(TouchLayoutPage, PlacesTheButtonsInTwoRowsByTheFirstButtonsSize)
{
    struct Case {
        int width, height;
        SIZE button;
        POINT expected[4];
    };
    const Case cases[] = {
        // gx = (240 - 5 - 160) / 3 = 25, gy = (300 - 200) / 3 = 33.
        {240, 300, {80, 100}, {{25, 33}, {130, 33}, {25, 166}, {130, 166}}},
        // gx = (200 - 5 - 120) / 3 = 25, gy = (151 - 100) / 3 = 17.
        {200, 151, {60, 50}, {{25, 17}, {110, 17}, {25, 84}, {110, 84}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        m_page.MoveWindow(0, 0, c.width, c.height);
        m_page.GetLayoutButton(0).MoveWindow(0, 0, c.button.cx, c.button.cy);
        m_page.LayoutControls();
        for (int index = 0; index < 4; ++index) {
            CRect rect;
            m_page.GetLayoutButton(index).GetWindowRect(&rect);
            m_page.ScreenToClient(&rect);
            EXPECT_EQ(rect.TopLeft(), CPoint(c.expected[index])) << index;
            EXPECT_EQ(rect.Size(), CSize(c.button)) << index;
        }
    }
}

// The button of the active pane's grid is drawn pressed, the other three alike unpressed: a
// point of each face beside its picture.
TEST_F(TouchLayoutPage, OnlyTheButtonOfThePanesGridIsDrawnPressed)
{
    struct Case {
        int columns;
        int rows;
        int pressed;
    };
    const Case cases[] = {{2, 2, 1}, {1, 1, 0}, {2, 1, 2}, {3, 3, 3}};
    View view;
    m_page.ShowWindow(SW_SHOW);
    const HWND top = m_parent.GetSafeHwnd();
    const auto face = [&](int index) {
        const HWND button = m_page.GetLayoutButton(index).GetSafeHwnd();
        RECT rect{};
        ::GetClientRect(button, &rect);
        return uitest::ClientPixel(top, button, POINT{4, rect.bottom / 2});
    };
    COLORREF pressedFace = CLR_INVALID;
    COLORREF releasedFace = CLR_INVALID;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        Arrange(m_pane, c.columns, c.rows, {&view});
        Activate(view);
        m_page.UpdateChecks();
        uitest::PaintWhole(top);
        qvtest::DrainQueue();
        if (pressedFace == CLR_INVALID) {
            pressedFace = face(c.pressed);
            releasedFace = face(c.pressed == 0 ? 1 : 0);
            EXPECT_NE(pressedFace, releasedFace);
            std::string error;
            EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("touch-layout-page.png"), error))
                << error;
        }
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(face(index), index == c.pressed ? pressedFace : releasedFace) << index;
    }
}

}
