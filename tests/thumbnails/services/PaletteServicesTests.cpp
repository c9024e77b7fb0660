// The thumbnails' answers to the frames, called as the frames call them on the palette of the
// main frame's thumbnails bar: each reaches its palette operation; the operations the palette's
// input gives it are still forwards, which a recording palette in the same bar writes down.
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "app/automation/CAccessibleChildWnd.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/model/DescribeDragItem.h"

#include <functional>
#include <string>
#include <vector>

namespace servicestest {
namespace {

// One forward call: the operation, the series and UID it was given, its value, and its flags
// written out (collapse, scroll, the record's kind).
struct ForwardCall {
    std::string operation;
    SeriesPtr series;
    std::string uid;
    int value = 0;
    std::string flags;
    // Member by member, so comparing two vectors of calls fails on a wrong argument as well as on
    // an extra, missing or reordered call.
    bool operator==(const ForwardCall&) const = default;
};

// GoogleTest finds this operator through the type's own namespace; without it a failed comparison
// would print the calls as raw bytes. The series appears as its address, which is enough to tell
// two series apart.
std::ostream& operator<<(std::ostream& out, const ForwardCall& call)
{
    return out << call.operation << "(" << call.series.get() << ", '" << call.uid << "', " << call.value << ", "
               << call.flags << ")";
}

// Each override writes its call down and does not pass it to the base class, so a recorded
// operation changes no block, mode or layout. Operations that are not overridden, such as those
// that make and lay out the blocks, remain the real palette's.
class RecordingPalette final : public CThumbnailPaletteWnd {
public:
    RecordingPalette() : CThumbnailPaletteWnd(true) {}
    void ShowObject(const RecordPtr& record, bool collapseOthers, bool scroll, int index) override
    {
        // Both flags give "collapse scroll", and scroll alone gives " scroll" with its leading
        // space. A record of kind 3 makes the first "collapse scroll kind 3".
        std::string flags = std::string(collapseOthers ? "collapse" : "") + (scroll ? " scroll" : "");
        if (record != nullptr)
            flags += " kind " + std::to_string(record->GetKind());
        // A null record and a record without a series both leave the series null; only the kind in
        // the flags tells them apart.
        calls.push_back({"ShowObject", record != nullptr ? record->GetSeries() : nullptr, {}, index, flags});
    }
    void SetImagesMode(int mode) override { calls.push_back({"SetImagesMode", nullptr, {}, mode, {}}); }
    void SetDisplayMode(int mode) override { calls.push_back({"SetDisplayMode", nullptr, {}, mode, {}}); }
    void SetImagesSortMode(const std::string& uid, int mode) override
    {
        calls.push_back({"SetImagesSortMode", nullptr, uid, mode, {}});
    }
    void SortStudies() override { calls.push_back({"SortStudies", nullptr, {}, 0, {}}); }
    void ResortSeries() override { calls.push_back({"ResortSeries", nullptr, {}, 0, {}}); }
    void OnSegmentSeriesChanged(const SeriesPtr& series) override
    {
        calls.push_back({"OnSegmentSeriesChanged", series, {}, 0, {}});
    }

    // Grows until the test clears it; the calls stand in the order they came.
    std::vector<ForwardCall> calls;
};

class PaletteServicesTest : public MainFramePaletteScene {
protected:
    // Opens the studies first, because the update makes the blocks from the application's open
    // studies. Returns void since ASSERT_EQ leaves the function with a plain return.
    void ShowTwoStudies()
    {
        first = OpenLoadedStudy("31");
        second = OpenLoadedStudy("32");
        Services().UpdateStudies(*shown, true);
        ASSERT_EQ(shown->m_blocks.size(), 2u);
    }
    // Whether the palette has something left to paint, after which nothing is.
    static bool TakeInvalidated(CWnd& window)
    {
        RECT update{};
        // GetUpdateRect answers zero when the update region is empty. With FALSE it does not erase
        // the background, and it validates nothing itself, hence the separate ValidateRect.
        const bool invalid = ::GetUpdateRect(window.m_hWnd, &update, FALSE) != FALSE;
        window.ValidateRect(nullptr);
        return invalid;
    }
    // One flag per block in the palette's order, so that one comparison covers them all: two
    // collapsed blocks give {false, false}.
    static std::vector<bool> Expanded(const CThumbnailPaletteWnd& palette)
    {
        std::vector<bool> expanded;
        for (const CThmbStudyInfo* block : palette.m_blocks)
            expanded.push_back(block->m_expanded);
        return expanded;
    }

    // Both are null until ShowTwoStudies has run.
    StudyPtr first;
    StudyPtr second;
};

TEST_F(PaletteServicesTest, TheBarHoldsTheMainPaletteMadeAsAChildFillingItsClientArea)
{
    EXPECT_TRUE(shown->m_mainPalette);
    EXPECT_EQ(::GetParent(shown->m_hWnd), bar->m_hWnd);
    EXPECT_NE(::IsWindowVisible(shown->m_hWnd), FALSE);
    EXPECT_EQ(frame->GetThumbnailPalettes(), std::vector<CThumbnailPaletteWnd*>{shown});
    EXPECT_EQ(shown->m_frame, frame);

    EXPECT_EQ(Services().GetWindowOf(*shown), shown);
    // The cast picks the palette's accessible base part, so that two pointers of the same type are
    // compared.
    EXPECT_EQ(Services().GetAccessiblePart(*shown), static_cast<CAccessibleChildWnd*>(shown));
    EXPECT_EQ(Services().GetAccessiblePart(*shown), bar->GetAccessibleChild(0)) << "the bar's first accessible child";

    // A further palette, not the main one, over the bar's client area as it is now (the bar
    // sizes its palette itself from then on); none in a parent without a window.
    CThumbnailPaletteWnd* further = Services().CreatePalette(*bar, false);
    ASSERT_NE(further, nullptr);
    EXPECT_FALSE(further->m_mainPalette);
    EXPECT_EQ(::GetParent(further->m_hWnd), bar->m_hWnd);
    CRect client;
    bar->GetClientRect(&client);
    CRect placed;
    further->GetWindowRect(&placed);
    // GetWindowRect answers in screen coordinates and GetClientRect in the bar's own, starting at
    // 0, 0; the two can be compared only after this conversion.
    bar->ScreenToClient(&placed);
    EXPECT_EQ(placed, client);
    // CreatePalette returned a plain pointer, so the test gives the palette back through the same
    // services.
    Services().DeletePalette(further);
    // Constructed but never created, so its window handle is null.
    CWnd windowless;
    EXPECT_EQ(Services().CreatePalette(windowless, true), nullptr);
}

TEST_F(PaletteServicesTest, ArrangementAndFrameSizeAreThePalettes)
{
    const int text = shown->GetTextHeight();
    // Has to be asked before any study is shown, since with blocks the size comes from the tab
    // strip instead. A text height of 13, for example, gives 18 by 18.
    const SIZE empty = Services().GetBlockFrameSize(*shown);
    EXPECT_EQ(empty.cx, text + 5) << "without blocks the text height and 5";
    EXPECT_EQ(empty.cy, text + 5);

    EXPECT_TRUE(Services().IsVertical(*shown));
    Services().SetVertical(*shown, false);
    EXPECT_FALSE(shown->m_vertical);
    EXPECT_FALSE(Services().IsVertical(*shown));
    // Restores the arrangement the palette started with, so the strip below is measured on a
    // vertical palette.
    Services().SetVertical(*shown, true);
    EXPECT_TRUE(shown->m_vertical);

    ShowTwoStudies();
    const SIZE strip = shown->GetTabStripSize();
    const SIZE asked = Services().GetBlockFrameSize(*shown);
    EXPECT_EQ(asked.cx, strip.cx);
    EXPECT_EQ(asked.cy, strip.cy);
}

// Each answer that is already the palette's own operation, on a palette of two blocks.
TEST_F(PaletteServicesTest, EachAnswerReachesItsPaletteOperation)
{
    EXPECT_TRUE(shown->m_blocks.empty());
    ShowTwoStudies();
    EXPECT_EQ(shown->m_blocks[0]->m_study, first) << "in study order";
    EXPECT_EQ(shown->m_blocks[1]->m_study, second);

    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<bool> expanded;
    };
    // The order matters: each case starts from the state the one before it left. The first toggle
    // needs the {true, true} of "expand all" and leaves {false, false}, from which the second
    // toggle returns to {true, true}.
    const Case cases[] = {
        {"collapse all", [&] { Services().CollapseAllStudies(*shown); }, {false, false}},
        {"expand all", [&] { Services().ExpandAllStudies(*shown); }, {true, true}},
        {"toggle from all expanded collapses", [&] { Services().ToggleAllStudies(*shown); }, {false, false}},
        {"toggle from all collapsed expands", [&] { Services().ToggleAllStudies(*shown); }, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        EXPECT_EQ(Expanded(*shown), c.expanded);
    }

    EXPECT_FALSE(Services().HasSelectedItems(*shown));
    shown->SelectAll();
    EXPECT_TRUE(Services().HasSelectedItems(*shown));
    shown->DeselectAll();
    EXPECT_FALSE(Services().HasSelectedItems(*shown));

    // Laid out again and painted at once.
    shown->RecalcLayout();
    // Drops any painting still pending from the selection steps, so it cannot be taken for
    // something InvalidateFrom left behind.
    shown->ValidateRect(nullptr);
    Services().InvalidateFrom(*shown, 0);
    EXPECT_FALSE(shown->m_layoutStale) << "the paint laid the blocks out";
    EXPECT_FALSE(TakeInvalidated(*shown));

    const CThmbStudyInfo::GridList grids = shown->m_blocks[0]->BaseGrids();
    ASSERT_FALSE(grids.empty());
    const CThumbItemInfo item = grids.front()->GetItem(0);
    // An item without an image would let the image comparison below pass on two nulls; the last
    // check guards the series in the same way.
    ASSERT_NE(item.GetImage(), nullptr);
    const DroppedThumbItem dropped = Services().DescribeDragItem(item);
    const DroppedThumbItem expected = thumbnails::DescribeDragItem(item);
    EXPECT_EQ(dropped.image, item.GetImage());
    EXPECT_EQ(dropped.series, expected.series);
    EXPECT_NE(dropped.series, nullptr);
}

// The operations of the palette's input, forwards for now, each called once with what the frame
// gave; the signature pane's object changes nothing.
TEST_F(PaletteServicesTest, TheInputOperationsAreForwardedWithTheFramesArguments)
{
    ShowTwoStudies();
    RecordingPalette recording;
    ASSERT_TRUE(recording.Create(bar));
    // This call is not overridden, so the recording palette gets real blocks of the same open
    // studies, with grids to take a series from.
    Services().UpdateStudies(recording, true);
    ASSERT_EQ(recording.m_blocks.size(), 2u);
    const CThmbStudyInfo::GridList grids = recording.m_blocks[0]->BaseGrids();
    ASSERT_FALSE(grids.empty());
    const SeriesPtr series = grids.front()->GetGridInfo()->GetSeries();
    ASSERT_NE(series, nullptr);

    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<ForwardCall> expected;
    };
    // Each case expects exactly one call. For a null series the record is null too, so the flags
    // end after "scroll" without a kind; the index is -1 in both ShowObject cases.
    const Case cases[] = {
        {"a series grid is shown, the others collapsed and scrolled to",
         [&] { Services().RefreshSeriesGrid(recording, series); },
         {{"ShowObject", series, {}, -1, "collapse scroll kind 3"}}},
        {"no series, no record",
         [&] { Services().RefreshSeriesGrid(recording, nullptr); },
         {{"ShowObject", nullptr, {}, -1, "collapse scroll"}}},
        {"the display value is the image mode",
         [&] { Services().ApplyDisplayValue(recording, 42); },
         {{"SetImagesMode", nullptr, {}, 42, {}}}},
        {"the second display value is the display mode",
         [&] { Services().ApplySecondDisplayValue(recording, 7); },
         {{"SetDisplayMode", nullptr, {}, 7, {}}}},
        {"resort sorts the studies", [&] { Services().Resort(recording); }, {{"SortStudies", nullptr, {}, 0, {}}}},
        {"refresh resorts the series",
         [&] { Services().RefreshBlocks(recording); },
         {{"ResortSeries", nullptr, {}, 0, {}}}},
        {"a study's image order",
         [&] { Services().SetImagesSortMode(recording, first->GetStudyInstanceUID(), 5); },
         {{"SetImagesSortMode", nullptr, first->GetStudyInstanceUID(), 5, {}}}},
        {"a segment's active series",
         [&] { Services().SetActiveSeries(recording, series); },
         {{"OnSegmentSeriesChanged", series, {}, 0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a case would also see the calls of the cases before it.
        recording.calls.clear();
        c.call();
        EXPECT_EQ(recording.calls, c.expected);
    }

    recording.calls.clear();
    // Layout and painting are settled before the state is copied, so a stale layout or an invalid
    // area found afterwards can only come from ShowSignatureObject.
    recording.RecalcLayout();
    recording.UpdateWindow();
    recording.ValidateRect(nullptr);
    // A copy of the block pointers: the comparison afterwards checks that the same blocks stand in
    // the same order, not merely that their number is unchanged.
    const std::vector<CThmbStudyInfo*> blocks = recording.m_blocks;
    const std::vector<bool> expanded = Expanded(recording);
    Services().ShowSignatureObject(recording, series);
    EXPECT_TRUE(recording.calls.empty());
    EXPECT_EQ(recording.m_blocks, blocks);
    EXPECT_EQ(Expanded(recording), expanded);
    EXPECT_FALSE(recording.m_layoutStale);
    // Still null although the cases above passed a series as well, because the overrides only
    // recorded those calls.
    EXPECT_EQ(recording.m_displayedSeries, nullptr);
    EXPECT_FALSE(TakeInvalidated(recording));
    // The object lives on this function's stack, while its window is a child of the bar, which
    // lasts until TearDown. The window therefore goes first, while the whole object still exists
    // to receive its closing messages.
    recording.DestroyWindow();
}

}
}
