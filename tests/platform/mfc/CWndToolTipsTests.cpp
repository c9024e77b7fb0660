// The tool tips of a window: its pre-translated mouse messages feed the thread's tooltip, its
// OnToolHitTest names the tool and its map answers the text.
#include "platform/controls/TooltipControl.h"
#include "platform/display/SystemInformation.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Serves both as the child's control id and as the hit test's answer when the pointer is over that
// child.
constexpr UINT kNamedChild = 12;

// A window whose tools are only its child 12, asked for by handle.
class CToolWindow : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    std::vector<UINT_PTR> asked;
    // Filled in by SetUp once the child exists, and used by the hit test to find the tool's area.
    HWND named = nullptr;

    INT_PTR OnToolHitTest(POINT point, TOOLINFOW* info) const override
    {
        // The point comes in client coordinates and the rectangle in screen coordinates, so the
        // point is converted first. With the window at 100,100, client point 105,15 becomes
        // 205,115, inside the child's 200 to 260 by 110 to 140. The right and bottom edges are
        // outside.
        RECT area{};
        ::GetWindowRect(named, &area);
        POINT screen = point;
        ::ClientToScreen(m_hWnd, &screen);
        if (screen.x < area.left || screen.x >= area.right || screen.y < area.top || screen.y >= area.bottom)
            return -1;
        info->hwnd = m_hWnd;
        // With TTF_IDISHWND the tool is identified by the child's handle and not by 12, so that
        // handle comes back as idFrom when the text is asked for.
        info->uId = reinterpret_cast<UINT_PTR>(named);
        info->uFlags |= TTF_IDISHWND;
        // Supplies no text now; the tooltip asks for it with TTN_NEEDTEXTW, which ends up in
        // OnNeedText.
        info->lpszText = LPSTR_TEXTCALLBACK;
        return kNamedChild;
    }
    BOOL OnNeedText(UINT, NMHDR* header, LRESULT*)
    {
        asked.push_back(header->idFrom);
        // NMTTDISPINFOW begins with the NMHDR, which makes this cast valid for this notification.
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        std::wcsncpy(info->szText, L"Series 12", std::size(info->szText) - 1);
        return TRUE;
    }
};

}

const MessageMap* CToolWindow::GetThisMessageMap()
{
    // The id is a window handle that can't be known in advance, so the entry takes the whole
    // range.
    static constexpr MessageMapEntry entries[] = {
        NotifyRangeExEntry<static_cast<int>(TTN_NEEDTEXTW), 0, 0xFFFFFFFF, &CToolWindow::OnNeedText>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The data is a pair: the owner to look for goes in first, the tooltip found comes out in second,
// which stays null if there is none.
BOOL FindOwnedTip(HWND window, LPARAM data)
{
    auto* found = reinterpret_cast<std::pair<HWND, HWND>*>(data);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == TOOLTIPS_CLASSW && GetWindow(window, GW_OWNER) == found->first)
        found->second = window;
    return TRUE;
}

class CWndToolTips : public testing::Test {
protected:
    void SetUp() override
    {
        // The parent comes first because the children need its handle.
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"dialog", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(other.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 10, 10, 60, 30, window.m_hWnd,
                                   reinterpret_cast<HMENU>(11)));
        ASSERT_TRUE(named.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 100, 10, 60, 30, window.m_hWnd,
                                   reinterpret_cast<HMENU>(kNamedChild)));
        window.named = named.m_hWnd;
    }
    void TearDown() override { window.DestroyWindow(); }

    // A move over `target` at its client point, through the thread's pre-translation.
    static void Move(CWnd& target, POINT client)
    {
        // The position is packed as a mouse message has it, x in the low word and y in the high
        // word. The message is neither posted nor dispatched; it only passes through
        // pre-translation.
        MSG move{target.m_hWnd, WM_MOUSEMOVE, 0,
                 static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y))), 0, {}};
        CWnd::WalkPreTranslateTree(nullptr, &move);
    }
    HWND Tip() const
    {
        std::pair<HWND, HWND> found{window.m_hWnd, nullptr};
        EnumWindows(&FindOwnedTip, reinterpret_cast<LPARAM>(&found));
        return found.second;
    }
    static std::wstring TextOf(HWND tip)
    {
        wchar_t text[64] = {};
        GetWindowTextW(tip, text, 64);
        return text;
    }

    CToolWindow window;
    CWnd other;
    CWnd named;
};

TEST_F(CWndToolTips, ARestOverTheNamedChildShowsItsTipAskedOfTheMap)
{
    // Returns the former state: FALSE on this first call, TRUE when tips are switched off further
    // down.
    EXPECT_FALSE(window.EnableToolTips());
    Move(named, POINT{5, 5});
    const HWND tip = Tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(IsWindowVisible(tip));
    // Sends the delay timer's message directly, so the test need not wait for the pointer to rest.
    SendMessageW(tip, WM_TIMER, platform::TooltipControl::kInitialTimer, 0);
    ASSERT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(TextOf(tip), L"Series 12");
    ASSERT_FALSE(window.asked.empty());
    EXPECT_EQ(window.asked.back(), reinterpret_cast<UINT_PTR>(named.m_hWnd));

    // Another child is no tool: the tip goes.
    Move(other, POINT{5, 5});
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(Tip(), tip);   // one tooltip, kept

    // Switched off, moves make no tips.
    EXPECT_TRUE(window.EnableToolTips(FALSE));
    window.asked.clear();
    // Moves to a new point and fires the timer again, so a tip would appear if the switch had no
    // effect.
    Move(named, POINT{6, 5});
    SendMessageW(tip, WM_TIMER, platform::TooltipControl::kInitialTimer, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_TRUE(window.asked.empty());
}

TEST_F(CWndToolTips, TrackingTipsShowAtOnceAndFollowThePointer)
{
    window.EnableTrackingToolTips();
    Move(named, POINT{5, 5});
    const HWND tip = Tip();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(TextOf(tip), L"Series 12");
    RECT first{};
    GetWindowRect(tip, &first);
    Move(named, POINT{25, 15});
    RECT second{};
    GetWindowRect(tip, &second);
    EXPECT_TRUE(IsWindowVisible(tip));
    // The pointer went from 5,5 to 25,15 within the same child, so the tip must shift by the same
    // 20 and 10 pixels.
    EXPECT_EQ(second.left - first.left, 20);
    EXPECT_EQ(second.top - first.top, 10);
    Move(other, POINT{5, 5});
    EXPECT_FALSE(IsWindowVisible(tip));
}

}
