// The skinned list box: taken over from a dialog template into its wrapper, heard by the dialog
// through it, scrolled by the skinned thumb and by its own bar, and the list-box subclass made
// once per window with its flat border.
#include "ui/controls/CListBoxEx.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/ListBoxMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/TemplateDialog.h"
#include "ui/controls/CClientEdgeSubclass.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/CListBoxWrapper.h"
#include "ui/controls/CSubclassDragListBox.h"
#include "ui/controls/CSubclassListBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the skinned list box in three settings: a template list box between two buttons, the same
// one kept to whole rows, and bare list boxes that only get a subclass. In the first two, set-up
// opens the dialog and has the list taken over, which puts it inside a wrapper with skinned bars.
// The list box goes on scrolling by its native state, and the wrapper's bars copy that state when
// it is synchronised, when its timer ticks or when the list scrolls. Tests therefore change one
// side, by mouse, key or message, and read the other.
constexpr WORD kListId = 100;
constexpr WORD kBeforeId = 101;
constexpr WORD kAfterId = 102;

// Collects the notifications that reach the dialog, in order of arrival, and still hands each to
// the base class.
class CommandDialog : public CDialog {
public:
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Control notifications carry the control's window in lParam; menu and accelerator
        // commands have zero there and are skipped.
        if (message == WM_COMMAND && lParam != 0)
            commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return CDialog::WindowProc(message, wParam, lParam);
    }
    std::vector<skintest::Command> commands;
};

class ListBoxExTest : public qvtest::HeadlessDialogTest {
protected:
    // Virtual so that a derived fixture can open the same dialog with another style. SetUp runs
    // after construction, so its call reaches the override.
    virtual DWORD ListStyle() const
    {
        return WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    }

    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 300, 190, L"List box", 8, L"MS Shell Dlg");
        // The order of the three items becomes their z-order, which the first test relies on: the
        // wrapper has to stand between these two buttons.
        builder.Add({Builder::ClassAtom(0x0080), L"Before", kBeforeId, WS_TABSTOP, 250, 4, 40, 14});
        builder.Add({Builder::ClassAtom(0x0083), L"", kListId, ListStyle(), 4, 4, 120, 100});
        builder.Add({Builder::ClassAtom(0x0080), L"After", kAfterId, WS_TABSTOP, 250, 22, 40, 14});
        // Also stores the rectangle the template gave the list box, in the dialog's client
        // coordinates, before the wrapper takes that place.
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, kListId, m_list, &m_templateRect));
    }
    void TearDown() override
    {
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }

    // Appends to what is there, so a test that fills twice has to empty the list in between.
    void Fill(int items)
    {
        for (int i = 0; i < items; ++i)
            m_list.AddString((L"Entry " + std::to_wstring(i)).c_str());
        // Without this the skinned bars would show the new rows only at the wrapper's next timer
        // tick.
        m_list.GetWrapper().SyncScrollBars();
        qvtest::PumpDialogInput();
    }
    void Paint() const { uitest::PaintWhole(m_dialog.GetSafeHwnd()); }
    COLORREF Pixel(HWND window, POINT client) const
    {
        return uitest::ClientPixel(m_dialog.GetSafeHwnd(), window, client);
    }
    static void Mouse(platform::InputKind kind, POINT screen)
    {
        // Takes screen coordinates; pumping after each step lets the control react before the next
        // one is sent.
        uitest::DeliverMouse(kind, screen);
        qvtest::PumpDialogInput();
    }

    CommandDialog m_dialog;
    CListBoxEx m_list;
    RECT m_templateRect{};
};

TEST_F(ListBoxExTest, TemplateListBoxSitsInItsWrapperAndIsStillHeard)
{
    const HWND wrapper = ::GetParent(m_list.GetSafeHwnd());
    ASSERT_EQ(wrapper, m_list.GetWrapper().GetSafeHwnd());
    EXPECT_TRUE(m_list.IsWrapped());
    EXPECT_EQ(::GetParent(wrapper), m_dialog.GetSafeHwnd());
    RECT placed{};
    ::GetWindowRect(wrapper, &placed);
    ::MapWindowPoints(nullptr, m_dialog.GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(skintest::SidesOf(placed), skintest::SidesOf(m_templateRect));
    // Tab order follows z-order, so the wrapper has to take the list box's old slot between the
    // buttons.
    EXPECT_EQ(::GetWindow(wrapper, GW_HWNDPREV), ::GetDlgItem(m_dialog.GetSafeHwnd(), kBeforeId));
    EXPECT_EQ(::GetWindow(wrapper, GW_HWNDNEXT), ::GetDlgItem(m_dialog.GetSafeHwnd(), kAfterId));
    // The template's id stays with the list box, which is why its notifications still arrive under
    // it.
    EXPECT_EQ(::GetDlgCtrlID(m_list.GetSafeHwnd()), kListId);
    EXPECT_EQ(::GetDlgCtrlID(wrapper), -1);
    EXPECT_NE(m_list.GetSubclass(), nullptr);

    // The wrapper draws the border, the list box none.
    Fill(3);
    Paint();
    // x = -1 lies one pixel left of the wrapper's client area, in its own frame.
    EXPECT_EQ(Pixel(wrapper, POINT{-1, 20}), uitest::kListFrame);

    // A click on the second item: its selection change reaches the dialog through the wrapper.
    m_dialog.commands.clear();
    RECT item{};
    ASSERT_NE(m_list.GetItemRect(1, &item), LB_ERR);
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ::ClientToScreen(m_list.GetSafeHwnd(), &centre);
    qvtest::ClickOnScreen(centre);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    std::vector<skintest::Command> changes;
    // A click can bring other notifications too, such as the focus change, so only selection
    // changes are kept.
    for (const skintest::Command& command : m_dialog.commands)
        if (command.code == LBN_SELCHANGE)
            changes.push_back(command);
    // Exactly one: a notification that is lost on its way through the wrapper fails here, and so
    // does one passed on twice. The check also guards the index below.
    ASSERT_EQ(changes.size(), 1U);
    EXPECT_EQ(changes[0].id, kListId);
    EXPECT_EQ(changes[0].from, m_list.GetSafeHwnd());
}

TEST_F(ListBoxExTest, DraggingTheSkinnedThumbScrollsTheListBoxAlong)
{
    Fill(80);
    CListBoxWrapper& wrapper = m_list.GetWrapper();
    CScrollBarEx& bar = wrapper.GetVerticalBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(::GetDlgCtrlID(bar.GetSafeHwnd()), 96);
    RECT client{};
    bar.GetClientRect(&client);
    // The thumb's place depends on the rows and the bar's length, so it is asked of the bar
    // instead of being fixed.
    const CRect thumb = bar.GetThumbRect(CRect(client), false);
    ASSERT_FALSE(thumb.IsRectEmpty());
    POINT grip{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    ::ClientToScreen(bar.GetSafeHwnd(), &grip);

    Mouse(platform::InputKind::ButtonDown, grip);
    // The button is still down here, so what follows is the state in the middle of a drag.
    Mouse(platform::InputKind::MouseMove, POINT{grip.x, grip.y + 40});
    // While the thumb is held the list box already stands where the thumb is.
    SCROLLINFO track{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(bar.GetScrollInfo(&track, SIF_TRACKPOS));
    EXPECT_GT(track.nTrackPos, 0);
    EXPECT_EQ(m_list.GetTopIndex(), track.nTrackPos);
    // Released at the same point: the list stays where the drag left it, and the bar's settled
    // position now has to match.
    Mouse(platform::InputKind::ButtonUp, POINT{grip.x, grip.y + 40});
    EXPECT_EQ(m_list.GetTopIndex(), track.nTrackPos);
    EXPECT_EQ(bar.GetScrollPos(), m_list.GetTopIndex());
    // The press landed on the bar, yet the keyboard has to belong to the list box afterwards.
    EXPECT_EQ(::GetFocus(), m_list.GetSafeHwnd());
}

TEST_F(ListBoxExTest, EmptyListBoxRepaintsWhenScrolledSidewaysWithItsOwnBar)
{
    // Wider than the list box, so it gets a horizontal bar even without a single item.
    m_list.SetHorizontalExtent(1000);
    m_list.GetWrapper().SyncScrollBars();
    ASSERT_EQ(m_list.GetCount(), 0);
    ASSERT_NE(m_list.GetStyle() & WS_HSCROLL, 0U);
    // Everything still to be painted is painted or dropped before the scroll, so an update region
    // found afterwards can only come from the scroll itself.
    qvtest::PumpDialogInput();
    ::UpdateWindow(m_list.GetSafeHwnd());
    ::ValidateRect(m_list.GetSafeHwnd(), nullptr);
    ::SendMessageW(m_list.GetSafeHwnd(), WM_HSCROLL, MAKELONG(SB_LINEDOWN, 0), 0);
    // SB_LINEDOWN has the same value as SB_LINERIGHT, so in a WM_HSCROLL message it is one step to
    // the right.
    EXPECT_GT(::GetScrollPos(m_list.GetSafeHwnd(), SB_HORZ), 0);
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(m_list.GetSafeHwnd(), &update, FALSE));
    // The skinned bar follows.
    EXPECT_EQ(m_list.GetWrapper().GetHorizontalBar().GetScrollPos(), ::GetScrollPos(m_list.GetSafeHwnd(), SB_HORZ));
}

TEST_F(ListBoxExTest, WrapperTickShowsTheBarsOfItemsAddedUnseen)
{
    CListBoxWrapper& wrapper = m_list.GetWrapper();
    ASSERT_FALSE(wrapper.GetVerticalBar().IsWindowVisible());
    // Nothing lays the wrapper out after an item is added until its timer ticks.
    for (int i = 0; i < 80; ++i)
        ::SendMessageW(m_list.GetSafeHwnd(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Unseen"));
    // The native style bit changes as soon as the rows overflow, while the skinned bar is still
    // hidden; the tick closes that gap. It is sent by hand so that the test need not wait for the
    // timer.
    ASSERT_NE(m_list.GetStyle() & WS_VSCROLL, 0U);
    EXPECT_FALSE(wrapper.GetVerticalBar().IsWindowVisible());
    ::SendMessageW(wrapper.GetSafeHwnd(), WM_TIMER, CScrolledControlWrapper::kSyncTimer, 0);
    EXPECT_TRUE(wrapper.GetVerticalBar().IsWindowVisible());
    // The corner box is expected only where both bars meet, and here there is just the vertical
    // one.
    EXPECT_FALSE(wrapper.GetCornerBox().IsWindowVisible());
    // The list box gave its own bar's room back to the skinned one.
    RECT list{};
    ::GetWindowRect(m_list.GetSafeHwnd(), &list);
    RECT client{};
    wrapper.GetClientRect(&client);
    // With a client width of 200 and a bar of 17 the list box has to be 183 wide.
    EXPECT_EQ(list.right - list.left, client.right - GetSystemMetrics(SM_CXVSCROLL));

    // Scrolled by the keyboard: the skinned bar shows where the list box went.
    m_list.SetFocus();
    qvtest::PressKey(VK_END);
    EXPECT_GT(m_list.GetTopIndex(), 0);
    EXPECT_EQ(wrapper.GetVerticalBar().GetScrollPos(), m_list.GetTopIndex());
}

// A template list box that keeps to whole rows: inside its wrapper, whose place stays the
// template's, it may give up a strip at its bottom.
class ListBoxExWholeRowsTest : public ListBoxExTest {
protected:
    // The same style less LBS_NOINTEGRALHEIGHT, so Windows cuts the list box's height down to a
    // whole number of rows.
    DWORD ListStyle() const override { return WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | LBS_NOTIFY; }
};

TEST_F(ListBoxExWholeRowsTest, StripBelowTheLastWholeRowShowsTheListBackground)
{
    struct Case {
        const char* name;
        std::function<void(CListBoxEx&)> change;
        const char* screenshot;
    };
    const Case cases[] = {
        {"the horizontal bar takes its room",
         [](CListBoxEx& list) {
             list.SetHorizontalExtent(1000);
             list.GetWrapper().SyncScrollBars();
         },
         "list-box-strip-above-bar.png"},
        {"the wrapper grows by less than a row",
         [](CListBoxEx& list) {
             CRect placed;
             list.GetWrapper().GetWindowRect(&placed);
             // Five pixels are too few for another row, so they have to end up as uncovered strip.
             // The zeros for the position are ignored because of SWP_NOMOVE.
             list.GetWrapper().SetWindowPos(nullptr, 0, 0, placed.Width(), placed.Height() + 5,
                                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         },
         "list-box-strip-grown.png"},
    };
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: no horizontal extent, and the wrapper back at the template's
        // place. Filling then synchronises the bars.
        m_list.SetHorizontalExtent(0);
        m_list.GetWrapper().MoveWindow(CRect(m_templateRect));
        Fill(80);
        Paint();
        c.change(m_list);
        qvtest::PumpDialogInput();
        CListBoxWrapper& wrapper = m_list.GetWrapper();
        RECT client{};
        wrapper.GetClientRect(&client);
        RECT list{};
        ::GetWindowRect(m_list.GetSafeHwnd(), &list);
        ::MapWindowPoints(nullptr, wrapper.GetSafeHwnd(), reinterpret_cast<POINT*>(&list), 2);
        // The strip ends where a visible horizontal bar begins: with a client bottom of 160, a bar
        // of 17 and a list ending at 140, rows 140 to 142 are checked.
        const int bottom = wrapper.GetHorizontalBar().IsWindowVisible() ? client.bottom - GetSystemMetrics(SM_CYHSCROLL)
                                                                        : client.bottom;
        // Without a strip the loops below would run over nothing and pass.
        ASSERT_LT(list.bottom, bottom) << "no strip left uncovered";
        // As painted after the change, and after the whole dialog painted again over it.
        for (const bool repainted : {false, true}) {
            SCOPED_TRACE(repainted ? "dialog repainted" : "after the change");
            if (repainted)
                Paint();
            // Looks at each row of the strip but only at every seventh column, enough to find a
            // band left unpainted.
            for (int y = list.bottom; y < bottom; ++y)
                for (int x = list.left; x < list.right; x += 7)
                    ASSERT_EQ(Pixel(wrapper.GetSafeHwnd(), POINT{x, y}), background) << x << "," << y;
        }
        std::string error;
        EXPECT_TRUE(
            m_host->SaveWindowScreenshot(m_dialog.GetSafeHwnd(), qvtest::BesideThisProgram(c.screenshot), error))
            << error;
        // The next case fills again, and filling only appends.
        m_list.ResetContent();
    }
}

// Works on plain list box windows under the fixture's parent, with no dialog and no wrapper unless
// a test takes one over.
class ListBoxSubclassTest : public skintest::SkinnedControlTest {};

TEST_F(ListBoxSubclassTest, OneSubclassOfEachKindPerWindow)
{
    const HWND box = Child(L"ListBox", WS_VISIBLE | WS_VSCROLL, RECT{10, 10, 150, 120});
    CSubclassListBox* first = CSubclassListBox::Subclass(box);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CSubclassListBox::Subclass(box), first);
    // The test keeps bare pointers and never deletes them, which relies on this flag.
    EXPECT_TRUE(first->IsAutoDelete());
    // The drag list box's kind is another: it stacks its own object.
    CSubclassDragListBox* other = CSubclassDragListBox::Subclass(box);
    ASSERT_NE(other, nullptr);
    // Both are cast to their common base so that the addresses can be compared.
    EXPECT_NE(static_cast<CSubclassWnd*>(other), static_cast<CSubclassWnd*>(first));
    // With two objects stacked on the window, each lookup still has to find its own kind and not
    // simply the one added last.
    EXPECT_EQ(CSubclassListBox::Subclass(box), first);
    EXPECT_EQ(CSubclassDragListBox::Subclass(box), other);
    // A list box object taking the window over keeps the subclass it finds.
    CListBoxEx takenOver;
    ASSERT_TRUE(takenOver.SubclassWindow(box));
    EXPECT_EQ(takenOver.GetSubclass(), first);
    // The list box is the wrapper's child and goes with it. This happens while the local object is
    // still alive, before it leaves scope.
    takenOver.GetWrapper().DestroyWindow();
}

TEST_F(ListBoxSubclassTest, FlatBorderInPlaceOfTheClientEdge)
{
    struct Case {
        const char* name;
        // Returns the common base, so one loop can run both kinds; the lambdas spell out that type
        // for the conversion.
        std::function<CClientEdgeSubclass*(HWND)> subclass;
    };
    const Case cases[] = {
        {"list box", [](HWND window) -> CClientEdgeSubclass* { return CSubclassListBox::Subclass(window); }},
        {"drag list box", [](HWND window) -> CClientEdgeSubclass* { return CSubclassDragListBox::Subclass(window); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND box = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"ListBox", L"", WS_CHILD | WS_VISIBLE, 10, 10, 140, 110,
                                           m_parent->GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_NE(box, nullptr);
        // Subclassed before the redraw below, which includes the frame: the border lies outside
        // the client area, so a client repaint alone would not draw it.
        ASSERT_NE(c.subclass(box), nullptr);
        ::RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
        RECT window{};
        ::GetWindowRect(box, &window);
        RECT client{};
        ::GetClientRect(box, &client);
        POINT origin{0, 0};
        ::ClientToScreen(box, &origin);
        // The width of the frame: a client origin at screen x 102 in a window starting at 100
        // gives 2.
        const int border = origin.x - window.left;
        // Two rings are read below, so a frame of one pixel would put the second one inside the
        // client area.
        ASSERT_GE(border, 2);
        // The outer ring in the frame colour, the rings inside it in the window colour.
        EXPECT_EQ(Pixel(box, POINT{-border, 30}), uitest::kListFrame);
        EXPECT_EQ(Pixel(box, POINT{-border + 1, 30}), GetSysColor(COLOR_WINDOW));
        // client.right is already the first column of the right frame, so with a border of 2 and a
        // client width of 136 the outermost column is 137.
        EXPECT_EQ(Pixel(box, POINT{client.right + border - 1, 30}), uitest::kListFrame);
        ::DestroyWindow(box);
    }
}

}
