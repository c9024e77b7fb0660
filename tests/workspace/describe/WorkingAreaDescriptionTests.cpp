// The working area as an automation client reads it over the channel: its layout tree in screen
// coordinates (splitter rectangles, leaf numbers, pane handles, the selected and the maximised
// pane), its selected state, and its accessible children, the edge controls that exist, then
// each pane and its palette; and the requests it refuses.
#include "platform/mfc/core/CRect.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "tests/workspace/describe/DescribeChannel.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Palettes shown or hidden for one test.
class DescribePaletteSetting {
public:
    // The cache is reset after the write, so the area reads the new value even if it has asked for
    // the setting before.
    explicit DescribePaletteSetting(bool shown)
    {
        Profile::WriteInt(kKey, L"ShowColorPalette", shown ? 1 : 0);
        Settings::ResetCache();
    }
    // Removes the value instead of writing an opposite one, so later tests find nothing stored
    // under this name.
    ~DescribePaletteSetting()
    {
        Profile::DeleteValue(kKey, L"ShowColorPalette");
        Settings::ResetCache();
    }
    DescribePaletteSetting(const DescribePaletteSetting&) = delete;
    DescribePaletteSetting& operator=(const DescribePaletteSetting&) = delete;

private:
    static constexpr const wchar_t* kKey = L"Settings\\WorkingArea\\ColorPalette";
};

// The area here is a real window on a headless screen. Tests build a layout, ask for its
// description over the channel and compare it with the rectangles and handles of the windows
// themselves.
class WorkingAreaDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the screen has to be in place before windows are made on it, the view
        // services before the area creates its panes, and the area before a client can ask about
        // it.
        m_screen = qvtest::UseHeadlessScreen();
        workspacetest::UseWorkspaceNeighbours(std::make_shared<describetest::DescribedViewServices>(m_journal));
        // The width of 400 is used again as the expected length of the row splitter.
        m_area = std::make_unique<workspacetest::WorkingAreaWindow<>>(RECT{0, 0, 400, 300});
        ASSERT_TRUE(m_area->created);
        (*m_area)->SetScrollBarsVisible(false);
        m_channel = std::make_unique<describetest::DescribeChannel>();
        ASSERT_TRUE(m_channel->started);
    }
    void TearDown() override
    {
        // Undone in reverse: the channel stops before the window it asks is destroyed, and
        // messages left in the queue are handled while the view services are still installed.
        // Those write to m_journal, a member of the fixture, so they are taken out before it goes.
        m_channel.reset();
        m_area.reset();
        qvtest::DrainQueue();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // The first star follows the unique_ptr, the second goes from the test's holder to the area
    // window itself.
    CWorkingAreaWnd& Area() const { return **m_area; }
    HWND AreaWindow() const { return Area().GetSafeHwnd(); }

    // The tree becomes one node of `columns` x `rows` leaves, each a new pane with one view; the
    // panes come back in layout order.
    std::vector<CMultipleViewPane*> LayOutGrid(int columns, int rows)
    {
        // Splits are fractions of the whole, one fewer than there are columns: three columns give
        // 1/3 and 2/3, a single column gives none.
        std::vector<double> columnSplits;
        std::vector<double> rowSplits;
        for (int i = 1; i < columns; ++i)
            columnSplits.push_back(static_cast<double>(i) / columns);
        for (int i = 1; i < rows; ++i)
            rowSplits.push_back(static_cast<double>(i) / rows);
        std::vector<CMultipleViewPane*> panes;
        std::vector<std::int32_t> ids;
        for (int i = 0; i < columns * rows; ++i) {
            const auto made = m_area->AddPane();
            // The fatal form of the check cannot be used in a function that returns a value, so a
            // missing pane is recorded and the loop goes on.
            EXPECT_NE(made.pane, nullptr);
            panes.push_back(made.pane);
            ids.push_back(made.id);
        }
        const std::int32_t split = Area().SetSplitNode(columnSplits, rowSplits, -1);
        // This is a copy of the node's cells, so it stays usable while SetLeafNode changes the
        // tree.
        const auto cells = Area().GetNode(split).cells;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                Area().SetLeafNode(ids[static_cast<std::size_t>(row * columns + column)], cells[row][column]);
        }
        // The new node becomes the root only after its leaves are in place. In the grid of 2 by 2,
        // row 1, column 0 holds pane 1 * 2 + 0 = 2, which is the order the tests expect for
        // segmentIndex.
        Area().SetRootNodeId(split);
        for (CMultipleViewPane* pane : panes)
            pane->SetGrid(1, 1);
        // Gives the panes their places on the screen; tests that compare rectangles rely on it.
        Area().RecalcLayout(false, false, false);
        return panes;
    }

    // Text that does not parse is recorded as a failure with the parser's message, and the caller
    // carries on with whatever value was read.
    static Json::Value Parsed(const std::string& text)
    {
        Json::Value value;
        std::istringstream in(text);
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors;
        return value;
    }
    static CRect ScreenRectOf(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }

    // Declared first and so destroyed last, after the area whose views write to it.
    workspacetest::CellViewJournal m_journal;
    std::shared_ptr<platform::DisplayHeadless> m_screen;
    std::unique_ptr<workspacetest::WorkingAreaWindow<>> m_area;
    std::unique_ptr<describetest::DescribeChannel> m_channel;
};

TEST_F(WorkingAreaDescription, OneSelectedPaneIsTheWholeLayout)
{
    // The area already has a pane with id 1 when it is created, so no layout has to be built here.
    CMultipleViewPane* pane = Area().FindPane(1);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->SetGrid(1, 1));
    ASSERT_TRUE(pane->SelectView(0));
    const std::string handle = describetest::HandleText(pane->GetSafeHwnd());
    // viewSelected appears twice, once in the leaf that holds the selected pane and once for the
    // area as a whole. As the text is compared whole, neither may be missing.
    EXPECT_EQ(m_channel->Description(AreaWindow()), "{\"layout\":{\"segmentHandle\":" + handle +
                                                        ",\"segmentIndex\":0,\"viewSelected\":true},"
                                                        "\"viewSelected\":true}\n");

    // Maximised, the leaf and the area say so too.
    Area().MaximizeSelectedPane();
    ASSERT_TRUE(Area().IsPaneMaximized());
    EXPECT_EQ(m_channel->Description(AreaWindow()),
              "{\"layout\":{\"segmentHandle\":" + handle +
                  ",\"segmentIndex\":0,\"viewMaximized\":true,\"viewSelected\":true},"
                  "\"viewMaximized\":true,\"viewSelected\":true}\n");
}

TEST_F(WorkingAreaDescription, AnEmptyRootIsNoLayout)
{
    // With its panes reset the area has an empty root. The layout key stays, with null as its
    // value, while the selected and maximised keys are left out.
    Area().ResetPanes(false);
    EXPECT_EQ(m_channel->Description(AreaWindow()), "{\"layout\":null}\n");
    // A root that is no node of the tree at all reads the same.
    Area().SetRootNodeId(12345);
    EXPECT_EQ(m_channel->Description(AreaWindow()), "{\"layout\":null}\n");
}

TEST_F(WorkingAreaDescription, TwoColumnsHaveOneSplitterExactlyInTheGap)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(2, 1);
    ASSERT_EQ(panes.size(), 2u);
    const Json::Value state = Parsed(m_channel->Description(AreaWindow()));
    const Json::Value& layout = state["layout"];
    ASSERT_EQ(layout["horizSplits"].size(), 1u);
    // A direction without splitters has no key at all, not an empty list, and the same goes for a
    // selection that does not exist.
    EXPECT_FALSE(layout.isMember("vertSplits"));
    EXPECT_FALSE(state.isMember("viewSelected"));
    const Json::Value& split = layout["horizSplits"][0];
    EXPECT_DOUBLE_EQ(split["pos"].asDouble(), 0.5);

    // Between the right edge of the left pane and the left edge of the right one, over the whole
    // height of the area, in screen coordinates.
    const CRect left = ScreenRectOf(*panes[0]);
    const CRect right = ScreenRectOf(*panes[1]);
    CRect area;
    // The description uses screen coordinates, so the client rectangle has to be converted before
    // the two can be compared.
    Area().GetClientRect(&area);
    Area().ClientToScreen(&area);
    const Json::Value& rect = split["rect"];
    // A rectangle's right edge lies just outside it, so the splitter's left equals the left pane's
    // right with no gap and no overlap.
    EXPECT_EQ(rect["left"].asInt(), left.right);
    EXPECT_EQ(rect["right"].asInt(), right.left);
    EXPECT_EQ(rect["right"].asInt() - rect["left"].asInt(), static_cast<int>(Area().GetSplitterWidth()));
    EXPECT_EQ(rect["top"].asInt(), area.top);
    EXPECT_EQ(rect["bottom"].asInt(), area.bottom);
    // Makes sure that there is a gap at all; two panes that touched would otherwise satisfy the
    // edge checks with an empty splitter.
    EXPECT_GT(right.left, left.right);

    ASSERT_EQ(layout["rows"].size(), 1u);
    ASSERT_EQ(layout["rows"][0]["columns"].size(), 2u);
    // JSON carries the window handle as a number, so the real handle is turned into an integer for
    // the comparison.
    EXPECT_EQ(layout["rows"][0]["columns"][1]["segmentHandle"].asInt64(),
              reinterpret_cast<std::intptr_t>(panes[1]->GetSafeHwnd()));
}

TEST_F(WorkingAreaDescription, AMirroredAreaStillReadsFromLeftToRight)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(2, 1);
    const Json::Value before = Parsed(m_channel->Description(AreaWindow()))["layout"]["horizSplits"][0]["rect"];
    // In a mirrored window client x grows to the left. Converting a rectangle's corners one by one
    // therefore swaps them on the screen, and left would end up greater than right.
    Area().ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    ASSERT_NE(Area().GetExStyle() & WS_EX_LAYOUTRTL, 0u);
    const Json::Value mirrored = Parsed(m_channel->Description(AreaWindow()))["layout"]["horizSplits"][0]["rect"];
    EXPECT_LT(mirrored["left"].asInt(), mirrored["right"].asInt());
    // Comparing the written JSON covers all four edges at once. Mirroring the window must not move
    // or turn the described rectangle.
    EXPECT_EQ(platform::WriteJson(mirrored), platform::WriteJson(before));
}

TEST_F(WorkingAreaDescription, AGridNumbersItsLeavesRowByRow)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(2, 2);
    ASSERT_EQ(panes.size(), 4u);
    // Selecting in the last pane makes leaf 3 the one place where viewSelected may appear.
    ASSERT_TRUE(panes[3]->SelectView(0));
    const Json::Value layout = Parsed(m_channel->Description(AreaWindow()))["layout"];
    ASSERT_EQ(layout["vertSplits"].size(), 1u);
    // The row splitter spans the node's width, between the first and the second row.
    const Json::Value& rowRect = layout["vertSplits"][0]["rect"];
    // Panes 0 and 2 are the first in their rows, so the gap between them is the one between the
    // rows.
    EXPECT_EQ(rowRect["top"].asInt(), ScreenRectOf(*panes[0]).bottom);
    EXPECT_EQ(rowRect["bottom"].asInt(), ScreenRectOf(*panes[2]).top);
    EXPECT_EQ(rowRect["right"].asInt() - rowRect["left"].asInt(), 400);

    // The expected number is row * 2 + column: row 1, column 0 gives 2.
    const struct {
        int row;
        int column;
        int index;
    } leaves[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}};
    for (const auto& leaf : leaves) {
        SCOPED_TRACE(leaf.index);
        const Json::Value& node = layout["rows"][leaf.row]["columns"][leaf.column];
        EXPECT_EQ(node["segmentIndex"].asInt(), leaf.index);
        EXPECT_EQ(node["segmentHandle"].asInt64(),
                  reinterpret_cast<std::intptr_t>(panes[static_cast<std::size_t>(leaf.index)]->GetSafeHwnd()));
        // The key is absent from leaves that are not selected; it is not written as false.
        EXPECT_EQ(node.isMember("viewSelected"), leaf.index == 3);
    }
}

TEST_F(WorkingAreaDescription, AnEmptyCellTakesANumberButNoObject)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(3, 1);
    // The middle leaf loses its pane: its cell stays, empty.
    const std::int32_t root = Area().GetRootNodeId();
    // The node has a single row, so cells[0][1] is the second of its three columns.
    const std::int32_t middle = Area().GetNode(root).cells[0][1];
    Area().SetEmptyNode(middle);
    const Json::Value columns = Parsed(m_channel->Description(AreaWindow()))["layout"]["rows"][0]["columns"];
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0]["segmentIndex"].asInt(), 0);
    // The empty cell keeps its place as null, and the pane after it is still number 2, not 1. A
    // client can thus match a number to a position in the grid.
    EXPECT_TRUE(columns[1].isNull());
    EXPECT_EQ(columns[2]["segmentIndex"].asInt(), 2);
}

TEST_F(WorkingAreaDescription, TheSelectedStateFollowsTheDescription)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(2, 1);
    const auto selectedBit = [this] {
        const Json::Value reply = m_channel->Ask(AreaWindow(), "get_accState");
        EXPECT_EQ(reply["hr"].asInt(), S_OK);
        return (reply["variant"]["value"].asInt() & STATE_SYSTEM_SELECTED) != 0;
    };
    const auto describedSelected = [this] {
        return Parsed(m_channel->Description(AreaWindow())).isMember("viewSelected");
    };
    EXPECT_FALSE(selectedBit());
    EXPECT_FALSE(describedSelected());
    // A selection in either pane is enough for the area to count as selected; here it is the
    // second one.
    ASSERT_TRUE(panes[1]->SelectView(0));
    EXPECT_TRUE(selectedBit());
    EXPECT_TRUE(describedSelected());
    // Passing -1 clears the selection, and the state and the description must both drop it again.
    ASSERT_TRUE(panes[1]->SelectView(-1));
    EXPECT_FALSE(selectedBit());
    EXPECT_FALSE(describedSelected());
}

TEST_F(WorkingAreaDescription, ThePanesAndTheirPalettesAreTheChildrenInLayoutOrder)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(3, 1);
    // No edge control exists here: the children are the three panes, each with its palette,
    // which answers only while palettes are shown.
    int controls = 0;
    // The controls are counted, not assumed, because every child id below is shifted by their
    // number.
    for (int i = 0; i < CWorkingAreaWnd::kEdgeControlCount; ++i)
        controls += Area().GetEdgeControl(i) != nullptr ? 1 : 0;
    for (const bool palettesShown : {false, true}) {
        SCOPED_TRACE(palettesShown ? "palettes shown" : "palettes hidden");
        // Lives for one round of the loop, so the stored value is removed again before the next
        // round writes its own.
        const DescribePaletteSetting shown(palettesShown);
        // Three panes with a palette each make six children. The count is the same with palettes
        // hidden, so a pane's id does not depend on that setting.
        EXPECT_EQ(m_channel->Ask(AreaWindow(), "get_accChildCount")["count"].asInt(), controls + 6);
        for (std::size_t i = 0; i < panes.size(); ++i) {
            SCOPED_TRACE(i);
            // A pane and its palette take two ids in a row, starting at 1. With no controls the
            // panes are 1, 3 and 5; with six controls they are 7, 9 and 11.
            const int paneChild = controls + 2 * static_cast<int>(i) + 1;
            const Json::Value pane = m_channel->Ask(AreaWindow(), "get_accChild", paneChild);
            EXPECT_EQ(pane["hr"].asInt(), S_OK);
            EXPECT_EQ(pane["variant"]["hwnd"].asUInt64(), reinterpret_cast<UINT_PTR>(panes[i]->GetSafeHwnd()));
            // The pane's description is the pane's own.
            EXPECT_EQ(m_channel->Description(AreaWindow(), paneChild), m_channel->Description(panes[i]->GetSafeHwnd()));

            // The palette object is there even when palettes are hidden, so the refusal below is
            // due to the setting and not to a missing palette.
            IColorPaletteView* palette = Area().GetColorPalette(panes[i], false);
            ASSERT_NE(palette, nullptr);
            const Json::Value paletteChild = m_channel->Ask(AreaWindow(), "get_accChild", paneChild + 1);
            if (palettesShown) {
                EXPECT_EQ(paletteChild["hr"].asInt(), S_OK);
                EXPECT_EQ(paletteChild["variant"]["hwnd"].asUInt64(),
                          reinterpret_cast<UINT_PTR>(palette->GetWnd().GetSafeHwnd()));
            } else {
                EXPECT_EQ(paletteChild["hr"].asInt(), E_INVALIDARG);
            }
        }
    }
}

TEST_F(WorkingAreaDescription, SixControlsAndThreePanesMakeTwelveChildren)
{
    const std::vector<CMultipleViewPane*> panes = LayOutGrid(3, 1);
    const DescribePaletteSetting shown(true);
    for (int i = 0; i < CWorkingAreaWnd::kEdgeControlCount; ++i)
        ASSERT_NE(Area().GetEdgeControl(i), nullptr) << i;
    // Six controls and two children for each of the three panes: 6 + 3 * 2 = 12.
    EXPECT_EQ(m_channel->Ask(AreaWindow(), "get_accChildCount")["count"].asInt(), 12);
    // The controls come first, in their own order, each answering as its window.
    for (int i = 0; i < CWorkingAreaWnd::kEdgeControlCount; ++i) {
        SCOPED_TRACE(i);
        // Ids count from 1, so control i answers to i + 1 and the controls take the ids 1 to 6.
        const Json::Value control = m_channel->Ask(AreaWindow(), "get_accChild", i + 1);
        EXPECT_EQ(control["hr"].asInt(), S_OK);
        EXPECT_EQ(control["variant"]["hwnd"].asUInt64(),
                  reinterpret_cast<UINT_PTR>(Area().GetEdgeControl(i)->GetSafeHwnd()));
    }
    // A control's description is its own: the row target button names its target.
    EXPECT_EQ(m_channel->Description(AreaWindow(), 4), "BASE");
    // Index 6 is the first pane in layout order, 7 its palette.
    EXPECT_EQ(Area().GetAccessibleChild(6), panes[0]);
    // Over the channel the same palette has id 8, one more than its index of 7.
    const Json::Value palette = m_channel->Ask(AreaWindow(), "get_accChild", 8);
    EXPECT_EQ(palette["hr"].asInt(), S_OK);
    EXPECT_EQ(palette["variant"]["hwnd"].asUInt64(),
              reinterpret_cast<UINT_PTR>(Area().GetColorPalette(panes[0], true)->GetWnd().GetSafeHwnd()));
    // Indexes run from 0 to 11, so 12 is the first without a child.
    EXPECT_EQ(Area().GetAccessibleChild(12), nullptr);
}

TEST_F(WorkingAreaDescription, RequestsWithoutAnswerPlaceOrOfOtherKindsAreRefused)
{
    LayOutGrid(2, 1);
    // Asked from the area instead of written down, so the ids just past the end stay right however
    // many edge controls there are.
    const LONG count = Area().GetAccessibleChildCount();
    BSTR description = nullptr;
    // Since ids start at 1, count is the last valid one and count + 1 the first to be refused.
    std::vector<describetest::RefusedRequest> cases = describetest::AskRefusedRequests(Area(), count + 1, description);
    // Asked of the area in addition to the shared requests, and added to the same list so that it
    // is checked in the same way.
    cases.push_back({"a parent without its pointer", Area().get_accParent(nullptr)});
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.result, E_INVALIDARG);
    }
    EXPECT_EQ(description, nullptr);
    EXPECT_EQ(Area().GetAccessibleChild(-1), nullptr);
    // Here the index starts at 0, so count itself is already past the last child.
    EXPECT_EQ(Area().GetAccessibleChild(count), nullptr);
}

}
