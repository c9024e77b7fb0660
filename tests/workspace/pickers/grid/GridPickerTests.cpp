// The grid picker: the popup's bar and its places, hover tracking and choosing by injected pointer
// input over a popup opened as the grid button opens it, the grid sent to the main window, and
// the board's looks by pixel probes.
#include "app/core/DialogFramework.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CGlobalData.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/workspace/pickers/grid/GridPickerScene.h"

#include <gtest/gtest.h>

namespace {

using gridtest::GridPickerScene;
using gridtest::SelectionOf;

const CRect kNoBlock(-1, -1, -1, -1);

// Menu images of 16 x 16, so that the board lies at (2, 25) of its bar; the sizes are the
// process's and go back after.
class GridPicker : public GridPickerScene {
protected:
    void SetUp() override
    {
        GridPickerScene::SetUp();
        ASSERT_TRUE(CMFCToolBar::SetMenuSizes(CSize{22, 22}, CSize{16, 16}));
    }
    void TearDown() override
    {
        CMFCToolBar::SetMenuSizes(m_savedButton, m_savedImage);
        GridPickerScene::TearDown();
    }

private:
    CSize m_savedButton = CMFCToolBar::GetMenuButtonSize();
    CSize m_savedImage = CMFCToolBar::GetMenuImageSize();
};

TEST_F(GridPicker, TheBarHoldsTheDisplayModesAboveTheBoardAtPlacesFromTheMenuImageSize)
{
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CGridSelectorBar& bar = popup->GetGridBar();
    ASSERT_EQ(bar.GetCount(), 5);
    const UINT commands[] = {ID_DISPLAYMODE_STACK, ID_DISPLAYMODE_MATRIX, ID_DISPLAYMODE_ALL, ID_DISPLAYMODE_SETDEFAULT,
                             ID_VIEWS_GRID};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.GetButton(i)->m_nID, commands[i]) << i;
    CGridSelectorMenuButton* board = BoardOf(popup);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetCellWidth(), 20) << "the menu-bar height at the standard scale";
    EXPECT_EQ(board->GetBoardSize(), CSize(161, 161));

    // Buttons of 16 x 1.3 = 20 pixels, 2 apart, margins of 2, the command row 23 high with its
    // gap; the last command right-aligned with the board.
    const CRect expected[] = {
        {2, 2, 22, 22}, {24, 2, 44, 22}, {46, 2, 66, 22}, {143, 2, 163, 22}, {2, 25, 163, 186}, {0, 0, 165, 188},
    };
    ASSERT_EQ(bar.GetButtonRects().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bar.GetButtonRects()[i], expected[i]);
        if (i < 5) {
            EXPECT_EQ(bar.GetButton(static_cast<int>(i))->Rect(), expected[i]) << "placed";
        }
    }
    EXPECT_EQ(bar.CalcSize(FALSE), CSize(165, 188));
    EXPECT_TRUE(bar.m_bDisableSideBarInXPMode) << "no image gutter";

    // No tip over the board; the commands keep theirs.
    std::wstring text;
    std::wstring description;
    EXPECT_FALSE(bar.GetButtonToolTipText(CGridSelectorBar::kBoardIndex, text, description));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(bar.OnToolHitTest(POINT{80, 100}, nullptr), -1);
    SaveScreenWhenAsked("grid-picker-popup.png");
}

// At 1.5 times the standard size the cells take the scaled menu-bar height (30) and the margins
// and steps grow with the scale; the command buttons keep the menu image size x 1.3.
TEST_F(GridPicker, AtALargerScaleTheBoardAndTheMarginsGrowAndChoosingStillCountsCells)
{
    struct ScaleGuard {
        ScaleGuard() { GetGlobalData().SetInterfaceScale(1.5); }
        ~ScaleGuard() { GetGlobalData().SetInterfaceScale(0); }
    } scaled;
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CGridSelectorMenuButton* board = BoardOf(popup);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetCellWidth(), 30);
    EXPECT_EQ(board->GetBoardSize(), CSize(241, 241));
    const CRect expected[] = {
        {3, 3, 23, 23}, {26, 3, 46, 23}, {49, 3, 69, 23}, {224, 3, 244, 23}, {3, 27, 244, 268}, {0, 0, 247, 271},
    };
    CGridSelectorBar& bar = popup->GetGridBar();
    ASSERT_EQ(bar.GetButtonRects().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(bar.GetButtonRects()[i], expected[i]) << i;
    MovePointer(CellCentre(popup, 4, 5));
    Click(CellCentre(popup, 4, 5));
    ASSERT_EQ(frame->requests.size(), 1u);
    EXPECT_EQ(frame->requests[0], CRect(0, 0, 5, 6));
}

// The thread's toolbar tips draw a description and an icon; the bar's own show the label alone.
TEST_F(GridPicker, TheBarsTooltipsShowTheLabelAlone)
{
    AfxInitTooltipManager();
    CMFCToolTipInfo full;
    full.m_bVislManagerTheme = FALSE;
    full.m_bDrawDescription = TRUE;
    full.m_bDrawIcon = TRUE;
    AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_TOOLBAR, &CMFCToolTipCtrl::kRuntimeClass, &full);
    // The plain tips come back once the popup is gone (changing them remakes every bar's tip).
    struct PlainTipsAfter {
        ~PlainTipsAfter()
        {
            qvtest::CloseOpenPopups();
            AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        }
    } plainTipsAfter;
    CGridSelectorPopupMenu* popup = Open();
    const CMFCToolTipCtrl* tip =
        popup != nullptr ? dynamic_cast<const CMFCToolTipCtrl*>(popup->GetGridBar().GetToolTip()) : nullptr;
    ASSERT_NE(tip, nullptr) << "the bar shows tooltips";
    EXPECT_FALSE(tip->GetParams().m_bDrawDescription);
    EXPECT_FALSE(tip->GetParams().m_bDrawIcon);
}

TEST_F(GridPicker, ChoosingWithoutHavingMovedOverTheBoardSendsNothing)
{
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CGridSelectorMenuButton* board = BoardOf(popup);
    EXPECT_EQ(SelectionOf(*board), kNoBlock);
    const HWND bar = popup->GetGridBar().GetSafeHwnd();
    const CPoint centre = board->Rect().CenterPoint();
    const LPARAM at = static_cast<LPARAM>(MAKELONG(centre.x, centre.y));
    ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(bar, WM_LBUTTONUP, 0, at);
    qvtest::PumpWithPopups();
    EXPECT_TRUE(frame->requests.empty());
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr) << "the click still closes the popup";
}

TEST_F(GridPicker, ACellChosenSendsTheGridUpToItToTheMainWindow)
{
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    MovePointer(CellCentre(popup, 2, 0));
    EXPECT_EQ(SelectionOf(*BoardOf(popup)), CRect(0, 0, 3, 1));
    SaveScreenWhenAsked("grid-picker-popup-block.png");
    Click(CellCentre(popup, 2, 0));
    ASSERT_EQ(frame->requests.size(), 1u);
    EXPECT_EQ(frame->requests[0], CRect(0, 0, 3, 1)) << "three columns, one row";
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(GridPicker, TheLargestGridIsEightByEightAndPointsBeyondTheBoardChangeNothing)
{
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CGridSelectorMenuButton* board = BoardOf(popup);
    MovePointer(CellCentre(popup, 7, 7));
    EXPECT_EQ(SelectionOf(*board), CRect(0, 0, 8, 8));
    const CRect onBoard = board->Rect();
    const CRect whole = popup->GetGridBar().GetButtonRects().back();
    const struct Case {
        const char* what;
        POINT client;
    } beyond[] = {
        {"on the board's last pixel column, past the closing line", {onBoard.right - 1, onBoard.top + 30}},
        {"on the board's first pixel column, before the first cell", {onBoard.left, onBoard.top + 30}},
        {"right of the board, in the bar's margin", {onBoard.right, onBoard.top + 30}},
        {"below the board, in the bar's margin", {onBoard.left + 30, onBoard.bottom}},
        {"outside the popup", {whole.right + 40, whole.bottom + 40}},
        {"over a command button", {10, 10}},
    };
    for (const Case& c : beyond) {
        SCOPED_TRACE(c.what);
        MovePointer(OnBar(popup, c.client));
        EXPECT_EQ(SelectionOf(*board), CRect(0, 0, 8, 8));
    }
    Click(CellCentre(popup, 7, 7));
    ASSERT_EQ(frame->requests.size(), 1u);
    EXPECT_EQ(frame->requests[0], CRect(0, 0, 8, 8));
}

// The board of a popup at the standard scale lies at (2, 25) of its bar: columns start at
// 3 + 158 j / 8 and rows at 25 + 20 i, both edges of a cell inclusive.
TEST_F(GridPicker, APointOnTheEdgeBetweenTwoCellsSelectsTheLowerNumberedOne)
{
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CGridSelectorMenuButton* board = BoardOf(popup);
    ASSERT_EQ(board->Rect(), CRect(2, 25, 163, 186));
    const struct Case {
        POINT client;
        CRect block;
    } cases[] = {
        {{22, 30}, {0, 0, 1, 1}},                            // on the edge of columns 0 and 1
        {{23, 30}, {0, 0, 2, 1}},                            // just past it
        {{30, 45}, {0, 0, 2, 1}},                            // on the edge of rows 0 and 1
        {{30, 46}, {0, 0, 2, 2}},   {{3, 25}, {0, 0, 1, 1}}, // the board's top-left pixel
        {{161, 185}, {0, 0, 8, 8}},                          // its last pixel that a cell takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.client.x << ", " << c.client.y);
        MovePointer(OnBar(popup, c.client));
        EXPECT_EQ(SelectionOf(*board), c.block);
    }
}

TEST_F(GridPicker, ADisabledBoardIgnoresThePointerAndChoosesNothing)
{
    frame->gridEnabled = false;
    CGridSelectorPopupMenu* popup = Open();
    ASSERT_NE(popup, nullptr);
    CGridSelectorMenuButton* board = BoardOf(popup);
    ASSERT_NE(board->GetStyle() & TBBS_DISABLED, 0u);
    MovePointer(CellCentre(popup, 3, 2));
    EXPECT_EQ(SelectionOf(*board), kNoBlock);
    Click(CellCentre(popup, 3, 2));
    EXPECT_TRUE(frame->requests.empty());
}

// --- The board's looks ---------------------------------------------------------------------------

// The board of 161 x 161 at (0, 0) with the block of two columns in the first row: column edges
// at 158 j / 8 (0, 19, 39, 59, ...), rows every 20 pixels.
class GridBoardLooks : public testing::Test {
protected:
    void TearDown() override { RegisterThemeInstaller(nullptr); }

    struct Colours {
        COLORREF grid;
        COLORREF blockLine;
        COLORREF blockFill;
    };
    static void ExpectBoard(const mfctest::SurfaceDC& surface, const Colours& colours)
    {
        surface.ExpectProbes({
            {10, 10, colours.blockFill}, // inside cell (0, 0)
            {30, 10, colours.blockFill}, // inside cell (1, 0)
            {50, 10, RGB(0, 0, 0)},      // cell (2, 0), outside the block
            {70, 70, RGB(0, 0, 0)},
            {10, 0, colours.blockLine},  // the block's top
            {10, 20, colours.blockLine}, // its bottom
            {40, 10, colours.blockLine}, // its right side
            {60, 10, colours.grid},      // the next column's side
            {70, 60, colours.grid},      // a line away from the block
            {159, 100, colours.grid},    // the closing right line
            {100, 160, colours.grid},    // the closing bottom line
        });
    }
    static void DrawBoard(mfctest::SurfaceDC& surface, UINT style = TBBS_BUTTON)
    {
        CGridSelectorMenuButton board;
        board.SetStyle(style);
        board.SetSelection(0, 0, 1, 0);
        board.OnDraw(&surface.dc, CRect(0, 0, 161, 161), nullptr);
    }
};

class DarkLook : public IThemeInstaller {
public:
    void InstallTheme(int) override {}
    bool IsDarkVisualManager() override { return true; }
};

TEST_F(GridBoardLooks, OutsideTheDarkLookTheBoardHasItsOwnColours)
{
    mfctest::SurfaceDC surface(170, 170);
    DrawBoard(surface);
    ExpectBoard(surface, {RGB(150, 150, 150), RGB(105, 180, 245), RGB(75, 150, 215)});
    mfctest::SaveWhenAsked(surface, "grid-board-plain.png");
}

TEST_F(GridBoardLooks, InTheDarkLookTheBoardTakesTheBarTextAndTheHighlightedText)
{
    DarkLook dark;
    RegisterThemeInstaller(&dark);
    CGlobalData& data = GetGlobalData();
    const COLORREF savedText = data.clrBarText;
    const COLORREF savedHighlight = data.clrTextHilite;
    data.clrBarText = RGB(200, 10, 10);
    data.clrTextHilite = RGB(250, 240, 100);
    mfctest::SurfaceDC surface(170, 170);
    DrawBoard(surface);
    data.clrBarText = savedText;
    data.clrTextHilite = savedHighlight;
    // The fill is the highlighted text 30 % darker: each channel x 70 / 100.
    ExpectBoard(surface, {RGB(200, 10, 10), RGB(250, 240, 100), RGB(175, 168, 70)});
    mfctest::SaveWhenAsked(surface, "grid-board-dark.png");
}

TEST_F(GridBoardLooks, ADisabledBoardIsDrawnFlatInMenuColours)
{
    mfctest::SurfaceDC surface(170, 170);
    DrawBoard(surface, TBBS_BUTTON | TBBS_DISABLED);
    const CGlobalData& data = GetGlobalData();
    const COLORREF menu = GetSysColor(COLOR_MENU);
    surface.ExpectProbes({
        {10, 10, menu}, // inside cell (0, 0): no block
        {70, 70, menu},
        {1, 10, data.clrBarShadow}, // a cell's sunken frame: shadow top and left
        {10, 0, data.clrBarShadow},
        {19, 10, data.clrBarHilite}, // highlight right and bottom
        {10, 19, data.clrBarHilite},
    });
}

}
