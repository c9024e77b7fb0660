// A pane as an automation client reads it over the channel: its grid, handle, selected and
// maximised cell in key order, the selected state that goes with them, the views of its cells
// as its children, and the requests it refuses.
#include "platform/mfc/core/CRect.h"
#include "tests/workspace/WindowCellViews.h"
#include "tests/workspace/describe/DescribeChannel.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test gets a fresh pane of 400 by 300 and a channel of its own. The tests change the pane
// directly through m_pane and read the outcome back through m_channel.
class PaneDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The view services go in before the pane is made, so the cells are filled from them from
        // the start. A failed assertion in SetUp skips the test body, so tests may use m_pane and
        // m_channel unchecked.
        workspacetest::UseWorkspaceNeighbours(std::make_shared<describetest::DescribedViewServices>(m_host.journal));
        m_pane = m_host.MakePane(0, 0, 400, 300);
        ASSERT_NE(m_pane, nullptr);
        m_channel = std::make_unique<describetest::DescribeChannel>();
        ASSERT_TRUE(m_channel->started);
    }
    void TearDown() override { m_channel.reset(); }

    HWND PaneWindow() const { return m_pane->GetSafeHwnd(); }
    std::string Handle() const { return describetest::HandleText(PaneWindow()); }

    workspacetest::PaneHost m_host;
    CMultipleViewPane* m_pane = nullptr;
    std::unique_ptr<describetest::DescribeChannel> m_channel;
};

TEST_F(PaneDescription, ARegularGridWithASelectedCellDescribesItselfInKeyOrder)
{
    ASSERT_TRUE(m_pane->SetGrid(2, 2));
    ASSERT_TRUE(m_pane->SelectView(1));
    // The whole text is compared, so key order, the unquoted handle and the closing newline all
    // count. Selecting cell 1 gives "viewSelected":1, the cell's zero-based index.
    EXPECT_EQ(m_channel->Description(PaneWindow()), "{\"gridColumns\":2,\"gridRows\":2,\"gridType\":\"REGULAR\","
                                                    "\"segmentHandle\":" +
                                                        Handle() + ",\"viewSelected\":1}\n");
}

TEST_F(PaneDescription, EachGridTypeHasItsNameAndEveryOtherValueIsRegular)
{
    const struct {
        std::int32_t type;
        const char* name;
    } types[] = {
        {CMultipleViewPane::LEFT_VIEWS, "LEFT_VIEWS"}, {CMultipleViewPane::RIGHT_VIEWS, "RIGHT_VIEWS"},
        {CMultipleViewPane::TOP_VIEWS, "TOP_VIEWS"},   {CMultipleViewPane::BOTTOM_VIEWS, "BOTTOM_VIEWS"},
        {CMultipleViewPane::REGULAR, "REGULAR"},       {7, "REGULAR"},
    };
    for (const auto& row : types) {
        SCOPED_TRACE(row.type);
        // No cell is selected here, so viewSelected is left out altogether. The last row, 7, is
        // none of the named constants and must still build a grid and read as REGULAR.
        ASSERT_TRUE(m_pane->BuildGrid(3, 1, row.type));
        EXPECT_EQ(m_channel->Description(PaneWindow()),
                  std::string("{\"gridColumns\":3,\"gridRows\":1,\"gridType\":\"") + row.name +
                      "\",\"segmentHandle\":" + Handle() + "}\n");
    }
    // Type 7 gives the cells no rectangles at all.
    CRect cell(1, 1, 1, 1);
    m_pane->GetCellRect(cell, 0, 0, 1, 1, 3, 1, 7);
    EXPECT_TRUE(cell.IsRectEmpty());
}

TEST_F(PaneDescription, TheSelectedStateFollowsTheDescription)
{
    ASSERT_TRUE(m_pane->SetGrid(2, 1));
    const auto selectedBit = [this] {
        const Json::Value reply = m_channel->Ask(PaneWindow(), "get_accState");
        EXPECT_EQ(reply["hr"].asInt(), S_OK);
        // Other state bits may be set as well, so just the selected bit is picked out.
        return (reply["variant"]["value"].asInt() & STATE_SYSTEM_SELECTED) != 0;
    };
    const auto describedSelected = [this] {
        return m_channel->Description(PaneWindow()).find("\"viewSelected\"") != std::string::npos;
    };
    // Starting and ending at -1 covers both setting and clearing the selection. Cell 0 is in the
    // list because a plain test for non-zero would take it for no selection.
    for (const int cell : {-1, 0, 1, -1}) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(m_pane->SelectView(cell));
        EXPECT_EQ(selectedBit(), cell != -1);
        EXPECT_EQ(describedSelected(), cell != -1);
    }
}

TEST_F(PaneDescription, TheCellsViewsAreTheChildrenAndDescribeThemselves)
{
    ASSERT_TRUE(m_pane->SetGrid(3, 1));
    EXPECT_EQ(m_channel->Ask(PaneWindow(), "get_accChildCount")["count"].asInt(), 3);
    for (int child = 1; child <= 3; ++child) {
        SCOPED_TRACE(child);
        // Child ids count from 1 and cells from 0, so child 3 is the view in cell 2.
        const auto* view = dynamic_cast<workspacetest::WindowCellView*>(m_pane->GetView(child - 1));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(m_channel->Description(PaneWindow(), child), "view " + std::to_string(view->number));
        EXPECT_EQ(m_channel->Ask(PaneWindow(), "get_accName", child)["text"].asString(), "View");
    }
    // Past the cells there is no child to describe.
    EXPECT_EQ(m_channel->Ask(PaneWindow(), "get_accDescription", 4)["hr"].asInt(), E_INVALIDARG);
}

TEST_F(PaneDescription, RequestsWithoutAnswerPlaceOrOfOtherKindsAreRefused)
{
    ASSERT_TRUE(m_pane->SetGrid(2, 1));
    BSTR description = nullptr;
    // With two cells the valid child ids are 1 and 2, so 3 is the first one past the end. All
    // requests share one description pointer, which must still be null afterwards.
    for (const auto& row : describetest::AskRefusedRequests(*m_pane, 3, description)) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.result, E_INVALIDARG);
    }
    EXPECT_EQ(description, nullptr);
    // GetAccessibleChild counts from 0, unlike the ids sent over the channel: 0 and 1 exist here,
    // and -1 and 2 lie just outside.
    EXPECT_EQ(m_pane->GetAccessibleChild(-1), nullptr);
    EXPECT_EQ(m_pane->GetAccessibleChild(2), nullptr);
}

}
