// Putting series, images and image sets into a segment and taking images out again, over pydicom's
// CT5N (five slices) and CT2 (four slices of another study) imported through the study model:
// start positions, kept and dropped view settings and colour maps, notification 51 through the
// real notification manager, and the cine of the views paused around every change, also when a
// view throws.
#include "app/notify/NotificationCode.h"
#include "imagedata/ColorMaps.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace selectionintosegment {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A view that logs what the segment asks of it into a log the test shares between views.
class LoggingView : public workspacetest::StandInView {
public:
    // The view keeps a reference to the log, not a copy, so the vector has to outlive each view
    // that writes to it.
    explicit LoggingView(std::vector<std::string>& sharedLog, std::string viewName)
        : log(sharedLog), name(std::move(viewName))
    {
    }
    // The entry is written before the base class is called, so the log holds the order in which
    // the segment asked.
    void SuspendCine(bool discard) override
    {
        log.push_back(name + " suspend");
        StandInView::SuspendCine(discard);
    }
    void ResumeCine() override
    {
        log.push_back(name + " resume");
        StandInView::ResumeCine();
    }
    // The count goes up before the throw, so a refresh that fails is still counted. Nothing goes
    // into the log, which is why the expected logs below hold no entry for colour maps.
    void RefreshColorMaps() override
    {
        ++colorMapRefreshes;
        if (throwOnColorMaps)
            throw std::runtime_error("colour maps");
    }
    // The arguments are stored and the entry written before the throw, so a test can still see
    // "show" in the log when this call failed.
    void ShowObjectAtFrame(const ImagePtr& image, std::int32_t frame, bool keep, bool frameFlag) override
    {
        log.push_back(name + " show");
        restarted = image;
        restartFrame = frame;
        restartKeep = keep;
        restartFrameFlag = frameFlag;
        if (throwOnShow)
            throw std::runtime_error("show");
    }
    void UpdateCineTiming(bool) override { log.push_back(name + " timing"); }
    // Frame requests are kept in fields only and leave no log entry. The last request overwrites
    // the one before.
    void SelectFrame(std::int32_t frame, bool, bool frameFlag) override
    {
        selectedFrame = frame;
        selectedFrameFlag = frameFlag;
    }
    // Sets the two cine flags directly, as if the user had started playback. It writes no log
    // entry, so whatever the log holds afterwards comes from the segment.
    void Play()
    {
        cinePlaying = true;
        cineRunning = true;
    }

    std::vector<std::string>& log;
    std::string name;
    int colorMapRefreshes = 0;
    bool throwOnColorMaps = false;
    bool throwOnShow = false;
    ImagePtr restarted;
    std::int32_t restartFrame = -1;
    bool restartKeep = false;
    bool restartFrameFlag = false;
    std::int32_t selectedFrame = -1;
    bool selectedFrameFlag = false;
};

// The shared test kind with its colour maps reachable and its clearing counted.
class RecordingSegment : public workspacetest::TestSegment {
public:
    // Counts only and does not call the base class. When a test finds the series and images gone
    // after an empty selection, that was done by the selection code itself and not in here.
    void Clear() override { ++clears; }
    // Writes the members directly, so no view is told. The refresh counters therefore show only
    // what the call under test asked for.
    void SetColorMaps(const ColorMaps::ColorMap& base, const ColorMaps::ColorMap& fused)
    {
        m_baseColorMap = base;
        m_fusedColorMap = fused;
    }
    bool HasColorMaps() const { return m_baseColorMap || m_fusedColorMap; }
    // Takes the view out of the grid only. The pane still lists it, so a test that wants the view
    // gone must also set the pane's views again.
    void Unplace(ISegmentView& view) { m_viewGrid.erase(&view); }
    // Replaces the real reordering by a count, so a position seen after this call was not set by
    // it.
    void UpdateSliceOrder() override { ++sliceOrders; }

    int clears = 0;
    int sliceOrders = 0;
};

// One segment in a pane with two views, stacked in one column. Positions are {column, row}, and a
// view shows the scroll position plus its own place in the grid: with the scroll at {0, 1}, the
// first view shows image 1 and the second image 2.
class SelectionIntoSegment : public workspacetest::SegmentImportFixture {
protected:
    SelectionIntoSegment() : first(log, "first"), second(log, "second")
    {
        segment.AddPane(pane);
        pane.area = &area;
        pane.views = {&first, &second};
        // The links back from the views are plain pointers to members of this fixture, valid
        // because they all live exactly as long as the test.
        for (LoggingView* view : {&first, &second}) {
            view->pane = &pane;
            view->segment = &segment;
        }
        segment.Place(first, {0, 0});
        segment.Place(second, {0, 1});
        segment.SetGrid({1, 2});
    }

    void SetUp() override
    {
        // The import is checked with fatal assertions because the tests index the image vectors
        // directly. A fatal failure in SetUp makes GoogleTest skip the test body, so no test reads
        // past the end of a short vector.
        ct5n = ImportCT5N();
        ct2 = ImportCT2();
        ASSERT_TRUE(ct5n);
        ASSERT_TRUE(ct2);
        ct5nImages = workspacetest::ImagesOf(ct5n);
        ct2Images = workspacetest::ImagesOf(ct2);
        ASSERT_EQ(ct5nImages.size(), 5u);
        ASSERT_EQ(ct2Images.size(), 4u);
    }

    // Selects a whole series, with no key, for the grid position {0, 0}, so the requested image
    // lands in the first view. With keep set to false the old view settings and colour maps are
    // dropped; with notify set to false no notification is sent.
    void Select(const SeriesPtr& series, const ImagePtr& image, bool keep, bool notify = true)
    {
        segment.SetImageSelection(ImageSelection(series), notify, image, {0, 0}, nullptr, keep, 0, -1.0, false);
    }
    ImagePtr ImageInView(const ISegmentView& view) const
    {
        return segment.GetImageAtPosition(segment.GetViewPosition(&view));
    }
    // Reads column 0 only, which is enough for the CT series because each of them is laid out as a
    // single column.
    ImageData::ViewSettings SettingsOf(std::int32_t row) const
    {
        ImageData::ViewSettings settings;
        segment.GetViewSettingsAt(settings, {0, row}, false);
        return settings;
    }
    // Two stacks of two slices: dimension index (stack, slice).
    static SeriesPtr TwoStacksOfTwo(workspacetest::SeriesKeeper& keeper, const std::string& name)
    {
        // Both stacks use the slice positions 0.0 and 2.0, so only the dimension index tells them
        // apart. In this order, entries 0 and 1 are the first stack and entries 2 and 3 the
        // second.
        return keeper.SeriesOf({workspacetest::Axial(workspacetest::Uid(name, 1), 1, 0.0, {1, 1}),
                                workspacetest::Axial(workspacetest::Uid(name, 2), 2, 2.0, {1, 2}),
                                workspacetest::Axial(workspacetest::Uid(name, 3), 3, 0.0, {2, 1}),
                                workspacetest::Axial(workspacetest::Uid(name, 4), 4, 2.0, {2, 2})});
    }
    // Only the zoom is set in these settings; the tests use it as the mark that shows whether old
    // settings survived a selection.
    void ZoomAll(double zoom)
    {
        ImageData::ViewSettings settings;
        settings.SetZoom(zoom);
        segment.ApplyViewSettingsToAll(settings, false);
    }

    // Declared ahead of the views because they bind a reference to it in the constructor. Members
    // are destroyed in reverse order, so the log also goes after them.
    std::vector<std::string> log;
    LoggingView first;
    LoggingView second;
    workspacetest::CountingArea area;
    workspacetest::AreaPane pane;
    // Declared after the views, the area and the pane, so it is destroyed before the objects it
    // was given to work with.
    RecordingSegment segment;
    framestest::NotificationRecorder<NotificationCode::SegmentImagesChanged> recorder;
    SeriesPtr ct5n;
    SeriesPtr ct2;
    std::vector<ImagePtr> ct5nImages;
    std::vector<ImagePtr> ct2Images;
};

TEST_F(SelectionIntoSegment, TheImageToShowDecidesTheStartRowElseTheDefaultPosition)
{
    struct Case {
        const char* what;
        int ct5nIndex; // -1: no image, -2: an image of CT2
        std::int32_t row;
    };
    const Case cases[] = {
        {"image of the set", 3, 3}, {"last image", 4, 4}, {"no image", -1, 0}, {"other series", -2, 0}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Moves the scroll away before each round. Without this, a round that expects row 0 could
        // pass merely because the scroll was there already.
        segment.SetScroll({0, 2});
        const ImagePtr image = entry.ct5nIndex >= 0    ? ct5nImages[static_cast<std::size_t>(entry.ct5nIndex)]
                               : entry.ct5nIndex == -1 ? nullptr
                                                       : ct2Images[1];
        Select(ct5n, image, false);
        EXPECT_EQ(segment.GetSeries(), ct5n);
        EXPECT_EQ(segment.GetImageCount(), 5);
        // The extra parentheses are needed: braces do not protect a comma from the preprocessor,
        // which would otherwise split the position into two macro arguments.
        EXPECT_EQ(segment.GetScrollPosition(), (PackedPosition{0, entry.row}));
        // The start row is not pulled back to fill the grid. For the last image the scroll is at
        // row 4, the first view shows image 4, and the second view's place, row 5, lies beyond the
        // table.
        EXPECT_EQ(ImageInView(first), ct5nImages[static_cast<std::size_t>(entry.row)]);
    }
    // Matrix mode starts at the origin as well.
    segment.SetMode(SegmentDisplayMode::Matrix);
    Select(ct2, ct5nImages[0], false);
    EXPECT_EQ(segment.GetScrollPosition(), (PackedPosition{0, 0}));
    EXPECT_EQ(segment.GetDefaultStartPosition(), (PackedPosition{0, 0}));
}

TEST_F(SelectionIntoSegment, AnImageOutsideTheNewSetStartsAtTheColumnOfTheSelectionKey)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = TwoStacksOfTwo(keeper, "column");
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 4u);
    // Starts from row 1, so that the expected row 0 has to come from the new selection.
    segment.SetScroll({0, 1});
    // The key {2, -1} fixes the stack to 2 and leaves the slice open. The image given belongs to
    // CT5N and cannot decide the position, so the column of stack 2 does: stack 1 is column 0 and
    // stack 2 is column 1, which gives {1, 0} and images[2].
    segment.SetImageSelection(ImageSelection(series, {2, -1}), true, ct5nImages[0], {0, 0}, nullptr, false, 0, -1.0,
                              false);
    ASSERT_EQ(segment.FindColumnOfSelection(), 1);
    EXPECT_EQ(segment.GetScrollPosition(), (PackedPosition{1, 0}));
    EXPECT_EQ(segment.GetDefaultStartPosition(), (PackedPosition{1, 0}));
    EXPECT_EQ(ImageInView(first), images[2]);
}

TEST_F(SelectionIntoSegment, KeptViewSettingsCarryTheZoomOverAndDroppedOnesLeaveInitialSettingsWithoutColourMaps)
{
    Select(ct5n, nullptr, false);
    ZoomAll(2.5);
    segment.SetColorMaps(ColorMaps::GetColorMap(2), ColorMaps::GetColorMap(66));
    ASSERT_TRUE(segment.HasColorMaps());
    // The selection above also dropped settings, so the counters start again here and count only
    // the two selections that follow.
    first.colorMapRefreshes = second.colorMapRefreshes = 0;

    Select(ct2, nullptr, true);
    ASSERT_EQ(segment.GetImageCount(), 4);
    // The zoom was set while CT5N was shown, yet each of the four CT2 rows must report it.
    for (std::int32_t row = 0; row < 4; ++row) {
        double zoom = 0.0;
        EXPECT_TRUE(SettingsOf(row).GetZoom(zoom)) << row;
        EXPECT_DOUBLE_EQ(zoom, 2.5) << row;
    }
    EXPECT_TRUE(segment.HasColorMaps());
    EXPECT_EQ(first.colorMapRefreshes, 0);

    Select(ct5n, nullptr, false);
    for (std::int32_t row = 0; row < 5; ++row) {
        // These slices carry no settings of their own: nothing of the old zoom is left.
        double zoom = 0.0;
        // GetZoom answers false when no zoom is stored, which is different from a stored zoom of
        // some default value.
        EXPECT_FALSE(SettingsOf(row).GetZoom(zoom)) << row;
        EXPECT_EQ(SettingsOf(row).panState, ImageData::ViewSettings::kAbsent) << row;
    }
    EXPECT_TRUE(segment.GetDefaultViewSettings().IsEmpty());
    EXPECT_FALSE(segment.HasColorMaps());
    EXPECT_EQ(first.colorMapRefreshes, 1);
    EXPECT_EQ(second.colorMapRefreshes, 1);
}

TEST_F(SelectionIntoSegment, NotificationOfChangedImagesComesFromTheSegmentOnlyWhenItShowsASeries)
{
    Select(ct5n, nullptr, false);
    ASSERT_EQ(recorder.received.size(), 1u);
    // The sender is identified by the address of the CSegment part. The static_cast has to come
    // first, because a base class need not start at the same address as the derived object and
    // reinterpret_cast would not adjust the pointer.
    EXPECT_EQ(recorder.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CSegment*>(&segment)));

    Select(ct5n, nullptr, false, false);
    EXPECT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(segment.clears, 0);

    // Showing the series told the working area already; only the emptying counts below.
    const int areaUpdates = area.updates;
    // An empty selection takes the other path: Clear is called and the segment is emptied, but no
    // notification is sent even though the flag asks for one.
    segment.SetImageSelection(ImageSelection(), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(segment.clears, 1);
    EXPECT_FALSE(segment.GetSeries());
    EXPECT_EQ(segment.GetImageCount(), 0);
    EXPECT_FALSE(segment.HasImages());
    // No view of the segment is selected in its pane: the working area is not told.
    EXPECT_EQ(area.updates, areaUpdates);

    second.selected = true;
    // Without the notify flag an empty selection neither calls Clear nor tells the working area,
    // even with a view selected. The next call differs only in that flag, and both counts rise by
    // one.
    segment.SetImageSelection(ImageSelection(), false, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(segment.clears, 1);
    EXPECT_EQ(area.updates, areaUpdates);
    segment.SetImageSelection(ImageSelection(), true, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(segment.clears, 2);
    EXPECT_EQ(area.updates, areaUpdates + 1);
    EXPECT_EQ(recorder.received.size(), 1u);
}

TEST_F(SelectionIntoSegment, ShowingAnImageOfAnotherSeriesPutsThatSeriesIn)
{
    Select(ct5n, nullptr, false);
    recorder.received.clear();
    // The image has to appear in the view that was asked, not in the first one. The second view
    // sits one row down, so image 2 there means that the scroll is at row 1.
    EXPECT_TRUE(segment.ShowImageInView(&second, ct2Images[2], -1, false, false));
    EXPECT_EQ(segment.GetSeries(), ct2);
    EXPECT_EQ(ImageInView(second), ct2Images[2]);
    EXPECT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(second.selectedFrame, -1);
}

TEST_F(SelectionIntoSegment, ShowingAnImageOfTheSeriesKeepsTheSelectionKey)
{
    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = TwoStacksOfTwo(keeper, "key");
    const std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
    ASSERT_EQ(images.size(), 4u);
    // The segment holds the first stack's first slice only (its set not yet refilled).
    segment.Show(std::make_unique<CImageSet>(std::vector<ImagePtr>{images[0]}), series, {1, -1});
    // Show exchanges the set only as far as this test relies on it; the table is rebuilt here so
    // that positions are looked up in the one-image set.
    segment.RebuildPositionTable(-1, false);

    // Started from no key, the image would give (-1, 2); the stack it lies in is kept.
    EXPECT_TRUE(segment.ShowImageInView(&first, images[1], -1, false, false));
    EXPECT_EQ(segment.GetImageSelection(0).series, series);
    EXPECT_EQ(segment.GetImageSelection(0).key, (std::vector<std::int32_t>{1, -1}));

    // Now in the set, an image of the other stack moves the scroll to that stack's column, and
    // the key follows it.
    ASSERT_EQ(segment.GetImageCount(), 4);
    // images[3] has the index {2, 2}, which is column 1, row 1 of the table. Bringing it into the
    // first view changes the column, and the key goes from {1, -1} to {2, -1}.
    EXPECT_TRUE(segment.ShowImageInView(&first, images[3], -1, false, false));
    EXPECT_EQ(ImageInView(first), images[3]);
    EXPECT_EQ(segment.GetImageSelection(0).key, (std::vector<std::int32_t>{2, -1}));

    // An image of a series the segment does not show gets the key of its own stack.
    segment.Show(std::make_unique<CImageSet>(std::vector<ImagePtr>{ct5nImages[0]}), ct5n);
    segment.RebuildPositionTable(-1, false);
    EXPECT_TRUE(segment.ShowImageInView(&first, images[3], -1, false, false));
    EXPECT_EQ(segment.GetSeries(), series);
    // Started from no key: the slices at the image's slice position across the stacks.
    EXPECT_EQ(segment.GetImageSelection(0).key, (std::vector<std::int32_t>{-1, 2}));
}

TEST_F(SelectionIntoSegment, ShowingAnImageAlreadyThereResetsItsSettingsAndSelectsTheFrame)
{
    Select(ct5n, nullptr, false);
    ZoomAll(3.0);
    // The base map alone is enough for HasColorMaps to answer true, so the later check proves that
    // this one was dropped.
    segment.SetColorMaps(ColorMaps::GetColorMap(2), {});
    first.colorMapRefreshes = 0;
    recorder.received.clear();

    // The view that shows the image afterwards selects the frame.
    second.shown = ct5nImages[3];
    EXPECT_TRUE(segment.ShowImageInView(&first, ct5nImages[3], 0, true, true));
    EXPECT_EQ(second.selectedFrame, 0);
    EXPECT_TRUE(second.selectedFrameFlag);
    EXPECT_EQ(first.selectedFrame, -1);
    EXPECT_EQ(segment.GetScrollPosition(), (PackedPosition{0, 3}));
    EXPECT_EQ(ImageInView(first), ct5nImages[3]);
    EXPECT_EQ(SettingsOf(3).zoomState, ImageData::ViewSettings::kAbsent);
    EXPECT_FALSE(segment.HasColorMaps());
    EXPECT_EQ(first.colorMapRefreshes, 1);
    // The scroll stays inside the segment: no new selection, no notification.
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(segment.GetSeries(), ct5n);
}

TEST_F(SelectionIntoSegment, ShowingRefusesMissingImagesAndForeignViews)
{
    Select(ct5n, nullptr, false);
    workspacetest::StandInView outsider;
    // Three refusals: no image, a view that was never placed in this segment's grid, and no view
    // at all. Each answers false, and the scroll stays at the origin.
    EXPECT_FALSE(segment.ShowImageInView(&first, nullptr, -1, false, false));
    EXPECT_FALSE(segment.ShowImageInView(&outsider, ct5nImages[1], -1, false, false));
    EXPECT_FALSE(segment.ShowImageInView(nullptr, ct5nImages[1], -1, false, false));
    EXPECT_EQ(segment.GetScrollPosition(), (PackedPosition{0, 0}));

    // An image that left its series is not shown, and the segment keeps its own.
    const auto ownSeries = ct2Images[1]->GetSeries();
    // The image is cut off from its series only for the one call. The series is held in a local
    // meanwhile and put back straight after, so the imported study is whole again for the
    // remaining checks.
    ct2Images[1]->SetSeries(nullptr);
    EXPECT_FALSE(segment.ShowImageInView(&first, ct2Images[1], -1, false, false));
    ct2Images[1]->SetSeries(ownSeries);
    EXPECT_EQ(segment.GetSeries(), ct5n);
    EXPECT_EQ(segment.GetImageCount(), 5);
    EXPECT_EQ(segment.clears, 0);
}

TEST_F(SelectionIntoSegment, RemovingTheImageOfTheOnlyViewOfAColumnKeepsTheNeighbour)
{
    // The second view leaves the grid: the first is the column's only view.
    segment.Unplace(second);
    segment.SetGrid({1, 1});
    pane.views = {&first};
    struct Case {
        std::int32_t row;
        std::size_t neighbour;
    };
    // The image that follows moves up into the freed row, so row 2 then shows image 3 and row 0
    // shows image 1. The last row has no follower and falls back to the one before: row 4 gives
    // image 3.
    for (const Case entry : {Case{2, 3}, Case{4, 3}, Case{0, 1}}) {
        SCOPED_TRACE(entry.row);
        // Selecting again restores all five images, since the round before left four. The
        // selection notifies too, so the recorder is emptied after it and the single notification
        // counted below belongs to the removal.
        Select(ct5n, ct5nImages[static_cast<std::size_t>(entry.row)], false);
        recorder.received.clear();
        ASSERT_EQ(ImageInView(first), ct5nImages[static_cast<std::size_t>(entry.row)]);
        // The answer is the index the image had before it was removed.
        EXPECT_EQ(segment.RemoveImageFromSet(ct5nImages[static_cast<std::size_t>(entry.row)]), entry.row);
        EXPECT_EQ(segment.GetImageCount(), 4);
        EXPECT_EQ(ImageInView(first), ct5nImages[entry.neighbour]);
        EXPECT_EQ(recorder.received.size(), 1u);
    }
}

TEST_F(SelectionIntoSegment, RemovingTheImageOfOneViewKeepsTheOtherViewOnItsImage)
{
    // The first view shows the image that goes; the second keeps what it shows where it is.
    Select(ct5n, ct5nImages[1], false);
    ASSERT_EQ(ImageInView(first), ct5nImages[1]);
    ASSERT_EQ(ImageInView(second), ct5nImages[2]);
    // Removal leaves the images 0, 2, 3, 4, so image 2 moves from row 2 to row 1. The second view
    // sits one row below the scroll and can keep image 2 only if the scroll goes from row 1 to row
    // 0, which brings image 0 into the first view.
    EXPECT_EQ(segment.RemoveImageFromSet(ct5nImages[1]), 1);
    EXPECT_EQ(ImageInView(second), ct5nImages[2]);
    EXPECT_EQ(ImageInView(first), ct5nImages[0]);
    EXPECT_FALSE(segment.ContainsImage(ct5nImages[1]));
}

TEST_F(SelectionIntoSegment, RemovingAnAbsentImageAnswersMinusOneYetLaysOutAndNotifies)
{
    Select(ct5n, nullptr, false);
    recorder.received.clear();
    // An image leaves the set behind the segment's back: the table still has five rows.
    segment.GetImageSet().RemoveImage(ct5nImages[4]);
    ASSERT_EQ(segment.GetColumnLength(0), 5);

    // Even with nothing removed the table is rebuilt from the set, which is why the column shrinks
    // from five rows to the four images really left.
    EXPECT_EQ(segment.RemoveImageFromSet(ct2Images[0]), -1);
    EXPECT_EQ(segment.GetColumnLength(0), 4);
    ASSERT_EQ(recorder.received.size(), 1u);
    EXPECT_EQ(recorder.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<CSegment*>(&segment)));
}

TEST_F(SelectionIntoSegment, RemovingAStudyLeavesTheOtherStudysImagesWhereTheyWere)
{
    std::vector<ImagePtr> mixed = ct5nImages;
    mixed.insert(mixed.end(), ct2Images.begin(), ct2Images.end());
    segment.Show(std::make_unique<CImageSet>(mixed), nullptr);
    segment.RebuildPositionTable(-1, false);
    // The position is looked up and not written out, so the test does not depend on how the table
    // orders two studies.
    segment.SetScroll(segment.GetPositionOfImage(ct5nImages[1]));
    first.selected = true;
    first.shown = ct5nImages[1];
    recorder.received.clear();

    ASSERT_EQ(ImageInView(first), ct5nImages[1]);
    const std::string ct2Study = ct2->GetStudy()->GetStudyInstanceUID();
    // The answer is the number of images left and not the number removed: 9 - 4 = 5. That is why
    // an unknown study further down gives 5 as well.
    EXPECT_EQ(segment.RemoveStudyFromSet(ct2Study), 5);
    EXPECT_FALSE(segment.ContainsStudy(ct2Study));
    EXPECT_TRUE(segment.ContainsImage(ct5nImages[1]));
    EXPECT_EQ(ImageInView(first), ct5nImages[1]);
    EXPECT_EQ(recorder.received.size(), 1u);
    // A study that is not there changes nothing but still re-lays out and tells.
    EXPECT_EQ(segment.RemoveStudyFromSet("1.2.3.4.5"), 5);
    EXPECT_EQ(recorder.received.size(), 2u);
}

TEST_F(SelectionIntoSegment, RereadingTheSetOfASynchronisedSecondaryTakesThePrimarysRow)
{
    Select(ct5n, ct5nImages[1], false);
    first.shown = ct5nImages[1];
    workspacetest::TestSegment primary;
    primary.SetScroll({0, 3});

    // Not synchronised: the segment lays itself out and stays on its image.
    segment.Follow(primary, false);
    segment.RefreshImageSet();
    EXPECT_EQ(segment.sliceOrders, 0);
    EXPECT_EQ(segment.GetScrollPosition(), (PackedPosition{0, 1}));

    // The plain link is taken out before the segment follows the same primary again, this time
    // synchronised.
    primary.LeadSyncGroup().RemoveLinkWithoutUpdate(segment);
    segment.Follow(primary, true);
    ASSERT_TRUE(segment.IsSynchronised());
    segment.RefreshImageSet();
    // UpdateSliceOrder only counts in this segment, so the primary's row 3 found below was not set
    // by it.
    EXPECT_EQ(segment.sliceOrders, 1);
    EXPECT_EQ(segment.GetScrollPosition().row, 3);
}

TEST_F(SelectionIntoSegment, ColumnLengthOutsideTheTableIsZero)
{
    Select(ct5n, nullptr, false);
    // Both ends are tried: one before the first column and one past the last. Neither may read
    // outside the table.
    EXPECT_EQ(segment.GetColumnLength(-1), 0);
    EXPECT_EQ(segment.GetColumnLength(segment.GetTableColumns()), 0);
    EXPECT_EQ(segment.GetColumnLength(0), 5);
    EXPECT_TRUE(segment.HasImages());
    EXPECT_TRUE(segment.ContainsImage(ct5nImages[2]));
    EXPECT_FALSE(segment.ContainsImage(ct2Images[2]));
    EXPECT_FALSE(segment.HasSelectedView());
    second.selected = true;
    EXPECT_TRUE(segment.HasSelectedView());
}

TEST_F(SelectionIntoSegment, APlayingViewIsSuspendedAndResumedAroundASelectionAndRestartsOnTheNewImage)
{
    Select(ct5n, nullptr, false);
    first.Play();
    log.clear();
    Select(ct2, ct2Images[2], true);
    // The new image is shown between suspend and resume. The second view is not playing, so it is
    // neither suspended nor restarted and adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"first suspend", "first show", "first resume"}));
    EXPECT_EQ(first.restarted, ct2Images[2]);
    EXPECT_EQ(first.restartFrame, 0);
    EXPECT_TRUE(first.restartKeep);
    EXPECT_TRUE(first.restartFrameFlag);
    EXPECT_EQ(second.suspensions, 0);
}

TEST_F(SelectionIntoSegment, APlayingViewIsResumedWhenAViewThrows)
{
    Select(ct5n, nullptr, false);
    first.Play();
    log.clear();
    // The selection must drop the settings here, because a selection that keeps them asks no view
    // for its colour maps and nothing would throw. The refresh comes before the restart on the new
    // image, so the log has no "show" but still has the resume.
    second.throwOnColorMaps = true;
    EXPECT_THROW(Select(ct2, nullptr, false), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"first suspend", "first resume"}));

    // A throw while the group is detached gives the group back.
    second.throwOnColorMaps = false;
    first.throwOnShow = true;
    CSegmentSyncGroup& group = segment.LeadSyncGroup();
    log.clear();
    // The first view is suspended again without a new call of Play, so the resume after the first
    // exception left it playing. Settings are kept this time, so that the exception comes from
    // showing the image.
    EXPECT_THROW(Select(ct5n, ct5nImages[1], true), std::runtime_error);
    EXPECT_EQ(segment.GetSyncGroup(), &group);
    EXPECT_EQ(log, (std::vector<std::string>{"first suspend", "first show", "first resume"}));
}

TEST_F(SelectionIntoSegment, RemovalResumesCineBeforeTheViewsRetimeIt)
{
    Select(ct5n, nullptr, false);
    first.Play();
    log.clear();
    segment.RemoveImageFromSet(ct5nImages[0]);
    // The log is shared, so it fixes the order across views: the resume comes before both timing
    // entries. The second view is timed although it is not playing, and no "show" appears because
    // a removal does not restart the cine on an image.
    EXPECT_EQ(log, (std::vector<std::string>{"first suspend", "first resume", "first timing", "second timing"}));
}

TEST_F(SelectionIntoSegment, ASetPutsItsImageAtTheGridPositionAndAnEmptySetClears)
{
    CImageSet set(ct2Images);
    ImagePtr image = ct2Images[3];
    // The target {0, 1} is the second view's place, so image 3 there puts the scroll at row 2. The
    // image is passed as a variable, and the check after the call makes sure that it still names
    // the same image.
    segment.SetImageSet(&set, {0, 1}, image, 0, -1.0, false);
    EXPECT_EQ(image, ct2Images[3]);
    EXPECT_EQ(segment.GetImageCount(), 4);
    EXPECT_EQ(ImageInView(second), ct2Images[3]);
    EXPECT_EQ(segment.clears, 0);

    ImagePtr none;
    const CImageSet empty;
    segment.SetImageSet(&empty, {0, 0}, none, 0, -1.0, false);
    EXPECT_EQ(segment.GetImageCount(), 0);
    EXPECT_FALSE(segment.GetSeries());
    EXPECT_EQ(segment.clears, 1);
    // A null set is treated like an empty one: Clear is called once more.
    segment.SetImageSet(nullptr, {0, 0}, none, 0, -1.0, false);
    EXPECT_EQ(segment.clears, 2);
}

TEST_F(SelectionIntoSegment, DroppedColourMapsAreTakenAnewByEveryViewAndByTheGivenOne)
{
    // This view shares the log but is never placed in the grid, so it can be reached only through
    // the pointer handed to the call.
    LoggingView outsider(log, "outsider");
    segment.ClearColorMaps(&outsider, false);
    EXPECT_EQ(first.colorMapRefreshes + second.colorMapRefreshes + outsider.colorMapRefreshes, 0);

    // Nothing to drop, yet every view takes its maps anew.
    segment.ClearColorMaps(&outsider, true);
    EXPECT_EQ(first.colorMapRefreshes, 1);
    EXPECT_EQ(second.colorMapRefreshes, 1);
    EXPECT_EQ(outsider.colorMapRefreshes, 1);
    EXPECT_EQ(outsider.invalidations, 1);

    // A view of the grid is not asked twice.
    segment.ReapplyColorMaps(&first);
    EXPECT_EQ(first.colorMapRefreshes, 2);

    Select(ct5n, nullptr, false);
    segment.SetColorMaps({}, ColorMaps::GetColorMap(66));
    // Taken after the selection, which may refresh the views itself, so that only the refresh
    // caused by the reset is measured.
    const int before = second.colorMapRefreshes;
    segment.ResetAllViewSettings(ImageData::ViewSettings::kReset);
    EXPECT_FALSE(segment.HasColorMaps());
    EXPECT_EQ(second.colorMapRefreshes, before + 1);
}

}
