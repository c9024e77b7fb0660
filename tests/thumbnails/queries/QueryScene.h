#pragma once
// What the query and selection tests of a study block share: the item-list scene's block, now
// with the palette's tooltip control, holding grids of every kind the queries tell apart, each
// filled with CT_small copies of its own instance numbers, laid out so that every item has a
// cell, and selected or not. The items of a grid are plain images whatever its kind: the queries
// ask the grids, not what their items are.
#include "tests/thumbnails/itemlists/ItemListScene.h"

#include "platform/mfc/controls/CToolTipCtrl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace queriestest {

using itemliststest::Describe;
using itemliststest::FilterSignature;
using itemliststest::GridPtr;
using itemliststest::ImagePtr;
using itemliststest::RecordPtr;
using itemliststest::SeriesPtr;
using Texts = std::vector<std::string>;

// The tab a case selects: none, series A's or the key-object tab.
enum class Tab { None, SeriesA, KeyObjects };

class QueryScene : public itemliststest::ItemListScene {
protected:
    // The grids of MakeGrids, in the block's list order, with the instance numbers of their items
    // and whether those start selected.
    struct GridContent {
        const char* name;
        std::vector<int> numbers;
        bool selected;
    };
    static inline const GridContent kContents[] = {
        {"annotations", {1}, true},   {"all images", {1, 2}, true},  {"series A", {3, 4, 5}, true},
        {"key objects 1", {6}, true}, {"key objects 2", {7}, false}, {"series B", {8}, false},
        {"signed valid", {9}, true},  {"signed failed", {10}, true},
    };

    QueryScene()
    {
        EXPECT_NE(palette.m_tooltipCtrl, nullptr);
        for (int number = 1; number <= 10; ++number)
            images.push_back(Image(series, number));
    }

    // A new block with the grids of kContents; the tabs of the series and key-object grids when
    // `tabs` is set (none selected when it is not).
    void MakeGrids(bool tabs)
    {
        NewBlock(palette.m_tooltipCtrl);
        grids.clear();
        grids["annotations"] = *block->FindAnnotationsGrid();
        grids["all images"] = *block->FindAllImagesGrid();
        seriesA = Series(1);
        seriesB = Series(2);
        grids["series A"] = SeriesGrid(seriesA);
        for (const char* name : {"key objects 1", "key objects 2"})
            grids[name] = Grid(CThumbGridInfo::kKeyObjectGrid, nullptr, new kos::KeyObjectSelection());
        grids["series B"] = SeriesGrid(seriesB);
        grids["signed valid"] = Grid(CThumbGridInfo::kSeriesGrid, seriesA, nullptr, 1);
        grids["signed failed"] = Grid(CThumbGridInfo::kSeriesGrid, seriesA, nullptr, 2);
        for (const GridContent& content : kContents)
            Fill(grids[content.name], content.numbers, content.selected);
        if (tabs) {
            EXPECT_TRUE(block->CreateTabControl());
            for (const char* name : {"series A", "key objects 1", "key objects 2", "series B"})
                block->AddGridTab(grids[name]->GetGridInfo());
        }
    }

    // The images of those instance numbers as the grid's items in one group, each with a cell.
    void Fill(const GridPtr& grid, const std::vector<int>& numbers, bool selected)
    {
        CThumbGrid::ItemList items;
        for (const int number : numbers)
            items.emplace_back(images[static_cast<std::size_t>(number - 1)]);
        CThumbGrid::GroupEnds groupEnds{static_cast<int>(items.size()) - 1};
        grid->SetItems(items, groupEnds);
        RECT strip{0, 0, 300, 0};
        grid->Layout(strip, true);
        if (selected)
            grid->ApplySelection(false, true);
        EXPECT_EQ(grid->GetSelectedCount(), selected ? static_cast<int>(numbers.size()) : 0);
    }

    // A block of MakeGrids in that mode and filter, with the tab selected, in signature mode with
    // `signature`.
    void Arrange(std::int32_t mode, bool filter, bool signature, Tab tab)
    {
        MakeGrids(tab != Tab::None);
        if (tab == Tab::SeriesA)
            block->m_tabs.SelectGridTab(grids["series A"]);
        else if (tab == Tab::KeyObjects)
            block->m_tabs.SelectGridTab(grids["key objects 2"]);
        block->m_seriesDisplayMode = mode;
        block->m_annotationsFilter = filter;
        if (signature)
            block->m_signatureFilter = new FilterSignature();
    }

    // Each grid's count of selected items, by name.
    std::map<std::string, int> SelectedCounts()
    {
        std::map<std::string, int> counts;
        for (const auto& [name, grid] : grids)
            counts[name] = grid->GetSelectedCount();
        return counts;
    }

    std::vector<ImagePtr> images; // Instance numbers 1 to 10.
    std::map<std::string, GridPtr> grids;
    SeriesPtr seriesA;
    SeriesPtr seriesB;
};

// What slices show, as the tests compare them.
inline Texts DescribeSlices(const SplicedList<odm::VirtualSlice>& slices)
{
    Texts texts;
    for (const odm::VirtualSlice& slice : slices)
        texts.push_back(slice.GetImage() != nullptr ? "image " + std::to_string(slice.GetImage()->GetInstanceNumber())
                                                    : "no image");
    return texts;
}

}
