// The skinned dialog base: the skins its walk puts on the children, what it erases, its anchors
// and minimum size, the modal run and its ends from other threads, the system menu, the look and
// idle notifications, the thread's delivery window and the handler pack's subscribe hook.
#include "ui/dialogs/CSkinnedDialog.h"

#include "app/notify/NotificationManagerHolder.h"
#include "platform/access/ComResults.h"
#include "platform/access/Unknown.h"
#include "platform/access/Variant.h"
#include "core/events/Event.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/controls/TreeViewMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/controls/CButton.h"
#include "platform/mfc/controls/CEdit.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/dialogs/SkinnedDialogFixture.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CDTDragListBox.h"
#include "ui/controls/CDateTimeCtrlEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CListBoxEx.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CSubclassComboBox.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/CSubclassListBox.h"
#include "ui/controls/CSubclassProgressCtrl.h"
#include "ui/controls/CSubclassStatic.h"
#include "ui/controls/CSubclassTreeCtrl.h"
#include "ui/controls/CTabCtrlEx.h"
#include "ui/controls/CTreeCtrlEx.h"
#include "ui/controls/CTreeCtrlWrapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace skinneddialogtest {

namespace {

// The right edge of a RECT is exclusive, so the last pixel column is right - 1 and the plain
// difference is the width.
int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Grows the dialog's window (and so its client area) by `dx` and `dy`.
void Grow(HWND dialog, int dx, int dy)
{
    // The outer rectangle is measured because SetWindowPos takes the size of the whole window. The
    // frame keeps its thickness, so the client area gains the same pixels. The two zeros are
    // ignored because of SWP_NOMOVE.
    RECT window{};
    ::GetWindowRect(dialog, &window);
    ::SetWindowPos(dialog, nullptr, 0, 0, Width(window) + dx, Height(window) + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The menu's item text by command; empty for none.
std::wstring MenuText(HMENU menu, UINT command)
{
    // The zeroed buffer is what turns a command the menu does not hold into an empty string, as
    // the return value of the call is not looked at. A text is cut after 127 characters.
    wchar_t text[128] = {};
    GetMenuStringW(menu, command, text, 128, MF_BYCOMMAND);
    return text;
}

// Answers the zero-based position of a command among the menu's own items, without going into
// submenus. The result is -1 when the command is absent, which callers use both to expect an
// absence and to skip optional items.
int MenuPosition(HMENU menu, UINT command)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        // A separator answers 0 and an item that opens a submenu answers (UINT)-1, so neither
        // matches a system command.
        if (GetMenuItemID(menu, position) == command)
            return position;
    }
    return -1;
}

// A plain top-level window to own modal dialogs.
class OwnerWindow {
public:
    // The failure is reported with EXPECT, because the ASSERT macros contain a return statement
    // that a constructor cannot use. A failed creation therefore shows in the test's result, but
    // the test runs on.
    explicit OwnerWindow(DWORD exStyle)
    {
        EXPECT_TRUE(
            m_window.CreateEx(exStyle, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0));
    }
    // The window is destroyed explicitly while the CWnd is still whole. A dialog owned by it has
    // to be declared after the owner, so that it goes first.
    ~OwnerWindow() { m_window.DestroyWindow(); }
    // A copy would destroy the same window a second time, so copying is ruled out.
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    // The pointer is lent and is valid only while this object lives.
    CWnd* Get() { return &m_window; }

private:
    CWnd m_window;
};

}

// One child of every class the walk knows: the object it made for it (none for the classes that
// only get a subclass) and the subclass it carries afterwards.
TEST_F(SkinnedDialogTest, EveryKnownClassGetsItsObjectAndItsSubclass)
{
    // One row of the table: the child to create and what the walk is expected to leave on it. The
    // two pointers are independent, so a class such as Edit can expect both an object and a
    // subclass.
    struct Case {
        const wchar_t* className;
        DWORD style;
        const CRuntimeClass* object; // null: no object made
        bool (*subclass)(HWND);      // null: none looked for
    };
    // The row order matters. A row's index plus 100 is its control id, so the group box in the
    // second row is child 101, which a check further down names directly. "BUTTON" names the same
    // window class as "Button", since Windows compares class names without regard to case.
    const Case cases[] = {
        {L"Button", BS_PUSHBUTTON, RuntimeClassOf<CButtonEx>(), nullptr},
        {L"BUTTON", BS_GROUPBOX, RuntimeClassOf<CButtonEx>(), nullptr},
        {L"Edit", WS_BORDER, RuntimeClassOf<CEditEx>(), &HasSubclass<CSubclassEdit>},
        {L"SysDateTimePick32", 0, RuntimeClassOf<CDateTimeCtrlEx>(), nullptr},
        {L"msctls_updown32", 0, RuntimeClassOf<CSpinButtonCtrlEx>(), nullptr},
        {L"msctls_trackbar32", 0, RuntimeClassOf<CSliderCtrlEx>(), nullptr},
        {L"SysTabControl32", 0, RuntimeClassOf<CTabCtrlEx>(), nullptr},
        {L"ScrollBar", 0, RuntimeClassOf<CScrollBarEx>(), nullptr},
        {L"SysListView32", 0x0001 /* LVS_REPORT */, RuntimeClassOf<CListCtrlEx>(), nullptr},
        {L"Static", 0, nullptr, &HasSubclass<CSubclassStatic>},
        {L"ListBox", WS_BORDER, nullptr, &HasSubclass<CSubclassListBox>},
        {L"SysTreeView32", WS_BORDER, nullptr, &HasSubclass<CSubclassTreeCtrl>},
        {L"msctls_progress32", 0, nullptr, &HasSubclass<CSubclassProgressCtrl>},
        {L"ComboBox", 0x0003 /* CBS_DROPDOWNLIST */, nullptr, &HasSubclass<CSubclassComboBox>},
    };
    Builder builder = Template(WS_POPUP | WS_VISIBLE, 400, 300);
    WORD id = 100;
    for (const Case& c : cases) {
        // The children are laid out in a grid of four columns, 90 units apart, with rows 40 units
        // apart, so that none overlaps another. Id 106, for example, has index 6, which gives x =
        // 4 + 2 * 90 = 184 and y = 4 + 1 * 40 = 44. The casts are needed because braces do not
        // allow narrowing from int to short.
        builder.Add({c.className, L"x", id, c.style, static_cast<short>(4 + (id - 100) % 4 * 90),
                     static_cast<short>(4 + (id - 100) / 4 * 40), 80, 30});
        ++id;
    }
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, builder));
    // Counts the rows that expected an object, and so is also the index at which the next such
    // object must stand in the dialog's list.
    std::size_t made = 0;
    id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.className).c_str() << " " << c.style);
        const HWND child = dialog.Child(id++);
        ASSERT_NE(child, nullptr);
        // The permanent map holds only objects really attached to a window. FromHandle would make
        // a temporary one on the spot and hide the difference tested here.
        CWnd* object = CWnd::FromHandlePermanent(child);
        if (c.object == nullptr) {
            EXPECT_EQ(object, nullptr);
        } else {
            ASSERT_NE(object, nullptr);
            // The names have to match exactly, so an object of a base class or of a further
            // derived class fails the row.
            EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.object->m_lpszClassName);
            // Stops before the index below runs past the end when fewer objects were made than
            // expected.
            ASSERT_LT(made, dialog.GetCreatedControls().size());
            EXPECT_EQ(dialog.GetCreatedControls()[made].get(), object) << "kept in walk order";
            ++made;
        }
        if (c.subclass != nullptr) {
            EXPECT_TRUE(c.subclass(child));
        }
    }
    // Equal sizes rule out extra objects, including ones made for something other than the rows'
    // own windows.
    EXPECT_EQ(dialog.GetCreatedControls().size(), made);
    // The group box became a skinned button, and so needs no static skin.
    EXPECT_FALSE(HasSubclass<CSubclassStatic>(dialog.Child(101)));

    // The objects go with the window.
    dialog.DestroyWindow();
    EXPECT_TRUE(dialog.GetCreatedControls().empty());
}

// The rules of the base's edge cases, each on a dialog of its own.
TEST_F(SkinnedDialogTest, EdgeCasesOfTheWalkTheAnchorsTheModalRunAndTheLook)
{
    // An edge case with its label and its body. A failed ASSERT returns from the lambda only, so
    // the cases after it still run.
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"a child that has an object gets no new one but its subclass",
         [] {
             // Declared before the dialog, so that it is destroyed after it. The dialog's window
             // is attached to this object through the exchange and must not outlive it.
             CEdit member;
             RecordingDialog dialog;
             dialog.onExchange = [&member](CDataExchange* exchange) { DDX_Control(exchange, 200, member); };
             ASSERT_TRUE(Make(dialog, Template().Add({L"Edit", L"", 200, WS_BORDER, 4, 4, 80, 12})));
             const HWND edit = dialog.Child(200);
             EXPECT_EQ(CWnd::FromHandlePermanent(edit), &member);
             EXPECT_TRUE(dialog.GetCreatedControls().empty());
             EXPECT_TRUE(HasSubclass<CSubclassEdit>(edit));
             dialog.DestroyWindow();
         }},
        {"a group box without object becomes a CButtonEx, one with a plain CButton gets the static skin",
         [] {
             CButton member;
             RecordingDialog dialog;
             // Only child 202 is attached to a member. Child 201 reaches the walk without an
             // object, which is the difference between the two otherwise equal group boxes.
             dialog.onExchange = [&member](CDataExchange* exchange) { DDX_Control(exchange, 202, member); };
             ASSERT_TRUE(Make(dialog, Template()
                                          .Add({L"Button", L"One", 201, BS_GROUPBOX, 4, 4, 80, 40})
                                          .Add({L"Button", L"Two", 202, BS_GROUPBOX, 100, 4, 80, 40})));
             EXPECT_NE(dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(dialog.Child(201))), nullptr);
             EXPECT_FALSE(HasSubclass<CSubclassStatic>(dialog.Child(201)));
             EXPECT_EQ(CWnd::FromHandlePermanent(dialog.Child(202)), &member);
             EXPECT_TRUE(HasSubclass<CSubclassStatic>(dialog.Child(202)));
             dialog.DestroyWindow();
         }},
        {"anchoring with flags 1 or 2 alone removes the old anchor and adds none",
         [] {
             for (const UINT flags : {CSkinnedDialog::kAnchorLeft, CSkinnedDialog::kAnchorTop}) {
                 SCOPED_TRACE(flags);
                 RecordingDialog dialog;
                 ASSERT_TRUE(Make(dialog, Template().Add({L"Edit", L"", 203, WS_BORDER, 4, 4, 80, 12})));
                 const HWND edit = dialog.Child(203);
                 // This first anchor would move the edit by 50 and 40 pixels in the growth below.
                 // If the second call left it in place, the comparison would show it.
                 dialog.AddAnchor(edit, CSkinnedDialog::kAnchorRight | CSkinnedDialog::kAnchorBottom);
                 dialog.AddAnchor(edit, flags);
                 const CRect before = PlaceOf(edit, dialog.GetSafeHwnd());
                 Grow(dialog.GetSafeHwnd(), 50, 40);
                 EXPECT_EQ(PlaceOf(edit, dialog.GetSafeHwnd()), before);
                 dialog.DestroyWindow();
             }
         }},
        {"a modal dialog over a tool-window parent gets its own taskbar button",
         [] {
             for (const bool toolParent : {true, false}) {
                 SCOPED_TRACE(toolParent);
                 OwnerWindow owner(toolParent ? WS_EX_TOOLWINDOW : 0);
                 // The dialog asks for the tool-window style in both rounds, so what becomes of
                 // the style depends on the owner alone. The template's bytes stay in scope until
                 // the modal run is over.
                 const std::vector<std::uint32_t> bytes = Template(WS_POPUP).ExtendedStyle(WS_EX_TOOLWINDOW).Build();
                 RecordingDialog dialog;
                 ASSERT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), owner.Get()));
                 LONG_PTR exStyle = 0;
                 // The style is read inside the run, because the window no longer exists once
                 // DoModal returns. The posted end is what lets the run finish, so without it the
                 // test would hang here.
                 dialog.onInitialised = [&exStyle](RecordingDialog& self) {
                     exStyle = GetWindowLongPtrW(self.GetSafeHwnd(), GWL_EXSTYLE);
                     self.PostEndModalLoop(IDOK);
                 };
                 EXPECT_EQ(dialog.DoModal(), IDOK);
                 // With a tool-window owner the dialog gains WS_EX_APPWINDOW and loses
                 // WS_EX_TOOLWINDOW. With a plain owner both bits stay as the template set them.
                 EXPECT_EQ((exStyle & WS_EX_APPWINDOW) != 0, toolParent);
                 EXPECT_EQ((exStyle & WS_EX_TOOLWINDOW) == 0, toolParent);
             }
         }},
        {"the minimum client size bounds the tracking size",
         [] {
             RecordingDialog dialog;
             ASSERT_TRUE(Make(dialog, Template(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME)));
             RECT window{};
             RECT client{};
             ::GetWindowRect(dialog.GetSafeHwnd(), &window);
             ::GetClientRect(dialog.GetSafeHwnd(), &client);
             // Without a border the two widths would be equal, and the checks below could not tell
             // a client size from a window size.
             ASSERT_GT(Width(window), Width(client)) << "a sizing frame has a border";
             dialog.SetMinimumClientSize(SIZE{220, 130});
             // Starts at zero, so a dialog that left the minimum unset would not meet the expected
             // sums.
             MINMAXINFO info{};
             ::SendMessageW(dialog.GetSafeHwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
             // The tracking size counts the whole window, so the frame is added to the client
             // minimum. If the window were 16 pixels wider than its client area, the expected
             // width would be 220 + 16 = 236.
             EXPECT_EQ(info.ptMinTrackSize.x, 220 + Width(window) - Width(client));
             EXPECT_EQ(info.ptMinTrackSize.y, 130 + Height(window) - Height(client));
             dialog.DestroyWindow();
         }},
        {"on a look change the dark dialog takes the new bar face and the other keeps 0xF0F0F0",
         [] {
             RecordingDialog dark;
             RecordingDialog normal;
             ASSERT_TRUE(Make(dark, Template()));
             ASSERT_TRUE(Make(normal, Template()));
             dark.SetDarkLook(true);
             CGlobalData& global = GetGlobalData();
             // The old brush is released first, so that the same object can take the new one. The
             // colour is an unusual one, which shows that the dark dialog read it from here.
             global.brBarFace.DeleteObject();
             ASSERT_TRUE(global.brBarFace.CreateSolidBrush(RGB(31, 32, 33)));
             NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged, 5);
             EXPECT_EQ(BrushColour(dark.GetBackgroundBrush()), RGB(31, 32, 33));
             EXPECT_EQ(BrushColour(dark.GetSurfaceBrush()), RGB(31, 32, 33));
             EXPECT_EQ(BrushColour(normal.GetBackgroundBrush()), RGB(240, 240, 240));
             EXPECT_EQ(BrushColour(normal.GetSurfaceBrush()), RGB(240, 240, 240));
             // Both dialogs are told of the change exactly once, whether or not their brushes
             // changed with it.
             EXPECT_EQ(dark.lookChanges, 1);
             EXPECT_EQ(normal.lookChanges, 1);
             // The global data is shared by the whole program, so a bar face left changed would
             // reach the tests that follow.
             global.UpdateSysColors();
             dark.DestroyWindow();
             normal.DestroyWindow();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        // Messages left over from one case would otherwise be delivered while the next one runs.
        qvtest::DrainQueue();
    }
}

// Erasing paints only where no child lies, except that group boxes keep the dialog's paint
// under them, and their frame lines are painted with the background.
TEST_F(SkinnedDialogTest, ErasingLeavesTheChildrenAloneAndPaintsGroupFrames)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, Template()
                                 .Add({L"Button", L"Group", 300, BS_GROUPBOX, 4, 4, 150, 80})
                                 .Add({L"Edit", L"", 301, WS_BORDER, 20, 30, 60, 12})
                                 .Add({L"Button", L"Push", 302, BS_PUSHBUTTON, 200, 10, 50, 14})
                                 .Add({L"Static", L"Label", 303, 0, 200, 40, 50, 10})));
    const HWND window = dialog.GetSafeHwnd();
    RECT client{};
    ::GetClientRect(window, &client);
    // Every pixel starts in this colour, so one that still has it after the erase was not painted.
    constexpr COLORREF kMarker = mfctest::kMagenta;
    // The erase is sent with this off-screen device context instead of the window's own. The
    // surface has the size of the client area, so the children's places in the dialog serve
    // directly as pixel coordinates.
    mfctest::SurfaceDC surface(client.right, client.bottom, kMarker);
    ::SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(surface.surface.Dc()), 0);
    const auto pixel = [&surface](int x, int y) { return surface.surface.At(x, y); };

    for (const int id : {301, 302, 303}) {
        SCOPED_TRACE(id);
        const RECT place = PlaceOf(dialog.Child(id), window);
        // Checks two opposite corners and the centre of each child. The right and bottom edges are
        // exclusive, hence the - 1.
        for (const POINT point : {POINT{place.left, place.top}, POINT{place.right - 1, place.bottom - 1},
                                  POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2}})
            EXPECT_EQ(pixel(point.x, point.y), kMarker) << point.x << "," << point.y;
    }
    // The point probed below lies half-way between the left edges of the group box and the edit.
    // It is therefore inside the group box but on no other child.
    const RECT group = PlaceOf(dialog.Child(300), window);
    const RECT edit = PlaceOf(dialog.Child(301), window);
    // Inside the group box, beside the edit: the background.
    EXPECT_EQ(pixel((group.left + edit.left) / 2, (edit.top + edit.bottom) / 2), RGB(240, 240, 240));
    // Outside every child.
    EXPECT_EQ(pixel(client.right - 2, client.bottom - 2), RGB(240, 240, 240));
    // The group box's left line, half-way down: drawn in a colour of its own.
    const int middle = (group.top + group.bottom) / 2;
    // Two columns are searched, so the test does not depend on which of them carries the line. The
    // height half-way down keeps clear of the caption at the top of the frame.
    bool lineSeen = false;
    for (int x = group.left; x < group.left + 2; ++x) {
        const COLORREF colour = pixel(x, middle);
        lineSeen = lineSeen || (colour != kMarker && colour != RGB(240, 240, 240));
    }
    EXPECT_TRUE(lineSeen) << "no frame line at x " << group.left;
    dialog.DestroyWindow();
}

// Growing the dialog stretches what is anchored on both sides, moves what is anchored on the far
// side, and places a wrapped list through its wrapper.
TEST_F(SkinnedDialogTest, AnchoredChildrenFollowTheGrowth)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(WS_POPUP | WS_VISIBLE, 300, 200)
                                 .Add({L"Edit", L"", 400, WS_BORDER, 4, 4, 120, 12})
                                 .Add({L"Button", L"OK", 401, BS_PUSHBUTTON, 240, 4, 50, 14})
                                 .Add({L"SysListView32", L"", 402, 0x0001 | WS_BORDER, 4, 30, 200, 100})));
    const HWND window = dialog.GetSafeHwnd();
    const HWND edit = dialog.Child(400);
    const HWND button = dialog.Child(401);
    // The walk made this object, and the dialog owns it. The cast fails if the child received no
    // object or one of another class.
    auto* list = dynamic_cast<CListCtrlEx*>(CWnd::FromHandlePermanent(dialog.Child(402)));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->IsWrapped());
    // The wrapper is the window whose place is measured, although the anchor below is given with
    // the handle of the list itself.
    const HWND wrapper = list->GetWrapper().GetSafeHwnd();
    // No vertical flag is set, and the edit is expected to keep its top edge as the dialog grows
    // taller.
    dialog.AddAnchor(edit, CSkinnedDialog::kAnchorLeft | CSkinnedDialog::kAnchorRight);
    // The far side alone moves the button by the growth and leaves its width unchanged.
    dialog.AddAnchor(button, CSkinnedDialog::kAnchorRight);
    dialog.AddAnchor(list->GetSafeHwnd(), CSkinnedDialog::kAnchorLeft | CSkinnedDialog::kAnchorTop |
                                              CSkinnedDialog::kAnchorRight | CSkinnedDialog::kAnchorBottom);
    // The places are taken after the anchors are set and before the growth, so the differences
    // below come from the growth alone.
    const CRect editBefore = PlaceOf(edit, window);
    const CRect buttonBefore = PlaceOf(button, window);
    const CRect wrapperBefore = PlaceOf(wrapper, window);

    Grow(window, 100, 60);
    const CRect editAfter = PlaceOf(edit, window);
    const CRect buttonAfter = PlaceOf(button, window);
    const CRect wrapperAfter = PlaceOf(wrapper, window);
    EXPECT_EQ(editAfter.left, editBefore.left);
    EXPECT_EQ(Width(editAfter), Width(editBefore) + 100);
    EXPECT_EQ(editAfter.top, editBefore.top);
    EXPECT_EQ(buttonAfter.left, buttonBefore.left + 100);
    EXPECT_EQ(Width(buttonAfter), Width(buttonBefore));
    EXPECT_EQ(wrapperAfter.left, wrapperBefore.left);
    EXPECT_EQ(Width(wrapperAfter), Width(wrapperBefore) + 100);
    // Only the list is anchored at top and bottom, so its wrapper is the one window expected to
    // gain height.
    EXPECT_EQ(Height(wrapperAfter), Height(wrapperBefore) + 60);

    // A new place for the button is kept through the next growth.
    dialog.SetAnchorRect(button, CRect(10, 100, 60, 120));
    // The new rectangle applies at once, without waiting for a resize.
    EXPECT_EQ(PlaceOf(button, window), CRect(10, 100, 60, 120));
    Grow(window, 20, 0);
    // The growth of 20 is added to the new place: left 10 + 20 = 30 and right 60 + 20 = 80, with
    // the width still 50. Had the old place been kept as the base, the button would have jumped
    // back towards the corner.
    EXPECT_EQ(PlaceOf(button, window), CRect(30, 100, 80, 120));
    dialog.DestroyWindow();
}

// An up-down taking its buddy by z-order gets the width of a vertical scroll bar, and its buddy
// gives up what it gained, on the side the up-down is aligned to.
TEST_F(SkinnedDialogTest, AutoBuddyUpDownsTakeTheScrollBarWidthFromTheirBuddy)
{
    struct Case {
        DWORD align;
    };
    for (const Case c : {Case{UDS_ALIGNRIGHT}, Case{UDS_ALIGNLEFT}}) {
        SCOPED_TRACE(c.align);
        RecordingDialog dialog;
        // The edit has to come directly before the up-down, because UDS_AUTOBUDDY takes the
        // previous window in z-order as the buddy. The up-down's own position in the template
        // plays no part in where it ends up.
        ASSERT_TRUE(Make(dialog, Template()
                                     .Add({L"Edit", L"", 500, WS_BORDER, 10, 10, 80, 12})
                                     .Add({L"msctls_updown32", L"", 501, UDS_AUTOBUDDY | c.align, 0, 0, 8, 12})));
        const HWND window = dialog.GetSafeHwnd();
        const RECT edit = PlaceOf(dialog.Child(500), window);
        const RECT spin = PlaceOf(dialog.Child(501), window);
        const int scrollWidth = GetGlobalData().cxVScroll;
        EXPECT_EQ(Width(spin), scrollWidth);
        if (c.align == UDS_ALIGNRIGHT) {
            // The two windows touch without overlapping, so the edit gave up just the room the
            // up-down takes.
            EXPECT_EQ(spin.left, edit.right) << "the pair stays as wide as before";
        } else {
            EXPECT_EQ(spin.right, edit.left);
        }
        dialog.DestroyWindow();
    }
}

// Covers both posted ends. In the modal run a worker thread ends the loop with a result of its
// own, and for a modeless dialog a posted request destroys the window once the owning thread
// handles its messages.
TEST_F(SkinnedDialogTest, PostedEndsCloseTheDialogFromAnotherThread)
{
    OwnerWindow owner(0);
    const std::vector<std::uint32_t> bytes = Template(WS_POPUP).Build();
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), owner.Get()));
    std::thread worker;
    // The thread is started from the initialisation hook, because the window exists by then and
    // has a queue to post to. The thread object lives outside the hook, so it can be joined after
    // the run.
    dialog.onInitialised = [&worker](RecordingDialog& self) {
        worker = std::thread([&self] { self.PostEndModalLoop(42); });
    };
    EXPECT_EQ(dialog.DoModal(), 42);
    // A std::thread that is still joinable when destroyed ends the program, and the worker refers
    // to the dialog, so it is joined before either goes out of scope.
    worker.join();
    // The modal state describes how the dialog was run and is still set after the run has ended.
    EXPECT_TRUE(dialog.IsModal());

    RecordingDialog modeless;
    ASSERT_TRUE(Make(modeless, Template()));
    const HWND window = modeless.GetSafeHwnd();
    // Windows lets only the thread that created a window destroy it, so another thread can do no
    // more than post the request.
    std::thread poster([&modeless] { modeless.PostDestroy(); });
    poster.join();
    // Joining the thread handles no messages, so the window is still there until the queue is
    // drained.
    EXPECT_TRUE(::IsWindow(window)) << "only posted";
    qvtest::DrainQueue();
    EXPECT_FALSE(::IsWindow(window));
}

// A sizable dialog's system menu gets "Size" right after "Move", and every item the texts of
// the English pack.
TEST_F(SkinnedDialogTest, SystemMenuTakesSizeAndTheInterfaceTexts)
{
    // Loaded as a data file, the pack offers its resources without any of its code being run.
    const HMODULE pack =
        LoadLibraryExW(qvtest::BesideThisProgram(QV_ENGLISH_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr);
    // Kept to be put back at the end, before the pack is freed, so that the resource handle never
    // names an unloaded module.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(pack);
    for (const bool sizable : {true, false}) {
        SCOPED_TRACE(sizable);
        RecordingDialog dialog;
        ASSERT_TRUE(
            Make(dialog, Template(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | (sizable ? WS_THICKFRAME : 0))));
        // With FALSE, Windows hands out this window's own copy of the system menu, so the edits
        // below affect no other window.
        const HMENU menu = GetSystemMenu(dialog.GetSafeHwnd(), FALSE);
        ASSERT_NE(menu, nullptr);
        // Windows may have put a "Size" item there already. Taking it out means that one found
        // later was added by PrepareSystemMenu.
        DeleteMenu(menu, static_cast<UINT>(SC_SIZE), MF_BYCOMMAND);
        // Gives the item a text that is not in the pack, which shows that the later text was
        // written by the call.
        ModifyMenuW(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_STRING, SC_CLOSE, L"old");
        CSkinnedDialog::PrepareSystemMenu(dialog.GetSafeHwnd(), menu);
        if (sizable) {
            // Needed for the next check: if "Move" were absent its position would be -1, and -1 +
            // 1 = 0 would accept a "Size" standing first in the menu.
            ASSERT_GE(MenuPosition(menu, static_cast<UINT>(SC_MOVE)), 0);
            EXPECT_EQ(MenuPosition(menu, static_cast<UINT>(SC_SIZE)),
                      MenuPosition(menu, static_cast<UINT>(SC_MOVE)) + 1);
            EXPECT_EQ(MenuText(menu, static_cast<UINT>(SC_SIZE)), L"&Size");
        } else {
            EXPECT_EQ(MenuPosition(menu, static_cast<UINT>(SC_SIZE)), -1);
        }
        EXPECT_EQ(MenuText(menu, static_cast<UINT>(SC_MOVE)), L"&Move");
        EXPECT_EQ(MenuText(menu, static_cast<UINT>(SC_CLOSE)), L"&Close\tAlt+F4");
        for (const WPARAM command : {SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
            // These items are optional, so a text is asked for only where the item is present.
            if (MenuPosition(menu, static_cast<UINT>(command)) >= 0) {
                EXPECT_NE(MenuText(menu, static_cast<UINT>(command)), L"");
            }
        }
        dialog.DestroyWindow();
    }
    // Without the texts an item keeps its own.
    AfxSetResourceHandle(GetModuleHandleW(nullptr));
    // A menu made by hand with a single item takes the place of the system menu. The program's own
    // module is now the resource source.
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, SC_CLOSE, L"Mine");
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, Template()));
    CSkinnedDialog::PrepareSystemMenu(dialog.GetSafeHwnd(), menu);
    EXPECT_EQ(MenuText(menu, static_cast<UINT>(SC_CLOSE)), L"Mine");
    // This menu belongs to no window, so nothing else destroys it.
    DestroyMenu(menu);
    dialog.DestroyWindow();
    AfxSetResourceHandle(previous);
    FreeLibrary(pack);
}

// The dialog takes part in the idle notification while its window exists. Its answer comes back
// inverted: true gives 0 and false gives 1.
TEST_F(SkinnedDialogTest, IdleUpdatesAnswerTheNegationOfTheDialogsAnswer)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        RecordingDialog dialog;
        ASSERT_TRUE(Make(dialog, Template()));
        dialog.idleAnswer = answer;
        EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::IdleUpdate), answer ? 0 : 1);
        dialog.DestroyWindow();
        // Gone with the window: nothing answers 0 any more.
        EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::IdleUpdate), 1);
    }
}

// The dialog makes its thread's delivery window only when the thread has none, and removes only
// the one it made, also when the dialog object goes while its window is still there.
TEST_F(SkinnedDialogTest, DeliveryWindowIsMadeAndRemovedOnlyWhenTheThreadHadNone)
{
    // States whether the thread had a delivery window beforehand and which way the dialog ends.
    // The expected state afterwards is simply the state before.
    struct Case {
        const char* what;
        bool boundBefore;
        bool destroyWindow; // false: the object goes with its window
    };
    const Case cases[] = {
        {"a thread without one", false, true},
        {"a thread that had one", true, true},
        {"a thread without one, the object deleted with its window", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool boundWhileOpen = false;
        bool boundAfter = false;
        // The binding belongs to a thread, so each case runs on a new one that starts without it.
        // The results are stored in locals, and the checks follow after the join, when the thread
        // can no longer write to them.
        std::thread other([&] {
            CNotificationManager& manager = NotificationManagerHolder::Get();
            if (c.boundBefore)
                manager.BindCurrentThread();
            {
                // The inner block ends the dialog object before the binding is read again. In the
                // last case it is this destruction that has to remove the delivery window.
                RecordingDialog dialog;
                // On failure boundWhileOpen stays false, which fails the check after the join.
                if (!Make(dialog, Template()))
                    return;
                boundWhileOpen = manager.IsCurrentThreadBound();
                if (c.destroyWindow)
                    dialog.DestroyWindow();
            }
            boundAfter = manager.IsCurrentThreadBound();
            // Removes the binding the case itself made, so that the thread does not end with it
            // still in place.
            if (manager.IsCurrentThreadBound())
                static_cast<void>(manager.UnbindCurrentThread());
        });
        other.join();
        EXPECT_TRUE(boundWhileOpen);
        EXPECT_EQ(boundAfter, c.boundBefore);
    }
}

// A dialog object without a window posts nothing: the message would land in the calling
// thread's own queue, where no dialog answers it.
TEST_F(SkinnedDialogTest, PostedEndsWithoutAWindowPostNothing)
{
    // Empties the queue first, so that a message from an earlier test is not taken for one posted
    // here.
    qvtest::DrainQueue();
    RecordingDialog dialog;
    dialog.PostEndModalLoop(IDOK);
    dialog.PostDestroy();
    MSG message{};
    // A null window handle makes the call return messages for any window of this thread as well as
    // those posted to the thread itself. One that is found is also removed, so it does not reach
    // later tests.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) << "message " << message.message;
}

namespace {

// A source with one event that carries an int, for the subscriber below to listen to.
class Announcer : public events::emitter {
public:
    // Only declared and never defined: it serves as a tag that gives the event a type of its own.
    struct event_Said;
    events::event<event_Said, int> Said;
};

// A dialog that subscribes while it initialises and leaves the subscribe hook as it is.
class PlainSubscriber : public CSkinnedDialog {
public:
    // Keeps a reference only, so the announcer has to be declared before the dialog and outlive
    // it.
    explicit PlainSubscriber(Announcer& announcer) : m_announcer(announcer) {}
    BOOL OnInitDialog() override
    {
        Connect(
            m_announcer, &Announcer::Said, [this](int value) { heard += value; }, nullptr);
        // Recorded here because the subscription is gone again by the time the dialog has been
        // created, and the test could not see it from outside.
        connectedDuringInitialisation = IsConnected(&m_announcer);
        return CSkinnedDialog::OnInitDialog();
    }
    // Adds up the values received, so any delivery of a non-zero value shows.
    int heard = 0;
    bool connectedDuringInitialisation = false;

private:
    Announcer& m_announcer;
};

}

// The first dialog counts calls of the subscribe hook, and closing its window must not add one.
// The second keeps the default hook and so loses what it connected during OnInitDialog.
TEST_F(SkinnedDialogTest, SubscribeRunsOnceAfterInitialisation)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, Template()));
    EXPECT_EQ(dialog.subscriptions, 1);
    EXPECT_TRUE(dialog.subscribedAfterInitialisation);
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.subscriptions, 1);

    Announcer announcer;
    PlainSubscriber plain(announcer);
    ASSERT_TRUE(Make(plain, Template()));
    EXPECT_TRUE(plain.connectedDuringInitialisation);
    EXPECT_FALSE(plain.IsConnected(&announcer)) << "the pack's own hook drops its subscriptions";
    // Had the subscription survived, the handler would have run at once and left 3 in heard.
    announcer.Said.Emit(3);
    EXPECT_EQ(plain.heard, 0);
    plain.DestroyWindow();
}

TEST_F(SkinnedDialogTest, TheTemplatesSymbolicNameIsTheControlName)
{
    // No window is created here, so the name is settled by the constructor's argument alone.
    const CSkinnedDialog named(100);
    EXPECT_EQ(named.GetControlName(), L"IDD_ABOUTBOX");
    // An id without a known symbolic name gives an empty name and no error.
    const CSkinnedDialog unnamed(60999);
    EXPECT_EQ(unnamed.GetControlName(), L"");
    // A template named by a string has no number to look up, and the string itself is not taken as
    // the control name.
    const CSkinnedDialog byName(L"SOME_DIALOG");
    EXPECT_EQ(byName.GetControlName(), L"");
}

}

namespace skinneddialogtest {

// Children are numbered from 1 in z-order; each is handed out as its window's standard object.
TEST_F(SkinnedDialogTest, AccessibleChildrenAreTheChildWindowsStandardObjects)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(
        dialog,
        Template().Add({L"Static", L"One", 800, 0, 4, 4, 40, 10}).Add({L"Static", L"Two", 801, 0, 4, 20, 40, 10})));
    IDispatch* object = nullptr;
    // In the accessibility interface child 0 stands for the object itself and not for one of its
    // children, and the dialog rejects it here.
    EXPECT_EQ(dialog.get_accChild(platform::VariantOfLong(0), &object), E_INVALIDARG);
    EXPECT_EQ(object, nullptr);
    // The number is valid this time, so the error comes from the null result pointer alone.
    EXPECT_EQ(dialog.get_accChild(platform::VariantOfLong(1), nullptr), E_POINTER);
    // The dialog has two children, so 3 is the first number past the end. That is answered with
    // S_FALSE and not with an error code.
    EXPECT_EQ(dialog.get_accChild(platform::VariantOfLong(3), &object), S_FALSE);
    EXPECT_EQ(object, nullptr);
    for (const LONG number : {1, 2}) {
        SCOPED_TRACE(number);
        ASSERT_EQ(dialog.get_accChild(platform::VariantOfLong(number), &object), S_OK);
        ASSERT_NE(object, nullptr);
        // The caller owns a reference to the object it receives. Clearing the pointer afterwards
        // keeps the next round from passing on the old value.
        object->Release();
        object = nullptr;
    }
    dialog.DestroyWindow();
}

}

namespace skinneddialogtest {

namespace {

// Anchors a member control of type `Control`, attached by data exchange to a child of `className`,
// and answers how its wrapper's size changed when the dialog grew by 40 x 30.
template <class Control>
CSize WrapperGrowth(const wchar_t* className, DWORD style)
{
    // Declared before the dialog so that it outlives it, as the dialog's exchange attaches the
    // child window to it.
    Control member;
    RecordingDialog dialog;
    dialog.onExchange = [&member](CDataExchange* exchange) { DDX_Control(exchange, 900, member); };
    const std::vector<std::uint32_t> bytes =
        Template().Add({className, L"", 900, style | WS_BORDER | WS_VSCROLL, 4, 4, 100, 60}).Build();
    // A function that returns a value cannot use the ASSERT macros, so a failure is reported as a
    // size that the expected growth of 40 x 30 can never equal.
    if (!dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())) || !member.IsWrapped())
        return CSize(-1, -1);
    const HWND wrapper = member.GetWrapper().GetSafeHwnd();
    const CRect before = PlaceOf(wrapper, dialog.GetSafeHwnd());
    // Anchored on all four sides, the control stretches by the full growth in both directions, so
    // the difference in size is the growth itself.
    dialog.AddAnchor(member.GetSafeHwnd(), CSkinnedDialog::kAnchorLeft | CSkinnedDialog::kAnchorTop |
                                               CSkinnedDialog::kAnchorRight | CSkinnedDialog::kAnchorBottom);
    Grow(dialog.GetSafeHwnd(), 40, 30);
    const CRect after = PlaceOf(wrapper, dialog.GetSafeHwnd());
    dialog.DestroyWindow();
    return CSize(after.Width() - before.Width(), after.Height() - before.Height());
}

}

// The wrapped controls a dialog may hold as members are anchored through their wrappers.
TEST_F(SkinnedDialogTest, WrappedMembersAreAnchoredThroughTheirWrappers)
{
    // The member's type selects the AddAnchor behaviour under test. The first two cases use the
    // same window class and style and differ only in the C++ class attached.
    EXPECT_EQ(WrapperGrowth<CListBoxEx>(L"ListBox", LBS_NOTIFY), CSize(40, 30));
    EXPECT_EQ(WrapperGrowth<CDTDragListBox>(L"ListBox", LBS_NOTIFY), CSize(40, 30));
    EXPECT_EQ(WrapperGrowth<CTreeCtrlEx>(L"SysTreeView32", TVS_HASLINES), CSize(40, 30));
}

}

namespace skinneddialogtest {

// A dialog with a plain dialog frame becomes sizable round its client area, which keeps its size
// and becomes the minimum; a child dialog is not given a frame.
TEST_F(SkinnedDialogTest, EnablingResizingGivesASizingFrameRoundTheSameClientArea)
{
    RecordingDialog dialog;
    ASSERT_TRUE(Make(dialog, Template(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU)));
    const HWND window = dialog.GetSafeHwnd();
    CRect clientBefore;
    CRect windowBefore;
    ::GetClientRect(window, &clientBefore);
    ::GetWindowRect(window, &windowBefore);
    dialog.EnableResizing(true);
    EXPECT_TRUE(dialog.IsResizing());
    EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME, 0);
    CRect clientAfter;
    CRect windowAfter;
    ::GetClientRect(window, &clientAfter);
    ::GetWindowRect(window, &windowAfter);
    // The frame is added outside the client area, so the contents keep their room and the window
    // itself becomes larger.
    EXPECT_EQ(clientAfter.Size(), clientBefore.Size());
    const int dx = windowAfter.Width() - windowBefore.Width();
    ASSERT_GT(dx, 0) << "the sizing frame is thicker";
    // The added width is shared between both sides. If the window became 10 pixels wider, its left
    // edge would move 5 to the left and the contents would stay where they were on the screen.
    EXPECT_EQ(windowAfter.left, windowBefore.left - dx / 2);
    MINMAXINFO info{};
    ::SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The minimum is the client size from before plus the new frame, which is just the window's
    // present size. The dialog can therefore grow but not shrink below it.
    EXPECT_EQ(info.ptMinTrackSize.x, windowAfter.Width());
    EXPECT_EQ(info.ptMinTrackSize.y, windowAfter.Height());
    dialog.DestroyWindow();

    RecordingDialog parent;
    RecordingDialog child;
    ASSERT_TRUE(Make(parent, Template()));
    ASSERT_TRUE(Make(child, Template(WS_CHILD | WS_VISIBLE, 100, 60), &parent));
    child.EnableResizing(true);
    // The child reports that it is resizing although its style has no sizing frame, so the state
    // and the style have to be checked separately.
    EXPECT_EQ(GetWindowLongPtrW(child.GetSafeHwnd(), GWL_STYLE) & WS_THICKFRAME, 0);
    EXPECT_TRUE(child.IsResizing());
    // The child goes first, because destroying the parent's window would take the child's window
    // with it.
    child.DestroyWindow();
    parent.DestroyWindow();
}

}
