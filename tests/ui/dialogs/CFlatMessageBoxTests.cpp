#include "ui/dialogs/CFlatMessageBox.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "settings/SettingsCache.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "tests/ui/dialogs/StoredSetting.h"

#include <gtest/gtest.h>

namespace messageboxtest {

namespace {

enum : WORD { kDefault = 5, kOther = 6, kEdit = 7, kNotes = 8, kDisabled = 9 };

// A box over a template of its own, recording the commands it receives.
class RecordingBox : public CFlatMessageBox {
public:
    RecordingBox() : CFlatMessageBox(0) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CFlatMessageBox::OnCommand(wParam, lParam);
    }
    void OnOK() override {}
    void OnCancel() override {}
    std::vector<int> commands;
};

std::vector<std::uint32_t> EnterTemplate()
{
    using Builder = qvtest::DialogTemplateBuilder;
    return Builder(WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 200, 120, L"Enter", 8, L"MS Shell Dlg")
        .Add({L"Button", L"OK", static_cast<WORD>(IDOK), BS_PUSHBUTTON | WS_TABSTOP, 10, 90, 50, 14})
        .Add({L"Button", L"Default", kDefault, BS_DEFPUSHBUTTON | WS_TABSTOP, 70, 90, 50, 14})
        .Add({L"Button", L"Other", kOther, BS_PUSHBUTTON | WS_TABSTOP, 130, 90, 50, 14})
        .Add({L"Edit", L"", kEdit, WS_BORDER | WS_TABSTOP, 10, 10, 80, 12})
        .Add({L"Edit", L"", kNotes, WS_BORDER | ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, 10, 30, 80, 40})
        .Add({L"Button", L"Off", kDisabled, BS_PUSHBUTTON | WS_DISABLED, 130, 70, 50, 14})
        .Build();
}

}

TEST_F(MessageBoxTest, EnterPressesTheFocusedOrTheDefaultButton)
{
    const struct {
        const char* what;
        WORD focus;
        WORD target; // 0: the box itself
        UINT key;
        int defaultId; // 0: leave as the template has it
        std::vector<int> commands;
    } cases[] = {
        {"a focused default button is pressed", kDefault, kDefault, VK_RETURN, 0, {kDefault}},
        {"the execute key acts as Enter", kDefault, kDefault, VK_EXECUTE, 0, {kDefault}},
        {"from an edit the dialog's default id is pressed", kEdit, kEdit, VK_RETURN, kOther, {kOther}},
        {"a control that takes every key keeps Enter", kNotes, kNotes, VK_RETURN, 0, {}},
        {"a disabled default button is not pressed", kEdit, kEdit, VK_RETURN, kDisabled, {}},
        {"a key sent to the box itself goes to the dialog manager", kEdit, 0, VK_RETURN, 0, {kDefault}},
        {"other keys are left alone", kDefault, kDefault, VK_SPACE, 0, {}},
    };
    const std::vector<std::uint32_t> bytes = EnterTemplate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingBox box;
        ASSERT_TRUE(box.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
        const HWND window = box.GetSafeHwnd();
        if (c.defaultId != 0)
            ::SendMessageW(window, DM_SETDEFID, static_cast<WPARAM>(c.defaultId), 0);
        ::SetFocus(::GetDlgItem(window, c.focus));
        MSG message{};
        message.hwnd = c.target != 0 ? ::GetDlgItem(window, c.target) : window;
        message.message = WM_KEYDOWN;
        message.wParam = c.key;
        box.commands.clear();
        box.PreTranslateMessage(&message);
        EXPECT_EQ(box.commands, c.commands);
        box.DestroyWindow();
    }
}

// Writes "FlatMessageBox" before the replacement first reads it, so it runs in a process of its own.
class FlatMessageBoxOff : public MessageBoxTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_switchedOff.Written());
        Settings::ResetCache();
        MessageBoxTest::SetUp();
    }

private:
    uitest::StoredSetting m_switchedOff{L"FlatMessageBox", 0};
};

TEST_F(FlatMessageBoxOff, TheBoxIsSkinnedWithTheOrdinaryFrame)
{
    EXPECT_FALSE(IsFlatMessageBoxEnabled());
    EXPECT_FALSE(CFlatMessageBox::WantsFlatFrame());
    WhenShown([](CMessageBoxDlg& box) {
        EXPECT_FALSE(box.IsFlatWanted());
        EXPECT_FALSE(box.IsFlatFrame());
        RECT window{};
        RECT client{};
        ::GetWindowRect(box.GetSafeHwnd(), &window);
        ::GetClientRect(box.GetSafeHwnd(), &client);
        POINT origin{0, 0};
        ::ClientToScreen(box.GetSafeHwnd(), &origin);
        EXPECT_GE(origin.y - window.top, ::GetSystemMetrics(SM_CYCAPTION)) << "the system's caption";
        PostCommand(box, IDOK);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Plain frame", L"Frame", MB_OK), IDOK);
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
}

}
