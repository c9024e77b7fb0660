// Dragging a floating frame by injected input away from any page: the outline the drag starts
// from, the feedback window's picture and what the screen shows through it, the frame following
// the cursor's travel, the drops by Esc, the right button and a quit, and the drag refused while
// another window holds the capture.
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowStyleBits.h"
#include "tests/toolspanel/floating/FloatingTestScene.h"
#include "toolspanel/floating/DragFeedbackPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using floatingtest::FloatingScene;
using platform::InputKind;
using platform::MouseButton;

class FloatingDrag : public FloatingScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FloatingScene::SetUp());
        m_frame = m_dialog.FloatByHand(CPoint(300, 200));
        ASSERT_NE(m_frame, nullptr);
        qvtest::DrainQueue();
        m_caption = CaptionPoint();
        // Keys go to the active window: the frame, above the desk.
        ::SetActiveWindow(m_frame->GetSafeHwnd());
        qvtest::DrainQueue();
    }

    CRect FrameRect() const
    {
        CRect rect;
        m_frame->GetWindowRect(&rect);
        return rect;
    }

    // A point of the caption, left of its buttons.
    CPoint CaptionPoint() const
    {
        const CRect frame = FrameRect();
        CPoint client(0, 0);
        m_frame->ClientToScreen(&client);
        return CPoint(frame.left + 20, (frame.top + client.y) / 2);
    }

    CToolsRollUpSubDialogFrame* m_frame = nullptr;
    CPoint m_caption;
};

TEST_F(FloatingScene, ADockedSubDialogStartsFromTheOutlineAFrameAroundItWouldHave)
{
    // The headless metrics: sizing frame 4 x 4, dialog frame 3 x 3, small caption 22; the sides
    // grow by (4 - 1) / 2 rounded, plus 3.
    ASSERT_EQ(::GetSystemMetrics(SM_CXFRAME), 4);
    ASSERT_EQ(::GetSystemMetrics(SM_CYFRAME), 4);
    ASSERT_EQ(::GetSystemMetrics(SM_CXDLGFRAME), 3);
    ASSERT_EQ(::GetSystemMetrics(SM_CYDLGFRAME), 3);
    ASSERT_EQ(::GetSystemMetrics(SM_CYSMCAPTION), 22);
    m_dialog.SetWindowPos(nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    m_dialog.GetClientRect(&client);
    m_dialog.ClientToScreen(&client);
    const CPoint press(client.left + 10, client.top + 5);
    floatingtest::Mouse(InputKind::MouseMove, press + CSize(7, -3));
    m_dialog.BeginDrag(press);
    // Drawn at once where the cursor is now, 7 right and 3 up of the press.
    EXPECT_EQ(m_dialog.FloatRect(),
              CRect(client.left - 5 + 7, client.top - 25 - 3, client.right + 5 + 7, client.bottom + 6 - 3));
    EXPECT_FALSE(m_dialog.OverPage()) << "no panel, no page";
    EXPECT_EQ(m_dialog.FeedbackRect(), m_dialog.FloatRect());
    EXPECT_EQ(m_dialog.FeedbackBorder(), CSize(3, 3));
    m_dialog.UpdateDragFeedback(true);
    EXPECT_EQ(m_dialog.FeedbackWindow(), nullptr);
}

TEST_F(FloatingDrag, StartsFromTheFrameWithAFeedbackOfTheSizingBorderAwayFromThePage)
{
    const CRect frame = FrameRect();
    floatingtest::Mouse(InputKind::MouseMove, m_caption);
    m_dialog.BeginDrag(m_caption);
    EXPECT_FALSE(m_dialog.OverPage());
    EXPECT_EQ(m_dialog.FloatRect(), frame);
    CRect client;
    m_dialog.GetClientRect(&client);
    m_dialog.ClientToScreen(&client);
    EXPECT_EQ(m_dialog.DockRect().bottom, client.bottom);
    EXPECT_LT(m_dialog.DockRect().top, client.top);

    CWnd* const feedback = m_dialog.FeedbackWindow();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(platform::ExStyleOf(feedback->GetSafeHwnd()) & (WS_EX_LAYERED | WS_EX_TOOLWINDOW),
              WS_EX_LAYERED | WS_EX_TOOLWINDOW);
    EXPECT_NE(::IsWindowVisible(feedback->GetSafeHwnd()), FALSE);
    CRect shown;
    feedback->GetWindowRect(&shown);
    EXPECT_EQ(shown, frame);
    const CSize border(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
    EXPECT_EQ(m_dialog.FeedbackBorder(), border);

    // The picture: a halftone band of the border's width, the inside the colour key.
    const floatingtest::Picture picture = floatingtest::LayeredPictureOf(feedback->GetSafeHwnd());
    ASSERT_EQ(picture.width, frame.Width());
    ASSERT_EQ(picture.height, frame.Height());
    const std::uint32_t white = 0xFFFFFF;
    for (int x = 0; x < border.cx; ++x) {
        const int y = picture.height / 2;
        EXPECT_TRUE(picture.At(x, y) == 0 || picture.At(x, y) == white) << x;
        EXPECT_NE(picture.At(x, y), picture.At(x, y + 1)) << "checkered at " << x;
    }
    EXPECT_EQ(picture.At(border.cx, picture.height / 2), 0xFF0000U);
    EXPECT_EQ(picture.At(picture.width / 2, picture.height / 2), 0xFF0000U);
    for (int y = 0; y < border.cy; ++y)
        EXPECT_TRUE(picture.At(picture.width / 2, y) == 0 || picture.At(picture.width / 2, y) == white) << y;

    // The screen shows the frame through the keyed inside and the band around it.
    const CPoint inside(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
    COLORREF seen = 0;
    ASSERT_TRUE(m_host->ReadScreenPixel(inside, seen));
    COLORREF frameBeneath = 0;
    ASSERT_TRUE(
        m_host->ReadWindowPixel(m_frame->GetSafeHwnd(), POINT{frame.Width() / 2, frame.Height() / 2}, frameBeneath));
    EXPECT_EQ(seen, frameBeneath);
    ASSERT_TRUE(m_host->ReadScreenPixel(POINT{frame.left, inside.y}, seen));
    EXPECT_TRUE(seen == RGB(0, 0, 0) || seen == RGB(255, 255, 255)) << std::hex << seen;

    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR"); folder != nullptr) {
        std::string error;
        EXPECT_TRUE(m_host->SaveScreenshot(std::filesystem::path(folder) / "floating-drag-feedback.png", error))
            << error;
    }

    m_dialog.EndDrag();
    EXPECT_EQ(m_dialog.FeedbackWindow(), nullptr);
    EXPECT_EQ(FrameRect(), frame);
}

TEST_F(FloatingDrag, MovesTheFrameByTheCursorsTravel)
{
    const CRect before = FrameRect();
    const CSize travel(120, 90);
    bool released = false;
    RunDrag(
        [&] {
            floatingtest::Mouse(InputKind::MouseMove, m_caption + CSize(40, 30));
            floatingtest::Mouse(InputKind::MouseMove, m_caption + travel);
            floatingtest::Mouse(InputKind::ButtonUp, m_caption + travel, MouseButton::Left);
        },
        [&] {
            floatingtest::Mouse(InputKind::MouseMove, m_caption);
            m_dialog.BeginDrag(m_caption);
            released = m_dialog.TrackDrag(m_frame);
        });
    EXPECT_TRUE(released);
    EXPECT_EQ(FrameRect(), before + CPoint(travel.cx, travel.cy));
    EXPECT_EQ(FrameRect().Size(), m_frame->GetFixedSize());
    EXPECT_EQ(m_dialog.FeedbackWindow(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(m_dialog.GetFloatingFrame(), m_frame);
}

TEST_F(FloatingDrag, APressOnTheCaptionDragsTheFrame)
{
    const CRect before = FrameRect();
    const CSize travel(-150, 60);
    RunDrag(
        [&] {
            floatingtest::Mouse(InputKind::MouseMove, m_caption);
            floatingtest::Mouse(InputKind::ButtonDown, m_caption, MouseButton::Left);
            floatingtest::Mouse(InputKind::MouseMove, m_caption + travel);
            floatingtest::Mouse(InputKind::ButtonUp, m_caption + travel, MouseButton::Left);
        },
        [] { FloatingScene::DrainWithQuit(); });
    EXPECT_EQ(FrameRect(), before + CPoint(travel.cx, travel.cy));
    EXPECT_EQ(m_dialog.FeedbackWindow(), nullptr);
}

TEST_F(FloatingDrag, EscTheRightButtonAndAQuitDropWhereTheFeedbackIs)
{
    struct Case {
        const char* name;
        void (*end)();
        bool quitAfter;
    };
    const Case cases[] = {
        {"Esc", [] { floatingtest::Key(InputKind::KeyDown, VK_ESCAPE); }, false},
        {"right button",
         [] {
             floatingtest::Mouse(InputKind::ButtonDown, POINT{100, 500}, MouseButton::Right);
         },
         false},
        {"quit", [] { ::PostQuitMessage(3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect before = FrameRect();
        const CPoint start = CaptionPoint();
        const CSize travel(50, 40);
        bool released = true;
        bool quitLeft = false;
        floatingtest::Mouse(InputKind::MouseMove, start);
        m_dialog.BeginDrag(start);
        floatingtest::Mouse(InputKind::MouseMove, start + travel);
        c.end();
        // Input after the end that a drag still running would follow; a quit is seen only once
        // no input is left.
        if (!c.quitAfter) {
            floatingtest::Mouse(InputKind::MouseMove, start + CSize(200, 200));
            floatingtest::Mouse(InputKind::ButtonUp, start + CSize(200, 200), MouseButton::Left);
        }
        released = m_dialog.TrackDrag(m_frame);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitLeft = message.wParam == 3;
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        EXPECT_FALSE(released);
        EXPECT_EQ(quitLeft, c.quitAfter) << "a quit is posted again for the loop that ends the program";
        EXPECT_EQ(FrameRect(), before + CPoint(travel.cx, travel.cy));
        EXPECT_EQ(m_dialog.FeedbackWindow(), nullptr);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
}

TEST_F(FloatingDrag, IsRefusedWhileAnotherWindowHoldsTheCapture)
{
    const CRect before = FrameRect();
    ::SetCapture(m_desk.GetSafeHwnd());
    floatingtest::Mouse(InputKind::MouseMove, m_caption);
    m_dialog.BeginDrag(m_caption);
    EXPECT_FALSE(m_dialog.TrackDrag(m_frame));
    EXPECT_EQ(::GetCapture(), m_desk.GetSafeHwnd());
    EXPECT_EQ(m_dialog.FeedbackWindow(), nullptr) << "no feedback stays behind";
    EXPECT_EQ(FrameRect(), before);
    ::ReleaseCapture();
}

TEST_F(FloatingDrag, RedrawsTheFeedbackOnlyWhenItsShapeChanges)
{
    floatingtest::Mouse(InputKind::MouseMove, m_caption);
    m_dialog.BeginDrag(m_caption);
    CWnd* const feedback = m_dialog.FeedbackWindow();
    ASSERT_NE(feedback, nullptr);
    const CRect first = m_dialog.FeedbackRect();
    // A picture drawn anew would hold the band again: one painted over shows that it was not.
    const HBITMAP picture = platform::GetLayeredWindowState(feedback->GetSafeHwnd()).picture;
    ASSERT_NE(picture, nullptr);
    BITMAP bitmap{};
    ASSERT_NE(::GetObjectW(picture, sizeof(bitmap), &bitmap), 0);
    static_cast<std::uint32_t*>(bitmap.bmBits)[0] = 0x123456;

    m_dialog.MoveDrag(m_caption + CSize(30, 20));
    CRect shown;
    feedback->GetWindowRect(&shown);
    EXPECT_EQ(shown, first + CPoint(30, 20));
    EXPECT_EQ(m_dialog.FeedbackRect(), shown);
    EXPECT_EQ(floatingtest::LayeredPictureOf(feedback->GetSafeHwnd()).At(0, 0), 0x123456U);
    m_dialog.EndDrag();
}

}
