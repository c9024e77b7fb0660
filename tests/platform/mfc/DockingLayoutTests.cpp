// The docking layout of docking frames: outer dock sites with their rows, docked
// dockable panes with their dividers and the client window, worked out by hand; delayed
// showing; the docking manager made from the program's class; divider drags.
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/docking/CPaneContainerManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/BarTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace docking_layout_tests {

// Checks the rectangles a docking frame gives its bars, panes, dividers and client window. The
// fixture builds one arrangement in an MDI frame or a single frame, chosen by the test parameter;
// the tests then resize, dock, hide or drag something and compare rectangles in frame coordinates.
// Derived fixtures steer the shared SetUp through member switches, which must be set before the
// base SetUp runs. Mouse input is injected into the platform layer, and the message queue is
// drained before a result is read.
constexpr UINT kTopBar = 101;
constexpr UINT kBottomBar = 102;
constexpr UINT kLeftPane = 201;
constexpr UINT kRightPane = 202;

// A bar of a fixed thickness across its row.
class FixedBar : public CPane {
public:
    explicit FixedBar(int thickness) : m_thickness(thickness) {}
    // The thickness lies across the row in either direction: with 26 a horizontal bar is 300 x 26
    // and a vertical one 26 x 300. The first argument is ignored, so the top bar ends at x = 300
    // and not at the frame's right edge.
    CSize CalcFixedLayout(BOOL, BOOL horizontal) override
    {
        return horizontal ? CSize{300, m_thickness} : CSize{m_thickness, 300};
    }

private:
    int m_thickness;
};

// A dockable pane with a minimum size.
class SizedPane : public CDockablePane {
public:
    void GetMinSize(CSize& size) const override { size = minimum; }
    CSize minimum{60, 60};
};

// Lays out its MDI client and records each AdjustClientArea with the MDI client's rectangle
// at that moment.
class CountingMdiFrame : public CMDIFrameWndEx {
public:
    // Does not call the base class: it notes where the docking layout has put the MDI client by
    // the time of this call.
    void AdjustClientArea() override
    {
        ++adjustments;
        clientAtAdjustment = mfctest::RectInParent(m_hWndMDIClient, m_hWnd);
    }
    int adjustments = 0;
    CRect clientAtAdjustment;
};

// A frame of client size 1000 x 700 (a popup: no borders) with a top bar of 26, a bottom bar
// of 22, a dockable pane docked left at 200 and one docked right at 150.
class DockingLayout : public ::testing::TestWithParam<bool> {
protected:
    // The steps build on one another: classes, frame and client, docking, panes, first layout. An
    // ASSERT that fails here makes gtest skip the test body, so the tests use the pointers
    // unchecked.
    void SetUp() override
    {
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
        // Chosen before the frame exists, because the dividers are made while the panes dock.
        // TearDown calls UseLibraryFrameClasses again so that the choice does not reach the next
        // test.
        if (m_dividerClass != nullptr)
            SetReplaceableClass(ReplaceableClass::PaneDivider, m_dividerClass);
        const DWORD style = WS_POPUP | (m_hidden ? 0 : WS_VISIBLE);
        if (GetParam()) {
            m_mdi = new CountingMdiFrame;
            m_frame = m_mdi;
            ASSERT_TRUE(m_mdi->Create(nullptr, L"Frame", style, RECT{0, 0, 1000, 700}));
            m_client = m_mdi->m_hWndMDIClient;
        } else {
            auto* frame = new CFrameWndEx;
            m_frame = frame;
            ASSERT_TRUE(frame->Create(nullptr, L"Frame", style, RECT{0, 0, 1000, 700}));
            // A plain child window serves as the view of the single frame. The id
            // AFX_IDW_PANE_FIRST marks it as the window that takes the remaining space; its 10 x
            // 10 size lasts until the first layout.
            m_client = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr,
                                       nullptr);
        }
        ASSERT_NE(m_client, nullptr);
        m_manager = AfxGetDockingManager(m_frame);
        ASSERT_NE(m_manager, nullptr);
        CRect client;
        m_frame->GetClientRect(&client);
        // Without borders the client area equals the window, so the expected rectangles can be
        // written as plain numbers from (0, 0).
        ASSERT_EQ(client, CRect(0, 0, 1000, 700));

        // Has to come before the DockPane calls, which need the dock sites at the frame's edges.
        ASSERT_TRUE(m_manager->EnableDocking(CBRS_ALIGN_ANY));
        ASSERT_TRUE(m_top.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 300, 26}, m_frame, kTopBar));
        m_top.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_bottom.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, RECT{0, 0, 300, 22}, m_frame,
                                    kBottomBar));
        m_bottom.EnableDocking(CBRS_ALIGN_BOTTOM);
        const DWORD paneStyle = WS_CHILD | (m_paneHidden ? 0 : WS_VISIBLE);
        // The strip takes its 200 from the width of this rectangle. The height of 300 has no
        // effect, since the pane is stretched between the two bars, from y = 26 to y = 678.
        ASSERT_TRUE(m_left.Create(L"Left", m_frame, RECT{0, 0, 200, 300}, TRUE, kLeftPane, paneStyle | CBRS_LEFT));
        m_left.EnableDocking(CBRS_ALIGN_LEFT);
        ASSERT_TRUE(m_right.Create(L"Right", m_frame, RECT{0, 0, 150, 300}, TRUE, kRightPane,
                                   WS_CHILD | WS_VISIBLE | CBRS_RIGHT, AFX_CBRS_REGULAR_TABS, 7));
        m_right.EnableDocking(CBRS_ALIGN_RIGHT);

        // Without a dock-site id every pane goes to its default place.
        ASSERT_TRUE(m_manager->DockPane(&m_top));
        ASSERT_TRUE(m_manager->DockPane(&m_bottom));
        ASSERT_TRUE(m_manager->DockPane(&m_left));
        ASSERT_TRUE(m_manager->DockPane(&m_right));
        m_frame->RecalcLayout();
    }
    void TearDown() override
    {
        // The bars and panes are fixture members, so their objects are still alive while the
        // frame's window takes their windows down. The frame was made with new and, as in MFC,
        // deletes itself with its window. The pointer is null when SetUp stopped before making a
        // frame.
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        qvtest::DrainQueue();
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
    }

    // Drags `divider` by `dx` from its centre with the left button.
    void Drag(CPaneDivider* divider, int dx)
    {
        CRect rect;
        divider->GetWindowRect(&rect);
        // For the left divider, (200, 26)-(204, 678), this is (202, 352), and a drag by 40 ends at
        // (242, 352).
        const POINT start{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        qvtest::InjectMouse(platform::InputKind::MouseMove, start);
        qvtest::InjectMouse(platform::InputKind::ButtonDown, start, platform::MouseButton::Left);
        // The press is handled before the next move is injected, as that move may already lie
        // outside the 4 wide divider.
        qvtest::DrainQueue();
        const POINT end{start.x + dx, start.y};
        qvtest::InjectMouse(platform::InputKind::MouseMove, end);
        qvtest::InjectMouse(platform::InputKind::ButtonUp, end, platform::MouseButton::Left);
        qvtest::DrainQueue();
    }
    // The cursor shown with the pointer over `divider`.
    static HCURSOR CursorOver(CPaneDivider* divider)
    {
        CRect rect;
        divider->GetWindowRect(&rect);
        // From the client area onto the divider.
        qvtest::InjectMouse(platform::InputKind::MouseMove, POINT{rect.right + 20, rect.top + 20});
        // Both callers pass the left divider, so the point before this one, 20 to the right of it,
        // lies in the client. Starting off the divider makes this a real entry even when the
        // pointer was resting on it.
        qvtest::InjectMouse(platform::InputKind::MouseMove, rect.CenterPoint());
        qvtest::DrainQueue();
        return ::GetCursor();
    }

    CRect ClientRect() const { return mfctest::RectInParent(m_client, m_frame->m_hWnd); }
    CRect PaneRect(const CWnd& pane) const { return mfctest::RectInParent(pane.m_hWnd, m_frame->m_hWnd); }

    // SetUp reads this switch and the two below it. A derived fixture sets them before it calls
    // DockingLayout::SetUp; later changes do not touch the frame already built.
    bool m_hidden = false;
    bool m_paneHidden = false;
    const CRuntimeClass* m_dividerClass = nullptr;
    CFrameWnd* m_frame = nullptr;
    // Null in the runs with a single frame; in the MDI runs it points at the same object as
    // `m_frame`.
    CountingMdiFrame* m_mdi = nullptr;
    HWND m_client = nullptr;
    CDockingManager* m_manager = nullptr;
    FixedBar m_top{26};
    FixedBar m_bottom{22};
    SizedPane m_left;
    SizedPane m_right;
};

TEST_P(DockingLayout, TheClientGetsExactlyWhatTheSitesPanesAndDividersLeave)
{
    const int divider = CPaneDivider::m_nDefaultWidth;
    ASSERT_EQ(divider, 4);
    struct Expected {
        const char* what;
        HWND window;
        CRect rect;
    };
    // The bottom bar starts at 700 - 22 = 678, the right pane at 1000 - 150 = 850 with its divider
    // from 846, and the left divider ends at 200 + 4 = 204. That leaves the client 642 x 652.
    const Expected table[] = {
        {"top bar", m_top.m_hWnd, {0, 0, 300, 26}},
        {"bottom bar", m_bottom.m_hWnd, {0, 678, 300, 700}},
        {"left pane", m_left.m_hWnd, {0, 26, 200, 678}},
        {"left divider", m_left.GetDefaultPaneDivider()->m_hWnd, {200, 26, 204, 678}},
        {"right pane", m_right.m_hWnd, {850, 26, 1000, 678}},
        {"right divider", m_right.GetDefaultPaneDivider()->m_hWnd, {846, 26, 850, 678}},
        {"client", m_client, {204, 26, 846, 678}},
    };
    for (const Expected& row : table) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(mfctest::RectInParent(row.window, m_frame->m_hWnd), row.rect);
    }
    EXPECT_EQ(m_manager->GetClientAreaBounds(), CRect(204, 26, 846, 678));
    EXPECT_EQ(m_top.GetParentDockSite(), m_manager->FindDockSite(CBRS_ALIGN_TOP, TRUE));
    EXPECT_EQ(m_top.GetParentDockSite()->GetDockSiteID(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(m_bottom.GetParentDockSite()->GetDockSiteID(), AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_TRUE(m_left.IsDocked());
    EXPECT_EQ(m_left.GetCurrentAlignment(), CBRS_ALIGN_LEFT);

    // Each layout after a change of size gives the client the new remainder.
    m_frame->SetWindowPos(nullptr, 0, 0, 800, 500, SWP_NOMOVE | SWP_NOZORDER);
    m_frame->RecalcLayout();
    EXPECT_EQ(ClientRect(), CRect(204, 26, 646, 478));

    // A hidden pane gives its width and its divider back.
    m_left.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_EQ(ClientRect(), CRect(0, 26, 646, 478));
    EXPECT_FALSE(::IsWindowVisible(m_left.GetDefaultPaneDivider()->m_hWnd));
    m_left.ShowPane(TRUE, FALSE, FALSE);
    EXPECT_EQ(ClientRect(), CRect(204, 26, 646, 478));
}

TEST_P(DockingLayout, AFrameTooSmallForItsPanesLeavesTheClientEmptyNeverNegative)
{
    // Too small both ways: the side panes with their dividers want 204 + 154 = 358 of 300, the
    // bars 26 + 22 = 48 of 40. Plain subtraction would give the client -58 by -8.
    m_frame->SetWindowPos(nullptr, 0, 0, 300, 40, SWP_NOMOVE | SWP_NOZORDER);
    m_frame->RecalcLayout();
    const CRect client = ClientRect();
    EXPECT_EQ(client.Width(), 0);
    EXPECT_EQ(client.Height(), 0);
    for (const CWnd* pane : {static_cast<const CWnd*>(&m_left), static_cast<const CWnd*>(&m_right)}) {
        const CRect rect = PaneRect(*pane);
        EXPECT_GE(rect.Width(), 0);
        EXPECT_GE(rect.Height(), 0);
    }
}

// Only the MDI frame adjusts its client area.
class MdiDockingLayout : public DockingLayout {};

TEST_P(MdiDockingLayout, AdjustClientAreaRunsOnceAfterTheDockingLayout)
{
    ASSERT_NE(m_mdi, nullptr);
    // The layouts run by SetUp have been counted already, so the difference is what tells.
    const int before = m_mdi->adjustments;
    m_mdi->RecalcLayout();
    EXPECT_EQ(m_mdi->adjustments, before + 1);
    // Seen from inside the call, the client has its final rectangle, so the docking layout came
    // first.
    EXPECT_EQ(m_mdi->clientAtAdjustment, CRect(204, 26, 846, 678));
}

TEST_P(DockingLayout, AddingAListedPaneOrRemovingAnUnknownOneChangesNothing)
{
    // A copy, so that the list after the two refused calls can be compared with what it held
    // before, order included.
    const std::vector<CBasePane*> before = m_manager->GetPaneList();
    EXPECT_FALSE(m_manager->AddPane(&m_left));
    FixedBar stranger{10};
    EXPECT_FALSE(m_manager->RemovePaneFromDockManager(&stranger, FALSE));
    EXPECT_EQ(m_manager->GetPaneList(), before);
    // Docking onto itself or onto a window it holds is refused.
    EXPECT_FALSE(m_top.DockPane(&m_top, nullptr, DM_RECT));
    EXPECT_FALSE(m_left.DockPane(&m_left, nullptr, DM_RECT));
    // A site whose parent is the pane itself: docking into it would make the pane a child of its
    // own child.
    CDockSite inner;
    ASSERT_TRUE(inner.Create(WS_CHILD, RECT{0, 0, 10, 10}, &m_left, CBRS_ALIGN_LEFT, 59500));
    EXPECT_FALSE(m_left.DockPane(&inner, nullptr, DM_RECT));
    CDockSite insideBar;
    ASSERT_TRUE(insideBar.Create(WS_CHILD, RECT{0, 0, 10, 10}, &m_top, CBRS_ALIGN_TOP, 59501));
    EXPECT_FALSE(m_top.DockPane(&insideBar, nullptr, DM_RECT));
    EXPECT_EQ(m_top.GetParentDockSite(), m_manager->FindDockSite(CBRS_ALIGN_TOP, TRUE));
}

TEST_P(DockingLayout, AnUnknownDockSiteIdTakesTheDefaultPlace)
{
    FixedBar bar{30};
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 300, 30}, m_frame, 103));
    bar.EnableDocking(CBRS_ALIGN_TOP);
    // No dock site has this id, yet the call succeeds: the bar goes to the top site, which its
    // CBRS_TOP style names.
    ASSERT_TRUE(m_manager->DockPane(&bar, 12345));
    EXPECT_EQ(bar.GetParentDockSite(), m_top.GetParentDockSite());
    // A second row below the first: the client moves down by its thickness.
    EXPECT_EQ(m_top.GetParentDockSite()->GetDockSiteRowsList().size(), 2u);
    // The first row ends at 26, so the 30 thick bar fills 26 to 56. The client's top moves down to
    // 56 and its other edges stay.
    EXPECT_EQ(PaneRect(bar), CRect(0, 26, 300, 56));
    EXPECT_EQ(ClientRect(), CRect(204, 56, 846, 678));
    // Its row goes with it when it leaves.
    m_top.GetParentDockSite()->RemovePane(&bar);
    EXPECT_EQ(m_top.GetParentDockSite()->GetDockSiteRowsList().size(), 1u);
    m_frame->RecalcLayout();
    EXPECT_EQ(ClientRect(), CRect(204, 26, 846, 678));
}

TEST_P(DockingLayout, ARowEmptiedThroughItselfGoesWithTheSitesEmptyRows)
{
    FixedBar bar{30};
    ASSERT_TRUE(bar.Create(nullptr, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{0, 0, 300, 30}, m_frame, 103));
    bar.EnableDocking(CBRS_ALIGN_TOP);
    ASSERT_TRUE(m_manager->DockPane(&bar, 12345));
    CDockSite* site = m_top.GetParentDockSite();
    // Refers to the site's own list, so the sizes read below show what the calls in between did to
    // it.
    const auto& rows = site->GetDockSiteRowsList();
    ASSERT_EQ(rows.size(), 2u);
    // Goes past the site: the row loses its bar but stays in the list until RemoveEmptyRows. The
    // next line drops the bar's own link to its site and row.
    ASSERT_TRUE(rows[1]->RemovePane(&bar));
    bar.SetDockSite(nullptr, nullptr);

    site->RemoveEmptyRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->HasPane(&m_top));
    // No RecalcLayout comes before this, so the calls above must have given the 30 back to the
    // client.
    EXPECT_EQ(ClientRect(), CRect(204, 26, 846, 678));
}

TEST_P(DockingLayout, ADockablePaneGoesToTheEdgeOfTheDockSiteNamed)
{
    SizedPane pane;
    ASSERT_TRUE(pane.Create(L"Any", m_frame, RECT{0, 0, 100, 100}, TRUE, 204, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    // The site named wins over the pane's CBRS_LEFT style.
    ASSERT_TRUE(m_manager->DockPane(&pane, AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(pane.GetCurrentAlignment(), CBRS_ALIGN_BOTTOM);
    // Below the left and right panes' strips, across what they leave.
    EXPECT_EQ(PaneRect(pane), CRect(204, 578, 846, 678));
    EXPECT_EQ(ClientRect(), CRect(204, 26, 846, 574));
}

// A pane made smaller than its minimum (the size its window was created with) docks at its
// minimum across the edge, at the side and at the top alike.
TEST_P(DockingLayout, ADockablePaneDocksNoThinnerThanItsMinimum)
{
    const struct {
        UINT site;
        DWORD alignment;
    } table[] = {{AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT}, {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.site);
        SizedPane pane;
        // Larger than the 100 x 100 of the Create call and different in the two directions, so the
        // result tells which of the two was used.
        pane.minimum = CSize{130, 120};
        ASSERT_TRUE(pane.Create(L"Any", m_frame, RECT{0, 0, 100, 100}, TRUE, 204, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        pane.EnableDocking(CBRS_ALIGN_ANY);
        ASSERT_TRUE(m_manager->DockPane(&pane, row.site));
        ASSERT_EQ(pane.GetCurrentAlignment(), row.alignment);
        const CRect docked = PaneRect(pane);
        if (row.alignment == CBRS_ALIGN_LEFT)
            EXPECT_EQ(docked.Width(), 130);
        else
            EXPECT_EQ(docked.Height(), 120);
        // Takes the pane out so that the next row, which uses the same id, starts from SetUp's
        // arrangement.
        pane.DestroyWindow();
        m_frame->RecalcLayout();
    }
}

// The divider drags of the table below start at the divider's centre.
struct DragCase {
    const char* what;
    bool leftDivider;
    int dx;
    int expectedLeftWidth;
    int expectedRightWidth;
};

TEST_P(DockingLayout, DividerDragsResizeTheirPaneWithinItsMinimum)
{
    // The right pane grows when its divider moves left, so -30 gives 150 + 30 = 180. Where the
    // minimum acts, 200 - 170 = 30 and 150 - 200 = -50 are both held at 60.
    const DragCase table[] = {
        {"left divider +40 widens the left pane", true, 40, 240, 150},
        {"left divider -170 stops at the left pane's minimum", true, -170, 60, 150},
        {"right divider +200 stops at the right pane's minimum", false, 200, 200, 60},
        {"right divider -30 widens the right pane", false, -30, 200, 180},
    };
    for (const DragCase& row : table) {
        SCOPED_TRACE(row.what);
        CPaneDivider* divider = (row.leftDivider ? m_left : m_right).GetDefaultPaneDivider();
        divider->SetDockedSize(row.leftDivider ? 200 : 150);
        // Drag aims at the divider's window, so the starting size must be laid out first.
        m_frame->RecalcLayout();
        Drag(divider, row.dx);
        EXPECT_FALSE(divider->IsDragging());
        EXPECT_EQ(PaneRect(m_left).Width(), row.expectedLeftWidth);
        EXPECT_EQ(PaneRect(m_right).Width(), row.expectedRightWidth);
        // The 8 are the two dividers: in the first row 1000 - 240 - 150 - 8 = 602.
        EXPECT_EQ(ClientRect().Width(), 1000 - row.expectedLeftWidth - row.expectedRightWidth - 8);
        // Both go back, since the next row may drag the other divider; its RecalcLayout puts the
        // sizes into effect.
        m_left.GetDefaultPaneDivider()->SetDockedSize(200);
        m_right.GetDefaultPaneDivider()->SetDockedSize(150);
    }
}

// Gives the last part of the test's full name, so a failure says which kind of frame it happened
// in. gtest wants these names distinct and made of letters, digits or underscores.
std::string FrameKindName(const ::testing::TestParamInfo<bool>& kind)
{
    return kind.param ? "Mdi" : "Single";
}

TEST_P(DockingLayout, TheDividerShowsTheSizingCursor)
{
    EXPECT_EQ(CursorOver(m_left.GetDefaultPaneDivider()), LoadCursorW(nullptr, IDC_SIZEWE));
}

TEST_P(DockingLayout, APaneDockedBelowAnotherSharesItsPlaceWithADividerBetween)
{
    SizedPane lower;
    ASSERT_TRUE(lower.Create(L"Lower", m_frame, RECT{0, 0, 200, 200}, TRUE, 203, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    lower.EnableDocking(CBRS_ALIGN_LEFT);
    EXPECT_FALSE(lower.DockToWindow(&lower, CBRS_ALIGN_BOTTOM));
    ASSERT_TRUE(lower.DockToWindow(&m_left, CBRS_ALIGN_BOTTOM));
    // The two panes share one strip and therefore one outer divider; the divider between them
    // belongs to the container inside the strip.
    EXPECT_EQ(lower.GetDefaultPaneDivider(), m_left.GetDefaultPaneDivider());
    // The left strip (0, 26)-(200, 678), 652 high: 324 each with 4 between.
    EXPECT_EQ(PaneRect(m_left), CRect(0, 26, 200, 350));
    EXPECT_EQ(PaneRect(lower), CRect(0, 354, 200, 678));
    EXPECT_EQ(ClientRect(), CRect(204, 26, 846, 678));

    // The outer divider leads to the container manager, whose root container holds the two panes
    // on either side of this inner divider.
    CPaneDivider* between = m_left.GetDefaultPaneDivider()->GetContainerManager()->GetRootContainer()->m_pInnerDivider;
    ASSERT_NE(between, nullptr);
    EXPECT_FALSE(between->IsVertical());
    EXPECT_EQ(mfctest::RectInParent(between->m_hWnd, m_frame->m_hWnd), CRect(0, 350, 200, 354));
    // The moves add up, as nothing is reset between the rows: 324 + 30 = 354; 354 + 400 is cut to
    // 648 - 60 = 588; 588 - 600 is raised to 60.
    const struct {
        int dy;
        int upperHeight;
    } table[] = {{30, 354}, {400, 588}, {-600, 60}};   // the lower pane keeps its 60, then the upper
    for (const auto& row : table) {
        SCOPED_TRACE(row.dy);
        EXPECT_NE(between->Move(CPoint{0, row.dy}), 0);
        EXPECT_EQ(PaneRect(m_left).Height(), row.upperHeight);
        EXPECT_EQ(PaneRect(lower).Height(), 652 - 4 - row.upperHeight);
    }

    // Hidden, the lower pane gives the whole strip back to the upper one.
    lower.ShowPane(FALSE, FALSE, FALSE);
    EXPECT_EQ(PaneRect(m_left), CRect(0, 26, 200, 678));
    EXPECT_FALSE(::IsWindowVisible(between->m_hWnd));
}

// A derived fixture does not take over the TEST_P tests of its base, so each of the four fixtures
// has an instantiation of its own.
INSTANTIATE_TEST_SUITE_P(Frames, DockingLayout, ::testing::Values(false, true),
                         FrameKindName);
INSTANTIATE_TEST_SUITE_P(Frames, MdiDockingLayout, ::testing::Values(true), FrameKindName);

// A divider of the program's that cannot be dragged: it swallows the press and shows the arrow.
class StuckDivider : public CPaneDivider {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()
    void OnPress(UINT, CPoint) { ++swallowed; }
    // TRUE marks WM_SETCURSOR as handled, which keeps default handling from replacing the arrow.
    BOOL OnCursor(CWnd*, UINT, UINT)
    {
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    // Counts on through the runs with both frame kinds, so the test compares with the value it
    // starts from.
    static inline int swallowed = 0;
};
const CRuntimeClass StuckDivider::kRuntimeClass = CreatableRuntimeClassFor<StuckDivider, CPaneDivider>("StuckDivider");

// The entries here are tried first, and other messages go on to CPaneDivider's map. OnPress does
// not pass the press on, so no drag begins in the base class. The map and its entries are static
// because the returned pointer outlives the call.
const MessageMap* StuckDivider::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONDOWN, &StuckDivider::OnPress>(),
        WindowMessageEntry<WM_SETCURSOR, &StuckDivider::OnCursor>(),
    };
    static constexpr MessageMap map{&CPaneDivider::GetThisMessageMap, entries};
    return &map;
}

class StuckDividers : public DockingLayout {
protected:
    void SetUp() override
    {
        m_dividerClass = RuntimeClassOf<StuckDivider>();
        DockingLayout::SetUp();
    }
};

TEST_P(StuckDividers, AProgramDividerThatSwallowsThePressLeavesTheSizesAndShowsTheArrow)
{
    auto* divider = dynamic_cast<StuckDivider*>(m_left.GetDefaultPaneDivider());
    ASSERT_NE(divider, nullptr);
    const int before = StuckDivider::swallowed;
    // With the library's divider the same drag widens the left pane to 240.
    Drag(divider, 40);
    EXPECT_EQ(StuckDivider::swallowed, before + 1);
    EXPECT_EQ(PaneRect(m_left).Width(), 200);
    EXPECT_EQ(ClientRect(), CRect(204, 26, 846, 678));
    EXPECT_EQ(CursorOver(divider), LoadCursorW(nullptr, IDC_ARROW));
}

INSTANTIATE_TEST_SUITE_P(Frames, StuckDividers, ::testing::Values(false, true), FrameKindName);

// A frame made hidden, with the left pane hidden until a delayed ShowPane.
class DelayedShowing : public DockingLayout {
protected:
    void SetUp() override
    {
        // The frame and the left pane lose WS_VISIBLE; the bars and the right pane keep it and
        // still get their places in the hidden frame.
        m_hidden = true;
        m_paneHidden = true;
        DockingLayout::SetUp();
    }
};

TEST_P(DelayedShowing, APaneShownWithDelayAppearsWhenTheFrameIsShown)
{
    EXPECT_EQ(ClientRect(), CRect(0, 26, 846, 678));
    // The second argument asks for the delay: the pane goes on the manager's list, and a further
    // layout of the hidden frame does not show it.
    m_left.ShowPane(TRUE, TRUE, FALSE);
    EXPECT_FALSE(m_left.IsVisible());
    m_frame->RecalcLayout();
    EXPECT_FALSE(m_left.IsVisible());
    EXPECT_EQ(m_manager->GetDelayedShowList().size(), 1u);

    // Showing the frame works off the list and lays out again, so the client gives up the 204 at
    // its left.
    m_frame->ShowWindow(SW_SHOW);
    EXPECT_TRUE(m_left.IsVisible());
    EXPECT_TRUE(m_manager->GetDelayedShowList().empty());
    EXPECT_EQ(ClientRect(), CRect(204, 26, 846, 678));
}

INSTANTIATE_TEST_SUITE_P(Frames, DelayedShowing, ::testing::Values(false, true),
                         FrameKindName);

}
