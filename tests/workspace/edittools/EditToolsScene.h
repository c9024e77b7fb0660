#pragma once
// A working area in a frame on the headless screen (the splitters' scene) with the layout tree
// written out as text, so that a test compares whole trees: a split node as
// "S(columns|rows)[cells row by row]", a leaf as "P<columns>x<rows>" of its pane's grid, a leaf
// without a pane as "E" and a missing cell as "-".
#include "tests/workspace/splitters/SplitterScene.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <cstdio>
#include <string>
#include <vector>

namespace edittoolstest {

inline std::string SplitsText(const std::vector<double>& splits)
{
    std::string text;
    for (const double split : splits) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", split);
        text += (text.empty() ? "" : ",") + std::string(number);
    }
    return text;
}

inline std::string DescribeNode(const CWorkingAreaWnd& area, std::int32_t id)
{
    if (!area.HasNode(id))
        return "-";
    const CWorkingAreaWnd::LayoutNode& node = area.GetNode(id);
    if (node.cells.empty()) {
        const CMultipleViewPane* pane = area.FindPane(node.paneId);
        if (pane == nullptr)
            return "E";
        return "P" + std::to_string(pane->GetColumns()) + "x" + std::to_string(pane->GetRows());
    }
    std::string text = "S(" + SplitsText(node.columnSplits) + "|" + SplitsText(node.rowSplits) + ")[";
    bool first = true;
    for (const std::vector<std::int32_t>& row : node.cells) {
        for (const std::int32_t cell : row) {
            text += (first ? "" : " ") + DescribeNode(area, cell);
            first = false;
        }
    }
    return text + "]";
}

inline std::string DescribeTree(const CWorkingAreaWnd& area)
{
    return DescribeNode(area, area.GetRootNodeId());
}

// The panes the tree reaches, in layout order.
inline std::vector<CMultipleViewPane*> TreePanes(const CWorkingAreaWnd& area)
{
    std::vector<CMultipleViewPane*> panes;
    area.GetPanesInLayoutOrder(panes);
    return panes;
}

class EditToolsScene : public splittertest::SplitterScene {
protected:
    // A root split node with the area's own pane in its first cell and a new pane in every
    // other cell.
    void MakeGrid(const std::vector<double>& columns, const std::vector<double>& rows)
    {
        const std::int32_t root = Area().SetSplitNode(columns, rows, -1);
        const std::vector<std::vector<std::int32_t>> cells = Area().GetNode(root).cells;
        bool first = true;
        for (const std::vector<std::int32_t>& row : cells) {
            for (const std::int32_t cell : row) {
                if (first) {
                    Area().AttachLeafNode(1, cell);
                    first = false;
                    continue;
                }
                CMultipleViewPane* pane = nullptr;
                ASSERT_NE(Area().SetLeafNode(Area().CreatePane(pane), cell), -1);
                ASSERT_NE(pane, nullptr);
            }
        }
        Area().SetRootNodeId(root);
        Area().RecalcLayout(false, false, true);
    }
    // The pane the area made for itself, and the leaf that holds it.
    CMultipleViewPane* OwnPane() const { return Area().FindPane(1); }
    std::int32_t PaneCount() const
    {
        std::vector<CMultipleViewPane*> panes;
        Area().GetPanes(panes);
        return static_cast<std::int32_t>(panes.size());
    }
};

}
