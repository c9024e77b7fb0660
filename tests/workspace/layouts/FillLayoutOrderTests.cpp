// The orders a fill of an applied layout follows: the working areas in reading order by their
// window rectangles, and the open series (studies in the thumbnail order, each study's series in
// display order).
#include "studies/ThumbnailStudyOrder.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "tests/workspace/layouts/FillLayoutSamples.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutFillSeries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AreaWindow = workspacetest::WorkingAreaWindow<>;

// Working areas at screen rectangles on the headless screen.
class FillOrderAreas : public ::testing::Test {
protected:
    // The display is taken here, before a test body calls Add, because the areas added later make
    // their windows on it.
    FillOrderAreas() : m_display(qvtest::UseHeadlessScreen()) {}
    ~FillOrderAreas() override
    {
        // Members are destroyed only after this body has run, so without the explicit clear the
        // area windows would still exist when the standard display is put back.
        areas.clear();
        qvtest::UseStandardHeadlessDisplay();
    }

    // The returned pointer belongs to areas and dangles once areas is cleared. A window that could
    // not be created is reported as a test failure, but the pointer is returned all the same.
    CWorkingAreaWnd* Add(const RECT& rect)
    {
        areas.push_back(std::make_unique<AreaWindow>(rect));
        EXPECT_TRUE(areas.back()->created);
        return areas.back()->get();
    }

    std::vector<std::unique_ptr<AreaWindow>> areas;

private:
    // Held for the fixture's lifetime and not used by the tests directly.
    std::shared_ptr<platform::DisplayHeadless> m_display;
};

struct AreaOrderCase {
    const char* name;
    RECT a;
    RECT b;
    // The expected answer of the comparison called with a first and b second.
    bool aFirst;
};

// Rows decide first, and the left edge only when neither area lies wholly above the other. In the
// third case a's bottom and b's top are both 500, so the rows do not count as separate and the
// left edges 500 and 0 put b first. With equal left edges the higher top wins, and equal
// rectangles give false, as a strict order for sorting needs.
TEST_F(FillOrderAreas, CompareWorkingAreaPositionReadsRowsThenColumns)
{
    const AreaOrderCase cases[] = {
        {"a wholly above b", {500, 0, 900, 400}, {0, 500, 400, 900}, true},
        {"a wholly below b", {0, 500, 400, 900}, {500, 0, 900, 400}, false},
        // b starting where a ends is below a only when a's bottom lies above b's top.
        {"b's top on a's bottom, a to the right", {500, 0, 900, 500}, {0, 500, 400, 900}, false},
        {"overlapping rows, a to the left", {0, 100, 400, 500}, {500, 0, 900, 400}, true},
        {"overlapping rows, a to the right", {500, 0, 900, 400}, {0, 100, 400, 500}, false},
        {"same left edge, a higher", {0, 0, 400, 400}, {0, 200, 400, 600}, true},
        {"same left edge, a lower", {0, 200, 400, 600}, {0, 0, 400, 400}, false},
        {"the same rectangle", {0, 0, 400, 400}, {0, 0, 400, 400}, false},
    };
    for (const AreaOrderCase& entry : cases) {
        CWorkingAreaWnd* a = Add(entry.a);
        CWorkingAreaWnd* b = Add(entry.b);
        EXPECT_EQ(CompareWorkingAreaPosition(a, b), entry.aFirst) << entry.name;
        // Destroys the windows of this pair, so a and b must not be used past this line.
        areas.clear();
    }
    // Two null pointers compare like two equal areas: neither comes first.
    EXPECT_FALSE(CompareWorkingAreaPosition(nullptr, nullptr));
}

// The top area ends at 500 and the lower two start at 600, so it comes first. Those two share the
// rows 600 to 1200, which leaves their left edges 0 and 960 to decide.
TEST_F(FillOrderAreas, TwoFramesSideBySideAndOneAboveAreReadTopThenLeftThenRight)
{
    CWorkingAreaWnd* left = Add({0, 600, 960, 1200});
    CWorkingAreaWnd* right = Add({960, 600, 1920, 1200});
    CWorkingAreaWnd* top = Add({0, 0, 1920, 500});
    // The given order differs from the expected one at all three places, so a sort that did
    // nothing would fail.
    std::vector<CWorkingAreaWnd*> order = {right, top, left};
    SortWorkingAreasForFill(order);
    EXPECT_EQ(order, (std::vector<CWorkingAreaWnd*>{top, left, right}));
}

TEST_F(FillOrderAreas, AreasTheOrderCannotTellApartKeepTheirGivenOrder)
{
    // Two areas at one rectangle: neither comes before the other, so they stay as given.
    CWorkingAreaWnd* first = Add({0, 0, 400, 400});
    // Listed before the area made first, so an order by creation would show up as a swap.
    CWorkingAreaWnd* second = Add({0, 0, 400, 400});
    // Its top 300 lies above the others' bottom 400, so the rows overlap and its left edge 200
    // puts it behind the two at 0.
    CWorkingAreaWnd* third = Add({200, 300, 600, 700});
    std::vector<CWorkingAreaWnd*> order = {second, first, third};
    SortWorkingAreasForFill(order);
    EXPECT_EQ(order, (std::vector<CWorkingAreaWnd*>{second, first, third}));
}

using FillSeriesQueueOrder = filllayouttest::FillSampleStudies;

TEST_F(FillSeriesQueueOrder, StudiesInThumbnailOrderAndSeriesInDisplayOrder)
{
    ASSERT_TRUE(OpenSamples());
    const auto ct = OpenStudies().FindStudy(filllayouttest::kCtStudyUid);
    const auto mr = OpenStudies().FindStudy(filllayouttest::kMrStudyUid);
    // Both studies must be open before they are handed to the thumbnail order below.
    ASSERT_TRUE(ct && mr);
    // Within each study series 1 comes before series 2.
    const std::vector<std::string> ctSeries = {filllayouttest::kCtSeriesUid, filllayouttest::kPrivateSeriesUid};
    const std::vector<std::string> mrSeries = {filllayouttest::kMrSeriesUid, filllayouttest::kSecondMrSeriesUid};
    // The test asks the thumbnail order which study leads instead of fixing it, so it checks that
    // the queue agrees with that order, whichever study comes first.
    std::vector<std::string> expected = ThumbnailStudyOrder::Less(ct, mr) ? ctSeries : mrSeries;
    const std::vector<std::string>& after = ThumbnailStudyOrder::Less(ct, mr) ? mrSeries : ctSeries;
    expected.insert(expected.end(), after.begin(), after.end());

    // The private series is expected in the queue too: collecting does not filter by class, and
    // passing it over is left to the filling of the panes.
    std::vector<std::string> queued;
    for (const auto& series : CollectSeriesForFill())
        queued.push_back(series->GetSeriesUID());
    EXPECT_EQ(queued, expected);
}

TEST_F(FillSeriesQueueOrder, NoOpenStudyGivesAnEmptyQueue)
{
    // OpenSamples is not called here, so there is no study to collect from.
    EXPECT_TRUE(CollectSeriesForFill().empty());
}

}
