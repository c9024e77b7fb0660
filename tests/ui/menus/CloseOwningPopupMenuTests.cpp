// Closing the popup chain around a window: the idle prompt shown, the bar that opened the chain
// out of its menu mode, every popup of the chain gone; a window in no popup is left alone.
#include "ui/menus/CloseOwningPopupMenu.h"

#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/WindowTree.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/PromptRecorder.h"
#include "ui/menus/CQuenryPopupMenu.h"
#include "ui/menus/CQuenryToolBarMenuButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace close_owning_popup_tests {

constexpr UINT kDropDown = 41001;
constexpr UINT kDeep = 41002;
constexpr UINT kOther = 41003;

// Counts its Deactivate calls and keeps the prompts the message window had been sent by then: the
// chain's own closing shows the idle prompt as well, but only after the bar has left its menu mode.
class CountingToolBar : public CMFCToolBar {
public:
    void Deactivate() override
    {
        ++deactivated;
        if (prompts != nullptr)
            promptsWhenDeactivated = *prompts;
        CMFCToolBar::Deactivate();
    }
    int deactivated = 0;
    const std::vector<UINT>* prompts = nullptr;
    std::vector<UINT> promptsWhenDeactivated;
};

BOOL CountPopupMenu(HWND window, LPARAM data)
{
    if (dynamic_cast<CMFCPopupMenu*>(CWnd::FromHandlePermanent(window)) != nullptr)
        ++*reinterpret_cast<int*>(data);
    return TRUE;
}

int PopupMenuWindows()
{
    int count = 0;
    EnumWindows(&CountPopupMenu, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A toolbar whose drop-down opens "Second", whose first item opens "Third", whose first item
// opens the deepest popup.
class CloseOwningPopupMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(
            m_owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr));
        ASSERT_TRUE(
            m_bar.CreateEx(&m_owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 500));
        m_third = ::CreatePopupMenu();
        ::AppendMenuW(m_third, MF_STRING, kDeep, L"Deep");
        m_second = ::CreatePopupMenu();
        ::AppendMenuW(m_second, MF_POPUP, reinterpret_cast<UINT_PTR>(m_third), L"Third");
        m_first = ::CreatePopupMenu();
        ::AppendMenuW(m_first, MF_POPUP, reinterpret_cast<UINT_PTR>(m_second), L"Second");
        ::AppendMenuW(m_first, MF_STRING, kOther, L"Other");
        auto* dropDown = new CQuenryToolBarMenuButton(kDropDown, m_first, -1, L"Drop");
        dropDown->m_bDrawDownArrow = TRUE;
        ASSERT_GE(m_bar.InsertButton(dropDown, 0), 0);
        const CSize size = m_bar.CalcFixedLayout(FALSE, TRUE);
        m_bar.MoveWindow(0, 0, size.cx, size.cy);
        m_bar.AdjustLocations();
        qvtest::DrainQueue();
        m_dropDown = dropDown;
        m_bar.prompts = &m_owner.prompts;
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu())
            open->CloseMenu(TRUE);
        qvtest::DrainQueue();
        m_bar.DestroyWindow();
        m_owner.DestroyWindow();
        ::DestroyMenu(m_first); // with its sub-menus
        qvtest::DrainQueue();
    }

    // The chain opened `depth` popups deep; answers them from the first on.
    std::vector<CMFCPopupMenu*> OpenChain(int depth)
    {
        std::vector<CMFCPopupMenu*> chain;
        if (!m_dropDown->OpenPopupMenu(&m_bar) || m_dropDown->GetPopupMenu() == nullptr)
            return chain;
        chain.push_back(m_dropDown->GetPopupMenu());
        while (static_cast<int>(chain.size()) < depth) {
            CMFCPopupMenu* last = chain.back();
            last->GetMenuBar()->OpenSubMenu(0, FALSE);
            qvtest::DrainQueue();
            CMFCPopupMenu* next = last->GetActiveSubMenu();
            if (next == nullptr)
                return {};
            chain.push_back(next);
        }
        // The program's items open the program's popups, at every depth.
        for (CMFCPopupMenu* popup : chain)
            EXPECT_NE(dynamic_cast<CQuenryPopupMenu*>(popup), nullptr);
        qvtest::DrainQueue();
        return chain;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    mfctest::PromptRecorder m_owner; // the chain's message window
    CountingToolBar m_bar;
    CQuenryToolBarMenuButton* m_dropDown = nullptr; // The bar deletes its buttons.
    HMENU m_first = nullptr;
    HMENU m_second = nullptr;
    HMENU m_third = nullptr;
};

TEST_F(CloseOwningPopupMenuTest, ClosesTheWholeChainFromAnyDepthAndEndsTheToolbarsMenuMode)
{
    for (int depth : {3, 2, 1}) {
        SCOPED_TRACE(depth);
        const std::vector<CMFCPopupMenu*> chain = OpenChain(depth);
        ASSERT_EQ(static_cast<int>(chain.size()), depth);
        ASSERT_EQ(PopupMenuWindows(), depth);
        std::vector<HWND> windows;
        for (CMFCPopupMenu* popup : chain)
            windows.push_back(popup->GetSafeHwnd());
        m_owner.prompts.clear();
        m_bar.deactivated = 0;
        m_bar.promptsWhenDeactivated.clear();

        CloseOwningPopupMenu(chain.back()->GetMenuBar());
        qvtest::DrainQueue();

        ASSERT_FALSE(m_owner.prompts.empty());
        EXPECT_EQ(m_owner.prompts.back(), AFX_IDS_IDLEMESSAGE);
        EXPECT_EQ(m_bar.deactivated, 1);
        // The idle prompt comes first, while the chain is still open.
        ASSERT_FALSE(m_bar.promptsWhenDeactivated.empty());
        EXPECT_EQ(m_bar.promptsWhenDeactivated.back(), AFX_IDS_IDLEMESSAGE);
        EXPECT_EQ(PopupMenuWindows(), 0);
        for (HWND window : windows)
            EXPECT_FALSE(::IsWindow(window));
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
        EXPECT_FALSE(m_dropDown->IsDroppedDown());
        EXPECT_TRUE(::IsWindow(m_bar.GetSafeHwnd()));
    }
}

TEST_F(CloseOwningPopupMenuTest, AWindowInNoPopupDestroysNothing)
{
    const std::vector<CMFCPopupMenu*> chain = OpenChain(2);
    ASSERT_EQ(chain.size(), 2u);
    CWnd child;
    ASSERT_TRUE(
        child.CreateEx(0, nullptr, L"child", WS_CHILD | WS_VISIBLE, 0, 40, 50, 20, m_owner.GetSafeHwnd(), nullptr));
    // A window whose nearest frame is an ordinary one: that frame is no popup and must stay.
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    const HWND frameWindow = frame->GetSafeHwnd();
    CWnd inFrame;
    ASSERT_TRUE(inFrame.CreateEx(0, nullptr, L"in frame", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frameWindow, nullptr));
    m_owner.prompts.clear();
    m_bar.deactivated = 0;

    for (CWnd* window : {static_cast<CWnd*>(&child), static_cast<CWnd*>(&inFrame), static_cast<CWnd*>(&m_bar),
                         static_cast<CWnd*>(nullptr)}) {
        CloseOwningPopupMenu(window);
        qvtest::DrainQueue();
    }

    EXPECT_TRUE(::IsWindow(child.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindow(inFrame.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindow(frameWindow));
    EXPECT_TRUE(::IsWindow(m_owner.GetSafeHwnd()));
    EXPECT_TRUE(::IsWindow(m_bar.GetSafeHwnd()));
    EXPECT_EQ(PopupMenuWindows(), 2);
    EXPECT_TRUE(m_owner.prompts.empty());
    EXPECT_EQ(m_bar.deactivated, 0);
    child.DestroyWindow();
    if (::IsWindow(frameWindow))
        ::DestroyWindow(frameWindow);
}

}
