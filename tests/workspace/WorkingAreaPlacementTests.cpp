// The placement of panes and palettes over a working area on the headless screen: the palette
// widths, the sides a palette takes, the maximised pane with its margin, the parked panes, and
// the stale maximised pane after its pane went.
#include "platform/mfc/core/CWnd.h"
#include "settings/DisplayServices.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kPlacementPaletteKey = L"Settings\\WorkingArea\\ColorPalette";

// One value of the palette settings stored for a test and removed after it.
class PlacementPaletteSetting {
public:
    // The write comes before the cache reset, so the next read takes the new value from the
    // profile. Code that reads a setting only once has to run after this.
    PlacementPaletteSetting(const wchar_t* name, int value) : m_name(name)
    {
        Profile::WriteInt(kPlacementPaletteKey, m_name, value);
        Settings::ResetCache();
    }
    // Runs also when a fatal check leaves the test early, so a stored value does not leak into the
    // next case.
    ~PlacementPaletteSetting()
    {
        Profile::DeleteValue(kPlacementPaletteKey, m_name);
        Settings::ResetCache();
    }
    PlacementPaletteSetting(const PlacementPaletteSetting&) = delete;
    PlacementPaletteSetting& operator=(const PlacementPaletteSetting&) = delete;

private:
    // Not a copy: the text passed in must live as long as the object.
    const wchar_t* m_name;
};

// The scale lookup installed by the width test captures nothing and reads its answer from this
// variable.
double g_placementScale = 1.0;

// A window's rectangle as x, y, width and height in its parent's client coordinates.
struct PlacementBox {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    // Lets the tests compare all four values in one check, and a failed check print both boxes
    // through the operator below.
    bool operator==(const PlacementBox&) const = default;
};

std::ostream& operator<<(std::ostream& out, const PlacementBox& box)
{
    return out << "(" << box.x << ", " << box.y << ", " << box.cx << ", " << box.cy << ")";
}

// GetWindowRect answers in screen coordinates, so the rectangle is moved into the parent's client
// area first. Parked windows therefore show up with negative positions such as -200. Without a
// parent the screen coordinates stay.
PlacementBox PlacementBoxOf(const CWnd& window)
{
    RECT rect{};
    window.GetWindowRect(&rect);
    if (CWnd* parent = window.GetParent())
        parent->ScreenToClient(&rect);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// A working area of the size asked for (no scroll bars) under a popup owner, with recording
// views for the panes' cells.
class PlacementFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        m_services = std::make_shared<workspacetest::CellViewServices>(m_journal);
        workspacetest::UseWorkspaceNeighbours(m_services);
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing owner.
        ASSERT_TRUE(m_owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The area's window goes first, then the object, then the owner, all while the services
        // are still installed. Some tests make no area through MakeArea, so m_area may be null.
        if (m_area != nullptr && m_area->GetSafeHwnd() != nullptr)
            m_area->DestroyWindow();
        m_area.reset();
        if (m_owner.GetSafeHwnd() != nullptr)
            m_owner.DestroyWindow();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        // Undoes the lookup set by the width test, so that later tests do not get its scale.
        Settings::SetDisplayScaleLookup(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // The area's window, whose creation makes a first pane the root's leaf.
    CWorkingAreaWnd& MakeArea(int width, int height)
    {
        m_area = std::make_unique<CWorkingAreaWnd>(0, 0);
        // Switched off before the window is made, so the panes get the whole client area and the
        // numbers in the tests need no allowance for scroll bars.
        m_area->SetScrollBarsVisible(false);
        // The checks here are non-fatal because the function returns a value, and the fatal forms
        // of the test library work only in functions returning void.
        EXPECT_TRUE(m_area->Create(nullptr, L"WorkingArea", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                   RECT{0, 0, width, height}, &m_owner, 1));
        EXPECT_EQ(Panes().size(), 1U);
        // The helper for two panes relies on this: it sets the first leaf by the plain id 1.
        EXPECT_EQ(m_area->GetNode(m_area->GetRootNodeId()).paneId, 1);
        return *m_area;
    }

    // The panes of the area, in id order (the first is made with the window).
    std::vector<CMultipleViewPane*> Panes() const
    {
        std::vector<CMultipleViewPane*> panes;
        m_area->GetPanes(panes);
        return panes;
    }

    // Two panes side by side over a split at the middle; false while the area makes no panes.
    bool MakeTwoPanes()
    {
        std::vector<CMultipleViewPane*> panes = Panes();
        if (panes.empty())
            return false;
        CMultipleViewPane* second = nullptr;
        // The pane comes back through the argument and its id as the result, with -1 for a
        // failure. The new pane has no place in the tree until a leaf names it.
        const std::int32_t secondId = m_area->CreatePane(second);
        if (secondId == -1)
            return false;
        // The split is built apart from the current tree and becomes the root only at the end,
        // when both of its leaves have their panes.
        const std::int32_t split = m_area->SetSplitNode({0.5}, {}, -1);
        const CWorkingAreaWnd::LayoutNode& node = m_area->GetNode(split);
        if (node.cells.size() != 1 || node.cells[0].size() != 2)
            return false;
        // Both ids are read out of the node before the first SetLeafNode changes the tree.
        const std::int32_t first = node.cells[0][0];
        const std::int32_t right = node.cells[0][1];
        m_area->SetLeafNode(1, first);
        m_area->SetLeafNode(secondId, right);
        m_area->SetRootNodeId(split);
        return true;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    workspacetest::CellViewJournal m_journal;
    std::shared_ptr<workspacetest::CellViewServices> m_services;
    CWnd m_owner;
    // Declared last, so it is destroyed before the owner and the services even if TearDown did not
    // get to it.
    std::unique_ptr<CWorkingAreaWnd> m_area;
};

// --- Palette widths --------------------------------------------------------------------------------

struct PaletteWidthCase {
    const char* name;
    // The length the palette's thickness is derived from: the pane's width for a palette at the
    // left or right, its height for one at the top or bottom.
    int size;
    // Empty means that nothing is stored and the default applies. This holds for the preferred and
    // the minimum width too.
    std::optional<int> divider;
    double scale;
    int expected;
    // The last two members have defaults, so most rows can leave them out.
    std::optional<int> preferred = std::nullopt;
    std::optional<int> minimum = std::nullopt;
};

class PaletteWidthTest : public PlacementFixture, public ::testing::WithParamInterface<PaletteWidthCase> {};

TEST_P(PaletteWidthTest, GivesTheThicknessForThePaneSize)
{
    const PaletteWidthCase& c = GetParam();
    // Each setting sits in an optional, so it is stored only when the case names it and still
    // lasts until the end of the test.
    std::optional<PlacementPaletteSetting> divider;
    if (c.divider)
        divider.emplace(L"WidthDivider", *c.divider);
    std::optional<PlacementPaletteSetting> preferred;
    if (c.preferred)
        preferred.emplace(L"PreferredWidth", *c.preferred);
    std::optional<PlacementPaletteSetting> minimum;
    if (c.minimum)
        minimum.emplace(L"MinWidth", *c.minimum);
    g_placementScale = c.scale;
    // Set before the width is asked for. TearDown takes the lookup out again.
    Settings::SetDisplayScaleLookup([] { return g_placementScale; });
    // The width depends on the settings and the size alone, so an area without a window is enough.
    CWorkingAreaWnd area(0, 0);
    EXPECT_EQ(area.GetPaletteWidth(c.size), c.expected);
}

// The margin follows the display scale, 2 at 1.0 and 3 at 1.5, while the stored widths do not: 20
// + 3 = 23 and 10 + 3 = 13. A quotient equal to the minimum still counts, 60 / 20 = 3 and 3 + 2 =
// 5. With a stored minimum of 16, 300 / 20 = 15 falls short and gives 0, without the margin.
INSTANTIATE_TEST_SUITE_P(Placement, PaletteWidthTest,
                         ::testing::Values(
                             // 300 / 20 = 15: between the minimum and the preferred width, plus the margin of 2.
                             PaletteWidthCase{"Between", 300, std::nullopt, 1.0, 17},
                             // 50 / 20 = 2 is below the minimum of 3: the palette collapses.
                             PaletteWidthCase{"BelowMinimum", 50, std::nullopt, 1.0, 0},
                             // 500 / 20 = 25 reaches the stored preferred width 20 (not its display-scaled 30).
                             PaletteWidthCase{"PreferredAtScaleOneAndAHalf", 500, std::nullopt, 1.5, 23},
                             PaletteWidthCase{"ExactlyTheMinimum", 60, std::nullopt, 1.0, 5},
                             // A divider below 1 counts as 1 instead of dividing by zero or flipping the sign.
                             PaletteWidthCase{"DividerZero", 10, 0, 1.0, 12},
                             PaletteWidthCase{"DividerNegative", 10, -4, 1.0, 12},
                             // Stored widths are read as stored, not scaled, and a reset cache reads them again.
                             PaletteWidthCase{"StoredPreferredWidth", 500, std::nullopt, 1.5, 13, 10},
                             PaletteWidthCase{"StoredMinimumWidth", 300, std::nullopt, 1.0, 0, std::nullopt, 16}),
                         [](const ::testing::TestParamInfo<PaletteWidthCase>& caseInfo) {
                             // The name becomes part of the test's name, so it has to be unique in
                             // the list and made of letters, digits and underscores only.
                             return std::string(caseInfo.param.name);
                         });

// --- The layout rectangle --------------------------------------------------------------------------

TEST_F(PlacementFixture, LayoutRectLeavesTheStripsOfVisibleScrollBarsOnly)
{
    CWorkingAreaWnd area(0, 0);
    RECT rect{0, 0, 400, 300};
    area.SetScrollBarsVisible(false);
    // A dimension row alone takes nothing: while the scroll bars are hidden, the rectangle has to
    // stay whole.
    area.SetDimensionRowPresent(true);
    area.GetLayoutRect(rect);
    EXPECT_EQ(rect.right, 400);
    EXPECT_EQ(rect.bottom, 300);

    area.SetScrollBarsVisible(true);
    area.SetDimensionRowPresent(false);
    // GetLayoutRect shrinks the rectangle it is given, so each round starts with a fresh one.
    rect = RECT{0, 0, 400, 300};
    area.GetLayoutRect(rect);
    // The strip's width comes from the system, so the test only bounds it: more than 0 and less
    // than 20 pixels.
    EXPECT_LT(rect.right, 400);
    EXPECT_GT(rect.right, 380);
    // Without a dimension row there is no strip at the bottom, even while the scroll bars are
    // visible.
    EXPECT_EQ(rect.bottom, 300);

    area.SetDimensionRowPresent(true);
    rect = RECT{0, 0, 400, 300};
    area.GetLayoutRect(rect);
    EXPECT_LT(rect.bottom, 300);
    EXPECT_GT(rect.bottom, 280);
}

// --- Palette sides ---------------------------------------------------------------------------------

struct PaletteSideCase {
    const char* name;
    bool palettesOn;
    // 1 is right, 2 bottom, 3 left and 4 top. Any other value names no side, and the palette is
    // parked.
    int align;
    // Both boxes are in the area's client coordinates, for an area of 300 by 200.
    PlacementBox pane;
    PlacementBox palette;
};

class PaletteSideTest : public PlacementFixture, public ::testing::WithParamInterface<PaletteSideCase> {};

TEST_P(PaletteSideTest, CutsThePaletteOffTheSideItsAlignmentNames)
{
    const PaletteSideCase& c = GetParam();
    // Stored before the area is made, because a palette reads its side when it is created and
    // would not notice a later change.
    PlacementPaletteSetting align(L"Align", c.align);
    PlacementPaletteSetting shown(L"ShowColorPalette", c.palettesOn ? 1 : 0);
    CWorkingAreaWnd& area = MakeArea(300, 200);
    const std::vector<CMultipleViewPane*> panes = Panes();
    if (panes.empty() || area.GetColorPalette(panes.front(), false) == nullptr)
        FAIL() << "the working area made no pane with a palette";
    IColorPaletteView* palette = area.GetColorPalette(panes.front(), false);
    // Makes sure that the palette took the side of this case, so a wrong box below is a fault of
    // the placement and not of the setting.
    ASSERT_EQ(palette->GetAlign(), c.align);

    area.RecalcLayout(false, false, true);

    EXPECT_EQ(PlacementBoxOf(*panes.front()), c.pane);
    EXPECT_EQ(PlacementBoxOf(palette->GetWnd()), c.palette);
}

// Pane and palette share the area without a gap or an overlap: at the left the palette takes 0 to
// 17 and the pane 17 to 300. A parked palette lies wholly outside, from -100 to -50, and the pane
// then gets the full 300 by 200.
INSTANTIATE_TEST_SUITE_P(Placement, PaletteSideTest,
                         ::testing::Values(
                             // 300 / 20 = 15 columns of palette plus 2; 200 / 20 = 10 rows plus 2.
                             PaletteSideCase{"Right", true, 1, {0, 0, 283, 200}, {283, 0, 17, 200}},
                             PaletteSideCase{"Bottom", true, 2, {0, 0, 300, 188}, {0, 188, 300, 12}},
                             PaletteSideCase{"Left", true, 3, {17, 0, 283, 200}, {0, 0, 17, 200}},
                             PaletteSideCase{"Top", true, 4, {0, 12, 300, 188}, {0, 0, 300, 12}},
                             PaletteSideCase{"AlignZeroParked", true, 0, {0, 0, 300, 200}, {-100, -100, 50, 50}},
                             PaletteSideCase{"AlignFiveParked", true, 5, {0, 0, 300, 200}, {-100, -100, 50, 50}},
                             PaletteSideCase{"PalettesOffParked", false, 1, {0, 0, 300, 200}, {-100, -100, 50, 50}}),
                         [](const ::testing::TestParamInfo<PaletteSideCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

// --- The maximised pane ----------------------------------------------------------------------------

TEST_F(PlacementFixture, MaximisedPaneInANarrowAreaGetsNoNegativeWidth)
{
    CWorkingAreaWnd& area = MakeArea(8, 30);
    if (!MakeTwoPanes())
        FAIL() << "the working area made no panes";
    std::vector<CMultipleViewPane*> panes = Panes();
    ASSERT_EQ(panes.size(), 2U);
    // Clears the first pane's selection, since maximising picks the pane that has one and the
    // second pane is wanted.
    panes[0]->SelectView(-1);
    if (!panes[1]->SetGrid(1, 1) || !panes[1]->SelectView(0))
        FAIL() << "the pane's grid or selection failed";

    area.MaximizeSelectedPane();

    EXPECT_EQ(area.GetMaximizedPaneId(), 2);
    // The margin is at most half of the 8 pixels on each side: x 4, width 0; 5 from top and bottom.
    EXPECT_EQ(PlacementBoxOf(*panes[1]), (PlacementBox{4, 5, 0, 20}));
    // The other pane is moved away, not hidden: from -200 with a size of 100 it ends at -100,
    // outside the area.
    EXPECT_EQ(PlacementBoxOf(*panes[0]), (PlacementBox{-200, -200, 100, 100}));
}

TEST_F(PlacementFixture, MaximiseWithoutASelectedViewChangesNothing)
{
    CWorkingAreaWnd& area = MakeArea(300, 200);
    if (!MakeTwoPanes())
        FAIL() << "the working area made no panes";
    std::vector<CMultipleViewPane*> panes = Panes();
    // Every pane is cleared, the first one included, so the area finds no pane to maximise.
    for (CMultipleViewPane* pane : panes)
        pane->SelectView(-1);
    // A position no placement gives, so that any re-layout shows.
    panes[0]->SetWindowPos(nullptr, 7, 7, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);

    area.MaximizeSelectedPane();

    EXPECT_FALSE(area.IsPaneMaximized());
    // The marker box is still there, so the call returned before any layout.
    EXPECT_EQ(PlacementBoxOf(*panes[0]), (PlacementBox{7, 7, 10, 10}));
}

TEST_F(PlacementFixture, RestoreWithoutAMaximisedPaneLaysNothingOut)
{
    CWorkingAreaWnd& area = MakeArea(300, 200);
    std::vector<CMultipleViewPane*> panes = Panes();
    if (panes.empty())
        FAIL() << "the working area made no panes";
    // A box that no layout gives. If restoring laid the area out regardless, the pane would be
    // back over the whole area.
    panes[0]->SetWindowPos(nullptr, 7, 7, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);

    area.RestoreMaximizedPane();

    EXPECT_FALSE(area.IsPaneMaximized());
    EXPECT_EQ(PlacementBoxOf(*panes[0]), (PlacementBox{7, 7, 10, 10}));
}

TEST_F(PlacementFixture, MaximiseAndRestorePutThePanesBackInTheirCells)
{
    CWorkingAreaWnd& area = MakeArea(301, 200);
    if (!MakeTwoPanes())
        FAIL() << "the working area made no panes";
    std::vector<CMultipleViewPane*> panes = Panes();
    panes[1]->SelectView(-1);
    if (!panes[0]->SetGrid(1, 1) || !panes[0]->SelectView(0))
        FAIL() << "the pane's grid or selection failed";
    // Puts both panes in their cells now, so that the boxes noted next are those of a finished
    // layout.
    area.RecalcLayout(false, false, true);
    const PlacementBox left = PlacementBoxOf(*panes[0]);
    const PlacementBox right = PlacementBoxOf(*panes[1]);

    area.MaximizeSelectedPane();
    // The margin is 5 on each side: 301 - 10 = 291 and 200 - 10 = 190. The size comes from the
    // area and not from the pane's cell.
    EXPECT_EQ(PlacementBoxOf(*panes[0]), (PlacementBox{5, 5, 291, 190}));
    EXPECT_EQ(PlacementBoxOf(*panes[1]), (PlacementBox{-200, -200, 100, 100}));

    area.RestoreMaximizedPane();
    EXPECT_FALSE(area.IsPaneMaximized());
    // The maximised pane shrinks back and the parked one returns, both to the exact boxes noted
    // before.
    EXPECT_EQ(PlacementBoxOf(*panes[0]), left);
    EXPECT_EQ(PlacementBoxOf(*panes[1]), right);
}

// A pane destroyed while maximised must not leave the others parked off the area.
TEST_F(PlacementFixture, DestroyingTheMaximisedPaneLeavesTheOthersInTheirCells)
{
    CWorkingAreaWnd& area = MakeArea(301, 200);
    if (!MakeTwoPanes())
        FAIL() << "the working area made no panes";
    std::vector<CMultipleViewPane*> panes = Panes();
    panes[0]->SelectView(-1);
    // The second pane gets the selection, so the one destroyed below is the maximised one while
    // the first is parked.
    if (!panes[1]->SetGrid(1, 1) || !panes[1]->SelectView(0))
        FAIL() << "the pane's grid or selection failed";
    area.RecalcLayout(false, false, true);
    const PlacementBox left = PlacementBoxOf(*panes[0]);
    area.MaximizeSelectedPane();
    ASSERT_EQ(area.GetMaximizedPaneId(), 2);

    area.DestroyPaneById(2);
    // The destruction need not place the others itself: this layout has to find no maximised pane
    // any more and bring the first one back.
    area.RecalcLayout(false, false, true);

    EXPECT_FALSE(area.IsPaneMaximized());
    // The first pane returns to its own cell and does not grow into the one the destroyed pane
    // left.
    EXPECT_EQ(PlacementBoxOf(*panes[0]), left);
    // A parked pane would end at -200 + 100 = -100, so a right edge above 0 shows that it is back
    // in view.
    EXPECT_GT(left.x + left.cx, 0);
}

// --- Parked panes ----------------------------------------------------------------------------------

TEST_F(PlacementFixture, AParkedPaneKeepsItsCellsWhereTheyAre)
{
    CWorkingAreaWnd& area = MakeArea(300, 200);
    // A pane of the test's own, not one from the area's list: it is placed only by the direct
    // calls below, and the test has to destroy its window.
    CMultipleViewPane pane(0, 0);
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &area, 7));
    if (!pane.SetGrid(1, 1) || pane.GetView(0) == nullptr)
        FAIL() << "the pane built no grid";
    CWnd* view = pane.GetView(0)->GetWnd();
    // Gives the cell's view a box that no layout would, so a later look tells whether the cells
    // were laid out in between.
    const auto markView = [view] { view->SetWindowPos(nullptr, 3, 3, 4, 4, SWP_NOZORDER | SWP_NOACTIVATE); };

    markView();
    // Nothing but the position outside the area marks the pane as parked here; the flags are the
    // same as in the next call, which shows it. The pane moves, its view does not.
    area.PlacePane(pane, -200, -200, 100, 100, false, false, false, true);
    EXPECT_EQ(PlacementBoxOf(pane), (PlacementBox{-200, -200, 100, 100}));
    EXPECT_EQ(PlacementBoxOf(*view), (PlacementBox{3, 3, 4, 4}));

    // Shown again, its cells are laid out anew.
    area.PlacePane(pane, 0, 0, 150, 120, false, false, false, true);
    EXPECT_EQ(PlacementBoxOf(pane), (PlacementBox{0, 0, 150, 120}));
    EXPECT_NE(PlacementBoxOf(*view), (PlacementBox{3, 3, 4, 4}));

    // Kept where it is, neither the pane nor its cells move.
    markView();
    // The second flag is what keeps the pane: the new position and size are ignored and the box of
    // the previous call remains.
    area.PlacePane(pane, 10, 10, 50, 50, false, true, false, true);
    EXPECT_EQ(PlacementBoxOf(pane), (PlacementBox{0, 0, 150, 120}));
    EXPECT_EQ(PlacementBoxOf(*view), (PlacementBox{3, 3, 4, 4}));
    // Closed here, while both the pane object and its parent window still exist.
    pane.DestroyWindow();
}

// A layout lays out the cells of every shown pane, also of one whose rectangle is unchanged:
// callers lay the area out again to have the views placed anew. Kept panes keep their cells.
TEST_F(PlacementFixture, ALayoutPlacesTheCellsOfPanesThatDidNotMove)
{
    CWorkingAreaWnd& area = MakeArea(300, 200);
    const std::vector<CMultipleViewPane*> panes = Panes();
    // A new pane already has a cell 0, so no grid has to be set first.
    if (panes.empty() || panes[0]->GetView(0) == nullptr)
        FAIL() << "the working area made no panes";
    area.RecalcLayout(false, false, true);
    const PlacementBox paneBox = PlacementBoxOf(*panes[0]);
    CWnd* view = panes[0]->GetView(0)->GetWnd();
    ASSERT_NE(view, nullptr);
    const PlacementBox placed = PlacementBoxOf(*view);
    // If the regular place happened to equal the marker box, the checks below could not tell a
    // layout from none.
    ASSERT_NE(placed, (PlacementBox{3, 3, 4, 4}));

    view->SetWindowPos(nullptr, 3, 3, 4, 4, SWP_NOZORDER | SWP_NOACTIVATE);
    area.RecalcLayout(false, false, true);
    // The pane has the same box before and after, so the view's return below cannot be due to a
    // change of the pane's size.
    EXPECT_EQ(PlacementBoxOf(*panes[0]), paneBox);
    EXPECT_EQ(PlacementBoxOf(*view), placed);

    view->SetWindowPos(nullptr, 3, 3, 4, 4, SWP_NOZORDER | SWP_NOACTIVATE);
    // The first argument keeps the panes as they are, so the view stays at the marker box this
    // time.
    area.RecalcLayout(true, false, true);
    EXPECT_EQ(PlacementBoxOf(*view), (PlacementBox{3, 3, 4, 4}));
}

// --- Relative rectangles ---------------------------------------------------------------------------

TEST_F(PlacementFixture, RelativePaneRectsFollowTheSplitsAndIgnoreTheSplitterWidth)
{
    CWorkingAreaWnd& area = MakeArea(300, 200);
    if (!MakeTwoPanes())
        FAIL() << "the working area made no panes";
    // Filled with three entries beforehand: two afterwards show that the list is emptied before it
    // is filled.
    std::vector<CWorkingAreaWnd::RelativePaneRect> rects(3);

    area.GetRelativePaneRects(rects);

    ASSERT_EQ(rects.size(), 2U);
    const std::vector<CMultipleViewPane*> panes = Panes();
    EXPECT_EQ(rects[0].pane, panes[0]);
    EXPECT_DOUBLE_EQ(rects[0].left, 0.0);
    // The boxes are fractions of the whole area. The first ends at 0.5, exactly where the second
    // begins, although on screen a splitter lies between them.
    EXPECT_DOUBLE_EQ(rects[0].right, 0.5);
    EXPECT_EQ(rects[1].pane, panes[1]);
    EXPECT_DOUBLE_EQ(rects[1].left, 0.5);
    EXPECT_DOUBLE_EQ(rects[1].right, 1.0);
    EXPECT_DOUBLE_EQ(rects[1].top, 0.0);
    EXPECT_DOUBLE_EQ(rects[1].bottom, 1.0);
}

TEST_F(PlacementFixture, RelativePaneRectsOfALeafWithoutPaneCarryNoPane)
{
    CWorkingAreaWnd area(0, 0);
    // The leaf names id 41, for which no pane was made, and -1 asks for a new node. SetLeafNode
    // takes the id without looking for the pane.
    const std::int32_t leaf = area.SetLeafNode(41, -1);
    if (leaf == -1 || !area.HasNode(leaf))
        FAIL() << "the working area built no tree";
    area.SetRootNodeId(leaf);
    std::vector<CWorkingAreaWnd::RelativePaneRect> rects;

    area.GetRelativePaneRects(rects);

    // The leaf still gets its entry, so a caller has to expect a null pane in the list.
    ASSERT_EQ(rects.size(), 1U);
    EXPECT_EQ(rects[0].pane, nullptr);
    EXPECT_EQ(area.FindPane(41), nullptr);
}

}
