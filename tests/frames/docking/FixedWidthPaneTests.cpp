// The panes whose size their content fixes and the frames they float in: which borders still
// size them, their tracking sizes, their pane menu and caption tips, and the pane dialog's
// skinned controls, colours, background and clean-up.
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/docking/CFixedSizePaneFrameWnd.h"
#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/CFixedWidthPaneDialog.h"
#include "frames/docking/CScalingCaptionSizePaneFrameWnd.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/controls/CEdit.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/window/WindowPaint.h"
#include "tests/MenuScript.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "ui/controls/CSpinButtonCtrlEx.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/CSubclassStatic.h"
#include "ui/controls/CSubclassTreeCtrl.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/neighbours/BarsPanes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using framestest::FrameTest;

// The ids must agree with the dialog template of the test resources. The tests use what GetDlgItem
// returns without checking it, so each control id here needs a control in that template.
constexpr UINT kPaneTemplate = 4100;
constexpr UINT kLabel = 4101;
constexpr UINT kCheck = 4102;
constexpr UINT kPush = 4103;
constexpr UINT kGroup = 4104;
constexpr UINT kEdit = 4105;
constexpr UINT kDisabledEdit = 4106;
constexpr UINT kReadOnlyEdit = 4107;
constexpr UINT kLeftBuddy = 4108;
constexpr UINT kLeftUpDown = 4109;
constexpr UINT kRightBuddy = 4110;
constexpr UINT kRightUpDown = 4111;
constexpr UINT kTrackbar = 4112;
constexpr UINT kTree = 4113;

// A pane dialog that attaches its own object to the first edit before the base's initialisation
// and keeps where the up-downs and their buddies stood before it.
class RecordingPaneDialog : public CFixedWidthPaneDialog {
public:
    // The base's initialisation replaces objects and moves the up-down pairs, so both steps here
    // must come ahead of it. Rectangles recorded afterwards would only compare the new layout with
    // itself.
    BOOL OnInitDialog() override
    {
        CWnd* dialog = GetDialog();
        ownEdit.SubclassDlgItem(kEdit, dialog);
        for (const UINT id : {kLeftBuddy, kLeftUpDown, kRightBuddy, kRightUpDown}) {
            CRect rect;
            // The window rectangle is in screen coordinates. Turning it into the dialog's client
            // coordinates makes it comparable with what PlaceInDialog returns later, wherever the
            // frame stands.
            dialog->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
            dialog->ScreenToClient(&rect);
            before[id] = rect;
        }
        return CFixedWidthPaneDialog::OnInitDialog();
    }
    // Its address is compared with the object attached to the edit's window, so it has to stay
    // attached for as long as the dialog exists.
    CEdit ownEdit;
    // Holds the up-downs and their buddies alone, in dialog client coordinates. Indexing it with
    // another id would quietly add an empty rectangle.
    std::map<UINT, CRect> before;
    // Creation and the first layout may paint too, so only the difference between two readings
    // means anything.
    int paints = 0;

protected:
    // Counts and passes the message on, so the pane still paints and validates itself as it would
    // without the counter.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        return CFixedWidthPaneDialog::WindowProc(message, wParam, lParam);
    }
};

// The frame is loaded on demand, which lets tests of plain objects, such as the border filter or
// the pane menu, run without creating a window.
class FixedWidthPanes : public FrameTest {
protected:
    // Loads the frame at the first call and returns the same one afterwards. It returns null when
    // loading fails, which is why callers assert on the result before using it.
    CWnd* Frame()
    {
        if (m_frame == nullptr)
            m_frame = LoadTestFrame();
        return m_frame;
    }
    // Gives a control's present rectangle in the same coordinates as RecordingPaneDialog::before,
    // so the two can be subtracted edge by edge.
    CRect PlaceInDialog(CFixedWidthPaneDialog& pane, UINT id)
    {
        CRect rect;
        pane.GetDialog()->GetDlgItem(static_cast<int>(id))->GetWindowRect(&rect);
        pane.GetDialog()->ScreenToClient(&rect);
        return rect;
    }

    framestest::TestFrame* m_frame = nullptr;
};

// None of the three panes is ever created, so the filter has to decide from the kind of object
// alone. An answer of 0 means that the border sizes nothing.
TEST_F(FixedWidthPanes, EachPaneKindKeepsTheBordersItsSizeAllows)
{
    CFixedWidthPane widthPane;
    RecordingPaneDialog dialogPane;
    CDockablePane otherPane;
    struct Row {
        UINT code;
        UINT widthPane;
        UINT dialogPane;
        UINT otherPane;
    };
    // For the fixed-width pane a corner loses its horizontal half: HTTOPLEFT becomes HTTOP, while
    // HTLEFT has nothing left and becomes 0. The dialog pane loses all eight borders. The caption
    // and client codes are not borders and must pass unchanged for each pane.
    const Row rows[] = {
        {HTLEFT, 0, 0, HTLEFT},
        {HTRIGHT, 0, 0, HTRIGHT},
        {HTTOP, HTTOP, 0, HTTOP},
        {HTTOPLEFT, HTTOP, 0, HTTOPLEFT},
        {HTTOPRIGHT, HTTOP, 0, HTTOPRIGHT},
        {HTBOTTOM, HTBOTTOM, 0, HTBOTTOM},
        {HTBOTTOMLEFT, HTBOTTOM, 0, HTBOTTOMLEFT},
        {HTBOTTOMRIGHT, HTBOTTOM, 0, HTBOTTOMRIGHT},
        {HTCAPTION, HTCAPTION, HTCAPTION, HTCAPTION},
        {HTCLIENT, HTCLIENT, HTCLIENT, HTCLIENT},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CFixedSizePaneFrameWnd::FilterResizeCode(&widthPane, row.code), row.widthPane) << row.code;
        EXPECT_EQ(CFixedSizePaneFrameWnd::FilterResizeCode(&dialogPane, row.code), row.dialogPane) << row.code;
        EXPECT_EQ(CFixedSizePaneFrameWnd::FilterResizeCode(&otherPane, row.code), row.otherPane) << row.code;
    }
}

TEST_F(FixedWidthPanes, AFloatingFixedWidthPaneResizesOnlyVertically)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    CFixedWidthPane pane;
    ASSERT_TRUE(pane.Create(L"Tools", frame, CRect{0, 0, 180, 300}, TRUE, 701,
                            WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    // The floating rectangle keeps the size given at creation: 380 - 200 = 180 wide and 400 - 100
    // = 300 high.
    ASSERT_TRUE(pane.FloatPane(CRect{200, 100, 380, 400}, DM_SHOW));
    qvtest::DrainQueue();
    CPaneFrameWnd* floating = pane.GetParentMiniFrame();
    ASSERT_NE(floating, nullptr);
    // The cast checks that floating this kind of pane picks the fixed-size frame class. The hit
    // tests and tracking sizes below depend on that class.
    auto* fixed = dynamic_cast<CFixedSizePaneFrameWnd*>(floating);
    ASSERT_NE(fixed, nullptr);

    CRect window;
    fixed->GetWindowRect(&window);
    // The outermost pixels lie on the flat border, however thin.
    const CPoint middleY{window.left, window.CenterPoint().y};
    // The left border shows no arrow; the bottom-left corner sizes the bottom only.
    EXPECT_EQ(fixed->HitTest(CPoint{middleY.x, middleY.y}, TRUE), HTBORDER);
    // A window rectangle's bottom is exclusive, so the last row of pixels that belongs to the
    // frame is bottom - 1.
    EXPECT_EQ(fixed->HitTest(CPoint{window.left, window.bottom - 1}, TRUE), HTBOTTOM);
    EXPECT_EQ(fixed->HitTest(CPoint{window.CenterPoint().x, window.bottom - 1}, TRUE), HTBOTTOM);
    // The shadows ask the same filter.
    EXPECT_EQ(fixed->GetResizeHitCode(HTTOPRIGHT), static_cast<UINT>(HTTOP));
    // With the horizontal part removed nothing is left, and this call hands back the plain 0.
    // HitTest reports HTBORDER for a border that cannot size.
    EXPECT_EQ(fixed->GetResizeHitCode(HTRIGHT), 0U);

    MINMAXINFO info{};
    // A recognisable maximum shows which axis the handler limits: the width is pulled down to the
    // minimum, while the height must still read 5000 afterwards.
    info.ptMaxTrackSize = {5000, 5000};
    fixed->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
    EXPECT_EQ(info.ptMaxTrackSize.y, 5000);

    // A drag on the left border leaves the frame as it was; one on the bottom-left corner moves
    // the bottom edge only.
    const auto drag = [](CPoint from, CPoint to) {
        // The pointer goes to the start point before the button is pressed, so the press lands on
        // the border under test. Draining the queue at the end lets the frame act on the input
        // before it is measured.
        qvtest::InjectMouse(platform::InputKind::MouseMove, from);
        qvtest::InjectMouse(platform::InputKind::ButtonDown, from, platform::MouseButton::Left);
        qvtest::InjectMouse(platform::InputKind::MouseMove, to, platform::MouseButton::Left);
        qvtest::InjectMouse(platform::InputKind::ButtonUp, to, platform::MouseButton::Left);
        qvtest::DrainQueue();
    };
    drag(middleY, CPoint{middleY.x - 40, middleY.y});
    // Comparing the whole rectangle rules out a move as well as a change of size.
    EXPECT_EQ(framestest::WindowRectOf(*fixed), window);
    // The pointer travels 30 pixels left and 30 down, from bottom - 1 to bottom + 29. Only the
    // downward part may count, so the bottom edge ends at bottom + 30 and the other three edges
    // stay.
    drag(CPoint{window.left, window.bottom - 1}, CPoint{window.left - 30, window.bottom + 29});
    const CRect resized = framestest::WindowRectOf(*fixed);
    EXPECT_EQ(resized.left, window.left);
    EXPECT_EQ(resized.right, window.right);
    EXPECT_EQ(resized.top, window.top);
    EXPECT_EQ(resized.bottom, window.bottom + 30);
    // Input state belongs to the platform and not to this fixture, so it is reset here to keep the
    // drags from affecting a later test.
    platform::ResetInputState();
    // The pane is a local object. Destroying its window here lets the messages of destruction
    // reach the complete object, before any destructor has begun.
    pane.DestroyWindow();
}

TEST_F(FixedWidthPanes, AFloatingPaneDialogCannotBeResized)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    RecordingPaneDialog pane;
    ASSERT_TRUE(
        pane.Create(L"Print", frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_FLOAT_MULTI, 702));
    pane.EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(pane.FloatPane(CRect{200, 100, 500, 400}, DM_SHOW));
    qvtest::DrainQueue();
    auto* fixed = dynamic_cast<CFixedSizePaneFrameWnd*>(pane.GetParentMiniFrame());
    ASSERT_NE(fixed, nullptr);
    CRect window;
    fixed->GetWindowRect(&window);
    // The same corner answers HTBOTTOM for a fixed-width pane. Here the height is fixed too, so no
    // sizing code is left.
    EXPECT_EQ(fixed->HitTest(CPoint{window.left, window.bottom - 1}, TRUE), HTBORDER);
    EXPECT_EQ(fixed->HitTest(CPoint{window.CenterPoint().x, window.bottom - 1}, TRUE), HTBORDER);
    MINMAXINFO info{};
    info.ptMaxTrackSize = {5000, 5000};
    fixed->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMaxTrackSize.x, info.ptMinTrackSize.x);
    // Unlike the fixed-width pane, which keeps the 5000, the dialog pane has its height pinned to
    // the minimum as well.
    EXPECT_EQ(info.ptMaxTrackSize.y, info.ptMinTrackSize.y);
    // Floating, the pane's minimum is the bare template.
    CSize minimum;
    pane.GetMinSize(minimum);
    EXPECT_EQ(minimum, pane.GetTemplateSize());
    pane.DestroyWindow();
}

// The pane has no window; it edits the menu it is handed. Floating and docking stay although
// grayed, the other unavailable entries go, and an entry with a command the pane does not know
// keeps its text.
TEST_F(FixedWidthPanes, ThePaneMenuTakesTheProgramsTextsAndDropsWhatDoesNotApply)
{
    CFixedWidthPane pane;
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_AFXBARRES_FLOATING, L"Floating");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_AFXBARRES_DOCKING, L"Docking");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_AFXBARRES_AUTOHIDE, L"Auto Hide");
    menu.AppendMenu(MF_STRING | MF_CHECKED, ID_AFXBARRES_HIDE, L"Hide");
    // Marked disabled and not grayed, so that the removal is tried with both flags.
    menu.AppendMenu(MF_STRING | MF_DISABLED, ID_AFXBARRES_TABBED, L"Tabbed");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 33001, L"Other disabled");
    menu.AppendMenu(MF_STRING, 33002, L"Other");
    EXPECT_TRUE(pane.OnBeforeShowPaneMenu(menu));

    struct Item {
        UINT command;
        std::wstring text;
        bool grayed;
        bool checked;
    };
    // Renaming must not disturb an entry's state: the first two remain grayed and the hide entry
    // remains checked.
    const std::vector<Item> expected{
        {ID_AFXBARRES_FLOATING, L"Pane Floating", true, false},
        {ID_AFXBARRES_DOCKING, L"Pane Docking", true, false},
        {ID_AFXBARRES_HIDE, L"Pane Hide", false, true},
        {33002, L"Other", false, false},
    };
    // Seven entries go in and three are dropped, leaving four. The count is asserted first because
    // one entry too many or too few would shift every position compared below.
    ASSERT_EQ(menu.GetMenuItemCount(), expected.size());
    for (UINT position = 0; position < expected.size(); ++position) {
        const Item& item = expected[position];
        EXPECT_EQ(menu.GetMenuItemID(static_cast<int>(position)), item.command);
        std::wstring text;
        menu.GetMenuString(position, text, MF_BYPOSITION);
        EXPECT_EQ(text, item.text);
        const UINT state = menu.GetMenuState(position, MF_BYPOSITION);
        EXPECT_EQ((state & MF_GRAYED) != 0, item.grayed) << position;
        EXPECT_EQ((state & MF_CHECKED) != 0, item.checked) << position;
    }
}

TEST_F(FixedWidthPanes, CaptionTipsAnswerTheOwnTipControlsThreeButtons)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    CFixedWidthPane pane;
    ASSERT_TRUE(pane.Create(L"Tools", frame, CRect{0, 0, 180, 300}, TRUE, 703, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CToolTipCtrl* tip = pane.GetCaptionToolTip();
    ASSERT_NE(tip, nullptr);
    const auto ask = [&pane](HWND from, UINT button) {
        // The structure starts zeroed, so a null text pointer after the call means that nobody
        // answered the request.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = from;
        info.hdr.idFrom = button;
        info.hdr.code = TTN_NEEDTEXTW;
        pane.SendMessage(WM_NOTIFY, button, reinterpret_cast<LPARAM>(&info));
        // The text pointer may refer to the buffer inside the local structure, so the text is
        // copied before the structure goes out of scope.
        return info.lpszText != nullptr ? std::wstring(info.lpszText) : std::wstring(L"(none)");
    };
    EXPECT_EQ(ask(tip->m_hWnd, 1), L"Pane Close");
    EXPECT_EQ(ask(tip->m_hWnd, 2), L"Pane Auto Hide");
    EXPECT_EQ(ask(tip->m_hWnd, 3), L"Pane Menu");
    EXPECT_EQ(ask(tip->m_hWnd, 4), L"(none)");
    // Another control's request for the same numbers is not the caption's.
    EXPECT_NE(ask(frame->m_hWnd, 1), L"Pane Close");
    pane.DestroyWindow();
}

TEST_F(FixedWidthPanes, ThePaneDialogPutsSkinnedControlsOnItsTemplate)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    RecordingPaneDialog pane;
    ASSERT_TRUE(pane.Create(L"Print", frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 704));
    CWnd* dialog = pane.GetDialog();
    frames::RegisterFrameServices();
    EXPECT_TRUE(IsFixedWidthPaneDialog(&pane));
    CFixedWidthPane widthPane;
    EXPECT_FALSE(IsFixedWidthPaneDialog(&widthPane));
    EXPECT_NE(pane.GetStyle() & WS_CLIPSIBLINGS, 0U);

    const auto object = [dialog](UINT id) {
        // The permanent map knows only objects really attached to a window. A lookup that makes
        // temporary wrappers would return an object even where the dialog had attached none.
        return CWnd::FromHandlePermanent(dialog->GetDlgItem(static_cast<int>(id))->m_hWnd);
    };
    EXPECT_NE(dynamic_cast<CButtonEx*>(object(kCheck)), nullptr);
    EXPECT_NE(dynamic_cast<CButtonEx*>(object(kPush)), nullptr);
    EXPECT_NE(dynamic_cast<CEditEx*>(object(kDisabledEdit)), nullptr);
    EXPECT_NE(dynamic_cast<CSpinButtonCtrlEx*>(object(kLeftUpDown)), nullptr);
    EXPECT_NE(dynamic_cast<CSliderCtrlEx*>(object(kTrackbar)), nullptr);
    // The edit that had its own object keeps it and still gets the edit's subclass.
    EXPECT_EQ(object(kEdit), &pane.ownEdit);
    const auto hasSubclass = [dialog](UINT id, const CRuntimeClass* kind) {
        // One window can carry several subclasses, so the whole chain is walked; looking at its
        // head alone could miss the wanted kind.
        for (CSubclassWnd* each = FindSubclassWnd(dialog->GetDlgItem(static_cast<int>(id))->m_hWnd); each != nullptr;
             each = each->GetNextSubclass()) {
            if (each->IsKindOf(kind))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(hasSubclass(kEdit, &CSubclassEdit::kRuntimeClass));
    EXPECT_TRUE(hasSubclass(kLabel, &CSubclassStatic::kRuntimeClass));
    EXPECT_TRUE(hasSubclass(kTree, &CSubclassTreeCtrl::kRuntimeClass));

    // Docked, the minimum and default size add the caption to the template.
    CRect client;
    dialog->GetClientRect(&client);
    EXPECT_EQ(pane.GetTemplateSize(), CSize(client.Width(), client.Height()));
    CSize minimum;
    pane.GetMinSize(minimum);
    EXPECT_EQ(minimum, CSize(client.Width(), client.Height() + pane.GetCaptionHeight()));
    // The layout size and the default size both equal the docked minimum, because the template
    // fixes the pane's size.
    EXPECT_EQ(pane.CalcFixedLayout(FALSE, FALSE), minimum);
    EXPECT_EQ(pane.GetDefaultSize(), minimum);
    EXPECT_FALSE(pane.CanAcceptPane(&pane));

    // The up-downs take a scroll bar's width; each pair keeps its outer edges.
    const int width = GetGlobalData().cxVScroll;
    const CRect leftUpDown = PlaceInDialog(pane, kLeftUpDown);
    const CRect leftBuddy = PlaceInDialog(pane, kLeftBuddy);
    EXPECT_EQ(leftUpDown.Width(), width);
    EXPECT_EQ(leftUpDown.left, pane.before[kLeftUpDown].left);
    EXPECT_EQ(leftBuddy.right, pane.before[kLeftBuddy].right);
    // In this pair the up-down stands on the left. With an old width of 11 and a scroll bar of 17,
    // it grows 6 to the right and the buddy's left edge gives up those 6 pixels.
    EXPECT_EQ(leftBuddy.left, pane.before[kLeftBuddy].left + width - pane.before[kLeftUpDown].Width());
    const CRect rightUpDown = PlaceInDialog(pane, kRightUpDown);
    const CRect rightBuddy = PlaceInDialog(pane, kRightBuddy);
    // The mirrored pair: with the same 11 and 17 the gain is 6, so the up-down's left edge and the
    // buddy's right edge both move 6 to the left. A narrower scroll bar makes the gain negative
    // and widens the buddy.
    const int gained = width - pane.before[kRightUpDown].Width();
    EXPECT_EQ(rightUpDown.Width(), width);
    EXPECT_EQ(rightUpDown.left, pane.before[kRightUpDown].left - gained);
    EXPECT_EQ(rightBuddy.left, pane.before[kRightBuddy].left);
    EXPECT_EQ(rightBuddy.right, pane.before[kRightBuddy].right - gained);

    // Destroying the pane destroys and frees the objects it made.
    ASSERT_FALSE(pane.GetCreatedControls().empty());
    // The handle is saved because the object holding it is freed along with the pane; afterwards
    // only the handle can still be asked about.
    const HWND made = pane.GetCreatedControls().front()->m_hWnd;
    pane.DestroyWindow();
    EXPECT_TRUE(pane.GetCreatedControls().empty());
    EXPECT_FALSE(::IsWindow(made));
}

TEST_F(FixedWidthPanes, ThePaneDialogsControlsStandOnTheBarFace)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    RecordingPaneDialog pane;
    ASSERT_TRUE(pane.Create(L"Print", frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 705));
    CWnd* dialog = pane.GetDialog();
    const auto barFace = static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle());
    // A null brush would make a missing answer look like the expected one.
    ASSERT_NE(barFace, nullptr);
    // The hollow brush paints nothing, so push buttons and group boxes show the surface behind
    // them.
    const HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    struct Row {
        UINT id;
        UINT message;
        HBRUSH expected;
    };
    // Windows sends WM_CTLCOLORSTATIC for disabled and read-only edits too, hence that message in
    // their rows. The tree is asked with WM_CTLCOLOREDIT and must get the window colour, not the
    // bar face.
    const Row rows[] = {
        {kCheck, WM_CTLCOLORSTATIC, barFace},        {kPush, WM_CTLCOLORSTATIC, hollow},
        {kGroup, WM_CTLCOLORSTATIC, hollow},         {kLabel, WM_CTLCOLORSTATIC, barFace},
        {kDisabledEdit, WM_CTLCOLORSTATIC, barFace}, {kReadOnlyEdit, WM_CTLCOLORSTATIC, barFace},
        {kTrackbar, WM_CTLCOLORSTATIC, barFace},     {kTree, WM_CTLCOLOREDIT, GetSysColorBrush(COLOR_WINDOW)},
    };
    CClientDC dc(dialog);
    for (const Row& row : rows) {
        const HWND control = dialog->GetDlgItem(static_cast<int>(row.id))->m_hWnd;
        const auto answer = reinterpret_cast<HBRUSH>(dialog->SendMessage(
            row.message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(control)));
        EXPECT_EQ(answer, row.expected) << row.id;
    }
    // A read-only edit's text takes the control's frame colour, on the bar face.
    const HWND readOnly = dialog->GetDlgItem(static_cast<int>(kReadOnlyEdit))->m_hWnd;
    ::SetBkColor(dc.GetSafeHdc(), RGB(1, 2, 3));
    // The background colour was set to a marker just before, so finding the bar face afterwards
    // proves that this message set it.
    dialog->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                        reinterpret_cast<LPARAM>(readOnly));
    EXPECT_EQ(::GetBkColor(dc.GetSafeHdc()), GetGlobalData().clrBarFace);
    pane.DestroyWindow();
}

TEST_F(FixedWidthPanes, TheBackgroundLeavesOutEditsAndButtonsButNotGroupBoxes)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    RecordingPaneDialog pane;
    ASSERT_TRUE(pane.Create(L"Print", frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 706));
    pane.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(frame->m_hWnd, qvtest::BesideThisProgram("fixed-width-pane-dialog.png"), error))
        << error;
    CWnd* dialog = pane.GetDialog();
    CClientDC dc(dialog);
    CRect client;
    dialog->GetClientRect(&client);
    const HBRUSH marker = CreateSolidBrush(RGB(1, 2, 3));
    // The marker goes over the whole client area first. Wherever it survives the erase below, the
    // background painting left that spot out.
    FillRect(dc.GetSafeHdc(), &client, marker);
    DeleteObject(marker);
    dialog->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    // Pixels are read from the frame's back buffer, so each point in the dialog has to be shifted
    // by the dialog's place in the frame.
    const CRect dialogInFrame = framestest::RectInFrame(dialog->m_hWnd, frame->m_hWnd);
    const auto pixelAt = [&](CPoint point) {
        // If the read fails, the colour stays invalid and the comparison in the caller fails as
        // well.
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(
            frame->m_hWnd, POINT{dialogInFrame.left + point.x, dialogInFrame.top + point.y}, colour));
        return colour;
    };
    const COLORREF face = GetGlobalData().clrBarFace;
    // This point near the corner has to be free of controls in the template, as it stands for the
    // plain dialog surface.
    EXPECT_EQ(pixelAt(CPoint{client.right - 2, client.bottom - 2}), face);
    EXPECT_EQ(pixelAt(PlaceInDialog(pane, kEdit).CenterPoint()), RGB(1, 2, 3));
    EXPECT_EQ(pixelAt(PlaceInDialog(pane, kPush).CenterPoint()), RGB(1, 2, 3));
    // Inside the group box the surface is erased.
    EXPECT_EQ(pixelAt(PlaceInDialog(pane, kGroup).CenterPoint()), face);
    pane.DestroyWindow();
}

TEST_F(FixedWidthPanes, AScalingCaptionFrameIsMadeByNameUnderItsOwnClass)
{
    const CRuntimeClass* made = CPaneFrameWnd::FrameClassFromName("CScalingCaptionSizePaneFrameWnd");
    ASSERT_EQ(made, &CScalingCaptionSizePaneFrameWnd::kRuntimeClass);
    EXPECT_EQ(CPaneFrameWnd::FrameClassFromName("CFixedSizePaneFrameWnd"), &CFixedSizePaneFrameWnd::kRuntimeClass);
    EXPECT_NE(CPaneFrameWnd::FrameClassFromName("CGenericPaneFrameWnd"), nullptr);
    CScalingCaptionSizePaneFrameWnd frame;
    // No window is created. The structure starts zeroed, so the class name compared below can only
    // have come from PreCreateWindow.
    CREATESTRUCTW create{};
    EXPECT_TRUE(frame.PreCreateWindow(create));
    ASSERT_FALSE(frame.GetWindowClassName().empty());
    EXPECT_EQ(std::wstring(create.lpszClass), frame.GetWindowClassName());
}

TEST_F(FixedWidthPanes, ALookChangeRepaintsThePaneDialogOnce)
{
    CWnd* frame = Frame();
    ASSERT_NE(frame, nullptr);
    RecordingPaneDialog pane;
    ASSERT_TRUE(pane.Create(L"Print", frame, TRUE, kPaneTemplate, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 707));
    // Paints still pending from creation are worked off first, so they cannot be counted as the
    // answer to the look change.
    qvtest::DrainQueue();
    const int before = pane.paints;
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged);
    // The count has risen before the queue is drained, so the repaint happens within Send. The
    // second check, after draining, shows that no further paint was left waiting.
    EXPECT_EQ(pane.paints, before + 1);
    qvtest::DrainQueue();
    EXPECT_EQ(pane.paints, before + 1);
    pane.DestroyWindow();
}

TEST_F(FixedWidthPanes, TheScaledCaptionInksWithinItsHeightAndNotUnderTheUpdateLock)
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(Frame());
    ASSERT_NE(frame, nullptr);
    auto* floating = new CScalingCaptionSizePaneFrameWnd;
    // The frame deletes itself once its window is destroyed. It therefore has to come from the
    // heap, must not be deleted here, and the pointer is dead after DestroyWindow.
    floating->m_bAutoDelete = TRUE;
    ASSERT_TRUE(floating->CreateEx(0, L"WWWW", WS_POPUP | WS_VISIBLE, CRect{100, 100, 400, 300}, frame));
    const CRect caption = floating->GetCaptionRect();
    ASSERT_GT(caption.Height(), 4);
    const HWND window = floating->m_hWnd;
    const auto inkedRows = [&]() {
        // Rows of the caption holding a pixel other than its fill at the left of the text.
        COLORREF fill = CLR_INVALID;
        // The sample sits one pixel inside the caption's corner, ahead of the text, and the scan
        // begins three columns further on. This relies on the caption having one even fill.
        EXPECT_TRUE(platform::ReadBackBufferPixel(window, POINT{caption.left + 1, caption.top + 1}, fill));
        std::vector<int> rows;
        for (int y = caption.top; y < caption.bottom; ++y) {
            for (int x = caption.left + 4; x < caption.left + 80; ++x) {
                COLORREF colour = CLR_INVALID;
                if (platform::ReadBackBufferPixel(window, POINT{x, y}, colour) && colour != fill) {
                    // Leaving the inner loop at the first hit records a row once at most. Rows are
                    // scanned downwards, so the first and last entries are the top and bottom of
                    // the ink.
                    rows.push_back(y);
                    break;
                }
            }
        }
        return rows;
    };
    // A region argument of 1 asks for the whole non-client area, and sending the message paints it
    // before the pixels are read.
    floating->SendMessage(WM_NCPAINT, 1, 0);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(window, qvtest::BesideThisProgram("scaled-caption-frame.png"), error))
        << error;
    const std::vector<int> rows = inkedRows();
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), caption.top + 1);
    // The rectangle's bottom is exclusive, so one blank row remains below the ink. For a caption
    // from 0 to 20 the ink must lie in rows 1 to 18 and span more than 10 of them.
    EXPECT_LE(rows.back(), caption.bottom - 2);
    // The text grows with the caption: it spans more than half of it.
    EXPECT_GT(rows.back() - rows.front() + 1, caption.Height() / 2);

    // Under the update lock nothing is painted: a caption blanked by hand stays blank.
    CDockingManager* manager = frame->GetDockingManager();
    ASSERT_NE(manager, nullptr);
    {
        // A window DC is needed because the caption lies outside the client area. The block
        // releases it before the frame is asked to paint.
        CWindowDC dc(floating);
        const HBRUSH blank = CreateSolidBrush(RGB(1, 2, 3));
        FillRect(dc.GetSafeHdc(), &caption, blank);
        DeleteObject(blank);
    }
    // The lock spans just the paint request and is lifted again at once. The pixel is read after
    // that, so lifting it must not repaint the caption either.
    manager->LockUpdate(TRUE);
    floating->SendMessage(WM_NCPAINT, 1, 0);
    manager->LockUpdate(FALSE);
    COLORREF colour = CLR_INVALID;
    EXPECT_TRUE(platform::ReadBackBufferPixel(window, caption.CenterPoint(), colour));
    EXPECT_EQ(colour, RGB(1, 2, 3));
    floating->DestroyWindow();
    qvtest::DrainQueue();
}

}
