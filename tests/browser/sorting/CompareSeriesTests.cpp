// The order of an embedded series list's lines: a series column compares its own value, then
// number, date and time, then the series UID; the date column date and time first.
#include "browser/list/StudiesListItem.h"
#include "browser/list/StudyTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace compareseriestest {

// Checks CompareSeries, which answers whether one series of a row goes before another under the
// row's seriesSort. Literal Series values are turned into SERIES records by Make, placed in a
// StudiesListItem and compared by their indices in both directions. The first test covers each
// sort key with its chain of fallbacks, and the second the answers that must be false under any
// key.
struct Series {
    const char* description;
    int number;
    // -1 stands for no date and sorts before real dates when ascending.
    int date;
    int time;
    // Compared without regard to case: "ct" goes before "MR", although by bytes a lower-case c
    // comes after M.
    const char* modality;
    // Compared as numbers: 3 goes before 12, where texts would put "12" first.
    int images;
    // Compared byte by byte, not by numeric components: "1.10" goes before "1.9" because '1' is
    // less than '9'.
    const char* uid;
};

// Copies the texts and numbers unchanged, so a case tests the comparison and no conversion.
SERIES Make(const Series& s)
{
    SERIES series;
    series.seriesDescription = s.description;
    series.seriesNumber = s.number;
    series.seriesDate = s.date;
    series.seriesTime = s.time;
    series.modality = s.modality;
    series.imageCount = s.images;
    series.seriesInstanceUID = s.uid;
    return series;
}

TEST(CompareSeries, EachColumnFallsBackOnNumberDateTimeAndUid)
{
    struct Case {
        int sort; // 1-based series column, negative descending
        // Values that must not decide often point the other way. In the first case for column 4,
        // time 1 against 2 puts this series first although its number and date are 9 against 1.
        Series first;
        Series second;
        const char* why;
    };
    // `first` goes before `second` ascending.
    const Case cases[] = {
        {1, {"z", 1, 9, 9, "MR", 9, "9"}, {"a", 2, 1, 1, "CT", 1, "1"}, "number"},
        {1, {"z", 1, 1, 9, "MR", 9, "9"}, {"a", 1, 2, 1, "CT", 1, "1"}, "equal numbers: date"},
        {1, {"z", 1, 1, 1, "MR", 9, "9"}, {"a", 1, 1, 2, "CT", 1, "1"}, "equal dates: time"},
        {1, {"z", 1, 1, 1, "MR", 9, "1.10"}, {"a", 1, 1, 1, "CT", 1, "1.9"}, "all equal: UID bytewise"},
        {2, {"Axial", 9, 9, 9, "MR", 9, "9"}, {"coronal", 1, 1, 1, "CT", 1, "1"}, "description, case-blind"},
        {2, {"ÄRM", 9, 9, 9, "MR", 9, "9"}, {"ärn", 1, 1, 1, "CT", 1, "1"}, "letters beyond ASCII fold"},
        {2, {"HEAD", 1, 9, 9, "MR", 9, "9"}, {"head", 2, 1, 1, "CT", 1, "1"}, "equal but for case: number"},
        {2, {"Head", 2, 1, 1, "MR", 9, "9"}, {"head", 2, 1, 2, "CT", 1, "1"}, "then date and time"},
        {2, {"Head", 2, 1, 1, "MR", 9, "1"}, {"HEAD", 2, 1, 1, "CT", 1, "2"}, "then the UID"},
        {3, {"z", 9, -1, 9, "MR", 9, "9"}, {"a", 1, 5, 1, "CT", 1, "1"}, "date; none first"},
        {3, {"z", 9, 5, 1, "MR", 9, "9"}, {"a", 1, 5, 2, "CT", 1, "1"}, "equal dates: time before number"},
        {3, {"z", 1, 5, 2, "MR", 9, "9"}, {"a", 2, 5, 2, "CT", 1, "1"}, "equal times: number"},
        {3, {"z", 2, 5, 2, "MR", 9, "1"}, {"a", 2, 5, 2, "CT", 1, "2"}, "then the UID"},
        {4, {"z", 9, 9, 1, "MR", 9, "9"}, {"a", 1, 1, 2, "CT", 1, "1"}, "time"},
        {4, {"z", 1, 9, 2, "MR", 9, "9"}, {"a", 2, 1, 2, "CT", 1, "1"}, "equal times: number"},
        {5, {"z", 9, 9, 9, "ct", 9, "9"}, {"a", 1, 1, 1, "MR", 1, "1"}, "modality, case-blind"},
        {5, {"z", 1, 9, 9, "MR", 9, "9"}, {"a", 2, 1, 1, "mr", 1, "1"}, "equal modalities: number"},
        {6, {"z", 9, 9, 9, "MR", 3, "9"}, {"a", 1, 1, 1, "CT", 12, "1"}, "images"},
        {6, {"z", 1, 9, 9, "MR", 3, "9"}, {"a", 2, 1, 1, "CT", 3, "1"}, "equal counts: number"},
        {0, {"z", 9, 9, 9, "MR", 9, "1.2"}, {"a", 1, 1, 1, "CT", 1, "1.3"}, "list order: the UID alone"},
        {7, {"z", 9, 9, 9, "MR", 9, "1.2"}, {"a", 1, 1, 1, "CT", 1, "1.3"}, "not a column: the UID alone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sort) + ": " + c.why);
        StudiesListItem row;
        // The arguments of CompareSeries are indices into this vector, not lines of the list, so
        // seriesOrder can stay empty.
        row.series = {Make(c.first), Make(c.second)};
        row.seriesSort = c.sort;
        EXPECT_TRUE(CompareSeries(row, 0, 1));
        // Asking the other way round shows that the pair is really ordered, not just answered true
        // both times.
        EXPECT_FALSE(CompareSeries(row, 1, 0));
        // Zero has no negative, so key 0 has no descending form; for the other keys the sign
        // reverses the whole chain, the final UID included.
        if (c.sort != 0) {
            row.seriesSort = -c.sort;
            EXPECT_FALSE(CompareSeries(row, 0, 1));
            EXPECT_TRUE(CompareSeries(row, 1, 0));
        }
    }
}

// A sort needs a strict order, so comparing a series with itself must give false in descending
// order too, where a plain negation of the ascending answer would give true.
TEST(CompareSeries, ASeriesNeverGoesBeforeItselfNorBeforeOneOutsideTheRow)
{
    StudiesListItem row;
    row.series = {Make({"a", 1, 1, 1, "CT", 1, "1"}), Make({"b", 2, 2, 2, "CT", 1, "2"})};
    // Covers list order, both directions and several columns, since the index check must not
    // depend on the key.
    for (const int sort : {0, 1, -1, 2, -3, 6}) {
        SCOPED_TRACE(sort);
        row.seriesSort = sort;
        EXPECT_FALSE(CompareSeries(row, 0, 0));
        EXPECT_FALSE(CompareSeries(row, 1, 1));
        // The row holds two series, so 2 is the first index past the end and -1, below, lies
        // before the start; both get false rather than an access outside the vector.
        EXPECT_FALSE(CompareSeries(row, 0, 2));
        EXPECT_FALSE(CompareSeries(row, -1, 0));
    }
}

} // namespace compareseriestest
