// The 2D image segment: binding and releasing panes, clearing its views, the scroll step, the
// image, plane and point queries at its cells (CT5N slab cells imported through the study model),
// and how its content operations hand on to the segment's refresh.
#include "app/notify/NotificationCode.h"
#include "frames/neighbours/ViewTypes.h"
#include "settings/CachedGetters.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/StandInValueRatio.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CSegment_Image.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace imagesegmenttest {

using workspacetest::ImagePtr;
using workspacetest::PlainView;
using workspacetest::SeriesPtr;

// Every ClearView of every view, in order.
std::vector<const ISegmentView*> g_clearedViews;

class RecordingView : public workspacetest::StandInView {
public:
    void ClearView(bool contextEmpty) override
    {
        g_clearedViews.push_back(this);
        clearedWithEmptyContext = contextEmpty;
    }
    void SetHighlightMark(std::uint8_t mark) override { highlight = mark; }

    std::uint8_t highlight = 0;
    bool clearedWithEmptyContext = false;
};

class RecordingPane : public workspacetest::StandInPane {
public:
    std::int32_t GetColumns() const override { return columns; }
    std::int32_t GetRows() const override { return rows; }
    std::int32_t GetStepSize(std::int32_t setting) const override { return setting == 0 ? firstStep : secondStep; }
    bool ReplaceView(std::int32_t cell, ISegmentView* view, bool redraw, bool destroyOld) override
    {
        replaced.push_back({cell, view, redraw && destroyOld});
        views[static_cast<std::size_t>(cell)] = view;
        return true;
    }
    void DrawCellFrames() override { ++cellFrameDraws; }
    void ReuseViewsForPosition() override { ++reuses; }

    struct Replacement {
        std::int32_t cell;
        ISegmentView* view;
        bool destroysOld;
    };
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    std::int32_t firstStep = 1;
    std::int32_t secondStep = 1;
    std::vector<Replacement> replaced;
    int cellFrameDraws = 0;
    int reuses = 0;
};

// The 2D segment with the base operations it hands on to recorded instead of run, and the test's
// hands on its layout.
class RecordingImageSegment : public CSegment_Image {
public:
    void RebuildViewMap(bool restorePosition) override { layouts.push_back(restorePosition); }
    void UpdateAllViews(bool, bool) override
    {
        ++viewUpdates;
        changingAtUpdate.push_back(m_seriesChanging);
        if (throwAtUpdate)
            throw std::runtime_error("view update failed");
    }
    void UpdateSliceOrder() override { ++sliceOrders; }
    std::int32_t RemoveImageFromSet(const ImagePtr& image) override
    {
        removedImages.push_back(image);
        if (removedIndex != -1)
            GetImageSet().RemoveImage(image);
        return removedIndex;
    }
    std::int32_t RemoveStudyFromSet(const std::string& studyInstanceUid) override
    {
        removedStudies.push_back(studyInstanceUid);
        return remainingAfterStudy;
    }
    void SetImageSet(const CImageSet* set, PackedPosition, ImagePtr&, std::int32_t, double, bool) override
    {
        setCounts.push_back(set ? set->GetCount() : 0u);
    }
    void Clear() override
    {
        ++clears;
        CSegment_Image::Clear();
    }

    void Show(const std::vector<ImagePtr>& images, const SeriesPtr& series)
    {
        m_selection = ImageSelection(series, {});
        ReplaceImageSet(std::make_unique<CImageSet>(images));
    }
    void SetMode(SegmentDisplayMode mode) { m_displayMode = mode; }
    void SetSelectionKey(std::vector<std::int32_t> key) { m_selection.key = std::move(key); }
    void SetSlabState(std::int32_t mode, double thickness)
    {
        m_slabMode = mode;
        m_slabThickness = thickness;
    }
    void Place(ISegmentView& view, PackedPosition position) { m_viewGrid[&view] = position; }
    void Unplace(ISegmentView& view) { m_viewGrid.erase(&view); }
    void SetGrid(PackedPosition size) { m_gridSize = size; }
    void SetScroll(PackedPosition position) { m_scrollPosition = position; }
    void Follow(CSegment& primary, bool synced) { primary.LeadSyncGroup().RecordLink(*this, 1, synced); }
    bool IsSeriesChanging() const { return m_seriesChanging; }
    void SetSeriesChanging(bool changing) { m_seriesChanging = changing; }

    std::vector<bool> layouts;
    int viewUpdates = 0;
    bool throwAtUpdate = false;
    std::vector<bool> changingAtUpdate;
    int sliceOrders = 0;
    int clears = 0;
    std::vector<ImagePtr> removedImages;
    std::int32_t removedIndex = -1;
    std::vector<std::string> removedStudies;
    std::int32_t remainingAfterStudy = 0;
    std::vector<std::uint32_t> setCounts;
};

// Makes recording views in panes and hands out the settings each was made with.
class ViewMakingServices : public workspacetest::WorkspaceNeighbours {
public:
    IValueRatio& GetThreadValueRatio() override { return ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings* settings) override
    {
        made.push_back(std::make_unique<RecordingView>());
        made.back()->pane = &pane;
        withSettings.push_back(settings != nullptr);
        return made.back().get();
    }

    workspacetest::StandInValueRatio ratio{true};
    std::vector<std::unique_ptr<RecordingView>> made;
    std::vector<bool> withSettings;
};

class ServicesScope {
public:
    explicit ServicesScope(std::shared_ptr<workspacetest::WorkspaceNeighbours> services)
        : m_previous(workspacetest::CurrentWorkspaceNeighbours())
    {
        workspacetest::UseWorkspaceNeighbours(std::move(services));
    }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;
    ~ServicesScope() { workspacetest::UseWorkspaceNeighbours(m_previous); }

private:
    std::shared_ptr<workspacetest::WorkspaceNeighbours> m_previous;
};

// ---------------------------------------------------------------------- views and panes

TEST(ImageSegment, IsTheKindOfCodeZeroAndMakesNoViewWithoutTheViewFolders)
{
    CSegment_Image segment;
    EXPECT_EQ(segment.GetSegmentType(), 0);
    ServicesScope none(nullptr);
    RecordingPane pane;
    EXPECT_EQ(segment.CreateView(pane, 0), nullptr);
}

TEST(ImageSegment, BindingPanesReplacesTheViewsOfAnotherKindByNewImageViews)
{
    auto services = std::make_shared<ViewMakingServices>();
    ServicesScope scope(services);
    RecordingView image;
    PlainView section;
    RecordingView pinned;
    pinned.kind = frames::ToKind(frames::ViewType::Section);
    pinned.pinState = PinState::ByUser;
    RecordingPane first;
    first.views = {&image, &section};
    RecordingPane second;
    second.views = {&pinned};

    RecordingImageSegment segment;
    segment.SetPanes({&first, &second});
    EXPECT_EQ(segment.GetPanes(), (std::vector<ISegmentPane*>{&first, &second}));
    EXPECT_EQ(first.GetSegment(), &segment);
    EXPECT_EQ(second.GetSegment(), &segment);
    // The image view stays; the section view and the pinned one (pinned views included) are
    // replaced in their own cells, each old view destroyed.
    ASSERT_EQ(first.replaced.size(), 1u);
    EXPECT_EQ(first.replaced[0].cell, 1);
    EXPECT_TRUE(first.replaced[0].destroysOld);
    ASSERT_EQ(second.replaced.size(), 1u);
    EXPECT_EQ(second.replaced[0].cell, 0);
    ASSERT_EQ(services->made.size(), 2u);
    EXPECT_EQ(first.views[1], services->made[0].get());
    EXPECT_EQ(services->made[0]->pane, &first);
    EXPECT_EQ(services->withSettings, (std::vector<bool>{true, true}));
    EXPECT_EQ(first.views[0], &image);
    EXPECT_EQ(segment.layouts, (std::vector<bool>{true}));

    // Handing the segment its own list binds the same panes again.
    segment.SetPanes(segment.GetPanes());
    EXPECT_EQ(segment.GetPanes().size(), 2u);
    EXPECT_EQ(first.replaced.size(), 1u);
}

TEST(ImageSegment, ARemovedPaneKeepsItsViewsWithTheirHighlightCleared)
{
    RecordingView views[3];
    for (RecordingView& view : views)
        view.highlight = 1;
    RecordingPane kept;
    kept.views = {&views[0]};
    RecordingPane removed;
    removed.views = {&views[1], &views[2]};
    RecordingImageSegment segment;
    segment.SetPanes({&kept, &removed});
    segment.layouts.clear();

    RecordingPane stranger;
    segment.RemovePane(&stranger, true);
    segment.RemovePane(nullptr, true);
    EXPECT_TRUE(segment.layouts.empty());
    EXPECT_EQ(segment.clears, 0);

    segment.Place(views[0], {0, 0});
    segment.RemovePane(&removed, true);
    EXPECT_EQ(segment.GetPanes(), (std::vector<ISegmentPane*>{&kept}));
    EXPECT_EQ(removed.GetSegment(), nullptr);
    EXPECT_EQ(removed.views, (std::vector<ISegmentView*>{&views[1], &views[2]}));
    EXPECT_EQ(views[1].highlight, 0);
    EXPECT_EQ(views[2].highlight, 0);
    EXPECT_EQ(views[0].highlight, 1);
    EXPECT_EQ(removed.cellFrameDraws, 1);
    EXPECT_EQ(segment.layouts, (std::vector<bool>{true}));
    // A view is left: the segment is not cleared.
    EXPECT_EQ(segment.clears, 0);

    // The last pane goes with the release asked for, and no view is left: the segment clears.
    segment.Unplace(views[0]);
    segment.RemovePane(&kept, true);
    EXPECT_EQ(segment.clears, 1);
    EXPECT_TRUE(segment.GetPanes().empty());
}

TEST(ImageSegment, ThePanesViewsMakeTheLayoutAndStayWithTheLastPaneGoing)
{
    RecordingView views[3];
    RecordingPane pane;
    pane.rows = 3;
    for (RecordingView& view : views) {
        view.pane = &pane;
        pane.views.push_back(&view);
    }
    CSegment_Image segment;
    segment.SetPanes({&pane});
    EXPECT_EQ(segment.GetViewGrid().size(), 3u);
    EXPECT_EQ(segment.GetViewGridPosition(&views[2]), PackedPosition(0, 2));

    // A view pinned to a segment of its own leaves the layout; the others stay.
    views[1].pinState = PinState::ByUser;
    segment.OnViewPinnedAway(&views[1]);
    EXPECT_FALSE(segment.HasView(&views[1]));
    EXPECT_EQ(segment.GetViewGrid().size(), 2u);

    g_clearedViews.clear();
    segment.RemovePane(&pane, true);
    EXPECT_TRUE(segment.GetViewGrid().empty());
    EXPECT_EQ(pane.GetSegment(), nullptr);
    // Nothing is left in the map to clear: the views of the removed pane keep what they show.
    EXPECT_TRUE(g_clearedViews.empty());
}

TEST(ImageSegment, AViewPinnedAwayKeepsThePositionItShowedAtTheOrigin)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("pinaway", 6, 1.0));
    RecordingImageSegment segment;
    segment.Show(workspacetest::ImagesOf(series), series);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildPositionTable(-1, false);
    RecordingView origin;
    RecordingView below;
    segment.Place(origin, {0, 0});
    segment.Place(below, {0, 1});
    segment.SetGrid({1, 2});
    segment.SetScroll({0, 3});

    // The view at the origin showed row 3: the layout is not restored and row 3 stays first.
    segment.OnViewPinnedAway(&origin);
    EXPECT_EQ(segment.layouts, (std::vector<bool>{false}));
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 3));
    EXPECT_EQ(segment.clears, 0);

    // A view that showed nothing asks for the position to be restored; nothing is moved.
    segment.layouts.clear();
    RecordingView outside;
    segment.OnViewPinnedAway(&outside);
    EXPECT_EQ(segment.layouts, (std::vector<bool>{true}));
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 3));

    // No view left: the segment clears.
    segment.Unplace(origin);
    segment.Unplace(below);
    segment.OnViewPinnedAway(&origin);
    EXPECT_EQ(segment.clears, 1);

    segment.AdoptView(&origin);
    EXPECT_EQ(segment.layouts.back(), true);
}

TEST(ImageSegment, ClearEmptiesTheSelectedViewsOfEveryPaneAfterAllOthers)
{
    // Two panes with one selected view each; the selected views have the smaller addresses, so
    // that the view map's order alone would clear them first.
    RecordingView views[5];
    views[0].selected = true;
    views[1].selected = true;
    RecordingImageSegment segment;
    for (std::int32_t i = 0; i < 5; ++i)
        segment.Place(views[i], {i < 3 ? 0 : 1, i});
    PlainView plain;
    segment.Place(plain, {2, 0});
    g_clearedViews.clear();
    segment.ClearIfNoViews();
    EXPECT_TRUE(g_clearedViews.empty());

    segment.Clear();
    ASSERT_EQ(g_clearedViews.size(), 5u);
    const std::vector<const ISegmentView*> last(g_clearedViews.end() - 2, g_clearedViews.end());
    EXPECT_EQ(last, (std::vector<const ISegmentView*>{&views[0], &views[1]}));
    for (const RecordingView& view : views)
        EXPECT_TRUE(view.clearedWithEmptyContext);
}

// ---------------------------------------------------------------------- what views show

TEST(ImageSegment, EmptyAndLocalizerViewsAreToldByWhatTheImageViewShows)
{
    workspacetest::SeriesKeeper keeper;
    auto specs = workspacetest::AxialStack("localizer", 2, 1.0);
    specs[1].localizer = true;
    const SeriesPtr series = keeper.SeriesOf(specs);
    const auto images = workspacetest::ImagesOf(series);
    CSegment_Image segment;
    RecordingView view;
    PlainView plain;
    EXPECT_TRUE(segment.IsViewEmpty(nullptr));
    EXPECT_TRUE(segment.IsViewEmpty(&plain));
    EXPECT_TRUE(segment.IsViewEmpty(&view));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(&view));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(&plain));
    view.shown = images[0];
    EXPECT_FALSE(segment.IsViewEmpty(&view));
    EXPECT_FALSE(segment.IsViewShowingLocalizer(&view));
    view.shown = images[1];
    EXPECT_TRUE(segment.IsViewShowingLocalizer(&view));
}

TEST(ImageSegment, TheScrollStepFollowsModeUnitKindAndThePaneGrid)
{
    RecordingPane pane;
    pane.columns = 3;
    pane.rows = 2;
    pane.firstStep = 6;
    pane.secondStep = 4;
    RecordingView view;
    view.pane = &pane;
    RecordingImageSegment segment;
    struct Case {
        SegmentDisplayMode mode;
        std::int32_t unit;
        std::int32_t kind;
        std::int32_t step;
    };
    const Case cases[] = {
        // Images: the matrix pages by the pane's rows, the other modes by the pane's steps.
        {SegmentDisplayMode::Matrix, 0, 0, 1},
        {SegmentDisplayMode::Matrix, 0, 1, 1},
        {SegmentDisplayMode::Matrix, 0, 2, 2},
        {SegmentDisplayMode::Stack, 0, 0, 1},
        {SegmentDisplayMode::Stack, 0, 1, 6},
        {SegmentDisplayMode::Stack, 0, 2, 4},
        {SegmentDisplayMode::All, 0, 1, 6},
        {SegmentDisplayMode::All, 0, 2, 4},
        {SegmentDisplayMode::All, 0, 3, 1},
        // Columns: only the matrix pages, by the pane's columns.
        {SegmentDisplayMode::Matrix, 2, 2, 3},
        {SegmentDisplayMode::Matrix, 2, 1, 1},
        {SegmentDisplayMode::Stack, 2, 2, 1},
        {SegmentDisplayMode::All, 2, 2, 1},
        // Any other unit steps one.
        {SegmentDisplayMode::Matrix, 1, 2, 1},
        {SegmentDisplayMode::Stack, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " unit " << c.unit << " kind "
                                        << c.kind);
        segment.SetMode(c.mode);
        EXPECT_EQ(segment.GetScrollStep(&view, c.unit, c.kind), c.step);
    }

    // A playing cine steps one; so do no view and a view without a pane; a pane without rows
    // still steps one.
    segment.SetMode(SegmentDisplayMode::Matrix);
    view.cinePlaying = true;
    EXPECT_EQ(segment.GetScrollStep(&view, 0, 2), 1);
    view.cinePlaying = false;
    EXPECT_EQ(segment.GetScrollStep(nullptr, 0, 2), 1);
    RecordingView loose;
    EXPECT_EQ(segment.GetScrollStep(&loose, 0, 2), 1);
    pane.rows = 0;
    EXPECT_EQ(segment.GetScrollStep(&view, 0, 2), 1);
}

TEST(ImageSegment, ImagesAndPlanesAreAnsweredAtTablePositions)
{
    workspacetest::SeriesKeeper keeper;
    auto specs = workspacetest::AxialStack("planes", 3, 2.0, 10.0);
    specs[1].localizer = true;
    specs.push_back(workspacetest::Axial(workspacetest::Uid("planes", 9), 9, std::nullopt));
    const SeriesPtr series = keeper.SeriesOf(specs);
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 4u);
    RecordingImageSegment segment;
    segment.Show(images, series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetImageCount(), 4);

    for (std::int32_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const ImagePtr image = segment.GetImageAtPosition({0, row});
        ASSERT_TRUE(image);
        EXPECT_TRUE(segment.ContainsImage(image));
    }
    EXPECT_FALSE(segment.GetImageAtPosition({0, 4}));
    EXPECT_FALSE(segment.GetImageAtPosition({1, 0}));
    EXPECT_FALSE(segment.GetImageAtPosition(PackedPosition::None()));

    // A plane only for an image with a plane geometry that is not a localizer.
    std::int32_t withPlane = 0;
    for (std::int32_t row = 0; row < 4; ++row) {
        const ImagePtr image = segment.GetImageAtPosition({0, row});
        zolib::Plane plane;
        const bool found = segment.GetImagePlaneAtPosition({0, row}, plane);
        EXPECT_EQ(found, !image->IsLocalizer() && image->GetImagePosition().present) << row;
        if (found) {
            ++withPlane;
            EXPECT_NEAR(std::fabs(plane.D()), std::fabs(image->GetImagePosition().value.z), 1e-9);
        }
    }
    EXPECT_EQ(withPlane, 2);
    zolib::Plane plane;
    EXPECT_FALSE(segment.GetImagePlaneAtPosition({0, 7}, plane));

    // The plane of a view is the plane at the cell it shows.
    RecordingView view;
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});
    for (std::int32_t row = 0; row < 4; ++row) {
        segment.SetScroll({0, row});
        zolib::Plane atPosition;
        zolib::Plane ofView;
        const bool expected = segment.GetImagePlaneAtPosition({0, row}, atPosition);
        EXPECT_EQ(segment.GetImagePlaneOfView(&view, ofView), expected) << row;
        if (expected) {
            EXPECT_EQ(ofView.D(), atPosition.D());
        }
    }
    RecordingView outside;
    EXPECT_FALSE(segment.GetImagePlaneOfView(&outside, plane));
}

TEST(ImageSegment, OnlyASetMarkedAsOneSeriesTakesPartInSynchronisation)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr first = keeper.SeriesOf(workspacetest::AxialStack("syncfirst", 2, 1.0));
    const SeriesPtr second = keeper.SeriesOf(workspacetest::AxialStack("syncsecond", 2, 1.0));
    RecordingImageSegment segment;
    EXPECT_TRUE(segment.RefusesSynchronisation(1));
    segment.Show(workspacetest::ImagesOf(first), first);
    segment.GetImageSet().UpdateSingleSeries(true);
    EXPECT_FALSE(segment.RefusesSynchronisation(1));
    auto mixed = workspacetest::ImagesOf(first);
    mixed.push_back(workspacetest::ImagesOf(second).front());
    segment.Show(mixed, first);
    segment.GetImageSet().UpdateSingleSeries(true);
    EXPECT_TRUE(segment.RefusesSynchronisation(1));
}

// ---------------------------------------------------------------------- content changes

TEST(ImageSegment, RemovedImagesAndClosingStudiesReportWhetherTheSegmentStaysFilled)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("removed", 3, 1.0));
    const SeriesPtr other = keeper.SeriesOf(workspacetest::AxialStack("elsewhere", 1, 1.0));
    const auto images = workspacetest::ImagesOf(series);
    RecordingImageSegment segment;
    segment.Show(images, series);

    // An image the segment does not hold changes nothing.
    EXPECT_TRUE(segment.OnImageRemoved(workspacetest::ImagesOf(other).front()));
    EXPECT_TRUE(segment.removedImages.empty());
    EXPECT_EQ(segment.viewUpdates, 0);

    // The image goes through the base removal; the views follow only when it removed one.
    segment.removedIndex = -1;
    EXPECT_TRUE(segment.OnImageRemoved(images[1]));
    EXPECT_EQ(segment.removedImages, (std::vector<ImagePtr>{images[1]}));
    EXPECT_EQ(segment.viewUpdates, 0);
    segment.removedIndex = 1;
    EXPECT_TRUE(segment.OnImageRemoved(images[1]));
    EXPECT_EQ(segment.viewUpdates, 1);
    // Emptied: the manager is told to clear it.
    segment.Show({images[0]}, series);
    segment.removedIndex = 0;
    EXPECT_FALSE(segment.OnImageRemoved(images[0]));
    EXPECT_EQ(segment.viewUpdates, 2);

    // A synchronised follower keeps its place: it takes a copy of its set without the image.
    RecordingImageSegment primary;
    segment.Show(images, series);
    segment.Follow(primary, true);
    segment.removedImages.clear();
    segment.viewUpdates = 0;
    segment.removedIndex = 2;
    EXPECT_TRUE(segment.OnImageRemoved(images[2]));
    EXPECT_TRUE(segment.removedImages.empty());
    EXPECT_EQ(segment.setCounts, (std::vector<std::uint32_t>{2u}));
    EXPECT_EQ(segment.sliceOrders, 1);
    EXPECT_EQ(segment.viewUpdates, 1);
    EXPECT_EQ(segment.GetImageCount(), 3); // the segment's own set is the base's to replace
}

TEST(ImageSegment, AFollowerIsClearedWhenAStudyClosesAndAnyOtherSegmentOnlyWhenEmptied)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("study", 2, 1.0));
    RecordingImageSegment segment;
    segment.Show(workspacetest::ImagesOf(series), series);

    // Without a study the set holds no image of any named study.
    EXPECT_TRUE(segment.OnStudyClosing("1.2.3"));
    EXPECT_TRUE(segment.removedStudies.empty());

    RecordingImageSegment primary;
    segment.Follow(primary, true);
    EXPECT_FALSE(segment.OnStudyClosing("1.2.3"));
    EXPECT_EQ(segment.sliceOrders, 1);
    EXPECT_EQ(segment.viewUpdates, 1);
    EXPECT_TRUE(segment.removedStudies.empty());

    // An unsynced follower is one segment among others.
    RecordingImageSegment unsynced;
    unsynced.Show(workspacetest::ImagesOf(series), series);
    unsynced.Follow(primary, false);
    EXPECT_TRUE(unsynced.OnStudyClosing("1.2.3"));
    EXPECT_EQ(unsynced.sliceOrders, 0);
    EXPECT_EQ(unsynced.viewUpdates, 0);
}

TEST(ImageSegment, SettingASelectionMarksAChangeOfSeriesOnlyWhileItRuns)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr first = keeper.SeriesOf(workspacetest::AxialStack("changefirst", 2, 1.0));
    const SeriesPtr second = keeper.SeriesOf(workspacetest::AxialStack("changesecond", 2, 1.0));
    RecordingImageSegment segment;
    const auto put = [&segment](const SeriesPtr& series) {
        segment.SetImageSelection(ImageSelection(series, {}), true, nullptr, PackedPosition::None(), nullptr, false, 0,
                                  -1.0, false);
    };
    // The views are brought up to date inside the operation: they see the flag set for another
    // series and clear for the same one; afterwards it is clear.
    put(first);
    put(first);
    put(second);
    EXPECT_EQ(segment.changingAtUpdate, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(segment.IsSeriesChanging());
    EXPECT_EQ(segment.GetSeries(), second);

    // A failing view update leaves the flag clear for every later update.
    segment.throwAtUpdate = true;
    EXPECT_THROW(put(first), std::runtime_error);
    EXPECT_TRUE(segment.changingAtUpdate.back());
    EXPECT_FALSE(segment.IsSeriesChanging());
    segment.throwAtUpdate = false;

    // Taking over another 2D segment takes its flag; a segment of another kind leaves it alone.
    RecordingImageSegment source;
    source.SetSeriesChanging(true);
    segment.CopyFrom(source, false);
    EXPECT_TRUE(segment.IsSeriesChanging());
    workspacetest::TestSegment plain;
    segment.CopyFrom(plain, false);
    EXPECT_TRUE(segment.IsSeriesChanging());
}

TEST(ImageSegment, ChangedRegistrationsRedrawTheViewsOnlyWhenCorrelatedStructuresAreShown)
{
    const bool stored = Settings::Get3DViewShowVoisFromCorrelatedSeries();
    RecordingView views[2];
    RecordingImageSegment segment;
    segment.Place(views[0], {0, 0});
    segment.Place(views[1], {0, 1});
    struct Case {
        bool setting;
        bool quiet;
        int invalidations;
    };
    for (const Case c : {Case{true, false, 1}, Case{true, true, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.quiet);
        Settings::Set3DViewShowVoisFromCorrelatedSeries(c.setting);
        for (RecordingView& view : views)
            view.invalidations = 0;
        EXPECT_TRUE(segment.OnCorrelationsChanged(c.quiet));
        for (const RecordingView& view : views)
            EXPECT_EQ(view.invalidations, c.invalidations);
    }
    Settings::Set3DViewShowVoisFromCorrelatedSeries(stored);
}

TEST(ImageSegment, ANewDisplayModeKeepsTheReferenceObjectInItsViewAndAnnouncesTheChange)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("mode", 5, 1.0));
    const auto images = workspacetest::ImagesOf(series);
    framestest::NotificationRecorder<NotificationCode::SegmentImagesChanged> changed;
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> active;
    RecordingPane pane;
    RecordingImageSegment segment;
    segment.Show(images, series);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildPositionTable(-1, false);

    // Without a view nothing is announced.
    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    EXPECT_TRUE(changed.received.empty());

    segment.SetPanes({&pane});
    RecordingView top;
    RecordingView selected;
    selected.selected = true;
    top.shown = images[0];
    selected.shown = images[3];
    segment.Place(top, {0, 0});
    segment.Place(selected, {0, 1});
    segment.SetGrid({1, 2});
    segment.layouts.clear();
    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    // The selected view's object, at row 3, stays at grid row 1.
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 2));
    EXPECT_EQ(pane.reuses, 1);
    EXPECT_EQ(segment.layouts.back(), false);
    EXPECT_EQ(segment.viewUpdates, 1);
    const std::vector<std::pair<UINT_PTR, UINT_PTR>> fromSegment{{reinterpret_cast<UINT_PTR>(&segment), 0}};
    EXPECT_EQ(changed.received, fromSegment);
    // The selected view stayed the same one.
    EXPECT_TRUE(active.received.empty());

    // An empty selected view: the first view that shows something is the reference.
    selected.shown.reset();
    segment.SetScroll({0, 0});
    changed.received.clear();
    top.shown = images[4];
    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 4));
    EXPECT_EQ(changed.received.size(), 1u);

    // A synchronised follower leaves its position to its primary and announces the change; a
    // primary that shows nothing cannot be matched again, so the link ends unsynchronised and the
    // follower goes back to a position of its own.
    RecordingImageSegment primary;
    segment.Follow(primary, true);
    changed.received.clear();
    segment.SetScroll({0, 0});
    ASSERT_EQ(top.shown, nullptr) << "a follower's views forget what their unmatched cells do not hold";
    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    EXPECT_FALSE(primary.GetSyncGroup()->IsLinkSynced(&segment));
    EXPECT_EQ(segment.GetPrimarySegment(), &primary);
    // Following had left no view with an object, so the selected view (grid row 1) starts the
    // segment's own column: the first image stands in it and the view above stays empty.
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, -1));
    EXPECT_EQ(changed.received, fromSegment);
}

TEST(ImageSegment, AMovedWindowAnnouncesOnlyAChangeOfTheSelectedView)
{
    // The layout hands the selection from one view to the other when asked to.
    class Moving : public RecordingImageSegment {
    public:
        using CSegment::OnScrollPositionChanged;
        void RebuildViewMap(bool restorePosition) override
        {
            RecordingImageSegment::RebuildViewMap(restorePosition);
            if (handOver) {
                from->selected = false;
                to->selected = true;
            }
        }
        bool handOver = false;
        workspacetest::StandInView* from = nullptr;
        workspacetest::StandInView* to = nullptr;
    };
    framestest::NotificationRecorder<NotificationCode::ActiveViewChanged> active;
    RecordingPane pane;
    Moving segment;
    segment.SetPanes({&pane});
    RecordingView first;
    RecordingView second;
    segment.Place(first, {0, 0});
    segment.Place(second, {0, 1});
    segment.from = &first;
    segment.to = &second;
    segment.layouts.clear();

    // No selected view: the views are brought up to date and nothing is announced.
    segment.OnScrollPositionChanged();
    EXPECT_EQ(pane.reuses, 1);
    EXPECT_EQ(segment.layouts, (std::vector<bool>{false}));
    EXPECT_EQ(segment.viewUpdates, 1);
    EXPECT_TRUE(active.received.empty());

    first.selected = true;
    segment.OnScrollPositionChanged();
    EXPECT_TRUE(active.received.empty());

    segment.handOver = true;
    segment.OnScrollPositionChanged();
    const std::vector<std::pair<UINT_PTR, UINT_PTR>> once{{0, 0}};
    EXPECT_EQ(active.received, once);
    EXPECT_EQ(segment.viewUpdates, 3);
}

TEST(ImageSegment, FromMatrixToStackTheSelectionNarrowsToTheReferenceObjectsStack)
{
    // Two stacks of three slices: dimension index (stack, slice).
    workspacetest::SeriesKeeper keeper;
    std::vector<seriesstandin::ImageSpec> specs;
    for (std::int32_t i = 0; i < 6; ++i)
        specs.push_back(
            workspacetest::Axial(workspacetest::Uid("narrow", i + 1), i + 1, (i % 3) * 1.0, {i / 3 + 1, i % 3 + 1}));
    const SeriesPtr series = keeper.SeriesOf(specs);
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 6u);
    RecordingImageSegment segment;
    segment.Show(images, series);
    segment.SetSelectionKey({1, -1});
    segment.SetMode(SegmentDisplayMode::Matrix);
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetTableColumns(), 2);
    RecordingView view;
    view.selected = true;
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});
    segment.SetScroll({1, 0});
    view.shown = segment.GetImageAtPosition({1, 1});
    const ImagePtr object = view.shown;
    ASSERT_TRUE(object);
    const std::vector<std::int32_t> shownIndex = object->GetDimensionIndexValues();
    ASSERT_EQ(shownIndex.size(), 2u);

    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    EXPECT_EQ(segment.GetDisplayMode(), SegmentDisplayMode::Stack);
    // The key names the shown object's stack and keeps the slice dimension open.
    const ImageSelection selection = segment.GetImageSelection(0);
    EXPECT_EQ(selection.key, (std::vector<std::int32_t>{shownIndex[0], -1}));
    EXPECT_EQ(shownIndex[0], 2);
    // The object stays in its view.
    EXPECT_EQ(segment.GetImageAtPosition(segment.GetViewPosition(&view)), object);
    const ImagePtr first = segment.GetImageAtPosition({segment.GetScrollPosition().column, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetDimensionIndexValues()[0], shownIndex[0]);
}

TEST(ImageSegment, RebuildingTheSetKeepsTheActiveViewsObjectAndResumesCineAfterTheUpdate)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("rebuild", 5, 1.0));
    const auto images = workspacetest::ImagesOf(series);
    class Rebuilding : public RecordingImageSegment {
    public:
        void UpdateAllViews(bool, bool) override
        {
            ++viewUpdates;
            resumedAtUpdate = playing ? playing->resumptions : -1;
        }
        workspacetest::StandInView* playing = nullptr;
        int resumedAtUpdate = -2;
    };
    Rebuilding segment;
    segment.Show(images, series);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildPositionTable(-1, false);
    RecordingView first;
    RecordingView second;
    first.shown = images[2];
    second.shown = images[3];
    second.cinePlaying = true;
    second.cineRunning = true;
    segment.playing = &second;
    segment.Place(first, {0, 0});
    segment.Place(second, {0, 1});
    segment.SetGrid({1, 2});

    segment.RebuildImageSet();
    // No view is selected: the first view that shows something keeps its object at grid row 0.
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 2));
    EXPECT_EQ(segment.viewUpdates, 1);
    EXPECT_EQ(second.suspensions, 1);
    EXPECT_EQ(segment.resumedAtUpdate, 0);
    EXPECT_EQ(second.resumptions, 1);
    EXPECT_EQ(segment.sliceOrders, 0);

    RecordingImageSegment primary;
    segment.Follow(primary, true);
    segment.RebuildImageSet();
    EXPECT_EQ(segment.sliceOrders, 1);
}

TEST(ImageSegment, AReferenceObjectThatLeftTheSetLeavesTheScrollPositionAlone)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("leftset", 5, 1.0));
    const SeriesPtr other = keeper.SeriesOf(workspacetest::AxialStack("leftother", 1, 1.0));
    framestest::NotificationRecorder<NotificationCode::SegmentImagesChanged> changed;
    RecordingImageSegment segment;
    segment.Show(workspacetest::ImagesOf(series), series);
    segment.SetMode(SegmentDisplayMode::Stack);
    segment.RebuildPositionTable(-1, false);
    RecordingView view;
    view.selected = true;
    view.shown = workspacetest::ImagesOf(other).front();
    segment.Place(view, {0, 0});
    segment.SetGrid({1, 1});

    // The object the view shows has no cell: the window over the table stays where it was
    // instead of jumping to the first image.
    segment.SetScroll({0, 2});
    segment.RebuildImageSet();
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 2));
    EXPECT_EQ(segment.viewUpdates, 1);

    segment.SetScroll({0, 3});
    segment.SetDisplayMode(SegmentDisplayMode::Stack);
    EXPECT_EQ(segment.GetScrollPosition(), PackedPosition(0, 3));
    EXPECT_EQ(segment.viewUpdates, 2);
    EXPECT_EQ(changed.received.size(), 1u);
}

TEST(ImageSegment, UnlinkingLeavesTheSegmentsContentAlone)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("unlink", 2, 1.0));
    RecordingImageSegment segment;
    segment.Show(workspacetest::ImagesOf(series), series);
    segment.Unlink();
    EXPECT_EQ(segment.GetImageCount(), 2);
    EXPECT_EQ(segment.GetSeries(), series);
}

// ---------------------------------------------------------------------- CT5N slab cells

// The slab cells of pydicom's CT5N.
using ImageSegmentCT5N = workspacetest::SegmentImportFixture;

TEST_F(ImageSegmentCT5N, APointLiesInTheSlabCellOfTheViewThatCoversItsHeight)
{
    const SeriesPtr series = ImportCT5N();
    ASSERT_TRUE(series);
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 5u);
    Settings::SetSlabsSlabOnEachSlice(false);
    RecordingImageSegment segment;
    segment.Show(images, series);
    segment.SetMode(SegmentDisplayMode::All);
    segment.SetSlabState(1, 7.5);
    // Consecutive slabs of 7.5 mm from the highest slice: z in (1.2625, 8.7625] and below.
    segment.RebuildPositionTable(-1, false);
    ASSERT_EQ(segment.GetTableRows(), 2);
    RecordingView upper;
    RecordingView lower;
    segment.Place(upper, {0, 0});
    segment.Place(lower, {0, 1});
    segment.SetGrid({1, 2});

    struct Case {
        double z;
        bool inUpper;
        bool inLower;
    };
    for (const Case c : {Case{5.0, true, false}, Case{8.0, true, false}, Case{0.0, false, true},
                         Case{-3.0, false, true}, Case{20.0, false, false}}) {
        SCOPED_TRACE(c.z);
        // Anywhere in the slice plane: only the height counts.
        const zolib::Point3 point{3.0, -7.0, c.z};
        EXPECT_EQ(segment.IsPointInCellRange(&upper, point), c.inUpper);
        EXPECT_EQ(segment.IsPointInCellRange(&lower, point), c.inLower);
        const PointDistance distance = segment.GetPointDistanceInView(&upper, point);
        EXPECT_EQ(distance.state, c.inUpper ? PointDistance::kInside : PointDistance::kOutside);
    }
    // Outside, the distance is the one to the nearer bound of the cell.
    const PointDistance below = segment.GetPointDistanceInView(&upper, {0.0, 0.0, 0.2625});
    EXPECT_EQ(below.state, PointDistance::kOutside);
    EXPECT_NEAR(below.distance, 1.0, 1e-6);

    // A view outside the grid, or a grid position beyond the table, is not applicable.
    RecordingView outside;
    EXPECT_FALSE(segment.IsPointInCellRange(&outside, {0.0, 0.0, 5.0}));
    EXPECT_EQ(segment.GetPointDistanceInView(&outside, {0.0, 0.0, 5.0}).state, PointDistance::kNotApplicable);
    segment.SetScroll({0, 1});
    EXPECT_FALSE(segment.IsPointInCellRange(&lower, {0.0, 0.0, 0.0}));
    EXPECT_EQ(segment.GetPointDistanceInView(&lower, {0.0, 0.0, 0.0}).state, PointDistance::kNotApplicable);
    EXPECT_TRUE(segment.IsPointInCellRange(&upper, {0.0, 0.0, 0.0}));

    // Without a slab the cells carry no range: not applicable.
    segment.SetScroll({0, 0});
    segment.SetSlabState(0, -1.0);
    segment.RebuildPositionTable(-1, false);
    EXPECT_FALSE(segment.IsPointInCellRange(&upper, {0.0, 0.0, 8.7625}));
    EXPECT_EQ(segment.GetPointDistanceInView(&upper, {0.0, 0.0, 8.7625}).state, PointDistance::kNotApplicable);
}

TEST_F(ImageSegmentCT5N, AClosingStudyGoesThroughTheBaseRemovalOnlyForItsOwnUid)
{
    const SeriesPtr series = ImportCT5N();
    ASSERT_TRUE(series);
    const auto images = workspacetest::ImagesOf(series);
    ASSERT_FALSE(images.empty());
    const std::string studyUid = images.front()->GetSeries()->GetStudyInstanceUID();
    ASSERT_FALSE(studyUid.empty());
    RecordingImageSegment segment;
    segment.Show(images, series);

    // Compared byte for byte: a UID with a trailing space is another study.
    EXPECT_TRUE(segment.OnStudyClosing(studyUid + " "));
    EXPECT_TRUE(segment.removedStudies.empty());

    segment.remainingAfterStudy = 0;
    EXPECT_FALSE(segment.OnStudyClosing(studyUid));
    EXPECT_EQ(segment.removedStudies, (std::vector<std::string>{studyUid}));
    EXPECT_EQ(segment.viewUpdates, 0);
    segment.remainingAfterStudy = 2;
    EXPECT_TRUE(segment.OnStudyClosing(studyUid));
    EXPECT_EQ(segment.viewUpdates, 1);
}

}

// ---------------------------------------------------------------------- MR2 scouts

// pydicom's MR2 series of three scouts, one per orientation (coronal, axial, sagittal).
using ImageSegmentMR2 = workspacetest::SegmentImportFixture;

TEST_F(ImageSegmentMR2, ThreeScoutOrientationsStackInOneColumnEachOnItsOwnPlane)
{
    const workspacetest::SeriesPtr series =
        ImportFiles(std::string(QV_PYDICOM_TEST_FILES) + "/dicomdirtests/98892003/MR2/", {"4950", "4981", "5011"});
    ASSERT_TRUE(series);
    CSegment_Image segment;
    segment.SetImageSelection(ImageSelection(series, {}), false, nullptr, PackedPosition::None(), nullptr, false, 0,
                              -1.0, false);
    ASSERT_EQ(segment.GetImageCount(), 3);
    EXPECT_EQ(segment.GetTableColumns(), 1);
    EXPECT_EQ(segment.GetTableRows(), 3);

    // Each row shows one scout on its own plane: three normals, one along each patient axis.
    std::vector<zolib::Point3> normals;
    for (std::int32_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const auto image = segment.GetImageAtPosition({0, row});
        ASSERT_TRUE(image);
        EXPECT_EQ(segment.GetPositionOfImage(image), PackedPosition(0, row));
        zolib::Plane plane;
        ASSERT_TRUE(segment.GetImagePlaneAtPosition({0, row}, plane));
        normals.push_back(plane.GetNormal());
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE(axis);
        const auto along = [axis](const zolib::Point3& normal) {
            const double value = axis == 0 ? normal.x : axis == 1 ? normal.y : normal.z;
            return std::abs(std::abs(value) - 1.0) < 1e-6;
        };
        EXPECT_EQ(std::count_if(normals.begin(), normals.end(), along), 1);
    }
}
