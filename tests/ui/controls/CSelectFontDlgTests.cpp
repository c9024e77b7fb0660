// The measurement font dialog from the English pack, run modally on the headless screen: the
// range message for a size outside 4 to 40 with the limited size stored or given to the font,
// the start from a very large font height, the two modes' sizes kept apart, and a stored
// background type that no item has. Every case writes settings: the suite runs in a process of
// its own, and each case reads the store afresh and removes what it wrote.
#include "ui/controls/CSelectFontDlg.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/MessageFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/MeasurementToolSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "tests/ui/dialogs/StoredSetting.h"

#include <gtest/gtest.h>

#include <string>

namespace fontdialogtest {

namespace {

constexpr LPCWSTR kFixedEntry = L"IsMeasurementFixedFontEnabled";
constexpr LPCWSTR kBackgroundEntry = L"MeasurementTextBackroundType";
constexpr LPCWSTR kHeightEntry = L"MeasurementFixedFontHeight";

LOGFONTW FontOfHeight(LONG height)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = 700;
    return font;
}

std::wstring SizeText(CSelectFontDlg& dialog)
{
    std::wstring text;
    dialog.GetSizeBox().GetWindowText(text);
    return text;
}

// The scalable box as the user's click leaves it: toggled, then reported.
void ClickScalable(CSelectFontDlg& dialog)
{
    CButtonEx& box = dialog.GetScalable();
    box.SetCheck(box.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND,
                   static_cast<WPARAM>(CSelectFontDlg::kScalableId | (BN_CLICKED << 16)),
                   reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
}

}

class FontSelectionDialog : public messageboxtest::MessageBoxTest {
protected:
    // The cases share their process: each reads the settings from the store afresh.
    void SetUp() override
    {
        MessageBoxTest::SetUp();
        Settings::ResetCache();
    }
    void TearDown() override
    {
        for (const LPCWSTR entry : {kFixedEntry, kBackgroundEntry, kHeightEntry})
            Profile::DeleteRegistryValue(L"Settings", entry);
        Settings::ResetCache();
        MessageBoxTest::TearDown();
    }
    // Types `size` and presses OK, answering the range message that must come.
    void OkWithRangeMessage(CSelectFontDlg& dialog, const wchar_t* size)
    {
        // The box's action is queued behind OK, so that it runs in the box's own loop.
        InNextModalLoop([this, &dialog, size] {
            dialog.GetSizeBox().SetWindowText(size);
            ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
            WhenShown([](CMessageBoxDlg& box) {
                EXPECT_EQ(box.GetText(), L"Please enter a number between 4 and 40.");
                PostCommand(box, IDOK);
            });
        });
    }
};

TEST_F(FontSelectionDialog, FiftyInFixedModeShowsTheRangeMessageAndStores40)
{
    CSelectFontDlg dialog(nullptr, FontOfHeight(-12));
    OkWithRangeMessage(dialog, L"50");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(Settings::GetIsMeasurementFixedFontEnabled());
    EXPECT_EQ(Settings::GetMeasurementFixedFontHeight(), 40);
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", kHeightEntry, 0), 40u);
    // The font keeps its own height's sign and takes the size.
    EXPECT_EQ(dialog.GetLogFont().lfHeight, -40);
    EXPECT_EQ(dialog.GetLogFont().lfWeight, 700);
}

TEST_F(FontSelectionDialog, ATextThatIsNoNumberInScalableModeGivesTheFontTheSmallestSize)
{
    const uitest::StoredSetting scalable(kFixedEntry, 0);
    ASSERT_TRUE(scalable.Written());
    const uitest::StoredSetting height(kHeightEntry, 22);
    CSelectFontDlg dialog(nullptr, FontOfHeight(12));
    OkWithRangeMessage(dialog, L"big");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLogFont().lfHeight, 4);
    EXPECT_FALSE(Settings::GetIsMeasurementFixedFontEnabled());
    // The fixed size is stored only in fixed mode.
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", kHeightEntry, 0), 22u);
}

TEST_F(FontSelectionDialog, AHeightOfMinus100StartsTheScalableSizeAt40)
{
    const uitest::StoredSetting scalable(kFixedEntry, 0);
    ASSERT_TRUE(scalable.Written());
    CSelectFontDlg dialog(nullptr, FontOfHeight(-100));
    InNextModalLoop([&] {
        EXPECT_EQ(dialog.GetScalable().GetCheck(), BST_CHECKED);
        // No item holds 40: the number stands in the box's text.
        EXPECT_EQ(dialog.GetSizeBox().GetCurSel(), -1);
        EXPECT_EQ(SizeText(dialog), L"40");
        ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetLogFont().lfHeight, -40);
}

TEST_F(FontSelectionDialog, TheFixedAndScalableSizesAreKeptApart)
{
    CSelectFontDlg dialog(nullptr, FontOfHeight(-12));
    InNextModalLoop([&] {
        // Fixed by default, with the default fixed size 14 as its item.
        EXPECT_EQ(dialog.GetScalable().GetCheck(), BST_UNCHECKED);
        EXPECT_EQ(SizeText(dialog), L"14");
        EXPECT_EQ(dialog.GetSizeBox().GetCurSel(), 5);
        dialog.GetSizeBox().SetWindowText(L"20");
        ClickScalable(dialog);
        EXPECT_EQ(SizeText(dialog), L"12");
        ClickScalable(dialog);
        EXPECT_EQ(SizeText(dialog), L"20");
        ClickScalable(dialog);
        EXPECT_EQ(SizeText(dialog), L"12");
        ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel stores nothing.
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", kHeightEntry, 0), 0u);
    EXPECT_EQ(dialog.GetLogFont().lfHeight, -12);
}

TEST_F(FontSelectionDialog, AStoredBackgroundTypeWithoutItemSelectsNothingAndOkStores0)
{
    const uitest::StoredSetting background(kBackgroundEntry, 7);
    ASSERT_TRUE(background.Written());
    CSelectFontDlg dialog(nullptr, FontOfHeight(-12));
    InNextModalLoop([&] {
        CChoiceButton& choice = dialog.GetBackground();
        EXPECT_EQ(choice.GetCurSel(), -1);
        ASSERT_EQ(choice.GetCount(), 4);
        EXPECT_EQ(choice.GetLBText(0), L"Simple");
        EXPECT_EQ(choice.GetLBText(3), L"Transparent");
        EXPECT_EQ(choice.GetItemData(3), 3u);
        ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Settings::GetMeasurementTextBackroundType(), 0);
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", kBackgroundEntry, 9), 0u);
    EXPECT_EQ(Profile::ReadRegistryInt(L"Settings", kHeightEntry, 0), 14u);
}

}
