// The cursors over and while moving the cardiothoracic ratio: a segment moves up and down on the
// image, so over it the tracker's up-and-down arrow shows (30985), and on a view turned by a
// quarter turn, where that is across the screen, the sideways one (30986); while it moves, the
// English pack's 820 and 818 with their hot spots at the centre and their arrows that way.
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CRectTracker.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/ctr/CTRScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

namespace ctr_cursor_tests {

using ctrtest::CTRScene;

HCURSOR PackCursor(UINT number)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(number)));
}

class CTRCursors : public CTRScene {};

TEST_F(CTRCursors, ASegmentShowsTheArrowAlongTheImagesVerticalAsTheViewTurnsIt)
{
    for (const UINT number : {30985u, 30986u, 818u, 820u, 142u, 823u, 30987u, 17765u})
        ASSERT_NE(PackCursor(number), nullptr) << number;
    const auto ctr = MakeCTR();
    const HINSTANCE module = AfxGetResourceHandle();
    const struct {
        int code;
        std::int32_t flags;
        UINT hover;
        UINT move;
    } rows[] = {
        // Codes 2, 3, 6 and 7 turn the image by a quarter turn, with or without a flip.
        {0, 0x1, 30985, 820},
        {1, 0x1, 30985, 820},
        {4, 0x1, 30985, 820},
        {5, 0x1, 30985, 820},
        {2, 0x1, 30986, 818},
        {3, 0x1, 30986, 818},
        {6, 0x1, 30986, 818},
        {7, 0x1, 30986, 818},
        // A point, or nothing, shows the line's cursors whatever the turn.
        {0, 0x2, 142, 823},
        {2, 0x2, 142, 823},
        {2, 0x0, 30987, 17765},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "code " << row.code << " flags " << row.flags);
        view->SetOrientationCode(row.code);
        EXPECT_EQ(ctr->GetHoverCursor(view, module, row.flags), PackCursor(row.hover));
        EXPECT_EQ(ctr->GetMoveCursor(view, module, row.flags), PackCursor(row.move));
    }
    // Not a bitmap view: the line's cursors.
    EXPECT_EQ(ctr->GetHoverCursor(nullptr, module, 0x1), PackCursor(30987));
    EXPECT_EQ(ctr->GetMoveCursor(nullptr, module, 0x1), PackCursor(17765));
}

TEST_F(CTRCursors, TheSegmentMoveCursorsPointTheirWayWithTheHotSpotAtTheCentre)
{
    const struct {
        UINT number;
        bool upDown;
    } rows[] = {{820, true}, {818, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        const HCURSOR cursor = PackCursor(row.number);
        ASSERT_NE(cursor, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(::GetIconInfo(cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(info.xHotspot, 16u);
        EXPECT_EQ(info.yHotspot, 16u);
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);

        constexpr COLORREF kBackground = RGB(255, 0, 255);
        gditest::MemorySurface surface(32, 32, kBackground);
        ASSERT_TRUE(::DrawIconEx(surface.Dc(), 0, 0, cursor, 32, 32, 0, nullptr, DI_NORMAL));
        // The arrow heads near the edges along the move, none at the other two edges; the
        // segment the arrows carry across the centre, at a right angle to them.
        const RECT ends[] = {{13, 2, 19, 6}, {13, 26, 19, 30}};
        const RECT sides[] = {{2, 13, 6, 19}, {26, 13, 30, 19}};
        for (const RECT& box : row.upDown ? ends : sides)
            EXPECT_LT(surface.Count(kBackground, box), 24) << box.left << "," << box.top;
        for (const RECT& box : row.upDown ? sides : ends)
            EXPECT_EQ(surface.Count(kBackground, box), 24) << box.left << "," << box.top;
    }
}

}
