// Where the palette puts a new block: in the study order of the three study-order settings,
// whichever block came first; blocks without a study by their addresses.
#include "tests/thumbnails/paletteblocks/PaletteBlocksScene.h"
#include "tests/workspace/ProfileSettingScope.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace paletteblockstest {
namespace {

using workspacetest::ProfileSettingScope;

// Julian day numbers of 2 and 1 January 2024.
constexpr std::int32_t kToday = 2460312;
constexpr std::int32_t kYesterday = 2460311;

// Names reads the study of every block without a check, so it serves only the tests whose blocks
// all have one; the test of blocks without a study compares the block pointers instead.
class StudyBlockOrder : public PaletteBlocksScene {
protected:
    // The patient names of the palette's blocks, top to bottom.
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        for (const CThmbStudyInfo* block : palette->m_blocks)
            names.push_back(block->m_study->GetPatientName());
        return names;
    }
    // Empties the palette between two rounds. The list holds plain pointers and clearing it
    // destroys no block, so each is destroyed while the list still leads to it.
    void Reset()
    {
        for (CThmbStudyInfo* block : palette->m_blocks)
            block->DestroyBlock();
        palette->m_blocks.clear();
    }
};

TEST_F(StudyBlockOrder, NewBlocksTakeTheirPlaceByTheStudyOrderSettings)
{
    struct Record {
        const char* name;
        const char* patientId;
        std::int32_t date;
        std::int32_t time;
    };
    struct Case {
        const char* what;
        // An empty optional leaves the setting alone, so the case runs with whatever value is in
        // force.
        std::optional<bool> groupByPatient;
        std::optional<bool> reverse;
        Record first; // opened first
        Record second;
        bool secondComesFirst;
    };
    // Times compare as numbers within a day: 90000 is below 150000, so the early study goes after
    // the late one. The two rules on case are told apart by capitals sorting before small letters:
    // "adams" precedes "Baker" only if case is ignored, while "B2" precedes "a1" only if it
    // counts.
    const Case cases[] = {
        {"a later date first",
         {},
         {},
         {"Older^Study", "P1", kYesterday, 100000},
         {"Newer^Study", "P1", kToday, 100000},
         true},
        {"an earlier time of the same day after",
         {},
         {},
         {"Late^Study", "P1", kToday, 150000},
         {"Early^Study", "P1", kToday, 90000},
         false},
        {"the same date and time: header text ignoring case",
         {},
         {},
         {"Baker^Bob", "P1", kToday, 100000},
         {"adams^Ann", "P1", kToday, 100000},
         true},
        {"same date, time and text: the study opened first",
         {},
         {},
         {"Same^Name", "P1", kToday, 100000},
         {"same^name", "P1", kToday, 100000},
         false},
        {"grouped: patient A1 before B2 whatever the dates",
         true,
         {},
         {"Newer^Study", "B2", kToday, 100000},
         {"Older^Study", "A1", kYesterday, 100000},
         true},
        {"grouped: the patient ID compares with case",
         true,
         {},
         {"One^Study", "a1", kToday, 100000},
         {"Two^Study", "B2", kToday, 100000},
         true},
        {"grouped: within one patient the date order",
         true,
         {},
         {"Older^Study", "A1", kYesterday, 100000},
         {"Newer^Study", "A1", kToday, 100000},
         true},
        {"reversed: the earlier date first",
         {},
         true,
         {"Newer^Study", "P1", kToday, 100000},
         {"Older^Study", "P1", kYesterday, 100000},
         true},
    };
    // Runs on across the cases, two per case, so no two studies of the test get the same suffix.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop and filled before any block is made: a setting holds for both
        // rounds of its case and ends with it.
        std::optional<ProfileSettingScope> group;
        std::optional<ProfileSettingScope> reverse;
        if (c.groupByPatient)
            group.emplace(L"ThumbnailsStudiesGroupByPatientID", *c.groupByPatient);
        if (c.reverse)
            reverse.emplace(L"ThumbnailsStudiesReverseSorting", *c.reverse);
        // Made before the second study in a statement of its own, since the opening order decides
        // the case where everything else is equal.
        const StudyPtr first =
            Study(std::to_string(++number), c.first.name, c.first.patientId, c.first.date, c.first.time);
        const StudyPtr second =
            Study(std::to_string(++number), c.second.name, c.second.patientId, c.second.date, c.second.time);
        // The names are asked of the studies, in the same form Names returns. "Same^Name" and
        // "same^name" still differ here, as wide strings compare with case.
        const std::vector<std::wstring> expected = c.secondComesFirst
                                                       ? std::vector{second->GetPatientName(), first->GetPatientName()}
                                                       : std::vector{first->GetPatientName(), second->GetPatientName()};
        // Whichever block is made first, the order is the same.
        for (const bool firstMadeFirst : {true, false}) {
            SCOPED_TRACE(firstMadeFirst ? "made in opening order" : "made in reverse opening order");
            CThmbStudyInfo* made = palette->GetOrCreateBlock(firstMadeFirst ? first : second);
            ASSERT_NE(made, nullptr);
            ASSERT_NE(palette->GetOrCreateBlock(firstMadeFirst ? second : first), nullptr);
            // Asked for once more after the other block has joined the list: the same pointer must
            // come back, and the size below shows that no third block was added.
            EXPECT_EQ(palette->GetOrCreateBlock(firstMadeFirst ? first : second), made) << "the block is found again";
            EXPECT_EQ(palette->m_blocks.size(), 2u);
            EXPECT_EQ(Names(), expected);
            // Without this the second round would only find the blocks of the first again and
            // insert nothing.
            Reset();
        }
    }
}

// A block of a study arrives among blocks of other studies at its place, not at an end.
TEST_F(StudyBlockOrder, ABlockMadeLaterGoesBetweenTheBlocksAroundIt)
{
    const StudyPtr newest = Study("21", "A^A", "P1", kToday, 120000);
    const StudyPtr oldest = Study("22", "C^C", "P1", kYesterday, 120000);
    // Its time, 80000, is below the oldest study's 120000, yet it goes before that study: the date
    // decides first.
    const StudyPtr middle = Study("23", "B^B", "P1", kToday, 80000);
    // The middle study comes last, when both its neighbours are already in place, so appending or
    // prepending it would fail.
    for (const StudyPtr& study : {newest, oldest, middle})
        ASSERT_NE(palette->GetOrCreateBlock(study), nullptr);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{newest->GetPatientName(), middle->GetPatientName(),
                                                  oldest->GetPatientName()}));
}

// Blocks without a study have nothing to compare: they go by their addresses, so the order does
// not depend on which came first.
TEST_F(StudyBlockOrder, BlocksWithoutAStudyGoByAddress)
{
    std::vector<CThmbStudyInfo*> made;
    for (int index = 0; index < 3; ++index)
        made.push_back(CThmbStudyInfo::CreateBlock(nullptr, palette.get(), palette->m_tooltipCtrl));
    std::vector<CThmbStudyInfo*> byAddress = made;
    // std::less orders pointers to separate objects consistently, which the plain < operator does
    // not promise.
    std::sort(byAddress.begin(), byAddress.end(), std::less<CThmbStudyInfo*>());
    // Neither the order of making nor its reverse, so a list that merely appended or prepended
    // would not come out sorted if the addresses rise or fall steadily.
    for (const int index : {2, 0, 1})
        palette->InsertBlockSorted(made[static_cast<std::size_t>(index)]);
    EXPECT_EQ(palette->m_blocks, byAddress);
}

}
}
