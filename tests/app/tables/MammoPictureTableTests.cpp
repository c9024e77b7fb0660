/*
 * Checks a table of picture rows, each with a resource number, a name and a view code, closed by a
 * row whose number is 0. Walk collects the rows before that end row, and NamesByCode groups their
 * names by view code. On these the tests check that numbers and names are unique, which pictures
 * share a code, how grid codes are packed, and that a prior picture differs from its current form
 * by 0x4000.
 */
#include "app/tables/MammoPictureTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The rows before the end row, as a walk from the first row sees them.
std::vector<MammoPictureEntry> Walk()
{
    std::vector<MammoPictureEntry> rows;
    for (const MammoPictureEntry& row : MammoPictureTable) {
        // The end row has a null name, so it must not reach the callers that build a std::string
        // from each name.
        if (row.resourceId == 0)
            break;
        rows.push_back(row);
    }
    return rows;
}

// Sets of std::string compare by text and without regard to table order.
std::map<std::uint32_t, std::set<std::string>> NamesByCode()
{
    std::map<std::uint32_t, std::set<std::string>> names;
    for (const MammoPictureEntry& row : Walk())
        names[row.viewCode].insert(row.name);
    return names;
}

TEST(MammoPictureTable, AWalkStopsAtTheEndRow)
{
    const auto rows = Walk();
    // Has to stop the test on failure, as front() and back() need a row.
    ASSERT_EQ(rows.size(), 59u);
    EXPECT_STREQ(rows.front().name, "IDR_MG_OVERVIEW");
    EXPECT_STREQ(rows.back().name, "IDR_MG_PRIOR_9");
    const MammoPictureEntry& end = MammoPictureTable.back();
    EXPECT_EQ(end.resourceId, 0);
    EXPECT_EQ(end.name, nullptr);
    EXPECT_EQ(end.viewCode, 0u);
    std::set<std::int32_t> numbers;
    std::set<std::string> names;
    for (const MammoPictureEntry& row : rows) {
        // insert().second is false for a value already present. Unique names also mean that maps
        // and sets keyed by name drop no row.
        EXPECT_TRUE(numbers.insert(row.resourceId).second) << row.resourceId;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    }
}

TEST(MammoPictureTable, SharedCodesHoldTheirPictures)
{
    const auto byCode = NamesByCode();
    struct Case {
        std::uint32_t code;
        std::set<std::string> names;
    };
    // The whole set is compared, so an extra picture under a code fails just as a missing one
    // does.
    const Case cases[] = {
        {0x44, {"IDR_MG_OVERVIEW"}},
        {0x22, {"IDR_MG_MLO_CC"}},
        {0x3400, {"IDR_MG_L", "IDR_MG_R"}},
        {0x7400, {"IDR_MG_L_PRIOR", "IDR_MG_R_PRIOR"}},
        {0x3C00, {"IDR_MG_PLUS"}},
        {0x7C00, {"IDR_MG_PLUS_PRIOR"}},
        {0x7800, {"IDR_MG_PRIOR_1", "IDR_MG_PRIOR_2", "IDR_MG_PRIOR_3", "IDR_MG_PRIOR_4", "IDR_MG_PRIOR_5",
                  "IDR_MG_PRIOR_6", "IDR_MG_PRIOR_7", "IDR_MG_PRIOR_8", "IDR_MG_PRIOR_9"}},
        {0x1100, {"IDR_MG_ID_LEFT"}},
        {0x1200, {"IDR_MG_ID_RIGHT"}},
        {0x10100, {"IDR_MG_CC_LEFT"}},
        {0x140200, {"IDR_MG_MLO_RIGHT_TOMO"}},
        {0x84100, {"IDR_MG_NONE_LEFT_PRIOR"}},
        {0x124200, {"IDR_MG_ML_RIGHT_PRIOR_TOMO"}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.code);
        const auto found = byCode.find(item.code);
        ASSERT_NE(found, byCode.end());
        EXPECT_EQ(found->second, item.names);
    }
}

TEST(MammoPictureTable, SinglePicturesCarryTheOneByOneGridCode)
{
    const auto rows = Walk();
    // Indexes 2 to 13 are twelve rows; the count of twelve names below shows that no other row
    // carries 0x11.
    for (std::size_t i = 2; i < 14; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].viewCode, 0x11u);
    }
    EXPECT_EQ(NamesByCode().at(0x11).size(), 12u);
    // Each count keeps four bits.
    EXPECT_EQ(MammoGridViewCode(4, 4), 0x44u);
    // The low four bits of 0x12 and 0x13 are 2 and 3; the first count goes into the upper half,
    // giving 0x23.
    EXPECT_EQ(MammoGridViewCode(0x12, 0x13), 0x23u);
}

TEST(MammoPictureTable, PriorNumbersAndPriorForms)
{
    std::map<std::string, MammoPictureEntry> byName;
    for (const MammoPictureEntry& row : Walk())
        byName[row.name] = row;
    for (int n = 1; n <= 9; ++n) {
        const MammoPictureEntry& row = byName.at("IDR_MG_PRIOR_" + std::to_string(n));
        // The numbers run without a gap from 10219 for n = 1 to 10227 for n = 9.
        EXPECT_EQ(row.resourceId, 10218 + n);
        EXPECT_EQ(row.viewCode, 0x7800u);
    }
    // A prior picture's code is its current form's plus the prior mark.
    int compared = 0;
    for (const auto& [name, row] : byName) {
        const std::size_t prior = name.find("_PRIOR");
        // Left out are names without the mark, pictures with the one-by-one grid code, and the
        // numbered priors; rfind with position 0 tests for a leading match.
        if (prior == std::string::npos || row.viewCode == 0x11 || name.rfind("IDR_MG_PRIOR_", 0) == 0)
            continue;
        // Cuts the six characters of "_PRIOR" wherever they stand: IDR_MG_ML_RIGHT_PRIOR_TOMO
        // gives IDR_MG_ML_RIGHT_TOMO, whose code must be 0x124200 - 0x4000 = 0x120200.
        const std::string current = name.substr(0, prior) + name.substr(prior + 6);
        SCOPED_TRACE(name);
        ASSERT_EQ(byName.count(current), 1u);
        EXPECT_EQ(row.viewCode, byName.at(current).viewCode + 0x4000);
        ++compared;
    }
    // Guards against a loop that passes because it skipped the rows it should compare.
    EXPECT_EQ(compared, 17);
}

}
