// The studies list as the skinned list paints it on the headless screen, read back from the PNG
// the host writes (kept in QV_SCREENSHOT_DIR when that is set): Doe^Archibald's and Doe^Peter's
// studies of the local store, Doe^Peter's CT opened into its related studies, with offline,
// locked, on-demand, job and signed studies among them. The probes are worked out from the
// icon size 16, column 0 of two icons (35 pixels) and image scale 1:
//   0 Archibald CT (offline, locked)   1 Archibald CR (locked, on demand)   2 Peter CT (x, "signed ")
//   3 Peter CT, related (x), its series list over the spacer rows 4 ... 8
//   9 Carotids ("signed"), 10 Brain-MRA (a job in a state), 11 Brain (on demand, "Signed"), related
//   12 Brain, 13 Brain-MRA, 14 Carotids, top level again
#include "tests/browser/drawing/DrawingScene.h"

#include "ui/controls/CListCtrlWrapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace drawingtest {
namespace {

class ListScreenshot : public DoeStudiesScene {
protected:
    void SetUp() override
    {
        DoeStudiesScene::SetUp();
        m_job = utility::intrusive_ptr<IStudyJob>(new IdleJob());
        Change(m_doe.archibaldCt, [](STUDY& r) { r.offline = r.locked = true; });
        Change(m_doe.archibaldCr, [](STUDY& r) { r.locked = r.onDemand = true; });
        Change(m_doe.peterCt, [](STUDY& r) { r.status = "signed "; });
        Change(m_doe.peterCarotid, [](STUDY& r) { r.status = "signed"; });
        Change(m_doe.peterMra, [&](STUDY& r) {
            r.jobState = 1;
            r.job = m_job;
        });
        Change(m_doe.peterBrain, [](STUDY& r) {
            r.onDemand = true;
            r.status = "Signed";
        });
        ShowStudies(m_studies, m_source);
        ASSERT_EQ(TopRowOf(m_doe.peterCt), 2);
        const std::vector<SERIES> series = SeriesOf(m_doe.peterCt);
        ASSERT_EQ(series.size(), 2u);
        ExpandByHand(2, series, {m_doe.peterCarotid, m_doe.peterMra, m_doe.peterBrain});
        ASSERT_EQ(list->m_rows.size(), 15u);
        list->UpdateExpanderColumnWidth();
        ASSERT_EQ(list->GetColumnWidth(0), 35);
        m_rowHeight = Bounds(0).bottom - Bounds(0).top;
    }

    int MiddleOf(int row) const { return Bounds(row).top + m_rowHeight / 2; }
    int IconTopOf(int row) const { return Bounds(row).top + (m_rowHeight - kIconSide) / 2; }
    POINT At(int x, int y) const { return OnScreen(POINT{x, y}); }
    // The reading-state cell's icon place: the cell's left edge, centred.
    POINT MarkOf(int row) const
    {
        const RECT cell = Cell(row, list->ColumnToVisible(browser::kReadingStateColumn));
        return At(cell.left, cell.top + (cell.bottom - cell.top - kIconSide) / 2);
    }

    utility::intrusive_ptr<IStudyJob> m_job;
    int m_rowHeight = 0;
};

TEST_F(ListScreenshot, TheTreeLinesExpandersAndIconsStandWhereTheRowsPutThem)
{
    const Picture screen = Screen("studies-list.png");
    ASSERT_FALSE(screen.Empty());

    // The parent's line at x = 16 + 19 / 2 = 25, from the bottom of row 2 to the middle of
    // row 11, through the related and the spacer rows.
    const int top = Bounds(2).bottom;
    const int end = Bounds(11).top + m_rowHeight / 2 + 1;
    for (int y = top; y < end; ++y)
        ASSERT_EQ(screen.At(At(25, y)), kBlack) << "y " << y;
    EXPECT_NE(screen.At(At(25, end)), kBlack) << "the line ends at the middle of the last related row";
    EXPECT_NE(screen.At(At(24, (top + end) / 2)), kBlack);
    EXPECT_NE(screen.At(At(26, (top + end) / 2)), kBlack);

    // The expanders' own pixels at their boxes' middles: 25 for a top-level row, 41 for a
    // related row; a plus above the middle when collapsed.
    EXPECT_EQ(screen.At(At(25, MiddleOf(0))), kSignInk);
    EXPECT_EQ(screen.At(At(25, MiddleOf(0) - 2)), kSignInk);
    EXPECT_EQ(screen.At(At(25, MiddleOf(2))), kSignInk);
    EXPECT_EQ(screen.At(At(25, MiddleOf(2) - 2)), kWhite);
    EXPECT_EQ(screen.At(At(41, MiddleOf(3))), kSignInk);
    EXPECT_EQ(screen.At(At(41, MiddleOf(3) - 2)), kWhite);
    EXPECT_EQ(screen.At(At(41, MiddleOf(9))), kSignInk);
    EXPECT_EQ(screen.At(At(41, MiddleOf(9) - 2)), kSignInk);

    // One state icon at x = 1: the lock only for the locked study on demand, a job's state on
    // the top-level row and the job on the related row of the same study.
    EXPECT_TRUE(ShowsIcon(screen, *list, At(1, IconTopOf(1)), 8));
    EXPECT_TRUE(ShowsIcon(screen, *list, At(1, IconTopOf(12)), 23));
    EXPECT_TRUE(ShowsIcon(screen, *list, At(1, IconTopOf(11)), 23));
    EXPECT_TRUE(ShowsIcon(screen, *list, At(1, IconTopOf(13)), 21));
    EXPECT_TRUE(ShowsIcon(screen, *list, At(1, IconTopOf(10)), 20));
    const POINT offline = At(1, IconTopOf(0));
    EXPECT_TRUE(
        screen.AllOf(RECT{offline.x, offline.y, offline.x + kIconSide, offline.y + kIconSide}, screen.At(offline)))
        << "no state icon for an offline study, locked as it is";

    // The signed mark, left of the text drawn over its right part, for "signed" alone.
    EXPECT_TRUE(ShowsIcon(screen, *list, MarkOf(14), 22, 6));
    EXPECT_TRUE(ShowsIcon(screen, *list, MarkOf(9), 22, 6));
    EXPECT_FALSE(ShowsIcon(screen, *list, MarkOf(12), 22, 6)) << "Signed";
    EXPECT_FALSE(ShowsIcon(screen, *list, MarkOf(2), 22, 6)) << "signed and a blank";
}

TEST_F(ListScreenshot, AnOfflineStudysTextIsTheBlendOfWindowTextAndWindow)
{
    const Picture screen = Screen("studies-list-offline.png");
    ASSERT_FALSE(screen.Empty());
    const COLORREF a = GetGlobalData().clrWindowText;
    const COLORREF b = GetGlobalData().clrWindow;
    const auto blend = [&](int shift) {
        return static_cast<BYTE>((((a >> shift) & 0xFF) * 76 + ((b >> shift) & 0xFF) * 180) / 256);
    };
    const COLORREF faded = RGB(blend(0), blend(8), blend(16));
    const int nameColumn = list->ColumnToVisible(browser::kPatientNameColumn);
    const RECT offline = OnScreen(Cell(0, nameColumn));
    const COLORREF background = screen.At(offline.right - 2, offline.top + 1);
    EXPECT_GT(InkedInColour(screen, offline, faded, background), 20) << "Doe^Archibald, faded";
    const RECT online = OnScreen(Cell(1, nameColumn));
    EXPECT_EQ(InkedInColour(screen, online, faded, screen.At(online.right - 2, online.top + 1)), -1)
        << "the same name, not faded";
}

TEST_F(ListScreenshot, ColumnZeroNarrowerThanAnIconAndThreePixelsShowsNoIcons)
{
    list->SetColumnWidth(0, 18);
    const Picture screen = Screen("studies-list-narrow.png");
    ASSERT_FALSE(screen.Empty());
    EXPECT_EQ(list->m_expanderColumnWidth, 18);
    for (const int row : {0, 1, 2, 12, 13}) {
        SCOPED_TRACE(row);
        const POINT corner = At(0, Bounds(row).top);
        EXPECT_EQ(screen.Count(RECT{corner.x, corner.y, corner.x + 18, corner.y + m_rowHeight}, kSignInk), 0);
        EXPECT_FALSE(ShowsIcon(screen, *list, At(1, IconTopOf(row)), 8));
        EXPECT_FALSE(ShowsIcon(screen, *list, At(1, IconTopOf(row)), 21));
        EXPECT_FALSE(ShowsIcon(screen, *list, At(1, IconTopOf(row)), 23));
    }
    // No bracket: where the related row's bracket would run down from its expander's middle
    // (x 41) into the spacer rows, above the series list, nothing is black.
    const int spacersTop = Bounds(4).top;
    for (int y = spacersTop; y < spacersTop + 2; ++y)
        EXPECT_NE(screen.At(At(41, y)), kBlack) << "y " << y;
}

}
}

namespace drawingtest {
namespace {

// Doe^Peter's CT opened by the list itself: its related studies from the store, its own row's
// series list made and placed by the expansion, painted as before.
class ExpandedListScreenshot : public DoeStudiesScene {
protected:
    void SetUp() override
    {
        DoeStudiesScene::SetUp();
        Change(m_doe.archibaldCr, [](STUDY& r) { r.locked = true; });
        ShowStudies(m_studies, m_source);
        list->UpdateExpanderColumnWidth();
        ASSERT_EQ(list->GetColumnWidth(0), 35);
        ASSERT_TRUE(list->ExpandRow(2));
        SetItemCount();
        m_rowHeight = Bounds(0).bottom - Bounds(0).top;
    }
    int MiddleOf(int row) const { return Bounds(row).top + m_rowHeight / 2; }
    POINT At(int x, int y) const { return OnScreen(POINT{x, y}); }

    int m_rowHeight = 0;
};

TEST_F(ExpandedListScreenshot, TheTreeAndTheBracketTieTheOpenedRowsTogether)
{
    // Row 3: Doe^Peter's CT again, its series list over its spacer rows; then the three MR
    // studies; the parent's line runs to the middle of the last of them.
    const StudiesListItem& own = list->m_rows[3];
    ASSERT_EQ(own.level, 1);
    ASSERT_EQ(own.state, StudiesListItem::kExpanded);
    ASSERT_NE(own.GetSeriesList(), nullptr);
    const int last = 2 + list->m_rows[2].childRows;
    ASSERT_EQ(last, 3 + own.childRows + 3);
    const Picture screen = Screen("studies-list-expanded.png");
    ASSERT_FALSE(screen.Empty());

    const int end = Bounds(last).top + m_rowHeight / 2 + 1;
    for (int y = Bounds(2).bottom; y < end; ++y)
        ASSERT_EQ(screen.At(At(25, y)), kBlack) << "y " << y;
    EXPECT_NE(screen.At(At(25, end)), kBlack);

    // The bracket: down from the middle of row 3's box (41) to y1, then right to the list,
    // which starts at 35 + 16.
    const RECT holder = Bounds(3);
    // The middle of the spacer rows under it, as the list view places them.
    const int y1 = (Bounds(4).top + Bounds(3 + own.childRows).bottom) / 2 + 1;
    for (int y = holder.bottom; y < y1; ++y)
        ASSERT_EQ(screen.At(At(41, y)), kBlack) << "y " << y;
    for (int x = 41; x < 51; ++x)
        ASSERT_EQ(screen.At(At(x, y1)), kBlack) << "x " << x;
    RECT placed{};
    ::GetWindowRect(own.GetSeriesList()->GetWrapper().GetSafeHwnd(), &placed);
    EXPECT_EQ(placed.left, At(51, 0).x) << "the series list starts right of the related row's icon";

    EXPECT_EQ(screen.At(At(25, MiddleOf(2))), kSignInk);
    EXPECT_EQ(screen.At(At(25, MiddleOf(2) - 2)), kWhite) << "open";
    EXPECT_EQ(screen.At(At(41, MiddleOf(3) - 2)), kWhite) << "open";
    EXPECT_EQ(screen.At(At(41, MiddleOf(last) - 2)), kSignInk) << "collapsed";
    EXPECT_TRUE(ShowsIcon(screen, *list, At(1, Bounds(1).top + (m_rowHeight - kIconSide) / 2), 8));
}

}
}
