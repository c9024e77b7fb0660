// The main frame's image, series, study and dimension navigation over object-model studies and
// series opened in the studies container and fake views, segments and working areas: which
// series each step shows, which segment or working area each command reaches, and the enabled
// states of their update rules.
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/SeriesNavigation.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "tests/MessageQueue.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"
#include "tests/frames/main/OrderTestSeries.h"
#include "tests/studies/StudyTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace navigationcommands_tests {

using namespace viewfakes;
// Named here so that fakes of the same names that other tests of a unity batch bring in do not
// make them ambiguous.
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using StudyPtr = utility::intrusive_ptr<Study_C>;

// What the fake segment manager and working areas answer, and each call of these commands.
struct NavigationWorld {
    std::vector<std::string> calls;
    Segment* activeSegment = nullptr;
    bool canGoToFirst = false;
    bool canGoToLast = false;
    bool canScrollBack = false;
    bool canScrollForward = false;
    bool rowsToScroll = false;
    bool canCycle = false;
};

NavigationWorld& Navigation()
{
    static NavigationWorld world;
    return world;
}

// The name a fake segment goes by in the calls: "active" or "view's".
std::string SegmentName(const IFrameSegment& segment)
{
    return &segment == Navigation().activeSegment ? "active" : "view's";
}

class NavigationSegment final : public Segment {
public:
    bool CanScrollBack() const override { return Navigation().canGoToFirst; }
    bool CanScrollForward() const override { return Navigation().canGoToLast; }
    void ScrollToStart() override { Navigation().calls.push_back("first image of " + SegmentName(*this)); }
    void ScrollToEnd() override { Navigation().calls.push_back("last image of " + SegmentName(*this)); }
    bool CanScroll(IFrameView& view, bool backwards) const override
    {
        Navigation().calls.push_back("can scroll " + SegmentName(*this) + " " + As<View>(&view)->name +
                                     (backwards ? " back" : " forward"));
        return backwards ? Navigation().canScrollBack : Navigation().canScrollForward;
    }
};

class NavigationManager final : public framefakes::FakeSegmentManager {
public:
    IFrameSegment* GetActiveSegment() const override { return Navigation().activeSegment; }
    void ScrollActiveSegment(std::uint32_t delta, std::uint32_t second, std::uint32_t third) override
    {
        // The frame passes its signed steps through unchanged.
        Navigation().calls.push_back("scroll " + std::to_string(static_cast<std::int32_t>(delta)) + " " +
                                     std::to_string(static_cast<std::int32_t>(second)) + " " +
                                     std::to_string(static_cast<std::int32_t>(third)));
    }
};

// The active pane's working area: its dimension rows and split dimension answer as the world
// says, each step recorded with the calls.
class NavigationArea final : public FakeWorkingArea {
public:
    void ScrollDimensionRows(std::int32_t delta) override
    {
        Navigation().calls.push_back("rows " + std::to_string(delta));
    }
    bool HasDimensionRowsToScroll() const override { return Navigation().rowsToScroll; }
    void CycleSplitDimension() override { Navigation().calls.emplace_back("cycle"); }
    bool CanCycleSplitDimension() const override { return Navigation().canCycle; }
};

using framestest::StateOpenStudies;

// The main frame with its navigable lists in reach of the tests.
class NavigationFrame final : public CMainFrame {
public:
    using CMainFrame::GetNavigableSeries;
    using CMainFrame::GetNavigableStudies;
};

const std::string kNavigationRoot = studytest::kRoot + "141.";
// Study dates: the newer study comes first in the studies' display order.
constexpr std::int32_t kNavigationDay = 2460000;

// The main frame (no window) with one pane holding the active view "view" in its segment, over
// studies opened in the application state's container.
class NavigationCommands : public ::testing::Test {
protected:
    NavigationCommands()
    {
        SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&m_manager));
        Navigation() = NavigationWorld{};
        RegisterOpenStudies(&m_openStudies);
        area.panes = {&pane};
        TheWorld().areas = {&area};
        pane.views = viewfakes::Cells({&view});
        pane.selected = 0;
        view.name = "view";
        view.pane = &pane;
        view.segment = &segment;
        Navigation().activeSegment = &active;
        pane.area = &area;
        frame.emplace();
        view.frame = &*frame;
        EXPECT_NE(frame->GetSegmentManager(), nullptr);
    }
    ~NavigationCommands() override
    {
        frame.reset();
        view.series = nullptr;
        view.image = nullptr;
        Global_C::Instance().GetOpenStudies().RemoveAllStudies();
        RegisterOpenStudies(nullptr);
    }

    // An open study whose date is `day` days after the first.
    StudyPtr OpenStudy(const std::string& name, std::int32_t day)
    {
        StudyPtr study = m_closer.Keep(Study_C::Create(
            studytest::MakeRecord(kNavigationRoot + name, "Doe^Jane", "P1", kNavigationDay + day), false));
        EXPECT_TRUE(Global_C::Instance().GetOpenStudies().InsertStudy(study));
        return study;
    }
    // A series of the study with that series number and one image; `derived`: the image was
    // computed from another image (`source`, else one that is not open).
    SeriesPtr AddSeries(const StudyPtr& study, std::int32_t number, bool derived = false, const ImagePtr& source = {})
    {
        SeriesPtr series =
            m_maker.Series(number, odm::SortMode::kPosition, utility::intrusive_ptr<odm::IStudy>(study.get()));
        series->SetSeriesUID(study->GetStudyInstanceUID() + "." + std::to_string(number));
        EXPECT_TRUE(study->GetSeriesDict().Insert(series));
        const ImagePtr image = m_maker.Image(series, 1);
        m_firstImages[series.get()] = image;
        if (derived) {
            const std::string sourceUid = source ? source->GetInstanceKey().uid : study->GetStudyInstanceUID() + ".999";
            image->AddSourceReference({"1.2.840.10008.5.1.4.1.1.2", sourceUid, -1});
        }
        return series;
    }
    ImagePtr FirstImageOf(const SeriesPtr& series) { return m_firstImages[series.get()]; }

    // The view shows the series' first image.
    void ShowInView(const SeriesPtr& series)
    {
        view.series = series;
        view.image = series ? FirstImageOf(series) : nullptr;
    }

    // The command as the menu, a button or a shortcut gives it.
    void Command(UINT id)
    {
        LRESULT result = 0;
        frame->OnWndMsg(WM_COMMAND, id, 0, &result);
        qvtest::DrainQueue();
    }
    // The update rule's answer to the command-state query.
    bool Enabled(UINT id)
    {
        class EnableProbe final : public CTCmdUI {
        public:
            void Enable(BOOL on) override
            {
                enableSet = true;
                CTCmdUI::Enable(on);
            }
            bool enableSet = false;
        };
        EnableProbe probe;
        LRESULT result = 0;
        EXPECT_NE(frame->OnWndMsg(frames::WM_QUERY_COMMAND_STATE, id, reinterpret_cast<LPARAM>(&probe), &result),
                  FALSE);
        EXPECT_TRUE(probe.enableSet) << id << " has an update rule";
        return probe.IsEnabled();
    }

    // The series each ShowSeries gave the view, by series number; every one without keeping
    // its position.
    std::vector<std::int32_t> TakeShownSeries()
    {
        std::vector<std::int32_t> numbers;
        for (const framefakes::FakeSegmentManager::ShownSeries& shown : m_manager.seriesShown) {
            EXPECT_EQ(shown.view, As<IFrameView>(&view));
            EXPECT_FALSE(shown.samePosition) << "the new series starts at its own position";
            numbers.push_back(shown.series ? shown.series->GetSeriesNumber() : -1);
        }
        m_manager.seriesShown.clear();
        return numbers;
    }
    std::vector<std::string> TakeCalls() { return std::exchange(Navigation().calls, {}); }

    studytest::GlobalStateGuard m_state;
    FakeServices fakes;
    StateOpenStudies m_openStudies;
    NavigationArea area;
    FakePane pane;
    NavigationSegment segment;
    NavigationSegment active; // the segment manager's active segment
    NavigationManager m_manager;
    View view;
    std::optional<NavigationFrame> frame;

private:
    studytest::StudyCloser m_closer;

protected:
    ordertest::SeriesMaker m_maker;

private:
    std::map<const odm::SeriesBase_C*, ImagePtr> m_firstImages;
};

using Numbers = std::vector<std::int32_t>;

// --- Series steps ---------------------------------------------------------------------------------

// A study whose series 10, 20 and 30 come in series display order whatever order they were
// made in, with series 15 between them that holds one plain and one derived image.
class SeriesSteps : public NavigationCommands {
protected:
    SeriesSteps()
    {
        study = OpenStudy("1", 0);
        s30 = AddSeries(study, 30);
        s10 = AddSeries(study, 10);
        mixed = AddSeries(study, 15);
        s20 = AddSeries(study, 20);
        derivedImage = m_maker.Image(mixed, 2);
        derivedImage->AddSourceReference({"1.2.840.10008.5.1.4.1.1.2", FirstImageOf(s20)->GetInstanceKey().uid, -1});
    }

    StudyPtr study;
    SeriesPtr s10, mixed, s20, s30;
    ImagePtr derivedImage; // of `mixed`, computed from the image of series 20
};

TEST_F(SeriesSteps, TheNavigableSeriesAreTheStudysPlainSeriesInDisplayOrder)
{
    ShowInView(s30);
    const std::vector<SeriesPtr> expected{s10, s20, s30};
    EXPECT_EQ(frame->GetNavigableSeries(), expected);
    ShowInView(nullptr);
    EXPECT_TRUE(frame->GetNavigableSeries().empty()) << "no current series";
}

TEST_F(SeriesSteps, EachStepShowsTheNeighbourWrappingAndSkippingTheSeriesWithDerivedImages)
{
    struct Case {
        const char* what;
        std::int32_t shown;
        UINT command;
        Numbers target;
    };
    const Case cases[] = {
        {"the last goes on to the first", 30, ID_IMAGES_NEXT_SERIES, {10}},
        {"the first goes back to the last", 10, ID_IMAGES_PREVIOUS_SERIES, {30}},
        {"forwards over the series with derived images", 10, ID_IMAGES_NEXT_SERIES, {20}},
        {"backwards over the series with derived images", 20, ID_IMAGES_PREVIOUS_SERIES, {10}},
        {"the series with derived images shown: no step forwards", 15, ID_IMAGES_NEXT_SERIES, {}},
        {"the series with derived images shown: no step backwards", 15, ID_IMAGES_PREVIOUS_SERIES, {}},
    };
    const std::map<std::int32_t, SeriesPtr> byNumber{{10, s10}, {15, mixed}, {20, s20}, {30, s30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowInView(byNumber.at(c.shown));
        EXPECT_TRUE(Enabled(c.command)) << "the study holds three series without derived images";
        Command(c.command);
        EXPECT_EQ(TakeShownSeries(), c.target);
    }
}

TEST_F(SeriesSteps, TheCurrentSeriesIsTheSourceOfADerivedImageElseTheSegments)
{
    // A derived image stands for the series it was computed from.
    view.series = mixed;
    view.image = derivedImage;
    Command(ID_IMAGES_NEXT_SERIES);
    EXPECT_EQ(TakeShownSeries(), (Numbers{30}));

    // A view that shows no series objects itself steps from its segment's series.
    ShowInView(nullptr);
    view.seriesView = false;
    segment.current = s20;
    Command(ID_IMAGES_PREVIOUS_SERIES);
    EXPECT_EQ(TakeShownSeries(), (Numbers{10}));
    EXPECT_TRUE(Enabled(ID_IMAGES_PREVIOUS_SERIES));

    // Neither: nothing, and disabled.
    segment.current = nullptr;
    for (UINT command : {ID_IMAGES_NEXT_SERIES, ID_IMAGES_PREVIOUS_SERIES}) {
        EXPECT_FALSE(Enabled(command));
        Command(command);
    }
    EXPECT_TRUE(TakeShownSeries().empty());
}

// The step a view takes past a series it cannot show: within the study, and past its ends on to
// the first series of the neighbouring open study; round the study itself when it is the only one.
TEST_F(SeriesSteps, AStepPastTheStudysEndGoesOnToTheNeighbourStudysFirstSeries)
{
    const std::map<std::int32_t, SeriesPtr> byNumber{{10, s10}, {15, mixed}, {20, s20}, {30, s30}};
    struct Case {
        const char* what;
        std::int32_t from;
        bool forwards;
        std::int32_t target; // -1: none
    };
    const Case alone[] = {
        {"forwards within the study", 10, true, 20},
        {"backwards within the study", 20, false, 10},
        {"the only study: round to its first", 30, true, 10},
        {"the only study: round to its last", 10, false, 30},
        {"a series with derived images is in no list", 15, true, -1},
    };
    const auto number = [](const SeriesPtr& series) { return series ? series->GetSeriesNumber() : -1; };
    for (const Case& c : alone) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(number(frames::NextSeriesOrStudy(byNumber.at(c.from), c.forwards)), c.target);
    }

    // A second, older study: the newer one comes first in the studies' order.
    const StudyPtr older = OpenStudy("2", -5);
    AddSeries(older, 7);
    AddSeries(older, 8);
    const Case two[] = {
        {"past the last series: the other study's first", 30, true, 7},
        {"before the first series: the other study's first too", 10, false, 7},
        {"within the study as before", 20, true, 30},
    };
    for (const Case& c : two) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(number(frames::NextSeriesOrStudy(byNumber.at(c.from), c.forwards)), c.target);
    }

    // A study of one series steps nowhere on its own.
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    const StudyPtr single = OpenStudy("3", 0);
    EXPECT_EQ(frames::NextSeriesOrStudy(AddSeries(single, 1), true), nullptr);
}

TEST_F(NavigationCommands, TheSeriesStepsNeedTwoSeriesWithoutDerivedImagesAndAView)
{
    const StudyPtr study = OpenStudy("2", 0);
    const SeriesPtr plain = AddSeries(study, 1);
    AddSeries(study, 2, true);
    ShowInView(plain);
    for (UINT command : {ID_IMAGES_NEXT_SERIES, ID_IMAGES_PREVIOUS_SERIES}) {
        EXPECT_FALSE(Enabled(command)) << "one series without derived images";
        Command(command);
    }
    EXPECT_TRUE(TakeShownSeries().empty());

    AddSeries(study, 3);
    EXPECT_TRUE(Enabled(ID_IMAGES_NEXT_SERIES));
    pane.selected = -1;
    EXPECT_FALSE(Enabled(ID_IMAGES_NEXT_SERIES)) << "no active view";
    Command(ID_IMAGES_NEXT_SERIES);
    EXPECT_TRUE(TakeShownSeries().empty());
}

// --- Study steps ----------------------------------------------------------------------------------

TEST_F(NavigationCommands, TheStudyStepsLandOnTheFirstPlainSeriesOfTheNeighbourStudySkippingDerivedOnlyStudies)
{
    // Display order, newest first: A, then C (only series with derived images), then B.
    const StudyPtr a = OpenStudy("A", 3);
    const StudyPtr b = OpenStudy("B", 1);
    const StudyPtr c = OpenStudy("C", 2);
    const SeriesPtr a2 = AddSeries(a, 2);
    AddSeries(a, 1);
    const SeriesPtr c1 = AddSeries(c, 1, true);
    AddSeries(b, 9);
    AddSeries(b, 1, true);
    const SeriesPtr b5 = AddSeries(b, 5);
    const std::vector<StudyPtr> navigable{a, b};
    EXPECT_EQ(frame->GetNavigableStudies(), navigable);

    struct Case {
        const char* what;
        SeriesPtr shown;
        UINT command;
        Numbers target;
    };
    const Case cases[] = {
        {"stepping back from the first study lands on the last one's first series", a2, ID_IMAGES_PREVIOUS_STUDY, {5}},
        {"stepping on skips the study without plain series", a2, ID_IMAGES_NEXT_STUDY, {5}},
        {"stepping on from the last study lands on the first one's first series", b5, ID_IMAGES_NEXT_STUDY, {1}},
        {"stepping back lands on the first series too, not the last", b5, ID_IMAGES_PREVIOUS_STUDY, {1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ShowInView(test.shown);
        EXPECT_TRUE(Enabled(test.command));
        Command(test.command);
        EXPECT_EQ(TakeShownSeries(), test.target);
    }

    // A view whose series belongs to the study that is no navigation target steps nowhere.
    view.series = c1;
    view.image = nullptr;
    Command(ID_IMAGES_NEXT_STUDY);
    EXPECT_TRUE(TakeShownSeries().empty());
}

TEST_F(NavigationCommands, TheStudyStepsFollowTheStudiesDisplayOrderNotTheirOpeningOrder)
{
    // Opened A, B, C; shown newest first: A, C, B. Each study's only series is numbered after it.
    ASSERT_TRUE(Settings::SetThumbnailsStudiesSortingByDate(true));
    ASSERT_TRUE(Settings::SetThumbnailsStudiesReverseSorting(false));
    const StudyPtr a = OpenStudy("A", 3);
    const StudyPtr b = OpenStudy("B", 1);
    const StudyPtr c = OpenStudy("C", 2);
    const std::map<char, SeriesPtr> seriesOf{{'A', AddSeries(a, 1)}, {'B', AddSeries(b, 2)}, {'C', AddSeries(c, 3)}};
    const std::vector<StudyPtr> navigable{a, c, b};
    EXPECT_EQ(frame->GetNavigableStudies(), navigable);

    struct Case {
        char shown;
        UINT command;
        std::int32_t target;
    };
    const Case cases[] = {
        {'A', ID_IMAGES_NEXT_STUDY, 3},     {'C', ID_IMAGES_NEXT_STUDY, 2},     {'B', ID_IMAGES_NEXT_STUDY, 1},
        {'A', ID_IMAGES_PREVIOUS_STUDY, 2}, {'B', ID_IMAGES_PREVIOUS_STUDY, 3}, {'C', ID_IMAGES_PREVIOUS_STUDY, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(1, test.shown) + (test.command == ID_IMAGES_NEXT_STUDY ? " next" : " previous"));
        ShowInView(seriesOf.at(test.shown));
        Command(test.command);
        EXPECT_EQ(TakeShownSeries(), Numbers{test.target});
    }
}

TEST_F(NavigationCommands, TheStudyStepsNeedTwoNavigableStudies)
{
    const StudyPtr only = OpenStudy("only", 0);
    const SeriesPtr series = AddSeries(only, 1);
    AddSeries(only, 2);
    ShowInView(series);
    const StudyPtr derivedOnly = OpenStudy("derived", 1);
    AddSeries(derivedOnly, 1, true);
    for (UINT command : {ID_IMAGES_NEXT_STUDY, ID_IMAGES_PREVIOUS_STUDY}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Enabled(command)) << "the study with only derived images does not count";
        Command(command);
        EXPECT_TRUE(TakeShownSeries().empty());
    }

    const StudyPtr second = OpenStudy("second", 2);
    AddSeries(second, 4);
    EXPECT_TRUE(Enabled(ID_IMAGES_NEXT_STUDY));
    pane.selected = -1;
    EXPECT_FALSE(Enabled(ID_IMAGES_NEXT_STUDY)) << "no active view";
    Command(ID_IMAGES_NEXT_STUDY);
    EXPECT_TRUE(TakeShownSeries().empty());
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    EXPECT_TRUE(frame->GetNavigableStudies().empty()) << "no study open";
    EXPECT_FALSE(Enabled(ID_IMAGES_PREVIOUS_STUDY));
}

// --- Image steps ----------------------------------------------------------------------------------

TEST_F(NavigationCommands, OneImageStepsScrollTheActiveSegmentWhileTheViewsSegmentCanStepThatWay)
{
    const StudyPtr study = OpenStudy("3", 0);
    ShowInView(AddSeries(study, 1));
    Navigation().canScrollBack = true;
    EXPECT_TRUE(Enabled(ID_IMAGES_PREVIOUS));
    EXPECT_FALSE(Enabled(ID_IMAGES_NEXT)) << "the last image";
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"can scroll view's view back", "can scroll view's view forward"}));

    // The frame asks the update rule before it carries out a command, and refuses it disabled.
    Command(ID_IMAGES_PREVIOUS);
    Command(ID_IMAGES_NEXT);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"can scroll view's view back", "scroll -1 0 1",
                                                     "can scroll view's view forward"}));
    Navigation().canScrollForward = true;
    Command(ID_IMAGES_NEXT);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"can scroll view's view forward", "scroll 1 0 1"}));

    view.segment = nullptr;
    EXPECT_FALSE(Enabled(ID_IMAGES_PREVIOUS)) << "the view has no segment";
    view.segment = &segment;
    pane.selected = -1;
    EXPECT_FALSE(Enabled(ID_IMAGES_PREVIOUS)) << "no active view";
    pane.selected = 0;
    Global_C::Instance().GetOpenStudies().RemoveAllStudies();
    EXPECT_FALSE(Enabled(ID_IMAGES_PREVIOUS)) << "no study open";
    EXPECT_TRUE(TakeCalls().empty());
}

// --- First and last image, dimensions ---------------------------------------------------------

// The commands whose target is the active segment (first and last image) or the active pane's
// working area (dimension rows, split dimension): each reaches its target while its rule says so,
// and without the target it is disabled and does nothing.
TEST_F(NavigationCommands, EachSegmentAndAreaCommandReachesItsTargetWhileItsRuleAllows)
{
    struct Case {
        UINT command;
        bool NavigationWorld::*can;
        const char* call;
        std::function<void()> removeTarget;
    };
    const auto noActiveSegment = [] { Navigation().activeSegment = nullptr; };
    const auto noActivePane = [this] { pane.selected = -1; };
    const Case cases[] = {
        {ID_IMAGE_FIRST, &NavigationWorld::canGoToFirst, "first image of active", noActiveSegment},
        {ID_IMAGE_LAST, &NavigationWorld::canGoToLast, "last image of active", noActiveSegment},
        {ID_DIMENSION_PREVIOUS_ROW, &NavigationWorld::rowsToScroll, "rows -1", noActivePane},
        {ID_DIMENSION_NEXT_ROW, &NavigationWorld::rowsToScroll, "rows 1", noActivePane},
        {ID_DIMENSION_CYCLIC_SWITCH_BUTTON, &NavigationWorld::canCycle, "cycle", noActivePane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Navigation().activeSegment = &active;
        pane.selected = 0;
        Navigation().*c.can = false;
        EXPECT_FALSE(Enabled(c.command)) << "the target cannot go there";
        Command(c.command);
        EXPECT_TRUE(TakeCalls().empty());
        Navigation().*c.can = true;
        EXPECT_TRUE(Enabled(c.command));
        Command(c.command);
        EXPECT_EQ(TakeCalls(), std::vector<std::string>{c.call});

        c.removeTarget();
        EXPECT_FALSE(Enabled(c.command)) << "no target";
        Command(c.command);
        EXPECT_TRUE(TakeCalls().empty());
        Navigation().*c.can = false;
    }
}

}
