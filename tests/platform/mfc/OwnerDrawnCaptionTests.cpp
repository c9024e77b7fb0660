// A frame whose caption the thread's look draws: its measured non-client area, its caption
// buttons and the system commands their presses give.
#include "platform/display/SystemInformation.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A look that draws the frames' captions and records what it is asked to paint.
class CCaptionDrawingManager : public CMFCVisualManager {
public:
    // SetDefaultManager is given this class record, not an object, so the record has to be one
    // that can create the look.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    BOOL IsOwnerDrawCaption() override { return TRUE; }
    BOOL OnNcPaint(CWnd*, const std::vector<CMFCCaptionButton*>& buttons, CRect) override
    {
        // The counts are static because the tests hold no pointer to the manager made from the
        // class record.
        ++s_paints;
        s_buttonsPainted = buttons.size();
        return TRUE;
    }
    static int s_paints;
    static std::size_t s_buttonsPainted;
};
int CCaptionDrawingManager::s_paints = 0;
std::size_t CCaptionDrawingManager::s_buttonsPainted = 0;
const CRuntimeClass CCaptionDrawingManager::kRuntimeClass =
    CreatableRuntimeClassFor<CCaptionDrawingManager, CMFCVisualManager>("CCaptionDrawingManager");

class OwnerDrawnCaption : public testing::Test {
protected:
    // The look is set before the window is created, so the frame is already measured with an
    // owner-drawn caption when the tests first read its geometry.
    void SetUp() override
    {
        platform::ResetInputState();
        CMFCVisualManager::SetDefaultManager(&CCaptionDrawingManager::kRuntimeClass);
        // An MFC frame window deletes itself once its window is destroyed, so it is made on the
        // heap and the fixture has no delete for it.
        m_frame = new CFrameWndEx;
        // The window is 400 wide and 300 high with its corner at (100, 100); the client area test
        // relies on these numbers.
        ASSERT_TRUE(m_frame->Create(nullptr, L"Captioned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400}));
        m_impl = m_frame->GetFrameImpl();
        ASSERT_NE(m_impl, nullptr);
    }
    // The window goes first, while its look is still set, and the queue is emptied last so that
    // messages left by this test don't reach the next one.
    void TearDown() override
    {
        if (m_frame != nullptr && IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        CMFCVisualManager::SetDefaultManager(nullptr);
        platform::ResetInputState();
        Drain();
    }

    // Handles what is queued (painting included, which stays queued until handled).
    static void Drain()
    {
        MSG message;
        // PeekMessageW returns at once when nothing is queued, which ends the loop; GetMessageW
        // would wait there.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    // The screen point at the centre of the button with `hit`, or of nothing (a point in the
    // client area) for HTNOWHERE.
    CPoint ScreenPointOver(UINT hit) const
    {
        CRect window;
        m_frame->GetWindowRect(&window);
        // For the 400 by 300 window this is (300, 250), well below the caption.
        if (hit == static_cast<UINT>(HTNOWHERE))
            return window.CenterPoint();
        const CMFCCaptionButton* button = m_impl->FindCaptionButton(hit);
        EXPECT_NE(button, nullptr);
        // The button's origin counts from the window's top left corner, not from the screen's, so
        // the window's position is added to the centre below.
        const CRect area(button->m_ptOrg, m_impl->GetCaptionButtonSize());
        return {window.left + area.CenterPoint().x, window.top + area.CenterPoint().y};
    }

    // The WM_SYSCOMMAND the frame posted, taken from the queue unhandled; none if there is none.
    std::optional<WPARAM> PostedCommand() const
    {
        MSG message;
        // The filter names a single message, so others stay queued. As the command is not
        // dispatched, SC_CLOSE doesn't destroy the frame that the following cases still use.
        if (PeekMessageW(&message, m_frame->m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
            return message.wParam;
        return std::nullopt;
    }

    CFrameWndEx* m_frame = nullptr;
    // Obtained from m_frame and not deleted here; use it only while the frame exists.
    CFrameImpl* m_impl = nullptr;
};

TEST_F(OwnerDrawnCaption, TheClientAreaLiesInsideTheBorderAndUnderTheCaption)
{
    RECT client{};
    m_frame->GetClientRect(&client);
    const CSize frame = m_impl->GetFrameSize();
    // A client rectangle starts at (0, 0), so its right and bottom are its width and height. The
    // border is taken off on both sides, the caption only once.
    EXPECT_EQ(client.right, 400 - 2 * frame.cx);
    EXPECT_EQ(client.bottom, 300 - 2 * frame.cy - m_impl->GetCaptionHeight());
    POINT origin{0, 0};
    m_frame->ClientToScreen(&origin);
    EXPECT_EQ(origin.x, 100 + frame.cx);
    EXPECT_EQ(origin.y, 100 + frame.cy + m_impl->GetCaptionHeight());
    // The caption button is the look's, no taller than the caption allows.
    EXPECT_LE(m_impl->GetCaptionButtonSize().cy, m_impl->GetCaptionHeight() - 2);
}

TEST_F(OwnerDrawnCaption, ThreeButtonsAreMadeOnceAndHitTestedByTheirCodes)
{
    m_impl->UpdateCaption();
    // This is a copy of the list, so it still shows the first set of buttons after the second
    // UpdateCaption.
    const auto buttons = m_impl->GetCaptionButtons();
    ASSERT_EQ(buttons.size(), 3U);
    EXPECT_EQ(buttons[0]->GetHit(), static_cast<UINT>(HTCLOSE));
    EXPECT_EQ(buttons[1]->GetHit(), static_cast<UINT>(HTMAXBUTTON));
    EXPECT_EQ(buttons[2]->GetHit(), static_cast<UINT>(HTMINBUTTON));
    m_impl->UpdateCaption();
    // The lists hold pointers, so equality means the same button objects in the same order, not
    // just equal hit codes.
    EXPECT_EQ(m_impl->GetCaptionButtons(), buttons);
    // Right to left: close at the caption's right end.
    EXPECT_GT(buttons[0]->m_ptOrg.x, buttons[1]->m_ptOrg.x);
    EXPECT_GT(buttons[1]->m_ptOrg.x, buttons[2]->m_ptOrg.x);
    for (const CMFCCaptionButton* button : buttons) {
        const CPoint at = ScreenPointOver(button->GetHit());
        // WM_NCHITTEST carries a screen point, x in the low word and y in the high word.
        EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELONG(at.x, at.y)), static_cast<LRESULT>(button->GetHit()));
    }
    // The rest of the caption moves the window.
    CRect window;
    m_frame->GetWindowRect(&window);
    // Two pixels below the top border lies within the caption, and 40 pixels from the left edge is
    // far from the buttons, which sit at the right end.
    const int captionY = window.top + m_impl->GetFrameSize().cy + 2;
    EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELONG(window.left + 40, captionY)), HTCAPTION);
    // The look paints the non-client area with the three buttons.
    CCaptionDrawingManager::s_paints = 0;
    // A wParam of 1 asks for the whole non-client area. The count is set to 0 just before, since
    // creating the visible window may already have painted it.
    m_frame->SendMessage(WM_NCPAINT, 1, 0);
    EXPECT_EQ(CCaptionDrawingManager::s_paints, 1);
    EXPECT_EQ(CCaptionDrawingManager::s_buttonsPainted, 3U);
}

// Sends the press, the move and the release straight to the frame and then looks for the posted
// command. A command is expected only when the release is over the button that was pressed; in the
// other cases the queue must hold none.
TEST_F(OwnerDrawnCaption, AReleaseOverThePressedButtonPostsItsCommand)
{
    struct Case {
        const char* name;
        UINT pressed;
        UINT releasedOver;
        std::optional<WPARAM> command;
    };
    const Case cases[] = {
        {"close", static_cast<UINT>(HTCLOSE), static_cast<UINT>(HTCLOSE), SC_CLOSE},
        {"maximise", static_cast<UINT>(HTMAXBUTTON), static_cast<UINT>(HTMAXBUTTON), SC_MAXIMIZE},
        {"minimise", static_cast<UINT>(HTMINBUTTON), static_cast<UINT>(HTMINBUTTON), SC_MINIMIZE},
        {"released outside", static_cast<UINT>(HTCLOSE), static_cast<UINT>(HTNOWHERE), std::nullopt},
        {"released over another button", static_cast<UINT>(HTCLOSE), static_cast<UINT>(HTMINBUTTON), std::nullopt},
    };
    m_impl->UpdateCaption();
    // Handles what creating the frame left in the queue, so that it can't mix with the messages of
    // the cases.
    Drain();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const CPoint press = ScreenPointOver(item.pressed);
        m_frame->SendMessage(WM_NCLBUTTONDOWN, item.pressed, MAKELONG(press.x, press.y));
        EXPECT_TRUE(m_impl->FindCaptionButton(item.pressed)->m_bPushed);
        // The press must take the capture, as a release outside the caption would otherwise not
        // reach the frame.
        EXPECT_EQ(GetCapture(), m_frame->m_hWnd);
        // The move and the release arrive as the captured mouse gives them.
        const CPoint over = ScreenPointOver(item.releasedOver);
        // The hit code is HTCAPTION in each case, so only the point tells which button the mouse
        // is over.
        m_frame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELONG(over.x, over.y));
        // WM_LBUTTONUP carries client coordinates. The caption lies above the client area, so y is
        // negative there; the cast to WORD keeps its low 16 bits, for example -10 becomes 65526,
        // which reads as -10 again when taken as a signed word.
        POINT client{over.x, over.y};
        m_frame->ScreenToClient(&client);
        m_frame->SendMessage(WM_LBUTTONUP, 0, MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        EXPECT_EQ(PostedCommand(), item.command);
        // The first call removed the command, so finding none now shows that the click posted it
        // just once.
        EXPECT_EQ(PostedCommand(), std::nullopt);
        EXPECT_NE(GetCapture(), m_frame->m_hWnd);
        for (const CMFCCaptionButton* button : m_impl->GetCaptionButtons())
            EXPECT_FALSE(button->m_bPushed);
    }
}

// A quick click whose release the display host delivers before the thread handled the press:
// the frame did not hold the mouse yet, so the release came as a non-client one, and still
// completes the click.
TEST_F(OwnerDrawnCaption, AClickReleasedBeforeThePressWasHandledStillPostsItsCommand)
{
    m_impl->UpdateCaption();
    Drain();
    // The commands are taken out below without being dispatched, so the frame is neither maximised
    // nor closed between the two rounds.
    for (const UINT hit : {static_cast<UINT>(HTMAXBUTTON), static_cast<UINT>(HTCLOSE)}) {
        SCOPED_TRACE(hit);
        const CPoint over = ScreenPointOver(hit);
        DWORD time = 5000;
        for (const platform::InputKind kind :
             {platform::InputKind::MouseMove, platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
            platform::InputRecord record;
            record.kind = kind;
            record.point = POINT{over.x, over.y};
            record.button = kind == platform::InputKind::MouseMove ? platform::MouseButton::None
                                                                  : platform::MouseButton::Left;
            // The time is raised before it is stored: the move gets 6000, the press 7000 and the
            // release 8000.
            record.time = time += 1000;
            // All three records are delivered before the loop below handles a message, which gives
            // the early release this test is about.
            ASSERT_TRUE(platform::DeliverInput(record));
        }
        // Everything but the command the click posts.
        std::optional<WPARAM> command;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The command is kept back for the comparison, while the rest is dispatched, so the
            // frame handles the press and the release in this loop.
            if (message.hwnd == m_frame->m_hWnd && message.message == WM_SYSCOMMAND)
                command = message.wParam;
            else
                DispatchMessageW(&message);
        }
        EXPECT_EQ(command, std::optional<WPARAM>(hit == static_cast<UINT>(HTMAXBUTTON) ? SC_MAXIMIZE : SC_CLOSE));
        EXPECT_NE(GetCapture(), m_frame->m_hWnd);
        for (const CMFCCaptionButton* button : m_impl->GetCaptionButtons())
            EXPECT_FALSE(button->m_bPushed);
    }
}

// Moving over a button marks that one alone as focused, and stopping the tracking clears the mark
// without another mouse message.
TEST_F(OwnerDrawnCaption, AHoveredButtonIsHotUntilTrackingStops)
{
    m_impl->UpdateCaption();
    const CPoint over = ScreenPointOver(static_cast<UINT>(HTMAXBUTTON));
    m_frame->SendMessage(WM_NCMOUSEMOVE, HTMAXBUTTON, MAKELONG(over.x, over.y));
    EXPECT_TRUE(m_impl->FindCaptionButton(static_cast<UINT>(HTMAXBUTTON))->m_bFocused);
    EXPECT_FALSE(m_impl->FindCaptionButton(static_cast<UINT>(HTCLOSE))->m_bFocused);
    m_impl->StopCaptionButtonsTracking();
    EXPECT_FALSE(m_impl->FindCaptionButton(static_cast<UINT>(HTMAXBUTTON))->m_bFocused);
}

TEST_F(OwnerDrawnCaption, ThePlainLookLeavesTheFrameToTheSystem)
{
    // The look is changed while the frame exists, so the frame has to give up its own caption and
    // have its client area measured anew.
    CMFCVisualManager::SetDefaultManager(nullptr);
    EXPECT_FALSE(m_impl->IsOwnerDrawCaption());
    RECT client{};
    m_frame->GetClientRect(&client);
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = RECT{100, 100, 500, 400};
    // With a wParam of FALSE the message takes a pointer to a single RECT. rgrc[0] is the first
    // member of the structure, so its address serves, and the window rectangle there is replaced
    // by the client one.
    DefWindowProcW(m_frame->m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
    // The calculated rectangle keeps its position on the screen while the client rectangle starts
    // at 0, so widths and heights are compared.
    EXPECT_EQ(client.right, params.rgrc[0].right - params.rgrc[0].left);
    EXPECT_EQ(client.bottom, params.rgrc[0].bottom - params.rgrc[0].top);
}

}
