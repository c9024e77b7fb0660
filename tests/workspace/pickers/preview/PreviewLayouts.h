#pragma once
// Layouts for the preview tests, built record by record: screens of given monitor places and
// sides, leaves with a grid of views, splits of given edges; and a preview whose protected
// steps a test can reach.
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutPreview.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace previewtest {

// A leaf of `columns` x `rows` views, all of `contentKind`.
inline std::unique_ptr<Layouts::SEGMENT> Leaf(std::int32_t& ids, std::int32_t columns = 1, std::int32_t rows = 1,
                                              std::int32_t contentKind = 0)
{
    auto leaf = std::make_unique<Layouts::SEGMENT>(ids);
    for (std::int32_t column = 0; column < columns; ++column)
        for (std::int32_t row = 0; row < rows; ++row)
            leaf->views.push_back(std::make_unique<Layouts::VIEW>(column, row, 0, 0, contentKind, 0));
    return leaf;
}

// A split of one row whose children end at the fractions `rightEdges`.
inline std::unique_ptr<Layouts::SEGMENT> ColumnSplit(std::int32_t& ids, const std::vector<double>& rightEdges)
{
    auto split = std::make_unique<Layouts::SEGMENT>(ids);
    split->columns = static_cast<std::int32_t>(rightEdges.size());
    split->rows = 1;
    for (const double edge : rightEdges) {
        auto child = Leaf(ids);
        child->splitX = edge;
        child->splitY = 1.0;
        split->children.push_back(std::move(child));
    }
    return split;
}

struct ScreenSpec {
    std::int32_t column;
    std::int32_t row;
    double aspectX;
    double aspectY;
    std::int32_t kind = Layouts::SCREEN::kExtraFrameKind;
};

// One screen per spec, each with a single-view leaf.
inline std::unique_ptr<Layouts::LAYOUTINFO> ScreensLayout(const std::vector<ScreenSpec>& specs)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    std::int32_t ids = 0;
    for (const ScreenSpec& spec : specs)
        layout->screens.push_back(
            std::make_unique<Layouts::SCREEN>(spec.kind, spec.column, spec.row, spec.aspectX, spec.aspectY, Leaf(ids)));
    return layout;
}

// One square screen holding `root`.
inline std::unique_ptr<Layouts::LAYOUTINFO> OneScreenLayout(std::unique_ptr<Layouts::SEGMENT> root)
{
    auto layout = std::make_unique<Layouts::LAYOUTINFO>();
    layout->screens.push_back(
        std::make_unique<Layouts::SCREEN>(Layouts::SCREEN::kMainFrameKind, 1, 1, 1.0, 1.0, std::move(root)));
    return layout;
}

// The preview with its protected steps and fields in reach.
class OpenPreview : public CLayoutPreview {
public:
    explicit OpenPreview(const Layouts::LAYOUTINFO* layout) : CLayoutPreview(layout, nullptr) {}
    using CLayoutPreview::AddViewCells;
    void SetPreviewRect(const RECT& rect)
    {
        m_previewRect = rect;
        m_dirty = true;
    }
    // What the screen editor sets while it drags the screen of `record`, moved by `offset`.
    void Drag(std::size_t record, POINT offset, bool outside)
    {
        SCREEN_S& screen = m_screens.at(record);
        screen.rect.left += offset.x;
        screen.rect.right += offset.x;
        screen.rect.top += offset.y;
        screen.rect.bottom += offset.y;
        m_draggedScreenId = screen.itemId;
        m_dragOutside = outside;
    }
};

// The items of one type, in id order.
inline std::vector<CLayoutPreview::ITEM_S> ItemsOfType(const CLayoutPreview& preview, std::int32_t type)
{
    std::vector<CLayoutPreview::ITEM_S> items;
    for (const auto& [id, item] : preview.GetItems()) {
        if (item.type == type)
            items.push_back(item);
    }
    return items;
}

}
