// The advanced list box as the options dialog's page list: created with its forced styles and no
// border, rows measured as text or separator rows, drawn in the fixed highlight colours as the
// pointer and the selection move, its uncovered background and the wheel handed to the page.
#include "ui/controls/CListBoxAdv.h"

#include "platform/controls/ListBoxMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/ControlPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds a real dialog from an in-memory template, creates the list in code as its child, and
// judges it by window styles, row rectangles, recorded messages and single pixels. Tests that need
// rows fill them first and stop if that fails. Colour tests paint the whole dialog once before the
// first pixel is read. After that they paint no more, so each later colour has to come from the
// list redrawing itself when the pointer or the selection moves. Points are in the list's client
// coordinates until a mouse or wheel message needs them on the screen.
constexpr UINT kPageListId = 200;

// Stands in for the page that owns the list. It notes each wheel message on arrival and then
// passes it to the base class, so recording does not change how the message is handled.
class PageDialog : public CDialog {
public:
    // The stock handlers end the dialog, which would hide it while a test still reads its pixels.
    // Id 1 of the Close button is IDOK, so a press of it ends up here too.
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL)
            wheels.push_back({wParam, lParam});
        return CDialog::WindowProc(message, wParam, lParam);
    }
    struct Wheel {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Wheel> wheels;
};

class ListBoxAdvTest : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        using Builder = qvtest::DialogTemplateBuilder;
        // The template's places and sizes are dialog units, which scale with its font; the list's
        // rectangle further down is in pixels.
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 190, L"Options", 8, L"MS Shell Dlg");
        builder.Add({Builder::ClassAtom(0x0080), L"Close", 1, WS_TABSTOP, 250, 4, 40, 14});
        // Held as 32-bit units, so the pointer handed on has the DWORD alignment that a dialog
        // template needs. The vector has to live until the dialog is created.
        const std::vector<std::uint32_t> bytes = builder.Build();
        ASSERT_TRUE(m_dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
        // Every style the page list refuses, to see them go.
        const DWORD asked = WS_VISIBLE | WS_HSCROLL | WS_BORDER | LBS_DISABLENOSCROLL | LBS_EXTENDEDSEL |
                            LBS_MULTICOLUMN | LBS_OWNERDRAWFIXED | LBS_MULTIPLESEL;
        // 160 by 240 pixels: tall enough that the five page rows leave free space below them,
        // which the erase test relies on, and short enough that 40 rows have to scroll.
        ASSERT_TRUE(m_list.Create(asked, RECT{10, 10, 170, 250}, &m_dialog, kPageListId));
        SetActiveWindow(m_dialog.GetSafeHwnd());
        qvtest::PumpDialogInput();
    }
    void TearDown() override
    {
        // The dialog may be missing if set-up stopped early. Destroying it takes the child windows
        // along while the member objects are still alive.
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        qvtest::PumpDialogInput();
        HeadlessDialogTest::TearDown();
    }

    // "General", "Display", a separator, "Printing", "Network".
    void FillPages()
    {
        // An ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
        // as well. Rows are numbered from 0, which makes the separator row 2.
        for (const wchar_t* text : {L"General", L"Display", L"", L"Printing", L"Network"})
            ASSERT_GE(m_list.AddString(text), 0);
        qvtest::PumpDialogInput();
    }
    RECT Row(int index) const
    {
        RECT rect{};
        // EXPECT, because a fatal assertion cannot be used in a function that returns a value; on
        // failure the rectangle stays as it was initialised.
        EXPECT_NE(m_list.GetItemRect(index, &rect), LB_ERR);
        return rect;
    }
    // A point of row `index` left of its text.
    POINT InRow(int index) const
    {
        const RECT rect = Row(index);
        return POINT{rect.left + 3, (rect.top + rect.bottom) / 2};
    }
    POINT OnScreen(POINT client) const { return uitest::ClientOnScreen(m_list.GetSafeHwnd(), client); }
    void MoveTo(POINT client) const
    {
        uitest::MovePointerTo(m_list.GetSafeHwnd(), client);
        qvtest::PumpDialogInput();
    }
    void Paint() const { uitest::PaintWhole(m_dialog.GetSafeHwnd()); }
    COLORREF Pixel(POINT client) const
    {
        return uitest::ClientPixel(m_dialog.GetSafeHwnd(), m_list.GetSafeHwnd(), client);
    }
    static int TextHeight() { return GetGlobalData().GetTextHeight(); }

    PageDialog m_dialog;
    CListBoxAdv m_list;
};

TEST_F(ListBoxAdvTest, CreateForcesVariableOwnerDrawnSingleSelectionWithoutBorder)
{
    const DWORD style = platform::StyleOf(m_list.GetSafeHwnd());
    // WS_BORDER was asked for as well but is not in this loop; the missing border is checked on
    // the wrapper at the end.
    for (const DWORD gone :
         {WS_HSCROLL, LBS_DISABLENOSCROLL, LBS_EXTENDEDSEL, LBS_MULTICOLUMN, LBS_OWNERDRAWFIXED, LBS_MULTIPLESEL}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(style & gone, 0u);
    }
    // WS_VSCROLL comes and goes with the bar, which an empty list does not show.
    for (const DWORD added : {WS_CHILD, LBS_NOINTEGRALHEIGHT, LBS_HASSTRINGS, LBS_OWNERDRAWVARIABLE, LBS_NOTIFY}) {
        SCOPED_TRACE(added);
        EXPECT_EQ(style & added, added);
    }
    ASSERT_TRUE(m_list.IsWrapped());
    EXPECT_EQ(platform::ExStyleOf(m_list.GetWrapper().GetSafeHwnd()) & WS_EX_CLIENTEDGE, 0u);
}

TEST_F(ListBoxAdvTest, RowsAreTextRowsUnlessEmptyWithoutData)
{
    // Integer arithmetic, multiplied before dividing: a text height of 13 gives 91 / 3 = 30.
    const int textRow = TextHeight() * 7 / 3;
    ASSERT_GT(textRow, 0);
    struct Case {
        const wchar_t* text;
        DWORD_PTR data;
        int height;
    };
    // The data is set before the row is measured again, as an owner does who keeps a page
    // number in an empty-titled row.
    const Case cases[] = {
        {L"General", 0, textRow},
        {L"", 0, CListBoxAdv::kSeparatorHeight},
        {L"", 7, textRow},
        {L"Network", 3, textRow},
    };
    // Each case starts from an empty list, so its row is index 0 each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << std::string(c.text, c.text + std::wcslen(c.text)) << "\" "
                                        << c.data);
        m_list.ResetContent();
        ASSERT_EQ(m_list.AddString(c.text), 0);
        ASSERT_NE(m_list.SetItemData(0, c.data), LB_ERR);
        // Windows asks for a row's height while the string is being added, when its data is still
        // zero. The handler is therefore called by hand with the data the row has now.
        MEASUREITEMSTRUCT measure{};
        measure.CtlType = ODT_LISTBOX;
        measure.itemID = 0;
        measure.itemData = c.data;
        m_list.MeasureItem(&measure);
        EXPECT_EQ(static_cast<int>(measure.itemHeight), c.height);
        // The measured height and the separator test have to agree: the row with data 7 is as high
        // as a text row and must not count as a separator.
        EXPECT_EQ(m_list.IsSeparator(0), c.height == CListBoxAdv::kSeparatorHeight);
    }
}

TEST_F(ListBoxAdvTest, AddedRowsAreMeasuredThroughTheirOwner)
{
    ASSERT_NO_FATAL_FAILURE(FillPages());
    const int textRow = TextHeight() * 7 / 3;
    const int expected[] = {textRow, textRow, CListBoxAdv::kSeparatorHeight, textRow, textRow};
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // These heights are the ones the list box stored while the rows were added; no test code
        // calls the measuring here.
        const RECT rect = Row(index);
        EXPECT_EQ(rect.bottom - rect.top, expected[index]);
    }
}

TEST_F(ListBoxAdvTest, IdealSizeIsTheWidestTextRowAndAllRowsHeights)
{
    // The widest of the page texts, measured on their own; the separator has no width.
    CClientDC dc(&m_list);
    // Measured in the regular font of the global data, so the expected width follows the system's
    // settings instead of being a fixed number.
    const HFONT previous = dc.SelectObject(&GetGlobalData().fontRegular);
    int widest = 0;
    for (const wchar_t* text : {L"General", L"Display", L"Printing", L"Network"}) {
        RECT measured{};
        ::DrawTextW(dc.GetSafeHdc(), text, -1, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
        widest = std::max(widest, static_cast<int>(measured.right - measured.left));
    }
    dc.SelectObject(previous);
    ASSERT_GT(widest, 0);

    EXPECT_EQ(m_list.GetIdealSize(CListBoxAdv::Margin::With), CSize(0, 0)) << "no rows: no size, no margin";
    ASSERT_NO_FATAL_FAILURE(FillPages());
    // The division is rounded per row, before the sum: with a text height of 13 this is 4 * 30 + 6
    // = 126, whereas 4 * 91 / 3 would give 121.
    const int height = 4 * (TextHeight() * 7 / 3) + CListBoxAdv::kSeparatorHeight;
    const CSize without = m_list.GetIdealSize(CListBoxAdv::Margin::Without);
    EXPECT_EQ(without.cx, widest + 20);
    EXPECT_EQ(without.cy, height);
    const CSize with = m_list.GetIdealSize(CListBoxAdv::Margin::With);
    // The margin widens the size only; the height is the same with and without it.
    EXPECT_EQ(with.cx, without.cx + 6);
    EXPECT_EQ(with.cy, height);
}

TEST_F(ListBoxAdvTest, RowsShowSelectionAndPointerInTheFixedColours)
{
    ASSERT_NO_FATAL_FAILURE(FillPages());
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    m_list.SetCurSel(1);
    Paint();
    EXPECT_EQ(Pixel(InRow(1)), RGB(145, 193, 231)) << "selected, pointer elsewhere";
    EXPECT_EQ(Pixel(InRow(0)), face);

    MoveTo(InRow(1));
    EXPECT_EQ(m_list.GetHotRow(), 1);
    EXPECT_EQ(Pixel(InRow(1)), RGB(97, 169, 226)) << "selected under the pointer";

    MoveTo(InRow(3));
    EXPECT_EQ(Pixel(InRow(3)), RGB(218, 218, 218)) << "hot, not selected";
    EXPECT_EQ(Pixel(InRow(1)), RGB(145, 193, 231)) << "the old hot row is drawn again at once";

    // The pointer still rests on row 3, so that row takes the colour for selected under the
    // pointer, and row 1 is now neither selected nor hot.
    m_list.SetCurSel(3);
    EXPECT_EQ(Pixel(InRow(3)), RGB(97, 169, 226)) << "the new selection is drawn at once";
    EXPECT_EQ(Pixel(InRow(1)), face) << "and the old one too";
}

TEST_F(ListBoxAdvTest, LeavingTheListDrawsTheHotRowPlain)
{
    ASSERT_NO_FATAL_FAILURE(FillPages());
    Paint();
    MoveTo(InRow(0));
    // Fatal, since the plain colour expected at the end would prove nothing if the row had never
    // been hot.
    ASSERT_EQ(Pixel(InRow(0)), RGB(218, 218, 218));
    RECT window{};
    ::GetWindowRect(m_list.GetWrapper().GetSafeHwnd(), &window);
    // Measured from the wrapper's edge, not the list's, so the pointer leaves both windows.
    uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{window.right + 40, window.top + 5});
    qvtest::PumpDialogInput();
    EXPECT_EQ(m_list.GetHotRow(), -1);
    EXPECT_EQ(Pixel(InRow(0)), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ListBoxAdvTest, ClickedRowIsDrawnSelected)
{
    ASSERT_NO_FATAL_FAILURE(FillPages());
    Paint();
    MoveTo(InRow(4));
    qvtest::ClickOnScreen(OnScreen(InRow(4)));
    ASSERT_EQ(m_list.GetCurSel(), 4);
    EXPECT_EQ(Pixel(InRow(4)), RGB(97, 169, 226));
    // Moving away separates the two states: the row stays selected but loses the pointer.
    MoveTo(InRow(0));
    EXPECT_EQ(Pixel(InRow(4)), RGB(145, 193, 231));
}

TEST_F(ListBoxAdvTest, SeparatorIsAnEtchedLineAndTheRestIsFace)
{
    ASSERT_NO_FATAL_FAILURE(FillPages());
    Paint();
    const RECT separator = Row(2);
    // The offsets below hold for a row of exactly 6 pixels, so another height stops the test.
    ASSERT_EQ(separator.bottom - separator.top, 6);
    // A 6-pixel row: the band is rows 2 and 3, lit above, shadowed below, 5 pixels in.
    const int x = (separator.left + separator.right) / 2;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(Pixel(POINT{x, separator.top + 1}), face);
    EXPECT_EQ(Pixel(POINT{x, separator.top + 2}), GetGlobalData().clrBarHilite);
    EXPECT_EQ(Pixel(POINT{x, separator.top + 3}), GetGlobalData().clrBarShadow);
    EXPECT_EQ(Pixel(POINT{x, separator.top + 4}), face);
    // These two neighbouring pixels pin the inset: offset 4 is still background, offset 5 is the
    // first of the line.
    EXPECT_EQ(Pixel(POINT{separator.left + 4, separator.top + 2}), face);
    EXPECT_EQ(Pixel(POINT{separator.left + 5, separator.top + 2}), GetGlobalData().clrBarHilite);
}

TEST_F(ListBoxAdvTest, ErasingFillsOnlyWhatNoRowCovers)
{
    ASSERT_NO_FATAL_FAILURE(FillPages());
    // A selected row differs from the face colour, so an erase that ran over the rows would show
    // in the last check.
    m_list.SetCurSel(0);
    Paint();
    const RECT last = Row(4);
    RECT client{};
    ::GetClientRect(m_list.GetSafeHwnd(), &client);
    ASSERT_LT(last.bottom + 10, client.bottom);
    const POINT below{20, last.bottom + 10};
    // Must differ beforehand, or the face colour after the erase would say nothing about who
    // filled it.
    ASSERT_NE(Pixel(below), ::GetSysColor(COLOR_BTNFACE)) << "the list's own paint fills with its window colour";
    // The erase alone, before the paint that follows it.
    ::RedrawWindow(m_list.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ(Pixel(below), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(Pixel(InRow(0)), RGB(145, 193, 231)) << "rows are left to their own drawing";
    // Lets the paint that the redraw left pending run before the window is torn down.
    qvtest::PumpDialogInput();
}

TEST_F(ListBoxAdvTest, WheelScrollsTheListAndReachesThePage)
{
    for (int index = 0; index < 40; ++index)
        ASSERT_GE(m_list.AddString((L"Page " + std::to_wstring(index)).c_str()), 0);
    qvtest::PumpDialogInput();
    ASSERT_EQ(m_list.GetTopIndex(), 0);
    // Taken before scrolling, while row 1 is in view; the same screen point serves for the whole
    // test.
    const POINT inside = OnScreen(InRow(1));
    // The wheel's turn is the signed high word: -120 becomes 0xFF88, a notch toward the user,
    // which scrolls down. The low word, the held keys and buttons, is zero.
    const WPARAM wParam = static_cast<WPARAM>(MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)));
    // Wheel messages carry screen coordinates, unlike most mouse messages, which use client ones.
    const LPARAM lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(inside.x), static_cast<WORD>(inside.y)));
    EXPECT_EQ(m_list.SendMessage(WM_MOUSEWHEEL, wParam, lParam), 0);
    EXPECT_GT(m_list.GetTopIndex(), 0);
    ASSERT_EQ(m_dialog.wheels.size(), 1u);
    EXPECT_EQ(m_dialog.wheels[0].wParam, wParam);
    EXPECT_EQ(m_dialog.wheels[0].lParam, lParam);

    // Outside the list nothing scrolls, but the page still hears it.
    const int top = m_list.GetTopIndex();
    // 400 pixels further right is well past a list 160 pixels wide.
    const LPARAM outside =
        static_cast<LPARAM>(MAKELONG(static_cast<WORD>(inside.x + 400), static_cast<WORD>(inside.y)));
    EXPECT_EQ(m_list.SendMessage(WM_MOUSEWHEEL, wParam, outside), 0);
    EXPECT_EQ(m_list.GetTopIndex(), top);
    ASSERT_EQ(m_dialog.wheels.size(), 2u);
    EXPECT_EQ(m_dialog.wheels[1].lParam, outside);
}

}
