// The choice button: how it opens its list and reports like a combo box, its item operations and
// keys, the fit tip, the popup refusing to open over another chain, its items towards
// accessibility clients, and the numbered entries of its popup.
#include "ui/controls/CChoiceButton.h"

#include "platform/access/Accessible.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "tests/AccessibleChild.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/controls/ButtonExTestSupport.h"
#include "ui/UiStartup.h"
#include "ui/controls/CChoicePopupMenu.h"
#include "ui/controls/CChoicePopupMenuButton.h"
#include "ui/controls/CStaticToolTipCtrl.h"
#include "ui/menus/CQuenryPopupMenuBar.h"
#include "ui/menus/MenuPayloadTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace choicebuttontests {

using buttontest::Count;
using buttontest::Log;

// The control's identifier in the dialog, and the key under which Count looks up the notifications
// the parent heard from it.
constexpr WORD kChoice = 1201;

// Puts one choice button with three items on a dialog and gives it the focus. The tests drive it
// with the mouse, keys, messages or accessibility calls, and judge it by its selection, its window
// text and the notifications collected in Log().
class ChoiceButtonTest : public buttontest::ButtonExTest {
protected:
    void SetUp() override
    {
        ButtonExTest::SetUp();
        RegisterUserInterface();
        // The dialog box unit of the shell font at 8 points is 6 x 13 pixels wide and high / 4 x 8.
        Dialog(buttontest::Template().Add(buttontest::ButtonItem(kChoice, BS_PUSHBUTTON, 10, 10, 80, 14, L"")), {});
        // m_buttons takes over ownership and m_choice is a plain pointer to the same object, good
        // for as long as m_buttons holds it. The object is attached to the dialog's control first,
        // so a failed attachment stops here.
        auto owned = std::make_unique<CChoiceButton>();
        m_choice = owned.get();
        ASSERT_TRUE(m_choice->SubclassDlgItem(kChoice, CWnd::FromHandle(m_dialog)));
        m_buttons.push_back(std::move(owned));
        // The caption stands on the face while nothing is selected, which is the state every test
        // starts in.
        m_choice->SetCaption(L"(none)");
        for (const wchar_t* text : {L"Alpha", L"Beta", L"Gamma"})
            m_choice->AddString(text);
        ::SetFocus(m_choice->GetSafeHwnd());
        UpdateWindow(m_dialog);
        Pump();
        // Focus and first painting may already have sent notifications; the log is emptied last so
        // that a test counts its own alone.
        Log().clear();
    }
    void TearDown() override
    {
        // Popups are closed before the base fixture takes the dialog away, so a test that failed
        // with one open leaves none for the next.
        qvtest::CloseOpenPopups();
        ButtonExTest::TearDown();
    }

    std::wstring FaceText() const
    {
        // The window text, which the button keeps in step with its selection; what is really
        // painted is checked with InkedColumns.
        std::wstring text;
        m_choice->GetWindowText(text);
        return text;
    }
    HWND Hwnd() const { return m_choice->GetSafeHwnd(); }

    CChoiceButton* m_choice = nullptr;
};

// --- Opening and reporting ---------------------------------------------------------------------------

TEST_F(ChoiceButtonTest, EveryWayOfPressingOpensTheListAndClosingWithoutChoiceReportsOnlyTheOpening)
{
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    // Three routes to the same press: the mouse, the keyboard and the message other code sends.
    // All of them must end in the opening of the list.
    const Case cases[] = {
        {"click", [this] { Click(Hwnd(), buttontest::ButtonExTest::Centre(Hwnd())); }},
        {"space", [this] { PressKey(VK_SPACE, L" "); }},
        {"BM_CLICK", [this] { SendMessageW(Hwnd(), BM_CLICK, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log().clear();
        // A selection is made before each press so that the check after Esc can tell "kept" from
        // "none".
        m_choice->SetCurSel(1);
        ::SetFocus(Hwnd());
        bool opened = false;
        // The script is ready before the press, because the list waits for input once it is open
        // and the injected Esc is what ends that wait.
        qvtest::MenuScript script({[&](HWND) {
            opened = CMFCPopupMenu::GetActiveMenu() != nullptr;
            qvtest::InjectKey(VK_ESCAPE);
        }});
        c.press();
        Pump();
        EXPECT_TRUE(opened);
        // The parent hears what a combo box would send: CBN_DROPDOWN for the opening, no
        // CBN_SELCHANGE without a choice, and no BN_CLICKED although the control is a button.
        EXPECT_EQ(Count(kChoice, CBN_DROPDOWN), 1);
        EXPECT_EQ(Count(kChoice, CBN_SELCHANGE), 0);
        EXPECT_EQ(Count(kChoice, BN_CLICKED), 0);
        EXPECT_EQ(m_choice->GetCurSel(), 1);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    }
}

TEST_F(ChoiceButtonTest, PickingAnItemWithTheKeysSelectsItAndReportsTheChange)
{
    // Nothing selected: the first Down highlights the first entry.
    qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); }, [](HWND) { qvtest::InjectKey(VK_RETURN); }});
    // The script's two steps run one after the other, each when the popup waits for input: Down
    // highlights item 0 and Enter takes it, so the selection goes from -1 to 0 with one
    // CBN_SELCHANGE.
    SendMessageW(Hwnd(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(m_choice->GetCurSel(), 0);
    EXPECT_EQ(FaceText(), L"Alpha");
    EXPECT_EQ(Count(kChoice, CBN_DROPDOWN), 1);
    EXPECT_EQ(Count(kChoice, CBN_SELCHANGE), 1);
    EXPECT_EQ(Count(kChoice, BN_CLICKED), 0);
    // The popup's entries went with it.
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u);
}

TEST_F(ChoiceButtonTest, ClickingAnEntryPicksThatEntry)
{
    int highlighted = -1;
    qvtest::MenuScript script({[&](HWND) {
        CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetMenuBar()->GetCount(), 3);
        // The cast succeeds only if the popup was filled with the program's own entry class, which
        // takes the registration in SetUp; a plain menu button would give null.
        auto* entry = dynamic_cast<CChoicePopupMenuButton*>(popup->GetMenuBar()->GetButton(2));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_strText, L"Gamma");
        highlighted = entry->GetItemIndex();
        // The entries fix the popup's width and, the menu having no fonts of its own, the rows
        // to the interface text height and 2 pixels.
        auto* bar = dynamic_cast<CQuenryPopupMenuBar*>(popup->GetMenuBar());
        ASSERT_NE(bar, nullptr);
        // Cut to whole pixels after scaling: at a scale of 1.5 the width is 450. The 2 pixels of
        // the row height are scaled and cut by themselves, so at 1.25 they stay 2.
        EXPECT_EQ(bar->GetPopupMenuWidth(), static_cast<int>(300 * GetGlobalData().GetInterfaceScale()));
        EXPECT_EQ(bar->m_nRowHeight,
                  GetGlobalData().GetTextHeight() + static_cast<int>(2 * GetGlobalData().GetInterfaceScale()));
        qvtest::InjectClick(qvtest::ItemCentreOf(popup, 2));
    }});
    SendMessageW(Hwnd(), BM_CLICK, 0, 0);
    Pump();
    // The entry carries the item's index, and the same index must arrive as the button's
    // selection.
    EXPECT_EQ(highlighted, 2);
    EXPECT_EQ(m_choice->GetCurSel(), 2);
    EXPECT_EQ(FaceText(), L"Gamma");
    EXPECT_EQ(Count(kChoice, CBN_SELCHANGE), 1);
}

TEST_F(ChoiceButtonTest, AnEmptyButtonReportsTheOpeningAndShowsNothing)
{
    m_choice->ResetContent();
    bool opened = false;
    // The step runs when a popup waits for input, so the flag staying false shows that none came
    // up. The parent is told of the opening all the same.
    qvtest::MenuScript script({[&](HWND) { opened = true; }});
    SendMessageW(Hwnd(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(opened);
    EXPECT_EQ(Count(kChoice, CBN_DROPDOWN), 1);
    EXPECT_EQ(Count(kChoice, CBN_SELCHANGE), 0);
}

// --- Items and keys -------------------------------------------------------------------------------------

TEST_F(ChoiceButtonTest, ItemOperationsAndKeysAnswerAsAComboBoxWould)
{
    // `selection` is set up silently before `act`; `changes` counts what the parent heard because
    // of `act` alone.
    struct Case {
        const char* name;
        int selection; // before
        std::function<void()> act;
        int expected; // the selection after
        const wchar_t* face;
        int changes; // CBN_SELCHANGE heard
    };
    // A key that moves the selection is reported once, while the same change made by a call is
    // silent, as with a combo box. The keys stop at both ends. With nothing selected, Down takes
    // the first item and Up leaves it so. An index or data value that matches no item clears the
    // selection, and deleting the selected item brings the caption back.
    const Case cases[] = {
        {"index 5 of three", 1, [this] { EXPECT_EQ(m_choice->SetCurSel(5), -1); }, -1, L"(none)", 0},
        {"up on the first", 0, [this] { PressKey(VK_UP); }, 0, L"Alpha", 0},
        {"down on the last", 2, [this] { PressKey(VK_DOWN); }, 2, L"Gamma", 0},
        {"down with none", -1, [this] { PressKey(VK_DOWN); }, 0, L"Alpha", 1},
        {"up with none", -1, [this] { PressKey(VK_UP); }, -1, L"(none)", 0},
        {"down in the middle", 1, [this] { PressKey(VK_DOWN); }, 2, L"Gamma", 1},
        {"delete the selected", 1, [this] { EXPECT_TRUE(m_choice->DeleteString(1)); }, -1, L"(none)", 0},
        // Kept as it always was: the index stays and now names the item after, the face the old text.
        {"delete before the selected", 1, [this] { EXPECT_TRUE(m_choice->DeleteString(0)); }, 1, L"Beta", 0},
        {"delete outside", 1, [this] { EXPECT_FALSE(m_choice->DeleteString(3)); }, 1, L"Beta", 0},
        {"select a string", -1, [this] { EXPECT_EQ(m_choice->SelectString(-1, L"Gamma"), 2); }, 2, L"Gamma", 0},
        {"select unknown data", 1, [this] { m_choice->SelectItemData(77); }, -1, L"(none)", 0},
        {"rename the selected", 2, [this] { EXPECT_TRUE(m_choice->SetItemText(2, L"Delta")); }, 2, L"Delta", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases delete or rename items, so each one starts again from the same three.
        m_choice->ResetContent();
        for (const wchar_t* text : {L"Alpha", L"Beta", L"Gamma"})
            m_choice->AddString(text);
        m_choice->SetCurSel(c.selection);
        ::SetFocus(Hwnd());
        Pump();
        // Emptied after the selection and the focus are set, so that only what `act` causes is
        // counted.
        Log().clear();
        c.act();
        EXPECT_EQ(m_choice->GetCurSel(), c.expected);
        EXPECT_EQ(FaceText(), c.face);
        EXPECT_EQ(Count(kChoice, CBN_SELCHANGE), c.changes);
        EXPECT_EQ(Count(kChoice, BN_CLICKED), 0);
    }
}

TEST_F(ChoiceButtonTest, FindingAnExactStringStartsAfterTheStartAndDoesNotWrap)
{
    // The data marks Beta, so that the inserts below can show it moving along with its item.
    m_choice->SetItemData(1, 42);
    EXPECT_EQ(m_choice->FindStringExact(-1, L"Beta"), 1);
    // The search begins at the item after the start: from 0 it finds Beta at 1, while from 1 it
    // begins at 2 and finds nothing. A start of -1 covers all items. Case counts, so "beta" is not
    // found.
    EXPECT_EQ(m_choice->FindStringExact(0, L"Beta"), 1);
    EXPECT_EQ(m_choice->FindStringExact(2, L"Beta"), -1);
    EXPECT_EQ(m_choice->FindStringExact(1, L"Beta"), -1);
    EXPECT_EQ(m_choice->FindStringExact(-1, L"beta"), -1);
    // A negative index appends, giving 3 as the fourth item. The insert at 0 then moves every item
    // up by one, and Beta with its 42 goes from 1 to 2.
    EXPECT_EQ(m_choice->InsertString(-3, L"Last"), 3);
    EXPECT_EQ(m_choice->InsertString(0, L"First"), 0);
    EXPECT_EQ(m_choice->GetLBText(2), L"Beta");
    EXPECT_EQ(m_choice->GetItemData(2), 42u);
    // An index outside the items answers 0 and an empty text, so a caller cannot tell that 0 from
    // an item whose data is 0.
    EXPECT_EQ(m_choice->GetItemData(9), 0u);
    EXPECT_EQ(m_choice->GetLBText(-1), L"");
    m_choice->SelectItemData(42);
    EXPECT_EQ(m_choice->GetCurSel(), 2);
}

TEST_F(ChoiceButtonTest, TheWindowStyleIsForcedToALeftAlignedPushButton)
{
    // SetUp asked for a BS_PUSHBUTTON control, so the bits checked here must have been put on when
    // the button object was attached.
    const DWORD style = m_choice->GetStyle();
    EXPECT_NE(style & BS_PUSHLIKE, 0u);
    // BS_CENTER is BS_LEFT and BS_RIGHT together and BS_VCENTER is BS_TOP and BS_BOTTOM together.
    // Each therefore serves as the mask for its direction and has to be compared, not just tested
    // for a set bit.
    EXPECT_EQ(style & BS_CENTER, static_cast<DWORD>(BS_LEFT));
    EXPECT_EQ(style & BS_VCENTER, static_cast<DWORD>(BS_VCENTER));
    EXPECT_NE(style & BS_LEFTTEXT, 0u);
    EXPECT_EQ(style & BS_MULTILINE, 0u);
    // With DLGC_WANTARROWS the dialog passes Up and Down to the button instead of moving the
    // focus, which the selection by keys depends on. Equality also rules out any further code,
    // such as the one for a default button.
    EXPECT_EQ(SendMessageW(Hwnd(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ChoiceButtonTest, TheFitTipShowsOnlyWhileTheFaceCutsTheText)
{
    m_choice->SetItemText(0, L"A short one");
    m_choice->SetItemText(1, L"A text far too long to fit on the face of this button");
    // Items 0 and 1 are one text that fits and one that does not, so changing the selection is
    // enough to switch between the two cases.
    m_choice->SetFitTooltip(true);
    m_choice->SetCurSel(0);
    m_choice->RedrawWindow();
    Pump();
    // The tip is made or dropped on a mouse move, so every round redraws, pumps and then moves.
    // The x coordinate grows by one each time, from 5 to 8, to make each a move to a new point.
    MouseMove(Hwnd(), POINT{5, 5});
    EXPECT_EQ(m_choice->GetFitTooltipCtrl(), nullptr);

    m_choice->SetCurSel(1);
    m_choice->RedrawWindow();
    Pump();
    MouseMove(Hwnd(), POINT{6, 5});
    ASSERT_NE(m_choice->GetFitTooltipCtrl(), nullptr);
    std::wstring shown;
    m_choice->GetFitTooltipCtrl()->GetText(shown, m_choice, CChoiceButton::kFitToolTipId);
    // The tip shows the selected item's whole text, not the part that fits.
    EXPECT_EQ(shown, m_choice->GetLBText(1));

    // Wide enough: gone on the next move; narrowed again: back on the next move.
    m_choice->SetWindowPos(nullptr, 0, 0, 900, 24, SWP_NOMOVE | SWP_NOZORDER);
    m_choice->RedrawWindow();
    Pump();
    MouseMove(Hwnd(), POINT{7, 5});
    EXPECT_EQ(m_choice->GetFitTooltipCtrl(), nullptr);
    // At 80 pixels the text is cut again, though the selection has not changed: the width of the
    // face decides as well.
    m_choice->SetWindowPos(nullptr, 0, 0, 80, 24, SWP_NOMOVE | SWP_NOZORDER);
    m_choice->RedrawWindow();
    Pump();
    MouseMove(Hwnd(), POINT{8, 5});
    EXPECT_NE(m_choice->GetFitTooltipCtrl(), nullptr);
}

// The leftmost and rightmost columns of the button's client area holding dark text ink; -1 for none.
std::pair<int, int> InkedColumns(HWND top, HWND window, mfctest::SurfaceDC* copy)
{
    RECT client{};
    GetClientRect(window, &client);
    int left = -1;
    int right = -1;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = uitest::ClientPixel(top, window, POINT{x, y});
            // The copy is optional and is filled before the frame is skipped, so a saved picture
            // shows the whole face.
            if (copy != nullptr)
                ::SetPixel(copy->surface.Dc(), x, y, pixel);
            // Dark ink inside the frame; the frame itself stays out of the two outer columns.
            if (x < 2 || y < 2 || x >= client.right - 2 || y >= client.bottom - 2)
                continue;
            // All three channels have to be dark, which keeps out coloured or light drawing such
            // as a highlight.
            if (GetRValue(pixel) < 90 && GetGValue(pixel) < 90 && GetBValue(pixel) < 90) {
                // The start value -1 would win every minimum, so the first hit is taken as it is.
                // For the maximum -1 is a fitting start and needs no such case.
                left = left == -1 ? x : std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

TEST_F(ChoiceButtonTest, TheFaceShowsTheSelectedTextFromTheLeftAndTheCaptionWithoutSelection)
{
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    m_choice->SetCurSel(1);
    uitest::PaintWhole(m_dialog);
    mfctest::SurfaceDC copy(client.right, client.bottom);
    // Reads the pixels that PaintWhole has just produced, so the painting has to come first.
    const auto [left, right] = InkedColumns(m_dialog, Hwnd(), &copy);
    mfctest::SaveWhenAsked(copy, "choice-face.png");
    // The text starts within a few pixels of the edge and keeps clear of the arrow at the right.
    EXPECT_GE(left, 3);
    EXPECT_LT(left, 12);
    // "Beta" is short enough to end in the left half. The scan runs over the whole face, so this
    // also demands that nothing in the right half, the arrow included, is dark in all three
    // channels.
    EXPECT_LT(right, client.right / 2);

    m_choice->SetCurSel(-1);
    EXPECT_EQ(FaceText(), L"(none)");
    // A new caption shows at once while nothing is selected. With item 0 selected it is stored
    // without touching the face, which keeps "Alpha".
    m_choice->SetCaption(L"Nothing chosen");
    EXPECT_EQ(FaceText(), L"Nothing chosen");
    m_choice->SetCurSel(0);
    m_choice->SetCaption(L"Other");
    EXPECT_EQ(FaceText(), L"Alpha");
}

TEST_F(ChoiceButtonTest, ItemTipsFollowTheSelectionOnceTheFirstIsSet)
{
    m_choice->SetCurSel(1);
    // The tooltip control does not exist until an item is given a tip; having a selection does not
    // create it.
    EXPECT_EQ(m_choice->GetToolTip(), nullptr);
    m_choice->SetItemTooltip(1, L"Tip of beta");
    m_choice->SetItemTooltip(2, L"Tip of gamma");
    ASSERT_NE(m_choice->GetToolTip(), nullptr);
    std::wstring tip;
    m_choice->GetToolTip()->GetText(tip, m_choice);
    // The tip set for the item already selected takes effect at once, without selecting it again.
    EXPECT_EQ(tip, L"Tip of beta");
    m_choice->SetCurSel(2);
    m_choice->GetToolTip()->GetText(tip, m_choice);
    EXPECT_EQ(tip, L"Tip of gamma");
    // An index outside the items is ignored: no item is made for it, and GetItem answers null.
    m_choice->SetItemTooltip(7, L"Nowhere");
    EXPECT_EQ(m_choice->GetItem(7), nullptr);
}

TEST_F(ChoiceButtonTest, TheTextTipShowsTheWholeWindowTextOnlyWhereTheFaceCutsIt)
{
    m_choice->SetFitTooltip(true);
    m_choice->SetTextTooltip(true);
    // The two kinds of tip exclude each other, and switching the text tip on switches the fit tip
    // off.
    EXPECT_FALSE(m_choice->GetFitTooltip());
    uitest::PaintWhole(m_dialog);
    // A text the face shows whole makes no tip.
    m_choice->SetWindowText(L"Ab");
    EXPECT_EQ(m_choice->GetToolTip(), nullptr);
    const std::wstring longText = L"A text far too long to fit on the face of this button";
    // Unlike the fit tip, this one is there right after the text is set, with no mouse move in
    // between.
    m_choice->SetWindowText(longText.c_str());
    ASSERT_NE(m_choice->GetToolTip(), nullptr);
    std::wstring tip;
    m_choice->GetToolTip()->GetText(tip, m_choice);
    EXPECT_EQ(tip, longText);
}

// --- The popup -------------------------------------------------------------------------------------------

TEST_F(ChoiceButtonTest, ThePopupShowsNothingWhileAnotherChainIsOpenAndAnswersThePreset)
{
    CMenu other;
    other.CreatePopupMenu();
    other.AppendMenu(MF_STRING, 34001, L"Other");
    CContextMenuManager manager;
    // Opens a popup of a different kind first, so that a menu chain is active when Show is called
    // below.
    ASSERT_TRUE(manager.ShowPopupMenu(other, 300, 300, CWnd::FromHandle(m_dialog), TRUE));
    qvtest::PumpWithPopups();
    CMFCPopupMenu* open = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(open, nullptr);
    // The open menu may have entries of its own, so the count is compared with this one and not
    // with zero.
    const std::size_t entries = menus::MenuPayloadTable::Count();

    CChoicePopupMenu menu;
    menu.AddItem(L"One", 0, -1);
    menu.AddItem(L"Two", 0, -1);
    menu.SetCurSel(1);
    // Nothing is shown, yet the answer is the preset index 1 and not -1: a caller that stores the
    // result keeps its selection. The open popup stays the active one, and no entries are left
    // registered.
    EXPECT_EQ(menu.Show(20, 20, m_choice, 50, false, CRect()), 1);
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), open);
    EXPECT_EQ(menus::MenuPayloadTable::Count(), entries);
    // The chain is closed and pumped out while `other` and `manager` still exist.
    open->CloseMenu(TRUE);
    qvtest::PumpWithPopups();
}

TEST_F(ChoiceButtonTest, PresetsOutsideTheItemsAreStoredAsNone)
{
    CChoicePopupMenu menu;
    // Adding returns the new item's index, so the two calls give 0 and 1.
    EXPECT_EQ(menu.AddItem(L"One", 5, 3), 0);
    EXPECT_EQ(menu.AddColoredItem(L"Red", RGB(255, 0, 0), true, 6), 1);
    // With two items the index 2 is one too high and is stored as -1; 1 is the last one accepted.
    EXPECT_EQ(menu.SetCurSel(2), -1);
    EXPECT_EQ(menu.SetCurSel(1), 1);
    COLORREF color = 0;
    EXPECT_TRUE(menu.GetItemColor(1, color));
    EXPECT_EQ(color, RGB(255, 0, 0));
    // The answer is false both for an item added without a colour and for an index outside the
    // items.
    EXPECT_FALSE(menu.GetItemColor(0, color));
    EXPECT_FALSE(menu.GetItemColor(4, color));
    EXPECT_EQ(menu.GetItemPicture(0), 3);
    EXPECT_EQ(menu.GetItemPicture(4), -1);
    EXPECT_EQ(menu.GetItemData(1), 6u);
    EXPECT_FALSE(menu.SetItemData(2, 1));
    EXPECT_EQ(menu.GetItemText(2), L"");
    // No entry with a picture the pool holds: no picture column.
    CChoicePopupMenu plain;
    // A picture index of -1 means no picture, so such a menu reserves no room for a column even
    // when asked with a height of 20.
    plain.AddItem(L"Text only", 0, -1);
    EXPECT_EQ(plain.GetPictureWidth(20), 0);
    // Without items Show answers at once.
    CChoicePopupMenu empty;
    EXPECT_EQ(empty.Show(0, 0, m_choice, 10, false, CRect()), -1);
    // The minimum width given to Show is kept although Show returned early with -1.
    EXPECT_EQ(empty.GetMinWidth(), 10);
}

// --- Numbered entries ---------------------------------------------------------------------------------------

TEST_F(ChoiceButtonTest, AnEntryFindsItsMenuOnlyThroughANumberTheMenuRegistered)
{
    CChoicePopupMenu menu;
    menu.AddItem(L"One", 0, -1);
    menu.AddItem(L"Two", 0, -1);
    menu.SetCurSel(1);
    CMenu built;
    // Building registers the menu under a number and writes that number and the item's index into
    // each entry's text. That text is the entry's one link back to the menu.
    ASSERT_TRUE(menu.BuildMenu(built));
    ASSERT_EQ(built.GetMenuItemCount(), 2);
    EXPECT_EQ(built.GetMenuItemID(1), CChoicePopupMenu::kFirstCommand + 1);
    // The preset item carries the check mark, and the commands count up from kFirstCommand by
    // index.
    EXPECT_NE(built.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(built.GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, 0u);
    const std::wstring text = CMFCToolBarMenuButton::MenuItemText(built, 1);
    const std::wstring marker(CChoicePopupMenu::kChoiceMenuName);
    ASSERT_EQ(text.rfind(marker, 0), 0u);
    // Takes out the digits between the marker and the colon; putting marker, number and ":1"
    // together again then proves that the text holds nothing else. The cases below reuse this
    // number.
    const std::wstring number = text.substr(marker.size(), text.find(L':') - marker.size());
    EXPECT_EQ(text, marker + number + L":1");

    struct Case {
        const char* name;
        std::wstring text;
        bool found;
        int index;
        const wchar_t* shown;
    };
    // Both numbers must be read whole and in range. A trailing letter, a missing digit or a value
    // too large makes the entry find nothing, rather than the item a cut value would name:
    // 18446744073709551617 is 2^64 + 1 and would come out as 1. Text before the marker does not
    // matter.
    const Case cases[] = {
        {"registered", text, true, 1, L"Two"},
        {"registered, another index", marker + number + L":0", true, 0, L"One"},
        {"an index outside the items", marker + number + L":7", false, -1, L""},
        {"a malformed index", marker + number + L":1x", false, -1, L""},
        // 2^32 + 1: cut to an int it would name item 1.
        {"an index past the int range", marker + number + L":4294967297", false, -1, L""},
        {"an index past any number", marker + number + L":99999999999999999999999", false, -1, L""},
        {"an unknown number", marker + L"987654321:0", false, -1, L""},
        {"a malformed number", marker + L"12ab:0", false, -1, L""},
        {"a number above 2^32", marker + L"18446744073709551617:0", false, -1, L""},
        {"no number", marker + L":0", false, -1, L""},
        {"a label before the marker", L"label " + text, true, 1, L"Two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMFCToolBarMenuButton source(CChoicePopupMenu::kFirstCommand, nullptr, -1, c.text.c_str());
        CChoicePopupMenuButton entry;
        // CopyFrom is where the text is read. The entry then shows the item's own text, or an
        // empty one when no menu was found, so the marker never reaches the screen.
        entry.CopyFrom(source);
        EXPECT_EQ(entry.GetMenu() != nullptr, c.found);
        EXPECT_EQ(entry.GetItemIndex(), c.index);
        EXPECT_EQ(entry.m_strText, c.shown);
        // Only a found entry changes the menu's choice.
        EXPECT_TRUE(entry.OnBeforeSendCommand());
        EXPECT_EQ(menu.GetCurSel(), c.found ? c.index : menu.GetCurSel());
    }
    built.DestroyMenu();
    // No popup was shown that could take its entries out of the table, so they are dropped by
    // hand; tests that expect a count of 0 would otherwise find them.
    menus::MenuPayloadTable::DropAll();
}

// --- Entries -------------------------------------------------------------------------------------------------

// The entries of `menu` as the popup bar makes them from the menu's texts.
std::vector<std::unique_ptr<CChoicePopupMenuButton>> EntriesOf(CChoicePopupMenu& menu, CMenu& built)
{
    // The entries refer back to `menu`, so it must outlive them. `built` belongs to the caller,
    // who destroys it and empties the payload table afterwards.
    std::vector<std::unique_ptr<CChoicePopupMenuButton>> entries;
    EXPECT_TRUE(menu.BuildMenu(built));
    for (UINT i = 0; i < built.GetMenuItemCount(); ++i) {
        const std::wstring text = CMFCToolBarMenuButton::MenuItemText(built, static_cast<int>(i));
        // A plain menu button with the built text stands between menu and entry, so the link is
        // made through CopyFrom as for a real popup.
        CMFCToolBarMenuButton source(built.GetMenuItemID(static_cast<int>(i)), nullptr, -1, text.c_str());
        auto entry = std::make_unique<CChoicePopupMenuButton>();
        entry->CopyFrom(source);
        entries.push_back(std::move(entry));
    }
    return entries;
}

TEST_F(ChoiceButtonTest, AnEntryIsAsWideAsTheMenuAsksAndAHighlightedOneIsFramedInTheChoiceLook)
{
    CChoicePopupMenu menu;
    // Show stores the minimum width even when it has nothing to show.
    EXPECT_EQ(menu.Show(0, 0, m_choice, 200, false, CRect()), -1);
    menu.AddItem(L"Alpha", 0, -1);
    menu.AddItem(L"Beta", 0, -1);
    CMenu built;
    const auto entries = EntriesOf(menu, built);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1]->m_strText, L"Beta");

    mfctest::SurfaceDC target(200, 40);
    // The menu's minimum width of 200 wins over the 20 offered, and the height must exceed the 10
    // offered.
    const CSize size = entries[0]->OnCalculateSize(&target.dc, CSize(20, 10), TRUE);
    EXPECT_EQ(size.cx, 200);
    EXPECT_GT(size.cy, 10);
    const CRect first(0, 0, 200, 20);
    const CRect second(0, 20, 200, 40);
    // The last argument is the highlight: off for the first entry and on for the second, in two
    // rows of 20 pixels that touch at y = 20.
    entries[0]->OnDraw(&target.dc, first, nullptr, TRUE, FALSE, FALSE);
    entries[1]->OnDraw(&target.dc, second, nullptr, TRUE, FALSE, TRUE);
    mfctest::SaveWhenAsked(target, "choice-entries.png");

    // The blue highlight: an outline round a light fill, over the whole highlighted entry only.
    target.ExpectProbes({{199, 30, RGB(0, 120, 215)},
                         {0, 30, RGB(0, 120, 215)},
                         {198, 30, RGB(204, 232, 255)},
                         {100, 21, RGB(204, 232, 255)},
                         {198, 10, mfctest::kWhite},
                         {0, 10, mfctest::kWhite}});
    // Both texts in black, starting 3 pixels in.
    for (const CRect& entry : {first, second}) {
        int inked = 0;
        // The first and last line of each entry are left out because the outline runs there. Its
        // left edge at x = 0 is not counted as ink either, since its green of 120 and blue of 215
        // are above the limit of 100.
        for (int y = entry.top + 1; y < entry.bottom - 1; ++y) {
            for (int x = 0; x < 60; ++x) {
                const COLORREF pixel = target.surface.At(x, y);
                if (GetRValue(pixel) < 100 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100) {
                    ++inked;
                    EXPECT_GE(x, 3);
                }
            }
        }
        // Guards the position check above, which would hold just as well if no text had been
        // drawn.
        EXPECT_GT(inked, 10);
    }
    built.DestroyMenu();
    menus::MenuPayloadTable::DropAll();
}

// --- Accessibility ----------------------------------------------------------------------------------------------

using qvtest::Child;

TEST_F(ChoiceButtonTest, ClientsSeeTheButtonAndItsItemsAsListItems)
{
    // Clients count children from 1 and use 0 for the button itself, so the selected index 1 is
    // child 2 below.
    m_choice->SetCurSel(1);
    LONG count = 0;
    ASSERT_EQ(m_choice->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);

    VARIANT role;
    ASSERT_EQ(m_choice->get_accRole(Child(0), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_BUTTONDROPDOWN);
    for (LONG id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        ASSERT_EQ(m_choice->get_accRole(Child(id), &role), S_OK);
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_LISTITEM);
        VARIANT state;
        ASSERT_EQ(m_choice->get_accState(Child(id), &state), S_OK);
        EXPECT_NE(state.lVal & STATE_SYSTEM_SELECTABLE, 0);
        EXPECT_NE(state.lVal & STATE_SYSTEM_FOCUSABLE, 0);
        EXPECT_EQ((state.lVal & STATE_SYSTEM_SELECTED) != 0, id == 2);
        BSTR name = nullptr;
        ASSERT_EQ(m_choice->get_accName(Child(id), &name), S_OK);
        EXPECT_EQ(std::wstring(name), m_choice->GetLBText(id - 1));
        // The name is handed over as a new string, which the receiver has to free.
        SysFreeString(name);
    }
    IDispatch* object = nullptr;
    // The items are simple elements without an object of their own: asking for one fails and the
    // pointer stays null. Clients reach them through the button with the child id.
    EXPECT_NE(m_choice->get_accChild(Child(1), &object), S_OK);
    EXPECT_EQ(object, nullptr);

    VARIANT selection;
    ASSERT_EQ(m_choice->get_accSelection(&selection), S_OK);
    EXPECT_EQ(selection.vt, VT_I4);
    EXPECT_EQ(selection.lVal, 2);
    m_choice->SetCurSel(-1);
    // No selection is not an error: the call answers S_FALSE and sets the variant to empty, which
    // also clears the 2 left there by the call before.
    EXPECT_EQ(m_choice->get_accSelection(&selection), S_FALSE);
    EXPECT_EQ(selection.vt, VT_EMPTY);

    VARIANT role4;
    // With three items, 4 is the first id that names nothing.
    EXPECT_EQ(m_choice->get_accRole(Child(4), &role4), E_INVALIDARG);
}

TEST_F(ChoiceButtonTest, NavigationRunsAlongTheItemsAndRefusesWhatNamesNothing)
{
    struct Case {
        LONG direction;
        LONG start;
        HRESULT result;
        LONG end; // 0: nothing
    };
    // Next and Down go one item on, Previous and Up one back, with S_FALSE at either end instead
    // of wrapping. First and last child lead somewhere from the button alone, as items have no
    // children. Left and Right lead nowhere. Directions 0 and 9 lie just outside the valid 1 to 8,
    // and the ids 4 and -1 outside the items; both are refused as bad arguments.
    const Case cases[] = {
        {NAVDIR_NEXT, 1, S_OK, 2},         {NAVDIR_DOWN, 2, S_OK, 3},         {NAVDIR_NEXT, 3, S_FALSE, 0},
        {NAVDIR_PREVIOUS, 2, S_OK, 1},     {NAVDIR_UP, 1, S_FALSE, 0},        {NAVDIR_FIRSTCHILD, 2, S_FALSE, 0},
        {NAVDIR_LASTCHILD, 2, S_FALSE, 0}, {NAVDIR_LEFT, 2, S_FALSE, 0},      {NAVDIR_RIGHT, 0, S_FALSE, 0},
        {NAVDIR_FIRSTCHILD, 0, S_OK, 1},   {NAVDIR_LASTCHILD, 0, S_OK, 3},    {0, 1, E_INVALIDARG, 0},
        {9, 1, E_INVALIDARG, 0},           {NAVDIR_NEXT, 4, E_INVALIDARG, 0}, {NAVDIR_NEXT, -1, E_INVALIDARG, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " from " << c.start);
        // Left unset on purpose of the check below: where there is no target, accNavigate itself
        // has to set it to empty.
        VARIANT end;
        EXPECT_EQ(m_choice->accNavigate(c.direction, Child(c.start), &end), c.result);
        if (c.end != 0) {
            EXPECT_EQ(end.vt, VT_I4);
            EXPECT_EQ(end.lVal, c.end);
        } else {
            EXPECT_EQ(end.vt, VT_EMPTY);
        }
    }
    // An empty list has no first or last item to lead to.
    m_choice->ResetContent();
    for (const LONG direction : {NAVDIR_FIRSTCHILD, NAVDIR_LASTCHILD}) {
        SCOPED_TRACE(direction);
        VARIANT end;
        EXPECT_EQ(m_choice->accNavigate(direction, Child(0), &end), S_FALSE);
        EXPECT_EQ(end.vt, VT_EMPTY);
    }
}

TEST_F(ChoiceButtonTest, SelectingThroughAccessibilitySelectsAndReportsEachAskedStep)
{
    struct Case {
        const char* name;
        LONG flags;
        LONG child;
        int before;
        HRESULT result;
        int after;
        int changes;
    };
    // A child id is the index plus one, so child 3 selects 2. Each flag in a call is carried out
    // and reported by itself: focus with selection moves from 0 to 1 once but is heard twice.
    // Removing counts for the selected item alone. Child 0 becomes index -1 and clears the
    // selection with one report, while an id past the count is refused with nothing changed.
    const Case cases[] = {
        {"take focus", SELFLAG_TAKEFOCUS, 3, 0, S_OK, 2, 1},
        {"take focus and selection", SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 2, 0, S_OK, 1, 2},
        {"add and extend", SELFLAG_ADDSELECTION | SELFLAG_EXTENDSELECTION, 1, 2, S_OK, 0, 2},
        {"remove the selected", SELFLAG_REMOVESELECTION, 2, 1, S_OK, -1, 1},
        {"remove another", SELFLAG_REMOVESELECTION, 3, 1, S_OK, 1, 0},
        {"child 0 is no item", SELFLAG_TAKESELECTION, 0, 1, S_OK, -1, 1},
        {"past the count", SELFLAG_TAKESELECTION, 4, 1, E_INVALIDARG, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_choice->SetCurSel(c.before);
        // The starting selection is set by a call and then the log is emptied, so `changes` holds
        // the reports of accSelect alone.
        Log().clear();
        EXPECT_EQ(m_choice->accSelect(c.flags, Child(c.child)), c.result);
        EXPECT_EQ(m_choice->GetCurSel(), c.after);
        EXPECT_EQ(Count(kChoice, CBN_SELCHANGE), c.changes);
    }
}

} // namespace choicebuttontests
