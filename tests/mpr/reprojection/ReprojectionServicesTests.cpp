// The reprojection view as the lower folders reach it through the section views' registered
// answers, over the CT fixture: the frames find it and the series it projects, a pinned segment
// reads its series and key and leaves it out of scopes, a changed input of the DRR page makes its
// radiograph out of date, the corner texts read its state, a run's result marks it computed only
// when it took the image, and its window owns it only once a cell holds it.
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/reprojection/CReprojectionView.h"
#include "mpr/views/CSectionView.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/mfc/core/CWinApp.h"
#include "studies/ViewLoadQueue.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowStyleBits.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/mpr/SectionScene.h"
#include "views/drawers/OrientationTexts.h"
#include "views/neighbours/Sections.h"
#include "views/services/ViewsRegistration.h"
#include "workspace/neighbours/Sections.h"
#include "workspace/segments/CSegment_Pinned.h"
#include "workspace/segments/IReprojectionView.h"
#include "measurements/MeasurementNeighbours.h"
#include "toolspanel/drr/DrrJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mprtest {
namespace {

// A pinned segment that holds the one view a test gives it and keeps the selections put in.
class PinnedOnOneView final : public CSegment_Pinned {
public:
    void Hold(ISegmentView& view)
    {
        m_viewGrid.clear();
        m_viewGrid[&view] = PackedPosition{0, 0};
        m_gridSize = PackedPosition{1, 1};
    }
    void SetImageSelection(const ImageSelection& selection, bool notify, const ImagePtr& image,
                           PackedPosition viewPosition, const FusionSettings* fusion, bool keep, std::int32_t slabMode,
                           double thickness, bool flag) override
    {
        puts.push_back(selection);
        CSegment_Pinned::SetImageSelection(selection, notify, image, viewPosition, fusion, keep, slabMode, thickness,
                                           flag);
    }
    std::vector<ImageSelection> puts;
};

// A reprojection view made through the registered answers, let go through them too.
struct MadeView {
    explicit MadeView(const odm::SeriesSubset& selection)
        : view(GetSectionViewServices().ConstructReprojectionView(selection))
    {
    }
    ~MadeView()
    {
        if (view != nullptr)
            GetSectionViewServices().DestroyReprojectionView(*view);
    }
    MadeView(const MadeView&) = delete;
    MadeView& operator=(const MadeView&) = delete;
    CReprojectionView* view;
};

class ReprojectionServices : public SectionScene {
protected:
    void SetUp() override
    {
        views::RegisterViews();
        mpr::RegisterSectionsAndProjections();
        series = ImportCtVolume();
        ASSERT_TRUE(series);
    }
    void TearDown() override
    {
        qvtest::DrainQueue();
        SetSectionViewServices(nullptr);
        workspace::SetSectionServices(nullptr);
        views::SetSectionServices(nullptr);
        measurements::SetSectionServices(nullptr);
    }

    importtest::SeriesPtr series;
};

TEST_F(ReprojectionServices, TheFramesFindTheViewAndTheSelectionItProjects)
{
    SectionViewServices& sections = GetSectionViewServices();
    const odm::SeriesSubset selection(series, {1});
    MadeView made(selection);
    ASSERT_NE(made.view, nullptr);
    IFrameView* asFrameView = sections.GetReprojectionFrameView(*made.view);
    ASSERT_NE(asFrameView, nullptr);
    EXPECT_TRUE(frames::HasViewTypeBits(asFrameView->GetViewType(), frames::ViewType::Reprojection));
    CSectionView sectionView(nullptr, 0, nullptr);
    struct Case {
        const char* name;
        IFrameView* view;
        CReprojectionView* expected;
    };
    const Case cases[] = {
        {"the reprojection view", asFrameView, made.view},
        {"a section view", &sectionView, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sections.AsReprojectionView(*c.view), c.expected);
    }
    EXPECT_EQ(sections.GetReprojectionSource(*made.view), selection);
    // What the segments read of it, through their own role.
    const auto* role = dynamic_cast<const IReprojectionView*>(asFrameView);
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->GetSeries(), series);
    EXPECT_EQ(role->GetDimensionKey(), (std::vector<std::int32_t>{1}));
    // The view waits for nothing to load: it shows what it was handed.
    OnDemandLoad::Queue::Instance& queue = made.view->GetOnDemandLoader();
    EXPECT_NE(dynamic_cast<OnDemandLoad::Queue::ForReprojectionView*>(&queue), nullptr);
    EXPECT_EQ(queue.GetStatus(true), OnDemandLoad::Queue::detail::Status::Loaded);
    // A new selection is what the frames find next.
    sections.SetReprojectionSelection(*made.view, odm::SeriesSubset(series));
    EXPECT_EQ(sections.GetReprojectionSource(*made.view), odm::SeriesSubset(series));
    EXPECT_TRUE(role->GetDimensionKey().empty());
}

TEST_F(ReprojectionServices, APinnedSegmentTakesTheViewsSelectionAndLeavesItOutOfScopes)
{
    MadeView made{odm::SeriesSubset(series, {1})};
    ASSERT_NE(made.view, nullptr);
    MadeView old{odm::SeriesSubset(series)};
    ASSERT_NE(old.view, nullptr);
    PinnedOnOneView segment;
    segment.Hold(*old.view);
    ASSERT_TRUE(segment.ReplaceView(old.view, made.view, false));
    EXPECT_EQ(segment.GetPinnedView(), made.view);
    ASSERT_EQ(segment.puts.size(), 1U);
    EXPECT_EQ(segment.puts.front().series, series);
    EXPECT_EQ(segment.puts.front().key, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(segment.IsExcludedFromScope());
    // A segment with a section view in its place is in scopes again.
    CSectionView sectionView(nullptr, 0, nullptr);
    segment.Hold(sectionView);
    EXPECT_FALSE(segment.IsExcludedFromScope());
}

// What the page puts into the view decides whether the shown radiograph is still current:
// identical inputs keep it, each changed one makes it out of date.
TEST_F(ReprojectionServices, EachChangedInputOfThePageMakesTheRadiographOutOfDateAndIdenticalOnesKeepIt)
{
    SectionViewServices& sections = GetSectionViewServices();
    const ReprojectionParameters computedWith{{1.5, -2.0, 900.0}, {0.5, 3.0, -4.0}, 250.0, 3};
    const odm::SeriesSubset whole(series);
    struct Case {
        const char* name;
        std::function<void(ReprojectionParameters&, odm::SeriesSubset&)> change;
        bool stillComputed;
    };
    const Case cases[] = {
        {"identical values", [](ReprojectionParameters&, odm::SeriesSubset&) {}, true},
        {"another view point", [](ReprojectionParameters& p, odm::SeriesSubset&) { p.viewPoint.y += 0.5; }, false},
        {"another target", [](ReprojectionParameters& p, odm::SeriesSubset&) { p.target.z -= 1.0; }, false},
        {"another window size", [](ReprojectionParameters& p, odm::SeriesSubset&) { p.windowSize = 260.0; }, false},
        {"another direction kind", [](ReprojectionParameters& p, odm::SeriesSubset&) { p.direction = 2; }, false},
        {"a window size that is not a number",
         [](ReprojectionParameters& p, odm::SeriesSubset&) { p.windowSize = std::nan(""); }, false},
        {"another subset",
         [this](ReprojectionParameters&, odm::SeriesSubset& s) {
             s = {series, {1}};
         },
         false},
        {"no series", [](ReprojectionParameters&, odm::SeriesSubset& s) { s = {}; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MadeView made{whole};
        ASSERT_NE(made.view, nullptr);
        sections.SetReprojectionParameters(*made.view, computedWith);
        sections.SetReprojectionComputed(*made.view);
        ReprojectionParameters parameters = computedWith;
        odm::SeriesSubset selection = whole;
        c.change(parameters, selection);
        sections.SetReprojectionParameters(*made.view, parameters);
        sections.SetReprojectionSelection(*made.view, selection);
        EXPECT_EQ(sections.IsReprojectionComputed(*made.view), c.stillComputed);
        // What the next computation reads is what was put in.
        const ReprojectionParameters read = sections.GetReprojectionParameters(*made.view);
        EXPECT_EQ(read.viewPoint, parameters.viewPoint);
        EXPECT_EQ(read.target, parameters.target);
        EXPECT_EQ(read.direction, parameters.direction);
        EXPECT_EQ(sections.GetReprojectionSource(*made.view), selection);
    }
}

TEST_F(ReprojectionServices, TheCornerTextsReadWhatTheViewShows)
{
    SectionViewServices& sections = GetSectionViewServices();
    views::SectionServices& texts = views::GetSectionServices();
    MadeView made{odm::SeriesSubset(series)};
    ASSERT_NE(made.view, nullptr);
    MadeView empty{odm::SeriesSubset()};
    ASSERT_NE(empty.view, nullptr);
    CSectionView sectionView(nullptr, 0, nullptr);
    // Only a reprojection view with a series tells a state.
    EXPECT_FALSE(texts.GetReprojectionState(sectionView).has_value());
    EXPECT_FALSE(texts.GetReprojectionState(*empty.view).has_value());
    EXPECT_TRUE(views::ReprojectionInfoText(empty.view).empty());

    sections.SetReprojectionParameters(*made.view, {{10.0, 20.0, 30.0}, {-1.0, -2.0, -3.0}, 320.0, 3});
    std::optional<views::ReprojectionState> state = texts.GetReprojectionState(*made.view);
    ASSERT_TRUE(state.has_value());
    EXPECT_FALSE(state->upToDate);
    const std::wstring outOfDate = views::ReprojectionInfoText(made.view);
    EXPECT_FALSE(outOfDate.empty());

    sections.SetReprojectionComputed(*made.view);
    state = texts.GetReprojectionState(*made.view);
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->upToDate);
    EXPECT_EQ(state->direction, 3);
    EXPECT_EQ(state->windowSize, 320.0);
    EXPECT_EQ(std::vector<double>(state->viewPoint, state->viewPoint + 3), (std::vector<double>{10.0, 20.0, 30.0}));
    EXPECT_EQ(std::vector<double>(state->targetPoint, state->targetPoint + 3), (std::vector<double>{-1.0, -2.0, -3.0}));
    // Once computed the corner text names the geometry instead of the stale mark.
    EXPECT_NE(views::ReprojectionInfoText(made.view), outOfDate);
}

// The window is made on the headless screen; the view goes with it.
class ReprojectionWindow : public ReprojectionServices {
protected:
    void SetUp() override
    {
        ReprojectionServices::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"pane", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                    nullptr));
    }
    void TearDown() override
    {
        if (parent.GetSafeHwnd() != nullptr)
            parent.DestroyWindow();
        ReprojectionServices::TearDown();
    }

    std::shared_ptr<platform::DisplayHeadless> screen = qvtest::UseHeadlessScreen();
    CWnd parent;
};

// The view belongs to the page until a cell holds it: a parent destroyed before leaves a view
// without a window, which the page still deletes, once; a view in a cell goes with its window,
// and the page's delete leaves it to the pane.
TEST_F(ReprojectionWindow, TheViewIsAVisibleUntitledChildAndBelongsToItsWindowOnlyInACell)
{
    SectionViewServices& sections = GetSectionViewServices();
    enum class End { DestroyedByCaller, ParentDestroyedFirst, InACell, NeverMade };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"let go by the caller after its window was made", End::DestroyedByCaller},
        {"its parent's window destroyed before the caller lets it go", End::ParentDestroyedFirst},
        {"handed to a cell, then its parent's window destroyed", End::InACell},
        {"let go by the caller without a window", End::NeverMade},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (parent.GetSafeHwnd() == nullptr) {
            ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"pane", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                                        nullptr, nullptr));
        }
        // The view holds the series while it lives: the count tells whether it was deleted.
        const std::int32_t holders = series->use_count();
        CReprojectionView* view = sections.ConstructReprojectionView(odm::SeriesSubset(series));
        ASSERT_NE(view, nullptr);
        EXPECT_GT(series->use_count(), holders);
        EXPECT_FALSE(sections.HasReprojectionWindow(*view));
        if (c.end == End::NeverMade) {
            sections.DestroyReprojectionView(*view);
            EXPECT_EQ(series->use_count(), holders);
            continue;
        }
        ASSERT_TRUE(sections.CreateReprojectionWindow(*view, parent));
        ASSERT_TRUE(sections.HasReprojectionWindow(*view));
        const HWND window = view->GetSafeHwnd();
        EXPECT_EQ(::GetParent(window), parent.GetSafeHwnd());
        EXPECT_EQ(platform::StyleOf(window) & CReprojectionView::kReprojectionViewStyle,
                  static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
        EXPECT_NE(::IsWindowVisible(window), FALSE);
        std::wstring title = L"not read";
        view->GetWindowText(title);
        EXPECT_TRUE(title.empty());
        // A second window for the same view is refused.
        EXPECT_FALSE(sections.CreateReprojectionWindow(*view, parent));
        switch (c.end) {
        case End::DestroyedByCaller:
            sections.DestroyReprojectionView(*view);
            break;
        case End::ParentDestroyedFirst:
            parent.DestroyWindow();
            // The window went, the view is still the caller's.
            EXPECT_FALSE(sections.HasReprojectionWindow(*view));
            EXPECT_GT(series->use_count(), holders);
            sections.DestroyReprojectionView(*view);
            break;
        case End::InACell:
            sections.HandOverReprojectionViewToCell(*view);
            // The cell's view is the pane's to let go: the page's delete leaves it.
            sections.DestroyReprojectionView(*view);
            EXPECT_TRUE(sections.HasReprojectionWindow(*view));
            EXPECT_GT(series->use_count(), holders);
            parent.DestroyWindow();
            break;
        case End::NeverMade:
            break;
        }
        // The window is gone and the view was deleted, once (a second delete or a leak would be
        // reported by the address checks).
        EXPECT_EQ(::IsWindow(window), FALSE);
        EXPECT_EQ(series->use_count(), holders);
    }
}

// The page's step after a run, on the interface thread: the view is computed only when it took
// the run's image; a cancelled run's cleared film is shown but not computed, and a run without
// an image stores its up vector and leaves the view out of date.
TEST_F(ReprojectionWindow, ARunMarksTheViewComputedOnlyWhenTheViewTookItsImage)
{
    SectionViewServices& sections = GetSectionViewServices();
    const std::size_t film = 256 * 256;
    const zolib::Point3 up{0.0, 0.6, 0.8};
    struct Case {
        const char* name;
        std::optional<toolspanel::DrrImage> image;
        bool finished; // the run stored its up vector
        bool taken;
        bool computed;
    };
    const Case cases[] = {
        {"a finished run", toolspanel::DrrImage{std::vector<std::int32_t>(film, 7), 0, 10}, true, true, true},
        {"too few sums for the film", toolspanel::DrrImage{std::vector<std::int32_t>(film - 1, 7), 0, 10}, true, false,
         false},
        {"a finished run without an image", std::nullopt, true, false, false},
        {"a cancelled run", toolspanel::DrrImage{std::vector<std::int32_t>(film, 0), 0, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MadeView made{odm::SeriesSubset(series)};
        ASSERT_NE(made.view, nullptr);
        ASSERT_TRUE(sections.CreateReprojectionWindow(*made.view, parent));
        sections.SetReprojectionParameters(*made.view, {{0.0, 0.0, 900.0}, {}, 300.0, 3});
        toolspanel::DrrJob job = toolspanel::ReadDrrJob(*made.view);
        EXPECT_EQ(job.imageSize, 256);
        EXPECT_EQ(job.selection, odm::SeriesSubset(series));
        EXPECT_EQ(job.parameters.viewPoint, (zolib::Point3{0.0, 0.0, 900.0}));
        job.image = c.image;
        if (c.finished)
            job.upVector = up;
        EXPECT_EQ(toolspanel::ApplyDrrJob(job, *made.view), c.taken);
        EXPECT_EQ(static_cast<bool>(made.view->GetProjectionSource()), c.taken);
        EXPECT_EQ(sections.IsReprojectionComputed(*made.view), c.computed);
        if (c.finished) {
            EXPECT_EQ(sections.GetReprojectionUpVector(*made.view), up);
        }
    }
}
}
}
