// The studies list's answers to each custom-draw stage and what it draws there, sent straight to
// the list over a white DC of the test's own, so that every pixel is the list's: the tree lines
// of an expanded row at the places the row bounds give them, at image scales 1 and 2; the
// expander and the one state icon of column 0; the offline colour, the signed mark and a related
// row's expander and label in the data columns.
//
// The rows are Doe^Archibald's and Doe^Peter's studies of the local store, Doe^Peter's CT opened
// by hand as an expansion leaves it, and his "Brain" study opened into its series alone:
//   0 Archibald CT 1995 (c)   1 Archibald CR 2001 (c, locked, on demand)   2 Peter CT (x)
//   3 Peter CT, related (x, its series list over the 3 + 2 spacer rows 4 ... 8)
//   9 Carotids, 10 Brain-MRA, 11 Brain (related, c)   12 Brain (x, its two series' list over the
//   spacer rows 13 ... 17)   18 Brain-MRA (c)   19 Carotids (c)
#include "tests/browser/drawing/DrawingScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace drawingtest {
namespace {

class ListCustomDraw : public DoeStudiesScene {
protected:
    void SetUp() override
    {
        DoeStudiesScene::SetUp();
        Change(m_doe.archibaldCr, [](STUDY& r) {
            r.locked = true;
            r.onDemand = true;
        });
        ShowStudies(m_studies, m_source);
        ASSERT_EQ(TopRowOf(m_doe.peterCt), 2);
        const std::vector<SERIES> ctSeries = SeriesOf(m_doe.peterCt);
        const std::vector<SERIES> brainSeries = SeriesOf(m_doe.peterBrain);
        ASSERT_EQ(ctSeries.size(), 2u);
        ASSERT_EQ(brainSeries.size(), 2u);
        ExpandByHand(2, ctSeries, {m_doe.peterCarotid, m_doe.peterMra, m_doe.peterBrain});
        ASSERT_EQ(TopRowOf(m_doe.peterBrain), 12);
        ExpandSeriesByHand(12, brainSeries);
        ASSERT_EQ(list->m_rows.size(), 20u);
        list->UpdateExpanderColumnWidth();
        ASSERT_EQ(list->m_iconWidth, kIconSide);
        ASSERT_TRUE(list->m_twoIconColumn);
        ASSERT_EQ(ListStage(), CDRF_NOTIFYITEMDRAW);
        ASSERT_EQ(list->m_expanderColumnWidth, 35);
        RECT client{};
        list->GetClientRect(&client);
        m_width = client.right;
        m_height = client.bottom;
        m_rowHeight = Bounds(0).bottom - Bounds(0).top;
        ASSERT_GE(m_rowHeight, kIconSide);
    }

    // The stage of the whole list: W0 is read from the header there.
    LRESULT ListStage()
    {
        DrawTarget target(8, 8, ListWindow());
        NMLVCUSTOMDRAW record{};
        return SendStage(target.Dc(), CDDS_PREPAINT, 0, 0, RECT{}, record);
    }
    // A row's stage, or a cell's (the cell's rectangle that of its sub-item), over `target`.
    LRESULT Stage(DrawTarget& target, DWORD stage, int row, int subItem = 0)
    {
        const RECT rect = (stage & CDDS_SUBITEM) != 0 ? CellOf(row, subItem) : Bounds(row);
        return SendStage(target.Dc(), stage, row, subItem, rect, m_draw);
    }
    LRESULT CellStage(DrawTarget& target, int row, int subItem)
    {
        return Stage(target, CDDS_ITEMPREPAINT | CDDS_SUBITEM, row, subItem);
    }
    // A cell as the skinned list hands it over: column 0 is as wide as its column.
    RECT CellOf(int row, int subItem) const
    {
        if (subItem != 0)
            return Cell(row, subItem);
        RECT cell = Bounds(row);
        cell.right = cell.left + list->GetColumnWidth(0);
        return cell;
    }
    DrawTarget Target() const { return DrawTarget(m_width, m_height, ListWindow()); }
    int MiddleOf(int row) const { return Bounds(row).top + m_rowHeight / 2; }
    // The middle of the five spacer rows under `holder`, as the list view places them.
    int MiddleOfSpacers(int holder) const { return (Bounds(holder + 1).top + Bounds(holder + 5).bottom) / 2; }
    int IconTopOf(int row) const { return Bounds(row).top + (m_rowHeight - kIconSide) / 2; }
    int ReadingStateColumn() const { return list->ColumnToVisible(browser::kReadingStateColumn); }

    // The black pixels of a row of pixels between two x, and of a column between two y.
    static int BlackAcross(const Picture& picture, int y, int left, int right)
    {
        return picture.Count(RECT{left, y, right, y + 1}, kBlack);
    }
    static int BlackDown(const Picture& picture, int x, int top, int bottom)
    {
        return picture.Count(RECT{x, top, x + 1, bottom}, kBlack);
    }

    NMLVCUSTOMDRAW m_draw{};
    int m_width = 0;
    int m_height = 0;
    int m_rowHeight = 0;
};

TEST_F(ListCustomDraw, EachStageAnswersWhatTheListPaintsThere)
{
    Change(m_doe.archibaldCt, [](STUDY& r) { r.offline = true; });
    struct Case {
        const char* what;
        DWORD stage;
        int row;
        int subItem;
        LRESULT result;
    };
    const Case cases[] = {
        {"a study row", CDDS_ITEMPREPAINT, 1, 0, CDRF_NOTIFYSUBITEMDRAW},
        {"a related row", CDDS_ITEMPREPAINT, 9, 0, CDRF_NOTIFYSUBITEMDRAW},
        {"a spacer row, never painted", CDDS_ITEMPREPAINT, 5, 0, CDRF_SKIPDEFAULT},
        {"column 0, drawn by the list alone", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1, 0, CDRF_SKIPDEFAULT},
        {"a data cell", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1, 1, CDRF_DODEFAULT},
        {"an offline study's data cell", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, 1, CDRF_NEWFONT},
        {"the cell of a related row's expander", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 9, 1, CDRF_SKIPDEFAULT},
        {"a related row's other cell", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 9, 2, CDRF_DODEFAULT},
        {"a row past the rows", CDDS_ITEMPREPAINT, 20, 0, CDRF_DODEFAULT},
        {"a row's post-paint", CDDS_ITEMPOSTPAINT, 1, 0, CDRF_DODEFAULT},
        {"the list's post-paint", CDDS_POSTPAINT, 0, 0, CDRF_DODEFAULT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawTarget target = Target();
        EXPECT_EQ(Stage(target, c.stage, c.row, c.subItem), c.result);
    }
    DrawTarget target = Target();
    CellStage(target, 1, 1);
    EXPECT_EQ(m_draw.clrText, list->GetTextColor()) << "a data cell starts from the list's text colour";
}

// The line down from the bottom of Doe^Peter's CT (row 2) to the middle of its last related row
// (row 11), at x = (0 + 35 - 19) + 19 / 2 + s / 2; each related and spacer row draws it. The
// spacer rows of a row opened into its series alone have no related row to draw it to.
TEST_F(ListCustomDraw, RelatedAndSpacerRowsDrawTheirParentsLineToItsLastRelatedRow)
{
    const RECT parent = Bounds(2);
    const int end = Bounds(11).top + m_rowHeight / 2 + 1;
    for (const int row : {3, 5, 9, 11}) {
        SCOPED_TRACE(row);
        DrawTarget target = Target();
        Stage(target, CDDS_ITEMPREPAINT, row);
        const Picture picture = target.Read();
        EXPECT_EQ(BlackDown(picture, 25, parent.bottom, end), end - parent.bottom) << "the whole line";
        EXPECT_EQ(picture.At(25, parent.bottom - 1), kWhite);
        EXPECT_EQ(picture.At(25, end), kWhite) << "ends at the middle of the last related row";
        EXPECT_EQ(BlackDown(picture, 24, 0, m_height) + BlackDown(picture, 26, 0, m_height), 0) << "one pixel wide";
    }
    for (const int row : {0, 2, 12, 18}) {
        SCOPED_TRACE(row);
        DrawTarget target = Target();
        Stage(target, CDDS_ITEMPREPAINT, row);
        EXPECT_TRUE(target.Read().AllOf(RECT{0, 0, m_width, m_height}, kWhite)) << "a study row draws no line";
    }
    DrawTarget target = Target();
    Stage(target, CDDS_ITEMPREPAINT, 14);
    const Picture brain = target.Read();
    const int bracketEnd = MiddleOfSpacers(12) + 1;
    EXPECT_EQ(BlackDown(brain, 25, bracketEnd + 1, m_height), 0) << "no related row under the Brain study";
}

// The bracket from the middle of the expander of the row that holds a series list (x0) down
// to y1 = h * childRows / 2 + bottom + 1 beside the list, and right to x1 = x0 + 2 * 16 + 13,
// drawn by the spacer rows it crosses: row 3's box is 33 ... 49 (a related row), row 12's
// 16 ... 35.
TEST_F(ListCustomDraw, SpacerRowsDrawTheBracketOfTheSeriesListOverThem)
{
    struct Case {
        int spacer;
        int holder;
        int x0;
    };
    for (const Case c : {Case{4, 3, 41}, Case{6, 3, 41}, Case{13, 12, 25}, Case{15, 12, 25}}) {
        SCOPED_TRACE(c.spacer);
        DrawTarget target = Target();
        EXPECT_EQ(Stage(target, CDDS_ITEMPREPAINT, c.spacer), CDRF_SKIPDEFAULT);
        const Picture picture = target.Read();
        const RECT holder = Bounds(c.holder);
        const int x1 = c.x0 + 2 * kIconSide + 13;
        const int y1 = MiddleOfSpacers(c.holder) + 1;
        EXPECT_EQ(BlackDown(picture, c.x0, holder.bottom, y1), y1 - holder.bottom);
        EXPECT_EQ(picture.At(c.x0, holder.bottom - 1), kWhite);
        EXPECT_EQ(BlackAcross(picture, y1, c.x0, x1), x1 - c.x0);
        EXPECT_EQ(picture.At(x1, y1), kWhite);
        EXPECT_EQ(picture.At(c.x0 + 1, y1 + 1), kWhite);
    }
    for (const int below : {8, 17}) {
        SCOPED_TRACE(below);
        DrawTarget target = Target();
        Stage(target, CDDS_ITEMPREPAINT, below);
        const Picture picture = target.Read();
        EXPECT_EQ(BlackDown(picture, 41, 0, m_height) + BlackAcross(picture, MiddleOfSpacers(12) + 1, 26, 71), 0)
            << "a spacer row below the bracket";
    }
    // Column 0 narrower than an icon and 3 pixels: no bracket; the parent's line stays, at
    // x = (18 - 19) + 19 / 2 = 8.
    list->SetColumnWidth(0, 18);
    ListStage();
    for (const int spacer : {5, 14}) {
        SCOPED_TRACE(spacer);
        DrawTarget target = Target();
        Stage(target, CDDS_ITEMPREPAINT, spacer);
        const Picture picture = target.Read();
        const RECT all{0, 0, m_width, m_height};
        EXPECT_EQ(picture.Count(all, kBlack), BlackDown(picture, 8, 0, m_height));
    }
}

// The black pens are the list's own for one drawing: the pen the target held before is the one
// it holds after, whichever lines a stage drew.
TEST_F(ListCustomDraw, StagesThatDrawLinesLeaveTheTargetsPenSelected)
{
    struct Case {
        const char* what;
        DWORD stage;
        int row;
        int subItem;
    };
    const Case cases[] = {
        {"a related row's parent line", CDDS_ITEMPREPAINT, 9, 0},
        {"a spacer row's bracket", CDDS_ITEMPREPAINT, 4, 0},
        {"a related row's connector", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawTarget target = Target();
        const HPEN sentinel = CreatePen(PS_SOLID, 3, RGB(200, 10, 10));
        const HGDIOBJ before = SelectObject(target.Dc(), sentinel);
        Stage(target, c.stage, c.row, c.subItem);
        EXPECT_GT(target.Read().Count(RECT{0, 0, m_width, m_height}, kBlack), 0) << "the stage drew its lines";
        EXPECT_EQ(GetCurrentObject(target.Dc(), OBJ_PEN), sentinel);
        SelectObject(target.Dc(), before);
        DeleteObject(sentinel);
    }
}

TEST_F(ListCustomDraw, AtImageScaleTwoTheLinesAreTwoPixelsWideAndMoveByOne)
{
    const qvtest::ImageScaleScope scale(2.0);
    const RECT parent = Bounds(2);
    const int end = Bounds(11).top + m_rowHeight / 2 + 1;
    const int middle = (parent.bottom + end) / 2;
    DrawTarget target = Target();
    Stage(target, CDDS_ITEMPREPAINT, 9);
    const Picture picture = target.Read();
    EXPECT_EQ(picture.At(26, middle), kBlack) << "x = 25 + s / 2";
    EXPECT_EQ(BlackAcross(picture, middle, 20, 32), 2) << "the pen is s pixels wide";

    // A related row's stub from the parent's line runs s / 2 below the row's middle.
    DrawTarget stub = Target();
    CellStage(stub, 10, 0);
    const Picture stubbed = stub.Read();
    const int cy = MiddleOf(10);
    EXPECT_EQ(stubbed.At(34, cy + 1), kBlack);
    EXPECT_EQ(stubbed.At(34, cy - 2), kWhite);
}

// The connector of a cell that holds its points: from the parent's line (xl = 35 - 19 / 2 = 26)
// to the expander's middle (41 for a related row: its box is 33 ... 49), and from there down to
// the row's bottom when the row is open; a top-level row's line starts at its own box's middle
// (25), under its expander.
TEST_F(ListCustomDraw, CellsDrawTheConnectorsWhosePointsTheyHold)
{
    {
        SCOPED_TRACE("row 3, related and open");
        DrawTarget target = Target();
        CellStage(target, 3, 0);
        const Picture picture = target.Read();
        const RECT row = Bounds(3);
        const int cy = MiddleOf(3);
        EXPECT_EQ(BlackAcross(picture, cy, 26, 41), 15);
        EXPECT_EQ(picture.At(25, cy), kWhite);
        EXPECT_EQ(BlackDown(picture, 41, cy, row.bottom), row.bottom - cy);
        EXPECT_EQ(picture.At(41, row.bottom), kWhite);
    }
    {
        SCOPED_TRACE("row 9, related and collapsed");
        DrawTarget target = Target();
        CellStage(target, 9, 0);
        const Picture picture = target.Read();
        const int cy = MiddleOf(9);
        EXPECT_EQ(BlackAcross(picture, cy, 26, 41), 15);
        EXPECT_EQ(picture.At(41, cy), kWhite) << "the stub ends before the box's middle";
        EXPECT_EQ(BlackDown(picture, 41, 0, m_height), 0);
    }
    {
        SCOPED_TRACE("row 2, top level and open");
        DrawTarget target = Target();
        CellStage(target, 2, 0);
        const Picture picture = target.Read();
        const RECT row = Bounds(2);
        EXPECT_EQ(picture.At(25, row.bottom - 1), kBlack) << "below the expander";
        EXPECT_EQ(picture.At(25, MiddleOf(2)), kSignInk) << "the expander lies over the line";
        EXPECT_EQ(BlackAcross(picture, MiddleOf(2), 0, m_width), 0) << "no stub: no parent";
    }
    {
        SCOPED_TRACE("row 0, top level and collapsed");
        DrawTarget target = Target();
        CellStage(target, 0, 0);
        EXPECT_EQ(target.Read().Count(RECT{0, 0, m_width, m_height}, kBlack), 0);
    }
    {
        SCOPED_TRACE("a cell without the points");
        DrawTarget target = Target();
        CellStage(target, 3, 2);
        EXPECT_EQ(target.Read().Count(RECT{0, 0, m_width, m_height}, kBlack), 0);
    }
}

// Column 0: a top-level row's expander in its box (16 ... 35, the icon at 17), and at
// B.left + 1 the first state icon that applies; a related row has its expander elsewhere.
TEST_F(ListCustomDraw, ColumnZeroShowsTheExpanderAndTheFirstStateIconThatApplies)
{
    const utility::intrusive_ptr<IStudyJob> job(new IdleJob());
    struct Case {
        const char* what;
        std::function<void(STUDY&)> flags;
        int topIcon;     // -1: none
        int relatedIcon; // on the related row of the same study
    };
    const Case cases[] = {
        {"locked", [](STUDY& r) { r.locked = true; }, 8, 8},
        {"locked, on demand", [](STUDY& r) { r.locked = r.onDemand = true; }, 8, 8},
        {"locked with a job in a state",
         [&](STUDY& r) {
             r.locked = true;
             r.jobState = 2;
             r.job = job;
         },
         8, 8},
        {"a job in a state",
         [&](STUDY& r) {
             r.jobState = 2;
             r.job = job;
         },
         21, 20},
        {"a job state, on demand",
         [](STUDY& r) {
             r.jobState = 1;
             r.onDemand = true;
         },
         21, 23},
        {"a job state alone", [](STUDY& r) { r.jobState = 1; }, 21, -1},
        {"a job", [&](STUDY& r) { r.job = job; }, 20, 20},
        {"on demand", [](STUDY& r) { r.onDemand = true; }, 23, 23},
        {"encrypted", [](STUDY& r) { r.encrypted = true; }, 23, 23},
        {"offline and locked", [](STUDY& r) { r.offline = r.locked = true; }, -1, -1},
        {"nothing", [](STUDY&) {}, -1, -1},
    };
    const RECT stateArea{1, 0, 1 + kIconSide, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Change(m_doe.peterCt, [&](STUDY& r) {
            r.locked = r.offline = r.onDemand = r.encrypted = false;
            r.jobState = 0;
            r.job = nullptr;
            c.flags(r);
        });
        for (const auto& [row, icon] : {std::pair{2, c.topIcon}, std::pair{3, c.relatedIcon}}) {
            SCOPED_TRACE(row);
            DrawTarget target = Target();
            EXPECT_EQ(CellStage(target, row, 0), CDRF_SKIPDEFAULT);
            const Picture picture = target.Read();
            const int top = IconTopOf(row);
            if (icon >= 0)
                EXPECT_TRUE(ShowsIcon(picture, *list, POINT{1, top}, icon)) << "icon " << icon;
            else
                EXPECT_TRUE(picture.AllOf(RECT{stateArea.left, top, stateArea.right, top + kIconSide}, kWhite));
        }
    }
    DrawTarget target = Target();
    CellStage(target, 2, 0);
    const Picture open = target.Read();
    EXPECT_TRUE(ShowsIcons(open, *list, POINT{17, IconTopOf(2)}, {19}, 8)) << "the open row's expander, left half";
    DrawTarget closedTarget = Target();
    CellStage(closedTarget, 0, 0);
    EXPECT_TRUE(ShowsIcon(closedTarget.Read(), *list, POINT{17, IconTopOf(0)}, 18));
    DrawTarget relatedTarget = Target();
    CellStage(relatedTarget, 3, 0);
    EXPECT_TRUE(relatedTarget.Read().AllOf(RECT{17, Bounds(3).top, 26, Bounds(3).bottom}, kWhite))
        << "a related row's expander is not in its column 0";
}

// With column 0 one icon wide (k = 1) the box is 0 ... 19: the expander and the state icon are
// both drawn at x = 1, the state icon over the expander. Narrower than an icon and 3 pixels,
// the column is the list's default drawing.
TEST_F(ListCustomDraw, ColumnZeroOfOneIconOrLessThanOneIconAndThreePixels)
{
    list->m_twoIconColumn = false;
    list->SetColumnWidth(0, 19);
    ListStage();
    {
        DrawTarget target = Target();
        EXPECT_EQ(CellStage(target, 1, 0), CDRF_SKIPDEFAULT);
        EXPECT_TRUE(ShowsIcons(target.Read(), *list, POINT{1, IconTopOf(1)}, {18, 8}));
    }
    list->SetColumnWidth(0, 18);
    ListStage();
    ASSERT_EQ(list->m_expanderColumnWidth, 18);
    DrawTarget target = Target();
    EXPECT_EQ(CellStage(target, 1, 0), CDRF_DODEFAULT);
    EXPECT_TRUE(target.Read().AllOf(RECT{0, Bounds(1).top, 40, Bounds(1).bottom}, kWhite)) << "no icon";
}

TEST_F(ListCustomDraw, AnOfflineStudysTextsBlendTheWindowTextIntoTheWindowColour)
{
    // 76 / 256 of the text colour: (10, 200, 40) and (250, 20, 128) give (178, 73, 101).
    struct WindowColours {
        WindowColours(COLORREF text, COLORREF window)
        {
            GetGlobalData().clrWindowText = text;
            GetGlobalData().clrWindow = window;
        }
        ~WindowColours()
        {
            GetGlobalData().clrWindowText = savedText;
            GetGlobalData().clrWindow = savedWindow;
        }
        COLORREF savedText = GetGlobalData().clrWindowText;
        COLORREF savedWindow = GetGlobalData().clrWindow;
    } const colours(RGB(10, 200, 40), RGB(250, 20, 128));
    Change(m_doe.archibaldCt, [](STUDY& r) { r.offline = true; });
    Change(m_doe.peterCarotid, [](STUDY& r) { r.offline = true; });
    DrawTarget target = Target();
    EXPECT_EQ(CellStage(target, 0, 1), CDRF_NEWFONT);
    EXPECT_EQ(m_draw.clrText, RGB(178, 73, 101));
    EXPECT_TRUE(target.Read().AllOf(RECT{0, 0, m_width, m_height}, kWhite)) << "drawn by default";
    // A related row draws its label itself, in that colour.
    EXPECT_EQ(CellStage(target, 9, 1), CDRF_SKIPDEFAULT);
    const RECT label{51, Bounds(9).top, Cell(9, 1).right, Bounds(9).bottom};
    EXPECT_GT(InkedInColour(target.Read(), label, RGB(178, 73, 101), kWhite), 20);
}

TEST_F(ListCustomDraw, OnlyTheReadingStateSignedGetsItsMarkAtTheLeftOfTheCell)
{
    const int column = ReadingStateColumn();
    ASSERT_GT(column, 0);
    struct Case {
        const char* status;
        bool marked;
    };
    for (const Case c :
         {Case{"signed", true}, Case{"Signed", false}, Case{"signed ", false}, Case{"", false}, Case{"read", false}}) {
        SCOPED_TRACE(c.status);
        Change(m_doe.archibaldCr, [&](STUDY& r) { r.status = c.status; });
        DrawTarget target = Target();
        EXPECT_EQ(CellStage(target, 1, column), CDRF_DODEFAULT) << "the text is the list's";
        const RECT cell = Cell(1, column);
        const Picture picture = target.Read();
        const POINT at{cell.left, cell.top + (cell.bottom - cell.top - kIconSide) / 2};
        if (c.marked)
            EXPECT_TRUE(ShowsIcon(picture, *list, at, 22));
        else
            EXPECT_TRUE(picture.AllOf(RECT{0, 0, m_width, m_height}, kWhite));
    }
    DrawTarget target = Target();
    CellStage(target, 1, column - 1);
    EXPECT_TRUE(target.Read().AllOf(RECT{0, 0, m_width, m_height}, kWhite)) << "another column";
}

// A related row's expander lies in the data column it covers (its box is 33 ... 49, column 1
// starts at 35): that cell draws the expander and its label, from 2 pixels right of the box.
TEST_F(ListCustomDraw, ARelatedRowDrawsItsExpanderAndLabelInTheColumnItsBoxCovers)
{
    for (const auto& [row, sign] : {std::pair{3, kWhite}, std::pair{9, kSignInk}}) {
        SCOPED_TRACE(row);
        DrawTarget target = Target();
        EXPECT_EQ(CellStage(target, row, 1), CDRF_SKIPDEFAULT);
        const Picture picture = target.Read();
        const int cy = MiddleOf(row);
        EXPECT_EQ(picture.At(41, cy), kSignInk) << "the box's middle";
        EXPECT_EQ(picture.At(41, cy - 2), sign) << "a minus when open, a plus when collapsed";
        const RECT bounds = Bounds(row);
        EXPECT_TRUE(picture.AllOf(RECT{49, bounds.top, 51, bounds.bottom}, kWhite)) << "the gap before the label";
        const RECT label{51, bounds.top, Cell(row, 1).right, bounds.bottom};
        EXPECT_GT((label.right - label.left) * (bounds.bottom - bounds.top) - picture.Count(label, kWhite), 20)
            << "the patient's name";
    }
}

}
}
