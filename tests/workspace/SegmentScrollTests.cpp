// Stepping a segment's window over its position table: line and thumb-tracking image steps in a
// stack of four views, column steps that keep the position along the free dimension, the mouse
// wheel's combined image-and-frame step over multi-frame secondary captures made with the DCMTK
// API and imported through the study model, the wrapping frame steps of an object that refers to
// other images, cine views suspended and resumed around a step, and hostile deltas and settings.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/SourceReference.h"
#include "settings/ThumbnailPaneSettings.h"
#include "tests/workspace/AddressBridge.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace segmentscrolltest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// Records what a step asks of it into a log shared by the views of a test.
class ScrollView : public workspacetest::StandInView {
public:
    // The frame the tests set and read back. SelectFrame writes it and UpdateView resets it to 0
    // when the view gets another image, so its value after a step shows both effects.
    std::int32_t GetCurrentFrame() const override { return frame; }
    std::int32_t GetFrameCount() const override
    {
        // A count of 0 or more set by a test overrides the image's own, which lets a test pretend
        // a view has no frames (0) or gives it three over any image. At the default -1 the shown
        // image decides, and a view without an image has 0 frames.
        if (frames >= 0)
            return frames;
        return shown ? shown->GetFrameCount(false) : 0;
    }
    std::int32_t GetFrameCountOf(const ImagePtr& image) const override
    {
        return image ? image->GetFrameCount(false) : 0;
    }
    void SelectFrame(std::int32_t value, bool redraw, bool frameFlag) override
    {
        // The two flags go into the text only when they are set, so an expected entry such as
        // "select 1 redraw" also checks that the frame flag was false.
        Log("select " + std::to_string(value) + (redraw ? " redraw" : "") + (frameFlag ? " flag" : ""));
        frame = value;
    }
    void GoToFrame(std::int32_t value) override
    {
        // Moves the cine frame and leaves `frame` alone, so a test can tell a step of the cine
        // from a step of the displayed frame: from cine frame 1, one step on logs "go 2".
        Log("go " + std::to_string(value));
        cineFrame = value;
    }
    void ShowObject(const ImagePtr& image, PackedPosition position, std::uint32_t) override
    {
        // Just logs the request: neither `shown` nor `frame` changes here. A missing image is
        // written as -1, so a null pointer is not dereferenced.
        Log("show " + std::to_string(image ? image->GetInstanceNumber() : -1) + " at " + std::to_string(position.row));
    }
    void ShowObjectAtFrame(const ImagePtr& image, std::int32_t value, bool keep, bool frameFlag) override
    {
        // As with ShowObject, the log entry is the sole trace of the call. A test that expects the
        // view to show an object by itself has to look at the log, not at `shown` or the scroll
        // row.
        Log("show " + std::to_string(image ? image->GetInstanceNumber() : -1) + " frame " + std::to_string(value) +
            (keep ? " keep" : "") + (frameFlag ? " flag" : ""));
    }
    std::int32_t GetCineSteppingMode() const override { return steppingMode; }
    PackedPosition GetCinePosition() const override { return cinePosition; }
    std::int32_t GetCineFrame() const override { return cineFrame; }
    std::int32_t GetCineFrameCount() const override { return cineFrames; }
    // A suspended cine is not running until it resumes.
    void SuspendCine(bool discard) override
    {
        // The base call comes along because the cine test compares the view's `suspensions` and
        // `resumptions` counts afterwards, and this class does not keep them itself.
        StandInView::SuspendCine(discard);
        cineRunning = false;
        Log("suspend");
    }
    void ResumeCine() override
    {
        StandInView::ResumeCine();
        // Running is restored from `cinePlaying`, not set to true, so resuming a view that was
        // never playing leaves it stopped. A test that wants a playing view must therefore set
        // both flags.
        cineRunning = cinePlaying;
        Log("resume");
    }

    void Log(const std::string& text) const
    {
        // A view without a log drops its entries. The method is const and still appends, because
        // the log belongs to the ScrollStack and is reached through a pointer. Each entry starts
        // with the view's name, so one shared log keeps the order of calls across views.
        if (log)
            log->push_back(name + " " + text);
    }

    std::string name;
    std::vector<std::string>* log = nullptr;
    std::int32_t frame = 0;
    std::int32_t frames = -1; // -1: the shown object's
    std::int32_t steppingMode = 0;
    PackedPosition cinePosition = PackedPosition::None();
    std::int32_t cineFrame = 0;
    std::int32_t cineFrames = 0;
};

// Its views show the images of their cells and start a new image at frame 0.
class ScrollSegment : public workspacetest::TestSegment {
public:
    void UpdateView(ISegmentView& view, bool) override
    {
        // The cast is unchecked, so the panes of this segment may hold nothing but ScrollView
        // objects.
        auto& scrollView = static_cast<ScrollView&>(view);
        const ImagePtr image = GetImageOfView(&view);
        // The frame goes back to 0 only for a different image; an update over the same image keeps
        // it. This is what makes the frame tests meaningful: a step back from the first frame of
        // one image onto frame 2 of the previous one has to select that frame after this update,
        // or the view would stay at 0.
        if (image != scrollView.shown) {
            scrollView.shown = image;
            scrollView.frame = 0;
        }
        // Logged even when the image is the same, so an empty log after a step proves that no view
        // was updated at all.
        scrollView.Log("update");
    }
    // The step length is the same for each view, unit and step kind; a test sets `step` to imitate
    // a page, for example 4 rows for a stack of four views.
    std::int32_t GetScrollStep(const ISegmentView*, std::int32_t, std::int32_t) const override { return step; }
    // The fused and the third series both read `fused`; none unless a test sets it.
    ImageSelection GetImageSelection(std::int32_t which) const override
    {
        // Selection 0 is the segment's own and comes from the real class. Other numbers get
        // `fused`, so a test prepares one selection whichever of the two extra series it steps.
        return which == 0 ? CSegment::GetImageSelection(0) : fused;
    }
    bool SetFusedSeriesFrom(const FusionSettings& settings) override
    {
        return Record("fused", settings.GetFusedSeries());
    }
    bool SetThirdSeriesFrom(const FusionSettings& settings) override
    {
        return Record("third", settings.GetThirdSeries());
    }

    std::int32_t step = 1;
    ImageSelection fused;
    // Which series was set, with the first dimension value of its first image.
    std::vector<std::string> fusions;

private:
    bool Record(const std::string& which, const FusionSettings::ImageSelection& selection)
    {
        // The first dimension value of the first image is its stack number in these tests, so a
        // selection moved from stack 1 to stack 2 is recorded as "fused 2". An empty selection, or
        // an image without dimension values, gives "none" instead of reading past the end of an
        // empty vector.
        const std::vector<std::int32_t> index = selection.images.empty()
                                                    ? std::vector<std::int32_t>()
                                                    : selection.images.front()->GetDimensionIndexValues();
        fusions.push_back(which + " " + (index.empty() ? std::string("none") : std::to_string(index.front())));
        return true;
    }
};

// An area whose column steps go to a fused series' dimension key.
class DimensionArea : public workspacetest::CountingArea {
public:
    // With 0 a column step moves the segment's own key. In the tests below 1 sends it to the fused
    // series and 2 to the third.
    std::int32_t GetDimensionTarget() const override { return target; }
    std::int32_t target = 0;
};

// A segment in stack mode over a set of images, its views in one pane of a working area.
class ScrollStack {
public:
    explicit ScrollStack(std::size_t viewCount) : m_views(viewCount)
    {
        // The pane and the views are wired together by raw pointers into this object. `m_views`
        // gets its full size in the initialiser and must not grow later, since a reallocation
        // would leave the pane pointing at freed views; copying or moving a ScrollStack would
        // break the pointers in the same way.
        m_pane.area = &area;
        for (std::size_t i = 0; i < m_views.size(); ++i) {
            m_views[i].pane = &m_pane;
            m_views[i].segment = &segment;
            m_views[i].name = "v" + std::to_string(i);
            m_views[i].log = &log;
            m_pane.views.push_back(&m_views[i]);
        }
    }

    void Show(const std::vector<ImagePtr>& images, const SeriesPtr& series, std::vector<std::int32_t> key,
              std::size_t selected, SegmentDisplayMode mode = SegmentDisplayMode::Stack)
    {
        // The order matters: the images, the key and the mode go in first, because the position
        // table is built from them, and the view map is rebuilt once the pane has been added. An
        // entry of -1 in `key` marks the free dimension, so {1, -1} means first dimension value 1
        // with the second one running along the rows.
        segment.Show(std::make_unique<CImageSet>(images), series, std::move(key));
        segment.SetMode(mode);
        segment.RebuildPositionTable(-1, false);
        segment.AddPane(m_pane);
        segment.RebuildViewMap(false);
        // The selection is set before the views are updated. Nothing clears it on the other views,
        // so a stack is meant to be shown once, with `selected` below the number of views.
        m_views[selected].selected = true;
        segment.UpdateAllViews(false, false);
        // Setting up causes updates of its own. Clearing the log and the counter here means that
        // whatever a test finds afterwards came from its own steps.
        log.clear();
        area.updates = 0;
    }
    void MoveTo(PackedPosition position)
    {
        // Places the window directly, without the limits of a step, so a test can start from rows
        // outside the table such as -1 or 5. The views are then updated so that their images match
        // the new position, and a view whose image changes restarts at frame 0.
        segment.SetScroll(position);
        segment.UpdateAllViews(false, false);
        log.clear();
        area.updates = 0;
    }
    ScrollView& View(std::size_t index) { return m_views[index]; }
    std::int32_t Row() const { return segment.GetScrollPosition().row; }

    DimensionArea area;
    std::vector<std::string> log;

private:
    workspacetest::AreaPane m_pane;
    std::vector<ScrollView> m_views;

public:
    // Last, so that it goes first: it lets go of its panes when it dies.
    ScrollSegment segment;
};

// A series of axial images; `indexes` gives each its dimension index.
std::vector<ImagePtr> MakeImages(workspacetest::SeriesKeeper& keeper, SeriesPtr& series, std::size_t count,
                                 const std::vector<std::vector<std::int32_t>>& indexes = {})
{
    // Image i gets instance number i + 1. An image beyond the end of `indexes` gets an empty
    // dimension index, so leaving the argument out gives a series without any.
    std::vector<seriesstandin::ImageSpec> specs;
    for (std::size_t i = 0; i < count; ++i)
        specs.push_back(workspacetest::Axial(workspacetest::Uid("scroll", static_cast<std::int32_t>(i + 1)),
                                             static_cast<std::int32_t>(i + 1), 2.5 * static_cast<double>(i),
                                             i < indexes.size() ? indexes[i] : std::vector<std::int32_t>()));
    series = keeper.SeriesOf(specs);
    std::vector<ImagePtr> images;
    // The result is put in the order of the specs by looking up each instance number, so no order
    // of ImagesOf is assumed. The tests rely on images[i] being instance i + 1 and, with one plain
    // stack, the image of table row i.
    for (const auto& spec : specs)
        for (const ImagePtr& image : workspacetest::ImagesOf(series))
            if (image->GetInstanceNumber() == spec.instanceNumber)
                images.push_back(image);
    return images;
}

// Three stacks of three images: a table of three columns and three rows in matrix mode.
std::vector<ImagePtr> MakeThreeByThree(workspacetest::SeriesKeeper& keeper, SeriesPtr& series)
{
    // The first value is the stack and the second the place in it, so images[3] is {2, 1}, the
    // first image of the second stack.
    return MakeImages(keeper, series, 9, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}, {3, 3}});
}

// Six images in a stack of two views over rows 2 and 3, the second view selected.
struct TwoViewsOverSix {
    TwoViewsOverSix() : images(MakeImages(keeper, series, 6))
    {
        // Scroll row 2 puts v0 on row 2 (instance 3) and the selected v1 on row 3 (instance 4),
        // which leaves room to step either way.
        stack.Show(images, series, {}, 1);
        stack.MoveTo({0, 2});
    }
    // The order of these members counts. `images` is initialised by MakeImages, which uses
    // `keeper` and writes into `series`, so both must already exist; `stack` comes last so that
    // its segment and views are destroyed before the images they use.
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    std::vector<ImagePtr> images;
    ScrollStack stack{2};
};

// The wheel mode put back as the test found it.
class KeptWheelMode {
public:
    // The mode is a global setting, so a value left behind would change later tests. Restoring it
    // in the destructor also covers a test that returns early on a failed ASSERT. Copying is
    // deleted because a second copy would restore the mode a second time, at its own moment.
    KeptWheelMode() : m_wheelMode(Settings::GetMouseWheelScrollMode()) {}
    KeptWheelMode(const KeptWheelMode&) = delete;
    KeptWheelMode& operator=(const KeptWheelMode&) = delete;
    ~KeptWheelMode() { Settings::SetMouseWheelScrollMode(m_wheelMode); }

private:
    int m_wheelMode;
};

class ScrollSettings : public ::testing::Test {
private:
    // GoogleTest builds a fresh fixture for each test, so the mode is read before the test body
    // starts and written back after it ends.
    KeptWheelMode m_wheelMode;
};

// ------------------------------------------------------------------ image steps

using SegmentScrollImages = ScrollSettings;

TEST_F(SegmentScrollImages, StackOfFourViewsOverTenRowsStopsAtTheEnds)
{
    // The arguments of Scroll as the cases use them: unit 0 steps images, 1 frames, 2 columns, and
    // 3 is the wheel, whose effect depends on the wheel mode. Step kind 0 is thumb tracking, 1 a
    // line, 2 a page. Line and page steps stop where the selected view reaches the first or last
    // row; thumb tracking stops where a single view of the stack is still filled. With ten rows
    // and v2 selected, lines end at 9 - 2 = 7 and the thumb at 9; backwards the thumb ends at -3,
    // where v3 shows row 0.
    struct Case {
        const char* name;
        std::size_t selected;
        std::int32_t unit;
        std::int32_t stepKind;
        std::int32_t delta;
        std::int32_t repeats;
        std::int32_t step;
        std::int32_t row; // the scroll row at the end
    };
    const Case cases[] = {
        {"line steps forward, first view selected", 0, 0, 1, 1, 20, 1, 9},
        {"line steps forward end when the selected view shows row 9", 2, 0, 1, 1, 20, 1, 7},
        {"line steps back end when the selected view shows row 0", 3, 0, 1, -1, 20, 1, -3},
        {"line steps back from the first row with the first view selected", 0, 0, 1, -1, 5, 1, 0},
        {"thumb tracking forward reaches row 9", 2, 0, 0, 1, 20, 1, 9},
        {"thumb tracking back reaches row -3", 1, 0, 0, -1, 20, 1, -3},
        {"wheel steps in image mode", 1, 3, 1, 1, 20, 1, 8},
        {"page steps", 1, 0, 2, 1, 2, 4, 8},
        {"INT_MAX lands on the last row", 1, 0, 1, INT_MAX, 1, 3, 8},
        {"INT_MIN lands on the first row", 1, 0, 1, INT_MIN, 1, 3, -1},
        {"thumb tracking with INT_MAX", 1, 0, 0, INT_MAX, 1, 3, 9},
        {"thumb tracking with INT_MIN", 1, 0, 0, INT_MIN, 1, 3, -3},
    };
    // The wheel case with unit 3 moves by images only in this mode, so it is fixed here and not
    // taken from whatever the settings hold.
    ASSERT_TRUE(Settings::SetMouseWheelScrollMode(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::SeriesKeeper keeper;
        SeriesPtr series;
        const auto images = MakeImages(keeper, series, 10);
        ScrollStack stack(4);
        stack.Show(images, series, {}, c.selected);
        ASSERT_EQ(stack.segment.GetGridSize(), PackedPosition(1, 4));
        stack.segment.step = c.step;
        // Twenty repeats over ten rows go well past the end, so the check covers both reaching the
        // limit and staying there. The two page steps of 4 go from 0 to 4 to 8, where v1 shows row
        // 9.
        for (std::int32_t i = 0; i < c.repeats; ++i)
            stack.segment.Scroll(c.delta, c.unit, c.stepKind);
        EXPECT_EQ(stack.Row(), c.row);
        EXPECT_EQ(stack.segment.GetScrollPosition().column, 0);
        // The views show what their cells hold after the step.
        const std::int32_t shownRow = c.row + static_cast<std::int32_t>(c.selected);
        EXPECT_EQ(stack.View(c.selected).shown,
                  shownRow >= 0 && shownRow < 10 ? images[static_cast<std::size_t>(shownRow)] : nullptr);
    }
}

TEST_F(SegmentScrollImages, MatrixStepsKeepTheGridInsideTheTable)
{
    // Unlike a stack, a matrix may not scroll past its table in either direction, whichever view
    // is selected. The largest scroll row is 3 - 2 = 1, and thumb tracking gets the same limits as
    // line steps.
    struct Case {
        const char* name;
        std::int32_t stepKind;
        std::vector<std::int32_t> deltas;
        std::int32_t row;
    };
    // Three rows under a grid of two: the scroll row stays in [0, 1].
    const Case cases[] = {
        {"line steps forward", 1, {1, 1, 1}, 1},
        {"line steps back", 1, {1, -1, -1}, 0},
        {"thumb tracking forward", 0, {1, 1, 1}, 1},
        {"INT_MAX", 1, {INT_MAX}, 1},
        {"INT_MIN", 0, {1, INT_MIN}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::SeriesKeeper keeper;
        SeriesPtr series;
        const auto images = MakeThreeByThree(keeper, series);
        ScrollStack stack(2);
        stack.Show(images, series, {1, -1}, 1, SegmentDisplayMode::Matrix);
        // Positions are written as column then row, so this grid is one column wide and two rows
        // high.
        ASSERT_EQ(stack.segment.GetGridSize(), PackedPosition(1, 2));
        ASSERT_EQ(stack.segment.GetTableRows(), 3);
        for (const std::int32_t delta : c.deltas)
            stack.segment.Scroll(delta, 0, c.stepKind);
        EXPECT_EQ(stack.segment.GetScrollPosition(), PackedPosition(0, c.row));
    }
}

TEST_F(SegmentScrollImages, AStepThatCannotMoveOnlyRenewsTheScrollBars)
{
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    const auto images = MakeImages(keeper, series, 10);
    ScrollStack stack(4);
    stack.Show(images, series, {}, 0);
    // The first view is selected and already shows row 0, so a line step back has nowhere to go.
    // The scroll bars are updated once, and no view is touched.
    stack.segment.Scroll(-1, 0, 1);
    EXPECT_EQ(stack.Row(), 0);
    EXPECT_EQ(stack.area.updates, 1);
    EXPECT_TRUE(stack.log.empty());
    // A delta of 0 returns even earlier: the count stays at the 1 left by the step before.
    stack.segment.Scroll(0, 0, 1);
    EXPECT_EQ(stack.area.updates, 1);
}

// ------------------------------------------------------------------ column steps

TEST(SegmentScrollColumns, TheNewColumnKeepsTheNearestValueOfTheFreeDimension)
{
    // The selected view sits one row below the scroll row, so it is its value that is carried
    // across and the scroll row follows from it. From {0, 1} it shows row 2 of column 0, value 5.
    // In column 1 the values 4 and 6 are equally near, the first wins, and 4 is on row 1, which
    // gives scroll row 0. Likewise value 1 on row 0 leads to value 2 on row 0 and keeps scroll row
    // -1.
    struct Case {
        const char* name;
        PackedPosition start; // the scroll position; the selected view is at grid row 1
        std::int32_t delta;
        PackedPosition end;
    };
    // Column 0 holds the values 1, 3, 5, 7 of the free dimension, column 1 the values 2, 4, 6.
    const Case cases[] = {
        {"from 5 the first of the two nearest, 4", {0, 1}, 1, {1, 0}},
        {"from 7 the nearest, 6", {0, 2}, 1, {1, 1}},
        {"from 4 back the first of the two nearest, 3", {1, 0}, -1, {0, 0}},
        {"from 1 the nearest, 2", {0, -1}, 1, {1, -1}},
        {"INT_MAX lands on the last column", {0, 1}, INT_MAX, {1, 0}},
        {"INT_MIN lands on the first column", {1, 1}, INT_MIN, {0, 1}},
        {"nothing beyond the last column", {1, 0}, 1, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::SeriesKeeper keeper;
        SeriesPtr series;
        const auto images = MakeImages(keeper, series, 7, {{1, 1}, {1, 3}, {1, 5}, {1, 7}, {2, 2}, {2, 4}, {2, 6}});
        ScrollStack stack(2);
        stack.Show(images, series, {1, -1}, 1);
        ASSERT_EQ(stack.segment.GetTableColumns(), 2);
        stack.MoveTo(c.start);
        // There are just two columns, so a move that succeeds always ends on the other one, even
        // with a step length above 1.
        stack.segment.step = 3;
        stack.segment.Scroll(c.delta, 2, 1);
        EXPECT_EQ(stack.segment.GetScrollPosition(), c.end);
    }
}

TEST(SegmentScrollColumns, MatrixColumnStepsKeepTheGridInsideTheTableAndAllModeHasNone)
{
    // The table has three columns under a grid one column wide, so the column stays in [0, 2].
    // Matrix mode does not look for the nearest value as a stack does: the scroll row 1 chosen at
    // the start must come through unchanged.
    struct Case {
        const char* name;
        SegmentDisplayMode mode;
        std::vector<std::int32_t> deltas;
        PackedPosition end;
    };
    const Case cases[] = {
        {"matrix: INT_MAX ends on the last column, the row stays", SegmentDisplayMode::Matrix, {INT_MAX}, {2, 1}},
        {"matrix: back one from the last column", SegmentDisplayMode::Matrix, {INT_MAX, -1}, {1, 1}},
        {"matrix: INT_MIN ends on the first column", SegmentDisplayMode::Matrix, {1, INT_MIN}, {0, 1}},
        {"all: one column, no move", SegmentDisplayMode::All, {1}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::SeriesKeeper keeper;
        SeriesPtr series;
        const auto images = MakeThreeByThree(keeper, series);
        ScrollStack stack(2);
        stack.Show(images, series, {1, -1}, 0, c.mode);
        stack.MoveTo({0, 1});
        for (const std::int32_t delta : c.deltas)
            stack.segment.Scroll(delta, 2, 1);
        EXPECT_EQ(stack.segment.GetScrollPosition(), c.end);
    }
}

using SegmentScrollMultiFrameState = ScrollSettings;

// The wheel asks once whether the shown column holds multi-frame images; a column step shows
// another column, so the next wheel step asks again.
TEST_F(SegmentScrollMultiFrameState, OnlyAColumnStepMakesTheWheelLookAgain)
{
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series;
    const auto images = MakeImages(keeper, series, 6, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}});
    ScrollStack stack(1);
    stack.Show(images, series, {1, -1}, 0);
    // Mode 2 is the combined image-and-frame step, the one that needs to know whether the column
    // holds multi-frame images. The count is taken as a difference because showing the images may
    // already have raised it.
    ASSERT_TRUE(Settings::SetMouseWheelScrollMode(2));
    const int before = stack.segment.detections;
    // Three wheel steps in one column share a single detection. The rows go 0, 1, 2 and back to 1,
    // so the steps do move and the answer is really reused.
    stack.segment.Scroll(1, 3, 1);
    stack.segment.Scroll(1, 3, 1);
    stack.segment.Scroll(-1, 3, 1);
    EXPECT_EQ(stack.segment.detections, before + 1);
    EXPECT_EQ(stack.segment.GetScrollPosition(), PackedPosition(0, 1));
    // The move to column 1 drops the remembered answer. The detection itself happens at the next
    // wheel step, which is why the count is read after that one.
    stack.segment.Scroll(1, 2, 1);
    ASSERT_EQ(stack.segment.GetScrollPosition().column, 1);
    stack.segment.Scroll(1, 3, 1);
    EXPECT_EQ(stack.segment.detections, before + 2);
}

TEST(SegmentScrollColumns, AColumnStepOfAFusedSeriesKeyLeavesTheScrollPosition)
{
    for (const std::int32_t target : {1, 2}) {
        SCOPED_TRACE(target);
        workspacetest::SeriesKeeper keeper;
        SeriesPtr series;
        const auto images = MakeImages(keeper, series, 4, {{1, 1}, {1, 2}, {2, 1}, {2, 2}});
        ScrollStack stack(1);
        stack.Show(images, series, {1, -1}, 0);
        // The segment's own key could step from column 0 to column 1 here. With the target set
        // elsewhere and no fused selection to move, the step must end without falling back to the
        // segment's own columns.
        stack.area.target = target;
        stack.segment.Scroll(1, 2, 1);
        EXPECT_EQ(stack.segment.GetScrollPosition(), PackedPosition(0, 0));
        EXPECT_TRUE(stack.log.empty());
        EXPECT_EQ(stack.area.updates, 0);
    }
}

// Answers whether two selections can be shown fused as a test says.
class FusingServices : public workspacetest::AddressBridgeServices {
public:
    // Both questions get the same fixed answer, so a case does not depend on which of them the
    // step asks.
    explicit FusingServices(bool answer) : m_answer(answer) {}
    bool CanFuseWithSeries(const ImageSelection&, const ImageSelection&) override { return m_answer; }
    bool CanFuseSelections(const ImageSelection&, const ImageSelection&) override { return m_answer; }

private:
    bool m_answer;
};

TEST(SegmentScrollColumns, AColumnStepMovesTheFusedOrThirdSeriesAlongItsStacks)
{
    // Each fused stack is named by its first dimension value, 1 to 3, and steps stop at those
    // ends. An empty `fusions` list means the setter was not called, so a step that stays on the
    // same stack must not set the selection again.
    struct Case {
        const char* name;
        std::int32_t target;
        std::int32_t stack; // the fused series' stack, 1 to 3
        std::int32_t delta;
        bool fusable;
        std::vector<std::string> fusions;
    };
    const Case cases[] = {
        {"the fused series one stack on", 1, 1, 1, true, {"fused 2"}},
        {"the third series one stack back", 2, 2, -1, true, {"third 1"}},
        {"INT_MAX ends on the last stack", 1, 1, INT_MAX, true, {"fused 3"}},
        {"INT_MIN ends on the first stack", 2, 3, INT_MIN, true, {"third 1"}},
        {"a selection that cannot be fused changes nothing", 1, 1, 1, false, {}},
        {"at the last stack nothing is set again", 1, 3, 1, true, {}},
        {"at the first stack nothing is set again", 2, 1, INT_MIN, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The services are in place before the segment is built, and the inner block destroys the
        // segment and its images before they are taken away again. The checks inside are EXPECTs,
        // so a failure still reaches the reset; an ASSERT would return past it.
        workspacetest::UseWorkspaceNeighbours(std::make_shared<FusingServices>(c.fusable));
        {
            workspacetest::SeriesKeeper keeper;
            SeriesPtr series;
            const auto images = MakeImages(keeper, series, 6, {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}});
            ScrollStack stack(1);
            stack.Show(images, series, {1, -1}, 0);
            stack.segment.fused = ImageSelection(series, {c.stack, -1});
            stack.area.target = c.target;
            stack.segment.Scroll(c.delta, 2, 1);
            EXPECT_EQ(stack.segment.fusions, c.fusions);
            // The segment's own window, views and scroll bars stay as they were: the step changes
            // just the selection of the other series.
            EXPECT_EQ(stack.segment.GetScrollPosition(), PackedPosition(0, 0));
            EXPECT_TRUE(stack.log.empty());
            EXPECT_EQ(stack.area.updates, 0);
        }
        workspacetest::UseWorkspaceNeighbours(nullptr);
    }
}

// ------------------------------------------------------------------ frames of imported multi-frame objects

const std::string kScrollRoot = "1.2.826.0.1.3680043.10.543.122.";

class SegmentScrollFrames : public workspacetest::SegmentImportFixture {
protected:
    // Three secondary captures of three frames each in one series.
    SeriesPtr ImportThreeFrameSeries()
    {
        // Any failed store returns null, and so the callers check the series before they use it.
        // The three objects share one study and one series UID and differ in instance UID and
        // number, which is what puts them into one series.
        const std::string& root = kScrollRoot;
        std::vector<std::string> uids;
        for (int number = 1; number <= 3; ++number) {
            DcmFileFormat file;
            DcmDataset& data = *file.getDataset();
            const std::string sop = root + "9." + std::to_string(number);
            data.putAndInsertString(DCM_SOPClassUID, "1.2.840.10008.5.1.4.1.1.7");
            data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str());
            data.putAndInsertString(DCM_StudyInstanceUID, (root + "1").c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, (root + "2").c_str());
            data.putAndInsertString(DCM_Modality, "OT");
            data.putAndInsertString(DCM_PatientID, "SCROLLING");
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(number).c_str());
            // The backslash separates the values of a multi-valued DICOM string, so this is two
            // values; it is doubled for the C++ literal.
            data.putAndInsertString(DCM_ImageType, "DERIVED\\SECONDARY");
            data.putAndInsertString(DCM_NumberOfFrames, "3");
            PutSmallMonochromePixelModule(data, 8);
            // Three frames of 16 bytes each. The 48 bytes have the values 0 to 47, so no two
            // frames are alike. The size has to agree with the number of frames given above.
            std::vector<Uint8> pixels(3 * 16);
            for (std::size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = static_cast<Uint8>(i);
            data.putAndInsertUint8Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            const auto object = SaveAndStore(file, "three-frames-" + std::to_string(number) + ".dcm");
            if (!object)
                return nullptr;
            uids.push_back(object->GetSOPInstanceUID());
        }
        return LoadOnlySeries(root + "1", uids);
    }

    // The series' images in instance order, each one image of three frames.
    static std::vector<ImagePtr> InstanceOrder(const SeriesPtr& series)
    {
        // An instance that is missing leaves a null entry in its slot, so the size is 3 in any
        // case and the callers test the entries they need.
        std::vector<ImagePtr> images(3);
        for (const ImagePtr& image : workspacetest::ImagesOf(series))
            if (image->GetInstanceNumber() >= 1 && image->GetInstanceNumber() <= 3)
                images[static_cast<std::size_t>(image->GetInstanceNumber() - 1)] = image;
        return images;
    }

private:
    KeptWheelMode m_wheelMode;
};

TEST_F(SegmentScrollFrames, TheWheelPassesTheFramesOfEachImageThenTheNextImage)
{
    const SeriesPtr series = ImportThreeFrameSeries();
    ASSERT_TRUE(series);
    const auto images = InstanceOrder(series);
    ASSERT_EQ(workspacetest::ImagesOf(series).size(), 3u);
    for (const ImagePtr& image : images) {
        ASSERT_TRUE(image);
        ASSERT_EQ(image->GetFrameCount(false), 3);
    }
    ASSERT_TRUE(Settings::SetMouseWheelScrollMode(2));

    // The wheel treats the column as one run of frames, row * 3 + frame, from 0 to 8. Four steps
    // from row 0, frame 0 reach place 4, which is row 1, frame 1; one step back from row 1, frame
    // 0 goes from 3 to 2, the last frame of row 0. Big deltas stop at 0 or 8 and do not wrap.
    struct Case {
        const char* name;
        std::int32_t startRow;
        std::int32_t startFrame;
        std::vector<std::int32_t> deltas;
        std::vector<PackedPosition> seen; // (frame, row) after each step
    };
    const Case cases[] = {
        {"forward through the frames into the next image", 0, 0, {1, 1, 1, 1}, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}},
        {"backward from frame 0 onto the last frame of the previous image", 1, 0, {-1, -1}, {{2, 0}, {1, 0}}},
        {"at the first image it stays", 0, 0, {-1, -1}, {{0, 0}, {0, 0}}},
        {"at the last frame of the last image it stays", 2, 2, {1}, {{2, 2}}},
        {"one step of four crosses into the next image", 0, 0, {4}, {{1, 1}}},
        {"INT_MAX ends on the last frame of the last image", 0, 1, {INT_MAX}, {{2, 2}}},
        {"INT_MIN ends on the first frame of the first image", 2, 1, {INT_MIN}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollStack stack(1);
        stack.Show(images, series, {}, 0);
        ASSERT_EQ(stack.segment.GetTableColumns(), 1);
        stack.MoveTo({0, c.startRow});
        // Set after MoveTo, because moving to another image resets the frame to 0.
        stack.View(0).frame = c.startFrame;
        for (std::size_t i = 0; i < c.deltas.size(); ++i) {
            stack.segment.Scroll(c.deltas[i], 3, 1);
            // The frame goes into the column half of the position, so that frame and row are
            // compared, and printed on failure, as one value.
            EXPECT_EQ(PackedPosition(stack.View(0).frame, stack.Row()), c.seen[i]) << "step " << i;
            EXPECT_EQ(stack.View(0).shown, images[static_cast<std::size_t>(stack.Row())]) << "step " << i;
        }
    }
}

TEST_F(SegmentScrollFrames, AnObjectThatRefersToOtherImagesWrapsItsFrames)
{
    const SeriesPtr series = ImportThreeFrameSeries();
    ASSERT_TRUE(series);
    const auto images = InstanceOrder(series);
    ASSERT_TRUE(images[1]);
    // The reference points from the second image to the first, whose instance UID ends in 9.1.
    // Having such a reference is what changes the stepping; the images and their frame counts are
    // the same as in the test before.
    images[1]->AddSourceReference({"1.2.840.10008.5.1.4.1.1.7", kScrollRoot + "9.1", -1});
    ASSERT_TRUE(images[1]->HasSourceReferences());

    // The frame is taken modulo 3 and never negative: 2 + 1 gives 0, and 0 - 1 gives 2. For
    // INT_MIN from frame 1 the sum is -2147483647, which leaves -1 when divided by 3 and so ends
    // on frame 2. A limit at the ends would give 0 there, so this case tells wrapping from
    // stopping.
    struct Case {
        const char* name;
        std::int32_t unit;
        std::int32_t startFrame;
        std::int32_t delta;
        std::int32_t frame;
    };
    // Every unit steps such an object by its frames; the image stays.
    const Case cases[] = {
        {"past the last frame", 3, 2, 1, 0},  {"before the first frame", 3, 0, -1, 2},
        {"an image step inside", 0, 0, 1, 1}, {"a frame step past the end", 1, 2, 1, 0},
        {"INT_MIN", 0, 1, INT_MIN, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollStack stack(1);
        stack.Show(images, series, {}, 0);
        stack.MoveTo({0, 1});
        stack.View(0).frame = c.startFrame;
        stack.segment.Scroll(c.delta, c.unit, 1);
        EXPECT_EQ(stack.Row(), 1);
        EXPECT_EQ(stack.View(0).frame, c.frame);
    }
}

TEST_F(SegmentScrollFrames, FrameStepsStayInsideTheObject)
{
    const SeriesPtr series = ImportThreeFrameSeries();
    ASSERT_TRUE(series);
    const auto images = InstanceOrder(series);

    // Frame steps stop at 0 and at count - 1. When the frame does not change, SelectFrame must not
    // be called, hence the empty logs. With a count of 0 the upper limit would be -1, so that case
    // checks that the frame stays at 0.
    struct Case {
        const char* name;
        std::int32_t frames; // the view's frame count, -1 the object's
        std::int32_t startFrame;
        std::int32_t delta;
        std::int32_t frame;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"one frame on", -1, 0, 1, 1, {"v0 select 1 redraw"}},
        {"past the last frame stays on it", -1, 2, 1, 2, {}},
        {"INT_MAX lands on the last frame", -1, 1, INT_MAX, 2, {"v0 select 2 redraw"}},
        {"INT_MIN lands on the first frame", -1, 1, INT_MIN, 0, {"v0 select 0 redraw"}},
        {"no frames leave frame 0", 0, 0, 1, 0, {}},
        {"no frames and a big step", 0, 0, INT_MAX, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollStack stack(1);
        stack.Show(images, series, {}, 0);
        stack.View(0).frames = c.frames;
        stack.View(0).frame = c.startFrame;
        stack.segment.Scroll(c.delta, 1, 1);
        EXPECT_EQ(stack.Row(), 0);
        EXPECT_EQ(stack.View(0).frame, c.frame);
        EXPECT_EQ(stack.log, c.log);
    }
}

TEST_F(SegmentScrollFrames, WheelModesOutsideTheKnownOnesDoNothing)
{
    const SeriesPtr series = ImportThreeFrameSeries();
    ASSERT_TRUE(series);
    const auto images = InstanceOrder(series);
    for (const int mode : {3, -1, 1000}) {
        SCOPED_TRACE(mode);
        // The setter accepts values outside the known modes, so the stepping code itself has to
        // deal with them.
        ASSERT_TRUE(Settings::SetMouseWheelScrollMode(mode));
        // Unit 4 is checked with unit 3 because it must ignore an unknown mode as well. INT_MIN
        // follows the single step so that a large delta finds no other way through.
        for (const std::int32_t unit : {3, 4}) {
            ScrollStack stack(1);
            stack.Show(images, series, {}, 0);
            stack.segment.Scroll(1, unit, 1);
            stack.segment.Scroll(INT_MIN, unit, 1);
            EXPECT_EQ(stack.Row(), 0);
            EXPECT_EQ(stack.View(0).frame, 0);
            EXPECT_TRUE(stack.log.empty());
            EXPECT_EQ(stack.area.updates, 0);
        }
    }
    // The known modes do move: images, frames.
    const std::pair<int, PackedPosition> known[] = {{0, {0, 1}}, {1, {1, 0}}};
    // This guards against a test that passes because nothing moves at all: one wheel step reaches
    // row 1 in mode 0 and frame 1 in mode 1, again written as (frame, row).
    for (const auto& [mode, seen] : known) {
        ASSERT_TRUE(Settings::SetMouseWheelScrollMode(mode));
        ScrollStack stack(1);
        stack.Show(images, series, {}, 0);
        stack.segment.Scroll(1, 3, 1);
        EXPECT_EQ(PackedPosition(stack.View(0).frame, stack.Row()), seen) << mode;
    }
}

// ------------------------------------------------------------------ cine

using SegmentScrollCine = ScrollSettings;

TEST_F(SegmentScrollCine, APlayingViewIsSuspendedForTheStepAndResumedAfterIt)
{
    // If the playing view is the selected one, the step acts on that view alone and the window
    // stays: it shows instance 4, so the next image is 5, and a cine step goes from frame 1 to 2.
    // If another view is playing, the window does move, and the suspension has to enclose the
    // updates of both views, not just its own.
    struct Case {
        const char* name;
        std::size_t playing; // the playing view; the selected one is v1
        std::int32_t steppingMode;
        std::int32_t unit;
        std::int32_t row; // the scroll row after the step
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"the selected view shows the next image itself",
         1,
         0,
         0,
         0,
         {"v1 suspend", "v1 show 5 frame 0 keep flag", "v1 resume"}},
        {"the wheel steps the selected view's cine frames", 1, 0, 3, 0, {"v1 suspend", "v1 go 2", "v1 resume"}},
        {"cine through the positions steps its frames", 1, 1, 0, 0, {"v1 suspend", "v1 go 2", "v1 resume"}},
        {"another playing view pauses while the views are brought up to date",
         0,
         0,
         0,
         1,
         {"v0 suspend", "v0 update", "v1 update", "v0 resume"}},
    };
    ASSERT_TRUE(Settings::SetMouseWheelScrollMode(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoViewsOverSix six;
        ScrollStack& stack = six.stack;
        ScrollView& cine = stack.View(c.playing);
        // Both flags are needed: one says that the view is running now, the other is what
        // ResumeCine restores.
        cine.cinePlaying = true;
        cine.cineRunning = true;
        cine.steppingMode = c.steppingMode;
        cine.cineFrame = 1;
        cine.cineFrames = 5;
        stack.segment.Scroll(1, c.unit, 1);
        // The expected row is counted from the starting row 2, so a 1 in the table means scroll
        // row 3.
        EXPECT_EQ(stack.Row(), c.row + 2);
        EXPECT_EQ(stack.log, c.log);
        // Equal counts show that no suspension is left open, even if a step were to suspend the
        // view more than once.
        EXPECT_EQ(cine.suspensions, cine.resumptions);
        EXPECT_TRUE(cine.cineRunning);
    }
}

// ------------------------------------------------------------------ the measurements

// Records what the measurements are told, in order.
class ScrollMeasurements : public state::Measurements {
public:
    void StartHandlers() override {}
    void ClearAll() override {}
    void ClearSeries(const odm::Series*) override {}
    void ClearStudy(const std::string&, bool) override {}
    void ForEachLinkedMeasurement(CBaseView*) override {}
    void OnViewImageChanged(CBaseView* view, const ImagePtr& image) override
    {
        // The view is recorded with the text, so a message about the wrong view fails the
        // comparison even if its image number is right.
        told.push_back({view, "image " + std::to_string(image ? image->GetInstanceNumber() : -1)});
    }
    void OnViewFrameChanged(CBaseView* view, std::int32_t frame) override
    {
        told.push_back({view, "frame " + std::to_string(frame)});
    }
    struct Told {
        const CBaseView* view;
        std::string what;
        friend bool operator==(const Told&, const Told&) = default;
    };
    // Shared by all instances, because the object is created by the factory given to the bridge
    // and the test holds no pointer to it. The list outlives each instance, so it has to be
    // cleared by hand.
    static inline std::vector<Told> told;
};

class SegmentScrollMeasurements : public ScrollSettings {
protected:
    // The body runs after `bridged` has been initialised, so anything told while the bridge was
    // set up is dropped too.
    SegmentScrollMeasurements() { ScrollMeasurements::told.clear(); }
    const workspacetest::BridgedMeasurements bridged{[] { return std::make_unique<ScrollMeasurements>(); }};
};

TEST_F(SegmentScrollMeasurements, TheyFollowTheSelectedViewToItsNewImageOrFrame)
{
    // An image step by -1 from frame 1 tells two things in order: the new image 3, then frame 1,
    // because a view starts a new image at frame 0 and has to be put back. From frame 0 there is
    // nothing to restore and the image alone is told. A frame step of 5 from frame 1 of three
    // stops at 2 and is told once, with the frame reached and not the one asked for.
    struct Case {
        const char* name;
        std::int32_t unit;
        std::int32_t startFrame;
        std::int32_t delta;
        std::vector<std::string> told;
    };
    // The selected view shows instance 4 (row 3) of three frames.
    const Case cases[] = {
        {"an image step tells the new image", 0, 0, 1, {"image 5"}},
        {"the new image keeps the frame the view showed", 0, 1, -1, {"image 3", "frame 1"}},
        {"a frame step tells the new frame", 1, 1, 1, {"frame 2"}},
        {"a frame step past the end stops on the last frame", 1, 1, 5, {"frame 2"}},
        {"a frame step that cannot move tells nothing", 1, 0, -1, {}},
    };
    ASSERT_TRUE(Settings::SetMouseWheelScrollMode(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoViewsOverSix six;
        ScrollStack& stack = six.stack;
        stack.View(1).frames = 3;
        stack.View(1).frame = c.startFrame;
        // Building the stack and moving it may already have told something, so the list is emptied
        // right before the step.
        ScrollMeasurements::told.clear();
        stack.segment.Scroll(c.delta, c.unit, 1);
        std::vector<ScrollMeasurements::Told> expected;
        for (const std::string& what : c.told)
            expected.push_back({workspacetest::AsBridgedView(stack.View(1)), what});
        // Compares order as well as content, so a frame told before its image would fail.
        EXPECT_EQ(ScrollMeasurements::told, expected);
    }
}

// ------------------------------------------------------------------ a secondary

TEST(SegmentScrollSecondary, ASecondaryStepsOnlyFromACellWithAnImage)
{
    // The table has rows 0 to 2. From the empty row 5 the takeover moves the window to row 2 and
    // uses up the step, with one scroll bar update. From row 1 the takeover keeps the row and the
    // step goes on to 2, with two updates. Both end on the same row, so the update count is what
    // tells the two paths apart.
    struct Case {
        const char* name;
        PackedPosition start;
        PackedPosition end;
        int scrollBarUpdates;
    };
    // Over an empty cell the secondary takes over its group at the nearest filled row and steps
    // no further; over an image it takes over and steps. Taking over and stepping each redraw.
    const Case cases[] = {
        {"over a cell without an image", {0, 5}, {0, 2}, 1},
        {"over an image", {0, 1}, {0, 2}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::SeriesKeeper keeper;
        SeriesPtr series;
        const auto images = MakeImages(keeper, series, 3);
        // Declared before the stack so that it outlives the segment that follows it.
        workspacetest::TestSegment primary;
        ScrollStack stack(1);
        stack.Show(images, series, {}, 0);
        // Following starts after the images are shown, and MoveTo then clears the counter, so the
        // updates counted below come from the step alone.
        stack.segment.Follow(primary, true);
        stack.MoveTo(c.start);
        stack.segment.Scroll(1, 0, 1);
        EXPECT_EQ(stack.segment.GetScrollPosition(), c.end);
        EXPECT_EQ(stack.area.updates, c.scrollBarUpdates);
        EXPECT_EQ(stack.View(0).shown, c.end.row < 3 ? images[static_cast<std::size_t>(c.end.row)] : nullptr);
    }
}

}
