// The floating picture of a dragged screen: its size and grab offset, its frames in its own
// coordinates and their colours, the Escape message, and clicks that pass through it.
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowFunctions.h"
#include "tests/workspace/pickers/screen/ScreenEditorScene.h"
#include "workspace/pickers/CDragScreenPreviewWnd.h"

#include <gtest/gtest.h>

namespace {

using Frame = CDragScreenPreviewWnd::Frame;
using skintest::Sides;
using skintest::SidesOf;

// 100 wide and 60 high, in the same coordinates as kPress, which lies 20 pixels right of and below
// its corner. The expected window numbers in the tests all follow from these two.
constexpr RECT kScreen{10, 20, 110, 80};
constexpr POINT kPress{30, 40};
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Holds the picture built last. The scene beneath supplies the host whose pixels are read and the
// parent that serves as Escape target and click receiver.
class DragScreenPreview : public screentest::ScreenEditorScene {
protected:
    // The picture of kScreen, its segment and one of its view cells, grabbed at kPress.
    CDragScreenPreviewWnd& MakeImage(bool white = false)
    {
        // The picture moves the frames by (1 - 10, 1 - 20), so the segment (20, 30, 60, 70)
        // becomes (11, 11, 51, 51) and the cell (70, 30, 100, 70) becomes (61, 11, 91, 51).
        m_image = std::make_unique<CDragScreenPreviewWnd>([](CDragScreenPreviewWnd::Frames& frames) {
            frames.push_back(Frame{CRect(kScreen), CDragScreenPreviewWnd::kScreenFrame});
            frames.push_back(Frame{CRect(20, 30, 60, 70), CDragScreenPreviewWnd::kSegmentFrame});
            frames.push_back(Frame{CRect(70, 30, 100, 70), 3});
        });
        // Set before the window exists, so that the first paint already uses the chosen colours.
        m_image->m_whiteFrames = white;
        EXPECT_TRUE(m_image->Create(kScreen, kPress));
        return *m_image;
    }
    // A pixel of the picture as it drew itself, window coordinates.
    COLORREF ImagePixel(POINT point) const
    {
        // Starts as CLR_INVALID, which no RGB value equals, so a failed read cannot pass for a
        // drawn colour.
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadWindowPixel(m_image->GetSafeHwnd(), point, colour)) << point.x << "," << point.y;
        return colour;
    }
    void TearDown() override
    {
        // The picture goes first, while the host and the parent it may point to still stand.
        m_image.reset();
        ScreenEditorScene::TearDown();
    }

    std::unique_ptr<CDragScreenPreviewWnd> m_image;
};

TEST_F(DragScreenPreview, TheWindowIsTheScreenAndAPixelAroundItGrabbedWhereThePressWas)
{
    int filled = 0;
    CDragScreenPreviewWnd image([&filled](CDragScreenPreviewWnd::Frames& frames) {
        ++filled;
        frames.push_back(Frame{CRect(kScreen), CDragScreenPreviewWnd::kScreenFrame});
    });
    EXPECT_EQ(filled, 1) << "the filler runs once, when the object is made";
    ASSERT_TRUE(image.Create(kScreen, kPress));
    EXPECT_EQ(filled, 1);
    // The press is 20 pixels inside the screen on both axes, and the margin of one pixel makes it
    // 21.
    EXPECT_EQ(image.GetGrabOffset(), CPoint(21, 21));
    ASSERT_EQ(image.GetFrames().size(), 1U);
    EXPECT_EQ(SidesOf(image.GetFrames()[0].rect), (Sides{1, 1, 101, 61}));
    CRect window;
    image.GetWindowRect(&window);
    // 100 + 2 and 60 + 2: one pixel of margin on every side.
    EXPECT_EQ(window.Width(), 102);
    EXPECT_EQ(window.Height(), 62);
    EXPECT_EQ(image.GetStyle() & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(image.GetParent(), nullptr);
    // All four bits must be present together, so the masked value is compared with the whole mask
    // and not just with zero.
    constexpr DWORD kExtended = WS_EX_TOPMOST | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_LAYERED;
    EXPECT_EQ(image.GetExStyle() & kExtended, kExtended);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(::GetLayeredWindowAttributes(image.GetSafeHwnd(), nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));

    // MoveTo puts the grab offset under the point, without activating the picture.
    const HWND active = ::GetActiveWindow();
    // Shown without activation, so that the comparison with the window active before tests the
    // picture's own behaviour.
    image.ShowWindow(SW_SHOWNOACTIVATE);
    image.MoveTo(POINT{300, 200});
    image.GetWindowRect(&window);
    // 300 - 21 = 279 and 200 - 21 = 179 give the corner; adding 102 and 62 gives 381 and 241.
    EXPECT_EQ(SidesOf(window), (Sides{279, 179, 381, 241}));
    EXPECT_EQ(::GetActiveWindow(), active);
    image.DestroyWindow();
}

TEST_F(DragScreenPreview, ScreenAndSegmentFramesAreDrawnGreyOrWhiteAndCellsNot)
{
    for (const bool white : {false, true}) {
        SCOPED_TRACE(white ? "white frames" : "grey frames");
        CDragScreenPreviewWnd& image = MakeImage(white);
        image.ShowWindow(SW_SHOWNOACTIVATE);
        image.UpdateWindow();
        // A point inside the screen between the segment, which ends at x = 51, and the cell, which
        // starts at 61, so no frame touches it.
        const COLORREF background = ImagePixel(POINT{55, 30});
        // The screen at (1, 1, 101, 61): its outer frame, then white one pixel inside.
        EXPECT_EQ(ImagePixel(POINT{1, 30}), white ? kWhite : RGB(160, 160, 160));
        // The right side of the rectangle is exclusive: a frame ending at 101 has its last pixel
        // at x = 100, and likewise y = 60 at the bottom.
        EXPECT_EQ(ImagePixel(POINT{100, 30}), white ? kWhite : RGB(160, 160, 160));
        // White in both runs, so m_whiteFrames changes the outer frame and leaves this inner one
        // as it is.
        EXPECT_EQ(ImagePixel(POINT{2, 30}), kWhite);
        EXPECT_EQ(ImagePixel(POINT{50, 60}), white ? kWhite : RGB(160, 160, 160));
        // The segment at (11, 11, 51, 51).
        EXPECT_EQ(ImagePixel(POINT{11, 30}), white ? kWhite : RGB(192, 192, 192));
        EXPECT_EQ(ImagePixel(POINT{30, 50}), white ? kWhite : RGB(192, 192, 192));
        // The cell at (61, 11, 91, 51) is not drawn.
        EXPECT_EQ(ImagePixel(POINT{61, 30}), background);
        // The first point was on the cell's left edge, this one is on its top edge; both would
        // differ from the background if type 3 were drawn.
        EXPECT_EQ(ImagePixel(POINT{75, 11}), background);
        image.DestroyWindow();
    }
}

TEST_F(DragScreenPreview, EscapePostsTheEscapeMessageOnlyWithATargetAndAMessage)
{
    const struct {
        const char* name;
        UINT message;
        bool target;
        int posted;
    } cases[] = {
        {"message and target", screentest::kReorderMessage, true, 1},
        {"message 0", 0, true, 0},
        {"no target", screentest::kReorderMessage, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_reorderParent->reorders = 0;
        CDragScreenPreviewWnd& image = MakeImage();
        // Message and target are separate conditions: a zero message with a valid target, or a
        // valid message without one, must post nothing.
        image.m_escapeMessage = c.message;
        image.m_escapeTarget = c.target ? m_parent->GetSafeHwnd() : nullptr;
        MSG escape{image.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
        EXPECT_FALSE(image.PreTranslateMessage(&escape)) << "passed on to the base";
        // Return goes through the same path with the same target. Were it posted as well, the
        // first case would count 2 instead of 1.
        MSG other{image.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        EXPECT_FALSE(image.PreTranslateMessage(&other));
        // The message is posted and not sent, so the parent counts it when the queue is emptied.
        Pump();
        EXPECT_EQ(m_reorderParent->reorders, c.posted);
        image.DestroyWindow();
    }
}

TEST_F(DragScreenPreview, AClickOnThePictureReachesTheWindowBeneath)
{
    CDragScreenPreviewWnd& image = MakeImage();
    image.ShowWindow(SW_SHOWNOACTIVATE);
    // Over the parent, which lies at (20, 20) on the screen.
    image.MoveTo(POINT{200, 150});
    const int clicks = m_parent->clicks;
    // The picture now covers (179, 129) to (281, 191), so the click falls inside it, at its grab
    // offset (21, 21). It can reach the parent only by passing through.
    uitest::DeliverMouse(platform::InputKind::ButtonDown, POINT{200, 150});
    uitest::DeliverMouse(platform::InputKind::ButtonUp, POINT{200, 150});
    Pump();
    EXPECT_EQ(m_parent->clicks, clicks + 1);
    image.DestroyWindow();
}

}
