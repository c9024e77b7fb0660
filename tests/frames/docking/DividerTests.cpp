// The program's pane dividers: one that borders a fixed-width pane side by side stays put and
// shows the default cursor; a horizontal one in the same place, and any other, moves.
#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

namespace divider_tests {

using framestest::TestFrame;
using framestest::WindowRectOf;

// Stands in for the tools panel: a fixed-width pane.
using FixedPaneFake = CFixedWidthPane;

// Packs a client-area point the way mouse messages carry it, x in the low word and y in the high
// word. The WORD casts keep the low 16 bits, so a negative coordinate does not spill into the
// other half: {-5, 3} becomes 0xFFFB low and 0x0003 high.
LPARAM PointParam(CPoint point)
{
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

class Dividers : public dockingtest::ProgramDockingTest {
protected:
    // The panes are fixture members, so their windows are taken down here, ahead of the base
    // class's own teardown. Each test creates only some of the three, yet all are listed.
    void TearDown() override
    {
        m_lower.DestroyWindow();
        m_fixed.DestroyWindow();
        m_plain.DestroyWindow();
        ProgramDockingTest::TearDown();
    }

    // Creates the pane with the edge in its style bits, allows docking and only then docks it.
    // False means that either the creation or the docking failed, so callers wrap it in
    // ASSERT_TRUE.
    static bool Dock(CDockablePane& pane, TestFrame& frame, UINT id, DWORD edge)
    {
        if (!pane.Create(L"Pane", &frame, RECT{0, 0, 150, 150}, TRUE, id, WS_CHILD | WS_VISIBLE | edge))
            return false;
        pane.EnableDocking(CBRS_ALIGN_ANY);
        return frame.DockPane(&pane) != FALSE;
    }

    // Presses the divider at its middle, moves and lets go `offset` pixels away.
    static void Drag(CPaneDivider& divider, CPoint offset)
    {
        CRect client;
        divider.GetClientRect(&client);
        const CPoint start = client.CenterPoint();
        // SendMessage returns only after the divider has handled the message, so press, move and
        // release arrive in this order and are done when Drag returns. The end point may lie
        // outside the client area, even at negative coordinates.
        divider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(start));
        const CPoint end{start.x + offset.x, start.y + offset.y};
        divider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(end));
        divider.SendMessage(WM_LBUTTONUP, 0, PointParam(end));
    }

    static HCURSOR CursorOver(CPaneDivider& divider)
    {
        ::SetCursor(nullptr);
        // The cursor was cleared first, so what is read back comes from this message and not from
        // an earlier one. The low word is the hit-test code, the high word the mouse message
        // behind it.
        divider.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(divider.m_hWnd),
                            static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
        return ::GetCursor();
    }

    FixedPaneFake m_fixed;
    CDockablePane m_lower;
    CDockablePane m_plain;
};

TEST_F(Dividers, TheDividerBesideAFixedWidthPaneStaysAndShowsTheArrow)
{
    ASSERT_TRUE(Dock(m_fixed, *m_frame, 801, CBRS_LEFT));
    auto* divider = dynamic_cast<CPaneDividerEx*>(m_fixed.GetDefaultPaneDivider());
    ASSERT_NE(divider, nullptr);
    EXPECT_FALSE(divider->IsMovable());
    const CRect pane = WindowRectOf(m_fixed);
    const CRect before = WindowRectOf(*divider);

    // A divider that moved would widen the pane by these 40 pixels, as the ordinary pane's test
    // below expects.
    Drag(*divider, CPoint{40, 0});
    qvtest::DrainQueue();
    EXPECT_EQ(WindowRectOf(m_fixed), pane);
    EXPECT_EQ(WindowRectOf(*divider), before);
    EXPECT_FALSE(divider->IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
    // System cursors loaded with a null instance are shared, so the same handle comes back and
    // handles can be compared directly.
    EXPECT_EQ(CursorOver(*divider), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(Dividers, AHorizontalDividerBelowTheFixedWidthPaneMoves)
{
    ASSERT_TRUE(Dock(m_fixed, *m_frame, 801, CBRS_LEFT));
    ASSERT_TRUE(m_lower.Create(L"Lower", m_frame, RECT{0, 0, 150, 150}, TRUE, 802, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    m_lower.EnableDocking(CBRS_ALIGN_ANY);
    // Docking below the fixed-width pane puts both in one column, with a horizontal divider
    // between them.
    ASSERT_TRUE(m_lower.DockToWindow(&m_fixed, CBRS_ALIGN_BOTTOM));
    m_frame->RecalcLayout();
    qvtest::DrainQueue();
    // The search starts at the root container of the fixed pane's default divider; the container
    // holding m_lower owns the inner divider wanted here, not the vertical one beside the column.
    CPaneContainer* container =
        m_fixed.GetDefaultPaneDivider()->GetContainerManager()->GetRootContainer()->FindContainerOf(&m_lower);
    ASSERT_NE(container, nullptr);
    auto* inner = dynamic_cast<CPaneDividerEx*>(container->m_pInnerDivider);
    ASSERT_NE(inner, nullptr);
    ASSERT_FALSE(inner->IsVertical());
    EXPECT_TRUE(inner->IsMovable());

    const CRect before = WindowRectOf(*inner);
    // Negative y drags upwards: a top edge at 400 has to end at 370.
    Drag(*inner, CPoint{0, -30});
    qvtest::DrainQueue();
    EXPECT_EQ(WindowRectOf(*inner).top, before.top - 30);
    EXPECT_EQ(CursorOver(*inner), LoadCursorW(nullptr, IDC_SIZENS));
}

TEST_F(Dividers, TheDividerOfAnOrdinaryPaneMoves)
{
    ASSERT_TRUE(Dock(m_plain, *m_frame, 803, CBRS_LEFT));
    auto* divider = dynamic_cast<CPaneDividerEx*>(m_plain.GetDefaultPaneDivider());
    ASSERT_NE(divider, nullptr);
    EXPECT_TRUE(divider->IsMovable());
    const int width = WindowRectOf(m_plain).Width();
    Drag(*divider, CPoint{40, 0});
    qvtest::DrainQueue();
    // The full drag distance goes into the pane: a width of 150 has to become 190.
    EXPECT_EQ(WindowRectOf(m_plain).Width(), width + 40);
    EXPECT_EQ(CursorOver(*divider), LoadCursorW(nullptr, IDC_SIZEWE));
}

}
