// The 23 default layouts the program carries, each in a 96 x 96 layout button: the items their
// previews make keep the picture's invariants (one segment per leaf, one cell per view, all
// inside their screen, neighbouring cells sharing one border line), and the buttons are saved
// side by side as a PNG beside the test program for a look at them.
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/workspace/layouts/BuiltInTableSupport.h"
#include "tests/workspace/pickers/preview/PreviewLayouts.h"
#include "workspace/layouts/BuiltInLayoutTables.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CLayoutButton.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kButtonSide = 96;
constexpr int kTilesPerRow = 6;

struct TreeCounts {
    std::size_t leaves = 0;
    std::size_t views = 0;
};

void CountTree(const Layouts::SEGMENT& segment, TreeCounts& counts)
{
    if (segment.children.empty())
        ++counts.leaves;
    for (const auto& view : segment.views)
        counts.views += view ? 1 : 0;
    for (const auto& child : segment.children) {
        if (child)
            CountTree(*child, counts);
    }
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void ExpectInvariants(const CLayoutPreview& preview, const Layouts::LAYOUTINFO& layout)
{
    TreeCounts counts;
    std::size_t drawnScreens = 0;
    for (const auto& screen : layout.screens) {
        if (!screen || screen->kind == Layouts::SCREEN::kNoWorkingAreaKind)
            continue;
        ++drawnScreens;
        if (screen->root)
            CountTree(*screen->root, counts);
    }
    const auto screens = previewtest::ItemsOfType(preview, CLayoutPreview::kScreenItem);
    const auto segments = previewtest::ItemsOfType(preview, CLayoutPreview::kSegmentItem);
    const auto cells = previewtest::ItemsOfType(preview, CLayoutPreview::kViewCellItem);
    EXPECT_EQ(screens.size(), drawnScreens);
    EXPECT_EQ(segments.size(), counts.leaves) << "one segment item per leaf";
    EXPECT_EQ(cells.size(), counts.views) << "one cell item per view";

    const auto insideAScreen = [&screens](const RECT& rect) {
        for (const auto& screen : screens) {
            if (Inside(rect, screen.rect))
                return true;
        }
        return false;
    };
    for (const auto& item : segments)
        EXPECT_TRUE(insideAScreen(item.rect)) << "segment " << item.slot.number;
    // Cells by segment and grid place.
    std::map<std::int32_t, std::map<std::pair<std::int32_t, std::int32_t>, RECT>> grids;
    for (const auto& item : cells) {
        EXPECT_TRUE(insideAScreen(item.rect)) << "cell of segment " << item.slot.number;
        grids[item.slot.number][{item.slot.firstPosition, item.slot.secondPosition}] = item.rect;
    }
    for (const auto& [segment, grid] : grids) {
        for (const auto& [place, rect] : grid) {
            const auto right = grid.find({place.first + 1, place.second});
            if (right != grid.end()) {
                EXPECT_EQ(rect.right - 1, right->second.left) << "segment " << segment << " column " << place.first;
            }
            const auto below = grid.find({place.first, place.second + 1});
            if (below != grid.end()) {
                EXPECT_EQ(rect.bottom - 1, below->second.top) << "segment " << segment << " row " << place.second;
            }
        }
    }
}

class DefaultLayoutPreviews : public skintest::SkinnedControlTest {};

TEST_F(DefaultLayoutPreviews, KeepTheirInvariantsInAButtonOf96)
{
    const builtintable::TableRead table = builtintable::ReadTable(Layouts::DefaultLayoutTable());
    ASSERT_EQ(table.layouts.size(), 23U);
    const int rows = (static_cast<int>(table.layouts.size()) + kTilesPerRow - 1) / kTilesPerRow;
    m_parent->SetWindowPos(nullptr, 0, 0, kTilesPerRow * kButtonSide, rows * kButtonSide, SWP_NOZORDER);

    std::vector<std::unique_ptr<CLayoutButton>> buttons;
    for (std::size_t index = 0; index < table.layouts.size(); ++index) {
        const Layouts::LAYOUTINFO& layout = *table.layouts[index];
        SCOPED_TRACE(testing::Message() << "layout " << index);
        auto button = std::make_unique<CLayoutButton>(&layout, nullptr);
        const int x = static_cast<int>(index % kTilesPerRow) * kButtonSide;
        const int y = static_cast<int>(index / kTilesPerRow) * kButtonSide;
        ASSERT_TRUE(button->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(x, y, x + kButtonSide, y + kButtonSide),
                                   m_parent.get(), 111));
        button->CalcSize(kButtonSide, kButtonSide);
        // Rounding each screen's width may take the arrangement a pixel or two past its room.
        EXPECT_LE(button->GetWidth(0), kButtonSide + 2);
        EXPECT_EQ(button->GetHeight(0), kButtonSide);
        button->RecalcItems();
        ExpectInvariants(*button, layout);
        buttons.push_back(std::move(button));
    }
    Save("default-layout-previews.png");
    RecordProperty("picture", qvtest::BesideThisProgram("default-layout-previews.png").string());
    for (auto& button : buttons)
        button->DestroyWindow();
}

}
