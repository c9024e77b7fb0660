// The studies and series the list hands to its page as the user's choice: series chosen in an
// embedded list, studies chosen as a whole, which entry stands for a whole top-level study
// (tag 1) and the parent study of a related study.
#include "tests/browser/refresh/RefreshScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace refreshtest;

// Ames, Bell and Cole in list order. Ames's row is opened by hand into its own study's embedded
// list of three series, shown in the order s3, s1, s2, and the related study of Bell, itself
// opened into its embedded list of one series. Cole's row has two series and is restricted to
// the second.
//   0 Ames, 1 " Ames" (lines s3 s1 s2), 2-4 -, 5 " Bell" (line b1), 6 -, 7 Bell, 8 Cole
class ChoiceOfTheUser : public RefreshScene {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RefreshScene::SetUp());
        m_studies = MakeStudiesList({Record("6.1", "Ames", 3), Record("6.2", "Bell", 2), Record("6.3", "Cole", 1)});
        Publish(m_studies);
        StoreSortKey(0);
        Refill();
        ExpandByHand(0, {Record("6.2", "Bell", 2)}, {MakeSeries("s1", 1), MakeSeries("s2", 2), MakeSeries("s3", 3)});
        list->m_rows[1].seriesOrder = {2, 0, 1};

        StudiesListItem& bell = list->m_rows[5];
        bell.state = StudiesListItem::kExpanded;
        bell.series = {MakeSeries("b1", 1)};
        bell.seriesOrder = {0};
        bell.childRows = 1;
        bell.seriesList = MakeSeriesList(5);
        bell.seriesList->SetItemCount(1);
        list->m_rows.emplace(list->m_rows.begin() + 6);
        list->m_rows[0].childRows += 1;

        StudiesListItem& cole = list->m_rows[8];
        cole.series = {MakeSeries("c1", 1), MakeSeries("c2", 2)};
        cole.seriesOrder = {0, 1};
        cole.study->Modify([](STUDY& record) { record.seriesFilter = {"c2"}; });

        SetItemCount(static_cast<int>(list->m_rows.size()));
        ASSERT_EQ(RowNames(), (std::vector<std::string>{"Ames", " Ames", "-", "-", "-", " Bell", "-", "Bell", "Cole"}));
        ASSERT_TRUE(RowsKeepTheirLayout(*list));
    }

    CListCtrlPlus& Lines(int row) const { return *list->m_rows[static_cast<std::size_t>(row)].seriesList; }

    // Each choice as "study [series ...] tag t", with " parent p" for a parent study.
    std::vector<std::string> Choices() const
    {
        std::vector<std::string> described;
        for (const SelectedStudy& choice : list->GetSelectedStudies()) {
            std::string text = choice.study.studyInstanceUID + " [";
            for (const std::string& series : choice.seriesUIDs)
                text += " " + series;
            text += " ] tag " + std::to_string(choice.tag);
            if (choice.parentStudy)
                text += " parent " + choice.parentStudy->GetStudy().studyInstanceUID;
            described.push_back(text);
        }
        return described;
    }

    ListPtr m_studies;
};

TEST_F(ChoiceOfTheUser, SeriesReplaceTheirStudyAndRelatedStudiesReferToTheirParent)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<int> amesLines; // lines chosen in the own study's list (4 lines for line 3)
        std::vector<int> bellLines;
        std::vector<std::string> choices;
    };
    const Case cases[] = {
        {"nothing chosen", {}, {}, {}, {}},
        {"a top-level study as a whole", {"Cole"}, {}, {}, {"6.3 [ c2 ] tag 1"}},
        {"two top-level studies", {"Bell", "Cole"}, {}, {}, {"6.2 [ ] tag 1", "6.3 [ c2 ] tag 1"}},
        {"two series of the own study, in line order, replace the whole study chosen above",
         {"Ames"},
         {0, 2},
         {},
         {"6.1 [ s3 s2 ] tag 0"}},
        {"a line past the series order is left out", {}, {0, 3}, {}, {"6.1 [ s3 ] tag 0"}},
        {"a top-level study and one of its related studies",
         {"Ames", " Bell"},
         {},
         {},
         {"6.1 [ ] tag 0", "6.2 [ ] tag 0 parent 6.1"}},
        {"the own study's row as a whole has no parent of another study", {" Ames"}, {}, {}, {"6.1 [ ] tag 0"}},
        {"the top-level study and its own study's row", {"Ames", " Ames"}, {}, {}, {"6.1 [ ] tag 0", "6.1 [ ] tag 0"}},
        {"series of a related study", {"Ames"}, {}, {0}, {"6.1 [ ] tag 0", "6.2 [ b1 ] tag 0 parent 6.1"}},
        {"series of both", {}, {1}, {0}, {"6.1 [ s1 ] tag 0", "6.2 [ b1 ] tag 0 parent 6.1"}},
        {"the related row chosen beside its own series list", {" Bell"}, {}, {0}, {"6.2 [ b1 ] tag 0 parent 6.1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list->ClearSelection();
        for (const std::string& name : c.rows)
            SelectRow(RowNamed(name));
        Lines(1).SetItemCount(3);
        for (const int line : c.amesLines) {
            if (line >= 3)
                Lines(1).SetItemCount(line + 1);
            Lines(1).SetItemState(line, LVIS_SELECTED, LVIS_SELECTED);
        }
        for (const int line : c.bellLines)
            Lines(5).SetItemState(line, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(Choices(), c.choices);
    }
}

}
