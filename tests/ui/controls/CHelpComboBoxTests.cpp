// The in-place help combo box: its width held between the short and the long sample whatever the
// items, the list scrolling over the widest item, and the one end-of-entry message its owner
// gets for Enter (only while the owner is shown), Escape and a close request (both restoring the
// text it was given first) and the focus leaving for another window.
#include "ui/controls/CHelpComboBox.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/DialogFunctions.h"
#include "platform/controls/EditMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowTree.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/controls/WindowClassName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace help_combo_tests {

// The owner: records each end-of-entry message with the combo box's text when it arrived.
class EntryOwner : public skintest::ColourParent {
public:
    EntryOwner() : ColourParent(RGB(255, 255, 255)) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CHelpComboBox::kEndOfEntryMessage) {
            std::wstring text;
            if (combo != nullptr && combo->GetSafeHwnd() != nullptr)
                combo->GetWindowText(text);
            ends.push_back({wParam, lParam, text});
            return 0;
        }
        return ColourParent::WindowProc(message, wParam, lParam);
    }
    struct End {
        WPARAM result;
        LPARAM lParam;
        std::wstring text;
        bool operator==(const End&) const = default;
        // A failed comparison names the messages instead of dumping their bytes.
        friend void PrintTo(const End& end, std::ostream* out)
        {
            *out << "{" << end.result << ", " << end.lParam << ", " << testing::PrintToString(end.text) << "}";
        }
    };
    CHelpComboBox* combo = nullptr;
    std::vector<End> ends;
};

class HelpComboBox : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        owner = ReplaceParent(std::make_unique<EntryOwner>());
        ASSERT_NE(owner, nullptr);
        owner->combo = &combo;
        ASSERT_TRUE(combo.Create(RECT{40, 40, 140, 64}, owner, 71));
        combo.SetItems({L"Left", L"Right"});
        combo.SetText(L"Lesion");
        edit = FindEdit();
        ASSERT_NE(edit, nullptr);
        ::SetFocus(edit);
        qvtest::DrainQueue();
    }
    void TearDown() override
    {
        if (combo.GetSafeHwnd() != nullptr)
            combo.DestroyWindow();
        SkinnedControlTest::TearDown();
    }
    HWND FindEdit()
    {
        for (HWND child = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            if (IsWindowOfClass(child, L"Edit"))
                return child;
        return nullptr;
    }
    BOOL Key(UINT key)
    {
        MSG message{edit, WM_KEYDOWN, key, 1, 0, {}};
        return CWnd::WalkPreTranslateTree(nullptr, &message);
    }
    std::wstring Text()
    {
        std::wstring text;
        combo.GetWindowText(text);
        return text;
    }
    int TextWidth(const std::wstring& text)
    {
        const HDC dc = ::GetDC(combo.GetSafeHwnd());
        const HGDIOBJ previous = ::SelectObject(dc, GetGlobalData().fontRegular.GetSafeHandle());
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(dc, previous);
        ::ReleaseDC(combo.GetSafeHwnd(), dc);
        return size.cx;
    }

    EntryOwner* owner = nullptr;
    CHelpComboBox combo;
    HWND edit = nullptr;
};

TEST_F(HelpComboBox, IsAPopupDropDownWithSevenVisibleItemsAndAnEditThatWantsItsKeys)
{
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(combo.GetSafeHwnd(), GWL_STYLE));
    EXPECT_NE(style & WS_POPUP, 0u);
    EXPECT_EQ(style & 3u, static_cast<DWORD>(CBS_DROPDOWN));
    EXPECT_EQ(::GetWindow(combo.GetSafeHwnd(), GW_OWNER), owner->GetSafeHwnd());
    EXPECT_EQ(combo.SendMessage(CB_GETMINVISIBLE), 7);
    EXPECT_EQ(combo.SendMessage(CB_GETCOUNT), 2);
    ASSERT_NE(combo.GetEditSubclass(), nullptr);
    EXPECT_EQ(combo.GetEditSubclass()->GetSafeHwnd(), edit);
    MSG key{edit, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    MSG character{edit, WM_CHAR, L'a', 0, 0, {}};
    EXPECT_EQ(::SendMessageW(edit, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&key)) & DLGC_WANTALLKEYS,
              static_cast<LRESULT>(DLGC_WANTALLKEYS));
    EXPECT_EQ(::SendMessageW(edit, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&character)), 0);
    EXPECT_EQ(::SendMessageW(edit, WM_GETDLGCODE, 0, 0), 0);
}

TEST_F(HelpComboBox, TheWidthLiesBetweenTheShortAndTheLongSample)
{
    const int shortest = TextWidth(L"Shortest");
    const int longest = TextWidth(L"Longest string in comobobox without clipping");
    ASSERT_LT(TextWidth(L"ab"), shortest);
    const std::wstring wide(80, L'W');
    ASSERT_GT(TextWidth(wide), longest);
    const std::wstring middle = L"Shortest and a bit more";
    const auto margins = static_cast<DWORD>(::SendMessageW(edit, EM_GETMARGINS, 0, 0));
    const int frame =
        2 * ::GetSystemMetrics(SM_CXEDGE) + GetGlobalData().cxVScroll + LOWORD(margins) + HIWORD(margins) + 6;
    TEXTMETRICW metrics{};
    {
        const HDC dc = ::GetDC(combo.GetSafeHwnd());
        const HGDIOBJ previous = ::SelectObject(dc, GetGlobalData().fontRegular.GetSafeHandle());
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, previous);
        ::ReleaseDC(combo.GetSafeHwnd(), dc);
    }
    const struct {
        const char* name;
        std::vector<std::wstring> items;
        int content;
        int widest;
    } cases[] = {
        {"narrower than the short sample", {L"ab", L"a"}, shortest, TextWidth(L"ab")},
        {"between the samples", {L"ab", middle}, TextWidth(middle), TextWidth(middle)},
        {"wider than the long sample", {wide, L"ab"}, longest, TextWidth(wide)},
        {"no items", {}, shortest, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        combo.SetItems(c.items);
        CRect bounds;
        combo.GetWindowRect(&bounds);
        EXPECT_EQ(bounds.Width(), c.content + frame);
        EXPECT_EQ(bounds.left, 40) << "the place is kept";
        EXPECT_EQ(combo.SendMessage(CB_GETHORIZONTALEXTENT), c.widest + metrics.tmAveCharWidth);
        EXPECT_EQ(combo.SendMessage(CB_GETCOUNT), static_cast<LRESULT>(c.items.size()));
        EXPECT_TRUE(combo.IsWindowVisible());
    }
    combo.SetItems({L"Left", L"Right"});
    combo.SetItems(combo.GetItems());
    EXPECT_EQ(combo.GetItems(), (std::vector<std::wstring>{L"Left", L"Right"})) << "its own list passed back stays";
    EXPECT_EQ(combo.SendMessage(CB_GETCOUNT), 2);
}

TEST_F(HelpComboBox, EnterAcceptsOnlyWhileTheOwnerIsShownAndIsConsumedEitherWay)
{
    // Hiding and showing the owner moves the focus: what that ends is not asked here.
    owner->ShowWindow(SW_HIDE);
    ::SetFocus(edit);
    qvtest::DrainQueue();
    owner->ends.clear();
    EXPECT_TRUE(Key(VK_RETURN));
    qvtest::DrainQueue();
    EXPECT_TRUE(owner->ends.empty());
    owner->ShowWindow(SW_SHOW);
    ::SetFocus(edit);
    qvtest::DrainQueue();
    owner->ends.clear();
    ::SetWindowTextW(edit, L"Cyst");
    EXPECT_TRUE(Key(VK_RETURN));
    qvtest::DrainQueue();
    EXPECT_EQ(owner->ends, (std::vector<EntryOwner::End>{{13, 0, L"Cyst"}}));
    EXPECT_FALSE(Key(L'A')) << "other keys take the usual path";
}

TEST_F(HelpComboBox, EscapeAndACloseRequestRestoreTheGivenTextBeforeTellingTheOwner)
{
    ::SetWindowTextW(edit, L"typed");
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(Text(), L"Lesion");
    qvtest::DrainQueue();
    ::SetWindowTextW(edit, L"typed again");
    EXPECT_EQ(combo.SendMessage(WM_CLOSE), 1);
    qvtest::DrainQueue();
    EXPECT_TRUE(::IsWindow(combo.GetSafeHwnd())) << "the owner destroys it";
    EXPECT_EQ(owner->ends, (std::vector<EntryOwner::End>{{27, 0, L"Lesion"}, {27, 0, L"Lesion"}}));
}

TEST_F(HelpComboBox, TheFocusLeavingForAnotherWindowAccepts)
{
    ::SetWindowTextW(edit, L"Node");
    // Into the combo box itself: no end.
    ::SetFocus(combo.GetSafeHwnd());
    qvtest::DrainQueue();
    EXPECT_TRUE(owner->ends.empty());
    ::SetFocus(edit);
    ::SetFocus(owner->GetSafeHwnd());
    qvtest::DrainQueue();
    EXPECT_EQ(owner->ends, (std::vector<EntryOwner::End>{{13, 0, L"Node"}}));
}

TEST_F(HelpComboBox, AClickOutsideTheComboBoxAccepts)
{
    ::SetWindowTextW(edit, L"Mass");
    // A spot of the owner well away from the combo box.
    POINT outside{300, 250};
    ::ClientToScreen(owner->GetSafeHwnd(), &outside);
    uitest::DeliverMouse(platform::InputKind::ButtonDown, outside);
    uitest::DeliverMouse(platform::InputKind::ButtonUp, outside);
    qvtest::DrainQueue();
    EXPECT_NE(::GetFocus(), edit);
    EXPECT_EQ(owner->ends, (std::vector<EntryOwner::End>{{13, 0, L"Mass"}}));
}

TEST_F(HelpComboBox, ShowingTheWindowWritesTheGivenText)
{
    combo.ShowWindow(SW_HIDE);
    ::SetWindowTextW(edit, L"changed");
    combo.ShowWindow(SW_SHOW);
    EXPECT_EQ(Text(), L"Lesion");
}

}
