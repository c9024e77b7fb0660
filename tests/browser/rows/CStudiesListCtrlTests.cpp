// The studies list as made: its fields before a source is shown, and its window taken over
// from a page's template.
#include "browser/list/CStudiesListCtrl.h"

#include "tests/browser/TestListOwner.h"

#include <gtest/gtest.h>

namespace {

using namespace browsertest;

using StudiesListMade = StudiesListScene;

TEST_F(StudiesListMade, ShowsNoSourceAndNoRows)
{
    EXPECT_EQ(list->m_owner, &owner);
    EXPECT_EQ(list->m_sourceKey.kind, 0);
    EXPECT_EQ(list->m_sourceKey.serial, -1);
    EXPECT_FALSE(list->m_studies);
    EXPECT_TRUE(list->m_rows.empty());
    EXPECT_EQ(list->m_rememberedRow, -1);
    EXPECT_TRUE(list->m_typedText.empty());
    EXPECT_EQ(list->m_seriesListFocusRow, -1);
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(list->HasSelection(), 0);
}

}
