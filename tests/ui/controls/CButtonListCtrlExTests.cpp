// The button list: button columns added once with their widths, the drop-down button drawn in
// the selected row and in the row under the pointer only, and the choice asked for by a click on
// the button of the focused row.
#include "ui/controls/CButtonListCtrlEx.h"

#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ListCtrlExFixture.h"
#include "ui/UiStartup.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using listextest::kListId;

// The two names have to match what the list asks the style source for when it draws its button;
// Arrow() and HotButton() look up the expected colours under the same names.
constexpr const wchar_t* kButtonBackground = L"LIST_ITEM_BACKGROUND_VISTA";
constexpr const wchar_t* kButtonArrow = L"HEADER_SPLIT_VISTA";
// The arrow's size goes into the solid style below, and ArrowPoint repeats the centring with the
// same two numbers, so a probe hits the arrow only while both use these constants.
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 4;

std::vector<styletest::SolidStyle> ButtonListStyles()
{
    // Starts from the styles every list test needs and adds the two button parts, so the rest of
    // the list is drawn as in the other list tests.
    std::vector<styletest::SolidStyle> styles = listextest::ListStyles();
    styles.push_back({kButtonBackground, 5, 4, 4});
    styles.push_back({kButtonArrow, 2, kArrowWidth, kArrowHeight});
    return styles;
}

// Each value equals the entry's position, so a reported 2 means both the third entry and "High".
// The value 0 is a real choice, which is why "no value" has to be -1.
const std::vector<CButtonListCtrlEx::Choice> kLevels = {{L"Low", 0}, {L"Medium", 1}, {L"High", 2}};

// Runs the list in a real dialog and feeds it from plain members. The list asks for a row's value
// through the first callback and reports a new one through the second, so a test can count the
// questions, read the reports and compare pixels with known style colours.
class ButtonListCtrlExTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        // A failed assertion here skips the test body, but googletest still runs TearDown, so
        // CloseTemplateDialog is also reached when no dialog was opened.
        ASSERT_TRUE(m_styles.Check());
        // The program's popup class, which turns the numbered entries into choice entries.
        RegisterUserInterface();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 190, L"ROI", 8, L"MS Shell Dlg");
        builder.Add(
            {L"SysListView32", L"", kListId, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 4, 4, 220, 120});
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, kListId, m_list));
        // Without full row selection a report list does not select or focus a row by a click on a
        // subitem, and FocusByClick clicks in column 1.
        m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    }
    void TearDown() override
    {
        // The dialog goes first, while what the base fixture set up for it still exists.
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }

    // A name column and a right-aligned level column over `rows` rows, every level "Low".
    void Fill(int rows, CButtonListCtrlEx::ButtonAlignment alignment = CButtonListCtrlEx::ButtonAlignment::Right)
    {
        // The assertions leave Fill alone, not the test that called it, so callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 90), 0);
        ASSERT_GT(m_list.AddButtonColumn(1, alignment, 0, L"Level", kLevels), 0);
        for (int row = 0; row < rows; ++row) {
            ASSERT_EQ(m_list.InsertItem(row, (L"ROI " + std::to_wstring(row)).c_str()), row);
            // Text and value are kept apart: the cell shows "Low" and m_values holds the matching
            // 0. A test that starts from another choice has to set both.
            m_list.SetItemText(row, 1, L"Low");
            m_values.push_back(0);
        }
        qvtest::PumpDialogInput();
    }

    RECT Cell(int row, int column) const
    {
        // EXPECT rather than ASSERT, because a function that returns a value cannot use the fatal
        // form.
        RECT rect{};
        EXPECT_TRUE(m_list.GetSubItemRect(row, column, LVIR_BOUNDS, rect));
        return rect;
    }
    // A point `x` pixels into a cell, at the cell's middle height.
    POINT InCell(int row, int column, int x) const
    {
        const RECT cell = Cell(row, column);
        return POINT{cell.left + x, (cell.top + cell.bottom) / 2};
    }
    RECT Button(int row) const
    {
        // Fits column 1 with the default alignment of Fill. The expected place comes from the
        // control's own function, whose numbers ButtonListButtonRect checks against literals.
        return CButtonListCtrlEx::ButtonRect(Cell(row, 1), CButtonListCtrlEx::ButtonAlignment::Right);
    }
    // The middle of the arrow's top line, which is full width.
    POINT ArrowPoint(int row) const
    {
        // For a button {163, 20, 180, 37} this gives x = (163 + 180 - 7) / 2 + 3 = 171 and y = (20
        // + 37 - 4) / 2 = 26.
        const RECT button = Button(row);
        return POINT{(button.left + button.right - kArrowWidth) / 2 + kArrowWidth / 2,
                     (button.top + button.bottom - kArrowHeight) / 2};
    }
    // Inside the button, off the arrow.
    POINT ButtonCorner(int row) const
    {
        const RECT button = Button(row);
        // With the button {163, 20, 180, 37} this is (164, 21), while the arrow covers x 168 to
        // 174 and y 26 to 29. The pixel therefore shows the button's face or, without one, the
        // cell behind it.
        return POINT{button.left + 1, button.top + 1};
    }
    POINT OnScreen(POINT client) const { return uitest::ClientOnScreen(m_list.GetSafeHwnd(), client); }
    void MoveTo(POINT client) const
    {
        // The pump lets the list handle the move before the caller looks at the hot row or at a
        // pixel.
        uitest::MovePointerTo(m_list.GetSafeHwnd(), client);
        qvtest::PumpDialogInput();
    }
    void Paint() const { uitest::PaintWhole(m_dialog.GetSafeHwnd()); }
    POINT ButtonCentre(int row) const
    {
        const RECT button = Button(row);
        return POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    }
    // Whether a click at a client point of the list opened a popup; one opened by mistake is
    // closed at once, so that a case fails instead of waiting for input.
    bool ClickOpensPopup(POINT client, DWORD time = 100) const
    {
        // Declared before the guard, whose step writes to it by reference, so it outlives the
        // script.
        bool opened = false;
        qvtest::MenuScript guard({[&](HWND) {
            opened = true;
            qvtest::InjectKey(VK_ESCAPE);
        }});
        // The first click carries the time 100 and the later ones 2000. Read as milliseconds, the
        // gap of 1900 is well over the usual double-click time of 500, so the second counts as a
        // click of its own.
        qvtest::ClickOnScreen(OnScreen(client), time);
        return opened;
    }
    // Focuses `row` by a first click on its button, which opens nothing.
    void FocusByClick(int row)
    {
        ASSERT_FALSE(ClickOpensPopup(ButtonCentre(row))) << "the first click only focuses the row";
        ASSERT_NE(m_list.GetItemState(row, LVIS_FOCUSED) & LVIS_FOCUSED, 0u);
    }
    // A second click on the button of `row`, with `step` run once the popup waits for input.
    void ClickButtonWithPopup(int row, qvtest::MenuStep step)
    {
        // The script has to be in place before the click, since its step is run from the popup's
        // wait for input. PumpWithPopups then works off what the step injected, and no popup may
        // be left afterwards.
        qvtest::MenuScript script({std::move(step)});
        qvtest::ClickOnScreen(OnScreen(ButtonCentre(row)), 2000);
        qvtest::PumpWithPopups();
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    }
    COLORREF Pixel(POINT client) const
    {
        return uitest::ClientPixel(m_dialog.GetSafeHwnd(), m_list.GetSafeHwnd(), client);
    }
    // Every state of a solid style has its own colour, so a single pixel tells which part was
    // drawn there and in which state.
    COLORREF Arrow() const { return m_styles.Colour(kButtonArrow, 0); }
    COLORREF HotButton() const { return m_styles.Colour(kButtonBackground, 2); }

    // One call of the list's change callback, in the order the calls came.
    struct Change {
        int row;
        int column;
        int value;
    };

    // The order of the members matters: the callbacks of m_list use m_values, m_valueQueries and
    // m_changes, which are declared before it and so are destroyed after it.
    styletest::SolidStateStyles m_styles{ButtonListStyles()};
    listextest::OwnerDialog m_dialog;
    std::vector<int> m_values;
    int m_valueQueries = 0;
    std::vector<Change> m_changes;
    // Counts each question, which lets a test prove that a click asked nothing. A row outside
    // m_values answers -1, a value no entry of kLevels has.
    CButtonListCtrlEx m_list{[this](int row, int) {
                                 ++m_valueQueries;
                                 return row >= 0 && row < static_cast<int>(m_values.size())
                                            ? m_values[static_cast<std::size_t>(row)]
                                            : -1;
                             },
                             [this](int row, int column, int value) {
                                 m_changes.push_back({row, column, value});
                                 // Stores the new value so that the next question is answered with
                                 // it. The cell's text is left alone here, so a changed text must
                                 // come from the list.
                                 m_values[static_cast<std::size_t>(row)] = value;
                             }};
};

TEST_F(ButtonListCtrlExTest, ButtonColumnsAreAddedOnceWithTheirWidths)
{
    ASSERT_EQ(m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 90), 0);
    const int medium = m_list.GetStringWidth(L"Medium");
    // The expected widths are built on "Medium" as the widest choice; this makes sure the font in
    // use bears that out against "High".
    ASSERT_GT(medium, m_list.GetStringWidth(L"High"));
    struct Case {
        const char* name;
        int column;
        int buttonSize;
        std::vector<CButtonListCtrlEx::Choice> choices;
        int width;
        int columnsAfter;
    };
    // The cases build on each other in this order. A new column is as wide as its widest choice
    // plus the button plus 5, where a size of 0 or less counts as 17; without choices that is 22,
    // so the title adds nothing. An index already used returns the text width and leaves the
    // columns as they are.
    const Case cases[] = {
        {"no size takes 17", 1, 0, kLevels, medium + 17 + 5, 3},
        {"a negative size takes 17", 2, -4, kLevels, medium + 17 + 5, 4},
        {"a size of its own", 3, 25, kLevels, medium + 25 + 5, 5},
        {"no choices", 4, 0, {}, 17 + 5, 6},
        {"the same index again: the text width alone, nothing added", 1, 25, kLevels, medium, 6},
        {"again without choices", 4, 0, {}, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_list.AddButtonColumn(c.column, CButtonListCtrlEx::ButtonAlignment::Left, c.buttonSize, L"Level",
                                         c.choices),
                  c.width);
        // columnsAfter is one above the real count: the first case says 3 and expects 2, the name
        // column and column 1.
        EXPECT_EQ(m_list.GetColumnCount(), c.columnsAfter - 1);
    }
    // Column 1 keeps 17 + 5 = 22 beside its text although the fifth case asked for it again with a
    // size of 25; column 3 has 25 + 5 = 30.
    EXPECT_EQ(m_list.GetColumnWidth(1), medium + 22);
    EXPECT_EQ(m_list.GetColumnWidth(3), medium + 30);
    LVCOLUMNW column{};
    wchar_t title[16] = {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = title;
    column.cchTextMax = 16;
    ASSERT_TRUE(m_list.GetColumn(1, &column));
    EXPECT_EQ(std::wstring(title), L"Level");
    // The mask cuts the other format bits away, leaving the alignment that ButtonAlignment::Left
    // gave the column.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
}

TEST(ButtonListButtonRect, SitsAtTheAlignedEdgeWithTheCellsHeight)
{
    // A cell 80 wide and 17 high. At the right the button starts at 180 - 17 = 163; centred, the
    // half pixel of 63 / 2 is dropped and it starts at 100 + 31 = 131.
    const RECT cell{100, 20, 180, 37};
    struct Case {
        const char* name;
        CButtonListCtrlEx::ButtonAlignment alignment;
        RECT button;
    };
    const Case cases[] = {
        {"left", CButtonListCtrlEx::ButtonAlignment::Left, {100, 20, 117, 37}},
        {"right", CButtonListCtrlEx::ButtonAlignment::Right, {163, 20, 180, 37}},
        // (80 - 17) / 2 = 31 pixels to the left of it.
        {"centre", CButtonListCtrlEx::ButtonAlignment::Centre, {131, 20, 148, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT button = CButtonListCtrlEx::ButtonRect(cell, c.alignment);
        EXPECT_EQ(button.left, c.button.left);
        EXPECT_EQ(button.top, c.button.top);
        EXPECT_EQ(button.right, c.button.right);
        EXPECT_EQ(button.bottom, c.button.bottom);
    }
}

TEST_F(ButtonListCtrlExTest, ButtonShowsOnlyInTheSelectedRowAndTheRowUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(Fill(4));
    // The state is set directly, not by a click, so the pointer has no part in what row 1 shows.
    m_list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Paint();
    EXPECT_EQ(Pixel(ArrowPoint(1)), Arrow()) << "the selected row";
    EXPECT_NE(Pixel(ButtonCorner(1)), HotButton()) << "no button face without the pointer";
    for (const int row : {0, 2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_NE(Pixel(ArrowPoint(row)), Arrow());
    }

    // The pointer over another column of a row makes it the list's hot row, but not the button's.
    MoveTo(InCell(2, 0, 20));
    EXPECT_EQ(m_list.GetButtonHotRow(), -1);
    EXPECT_NE(Pixel(ArrowPoint(2)), Arrow());

    // Four pixels into the cell is left of the right-aligned button: the whole cell counts for the
    // hot row, not just the button.
    MoveTo(InCell(3, 1, 4));
    EXPECT_EQ(m_list.GetButtonHotRow(), 3);
    EXPECT_EQ(Pixel(ArrowPoint(3)), Arrow()) << "the row under the pointer";
    EXPECT_EQ(Pixel(ButtonCorner(3)), HotButton());
    EXPECT_EQ(Pixel(ArrowPoint(1)), Arrow()) << "the selected row keeps its arrow";
    EXPECT_NE(Pixel(ArrowPoint(2)), Arrow());

    // Back to the name column: the button goes from the row that had it.
    MoveTo(InCell(3, 0, 20));
    EXPECT_EQ(m_list.GetButtonHotRow(), -1);
    EXPECT_NE(Pixel(ArrowPoint(3)), Arrow());
    EXPECT_NE(Pixel(ButtonCorner(3)), HotButton());
}

TEST_F(ButtonListCtrlExTest, EveryButtonColumnOfTheRowUnderThePointerCounts)
{
    ASSERT_NO_FATAL_FAILURE(Fill(4));
    ASSERT_GT(m_list.AddButtonColumn(2, CButtonListCtrlEx::ButtonAlignment::Left, 0, L"Tint", kLevels), 0);
    Paint();
    const auto middleOf = [this](int row, int column) {
        const RECT cell = Cell(row, column);
        return POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    };
    struct Step {
        const char* name;
        int row;
        int column;
        int hotRow;
    };
    // Each step starts from the hot row the one before left, so the second shows that changing
    // column within row 2 keeps it and the third that another row takes it over.
    const Step steps[] = {
        {"the first button column", 2, 1, 2},
        {"the second one, same row", 2, 2, 2},
        {"the first one of another row", 0, 1, 0},
        {"the name column", 0, 0, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        MoveTo(middleOf(step.row, step.column));
        EXPECT_EQ(m_list.GetButtonHotRow(), step.hotRow);
    }
    // Row 2 had the button before row 0 took it: it is drawn without it again.
    EXPECT_NE(Pixel(ButtonCorner(2)), HotButton());
}

TEST_F(ButtonListCtrlExTest, LeavingTheListTakesTheButtonAway)
{
    ASSERT_NO_FATAL_FAILURE(Fill(3));
    Paint();
    MoveTo(InCell(2, 1, 4));
    ASSERT_EQ(Pixel(ButtonCorner(2)), HotButton());
    RECT window{};
    ::GetWindowRect(m_dialog.GetSafeHwnd(), &window);
    // The point is near the dialog's lower right corner, outside the list. No further move reaches
    // the list itself, so it has to notice on its own that the pointer has left.
    uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{window.right - 5, window.bottom - 5});
    qvtest::PumpDialogInput();
    Paint();
    EXPECT_EQ(m_list.GetButtonHotRow(), -1);
    EXPECT_NE(Pixel(ButtonCorner(2)), HotButton());
    EXPECT_NE(Pixel(ArrowPoint(2)), Arrow());
}

TEST_F(ButtonListCtrlExTest, AClickOnTheButtonOfAnUnfocusedRowAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(Fill(3));
    const POINT centre = ButtonCentre(2);
    EXPECT_FALSE(ClickOpensPopup(centre));
    EXPECT_EQ(m_valueQueries, 0) << "the first click only focuses the row";
    EXPECT_NE(m_list.GetItemState(2, LVIS_FOCUSED) & LVIS_FOCUSED, 0u);

    // Beside the button, in the focused row, nothing is asked either.
    EXPECT_FALSE(ClickOpensPopup(POINT{Cell(2, 1).left + 3, centre.y}, 2000));
    EXPECT_EQ(m_valueQueries, 0);
    EXPECT_TRUE(m_changes.empty());
}

TEST_F(ButtonListCtrlExTest, TheSecondClickOpensTheChoicesUnderTheCellAndTakesTheNewOne)
{
    ASSERT_NO_FATAL_FAILURE(Fill(3));
    // The mark in the popup comes from the value and the cell shows the text, so both are set to
    // "Medium".
    m_values[1] = 1;
    m_list.SetItemText(1, 1, L"Medium");
    ASSERT_NO_FATAL_FAILURE(FocusByClick(1));

    const RECT cell = Cell(1, 1);
    std::vector<std::wstring> entries;
    int checked = -1;
    POINT popupCorner{};
    ClickButtonWithPopup(1, [&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        CMFCPopupMenuBar* bar = popup->GetMenuBar();
        for (int index = 0; index < bar->GetCount(); ++index) {
            entries.push_back(bar->GetButton(index)->m_strText);
            if ((bar->GetButton(index)->GetStyle() & TBBS_CHECKED) != 0)
                checked = index;
        }
        RECT window{};
        ::GetWindowRect(popup->GetSafeHwnd(), &window);
        popupCorner = POINT{window.left, window.top};
        // Entry 2 is "High"; it differs from the current value 1, so the pick has to be reported.
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 2));
    });
    EXPECT_EQ(m_valueQueries, 1);
    EXPECT_EQ(entries, (std::vector<std::wstring>{L"Low", L"Medium", L"High"}));
    EXPECT_EQ(checked, 1) << "the current choice is marked";
    const POINT anchor = OnScreen(POINT{cell.left, cell.bottom});
    EXPECT_EQ(popupCorner.x, anchor.x) << "at the cell's left edge";
    EXPECT_EQ(popupCorner.y, anchor.y) << "below the button";
    ASSERT_EQ(m_changes.size(), 1u);
    EXPECT_EQ(m_changes[0].row, 1);
    EXPECT_EQ(m_changes[0].column, 1);
    EXPECT_EQ(m_changes[0].value, 2);
    // The change callback stores just the number, so the list itself must have written the chosen
    // entry's text into the cell.
    EXPECT_EQ(m_list.GetItemText(1, 1), L"High");
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u) << "the popup's entries went with it";
}

TEST_F(ButtonListCtrlExTest, PickingTheCurrentChoiceOrNoneChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Fill(2));
    ASSERT_NO_FATAL_FAILURE(FocusByClick(0));
    struct Case {
        const char* name;
        std::function<void(CMFCPopupMenu*)> act;
    };
    const Case cases[] = {
        {"the current choice", [](CMFCPopupMenu* popup) { qvtest::InjectClick(qvtest::ItemCentreOf(popup, 0)); }},
        {"closed with Esc", [](CMFCPopupMenu*) { qvtest::InjectKey(VK_ESCAPE); }},
    };
    int queries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set inside the step, because a popup that never opened would leave the step's checks
        // unrun and the rest of the case would pass unnoticed.
        bool opened = false;
        ClickButtonWithPopup(0, [&](HWND) {
            CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
            ASSERT_NE(popup, nullptr);
            opened = true;
            c.act(popup);
        });
        EXPECT_TRUE(opened);
        // Each opening asks for the current value once, so the count goes 1, 2 over the two cases,
        // even when nothing is picked.
        EXPECT_EQ(m_valueQueries, ++queries);
        EXPECT_TRUE(m_changes.empty());
        EXPECT_EQ(m_list.GetItemText(0, 1), L"Low");
    }
}

TEST_F(ButtonListCtrlExTest, DeleteAllItemsEmptiesTheListAndForgetsTheHotButton)
{
    ASSERT_NO_FATAL_FAILURE(Fill(3));
    MoveTo(InCell(1, 1, 4));
    ASSERT_EQ(m_list.GetButtonHotRow(), 1);
    EXPECT_TRUE(m_list.DeleteAllItems());
    EXPECT_EQ(m_list.GetItemCount(), 0);
    // A hot row left at 1 would name a row that is gone, and would show its button in the next row
    // inserted at that index.
    EXPECT_EQ(m_list.GetButtonHotRow(), -1);
    EXPECT_EQ(m_list.GetColumnCount(), 2) << "the columns stay";
}

}
