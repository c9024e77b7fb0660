// The value entry dialog run modally on the headless screen with a template of its three
// controls: when OK is enabled in either mode, what OK and Cancel leave in the caller's string,
// the title forms, the length limit and the wide form.
#include "ui/controls/CValidatedValueDlg.h"

#include "platform/controls/EditMessages.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace valuedialogtest {

namespace {

// No template of this number exists: the tests hand the dialog its template in memory.
constexpr UINT kNoTemplate = 65000;

std::vector<std::uint32_t> ValueTemplate()
{
    using Builder = qvtest::DialogTemplateBuilder;
    return Builder(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 160, 48, L"Value", 8, L"MS Shell Dlg")
        .Add({Builder::ClassAtom(0x0081), L"", CValidatedValueDlg::kValueId, WS_BORDER | WS_TABSTOP, 7, 7, 146, 12})
        .Add({Builder::ClassAtom(0x0080), L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 49, 27, 50, 14})
        .Add({Builder::ClassAtom(0x0080), L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 103, 27, 50, 14})
        .Build();
}

bool OnlyDigits(const std::wstring& text)
{
    return !text.empty() && text.find_first_not_of(L"0123456789") == std::wstring::npos;
}

RECT PlaceOf(HWND window)
{
    RECT place{};
    ::GetWindowRect(window, &place);
    return place;
}

}

class ValueDialogTest : public messageboxtest::MessageBoxTest {
protected:
    // Runs `dialog` on the template; `during` acts inside its modal loop and must end it.
    INT_PTR Run(CValidatedValueDlg& dialog, std::function<void()> during)
    {
        EXPECT_TRUE(dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data())));
        InNextModalLoop([&dialog, during = std::move(during)] {
            during();
            if (::testing::Test::HasFatalFailure() && dialog.GetSafeHwnd() != nullptr)
                dialog.EndDialog(IDCLOSE);
        });
        return dialog.DoModal();
    }
    static void Post(CValidatedValueDlg& dialog, int command)
    {
        ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
    std::vector<std::uint32_t> m_template = ValueTemplate();
};

TEST_F(ValueDialogTest, OkIsEnabledByTheValueWhileTypingAndAlwaysWhenCheckedOnOk)
{
    const CValidatedValueDlg::Validator accepting = [](const std::wstring&) { return true; };
    const struct {
        const char* name;
        bool checkOnOk;
        CValidatedValueDlg::Validator validator;
        const wchar_t* text;
        bool enabled;
    } cases[] = {
        {"empty without validator", false, nullptr, L"", false},
        {"text without validator", false, nullptr, L"abc", true},
        {"empty, validator accepts all", false, accepting, L"", false},
        {"rejected", false, OnlyDigits, L"12a", false},
        {"accepted", false, OnlyDigits, L"12", true},
        {"empty, checked on OK", true, OnlyDigits, L"", true},
        {"rejected, checked on OK", true, OnlyDigits, L"abc", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        std::wstring target = L"7";
        CValidatedValueDlg dialog(nullptr, &target, row.validator, nullptr, kNoTemplate);
        dialog.m_checkOnOk = row.checkOnOk;
        EXPECT_EQ(Run(dialog,
                      [&] {
                          EXPECT_EQ(dialog.GetValue(), L"7");
                          EXPECT_TRUE(dialog.GetOkButton().IsWindowEnabled());
                          dialog.GetEdit().SetWindowText(row.text);
                          EXPECT_EQ(dialog.GetValue(), row.text);
                          EXPECT_EQ(dialog.GetOkButton().IsWindowEnabled() != FALSE, row.enabled);
                          Post(dialog, IDCANCEL);
                      }),
                  IDCANCEL);
        EXPECT_EQ(target, L"7");
    }
}

TEST_F(ValueDialogTest, AnEmptyTargetStartsWithOkDisabled)
{
    std::wstring target;
    CValidatedValueDlg dialog(nullptr, &target, nullptr, nullptr, kNoTemplate);
    EXPECT_EQ(Run(dialog,
                  [&] {
                      EXPECT_FALSE(dialog.GetOkButton().IsWindowEnabled());
                      Post(dialog, IDCANCEL);
                  }),
              IDCANCEL);
}

TEST_F(ValueDialogTest, OkWritesTheValueBackAndCheckOnOkStaysOpenOnARejectedValue)
{
    std::vector<std::wstring> judged;
    std::wstring target = L"old";
    CValidatedValueDlg dialog(
        nullptr, &target,
        [&judged](const std::wstring& text) {
            judged.push_back(text);
            return OnlyDigits(text);
        },
        nullptr, kNoTemplate);
    dialog.m_checkOnOk = true;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      // Nothing is judged while typing in this mode.
                      dialog.GetEdit().SetWindowText(L"");
                      EXPECT_TRUE(judged.empty());
                      ::SendMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
                      EXPECT_TRUE(::IsWindowVisible(dialog.GetSafeHwnd()));
                      EXPECT_EQ(target, L"old");
                      dialog.GetEdit().SetWindowText(L"42");
                      Post(dialog, IDOK);
                  }),
              IDOK);
    EXPECT_EQ(judged, (std::vector<std::wstring>{L"", L"42"}));
    EXPECT_EQ(target, L"42");
}

TEST_F(ValueDialogTest, TheTitleComesAsTextOrStringIdAndTheLengthIsLimited)
{
    const struct {
        const char* name;
        LPCWSTR title;
        const wchar_t* shown;
    } titles[] = {
        {"text", L"Rename", L"Rename"},
        {"string id", MAKEINTRESOURCEW(IDS_TXT_SIMPLE), L"Simple"},
        {"none", nullptr, L"Value"},
    };
    for (const auto& row : titles) {
        SCOPED_TRACE(row.name);
        CValidatedValueDlg dialog(nullptr, nullptr, nullptr, row.title, kNoTemplate);
        dialog.m_maximumLength = 5;
        EXPECT_EQ(Run(dialog,
                      [&] {
                          EXPECT_EQ(messageboxtest::TextOf(dialog.GetSafeHwnd()), row.shown);
                          EXPECT_EQ(::SendMessageW(dialog.GetEdit().GetSafeHwnd(), EM_GETLIMITTEXT, 0, 0), 5);
                          Post(dialog, IDCANCEL);
                      }),
                  IDCANCEL);
    }
}

TEST_F(ValueDialogTest, AWideDialogIsTwiceAsWideWithTheEditSpanningItAndNoSizingFrame)
{
    RECT narrowWindow{};
    RECT narrowEdit{};
    RECT narrowOk{};
    {
        CValidatedValueDlg dialog(nullptr, nullptr, nullptr, nullptr, kNoTemplate);
        EXPECT_EQ(Run(dialog,
                      [&] {
                          narrowWindow = PlaceOf(dialog.GetSafeHwnd());
                          narrowEdit = PlaceOf(dialog.GetEdit().GetSafeHwnd());
                          narrowOk = PlaceOf(dialog.GetOkButton().GetSafeHwnd());
                          Post(dialog, IDCANCEL);
                      }),
                  IDCANCEL);
    }
    CValidatedValueDlg dialog(nullptr, nullptr, nullptr, nullptr, kNoTemplate);
    dialog.m_wide = true;
    EXPECT_EQ(Run(dialog,
                  [&] {
                      const HWND window = dialog.GetSafeHwnd();
                      const RECT wide = PlaceOf(window);
                      const int narrowWidth = narrowWindow.right - narrowWindow.left;
                      EXPECT_EQ(wide.right - wide.left, 2 * narrowWidth);
                      EXPECT_EQ(wide.bottom - wide.top, narrowWindow.bottom - narrowWindow.top);
                      EXPECT_EQ(::GetWindowLongPtrW(window, GWL_STYLE) & WS_THICKFRAME, 0);
                      // The edit stretches by the growth, the buttons move by it.
                      const RECT edit = PlaceOf(dialog.GetEdit().GetSafeHwnd());
                      EXPECT_EQ(edit.right - edit.left, narrowEdit.right - narrowEdit.left + narrowWidth);
                      EXPECT_EQ(edit.left - wide.left, narrowEdit.left - narrowWindow.left);
                      const RECT ok = PlaceOf(dialog.GetOkButton().GetSafeHwnd());
                      EXPECT_EQ(ok.left - wide.left, narrowOk.left - narrowWindow.left + narrowWidth);
                      EXPECT_EQ(ok.right - ok.left, narrowOk.right - narrowOk.left);
                      Post(dialog, IDCANCEL);
                  }),
              IDCANCEL);
}

}
