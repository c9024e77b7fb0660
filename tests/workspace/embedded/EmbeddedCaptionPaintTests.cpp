// The embedded working area's caption as the screen shows it: the active caption colours while
// the pointer is anywhere on the caption, the inactive ones otherwise, the close button's cross
// in the caption's text colour; saved as a PNG for a look at it.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "platform/window/InputFunctions.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using PaintScene = embeddedwindowtest::WindowTestScene<>;

class EmbeddedCaptionPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        CMFCVisualManager::SetDefaultManager(nullptr);
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The host covers (0, 0) to (300, 200); shown, the area covers the host.
    void ShowOverTheHost(PaintScene& scene)
    {
        scene.area->ShowWindow(SW_HIDE);
        scene.area->ShowWindow(SW_SHOW);
        qvtest::DrainQueue();
        m_host = scene.owner.Host().GetSafeHwnd();
    }
    void Repaint(CEmbeddedWorkingAreaWnd& area) const
    {
        ::RedrawWindow(area.GetParent()->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        area.SendMessage(WM_NCPAINT);
    }
    COLORREF ScreenPixelAt(int x, int y) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_screen->ReadWindowPixel(m_host, POINT{x, y}, colour)) << x << "," << y;
        return colour;
    }
    // How many pixels of the rectangle show the colour.
    int CountOf(const CRect& rect, COLORREF colour) const
    {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += ScreenPixelAt(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    // The host's back buffer holds what the area drew; it lies at the screen's origin.
    HWND m_host = nullptr;
};

TEST_F(EmbeddedCaptionPaint, TheCaptionTakesTheActiveColoursWhileHotAndTheInactiveOnesOtherwise)
{
    PaintScene scene(RECT{0, 0, 300, 200});
    ASSERT_TRUE(scene.created);
    CEmbeddedWorkingAreaWnd& area = *scene.area;
    ShowOverTheHost(scene);
    const CGlobalData& global = GetGlobalData();
    ASSERT_NE(global.clrActiveCaption, global.clrInactiveCaption);
    ASSERT_NE(global.clrCaptionText, global.clrInactiveCaptionText);
    ASSERT_EQ(area.GetCaptionHeight(), 19);

    // The caption fills (1, 1) to (299, 20); the window's outer pixel is button face. The close
    // button lies at (284, 2) to (298, 16); the title is centred, clear of x = 30.
    const CRect closeButton{284, 2, 298, 16};
    struct PaintCase {
        const char* what;
        POINT pointer;
        UINT hit;
        COLORREF caption;
        COLORREF text;
    };
    const PaintCase cases[] = {
        {"not hot", {400, 400}, 0, global.clrInactiveCaption, global.clrInactiveCaptionText},
        {"hot over the caption", {30, 5}, HTCAPTION, global.clrActiveCaption, global.clrCaptionText},
        {"hot over the close button",
         {290, 9},
         CEmbeddedWorkingAreaWnd::kCloseHit,
         global.clrInactiveCaption,
         global.clrInactiveCaptionText},
        {"left again", {400, 400}, 0, global.clrInactiveCaption, global.clrInactiveCaptionText},
    };
    for (const PaintCase& test : cases) {
        SCOPED_TRACE(test.what);
        // The pointer stands where the move says, so that the leave tracking stays quiet.
        ::SetCursorPos(test.pointer.x, test.pointer.y);
        area.SendMessage(WM_NCMOUSEMOVE, test.hit, 0);
        Repaint(area);
        EXPECT_EQ(area.GetHotHit(), test.hit);
        EXPECT_EQ(ScreenPixelAt(30, 3), test.caption);
        EXPECT_EQ(ScreenPixelAt(1, 1), test.caption);
        EXPECT_EQ(ScreenPixelAt(298, 18), test.caption);
        EXPECT_EQ(ScreenPixelAt(0, 0), global.clrBtnFace);
        EXPECT_EQ(ScreenPixelAt(150, 0), global.clrBtnFace);
        // The title's ink, its cores in the caption's text colour, and the close button's cross
        // in that colour too.
        const CRect title{60, 2, 240, 19};
        EXPECT_GT(title.Width() * title.Height() - CountOf(title, test.caption), 50);
        EXPECT_GT(CountOf(title, test.text), 0);
        EXPECT_GT(CountOf(closeButton, test.text), 5);
        // The caption's colour is lent to the close button for its drawing only.
        EXPECT_EQ(area.GetCaptionButtons().front().button->GetForegroundColor(), static_cast<COLORREF>(-1));
    }

    const std::filesystem::path picture = qvtest::BesideThisProgram("embedded-area-caption.png");
    ::SetCursorPos(30, 5);
    area.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, 0);
    Repaint(area);
    std::string error;
    EXPECT_TRUE(m_screen->SaveScreenshot(picture, error)) << error;
}

TEST_F(EmbeddedCaptionPaint, TheAreaHearsOfLookChangesWhileItsWindowLives)
{
    PaintScene scene(RECT{0, 0, 300, 200});
    ASSERT_TRUE(scene.created);
    // The area is the one receiver of the look change here; it answers 0 once it redrew.
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged), 0);
    ASSERT_TRUE(scene.area->DestroyWindow() != FALSE);
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged), 1);
}

}
