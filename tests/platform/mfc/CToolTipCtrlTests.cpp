// The tooltip control's object: tools named by window and id (or by the window itself), texts
// asked of the tool's window through its message map, and the control's settings.
#include "platform/controls/TooltipControl.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

// Serves as the callback tool's id and as the id in CToolParent's map; the two must agree for the
// text request to reach OnNeedText.
constexpr UINT kToolId = 7;

// A window whose map answers its tool's text request.
class CToolParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    int asked = 0;
    // Answers by writing into the buffer inside the notification itself. The copy stops one short
    // of the buffer's length to leave room for the terminator, and asked lets the tests count the
    // requests.
    void OnNeedText(NMHDR* header, LRESULT*)
    {
        ++asked;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        std::wcsncpy(info->szText, L"Rotate", std::size(info->szText) - 1);
    }
};

// The zeroed buffer yields an empty string if nothing is read; longer texts are cut to 127
// characters.
std::wstring TextOf(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

}

// Matches the text request for kToolId only; anything else passes to CWnd's map.
const MessageMap* CToolParent::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<static_cast<int>(TTN_NEEDTEXTW), kToolId, &CToolParent::OnNeedText>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

class CToolTipCtrlObject : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(child.CreateEx(0, nullptr, L"child", WS_CHILD | WS_VISIBLE, 150, 100, 80, 40, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(3)));
        ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP));
        tip.SetDelayTime(TTDT_INITIAL, 300);
    }
    void TearDown() override
    {
        // The tip is owned by the parent and would be destroyed along with it, so it goes first,
        // and only if it still exists.
        if (IsWindow(tip.m_hWnd))
            tip.DestroyWindow();
        parent.DestroyWindow();
    }
    // Simulates the mouse coming to rest at a client point of the given window. The move is
    // relayed to the tip, then the initial-delay timer message is sent by hand, so no test waits
    // out the 300 ms set in SetUp.
    void RestAt(CWnd& window, POINT client)
    {
        MSG move{window.m_hWnd, WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y))), 0, {}};
        tip.RelayEvent(&move);
        tip.SendMessage(WM_TIMER, platform::TooltipControl::kInitialTimer);
    }
    CToolParent parent;
    CWnd child;
    CToolTipCtrl tip;
};

TEST_F(CToolTipCtrlObject, ToolsByRectangleAndByWindowWithTheirTexts)
{
    EXPECT_EQ(tip.GetSafeHwnd() != nullptr, true);
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), parent.m_hWnd);
    const RECT area{10, 10, 60, 40};
    // A tool is identified by its window and id, so this one and the callback tool below can share
    // both window and rectangle, being told apart by ids 1 and 7.
    ASSERT_TRUE(tip.AddTool(&parent, L"Flip", &area, 1));
    ASSERT_TRUE(tip.AddTool(&child, L"Invert"));
    ASSERT_TRUE(tip.AddTool(&parent, LPSTR_TEXTCALLBACK, &area, kToolId));
    EXPECT_EQ(tip.GetToolCount(), 3);

    std::wstring text;
    tip.GetText(text, &parent, 1);
    EXPECT_EQ(text, L"Flip");
    tip.GetText(text, &child);
    EXPECT_EQ(text, L"Invert");
    tip.GetText(text, &parent, kToolId);
    EXPECT_EQ(text, L"Rotate");
    // Only the callback tool asks its window for text; the two literal texts were answered without
    // a request.
    EXPECT_EQ(parent.asked, 1);

    TOOLINFOW info{};
    ASSERT_TRUE(tip.GetToolInfo(info, &child));
    EXPECT_EQ(info.uFlags & TTF_IDISHWND, TTF_IDISHWND);
    // A tool that is a whole window is stored under its parent, with the window's handle as the
    // id.
    EXPECT_EQ(info.hwnd, parent.m_hWnd);
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(child.m_hWnd));

    tip.UpdateTipText(L"Mirror", &parent, 1);
    tip.GetText(text, &parent, 1);
    EXPECT_EQ(text, L"Mirror");
    const RECT moved{100, 10, 140, 40};
    tip.SetToolRect(&parent, 1, &moved);
    ASSERT_TRUE(tip.GetToolInfo(info, &parent, 1));
    EXPECT_EQ(info.rect.left, 100);

    tip.DelTool(&parent, kToolId);
    tip.DelTool(&child);
    EXPECT_EQ(tip.GetToolCount(), 1);
    // After the deletions only tool 1 is left, and looking up a removed tool fails.
    EXPECT_FALSE(tip.GetToolInfo(info, &child));
}

TEST_F(CToolTipCtrlObject, RelayedRestsShowTheTipAndTheMapAnswersCallbacks)
{
    const RECT area{10, 10, 60, 40};
    ASSERT_TRUE(tip.AddTool(&parent, LPSTR_TEXTCALLBACK, &area, kToolId));
    ASSERT_TRUE(tip.AddTool(&child, L"Invert"));
    RestAt(parent, POINT{20, 20});
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(TextOf(tip.m_hWnd), L"Rotate");
    // Showing the tip asked for the text exactly once.
    EXPECT_EQ(parent.asked, 1);
    TOOLINFOW current{};
    // The structure's size has to be set before the call, since the control uses it to recognise
    // the layout.
    current.cbSize = sizeof current;
    ASSERT_TRUE(tip.GetCurrentTool(&current));
    EXPECT_EQ(current.uId, kToolId);
    tip.Pop();
    EXPECT_FALSE(tip.IsWindowVisible());

    // An inactive tip ignores the rest over the child; after reactivation a rest over the same
    // tool shows it.
    tip.Activate(FALSE);
    RestAt(child, POINT{5, 5});
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Activate(TRUE);
    RestAt(child, POINT{6, 5});
    EXPECT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(TextOf(tip.m_hWnd), L"Invert");
}

TEST_F(CToolTipCtrlObject, SettingsAnswerWhatTheyReplacedAndTheClassIsMadeByName)
{
    // -1 means that no maximum width had been set.
    EXPECT_EQ(tip.SetMaxTipWidth(500), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 500);
    tip.SetDelayTime(1000);
    // With a single argument, the other delays are derived from the value: the tip stays up for
    // ten times as long, 10 * 1000 = 10000.
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 10000);
    tip.SetDelayTime(TTDT_RESHOW, 10);
    EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 10);
    RECT margin{2, 3, 4, 5};
    tip.SetMargin(&margin);
    RECT read{};
    tip.GetMargin(&read);
    EXPECT_EQ(read.top, 3);
    EXPECT_EQ(read.right, 4);

    // The caller owns the object made by name, so a unique_ptr deletes it; no tooltip window is
    // created for it here.
    const std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CToolTipCtrl"));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(&CToolTipCtrl::kRuntimeClass));
}

}
