// Menus that offer objects rather than commands: the nested pointer menu and its codes, the study
// items that keep their study alive as long as their menu, and the ribbon choices whose callback
// runs before their command. Texts come from labels of data and users, so numbers read from them
// must never reach an object they were not issued for.
#include "ui/controls/CPointerChoicePopupMenuCreator.h"
#include "ui/controls/CRibbonChoiceButton.h"
#include "ui/controls/CRibbonChoicePopupMenuButton.h"
#include "ui/controls/CStudyPointerChoiceButton.h"

#include "dicom/STUDY.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/InputFunctions.h"
#include "studies/Study_C.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/ui/menus/MenuTestFrame.h"
#include "ui/menus/CPointerChoicePopupMenuButton.h"
#include "ui/menus/MarkerButtonNames.h"
#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"
#include "ui/menus/PointerChoiceSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <cwchar>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The explicit extern is needed on both sides: a const object at namespace scope otherwise has
// internal linkage. Using it below also makes the linker bring in the unit that defines it.
extern const CRuntimeClass* const g_linkedStudyPointerChoiceButton;

namespace choice_menu_item_tests {

// The pointer and study menus give this one command ID to every item, so the ID cannot tell which
// item was picked; the number in the item's text does that.
constexpr UINT kPick = 38960;
constexpr UINT kFirstChoice = 38961;

// With the defaults the label is the name alone, without date and time. Studies made that way also
// share one instance UID, ending in "-1", and one patient ID, so only their names and object
// identities tell them apart.
utility::intrusive_ptr<Study_C> MakeStudy(const std::string& name, std::int32_t day = -1, std::int32_t time = -1)
{
    STUDY record;
    record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.107." + std::to_string(day);
    record.patientName = name;
    record.patientID = "P107";
    record.studyDate = day;
    record.studyTime = time;
    return Study_C::Create(record, false);
}

// A study item copied from a plain menu button with `text`, as a popup copies it.
std::unique_ptr<CStudyPointerChoiceButton> CopiedStudyItem(const std::wstring& text)
{
    // The source is an ordinary button holding the raw text, marker and number included. CopyFrom
    // on the study item turns that text into a study and a caption.
    CMFCToolBarMenuButton source(kPick, nullptr, -1, text.c_str());
    auto item = std::make_unique<CStudyPointerChoiceButton>();
    item->CopyFrom(source);
    return item;
}

class ChoiceMenus : public menutest::MenuFrameTest<> {
protected:
    // Takes screen coordinates, not client ones. The check is EXPECT because ASSERT cannot be used
    // in a function that returns a value; after a failed read the test carries on with whatever
    // colour holds, at first CLR_INVALID.
    COLORREF ScreenPixel(POINT at)
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(host->ReadScreenPixel(at, colour));
        return colour;
    }
};

// --- The pointer menu ----------------------------------------------------------------------------

TEST(PointerChoiceMenuCreator, OperationsOutOfTurnAnswerTheirCodes)
{
    // Only the address of this variable matters; it stands for the object an item would offer.
    int value = 0;
    using Creator = CPointerChoicePopupMenuCreator;
    {
        SCOPED_TRACE("before BeginMenu");
        Creator creator(kPick);
        EXPECT_EQ(creator.AddItem(L"A", &value, false), Creator::kNoOpenMenu);
        EXPECT_EQ(creator.BeginSubMenu(L"Sub", false), Creator::kNoOpenMenu);
        EXPECT_EQ(creator.EndSubMenu(), Creator::kNoOpenMenu);
        EXPECT_EQ(creator.GetMenu(), nullptr);
    }
    {
        SCOPED_TRACE("BeginMenu twice, then after the last menu closed");
        Creator creator(kPick);
        ASSERT_EQ(creator.BeginMenu(), Creator::kSuccess);
        EXPECT_EQ(creator.BeginMenu(), Creator::kRootExists);
        ASSERT_EQ(creator.BeginSubMenu(L"Sub", false), Creator::kSuccess);
        EXPECT_EQ(creator.EndSubMenu(), Creator::kSuccess);
        // The first EndSubMenu closed "Sub"; this one closes the root itself. From here no menu is
        // open, so adding items answers kNoOpenMenu.
        EXPECT_EQ(creator.EndSubMenu(), Creator::kSuccess);
        EXPECT_EQ(creator.AddItem(L"A", &value, false), Creator::kNoOpenMenu);
        EXPECT_EQ(creator.BeginSubMenu(L"Sub", false), Creator::kNoOpenMenu);
        EXPECT_EQ(creator.EndSubMenu(), Creator::kNoOpenMenu);
        // A closed root still counts as existing: one creator builds one menu, and BeginMenu
        // cannot start a second.
        EXPECT_EQ(creator.BeginMenu(), Creator::kRootExists);
        ASSERT_NE(creator.GetMenu(), nullptr);
        // The one entry is "Sub". The AddItem and BeginSubMenu calls refused above appended
        // nothing.
        EXPECT_EQ(creator.GetMenu()->GetMenuItemCount(), 1u) << "what was built stays";
    }
    // The table is reached through static calls and outlives the creator, so entries left here
    // would still be there for the next test.
    menus::MenuPayloadTable::DropAll();
}

TEST(PointerChoiceMenuCreator, BuildsNestedMenusWithMarkedItemsAndDestroysThemAll)
{
    int a = 0;
    int b = 0;
    // The handles are kept outside the inner block so that they can still be tested after the
    // creator is gone.
    HMENU root = nullptr;
    HMENU sub = nullptr;
    {
        CPointerChoicePopupMenuCreator creator(kPick);
        ASSERT_EQ(creator.BeginMenu(), 0);
        ASSERT_EQ(creator.AddItem(L"Path 1", &a, false), 0);
        ASSERT_EQ(creator.BeginSubMenu(L"More", true), 0);
        ASSERT_EQ(creator.AddItem(L"Path 2", &b, true), 0);
        ASSERT_EQ(creator.EndSubMenu(), 0);
        CMenu* menu = creator.GetMenu();
        ASSERT_NE(menu, nullptr);
        root = menu->GetSafeHmenu();
        ASSERT_EQ(GetMenuItemCount(root), 2);
        // GetMenuItemID answers -1 for an entry that opens a sub-menu, so the ID is checked only
        // on the two plain items, and both carry kPick.
        EXPECT_EQ(GetMenuItemID(root, 0), kPick);
        sub = GetSubMenu(root, 1);
        ASSERT_NE(sub, nullptr);
        ASSERT_EQ(GetMenuItemCount(sub), 1);
        EXPECT_EQ(GetMenuItemID(sub, 0), kPick);

        // A marked entry needs both the checked state and this bitmap. With the state alone
        // hbmpChecked would be null and the system would draw its ordinary tick.
        const HBITMAP dot = GetGlobalData().GetMenuDotBitmap();
        const struct {
            const char* name;
            HMENU menu;
            UINT position;
            bool marked;
        } items[] = {
            {"unmarked item", root, 0, false}, {"marked sub-menu", root, 1, true}, {"marked item", sub, 0, true}};
        for (const auto& item : items) {
            SCOPED_TRACE(item.name);
            MENUITEMINFOW info{};
            // GetMenuItemInfoW requires cbSize to be set before the call, and it fills only the
            // members named in fMask.
            info.cbSize = sizeof info;
            info.fMask = MIIM_STATE | MIIM_CHECKMARKS;
            ASSERT_TRUE(GetMenuItemInfoW(item.menu, item.position, TRUE, &info));
            EXPECT_EQ((info.fState & MFS_CHECKED) != 0, item.marked);
            EXPECT_EQ(info.hbmpChecked, item.marked ? dot : nullptr);
        }
        std::wstring text;
        // The stored text is the marker, the payload number, a colon and the label. The marker at
        // its start is what FindMenuButtonClass uses to pick the button class.
        ASSERT_GT(menu->GetMenuString(0, text, MF_BYPOSITION), 0);
        EXPECT_TRUE(text.starts_with(L"# POINTER CHOICE BUTTON #"));
        EXPECT_TRUE(text.ends_with(L":Path 1"));
        EXPECT_EQ(FindMenuButtonClass(text), &CPointerChoicePopupMenuButton::kRuntimeClass);
    }
    // The creator owns its menus, so the pointer from GetMenu must not be used beyond its
    // lifetime. Destroying a root menu also destroys the sub-menus attached to it.
    EXPECT_FALSE(IsMenu(root));
    EXPECT_FALSE(IsMenu(sub));
    menus::MenuPayloadTable::DropAll();
}

// The marked item shows the look's radio mark, 9 x 9 at the standard scale centred in the image
// column: (4, 2) is inked by the dot, not by the tick. Picking an item puts its value in the slot.
TEST_F(ChoiceMenus, TheMarkedItemShowsTheRadioDotAndAPickReachesTheSlot)
{
    // The pixel positions below are worked out for a 9 x 9 mark; at another size they would test
    // the wrong places, so the test stops here.
    ASSERT_EQ(CMenuImages::Size(CMenuImages::IdRadio), (CSize{9, 9}));
    int a = 0;
    int b = 0;
    CPointerChoicePopupMenuCreator creator(kPick);
    ASSERT_EQ(creator.BeginMenu(), 0);
    ASSERT_EQ(creator.AddItem(L"Analysis A", &a, false), 0);
    ASSERT_EQ(creator.AddItem(L"Analysis B", &b, true), 0);
    CMenu* menu = creator.GetMenu();
    ASSERT_NE(menu, nullptr);
    CMFCPopupMenu* popup = Show(menu->GetSafeHmenu());
    ASSERT_NE(popup, nullptr);
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    // Paints at once whatever is still waiting to be drawn; otherwise the pixels read below could
    // be from before the menu was drawn.
    bar->UpdateWindow();
    // x and y count from the mark's top left corner, which is centred in the gutter column of the
    // item. In a gutter 23 wide the mark starts (23 - 9) / 2 = 7 pixels in, so x = 4 is gutter
    // column 11.
    const auto cellPixel = [&](int index, int x, int y) {
        CRect item = bar->GetButton(index)->Rect();
        bar->ClientToScreen(&item);
        const CRect column{item.left, item.top, item.left + bar->GetGutterWidth(), item.bottom};
        return ScreenPixel(
            POINT{column.left + (column.Width() - 9) / 2 + x, column.top + (column.Height() - 9) / 2 + y});
    };
    SaveScreenWhenAsked("pointer-choice-menu.png");
    const COLORREF ink = CMenuImages::GetColor(CMenuImages::ImageBlack);
    EXPECT_EQ(cellPixel(1, 4, 2), ink);
    EXPECT_EQ(cellPixel(1, 4, 4), ink);
    EXPECT_NE(cellPixel(1, 1, 3), ink) << "no tick";
    EXPECT_NE(cellPixel(0, 4, 4), ink) << "the unmarked item has no mark";
    auto* item = dynamic_cast<CPointerChoicePopupMenuButton*>(bar->GetButton(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_strText, L"Analysis B") << "pointer items show their text unchanged";

    // The first Down selects "Analysis A", the second "Analysis B", and Return picks it. The menu
    // closes with that, so bar and item are not used after this line.
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(CPointerChoicePopupMenuCreator::GetChosenPointer(), &b);
    // The command is the same for both items; only the slot checked above shows that the second
    // was picked.
    EXPECT_EQ(frame->commands, std::vector<UINT>{kPick});
}

// --- Study items ---------------------------------------------------------------------------------

TEST(StudyPointerChoiceTexts, TheLabelIsNameDateAndTimeWithEveryAmpersandDoubled)
{
    constexpr std::int32_t kDay = 2451545;    // 1 January 2000
    // Counted in ten-thousandths of a second: 12 x 3600 + 34 x 60 + 56 = 45296 seconds, times
    // 10000.
    constexpr std::int32_t kTime = 452960000; // 12:34:56
    const auto study = MakeStudy("Smith & Sons", kDay, kTime);
    wchar_t expectedDate[32] = {};
    std::tm day{};
    // tm_year counts from 1900 and tm_mon from 0. The expected date is formatted with %x, the
    // current locale's own form, so the test does not tie the label to one date layout.
    day.tm_year = 100;
    day.tm_mon = 0;
    day.tm_mday = 1;
    // The result is 0 when the text does not fit, and otherwise the length without the terminator,
    // which is used below to cut the date out of the buffer.
    const std::size_t written = std::wcsftime(expectedDate, std::size(expectedDate), L"%x", &day);
    ASSERT_GT(written, 0u);

    const std::wstring text = FormatStudyPointerChoiceButtonName(study);
    const std::wstring marker{CStudyPointerChoiceButton::kMarker};
    ASSERT_TRUE(text.starts_with(marker));
    // The table chooses the number, so the test cannot know it beforehand. It is read back from
    // the text and put into the expected string.
    const auto number = menus::MenuPayloadTable::ParseNumber(text.substr(marker.size()));
    ASSERT_TRUE(number);
    // In a menu text a single "&" marks the next character as the access key, so a name containing
    // one has to have it doubled to be shown whole.
    const std::wstring label = L"Smith && Sons (" + std::wstring(expectedDate, written) + L" 12:34:56)";
    EXPECT_EQ(text, marker + std::to_wstring(*number) + L":" + label);
    EXPECT_EQ(FindMenuButtonClass(text), &CStudyPointerChoiceButton::kRuntimeClass);

    const auto item = CopiedStudyItem(text);
    // The number in the text leads back to the very object it was issued for, not to a study that
    // merely looks the same.
    EXPECT_EQ(item->GetStudy(), study);
    // The menu shows "&&" as one "&".
    EXPECT_EQ(item->m_strText, label);
    menus::MenuPayloadTable::DropAll();
}

TEST(StudyPointerChoiceTexts, TextsWithoutAValidNumberKeepTheStudyHeldBefore)
{
    const auto held = MakeStudy("Held");
    const auto other = MakeStudy("Other");
    const std::wstring heldText = FormatStudyPointerChoiceButtonName(held);
    const std::wstring otherText = FormatStudyPointerChoiceButtonName(other);
    int object = 0;
    // A valid entry of the same table, but issued for a plain pointer. A study item must not take
    // what it refers to for a study.
    const std::wstring pointerText = FormatPointerChoiceButtonName(L"x", &object);
    const std::wstring marker{CStudyPointerChoiceButton::kMarker};
    // Cutting off the marker leaves the number and ":x", which explains the caption "x" expected
    // for this case.
    const std::wstring pointerNumber = pointerText.substr(std::wstring_view(L"# POINTER CHOICE BUTTON #").size());
    // Only the first case carries a number issued for a study, so only it replaces the held one.
    // In all the others the study stays while the caption still changes to the text after the
    // colon. The number above 2^64 has to be refused, not wrapped round to a smaller one that
    // might be in use.
    const struct {
        const char* name;
        std::wstring text;
        utility::intrusive_ptr<Study_C> expected;
        std::wstring caption;
    } cases[] = {
        {"another study's entry", otherText, other, L"Other"},
        {"an unknown number", marker + L"987654:Label", held, L"Label"},
        {"a malformed number", marker + L"12x:Label", held, L"Label"},
        {"no number", marker + L":Label", held, L"Label"},
        {"a number above 2^64", marker + L"99999999999999999999999:Label", held, L"Label"},
        {"a pointer entry's number", marker + pointerNumber, held, L"x"},
        {"an address written in", marker + std::to_wstring(reinterpret_cast<std::uintptr_t>(other.get())) + L":L", held,
         L"L"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new item that already holds a study, so a result cannot be
        // carried over from the case before.
        auto item = CopiedStudyItem(heldText);
        ASSERT_EQ(item->GetStudy(), held);
        CMFCToolBarMenuButton source(kPick, nullptr, -1, c.text.c_str());
        item->CopyFrom(source);
        EXPECT_EQ(item->GetStudy(), c.expected);
        EXPECT_EQ(item->m_strText, c.caption);
    }
    menus::MenuPayloadTable::DropAll();
}

// The menu's caller drops its last reference while the menu is open: the items and the table keep
// the study alive until the chain closes, then let it go.
TEST_F(ChoiceMenus, AStudyStaysAliveWhileItsMenuIsOpenAndGoesWhenItCloses)
{
    auto study = MakeStudy("Doe^Jane");
    // A raw pointer, used only for comparing, so that it adds no reference to the counts checked
    // below.
    Study_C* const raw = study.get();
    menu.AppendMenu(MF_STRING, kPick, FormatStudyPointerChoiceButtonName(study).c_str());
    menu.AppendMenu(MF_STRING, kPick, L"Other");
    CMFCPopupMenu* popup = Show(menu.GetSafeHmenu());
    ASSERT_NE(popup, nullptr);
    auto* item = dynamic_cast<CStudyPointerChoiceButton*>(popup->GetMenuBar()->GetButton(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetStudy().get(), raw);
    EXPECT_EQ(item->m_strText, L"Doe^Jane");

    // From here the test holds no reference, and the redraw has to work with a study kept alive by
    // the menu alone.
    study = nullptr;
    popup->GetMenuBar()->RedrawWindow();
    qvtest::PumpWithPopups();
    // Read through the item: under the sanitizers a freed study would stop the test here.
    EXPECT_EQ(item->GetStudy()->GetPatientName(), L"Doe^Jane");
    // Takes a reference again so that the study can still be examined once the menu is closed. The
    // count is then at least three: this one, the item's and the table's.
    study = item->GetStudy();
    EXPECT_GT(study->use_count(), 2) << "the item and the table hold it too";

    // Escape closes the menu, and the item goes with it, so only study may be used from here on.
    Keys({VK_ESCAPE});
    ASSERT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_EQ(menus::MenuPayloadTable::Count(), 0u);
    // A higher count would mean that an item or the table had kept its reference past the closing
    // of the menu.
    EXPECT_EQ(study->use_count(), 1) << "only this test's reference is left";
}

TEST(StudyPointerChoiceButton, IsMadeByNameThroughTheLinkedUnit)
{
    EXPECT_EQ(g_linkedStudyPointerChoiceButton, &CStudyPointerChoiceButton::kRuntimeClass);
    EXPECT_EQ(CRuntimeClass::FromName("CStudyPointerChoiceButton"), &CStudyPointerChoiceButton::kRuntimeClass);
    // The object is requested as its base class, so the dynamic_cast below shows that the class
    // found by name really made the derived type.
    const auto made = CreateObjectAs<CQuenryCustomMenuButton>(CRuntimeClass::FromName("CStudyPointerChoiceButton"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CStudyPointerChoiceButton*>(made.get()), nullptr);
}

// --- Ribbon choices ------------------------------------------------------------------------------

TEST_F(ChoiceMenus, RibbonChoicesReserveImageRoomOnlyWithAnImageAndCallBackBeforeTheCommand)
{
    CMFCRibbonBar bar;
    ASSERT_TRUE(bar.Create(frame, WS_CHILD, 7107));
    // The frame, as owner, receives the commands of the bar's elements; frame->commands is where
    // the clicks below are recorded.
    bar.SetOwner(frame);
    CRibbonChoiceButton button(kFirstChoice - 1, -1);
    // Set before any choice is added: AddChoice passes the button's bar on to the new item, as
    // checked below.
    button.SetParentRibbonBar(&bar);
    std::vector<std::string> calls;
    // Starts at a value no run produces, so a callback that never ran cannot pass for one that ran
    // before the command, where the count is 0.
    std::size_t commandsAtCall = 99;
    CRibbonChoicePopupMenuButton* plain =
        button.AddChoice(kFirstChoice, L"Curve", [&](CRibbonChoicePopupMenuButton* item) {
            calls.push_back("plain " + std::to_string(item->GetID()));
            commandsAtCall = frame->commands.size();
        });
    // The same label as the first choice, so the text widths cancel out and the difference
    // measured below comes from the image alone. It has image 0 and no callback.
    CRibbonChoicePopupMenuButton* pictured = button.AddChoice(kFirstChoice + 1, L"Curve", nullptr, 0);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(pictured, nullptr);
    ASSERT_EQ(button.GetSubItems().size(), 2u);
    EXPECT_EQ(button.GetSubItems().back().get(), pictured);
    EXPECT_EQ(plain->GetParentRibbonBar(), &bar);
    EXPECT_FALSE(plain->IsDefaultMenuLook()) << "choices keep the ribbon look";
    // Turned on by hand first; otherwise the look would already be off and the next check would
    // prove nothing. Even a null category clears it.
    plain->SetDefaultMenuLook(TRUE);
    button.SetParentCategory(nullptr);
    EXPECT_FALSE(plain->IsDefaultMenuLook()) << "cleared again when the category is handed down";

    EXPECT_EQ(plain->GetImageSize().cx, 0);
    // Without an image the width is 0 but the height is not: it is the interface scale cut to a
    // whole number, 1 at a scale of 1.0.
    EXPECT_EQ(plain->GetImageSize().cy, static_cast<int>(GetGlobalData().GetInterfaceScale()));
    EXPECT_EQ(pictured->GetImageSize(), CMFCRibbonButton::GetStandardImageSize());
    mfctest::SurfaceDC surface(200, 40);
    // Both items are put in menu mode before measuring, so that the two widths are taken for the
    // same layout.
    plain->SetMenuMode(TRUE);
    pictured->SetMenuMode(TRUE);
    const int without = plain->GetRegularSize(&surface.dc).cx;
    const int with = pictured->GetRegularSize(&surface.dc).cx;
    EXPECT_GE(with - without, CMFCRibbonButton::GetStandardImageSize().cx) << "no image column without an image";

    // Emptied so that the count seen inside the callback covers only this click.
    frame->commands.clear();
    plain->OnClick(plain->GetRect().CenterPoint());
    EXPECT_EQ(calls, std::vector<std::string>{"plain " + std::to_string(kFirstChoice)});
    EXPECT_EQ(commandsAtCall, 0u) << "the callback runs before the command";
    EXPECT_EQ(frame->commands, std::vector<UINT>{kFirstChoice});
    pictured->OnClick(pictured->GetRect().CenterPoint());
    EXPECT_EQ(frame->commands, (std::vector<UINT>{kFirstChoice, kFirstChoice + 1})) << "an empty callback is allowed";

    // A copy keeps the callback and clears the menu look the source may have had set again.
    plain->SetDefaultMenuLook(TRUE);
    std::unique_ptr<CMFCRibbonBaseElement> copy = plain->Clone();
    auto* copied = dynamic_cast<CRibbonChoicePopupMenuButton*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsDefaultMenuLook());
    copied->SetParentRibbonBar(&bar);
    copied->OnClick(CPoint{});
    // One call came from plain and one from its copy; the click on pictured added none.
    EXPECT_EQ(calls.size(), 2u);
    bar.DestroyWindow();
}

}
