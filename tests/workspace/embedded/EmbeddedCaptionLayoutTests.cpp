// The embedded working area's caption bar: its height, where its buttons go, the hit codes of its
// parts, hot tracking, the press and release of a button and the close button's tooltip.
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/embedded/EmbeddedWindowTestArea.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A test kind with a left-aligned menu button and a right-aligned pin button after the close
// button, each counting its clicks.
class CaptionLayoutArea final : public embeddedwindowtest::WindowTestArea {
public:
    CaptionLayoutArea()
    {
        AddCaptionButton(MakeButton(AFX_HTMENU, TRUE, L"", menuClicks));
        AddCaptionButton(MakeButton(AFX_HTPIN, FALSE, L"Pin it", pinClicks));
    }
    int menuClicks = 0;
    int pinClicks = 0;

private:
    CaptionButton MakeButton(UINT hit, BOOL left, const wchar_t* tip, int& clicks)
    {
        CaptionButton button;
        button.button = std::make_unique<CMFCCaptionButton>(hit, left);
        button.tooltip = tip;
        button.paint = [this, hit](CDC& dc) {
            for (const CaptionButton& entry : GetCaptionButtons()) {
                if (entry.button->GetHit() == hit)
                    DrawCaptionButton(dc, *entry.button, false);
            }
        };
        button.click = [&clicks] { ++clicks; };
        return button;
    }
};

// A point packed as the mouse messages carry it.
LPARAM CaptionPointParam(int x, int y)
{
    const auto low = static_cast<std::uint16_t>(x);
    const auto high = static_cast<std::uint16_t>(y);
    return static_cast<LPARAM>((static_cast<std::uint32_t>(high) << 16) | low);
}

using CaptionScene = embeddedwindowtest::WindowTestScene<CaptionLayoutArea>;

class EmbeddedCaptionLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        // The base look: no extra caption height.
        CMFCVisualManager::SetDefaultManager(nullptr);
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The area at (0, 0) of its host, 300 x 200.
    static void Place(CEmbeddedWorkingAreaWnd& area)
    {
        ASSERT_TRUE(area.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    }
    static const CMFCCaptionButton& ButtonOf(const CEmbeddedWorkingAreaWnd& area, UINT hit)
    {
        for (const auto& entry : area.GetCaptionButtons()) {
            if (entry.button->GetHit() == hit)
                return *entry.button;
        }
        static const CMFCCaptionButton none;
        ADD_FAILURE() << "no button " << hit;
        return none;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(EmbeddedCaptionLayout, TheCaptionIsTheFontHeightAndFivePixelsWithTheButtonsCentredInIt)
{
    CaptionScene scene(RECT{0, 0, 300, 200});
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    const int height = area.GetCaptionHeight();
    EXPECT_EQ(height, GetGlobalData().GetTextHeight() + 5);
    // The headless interface font is 14 pixels high.
    ASSERT_EQ(GetGlobalData().GetTextHeight(), 14);
    EXPECT_EQ(height, 19);
    CRect client;
    area.GetClientRect(&client);
    EXPECT_EQ(client, (CRect{0, 0, 300, 181}));

    // 14-pixel buttons, (19 - 14) / 2 = 2 from the top; the strip runs from 2 to 298: the close
    // button ends at 298, the pin button before it, the menu button from the left edge.
    EXPECT_EQ(ButtonOf(area, AFX_HTCLOSE).GetRect(), (CRect{284, 2, 298, 16}));
    EXPECT_EQ(ButtonOf(area, AFX_HTPIN).GetRect(), (CRect{270, 2, 284, 16}));
    EXPECT_EQ(ButtonOf(area, AFX_HTMENU).GetRect(), (CRect{2, 2, 16, 16}));

    // The tools sit at the buttons, in client coordinates.
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(area.GetToolTip()->GetToolInfo(info, &area, AFX_HTCLOSE) != FALSE);
    EXPECT_EQ(CRect(info.rect), (CRect{284, -17, 298, -3}));
}

TEST_F(EmbeddedCaptionLayout, AWindowLowerThanTheCaptionKeepsAnEmptyClientArea)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    ASSERT_TRUE(scene.area->SetWindowPos(nullptr, 0, 0, 100, 10, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    CRect client;
    scene.area->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 0);
}

TEST_F(EmbeddedCaptionLayout, TheHitCodesOfTheCaptionsParts)
{
    CaptionScene scene(RECT{50, 60, 350, 260});
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    struct CaptionHitCase {
        CPoint screen;
        UINT hit;
    };
    // The window lies at (50, 60) on the screen.
    const CaptionHitCase cases[] = {
        {{50 + 290, 60 + 10}, AFX_HTCLOSE}, {{50 + 284, 60 + 2}, AFX_HTCLOSE}, {{50 + 283, 60 + 10}, AFX_HTPIN},
        {{50 + 10, 60 + 10}, AFX_HTMENU},   {{50 + 150, 60 + 1}, HTCAPTION},   {{50 + 290, 60 + 17}, HTCAPTION},
        {{50 + 150, 60 + 18}, HTCAPTION},   {{50 + 150, 60 + 19}, HTNOWHERE},  {{40, 70}, HTNOWHERE},
    };
    for (const CaptionHitCase& test : cases) {
        EXPECT_EQ(area.HitTestCaption(test.screen), test.hit) << test.screen.x << "," << test.screen.y;
        EXPECT_EQ(static_cast<UINT>(area.SendMessage(WM_NCHITTEST, 0, CaptionPointParam(test.screen.x, test.screen.y))),
                  test.hit);
    }
}

TEST_F(EmbeddedCaptionLayout, TheWholeCaptionLightsEveryButtonAndAButtonOnlyItself)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    area.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, 0);
    EXPECT_EQ(area.GetHotHit(), static_cast<UINT>(HTCAPTION));
    for (const auto& entry : area.GetCaptionButtons())
        EXPECT_TRUE(entry.button->m_bFocused) << entry.button->GetHit();

    area.SendMessage(WM_NCMOUSEMOVE, AFX_HTPIN, 0);
    for (const auto& entry : area.GetCaptionButtons())
        EXPECT_EQ(entry.button->m_bFocused != FALSE, entry.button->GetHit() == AFX_HTPIN) << entry.button->GetHit();

    area.SendMessage(WM_NCMOUSELEAVE);
    EXPECT_EQ(area.GetHotHit(), 0U);
    for (const auto& entry : area.GetCaptionButtons())
        EXPECT_FALSE(entry.button->m_bFocused) << entry.button->GetHit();
}

TEST_F(EmbeddedCaptionLayout, AClickOnAButtonRunsItsCallbackOnce)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    area.SendMessage(WM_NCMOUSEMOVE, AFX_HTPIN, 0);
    area.SendMessage(WM_NCLBUTTONDOWN, AFX_HTPIN, CaptionPointParam(277, 9));
    EXPECT_TRUE(ButtonOf(area, AFX_HTPIN).m_bPushed);
    EXPECT_EQ(::GetCapture(), area.GetSafeHwnd());
    // Captured, the release comes in client coordinates: (277, 9 - 19).
    area.SendMessage(WM_LBUTTONUP, 0, CaptionPointParam(277, -10));
    EXPECT_EQ(area.pinClicks, 1);
    EXPECT_FALSE(ButtonOf(area, AFX_HTPIN).m_bPushed);
    EXPECT_NE(::GetCapture(), area.GetSafeHwnd());
}

TEST_F(EmbeddedCaptionLayout, AReleaseOutsideThePressedButtonClicksNothingAndLeavesItUnpressed)
{
    for (const UINT hit : {AFX_HTPIN, AFX_HTCLOSE}) {
        CaptionScene scene;
        ASSERT_TRUE(scene.created);
        CaptionLayoutArea& area = *scene.area;
        Place(area);
        area.SendMessage(WM_NCMOUSEMOVE, hit, 0);
        area.SendMessage(WM_NCLBUTTONDOWN, hit, 0);
        ASSERT_TRUE(ButtonOf(area, hit).m_bPushed);
        // The pointer moves into the client area, away from the button, and is let go there.
        area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, CaptionPointParam(150, 80));
        EXPECT_TRUE(ButtonOf(area, hit).m_bPushed) << "kept while the button is down";
        area.SendMessage(WM_LBUTTONUP, 0, CaptionPointParam(150, 80));
        EXPECT_EQ(area.pinClicks, 0);
        EXPECT_FALSE(ButtonOf(area, hit).m_bPushed) << hit;
        EXPECT_FALSE(ButtonOf(area, hit).m_bFocused) << hit;
        EXPECT_NE(::GetCapture(), area.GetSafeHwnd());
        EXPECT_TRUE(area.IsWindowVisible()) << hit;
        EXPECT_EQ(scene.owner.GetEmbeddedWorkingArea(), &area);
    }
}

TEST_F(EmbeddedCaptionLayout, TheCloseButtonsTipIsTheCloseTextAndAToolWithoutTextShowsNothing)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    ASSERT_EQ(area.GetCaptionButtons().front().button->GetHit(), AFX_HTCLOSE);
    EXPECT_EQ(area.GetCaptionButtons().front().tooltip, L"Close");
    CToolTipCtrl* tip = area.GetToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetToolCount(), 3);
    std::wstring text;
    tip->GetText(text, &area, AFX_HTCLOSE);
    EXPECT_EQ(text, L"Close");
    tip->GetText(text, &area, AFX_HTPIN);
    EXPECT_EQ(text, L"Pin it");
    // The menu button has no text: the tool asks the window, which answers an empty text.
    text = L"stale";
    tip->GetText(text, &area, AFX_HTMENU);
    EXPECT_EQ(text, L"");

    // A request from another window is not answered.
    NMTTDISPINFOW request{};
    request.hdr.hwndFrom = area.GetSafeHwnd();
    request.hdr.idFrom = AFX_HTMENU;
    request.hdr.code = TTN_NEEDTEXTW;
    request.lpszText = nullptr;
    area.SendMessage(WM_NOTIFY, AFX_HTMENU, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(request.lpszText, nullptr);
}

TEST_F(EmbeddedCaptionLayout, TheTooltipUpdateOfTheDockingKindMakesTheToolsAgainAtTheButtons)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    CToolTipCtrl* before = area.GetToolTip();
    const HWND beforeWindow = before->GetSafeHwnd();
    area.SendMessage(AFX_WM_UPDATETOOLTIPS, AFX_TOOLTIP_TYPE_TOOLBAR);
    EXPECT_EQ(area.GetToolTip(), before);
    EXPECT_EQ(area.GetToolTip()->GetSafeHwnd(), beforeWindow);
    area.SendMessage(AFX_WM_UPDATETOOLTIPS, AFX_TOOLTIP_TYPE_DOCKBAR);
    ASSERT_NE(area.GetToolTip(), nullptr);
    // A new control: window handles are never given twice.
    EXPECT_NE(area.GetToolTip()->GetSafeHwnd(), beforeWindow);
    EXPECT_FALSE(::IsWindow(beforeWindow));
    EXPECT_EQ(area.GetToolTip()->GetToolCount(), 3);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(area.GetToolTip()->GetToolInfo(info, &area, AFX_HTPIN) != FALSE);
    EXPECT_EQ(CRect(info.rect), (CRect{270, -17, 284, -3}));
}

// The caption grows with the look's extra pane-caption height; the buttons stay centred in it,
// rounded down.
TEST_F(EmbeddedCaptionLayout, TheCaptionTakesTheLooksExtraHeight)
{
    struct CaptionLookCase {
        const char* look;
        const CRuntimeClass* manager;
        int captionHeight;
        int buttonTop;
    };
    // 14 + 0 + 5 = 19, (19 - 14) / 2 = 2; 14 + 3 + 5 = 22, (22 - 14) / 2 = 4.
    const CaptionLookCase cases[] = {
        {"plain", nullptr, 19, 2},
        {"office 2007", &CMFCVisualManagerOffice2007::kRuntimeClass, 22, 4},
    };
    for (const CaptionLookCase& test : cases) {
        SCOPED_TRACE(test.look);
        CMFCVisualManager::SetDefaultManager(test.manager);
        CaptionScene scene(RECT{0, 0, 300, 200});
        ASSERT_TRUE(scene.created);
        CaptionLayoutArea& area = *scene.area;
        Place(area);
        EXPECT_EQ(area.GetCaptionHeight(), test.captionHeight);
        CRect client;
        area.GetClientRect(&client);
        EXPECT_EQ(client.Height(), 200 - test.captionHeight);
        EXPECT_EQ(ButtonOf(area, AFX_HTCLOSE).GetRect(), (CRect{284, test.buttonTop, 298, test.buttonTop + 14}));
    }
    CMFCVisualManager::SetDefaultManager(nullptr);
}

// A new layout of the caption lets go of a pressed button.
TEST_F(EmbeddedCaptionLayout, LayingTheCaptionOutAgainReleasesAPressedButton)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    area.SendMessage(WM_NCMOUSEMOVE, AFX_HTPIN, 0);
    area.SendMessage(WM_NCLBUTTONDOWN, AFX_HTPIN, 0);
    ASSERT_TRUE(ButtonOf(area, AFX_HTPIN).m_bPushed);
    ASSERT_TRUE(area.SetWindowPos(nullptr, 0, 0, 320, 200, SWP_NOZORDER | SWP_NOACTIVATE) != FALSE);
    EXPECT_FALSE(ButtonOf(area, AFX_HTPIN).m_bPushed);
    EXPECT_EQ(ButtonOf(area, AFX_HTPIN).GetRect(), (CRect{290, 2, 304, 16}));
}

// While a button is held down, leaving the caption changes neither the button nor the hot code.
TEST_F(EmbeddedCaptionLayout, APressedButtonOutlivesTheLeaveOfTheCaption)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    area.SendMessage(WM_NCMOUSEMOVE, AFX_HTPIN, 0);
    area.SendMessage(WM_NCLBUTTONDOWN, AFX_HTPIN, 0);
    area.SendMessage(WM_NCMOUSELEAVE);
    EXPECT_EQ(area.GetHotHit(), static_cast<UINT>(AFX_HTPIN));
    EXPECT_TRUE(ButtonOf(area, AFX_HTPIN).m_bPushed);
    EXPECT_TRUE(ButtonOf(area, AFX_HTPIN).m_bFocused);
    // Let go over the button: it clicks.
    area.SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(area.pinClicks, 1);
}

// Leave tracking is asked for when the pointer comes onto the caption, not at each move on it;
// the leave then clears the hot code.
TEST_F(EmbeddedCaptionLayout, TheCaptionAsksForTheLeaveWhenThePointerComesOntoIt)
{
    CaptionScene scene;
    ASSERT_TRUE(scene.created);
    CaptionLayoutArea& area = *scene.area;
    Place(area);
    qvtest::DrainQueue();
    // The pointer is not over the area: each request for the leave answers with one at once.
    ::SetCursorPos(500, 500);
    const auto leavesPosted = [&area] {
        int count = 0;
        MSG message;
        while (PeekMessageW(&message, area.GetSafeHwnd(), WM_NCMOUSELEAVE, WM_MOUSELEAVE, PM_REMOVE)) {
            EXPECT_EQ(message.message, static_cast<UINT>(WM_NCMOUSELEAVE));
            ++count;
        }
        return count;
    };
    area.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, 0);
    EXPECT_EQ(leavesPosted(), 1);
    area.SendMessage(WM_NCMOUSEMOVE, AFX_HTPIN, 0);
    area.SendMessage(WM_NCMOUSEMOVE, HTCAPTION, 0);
    EXPECT_EQ(leavesPosted(), 0);

    area.SendMessage(WM_NCMOUSELEAVE);
    EXPECT_EQ(area.GetHotHit(), 0U);
    area.SendMessage(WM_NCMOUSEMOVE, AFX_HTCLOSE, 0);
    EXPECT_EQ(leavesPosted(), 1);
}
}
