// The related-study rows an expanded row gets: one collapsed level-1 row per related study, in
// the related list's order, after the row's own level-1 row; hiding duplicates drops only a study
// whose UID equals the one before it.
#include "tests/browser/expansion/ExpansionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace expansiontest;

STUDY RelatedRecord(const std::string& uid)
{
    STUDY record;
    record.studyInstanceUID = uid;
    record.patientID = "R9";
    record.sourceKey = {zodcm::StudiesSourceKey::kLocalStudies, -1};
    return record;
}

using RelatedRows = StudiesListScene;

TEST_F(RelatedRows, AreInsertedAfterTheOwnRowAndHideOnlyRepeatedUids)
{
    struct Case {
        const char* what;
        std::vector<std::string> related;
        bool hideDuplicates;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"all kept without hiding", {"4.1", "4.1", "4.2", "", ""}, false, {"4.1", "4.1", "4.2", "", ""}},
        {"repeats dropped", {"4.1", "4.1", "4.2", "4.1", "4.1"}, true, {"4.1", "4.2", "4.1"}},
        // The last UID seen starts empty: a study without one is dropped until another came.
        {"empty UIDs", {"", "4.1", "", ""}, true, {"4.1", ""}},
        {"none", {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->RemoveAllRows();
        const ListPtr shown = MakeStudiesList({RelatedRecord("3.1"), RelatedRecord("3.9")});
        const StudyPtr own = FindStudy(shown, "3.1");
        list->m_rows.emplace_back(own, 0);
        list->m_rows.emplace_back(own, 1);
        list->m_rows.emplace_back(FindStudy(shown, "3.9"), 0);
        list->m_rows[0].state = StudiesListItem::kExpanded;
        list->m_rows[0].childRows = 1;

        std::vector<STUDY> records;
        for (const std::string& uid : c.related)
            records.push_back(RelatedRecord(uid));
        const std::vector<StudyPtr> related = StudiesOf(MakeStudiesList(records));
        list->AddRelatedRows(0, c.hideDuplicates, related);

        ASSERT_EQ(list->m_rows.size(), 3 + c.shown.size());
        EXPECT_EQ(list->m_rows[0].childRows, 1 + static_cast<int>(c.shown.size()));
        EXPECT_EQ(list->m_rows[1].study, own) << "the own row stays first";
        std::vector<std::string> uids;
        for (std::size_t row = 2; row < 2 + c.shown.size(); ++row) {
            EXPECT_EQ(list->m_rows[row].level, 1);
            EXPECT_EQ(list->m_rows[row].state, StudiesListItem::kCollapsed);
            uids.push_back(RowStudyUID(list->m_rows[row]));
        }
        EXPECT_EQ(uids, c.shown);
        EXPECT_EQ(RowStudyUID(list->m_rows.back()), "3.9") << "the next top-level row moves down";
    }
}

}
