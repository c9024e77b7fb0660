// Toolbar layout worked by hand: 16 x 15 images in 22 x 21 buttons (image + 6), 8-pixel
// separators, one-pixel borders, a 6-pixel gripper, at interface scale 1.
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CDockingPanesRow.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/platform/mfc/ToolBarFixture.h"

#include <string>
#include <vector>

namespace {

using namespace toolbartest;

// Each test loads the same bar through Load, has it measured with CalcLayout and placed, and then
// compares the button rectangles with numbers worked by hand. The count of six items is five
// buttons and one separator at index 2, so an index in these tests counts the separator too.
class ToolBarLayout : public ToolBarTest {
protected:
    void SetUp() override
    {
        ToolBarTest::SetUp();
        // The expected rectangles are unscaled pixels. At another scale the comparisons would fail
        // one after another, so the set-up stops here with the real cause.
        ASSERT_DOUBLE_EQ(GetGlobalData().GetInterfaceScale(), 1.0);
    }
    // The alignment in the style decides the direction: CBRS_ALIGN_TOP gives a row,
    // CBRS_ALIGN_LEFT a column. A failed ASSERT in here returns from Load alone, and the calling
    // test goes on.
    void Load(DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP)
    {
        MakeBar(style);
        ASSERT_TRUE(bar.LoadToolBar(kBar, 0, 0, TRUE));
    }
    void ExpectRects(const std::vector<CRect>& expected)
    {
        // The count is asserted first because the loop asks the bar for a rectangle at each
        // expected index.
        ASSERT_EQ(bar.GetCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(ItemRect(static_cast<int>(i)), expected[i]) << "button " << i;
    }
};

TEST_F(ToolBarLayout, AHorizontalBarLiesInOneRowBetweenItsBorders)
{
    Load();
    // That is 110 for the buttons, 8 for the separator and 2 for the borders: 120 x 23.
    EXPECT_EQ(bar.CalcLayout(LM_HORZ), CSize(5 * 22 + 8 + 2, 21 + 2));
    EXPECT_EQ(bar.InsideRectDifference(TRUE), CSize(2, 2));
    PlaceBar();
    // Each left edge is the right edge before it. The separator takes 45 to 53, and the last
    // button ends at 119, one border short of the width of 120.
    ExpectRects({{1, 1, 23, 22}, {23, 1, 45, 22}, {45, 1, 53, 22}, {53, 1, 75, 22}, {75, 1, 97, 22}, {97, 1, 119, 22}});
    // The hit test names the separator as well, and nothing outside the buttons.
    const struct {
        CPoint point;
        int index;
    } hits[] = {{{2, 2}, 0}, {{48, 10}, 2}, {{118, 21}, 5}, {{119, 10}, -1}, {{0, 0}, -1}};
    // Right and bottom edges are exclusive: (118, 21) is the last pixel of button 5, while x = 119
    // is already the border and gives -1.
    for (const auto& hit : hits)
        EXPECT_EQ(bar.HitTest(hit.point), hit.index) << hit.point.x << "," << hit.point.y;
}

// Records what the bar tells it.
class ToldButton : public CMFCToolBarButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    void OnShow(BOOL show) override { told.push_back(show ? "shown" : "hidden"); }
    void OnMove() override { told.push_back("moved"); }
    void OnChangeParentWnd(CWnd* parent) override
    {
        // The base class handles the new parent first, then the call is noted; without this the
        // override would replace its work.
        CMFCToolBarButton::OnChangeParentWnd(parent);
        told.push_back(parent != nullptr ? "on a bar" : "off the bar");
    }
    // Notes are kept in the order of the calls, so a comparison checks the sequence and the
    // absence of extra calls as well.
    std::vector<std::string> told;
};
const CRuntimeClass ToldButton::kRuntimeClass = CreatableRuntimeClassFor<ToldButton, CMFCToolBarButton>("ToolBarTestsToldButton");

TEST_F(ToolBarLayout, AButtonIsToldWhenItIsPlacedHiddenAndShown)
{
    Load();
    // The test never deletes the button after inserting it, and reads the notes through this
    // pointer while the bar holds it.
    auto* told = new ToldButton;
    told->m_nID = kSend;
    ASSERT_EQ(bar.InsertButton(told, 0), 0);
    PlaceBar();
    EXPECT_EQ(told->told, (std::vector<std::string>{"on a bar", "shown", "moved"}));
    // Cleared so that the second comparison covers just the hiding and the showing.
    told->told.clear();
    told->SetVisible(FALSE);
    bar.AdjustLocations();
    told->SetVisible(TRUE);
    bar.AdjustLocations();
    // Hiding adds one note and no move. Showing adds two, although the button returns to the place
    // it had before.
    EXPECT_EQ(told->told, (std::vector<std::string>{"hidden", "shown", "moved"}));
    // Back in its place, the next button lies after it again.
    EXPECT_EQ(ItemRect(1), CRect(23, 1, 45, 22));
}

TEST_F(ToolBarLayout, TheGripperComesBeforeTheButtonsOfADockedBar)
{
    Load(WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_GRIPPER);
    EXPECT_EQ(bar.GetGripperThickness(), 6);
    // The gripper lengthens the bar from 120 to 126 and leaves the height at 23.
    EXPECT_EQ(bar.CalcLayout(LM_HORZ), CSize(5 * 22 + 8 + 2 + 6, 23));
    PlaceBar();
    // The first button starts after the border and the gripper, 1 + 6 = 7; its top stays at the
    // border.
    EXPECT_EQ(ItemRect(0), CRect(7, 1, 29, 22));
}

TEST_F(ToolBarLayout, AVerticalBarLiesInOneColumn)
{
    Load(WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT);
    // The sum is 24 x 115: five heights of 21, the separator's 8 and the borders' 2.
    EXPECT_EQ(bar.CalcLayout(0), CSize(22 + 2, 5 * 21 + 8 + 2));
    PlaceBar(FALSE);
    // In a column the separator spans the button width and takes its 8 pixels downwards, from 43
    // to 51. The last button ends at 114, one border short of 115.
    ExpectRects({{1, 1, 23, 22}, {1, 22, 23, 43}, {1, 43, 23, 51}, {1, 51, 23, 72}, {1, 72, 23, 93}, {1, 93, 23, 114}});
}

TEST_F(ToolBarLayout, ALengthForThreeButtonsWrapsTheBarIntoTwoRows)
{
    Load();
    // Inside the borders: two buttons, the separator and one more button (74 pixels).
    const CSize size = bar.CalcLayout(LM_HORZ, 74 + 2);
    // The row holds 22 + 22 + 8 + 22 = 74; a fourth button would need 96. The other two buttons go
    // to a second row, so the height is 42 + 2 = 44.
    EXPECT_EQ(size, CSize(74 + 2, 2 * 21 + 2));
    // The wrap mark sits on the last item of the first row, which is index 3 because the separator
    // is index 2.
    EXPECT_TRUE(bar.GetButton(3)->m_bWrap);
    // CalcLayout answers a size; the window is given that size here before the buttons are placed
    // in it.
    bar.MoveWindow(0, 0, size.cx, size.cy);
    bar.AdjustLocations();
    EXPECT_EQ(ItemRect(3), CRect(53, 1, 75, 22));
    // The second row starts again at the left border, and its top is 1 + 21 = 22.
    EXPECT_EQ(ItemRect(4), CRect(1, 22, 23, 43));
    EXPECT_EQ(ItemRect(5), CRect(23, 22, 45, 43));
}

TEST_F(ToolBarLayout, AStretchedLayoutReachesAlongTheWholeEdge)
{
    Load();
    const struct {
        DWORD mode;
        CSize atLeast;
        // A zero here means that this direction is not compared exactly; it is the stretched one,
        // for which atLeast gives the lower bound.
        CSize exactly;
    } cases[] = {
        {LM_STRETCH | LM_HORZ, {32767, 0}, {0, 23}},
        {LM_STRETCH, {0, 32767}, {24, 0}},
    };
    for (const auto& c : cases) {
        // LM_HORZ picks the direction that is stretched: with it the width grows and the height
        // stays 23, without it the height grows and the width stays 24.
        const CSize size = bar.CalcLayout(c.mode);
        EXPECT_GE(size.cx, c.atLeast.cx);
        EXPECT_GE(size.cy, c.atLeast.cy);
        if (c.exactly.cx != 0) {
            EXPECT_EQ(size.cx, c.exactly.cx);
        }
        if (c.exactly.cy != 0) {
            EXPECT_EQ(size.cy, c.exactly.cy);
        }
    }
}

TEST_F(ToolBarLayout, TextLabelsGoBelowTheImagesAndSetTheRowHeight)
{
    Load();
    bar.EnableTextLabels(TRUE);
    ASSERT_TRUE(bar.SetButtonText(0, L"&Open"));
    ASSERT_TRUE(bar.SetButtonText(1, L"Save all the studies"));
    bar.AdjustLayout();
    // Text sizes depend on the font, so the expected numbers are measured in the bar's own font
    // instead of being written down.
    CClientDC dc(&bar);
    const HFONT old = bar.SelectDefaultFont(&dc);
    // Measured without the ampersand, which marks the mnemonic and takes no room in the label.
    const CSize open = dc.GetTextExtent(L"Open");
    const CSize longText = dc.GetTextExtent(L"Save all the studies");
    // The earlier font goes back into the DC before the DC is released at the end of the test.
    dc.SelectObject(old);
    const int row = 21 + static_cast<int>(open.cy) + CMFCToolBarButton::kTextMargin;
    EXPECT_EQ(bar.CalcMaxButtonHeight(), row);
    EXPECT_EQ(bar.GetRowHeight(), row);
    const CSize size = bar.CalcLayout(LM_HORZ);
    EXPECT_EQ(size.cy, row + 2);
    PlaceBar();
    // A short label does not make its button narrower than 22: a text of 10 pixels would need 16
    // and still get 22. The long label is taken to exceed that, so its check has no lower limit.
    EXPECT_EQ(ItemRect(0).Width(), std::max(22, static_cast<int>(open.cx) + 6));
    EXPECT_EQ(ItemRect(1).Width(), static_cast<int>(longText.cx) + 6);
    // The lower-case letter finds "&Open", so case does not matter. The second label has no
    // ampersand, and its first letter is therefore no mnemonic.
    EXPECT_EQ(bar.FindButtonByMnemonic(L'o'), 0);
    EXPECT_EQ(bar.FindButtonByMnemonic(L'S'), -1);
}

// A bar of the program's kind: its own column layout for a vertical bar.
class ColumnBar : public CMFCToolBar {
public:
    CSize CalcSize(BOOL vertical) override
    {
        if (!vertical)
            return CMFCToolBar::CalcSize(vertical);
        // Two columns with a gap of 5 between them, three rows high. The borders are left out
        // here; CalcLayout adds them, as the test below expects.
        return CSize{2 * GetColumnWidth() + 5, 3 * GetRowHeight()};
    }
    void AdjustLocations() override
    {
        if (IsHorizontal()) {
            CMFCToolBar::AdjustLocations();
            return;
        }
        // Three buttons to a column; separators take no room.
        int shown = 0;
        for (const auto& button : GetAllButtons()) {
            if (button->IsSeparator()) {
                // An empty rectangle contains no point, so a separator left out of the columns
                // cannot be hit.
                button->SetRect(CRect{0, 0, 0, 0});
                continue;
            }
            // The position comes from the number of buttons placed so far, not from the index in
            // the bar, so separators leave no gap in a column.
            const int column = shown / 3;
            const int x = 1 + column * (GetColumnWidth() + 5);
            const int y = 1 + (shown % 3) * GetRowHeight();
            button->SetRect(CRect{x, y, x + GetColumnWidth(), y + GetRowHeight()});
            ++shown;
        }
    }
};

TEST_F(ToolBarLayout, AVerticalBarOfADerivedClassLaysOutAsItsOverridesSay)
{
    ColumnBar columns;
    ASSERT_TRUE(columns.CreateEx(&parent, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, CRect(1, 1, 1, 1), 7));
    ASSERT_TRUE(columns.LoadToolBar(kBar, 0, 0, TRUE));
    const CSize size = columns.CalcLayout(0);
    // The override gives 49 x 63, and the borders make it 51 x 65.
    EXPECT_EQ(size, CSize(2 * 22 + 5 + 2, 3 * 21 + 2));
    // A change of size lays the buttons out through the override.
    columns.MoveWindow(0, 0, size.cx, size.cy);
    RECT rect{};
    columns.GetItemRect(5, &rect);
    // Index 5 is the fifth real button, so shown is 4: column 1 and row 1, which gives x = 1 + 27
    // = 28 and y = 1 + 21 = 22.
    EXPECT_EQ(CRect(rect), CRect(28, 22, 50, 43));
    columns.GetItemRect(2, &rect);
    EXPECT_TRUE(CRect(rect).IsRectEmpty());
    EXPECT_EQ(columns.HitTest(CPoint{30, 30}), 5);
    columns.DestroyWindow();
}

// Bars docked at the top of a docking frame 1000 pixels wide.
TEST(ToolBarDocking, AnExclusiveBarKeepsARowToItselfAcrossTheFrame)
{
    // The test ends the frame with DestroyWindow and has no delete for it.
    auto* frame = new CFrameWndEx;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 1000, 700}));
    CDockingManager* manager = AfxGetDockingManager(frame);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->EnableDocking(CBRS_ALIGN_ANY));
    CMFCToolBar shared;
    CMFCToolBar alone;
    CMFCToolBar later;
    // The three bars have the same style, identifier and buttons, so a difference in their rows
    // comes from the exclusive mode or the docking order.
    for (CMFCToolBar* made : {&shared, &alone, &later}) {
        ASSERT_TRUE(made->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1),
                                   AFX_IDW_TOOLBAR));
        const UINT ids[] = {kOpen, kSave, kPrint};
        made->SetButtons(ids, 3);
        made->EnableDocking(CBRS_ALIGN_ANY);
    }
    alone.SetExclusiveRowMode(TRUE);
    ASSERT_TRUE(manager->DockPane(&shared));
    // The layout has to run before the rectangle is read, because the next bar is docked by that
    // rectangle.
    frame->RecalcLayout();
    CRect sharedRect;
    shared.GetWindowRect(&sharedRect);
    // Docked right over the first bar, where two ordinary bars could share the row.
    ASSERT_TRUE(alone.DockPane(shared.GetParentDockSite(), &sharedRect, DM_RECT));
    frame->RecalcLayout();
    CRect aloneRect;
    alone.GetWindowRect(&aloneRect);
    // The opposite case: an ordinary bar dropped on the exclusive one must not join its row
    // either.
    ASSERT_TRUE(later.DockPane(shared.GetParentDockSite(), &aloneRect, DM_RECT));
    frame->RecalcLayout();

    EXPECT_NE(alone.GetPaneRow(), shared.GetPaneRow());
    EXPECT_NE(alone.GetPaneRow(), later.GetPaneRow());
    EXPECT_EQ(alone.GetPaneRow()->GetPaneCount(), 1);
    // Read again, since docking the third bar may have moved or resized this one.
    alone.GetWindowRect(&aloneRect);
    EXPECT_EQ(aloneRect.Width(), 1000);
    EXPECT_EQ(aloneRect.Height(), 23);
    shared.GetWindowRect(&sharedRect);
    // An ordinary bar keeps its own length, 66 + 2 = 68, while the exclusive one spans all 1000
    // pixels.
    EXPECT_EQ(sharedRect.Width(), 3 * 22 + 2);
    frame->DestroyWindow();
    qvtest::DrainQueue();
}

}
