// Undocking and docking by injected drags from a caption band and by the floating frame: a group
// released outside the page floats where the feedback was, a page's only group takes its tab with
// it and brings it back, Ctrl suppresses docking, a frame dropped over the page docks at the drop
// place, closing and a non-client double click dock at the remembered order number, a drop
// within the page reorders, and the start-up restore floats a sub-dialog at its stored corner.
#include "platform/display/DisplayHeadless.h"
#include "platform/window/NonClientArea.h"
#include "settings/ToolBoxState.h"
#include "tests/toolspanel/floating/FloatingTestScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using floatingtest::DragState;
using floatingtest::FloatingScene;
using floatingtest::KeyRecord;
using floatingtest::MouseRecord;
using platform::InputKind;
using platform::MouseButton;

class FloatingDocking : public FloatingScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FloatingScene::SetUp());
        m_page = AddPage(0, L"Tools");
        ASSERT_NE(m_page, nullptr);
        m_host.homePage = m_page;
        m_first = AddSubDialog(*m_page, floatingtest::Shape(0x10001, "WL"));
        m_second = AddSubDialog(*m_page, floatingtest::Shape(0x10002, "Zoom"));
        m_third = AddSubDialog(*m_page, floatingtest::Shape(0x10003, "Rotate"));
        ASSERT_NE(m_third, nullptr);
        ASSERT_EQ(m_page->GetEntryCount(), 3);
        qvtest::DrainQueue();
    }

    std::vector<CToolsRollUpSubDialog*> Order() const
    {
        std::vector<CToolsRollUpSubDialog*> order;
        order.reserve(static_cast<std::size_t>(m_page->GetEntryCount()));
        for (int index = 0; index < m_page->GetEntryCount(); ++index)
            order.push_back(m_page->GetSubDialog(index));
        return order;
    }

    // The caption point of a floating frame, left of its buttons.
    static CPoint FrameCaptionPoint(CToolsRollUpSubDialogFrame& frame)
    {
        const CRect window = floatingtest::ScreenRectOf(frame);
        CPoint client(0, 0);
        frame.ClientToScreen(&client);
        return CPoint(window.left + 20, (window.top + client.y) / 2);
    }

    // A press on the frame's caption pulled by `travel` (with `before` delivered on the way) and
    // released.
    static void DragFrame(CToolsRollUpSubDialogFrame& frame, CSize travel,
                          std::vector<platform::InputRecord> before = {})
    {
        const CPoint start = FrameCaptionPoint(frame);
        std::vector<platform::InputRecord> steps{
            MouseRecord(InputKind::MouseMove, start),
            MouseRecord(InputKind::ButtonDown, start, MouseButton::Left),
            MouseRecord(InputKind::MouseMove, start + CSize(travel.cx / 2, travel.cy / 2)),
        };
        steps.insert(steps.end(), before.begin(), before.end());
        steps.push_back(MouseRecord(InputKind::MouseMove, start + travel));
        steps.push_back(MouseRecord(InputKind::ButtonUp, start + travel, MouseButton::Left));
        floatingtest::InputScript script(std::move(steps));
        script.Run();
        EXPECT_TRUE(script.UsedUp());
    }

    CToolsRollupCtrl* m_page = nullptr;
    toolstest::TestSubDialog* m_first = nullptr;
    toolstest::TestSubDialog* m_second = nullptr;
    toolstest::TestSubDialog* m_third = nullptr;
};

TEST_F(FloatingDocking, AGroupReleasedOutsideThePageFloatsWhereTheFeedbackWas)
{
    const CRect client = floatingtest::ClientScreenRectOf(*m_second);
    const CPoint start = BandPoint(*m_page, *m_second);
    const CPoint dragStart = start + CSize(6, 0);
    const CPoint drop(520, 150);
    DragBand(*m_page, *m_second, {dragStart, CPoint(400, 200), drop});

    ASSERT_TRUE(m_second->IsFloating());
    CToolsRollUpSubDialogFrame* const frame = m_second->GetFloatingFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_third}));
    // The outline of a frame around the sub-dialog (sides 5, caption 25 on the headless metrics)
    // carried by the cursor's travel since the drag began.
    const CPoint corner = client.TopLeft() + CSize(-5, -25) + (drop - dragStart);
    EXPECT_EQ(floatingtest::ScreenRectOf(*frame).TopLeft(), corner);
    EXPECT_EQ(DragState::FloatRect(*m_second).TopLeft(), corner);
    EXPECT_NE(::IsWindowVisible(frame->GetSafeHwnd()), FALSE);
    EXPECT_EQ(m_second->GetParent(), frame);
    EXPECT_EQ(::GetParent(frame->GetSafeHwnd()), m_main.frame->GetSafeHwnd()) << "owned by the main window";
    EXPECT_EQ(frame->GetExStyle() & WS_EX_TOOLWINDOW, static_cast<DWORD>(WS_EX_TOOLWINDOW));
    EXPECT_EQ(toolstest::AccessibleNameOf(frame->GetSafeHwnd()).text, L"FloatingTools.ZOOM");
    EXPECT_EQ(toolstest::AccessibleDescriptionOf(m_second->GetSafeHwnd()).text,
              L"{\"collapsible\":true,\"dockable\":true,\"docked\":false}\n");
    EXPECT_EQ(DragState::FeedbackWindow(*m_second), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    if (const char* folder = std::getenv("QV_SCREENSHOT_DIR"); folder != nullptr) {
        std::string error;
        EXPECT_TRUE(Screen().SaveScreenshot(std::filesystem::path(folder) / "floating-frame.png", error)) << error;
    }

    // Fixed size, following the sub-dialog's own height.
    EXPECT_EQ(floatingtest::ScreenRectOf(*frame).Size(), frame->GetFixedSize());
    const CRect before = floatingtest::ScreenRectOf(*frame);
    m_second->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() + 25, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(floatingtest::ScreenRectOf(*frame), CRect(before.left, before.top, before.right, before.bottom + 25));
}

TEST_F(FloatingDocking, EscAndTheRightButtonDropAGroupWhereTheFeedbackIs)
{
    struct Case {
        const char* name;
        platform::InputRecord end;
    };
    const Case cases[] = {
        {"Esc", KeyRecord(InputKind::KeyDown, VK_ESCAPE)},
        {"right button", MouseRecord(InputKind::ButtonDown, POINT{600, 250}, MouseButton::Right)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetActiveWindow(m_panel.GetSafeHwnd());
        const CRect client = floatingtest::ClientScreenRectOf(*m_second);
        const CPoint dragStart = BandPoint(*m_page, *m_second) + CSize(6, 0);
        const CPoint outside(560, 120);
        // Released further on after the end: a drag still running would follow it there.
        DragBand(*m_page, *m_second, {dragStart, outside},
                 {c.end, MouseRecord(InputKind::MouseMove, POINT{600, 300}),
                  MouseRecord(InputKind::ButtonUp, POINT{600, 300}, MouseButton::Left)});
        ASSERT_TRUE(m_second->IsFloating());
        EXPECT_EQ(floatingtest::ScreenRectOf(*m_second->GetFloatingFrame()).TopLeft(),
                  client.TopLeft() + CSize(-5, -25) + (outside - dragStart));
        m_second->GetFloatingFrame()->SendMessage(WM_CLOSE);
        ASSERT_FALSE(m_second->IsFloating());
    }
}

TEST_F(FloatingDocking, APagesOnlyGroupTakesTheTabAlongAndBringsItBack)
{
    m_page->ShowWindow(SW_HIDE);
    CToolsRollupCtrl* const layout = AddPage(1, L"Layout");
    ASSERT_NE(layout, nullptr);
    toolstest::TestSubDialog* const only = AddSubDialog(*layout, floatingtest::Shape(0x20002, "LAYOUT"));
    ASSERT_NE(only, nullptr);
    m_host.homePage = layout;
    qvtest::DrainQueue();
    const CPoint start = BandPoint(*layout, *only);
    DragBand(*layout, *only, {start + CSize(6, 0), CPoint(520, 120)});

    ASSERT_TRUE(only->IsFloating());
    EXPECT_EQ(layout->GetEntryCount(), 0);
    ASSERT_FALSE(m_host.pageRequests.empty());
    EXPECT_EQ(m_host.pageRequests.back().page, layout);
    EXPECT_FALSE(m_host.pageRequests.back().show);

    // Dragged back over the page.
    CToolsRollUpSubDialogFrame* const frame = only->GetFloatingFrame();
    ASSERT_NE(frame, nullptr);
    DragFrame(*frame, CPoint(150, 200) - FrameCaptionPoint(*frame));
    ASSERT_FALSE(only->IsFloating());
    EXPECT_EQ(layout->IndexOf(only), 0);
    EXPECT_EQ(only->GetParent(), layout);
    EXPECT_EQ(m_host.pageRequests.back().page, layout);
    EXPECT_TRUE(m_host.pageRequests.back().show);
    EXPECT_TRUE(m_host.pageRequests.back().select);
    EXPECT_EQ(m_host.dockSiteLayouts, 1);
    EXPECT_EQ(toolstest::AccessibleDescriptionOf(only->GetSafeHwnd()).text,
              L"{\"collapsible\":true,\"dockable\":true,\"docked\":true}\n");
}

TEST_F(FloatingDocking, CtrlHeldOverThePageUndocksAndMovesAFrameInsteadOfDocking)
{
    ::SetActiveWindow(m_panel.GetSafeHwnd());
    const CPoint start = BandPoint(*m_page, *m_second);
    const CPoint overPage(200, 330);
    DragBand(*m_page, *m_second, {start + CSize(6, 0), start + CSize(20, 10)},
             {KeyRecord(InputKind::KeyDown, VK_CONTROL), MouseRecord(InputKind::MouseMove, overPage),
              MouseRecord(InputKind::ButtonUp, overPage, MouseButton::Left), KeyRecord(InputKind::KeyUp, VK_CONTROL)});
    ASSERT_TRUE(m_second->IsFloating()) << "released over the page with Ctrl held";
    CToolsRollUpSubDialogFrame* const frame = m_second->GetFloatingFrame();
    ASSERT_NE(frame, nullptr);

    // The frame dragged over the page with Ctrl held moves there and stays floating.
    ::SetActiveWindow(frame->GetSafeHwnd());
    frame->SetWindowPos(nullptr, 480, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect before = floatingtest::ScreenRectOf(*frame);
    const CSize travel = CPoint(180, 250) - FrameCaptionPoint(*frame);
    DragFrame(*frame, travel, {KeyRecord(InputKind::KeyDown, VK_CONTROL)});
    floatingtest::Key(InputKind::KeyUp, VK_CONTROL);
    DrainWithQuit();
    ASSERT_TRUE(m_second->IsFloating());
    EXPECT_EQ(floatingtest::ScreenRectOf(*frame), before + CPoint(travel.cx, travel.cy));

    // That drop came with Ctrl still down, its release after the drag: the next drag over the
    // page without Ctrl docks.
    DragFrame(*frame, CPoint(180, 150) - FrameCaptionPoint(*frame));
    EXPECT_FALSE(m_second->IsFloating()) << "the Ctrl key is read afresh as a drag starts";
    EXPECT_EQ(m_second->GetParent(), m_page);
}

TEST_F(FloatingDocking, CtrlHeldBeforeThePressUndocksAGroupReleasedOverThePage)
{
    ::SetActiveWindow(m_panel.GetSafeHwnd());
    floatingtest::Key(InputKind::KeyDown, VK_CONTROL);
    DrainWithQuit();
    const CPoint start = BandPoint(*m_page, *m_second);
    DragBand(*m_page, *m_second, {start + CSize(6, 0), start + CSize(20, 10), CPoint(200, 330)});
    floatingtest::Key(InputKind::KeyUp, VK_CONTROL);
    DrainWithQuit();
    EXPECT_TRUE(m_second->IsFloating());
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_third}));
}

TEST_F(FloatingDocking, AFrameDroppedOverThePageDocksWhereTheFeedbackTopLies)
{
    CToolsRollUpSubDialogFrame* const frame = Float(*m_second, CPoint(480, 60));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_third}));
    // The frame's top edge brought into the first group's box: the group goes below it.
    const CToolsGroupBox* const firstBox = m_page->FindGroupBox(m_first);
    ASSERT_NE(firstBox, nullptr);
    const CRect box = floatingtest::ClientScreenRectOf(*firstBox);
    const CRect window = floatingtest::ScreenRectOf(*frame);
    const CSize travel(box.CenterPoint().x - window.CenterPoint().x, box.CenterPoint().y - window.top);
    DragFrame(*frame, travel);

    ASSERT_FALSE(m_second->IsFloating());
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_second, m_third}));
    EXPECT_EQ(DragState::StoredOrderNumber(*m_second), 1);
    EXPECT_TRUE(m_page->IsExpanded(1));
    EXPECT_EQ(m_host.pageRequests.back().page, m_page);
    EXPECT_TRUE(m_host.pageRequests.back().show && m_host.pageRequests.back().select);
}

TEST_F(FloatingDocking, ClosingOrADoubleClickDocksAtTheRememberedOrderNumber)
{
    enum class How { CloseButton, DoubleClickMessage, DoubleClickByMouse };
    struct Case {
        const char* name;
        How how;
        int orderNumber;
        // A group that cannot float sits at the page's foot from this row on.
        bool fixedAtFoot;
        std::vector<int> order; // of first (0), second (1), third (2), fixed (3)
        // The entries' order numbers after the dock, the docked one's own left out (-1).
        std::vector<int> orderNumbers;
    };
    const Case cases[] = {
        {"close button, its place", How::CloseButton, 1, false, {0, 1, 2}, {0, -1, 2}},
        {"double click, its place", How::DoubleClickMessage, 1, false, {0, 1, 2}, {0, -1, 2}},
        {"close button, beyond the groups", How::CloseButton, 9, false, {0, 2, 1}, {0, 1, -1}},
        {"double click, first", How::DoubleClickMessage, 0, false, {1, 0, 2}, {-1, 1, 2}},
        {"double click by the mouse, beyond the groups", How::DoubleClickByMouse, 5, false, {0, 2, 1}, {0, 1, -1}},
        {"close button, beyond the groups above one that cannot float",
         How::CloseButton,
         9,
         true,
         {0, 2, 1, 3},
         {0, 1, -1, 3}},
        {"double click by the mouse, first above one that cannot float",
         How::DoubleClickByMouse,
         0,
         true,
         {1, 0, 2, 3},
         {-1, 1, 2, 3}},
    };
    std::vector<CToolsRollUpSubDialog*> all{m_first, m_second, m_third};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fixedAtFoot && all.size() == 3) {
            CToolsRollUpSubDialog* const fixed = AddSubDialog(*m_page, floatingtest::Shape(0x10004, "Filter", false));
            ASSERT_NE(fixed, nullptr);
            all.push_back(fixed);
            qvtest::DrainQueue();
        }
        CToolsRollUpSubDialogFrame* const frame = Float(*m_second, CPoint(480, 60));
        ASSERT_NE(frame, nullptr);
        // The groups left on the page numbered by their places.
        for (int index = 0; index < m_page->GetEntryCount(); ++index)
            m_page->GetSubDialog(index)->SetOrderNumber(index);
        m_second->SetOrderNumber(c.orderNumber);
        const CPoint caption = FrameCaptionPoint(*frame);
        switch (c.how) {
        case How::CloseButton: {
            const CRect close = frame->GetCurrentCaptionLayout().close + floatingtest::ScreenRectOf(*frame).TopLeft();
            ASSERT_FALSE(close.IsRectEmpty());
            floatingtest::InputScript script({
                MouseRecord(InputKind::MouseMove, close.CenterPoint()),
                MouseRecord(InputKind::ButtonDown, close.CenterPoint(), MouseButton::Left),
                MouseRecord(InputKind::ButtonUp, close.CenterPoint(), MouseButton::Left),
            });
            script.Run();
            EXPECT_TRUE(script.UsedUp());
            break;
        }
        case How::DoubleClickMessage:
            frame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, floatingtest::PointParameter(caption));
            break;
        case How::DoubleClickByMouse: {
            // Two presses on the caption within the double-click time: the first starts a drag
            // that its release ends without travel, the second arrives as the double click.
            std::vector<platform::InputRecord> steps{MouseRecord(InputKind::MouseMove, caption)};
            for (const DWORD time : {10000U, 10010U}) {
                steps.push_back(MouseRecord(InputKind::ButtonDown, caption, MouseButton::Left));
                steps.back().time = time;
                steps.push_back(MouseRecord(InputKind::ButtonUp, caption, MouseButton::Left));
                steps.back().time = time + 5;
            }
            floatingtest::InputScript script(std::move(steps));
            script.Run();
            EXPECT_TRUE(script.UsedUp());
            break;
        }
        }
        DrainWithQuit();
        ASSERT_FALSE(m_second->IsFloating());
        std::vector<CToolsRollUpSubDialog*> expected;
        for (const int which : c.order)
            expected.push_back(all[static_cast<std::size_t>(which)]);
        EXPECT_EQ(Order(), expected);
        EXPECT_EQ(m_second->GetParent(), m_page);
        std::vector<int> numbers;
        for (CToolsRollUpSubDialog* const entry : Order())
            numbers.push_back(entry == m_second ? -1 : entry->GetOrderNumber());
        EXPECT_EQ(numbers, c.orderNumbers) << "the other groups renumbered";
    }
}

TEST_F(FloatingDocking, AFrameThatCannotBeMadeLeavesTheGroupWhereItWas)
{
    // Every floating frame refused as it is made, as a hook of the program may refuse a window.
    static HHOOK hook = nullptr;
    static HWND owner = nullptr;
    owner = m_main.frame->GetSafeHwnd();
    hook = ::SetWindowsHookExW(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto* announce = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            if (code == HCBT_CREATEWND && announce != nullptr && announce->lpcs->hwndParent == owner &&
                (static_cast<DWORD>(announce->lpcs->style) & WS_CAPTION) == WS_CAPTION)
                return 1;
            return ::CallNextHookEx(hook, code, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    m_second->Undock(true);
    ::UnhookWindowsHookEx(hook);

    EXPECT_FALSE(m_second->IsFloating());
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_second, m_third}));
    EXPECT_EQ(m_second->GetParent(), m_page);
    ASSERT_FALSE(m_host.pageRequests.empty());
    EXPECT_EQ(m_host.pageRequests.back().page, m_page);
    EXPECT_TRUE(m_host.pageRequests.back().show);

    // Once frames can be made again, it floats.
    m_second->Undock(true);
    EXPECT_TRUE(m_second->IsFloating());
}

TEST_F(FloatingDocking, NothingDocksWithoutTheMainFrameOrAPage)
{
    CToolsRollUpSubDialogFrame* const frame = Float(*m_second, CPoint(480, 60));
    ASSERT_NE(frame, nullptr);
    // The program's main window is not the main frame.
    m_main.m_application.m_pMainWnd = nullptr;
    frame->SendMessage(WM_CLOSE);
    m_main.m_application.m_pMainWnd = m_main.frame;
    EXPECT_TRUE(m_second->IsFloating());
    EXPECT_EQ(frame->GetDialog(), m_second);
    // The panel knows no page of it.
    m_host.homePage = nullptr;
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_second->IsFloating());
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_third}));
    // Once the panel knows it again, closing docks it.
    m_host.homePage = m_page;
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_second->IsFloating());
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_second, m_third}));
}

TEST_F(FloatingDocking, ADropWithinThePageReordersAndKeepsNonDockableGroupsBelow)
{
    CToolsRollUpSubDialog* const fixed = AddSubDialog(*m_page, floatingtest::Shape(0x10004, "Filter", false));
    ASSERT_NE(fixed, nullptr);
    qvtest::DrainQueue();
    // The feedback's top edge (25 pixels above the sub-dialog's client area) brought to the
    // middle of a box.
    const auto dropOnto = [&](CToolsRollUpSubDialog& dragged, CToolsRollUpSubDialog& target) {
        const CToolsGroupBox* const box = m_page->FindGroupBox(&target);
        ASSERT_NE(box, nullptr);
        const int feedbackTop = floatingtest::ClientScreenRectOf(dragged).top - 25;
        const CPoint start = BandPoint(*m_page, dragged) + CSize(6, 0);
        const int targetY = floatingtest::ClientScreenRectOf(*box).CenterPoint().y;
        DragBand(*m_page, dragged, {start, start + CSize(0, targetY - feedbackTop)});
    };

    // Onto its own box: nothing moves, and its place stays its order number.
    ASSERT_NO_FATAL_FAILURE(dropOnto(*m_second, *m_second));
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_second, m_third, fixed}));
    EXPECT_EQ(m_second->GetOrderNumber(), 1);
    EXPECT_FALSE(m_second->IsFloating());

    // Onto the next box: below it.
    ASSERT_NO_FATAL_FAILURE(dropOnto(*m_first, *m_second));
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_second, m_first, m_third, fixed}));
    EXPECT_EQ(m_first->GetOrderNumber(), 1);
    EXPECT_EQ(m_second->GetOrderNumber(), 0);

    // Onto its own box away from its first place: the place it has now stays its order number,
    // not the one it was made with.
    ASSERT_NO_FATAL_FAILURE(dropOnto(*m_first, *m_first));
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_second, m_first, m_third, fixed}));
    EXPECT_EQ(m_first->GetOrderNumber(), 1);

    // Onto the group that cannot float: still above it.
    ASSERT_NO_FATAL_FAILURE(dropOnto(*m_second, *fixed));
    EXPECT_EQ(Order(), (std::vector<CToolsRollUpSubDialog*>{m_first, m_third, m_second, fixed}));
}

TEST_F(FloatingDocking, TheStartUpRestoreFloatsAtTheStoredCorner)
{
    // Floating at (520, 40) when the program last closed.
    m_second->Undock(true);
    CToolsRollUpSubDialogFrame* const frame = m_second->GetFloatingFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetWindowPos(nullptr, 520, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_second->SaveState();
    ASSERT_FALSE(Settings::GetToolBoxDockState(L"Zoom"));
    frame->SendMessage(WM_CLOSE);
    ASSERT_FALSE(m_second->IsFloating());

    m_second->RestoreFloating(false);
    EXPECT_FALSE(m_second->IsFloating()) << "asked not to float";
    m_second->RestoreFloating(true);
    ASSERT_TRUE(m_second->IsFloating());
    CToolsRollUpSubDialogFrame* const restored = m_second->GetFloatingFrame();
    EXPECT_EQ(floatingtest::ScreenRectOf(*restored).TopLeft(), CPoint(520, 40));
    EXPECT_NE(::IsWindowVisible(restored->GetSafeHwnd()), FALSE);
    EXPECT_NE(::IsWindowVisible(m_second->GetSafeHwnd()), FALSE);

    // An empty key name stores nothing and stays docked.
    toolstest::TestSubDialog* const unnamed = AddSubDialog(*m_page, floatingtest::Shape(0x10005, ""));
    ASSERT_NE(unnamed, nullptr);
    unnamed->RestoreFloating(true);
    EXPECT_FALSE(unnamed->IsFloating());
}

TEST_F(FloatingDocking, AStoredCornerOnAMonitorNoLongerThereGoesToThePrimaryTopEdge)
{
    // Stored on a second monitor right of the first.
    ASSERT_TRUE(Screen().SetMonitors(
        {{{0, 0, 800, 600}, {0, 0, 800, 600}, true}, {{800, 0, 1600, 600}, {800, 0, 1600, 600}, false}}));
    m_second->Undock(true);
    CToolsRollUpSubDialogFrame* const frame = m_second->GetFloatingFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetWindowPos(nullptr, 1100, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_second->SaveState();
    frame->SendMessage(WM_CLOSE);
    ASSERT_FALSE(m_second->IsFloating());

    ASSERT_TRUE(Screen().SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}}));
    m_second->RestoreFloating(true);
    ASSERT_TRUE(m_second->IsFloating());
    EXPECT_EQ(floatingtest::ScreenRectOf(*m_second->GetFloatingFrame()).TopLeft(), CPoint(50, 0));
}

}
