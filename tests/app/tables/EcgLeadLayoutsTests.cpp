/*
 * Pins the lead arrangements that GetEcgLeadLayout gives for the numbers 0 to 6. A layout is a
 * list of rows, a row a list of cells, and a cell a lead index with the start and end of its share
 * of the row's width. LeadNames turns a row into lead names where the order of leads is the point;
 * whole cells are compared where the fractions matter. The last test walks the EcgLeadLayouts map
 * itself to check the ranges of its cells.
 */
#include "app/tables/EcgLeadLayouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cast turns a negative lead into a huge index, so at() throws for a lead on either side of
// the name table.
std::vector<std::wstring> LeadNames(const EcgLeadRow& row)
{
    std::vector<std::wstring> names;
    for (const EcgLeadCell& cell : row)
        names.emplace_back(EcgLeadNames.at(static_cast<std::size_t>(cell.lead)));
    return names;
}

TEST(EcgLeadLayouts, ThreeByFourShowsTheLeadsByColumn)
{
    const EcgLeadLayout layout = GetEcgLeadLayout(0);
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_EQ(LeadNames(layout[0]), (std::vector<std::wstring>{L"I", L"aVR", L"V1", L"V4"}));
    EXPECT_EQ(LeadNames(layout[1]), (std::vector<std::wstring>{L"II", L"aVL", L"V2", L"V5"}));
    EXPECT_EQ(LeadNames(layout[2]), (std::vector<std::wstring>{L"III", L"aVF", L"V3", L"V6"}));
    // Lead 3 (aVR) stands in the second of four columns, so it runs from 1/4 to 2/4 of the width.
    EXPECT_EQ(layout[0][1], (EcgLeadCell{3, 0.25, 0.5}));
    EXPECT_EQ(layout[2][3], (EcgLeadCell{11, 0.75, 1.0}));
}

TEST(EcgLeadLayouts, RhythmStripsSpanTheFullWidth)
{
    struct Case {
        int number;
        std::vector<std::wstring> strips;
    };
    const Case cases[] = {{1, {L"II"}}, {2, {L"V1", L"II", L"V5"}}};
    const EcgLeadLayout base = GetEcgLeadLayout(0);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.number);
        const EcgLeadLayout layout = GetEcgLeadLayout(item.number);
        ASSERT_EQ(layout.size(), 3 + item.strips.size());
        // The size check above makes begin() + 3 valid; the strips must follow the plain three
        // rows without changing them.
        EXPECT_EQ(EcgLeadLayout(layout.begin(), layout.begin() + 3), base);
        for (std::size_t i = 0; i < item.strips.size(); ++i) {
            const EcgLeadRow& strip = layout[3 + i];
            ASSERT_EQ(strip.size(), 1u);
            EXPECT_EQ(LeadNames(strip).front(), item.strips[i]);
            EXPECT_EQ(strip[0].start, 0.0);
            EXPECT_EQ(strip[0].end, 1.0);
        }
    }
}

TEST(EcgLeadLayouts, RowsColumnsAndGaps)
{
    const EcgLeadLayout sixByTwo = GetEcgLeadLayout(3);
    ASSERT_EQ(sixByTwo.size(), 6u);
    // Six leads go down each column, so row 5 pairs lead 5 with lead 5 + 6 = 11.
    EXPECT_EQ(sixByTwo[5], (EcgLeadRow{{5, 0.0, 0.5}, {11, 0.5, 1.0}}));
    const EcgLeadLayout twelve = GetEcgLeadLayout(4);
    ASSERT_EQ(twelve.size(), 12u);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(twelve[static_cast<std::size_t>(row)], (EcgLeadRow{{row, 0.0, 1.0}}));
    const EcgLeadLayout medians = GetEcgLeadLayout(5);
    ASSERT_EQ(medians.size(), 3u);
    // The columns leave gaps at 0.23 to 0.26, 0.49 to 0.52 and 0.75 to 0.77, the last one
    // narrower. The fractions are compared exactly, so a recomputed value that differs by rounding
    // fails here.
    EXPECT_EQ(medians[1], (EcgLeadRow{{1, 0.0, 0.23}, {4, 0.26, 0.49}, {7, 0.52, 0.75}, {10, 0.77, 1.0}}));

    const EcgLeadLayout overlay = GetEcgLeadLayout(6);
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(LeadNames(overlay[0]), (std::vector<std::wstring>{L"I", L"V1"}));
    // The band from 0.48 to 0.52 stays free, so a cell has to lie wholly to its left or its right.
    for (const EcgLeadCell& cell : overlay[0])
        EXPECT_TRUE(cell.end <= 0.48 || cell.start >= 0.52) << cell.lead;
}

TEST(EcgLeadLayouts, ALookupGivesACopyAndNothingForOtherNumbers)
{
    EcgLeadLayout copy = GetEcgLeadLayout(4);
    copy.clear();
    EXPECT_EQ(GetEcgLeadLayout(4).size(), 12u);
    // A number past either end gives an empty layout, which a caller can tell from a listed one by
    // its size.
    EXPECT_TRUE(GetEcgLeadLayout(7).empty());
    EXPECT_TRUE(GetEcgLeadLayout(-1).empty());
    EXPECT_EQ(EcgLeadLayouts().size(), 7u);
    for (const auto& [number, layout] : EcgLeadLayouts()) {
        for (const EcgLeadRow& row : layout) {
            for (const EcgLeadCell& cell : row) {
                EXPECT_GE(cell.lead, 0);
                EXPECT_LT(cell.lead, 12);
                EXPECT_LT(cell.start, cell.end) << number;
            }
        }
    }
}

}
