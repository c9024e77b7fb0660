// The cursors over and while dragging a box's handles, on both corner diagonals: the tracker's own
// arrows while hovering and the English pack's while moving, the corners' arrows following the
// diagonal the box's corners lie on as the screen shows it.
#include "platform/mfc/core/CRectTracker.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/box/BoxScene.h"

#include <gtest/gtest.h>

namespace boxcursortests {

using boxtest::BoxScene;

HCURSOR PackCursor(UINT number)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(number)));
}

class BoxCursors : public BoxScene {};

TEST_F(BoxCursors, EdgesShowTheirAxisAndCornersTheDiagonalTheyLieOn)
{
    for (const UINT number : {30983u, 30984u, 30985u, 30986u, 30987u, 818u, 820u, 821u, 825u, 17765u})
        ASSERT_NE(PackCursor(number), nullptr) << number;
    const HINSTANCE module = AfxGetResourceHandle();
    struct Diagonal {
        const char* name;
        POINT press;
        POINT release;
        bool rising;
    };
    const Diagonal diagonals[] = {
        {"A top left, B bottom right", {200, 220}, {300, 300}, false},
        {"A bottom right, B top left", {300, 300}, {200, 220}, false},
        {"A bottom left, B top right", {200, 300}, {300, 220}, true},
        {"A top right, B bottom left", {300, 220}, {200, 300}, true},
    };
    for (const Diagonal& diagonal : diagonals) {
        const auto box = MakeBox(diagonal.press, diagonal.release);
        // On a rising diagonal corners A and B show the north-east arrows, else (B.x, A.y) and
        // (A.x, B.y) do.
        const UINT risingHover = 30984;
        const UINT fallingHover = 30983;
        const struct {
            std::int32_t handle;
            UINT hover;
            UINT move;
        } rows[] = {
            {0, 30986, 818},
            {2, 30986, 818},
            {1, 30985, 820},
            {3, 30985, 820},
            {4, diagonal.rising ? risingHover : fallingHover, diagonal.rising ? 821u : 825u},
            {6, diagonal.rising ? risingHover : fallingHover, diagonal.rising ? 821u : 825u},
            {5, diagonal.rising ? fallingHover : risingHover, diagonal.rising ? 825u : 821u},
            {7, diagonal.rising ? fallingHover : risingHover, diagonal.rising ? 825u : 821u},
            {8, 30987, 17765},
            {-1, 30987, 17765},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << diagonal.name << ", handle " << row.handle);
            std::int32_t flags = 0;
            box->SetHotPoint(row.handle, flags, 0);
            EXPECT_EQ(box->GetHoverCursor(view, module, flags), PackCursor(row.hover));
            EXPECT_EQ(box->GetMoveCursor(view, module, flags), PackCursor(row.move));
        }
    }
}

TEST_F(BoxCursors, TheDiagonalIsTheScreensSoATurnedViewTurnsTheCornerArrows)
{
    const HINSTANCE module = AfxGetResourceHandle();
    const auto box = MakeBox({200, 220}, {300, 300});
    std::int32_t flags = 0;
    box->SetHotPoint(4, flags, 0);
    EXPECT_EQ(box->GetMoveCursor(view, module, flags), PackCursor(825));
    // A quarter turn puts corner A at the top right and B at the bottom left: the diagonal now rises.
    view->SetOrientationCode(2);
    EXPECT_EQ(box->GetMoveCursor(view, module, flags), PackCursor(821));
    EXPECT_EQ(box->GetHoverCursor(view, module, flags), PackCursor(30984));
    // Without a view the corners have no place: the falling diagonal's arrows.
    EXPECT_EQ(box->GetMoveCursor(nullptr, module, flags), PackCursor(825));
}

}
