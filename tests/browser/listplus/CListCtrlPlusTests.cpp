/*
 * Checks that a wheel turn over a CListCtrlPlus reaches the window that holds the list and also
 * scrolls the list itself. The fixture creates a holder window that records the forwarded turns,
 * puts a 100-row list either directly inside it or inside a plain Static child, sends wheel
 * messages to the list and drains the queue, so that a posted turn has arrived before the checks
 * read the record. The holder is the parent of the list's wrapper, not of the list.
 */
#include "browser/list/CListCtrlPlus.h"

#include "platform/controls/ControlClasses.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "ui/controls/CListCtrlWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window of the program that records the wheel turns its lists forward to it.
class WheelHolder : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CListCtrlPlus::kWheelForwardMessage)
            forwarded.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

    std::vector<std::pair<WPARAM, LPARAM>> forwarded;
};

class ListPlusWheel : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        platform::RegisterControlClasses();
        ASSERT_TRUE(m_holder.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10,
                                      400, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        // One test creates no list and only one sets m_foreign, hence the null checks. Windows go
        // from the inside out: destroying the holder first would take its child windows along.
        if (m_list.GetSafeHwnd() != nullptr)
            m_list.DestroyWindow();
        if (m_foreign != nullptr)
            ::DestroyWindow(m_foreign);
        m_holder.DestroyWindow();
        qvtest::DrainQueue();
    }

    // A report list of 100 rows, one column, inside `parent`.
    void CreateList(HWND parent)
    {
        // With LVS_OWNERDATA the list stores no rows, so setting the count is enough to give it
        // 100 rows, far more than fit in 200 pixels.
        ASSERT_TRUE(m_list.CreateEx(0, L"SysListView32", L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, 20,
                                    20, 300, 200, parent, reinterpret_cast<HMENU>(10001)));
        m_list.InsertColumn(0, L"Series", LVCFMT_LEFT, 200);
        m_list.SetItemCountEx(100, 0);
    }
    // Turns the wheel over the middle of the list.
    void Turn(short delta)
    {
        RECT window{};
        ::GetWindowRect(m_list.GetSafeHwnd(), &window);
        // WM_MOUSEWHEEL carries screen coordinates, so the middle is taken from the window
        // rectangle. The turn sits in the high word of wParam, -240 as 0xFF10.
        const LPARAM at = MAKELONG((window.left + window.right) / 2, (window.top + window.bottom) / 2);
        m_list.SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(delta)), at);
        qvtest::DrainQueue();
    }
    int TopRow() { return static_cast<int>(m_list.SendMessage(LVM_GETTOPINDEX, 0, 0)); }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    WheelHolder m_holder;
    CListCtrlPlus m_list;
    HWND m_foreign = nullptr;
};

TEST_F(ListPlusWheel, AListThatNoRowOwnsSaysSo)
{
    EXPECT_EQ(m_list.m_ownerRow, -1);
}

TEST_F(ListPlusWheel, ATurnIsPostedSignExtendedToTheHolderAndThenScrollsTheList)
{
    CreateList(m_holder.GetSafeHwnd());
    ASSERT_EQ(::GetParent(m_list.GetWrapper().GetSafeHwnd()), m_holder.GetSafeHwnd());
    ASSERT_EQ(TopRow(), 0);

    Turn(-240);
    ASSERT_EQ(m_holder.forwarded.size(), 1u);
    // Without the sign extension, -240 would arrive as 65296.
    EXPECT_EQ(static_cast<INT_PTR>(m_holder.forwarded[0].first), -240);
    EXPECT_EQ(m_holder.forwarded[0].second, 0);
    const int scrolled = TopRow();
    EXPECT_GT(scrolled, 0) << "the list's own scrolling still runs";

    Turn(120);
    ASSERT_EQ(m_holder.forwarded.size(), 2u);
    EXPECT_EQ(static_cast<INT_PTR>(m_holder.forwarded[1].first), 120);
    EXPECT_LT(TopRow(), scrolled);
}

TEST_F(ListPlusWheel, AHolderThatIsNotTheProgramsOwnWindowGetsNothingButTheListStillScrolls)
{
    m_foreign = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 380, 280, m_holder.GetSafeHwnd(),
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(m_foreign, nullptr);
    // The precondition of this case: a window made by the plain API has no CWnd attached. The
    // recording holder is one level further up and must not be reached either.
    ASSERT_EQ(CWnd::FromHandlePermanent(m_foreign), nullptr);
    CreateList(m_foreign);
    Turn(-240);
    EXPECT_TRUE(m_holder.forwarded.empty());
    EXPECT_GT(TopRow(), 0);
}

}
