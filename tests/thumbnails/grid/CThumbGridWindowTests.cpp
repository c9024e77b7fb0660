// The grid as a window on the headless host: made hidden under its parent, shown and hidden,
// scrolled, repainted now or at the load timer's next tick, destroyed and closed.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/grid/GridTestItems.h"

#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/window/PaintFunctions.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include <gmock/gmock.h>

namespace gridtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The six items all have cells, so cell and item indices are the same: 3 columns and 2 rows of 66
// pixels.
class CThumbGridWindow : public ::testing::Test {
protected:
    // The assertions stop the setup when a window cannot be made, since everything after needs its
    // handle.
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Palette", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0));
        // Created without WS_VISIBLE, so the grid stays hidden under its visible parent until a
        // test shows it.
        ASSERT_TRUE(grid->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 200, 140},
                                 &parent, CThumbGrid::kControlId));
        Fill(*grid, CountedItems(6), GroupsOf({6}));
        RECT strip{0, 0, 200, 0};
        grid->Layout(strip, true);
        // Clears pending messages and the update region left by creation and layout, so that later
        // checks see only what the test itself causes.
        qvtest::DrainQueue();
        ::ValidateRect(grid->m_hWnd, nullptr);
    }
    // The grid is closed before its parent goes. This also holds for tests that have already
    // closed or destroyed it. Draining the queue keeps leftover messages from the next test.
    void TearDown() override
    {
        grid->Close();
        parent.DestroyWindow();
        qvtest::DrainQueue();
    }

    // GetUpdateRect returns nonzero when the update region is not empty. FALSE keeps the query
    // from erasing the background.
    bool HasUpdate() const
    {
        RECT update{};
        return ::GetUpdateRect(grid->m_hWnd, &update, FALSE) != FALSE;
    }

    UnitScale scale;
    // Declared before the grid, so the grid is released while the parent object still exists.
    CWnd parent;
    GridPtr grid = MakeGrid(CThumbGrid::kImageModeAll);
};

TEST_F(CThumbGridWindow, ShowsAndHidesOnlyForShowAndHide)
{
    EXPECT_FALSE(grid->IsWindowVisible());
    // A hidden grid ignores this command although Windows itself would show the window for it.
    grid->ShowGrid(SW_SHOWNA);
    EXPECT_FALSE(grid->IsWindowVisible());
    grid->ShowGrid(SW_SHOW);
    EXPECT_TRUE(grid->IsWindowVisible());
    grid->ShowGrid(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(grid->IsWindowVisible());
    grid->ShowGrid(SW_HIDE);
    EXPECT_FALSE(grid->IsWindowVisible());
}

TEST_F(CThumbGridWindow, ScrollingToTheSameOffsetKeepsTheTimerAndTheWaitingCells)
{
    grid->ShowGrid(SW_SHOW);
    // Marking a waiting cell is what starts the load timer.
    grid->MarkWaitingCell(2);
    ASSERT_TRUE(grid->IsLoadTimerRunning());
    qvtest::DrainQueue();
    ::ValidateRect(grid->m_hWnd, nullptr);

    // The offset is already 0, so the call must leave everything as it is, including the update
    // region.
    grid->SetScrollOffset(0);
    EXPECT_TRUE(grid->IsLoadTimerRunning());
    EXPECT_THAT(grid->GetWaitingCells(), ElementsAre(2));
    EXPECT_FALSE(HasUpdate());

    // Scrolls by exactly one row: the point at y 5 now falls on content y 71, which is in row 1,
    // so column 0 there is item 3.
    grid->SetScrollOffset(66);
    EXPECT_EQ(grid->GetScrollOffset(), 66);
    EXPECT_FALSE(grid->IsLoadTimerRunning());
    EXPECT_THAT(grid->GetWaitingCells(), IsEmpty());
    EXPECT_TRUE(HasUpdate());
    // The cells moved up by one row.
    EXPECT_EQ(grid->HitTest(POINT{5, 5}), 3);
}

TEST_F(CThumbGridWindow, RepaintsWaitForTheLoadTimerAndKeepTheirErasing)
{
    grid->ShowGrid(SW_SHOW);
    qvtest::DrainQueue();
    ::ValidateRect(grid->m_hWnd, nullptr);
    // No cell is waiting, so the repaint goes to the window at once.
    grid->Invalidate(false);
    EXPECT_TRUE(HasUpdate());
    EXPECT_FALSE(grid->HasDeferredRepaint());
    ::ValidateRect(grid->m_hWnd, nullptr);

    // From here the timer runs, and repaints are held back until its tick.
    grid->MarkWaitingCell(1);
    grid->Invalidate(true);
    // The second request asks for no erasing but must not cancel the erasing asked for by the
    // first.
    grid->Invalidate(false);
    EXPECT_FALSE(HasUpdate());
    EXPECT_TRUE(grid->HasDeferredRepaint());
    EXPECT_TRUE(grid->HasDeferredErase());
}

TEST_F(CThumbGridWindow, DestroyingTheWindowStopsTheTimerAndDropsTheWaitingCells)
{
    grid->MarkWaitingCell(0);
    grid->MarkWaitingCell(4);
    ASSERT_TRUE(grid->IsLoadTimerRunning());
    // Destroys the window only; the grid object lives on and can still be asked for its state.
    grid->DestroyWindow();
    EXPECT_FALSE(grid->IsLoadTimerRunning());
    EXPECT_THAT(grid->GetWaitingCells(), IsEmpty());
}

TEST_F(CThumbGridWindow, ReleasingTheLastReferenceDestroysTheWindow)
{
    GridPtr other = MakeGrid(CThumbGrid::kImageModeAll);
    ASSERT_TRUE(other->Create(nullptr, L"", WS_CHILD, RECT{0, 0, 50, 50}, &parent, CThumbGrid::kControlId));
    other->MarkWaitingCell(0);
    // The handle is kept because the grid object is gone after the reset.
    const HWND window = other->m_hWnd;
    other.reset();
    EXPECT_FALSE(::IsWindow(window));
}

// The predicates answer from the record: its kind, sub-kind and what it shows (here nothing).
TEST(CThumbGridShows, ThePredicatesMatchTheRecordsKindAndSubKind)
{
    using Info = CThumbGridInfo;
    struct Case {
        const char* what;
        std::int32_t kind;
        std::int32_t subKind;
        bool series;
        bool seriesOfSubKind1;
        bool selection;
        bool reports;
    };
    // Kind and sub-kind must both match: a series grid of sub-kind 1 does not answer to a query
    // without sub-kind, nor the other way round.
    const Case cases[] = {
        {"series grid", Info::kSeriesGrid, Info::kNoSubKind, true, false, false, false},
        {"series grid of sub-kind 1", Info::kSeriesGrid, 1, false, true, false, false},
        {"key object grid", Info::kKeyObjectGrid, Info::kNoSubKind, false, false, true, false},
        {"key object grid of sub-kind 1", Info::kKeyObjectGrid, 1, false, false, false, false},
        {"reports grid", Info::kReportsGrid, Info::kNoSubKind, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GridPtr grid = MakeGrid(CThumbGrid::kImageModeAll, c.kind, c.subKind);
        EXPECT_EQ(grid->ShowsSeries(nullptr, Info::kNoSubKind), c.series);
        EXPECT_EQ(grid->ShowsSeries(nullptr, 1), c.seriesOfSubKind1);
        EXPECT_EQ(grid->ShowsKeyObjectSelection(nullptr), c.selection);
        EXPECT_EQ(grid->ShowsObject(nullptr, Info::kReportsGrid, Info::kNoSubKind), c.reports);
        // Whatever its kind, a grid matches the kind and sub-kind of its own record.
        EXPECT_TRUE(grid->ShowsObject(nullptr, c.kind, c.subKind));
    }
}

TEST_F(CThumbGridWindow, ClosingDestroysTheWindowAndDropsTheRecord)
{
    // This reference keeps the record alive past Close, so its use count can show that the grid
    // has let go: only this one remains.
    const auto record = grid->GetGridInfo();
    ASSERT_TRUE(record);
    EXPECT_TRUE(grid->HasKindAndSubKind(CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    const HWND window = grid->m_hWnd;
    grid->ShowGrid(SW_SHOW);
    grid->Close();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(grid->GetGridInfo());
    EXPECT_EQ(record->use_count(), 1);
    // Without a record each predicate answers no, even for the kind and sub-kind the grid had
    // before.
    EXPECT_FALSE(grid->HasKind(CThumbGridInfo::kSeriesGrid));
    EXPECT_FALSE(grid->HasSubKind(CThumbGridInfo::kNoSubKind));
    EXPECT_FALSE(grid->ShowsObject(nullptr, CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
    // Closing again, and showing a grid without window, do nothing.
    grid->Close();
    grid->ShowGrid(SW_SHOW);
}

// A palette window as a block sees it, with its tooltip control, and a block without a study.
class CThumbGridMade : public ::testing::Test {
protected:
    // The order matters: the tooltip needs the palette's window as parent, and the block is given
    // both.
    void SetUp() override
    {
        ASSERT_TRUE(palette.CreateEx(0, nullptr, L"palette", WS_POPUP | WS_VISIBLE, 0, 0, 300, 400, nullptr, nullptr));
        ASSERT_TRUE(tooltip.Create(&palette, TTS_ALWAYSTIP | TTS_NOPREFIX));
        palette.m_tooltipCtrl = &tooltip;
        block = CThmbStudyInfo::CreateBlock(nullptr, &palette, &tooltip);
        ASSERT_NE(block, nullptr);
    }
    // Runs even when SetUp stopped at an assertion, so the block may still be null. Teardown goes
    // in reverse order: block, tooltip, palette.
    void TearDown() override
    {
        if (block != nullptr)
            block->DestroyBlock();
        tooltip.DestroyWindow();
        palette.DestroyWindow();
        qvtest::DrainQueue();
    }

    CThumbnailPaletteWnd palette;
    CToolTipCtrl tooltip;
    CThmbStudyInfo* block = nullptr;
};

TEST_F(CThumbGridMade, AGridIsAHiddenChildOfItsBlocksPaletteNamedForAccessibility)
{
    // No parent window is passed; the grid finds the palette through the block.
    const GridPtr grid = CThumbGrid::CreateThumbGrid(
        block, utility::intrusive_ptr<CThumbGridInfo>(new CThumbGridInfo(nullptr, CThumbGridInfo::kWaveformsGrid, -1)),
        CThumbGrid::kImageModeFirst);
    ASSERT_TRUE(grid);
    ASSERT_TRUE(::IsWindow(grid->m_hWnd));
    EXPECT_EQ(::GetParent(grid->m_hWnd), palette.m_hWnd);
    // The exact comparison also shows that WS_VISIBLE is not set.
    EXPECT_EQ(grid->GetStyle(), DWORD{WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN});
    EXPECT_EQ(grid->GetDlgCtrlID(), 111);
    RECT window{1, 1, 1, 1};
    ::GetWindowRect(grid->m_hWnd, &window);
    EXPECT_EQ(window.right - window.left, 0);
    EXPECT_EQ(window.bottom - window.top, 0);
    EXPECT_EQ(grid->GetBlock(), block);
    EXPECT_EQ(grid->GetControlName(), L"ThumbnailsGrid");
    EXPECT_FALSE(grid->IsInPrintFrame());
    EXPECT_TRUE(grid->HasKind(CThumbGridInfo::kWaveformsGrid));
    // Creation keeps the mode it is given, even for a waveforms grid.
    EXPECT_EQ(grid->GetImageMode(), CThumbGrid::kImageModeFirst);
    // Closed here, while its block and the palette still exist.
    grid->Close();
}
}
}
