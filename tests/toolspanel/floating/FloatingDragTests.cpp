// The drag's start and feedback: the outlines it starts from, docked and floating, the feedback
// window's picture (1 pixel over the page, the sizing border less 1 elsewhere) and what the
// screen shows through it; dragging a floating frame away from the page by injected input, the
// drops by Esc, the right button and a quit, and the drag refused while another window holds the
// capture.
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyleBits.h"
#include "tests/toolspanel/floating/FloatingTestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using floatingtest::DragState;
using floatingtest::FloatingScene;
using floatingtest::MouseRecord;
using platform::InputKind;
using platform::MouseButton;

// The picture's band of `border` is the halftone (black and white, checkered along its edges),
// its inside the colour key.
void ExpectHalftoneBand(const floatingtest::Picture& picture, CSize border)
{
    // Both bands and at least one inside pixel must fit, or the middle samples below would land in
    // a band. With a border of 3 and a width of 7, middleX is 3, the one column between the bands.
    ASSERT_GT(picture.width, 2 * border.cx);
    ASSERT_GT(picture.height, 2 * border.cy);
    const std::uint32_t white = 0xFFFFFF;
    const int middleY = picture.height / 2;
    const int middleX = picture.width / 2;
    // Left and right bands, read along the middle row. On the left each pixel must also differ
    // from the one below it, so a band of one solid colour fails.
    for (int x = 0; x < border.cx; ++x) {
        EXPECT_TRUE(picture.At(x, middleY) == 0 || picture.At(x, middleY) == white) << x;
        EXPECT_NE(picture.At(x, middleY), picture.At(x, middleY + 1)) << "checkered at " << x;
        EXPECT_TRUE(picture.At(picture.width - 1 - x, middleY) == 0 ||
                    picture.At(picture.width - 1 - x, middleY) == white);
    }
    // Top and bottom bands, read down the middle column and checked for colour alone.
    for (int y = 0; y < border.cy; ++y) {
        EXPECT_TRUE(picture.At(middleX, y) == 0 || picture.At(middleX, y) == white) << y;
        EXPECT_TRUE(picture.At(middleX, picture.height - 1 - y) == 0 ||
                    picture.At(middleX, picture.height - 1 - y) == white);
    }
    // The first pixel past the band must already be the key, which pins the width from both sides:
    // with a border of 3, columns 0 to 2 must be black or white and column 3 the key.
    EXPECT_EQ(picture.At(border.cx, middleY), 0xFF0000U);
    EXPECT_EQ(picture.At(middleX, border.cy), 0xFF0000U);
    EXPECT_EQ(picture.At(middleX, middleY), 0xFF0000U);
}

// Gives each test one page with a group still docked and a second group already floating, so a
// drag can start from either state.
class FloatingDrag : public FloatingScene {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone; the wrapper
        // stops this one too, before it uses a scene that was not built.
        ASSERT_NO_FATAL_FAILURE(FloatingScene::SetUp());
        m_page = AddPage(0, L"Tools");
        ASSERT_NE(m_page, nullptr);
        toolstest::TestSubDialogShape zoom;
        zoom.identifier = 0x10002;
        zoom.name = "Zoom";
        m_docked = AddSubDialog(*m_page, {});
        m_subDialog = AddSubDialog(*m_page, zoom);
        ASSERT_NE(m_docked, nullptr);
        ASSERT_NE(m_subDialog, nullptr);
        // Floated after both groups are on the page. The docked one stays behind, so the page
        // keeps a group box whose margins a test can read.
        m_frame = Float(*m_subDialog, CPoint(450, 100));
        ASSERT_NE(m_frame, nullptr);
        m_caption = CaptionPoint();
    }

    // Reads the window's position at the time of the call, so a test that compares positions has
    // to keep a copy from before the drag.
    CRect FrameRect() const { return floatingtest::ScreenRectOf(*m_frame); }

    // A point of the caption, left of its buttons.
    CPoint CaptionPoint() const
    {
        // The height is halfway between the window's top and its client area's top: a frame at 100
        // with its client area from 125 gives y = 112.
        const CRect frame = FrameRect();
        CPoint client(0, 0);
        m_frame->ClientToScreen(&client);
        return CPoint(frame.left + 20, (frame.top + client.y) / 2);
    }

    CToolsRollupCtrl* m_page = nullptr;
    toolstest::TestSubDialog* m_docked = nullptr;
    toolstest::TestSubDialog* m_subDialog = nullptr;
    CToolsRollUpSubDialogFrame* m_frame = nullptr;
    // Taken once in SetUp and not updated when the frame moves; a test that drags more than once
    // calls CaptionPoint() again.
    CPoint m_caption;
};

// The metrics are asserted first because the literal offsets in the expected rectangle hold just
// for them: each side grows by 1.5 rounded to 2, plus 3, which makes 5.
TEST_F(FloatingDrag, ADockedGroupStartsOverThePageWithAOnePixelFeedbackOfItsBox)
{
    // The headless metrics: sizing frame 4 x 4, dialog frame 3 x 3, small caption 22; the sides
    // of the outline grow by (4 - 1) / 2 rounded, plus 3.
    ASSERT_EQ(::GetSystemMetrics(SM_CXFRAME), 4);
    ASSERT_EQ(::GetSystemMetrics(SM_CYFRAME), 4);
    ASSERT_EQ(::GetSystemMetrics(SM_CXDLGFRAME), 3);
    ASSERT_EQ(::GetSystemMetrics(SM_CYDLGFRAME), 3);
    ASSERT_EQ(::GetSystemMetrics(SM_CYSMCAPTION), 22);
    const CRect client = floatingtest::ClientScreenRectOf(*m_docked);
    const CToolsGroupBox* const group = m_page->FindGroupBox(m_docked);
    ASSERT_NE(group, nullptr);
    const CRect box = floatingtest::ClientScreenRectOf(*group);
    const CPoint press = BandPoint(*m_page, *m_docked);
    // The cursor moves before the drag begins, so it already differs from the press point by (7,
    // -3). Outlines placed from the press point alone would lack that offset.
    floatingtest::InjectMouse(InputKind::MouseMove, press + CSize(7, -3));
    m_docked->BeginDrag(press);
    // Drawn at once where the cursor is now, 7 right and 3 up of the press.
    EXPECT_EQ(DragState::FloatRect(*m_docked),
              CRect(client.left - 5 + 7, client.top - 25 - 3, client.right + 5 + 7, client.bottom + 6 - 3));
    // The dock outline is the group's whole box carried by the cursor's offset, while the float
    // outline above grows from the sub-dialog's client area. Over the page the feedback takes the
    // dock outline.
    EXPECT_EQ(DragState::DockRect(*m_docked), box + CPoint(7, -3));
    ASSERT_TRUE(DragState::OverPage(*m_docked));
    EXPECT_EQ(DragState::FeedbackRect(*m_docked), DragState::DockRect(*m_docked));
    EXPECT_EQ(DragState::FeedbackBorder(*m_docked), CSize(1, 1));
    CWnd* const feedback = DragState::FeedbackWindow(*m_docked);
    ASSERT_NE(feedback, nullptr);
    ExpectHalftoneBand(floatingtest::LayeredPictureOf(feedback->GetSafeHwnd()), CSize(1, 1));

    // The page shows through the keyed inside.
    const CPoint inside(box.CenterPoint() + CPoint(7, -3));
    COLORREF seen = 0;
    COLORREF beneath = 0;
    ASSERT_TRUE(Screen().ReadScreenPixel(inside, seen));
    // The window pixel is addressed from the panel's own corner, so the screen point is reduced by
    // 100 each way; this relies on the panel standing at (100, 100).
    ASSERT_TRUE(Screen().ReadWindowPixel(m_panel.GetSafeHwnd(), POINT{inside.x - 100, inside.y - 100}, beneath));
    EXPECT_EQ(seen, beneath);
    // Saved while the feedback is still up, and just when the variable is set, so an ordinary run
    // writes no file.
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR"); folder != nullptr) {
        std::string error;
        EXPECT_TRUE(Screen().SaveScreenshot(std::filesystem::path(folder) / "docked-drag-feedback.png", error))
            << error;
    }
    // No tracking loop runs in this test, so the feedback window is taken down by this call with
    // true.
    m_docked->UpdateDragFeedback(true);
    EXPECT_EQ(DragState::FeedbackWindow(*m_docked), nullptr);
}

TEST_F(FloatingDrag, AFloatingFrameStartsFromItsWindowWithTheSizingBorderAwayFromThePage)
{
    const CRect frame = FrameRect();
    // Cursor and press point are the same here, so the travel is zero and the float outline must
    // equal the frame's window exactly.
    floatingtest::InjectMouse(InputKind::MouseMove, m_caption);
    m_subDialog->BeginDrag(m_caption);
    EXPECT_FALSE(DragState::OverPage(*m_subDialog)) << "a press on a frame away from the page does not dock";
    EXPECT_EQ(DragState::FloatRect(*m_subDialog), frame);
    const CRect client = floatingtest::ClientScreenRectOf(*m_subDialog);
    const CToolsGroupBox* const group = m_page->FindGroupBox(m_docked);
    ASSERT_NE(group, nullptr);
    // A floating sub-dialog has no box on the page to measure, so the expected top uses the margin
    // of the docked group's box: a client top of 125 and a margin of 20 would give 105. The other
    // three sides stay those of the client area.
    EXPECT_EQ(DragState::DockRect(*m_subDialog),
              CRect(client.left, client.top - group->GetMargins().top, client.right, client.bottom));

    CWnd* const feedback = DragState::FeedbackWindow(*m_subDialog);
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(platform::ExStyleOf(feedback->GetSafeHwnd()) & (WS_EX_LAYERED | WS_EX_TOOLWINDOW),
              WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    EXPECT_NE(::IsWindowVisible(feedback->GetSafeHwnd()), FALSE);
    EXPECT_EQ(floatingtest::ScreenRectOf(*feedback), frame);
    // A sizing frame of 4 gives a border of 3, against the single pixel used over the page.
    const CSize border(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
    EXPECT_EQ(DragState::FeedbackBorder(*m_subDialog), border);
    const floatingtest::Picture picture = floatingtest::LayeredPictureOf(feedback->GetSafeHwnd());
    ASSERT_EQ(CSize(picture.width, picture.height), frame.Size());
    ExpectHalftoneBand(picture, border);

    // The screen shows the frame through the keyed inside, and the band around it.
    const CPoint inside = frame.CenterPoint();
    COLORREF seen = 0;
    COLORREF frameBeneath = 0;
    // Compares the composed screen with the frame's own pixel at the same spot; they agree when
    // the keyed inside lets the frame show through.
    ASSERT_TRUE(Screen().ReadScreenPixel(inside, seen));
    ASSERT_TRUE(Screen().ReadWindowPixel(m_frame->GetSafeHwnd(), POINT{inside.x - frame.left, inside.y - frame.top},
                                         frameBeneath));
    EXPECT_EQ(seen, frameBeneath);
    // The leftmost column belongs to the band. Either halftone colour passes, since which one
    // falls on this row depends on the checker's phase.
    ASSERT_TRUE(Screen().ReadScreenPixel(POINT{frame.left, inside.y}, seen));
    EXPECT_TRUE(seen == RGB(0, 0, 0) || seen == RGB(255, 255, 255)) << std::hex << seen;
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR"); folder != nullptr) {
        std::string error;
        EXPECT_TRUE(Screen().SaveScreenshot(std::filesystem::path(folder) / "floating-drag-feedback.png", error))
            << error;
    }

    // Ending a drag that had no travel removes the feedback and leaves the frame where it stood.
    m_subDialog->EndDrag();
    EXPECT_EQ(DragState::FeedbackWindow(*m_subDialog), nullptr);
    EXPECT_EQ(FrameRect(), frame);
}

TEST_F(FloatingDrag, APressOnTheCaptionMovesTheFrameByTheCursorsTravel)
{
    const CRect before = FrameRect();
    const CSize travel(-60, 150);
    // The first move puts the cursor on the caption before the press. The stop at (10, 30) shows
    // that travel is measured from the press: the frame must end at (-60, 150), not at the sum of
    // both moves, (-50, 180).
    floatingtest::InputScript script({
        MouseRecord(InputKind::MouseMove, m_caption),
        MouseRecord(InputKind::ButtonDown, m_caption, MouseButton::Left),
        MouseRecord(InputKind::MouseMove, m_caption + CSize(10, 30)),
        MouseRecord(InputKind::MouseMove, m_caption + travel),
        MouseRecord(InputKind::ButtonUp, m_caption + travel, MouseButton::Left),
    });
    script.Run();
    EXPECT_TRUE(script.UsedUp());
    EXPECT_EQ(FrameRect(), before + CPoint(travel.cx, travel.cy));
    EXPECT_EQ(FrameRect().Size(), m_frame->GetFixedSize());
    EXPECT_EQ(DragState::FeedbackWindow(*m_subDialog), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The same frame object was moved; the drop did not replace it with a new one.
    EXPECT_EQ(m_subDialog->GetFloatingFrame(), m_frame);
}

TEST_F(FloatingDrag, EscTheRightButtonAndAQuitDropWhereTheFeedbackIs)
{
    struct Case {
        const char* name;
        // Called after the drag has begun and its move is queued, so the ending input comes behind
        // that move.
        void (*end)();
        bool quitAfter;
    };
    const Case cases[] = {
        {"Esc", [] { floatingtest::Key(InputKind::KeyDown, VK_ESCAPE); }, false},
        {"right button",
         [] {
             floatingtest::InjectMouse(InputKind::ButtonDown, POINT{700, 50}, MouseButton::Right);
         },
         false},
        {"quit", [] { ::PostQuitMessage(3); }, true},
    };
    // The cases share one frame, and each starts where the last one dropped it, (50, 40) further
    // on. That is why the rectangle and the caption point are read anew in each round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect before = FrameRect();
        const CPoint start = CaptionPoint();
        const CSize travel(50, 40);
        floatingtest::InjectMouse(InputKind::MouseMove, start);
        m_subDialog->BeginDrag(start);
        floatingtest::InjectMouse(InputKind::MouseMove, start + travel);
        c.end();
        // Input after the end that a drag still running would follow; a quit is seen only once
        // no input is left.
        if (!c.quitAfter) {
            // A drag that missed its end would carry the frame by (150, 150) instead of (50, 40)
            // and finish with an ordinary button release.
            floatingtest::InjectMouse(InputKind::MouseMove, start + CSize(150, 150));
            floatingtest::InjectMouse(InputKind::ButtonUp, start + CSize(150, 150), MouseButton::Left);
            // Behind it all, so that a wrong case cannot hang.
            ::PostQuitMessage(9);
        }
        // Works through the input queued above. The result is false for these endings even though
        // the frame does move to the feedback's place.
        const bool released = m_subDialog->TrackDrag(m_frame);
        bool quitLeft = false;
        MSG message;
        // Empties the queue so that nothing left over reaches the next case, and finds out whether
        // a quit is still pending.
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The exit code tells the quits apart: 3 comes from the quit case and 9 from the
                // guard against hanging. If the drag swallowed the 3, no quit would arrive and the
                // flag would stay false.
                quitLeft = message.wParam == 3;
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        EXPECT_FALSE(released);
        EXPECT_EQ(quitLeft, c.quitAfter) << "a quit is posted again for the loop that ends the program";
        EXPECT_EQ(FrameRect(), before + CPoint(travel.cx, travel.cy));
        EXPECT_EQ(DragState::FeedbackWindow(*m_subDialog), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_TRUE(m_subDialog->IsFloating());
    }
}

TEST_F(FloatingDrag, IsRefusedWhileAnotherWindowHoldsTheCapture)
{
    const CRect before = FrameRect();
    ::SetCapture(m_panel.GetSafeHwnd());
    floatingtest::InjectMouse(InputKind::MouseMove, m_caption);
    // Beginning the drag is not what gets refused; TrackDrag returns false, and it must also clear
    // any feedback and leave the capture with the panel.
    m_subDialog->BeginDrag(m_caption);
    EXPECT_FALSE(m_subDialog->TrackDrag(m_frame));
    EXPECT_EQ(::GetCapture(), m_panel.GetSafeHwnd());
    EXPECT_EQ(DragState::FeedbackWindow(*m_subDialog), nullptr) << "no feedback stays behind";
    EXPECT_EQ(FrameRect(), before);
    ::ReleaseCapture();
}

TEST_F(FloatingDrag, RedrawsTheFeedbackOnlyWhenItsShapeChanges)
{
    floatingtest::InjectMouse(InputKind::MouseMove, m_caption);
    m_subDialog->BeginDrag(m_caption);
    CWnd* const feedback = DragState::FeedbackWindow(*m_subDialog);
    ASSERT_NE(feedback, nullptr);
    const CRect first = DragState::FeedbackRect(*m_subDialog);
    // A picture drawn anew would hold the band again: one painted over shows that it was not.
    const HBITMAP picture = platform::GetLayeredWindowState(feedback->GetSafeHwnd()).picture;
    ASSERT_NE(picture, nullptr);
    BITMAP bitmap{};
    ASSERT_NE(::GetObjectW(picture, sizeof(bitmap), &bitmap), 0);
    // Writes straight into the bitmap's memory, to the pixel that At(0, 0) reads back below. The
    // value is neither black nor white, so it cannot be mistaken for part of the halftone.
    static_cast<std::uint32_t*>(bitmap.bmBits)[0] = 0x123456;

    // The frame stays away from the page, so the outline keeps its size and border and just its
    // position changes. The window must follow by (30, 20) with the marked pixel intact.
    m_subDialog->MoveDrag(m_caption + CSize(30, 20));
    EXPECT_EQ(floatingtest::ScreenRectOf(*feedback), first + CPoint(30, 20));
    EXPECT_EQ(DragState::FeedbackRect(*m_subDialog), first + CPoint(30, 20));
    EXPECT_EQ(floatingtest::LayeredPictureOf(feedback->GetSafeHwnd()).At(0, 0), 0x123456U);
    m_subDialog->EndDrag();
}

}
