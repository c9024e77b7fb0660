// A refill of the Doe studies with rows open: the rows come back in the same places, each open
// row with its own study first and the same embedded lists.
#include "tests/browser/expansion/ExpansionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace expansiontest;

using RefillOfOpenRows = ExpansionScene;

const char kPeterCtUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.1";

TEST_F(RefillOfOpenRows, ARefillBringsTheOpenRowsBackWithTheirOwnStudyFirstAndTheSameLists)
{
    ShowStore();
    const int top = RowOf(kPeterCtUid);
    ASSERT_TRUE(Expand(top));
    // Looked up only after the first expansion, which inserts rows and so shifts the indexes below
    // it.
    const int mra = RowOf("Doe^Peter", "Brain-MRA", 1);
    ASSERT_TRUE(Expand(mra));
    // A reference to the list's own rows, not a copy: the loop after the refill reads the new rows
    // through it.
    const std::vector<StudiesListItem>& rows = list->m_rows;
    std::vector<std::string> before;
    std::vector<HWND> lists;
    for (const StudiesListItem& row : rows) {
        // Study, level and child count in one string per row; comparing the strings in order shows
        // a row that moved as well as one that changed.
        before.push_back(RowStudyUID(row) + "/" + std::to_string(row.level) + "/" + std::to_string(row.childRows));
        // Handles are gathered in row order, so the later comparison fails if a list was created
        // anew or ended up at the other open row.
        if (row.seriesList)
            lists.push_back(row.seriesList->GetWrapper().GetSafeHwnd());
    }
    ASSERT_EQ(lists.size(), 2u);

    list->RefillRows();
    Renumber();
    EXPECT_TRUE(RowsKeepTheirLayout(*list));
    std::vector<std::string> after;
    std::vector<HWND> listsAfter;
    for (const StudiesListItem& row : rows) {
        after.push_back(RowStudyUID(row) + "/" + std::to_string(row.level) + "/" + std::to_string(row.childRows));
        if (row.seriesList)
            listsAfter.push_back(row.seriesList->GetWrapper().GetSafeHwnd());
    }
    EXPECT_EQ(after, before) << "the related studies leave the own study out; the own row still comes first";
    EXPECT_EQ(listsAfter, lists);
}

}
