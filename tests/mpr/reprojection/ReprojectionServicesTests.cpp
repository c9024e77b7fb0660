// The reprojection view as the lower folders reach it through the section views' registered
// answers, over the CT fixture: the frames find it and the series it projects, a pinned segment
// reads its series and key and leaves it out of scopes, the DRR page's geometry and flags go
// through to it, the corner texts read its state, and its window owns it once made.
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

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

TEST_F(ReprojectionServices, TheDrrPagesGeometryAndFlagsGoThroughToTheView)
{
    SectionViewServices& sections = GetSectionViewServices();
    MadeView made{odm::SeriesSubset(series)};
    ASSERT_NE(made.view, nullptr);
    CReprojectionView& view = *made.view;
    EXPECT_EQ(sections.GetReprojectionOutputSize(view), 256);
    EXPECT_FALSE(sections.IsReprojectionComputed(view));

    const ReprojectionParameters top{{1.5, -2.0, 900.0}, {0.5, 3.0, -4.0}, 250.0, 2};
    sections.SetReprojectionParameters(view, top);
    EXPECT_EQ(view.GetViewPoint(), top.viewPoint);
    EXPECT_EQ(view.GetTarget(), top.target);
    EXPECT_EQ(view.GetWindowSize(), 250.0);
    EXPECT_EQ(view.GetDirectionKind(), 2);
    const ReprojectionParameters read = sections.GetReprojectionParameters(view);
    EXPECT_EQ(read.viewPoint, top.viewPoint);
    EXPECT_EQ(read.target, top.target);
    EXPECT_EQ(read.windowSize, top.windowSize);
    EXPECT_EQ(read.direction, top.direction);
    // The top direction turns the display's up vector; the page stores the one it used.
    EXPECT_EQ(sections.GetReprojectionUpVector(view), (zolib::Point3{0.0, 1.0, 0.0}));
    sections.SetReprojectionUpVector(view, {0.0, 0.6, 0.8});
    EXPECT_EQ(view.GetUpVector(), (zolib::Point3{0.0, 0.6, 0.8}));

    sections.SetReprojectionComputed(view);
    EXPECT_TRUE(sections.IsReprojectionComputed(view));
    // The same geometry again keeps the radiograph current; another window size does not.
    sections.SetReprojectionParameters(view, top);
    EXPECT_TRUE(sections.IsReprojectionComputed(view));
    ReprojectionParameters wider = top;
    wider.windowSize = 260.0;
    sections.SetReprojectionParameters(view, wider);
    EXPECT_FALSE(sections.IsReprojectionComputed(view));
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

TEST_F(ReprojectionWindow, TheViewIsAVisibleUntitledChildAndGoesWithItsWindow)
{
    SectionViewServices& sections = GetSectionViewServices();
    enum class End { DestroyedByCaller, ParentDestroyed, NeverMade };
    const struct {
        const char* name;
        End end;
    } cases[] = {
        {"let go by the caller after its window was made", End::DestroyedByCaller},
        {"its parent's window destroyed", End::ParentDestroyed},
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
        EXPECT_NE(platform::StyleOf(window) & WS_CHILD, 0U);
        EXPECT_NE(::IsWindowVisible(window), FALSE);
        std::wstring title = L"not read";
        view->GetWindowText(title);
        EXPECT_TRUE(title.empty());
        // A second window for the same view is refused.
        EXPECT_FALSE(sections.CreateReprojectionWindow(*view, parent));
        if (c.end == End::DestroyedByCaller)
            sections.DestroyReprojectionView(*view);
        else
            parent.DestroyWindow();
        // The window is gone and took the view with it, once (a second delete would be reported
        // by the address checks).
        EXPECT_EQ(::IsWindow(window), FALSE);
        EXPECT_EQ(series->use_count(), holders);
    }
}

}
}
