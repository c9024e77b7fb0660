// What ends a gesture without its outcome: a band dropped when the pointer leaves the grid or the
// grid loses the focus, and the display-items button let go when the grid loses the capture.
#include "tests/thumbnails/gridinput/GridInputScene.h"

#include "platform/mfc/core/CRect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace gridinputtest {
namespace {

using ::testing::ElementsAre;

using GridCancel = GridInputScene;

TEST_F(GridCancel, ARightBandEndedByALeaveOrAFocusLossSelectsNothing)
{
    MakeGrid(ImageItems());
    ASSERT_EQ(grid->GetColumns(), 4);
    int shift = 0;
    for (const UINT message : {UINT{WM_MOUSELEAVE}, UINT{WM_KILLFOCUS}}) {
        SCOPED_TRACE(message);
        // Apart from the last press, so that the two make no double click.
        const POINT start{CellCentre(0).x - 20 + shift, CellCentre(0).y};
        shift += 10;
        Press(start, platform::MouseButton::Right);
        MoveTo(POINT{start.x + 6, start.y});
        const POINT end{CellCentre(2).x, CellCentre(2).y + 10};
        MoveTo(end);
        ASSERT_THAT(grid->GetBandItems(), ElementsAre(0, 1, 2));
        ASSERT_TRUE(grid->IsBandActive());

        ::SendMessageW(grid->m_hWnd, message, 0, 0);
        EXPECT_FALSE(grid->IsBandActive());
        EXPECT_TRUE(grid->GetBandItems().empty());
        Release(end, platform::MouseButton::Right);

        EXPECT_TRUE(Selected().empty());
        EXPECT_TRUE(ReceivedMessages().empty());
    }
}

TEST_F(GridCancel, ALostCaptureLetsTheDisplayItemsButtonGo)
{
    // First, middle and last of seven: the grid shows its button.
    MakeGrid(gridtest::CountedItems(7), CThumbGrid::kImageModeFirstMiddleLast);
    RECT button{};
    ASSERT_FALSE(CRect(*grid->GetDisplayItemsButtonRect(button)).IsRectEmpty());
    const POINT centre = OnScreen(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    Press(centre);
    ASSERT_TRUE(grid->IsDisplayItemsButtonPressed());
    ASSERT_EQ(::GetCapture(), grid->m_hWnd);

    ::ReleaseCapture();
    qvtest::DrainQueue();
    EXPECT_FALSE(grid->IsDisplayItemsButtonPressed());
    // The pointer is still over the button.
    EXPECT_TRUE(grid->IsDisplayItemsButtonHot());
    // Released over the button, a button no longer pressed opens no menu.
    ASSERT_FALSE(grid->IsDisplayItemsButtonPressed());
    Release(centre);
    EXPECT_EQ(grid->GetPressedItem(), -1);
}

}
}
