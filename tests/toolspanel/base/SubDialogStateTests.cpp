// The sub-dialog base on a headless screen: the order number from the stored placement and what
// saving writes, the dialog's initialisation, registration with the notification manager while
// shown, the study-close events, its own accessible description and selection, and the re-layout
// of its page when it changes its height.
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "platform/controls/ButtonMessages.h"
#include "platform/window/HookFunctions.h"
#include "settings/ToolBoxState.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/SentMessageCounter.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "toolspanel/floating/CToolsRollUpSubDialogFrame.h"
#include "toolspanel/rollup/CToolsGroupBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using toolstest::TestSubDialog;

// Screen coordinates, returned by value, so that a frame's placement can be kept and compared
// after the window has moved.
CRect ScreenRectOf(const CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

// While it lives, a WM_DESTROY sent to the watched window first runs the watch's action. One
// watch at a time: the hook has no room for an object of its own.
class DestroyWatch {
public:
    // The window and the action are set before the hook goes in, since the hook procedure reads
    // both. The hook covers the calling thread only, so the watched window has to belong to the
    // thread that makes the watch.
    DestroyWatch(HWND window, std::function<void()> action)
    {
        s_window = window;
        s_action = std::move(action);
        m_hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &DestroyWatch::Hook, nullptr, ::GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    // The hook is removed first, so that it cannot run once the action, with the references it
    // captured, is cleared.
    ~DestroyWatch()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_window = nullptr;
        s_action = nullptr;
    }
    // A copy would remove the same hook a second time and clear the shared window and action under
    // the first watch.
    DestroyWatch(const DestroyWatch&) = delete;
    DestroyWatch& operator=(const DestroyWatch&) = delete;

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WH_CALLWNDPROC runs before the window procedure gets the message, so the action still
        // finds the window alive. What the action sends passes through here too, but only
        // WM_DESTROY for the watched window runs it again. An empty action is skipped, because
        // calling an empty std::function throws.
        if (code == HC_ACTION && call->hwnd == s_window && call->message == WM_DESTROY && s_action)
            s_action();
        // The message is passed on in every case so that other hooks see it; CallNextHookEx
        // ignores its first argument, so null will do.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_window = nullptr;
    static inline std::function<void()> s_action;
    HHOOK m_hook = nullptr;
};

class SubDialogStateTest : public toolstest::ToolsTestScene {
protected:
    // The probe for registration: a sub-dialog counts this notification only while it is
    // registered with the manager.
    static void SendViewChanged() { NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged); }

    // The number of values stored anywhere below `path`.
    static int StoredValueCount(const std::wstring& path = toolstest::kSettingsRoot)
    {
        HKEY key = nullptr;
        // A path that does not exist counts as 0, which is the state before the first value is
        // stored.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return 0;
        int count = 0;
        wchar_t name[256];
        for (DWORD index = 0;; ++index) {
            // The length is the buffer's size on the way in and the name's length on the way out,
            // so it is set anew for each call.
            DWORD length = 256;
            if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            ++count;
        }
        for (DWORD index = 0;; ++index) {
            DWORD length = 256;
            if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            // The subkey is counted with everything below it while this key stays open. A key with
            // one value and two subkeys of two values each gives 1 + 2 + 2 = 5.
            count += StoredValueCount(path + L"\\" + name);
        }
        RegCloseKey(key);
        return count;
    }
};

TEST_F(SubDialogStateTest, TheOrderNumberFollowsTheStoredPlacementAndIsSavedAsFound)
{
    struct Case {
        const char* what;
        std::optional<int> storedOrder;
        std::optional<bool> storedDocked;
        // A number stored once the window exists, which the sub-dialog has read already.
        std::optional<int> storedAfterCreation;
        int expected;
    };
    // The creation index is 3 in each case, so 3 is expected only where nothing is stored. A
    // stored dock state of false gives -1 whether or not a number is stored with it.
    const Case cases[] = {
        {"nothing stored: docked at its creation index", std::nullopt, std::nullopt, std::nullopt, 3},
        {"a stored order number", 5, std::nullopt, std::nullopt, 5},
        {"stored as docked with an order number", 5, true, std::nullopt, 5},
        {"the number stored when the window was made", 5, std::nullopt, 7, 5},
        // The cached dock state stays "floating" for the run, so a sub-dialog docked back keeps
        // the number of a floating one and saves it.
        {"stored as floating without an order number", std::nullopt, false, std::nullopt, -1},
        {"stored as floating with an order number", 5, false, std::nullopt, -1},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        // The cases share the key name, so what one has saved must not be there for the next.
        toolstest::ClearSettings();
        if (entry.storedOrder)
            Settings::SetToolBoxOrderNumber(L"Placed", *entry.storedOrder);
        if (entry.storedDocked)
            Settings::SetToolBoxDockState(L"Placed", *entry.storedDocked);
        // Made after the settings are in place, because the sub-dialog reads its stored placement
        // while its window is created.
        TestSubDialog* subDialog = MakeSubDialog(m_panel, {.name = "Placed"});
        ASSERT_NE(subDialog, nullptr);
        if (entry.storedAfterCreation)
            Settings::SetToolBoxOrderNumber(L"Placed", *entry.storedAfterCreation);
        subDialog->SetCreationIndex(3);
        EXPECT_EQ(subDialog->GetOrderNumber(), entry.expected);

        subDialog->SaveState();
        // Dropping the cache makes the checks below read what was really stored rather than values
        // kept in memory.
        Settings::ResetCache();
        EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Placed"), entry.expected);
        EXPECT_TRUE(Settings::GetToolBoxDockState(L"Placed")) << "a sub-dialog without a frame is saved docked";
        subDialog->DestroyWindow();
    }
}

TEST_F(SubDialogStateTest, ASetOrderNumberIsTheOneTaken)
{
    TestSubDialog* subDialog = MakeSubDialog(m_panel, {.name = "Placed"});
    ASSERT_NE(subDialog, nullptr);
    subDialog->SetCreationIndex(2);
    subDialog->SetOrderNumber(7);
    EXPECT_EQ(subDialog->GetOrderNumber(), 7);
}

TEST_F(SubDialogStateTest, AnEmptyKeyNameStoresNothing)
{
    TestSubDialog* subDialog = MakeSubDialog(m_panel, {.name = ""});
    ASSERT_NE(subDialog, nullptr);
    subDialog->SetCreationIndex(1);
    // Without a key name there is no stored number to find, so the creation index is used.
    EXPECT_EQ(subDialog->GetOrderNumber(), 1);
    const int before = StoredValueCount();
    subDialog->SaveState();
    EXPECT_EQ(StoredValueCount(), before);
    // The same sub-dialog with a key name does store.
    TestSubDialog* named = MakeSubDialog(m_panel, {.name = "Named"});
    ASSERT_NE(named, nullptr);
    named->SaveState();
    // Two values are added: the order number and the dock state. A frame's placement is not among
    // them, as the sub-dialog has no frame.
    EXPECT_EQ(StoredValueCount(), before + 2);
}

TEST_F(SubDialogStateTest, AFloatingSubDialogSavesItsFramePlacementAsFloating)
{
    CToolsRollupCtrl* page = AddPage(0, L"Tools");
    ASSERT_NE(page, nullptr);
    TestSubDialog* subDialog = AddSubDialog(*page, {.name = "Floater"});
    ASSERT_NE(subDialog, nullptr);
    subDialog->Undock(true);
    // The frame is used below without a check of its own, so the test stops here if the sub-dialog
    // has none.
    ASSERT_TRUE(subDialog->IsFloating());
    CToolsRollUpSubDialogFrame* const frame = subDialog->GetFloatingFrame();
    const toolstest::AccessibleText description = toolstest::AccessibleDescriptionOf(subDialog->GetSafeHwnd());
    EXPECT_EQ(description.text, L"{\"collapsible\":true,\"dockable\":true,\"docked\":false}\n");

    // The frame takes the sub-dialog's change of height.
    const CRect fitted = ScreenRectOf(*frame);
    CRect client;
    subDialog->GetClientRect(&client);
    subDialog->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() + 20,
                            SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Only the height follows: the width stays and the frame grows by the same 20 pixels as the
    // sub-dialog.
    EXPECT_EQ(ScreenRectOf(*frame).Size(), CSize(fitted.Width(), fitted.Height() + 20));

    // Away from the screen's centre, where a frame without a stored placement would go.
    frame->SetWindowPos(nullptr, 60, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect saved = ScreenRectOf(*frame);
    subDialog->SaveState();
    Settings::ResetCache();
    EXPECT_FALSE(Settings::GetToolBoxDockState(L"Floater"));
    EXPECT_EQ(Settings::GetToolBoxOrderNumber(L"Floater"), 0) << "the number cached before this save";
    // The frame is moved elsewhere first, so that it can only match the saved rectangle if the
    // stored placement puts it back.
    frame->SetWindowPos(nullptr, 300, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settings::GetToolBoxPosition(L"Floater", frame->GetSafeHwnd());
    EXPECT_EQ(ScreenRectOf(*frame), saved) << "the stored placement is the frame's";
}

TEST_F(SubDialogStateTest, DestroyingAFloatingSubDialogDestroysItsFrameBeforeItLeavesTheNotifications)
{
    // Showing the page shows, and so registers, the sub-dialogs it holds.
    CToolsRollupCtrl* page = AddPage(0, L"Tools", false);
    ASSERT_NE(page, nullptr);
    TestSubDialog* subDialog = AddSubDialog(*page, {.name = "Floater"});
    ASSERT_NE(subDialog, nullptr);
    page->ShowWindow(SW_SHOW);
    subDialog->Undock(true);
    ASSERT_TRUE(subDialog->IsFloating());
    SendViewChanged();
    ASSERT_EQ(subDialog->viewNotifications, 1) << "the floating sub-dialog is shown and registered";

    const HWND frame = subDialog->GetFloatingFrame()->GetSafeHwnd();
    // -1 tells a watch that never ran from one that ran without a delivery, which would leave 1.
    int receivedWhileFrameWent = -1;
    {
        const DestroyWatch watch(frame, [&] {
            // This runs before the frame handles its WM_DESTROY. A sub-dialog that had already
            // left the manager would keep its count at 1; here the count goes from 1 to 2.
            SendViewChanged();
            receivedWhileFrameWent = subDialog->viewNotifications;
        });
        // Destroying the window leaves the object alive here: its frame state and its counter are
        // still read below.
        subDialog->DestroyWindow();
    }
    EXPECT_EQ(receivedWhileFrameWent, 2) << "still registered while its frame goes";
    EXPECT_EQ(::IsWindow(frame), FALSE);
    EXPECT_FALSE(subDialog->IsFloating());
    SendViewChanged();
    EXPECT_EQ(subDialog->viewNotifications, 2) << "unregistered once destroyed";
}

// A sub-dialog that counts the view notifications of every object of its class in one place
// outside the objects, so that a delivery to an object already deleted shows in the count. It
// derives from the base directly, so that nothing but the base takes it off the manager.
class ClassCountingSubDialog final : public CToolsRollUpSubDialog {
public:
    ClassCountingSubDialog() : CToolsRollUpSubDialog(0, 0x00010001, nullptr) {}
    std::string GetName() override { return "Gone"; }
    void UpdateFromView() override {}
    // An empty child window of the page, as the panel makes a sub-dialog's.
    bool CreateIn(CWnd& parent)
    {
        qvtest::DialogTemplateBuilder builder(WS_CHILD | DS_CONTROL, 0, 0, 100, 40, L"", 8, L"MS Shell Dlg");
        // DLGTEMPLATE has to start on a 32-bit boundary, which a vector of 32-bit words gives. The
        // vector lives until CreateIndirect has returned.
        const std::vector<std::uint32_t> bytes = builder.Build();
        if (!CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), &parent))
            return false;
        // The template measures in dialog units, which depend on the font; this sets the size in
        // pixels.
        SetWindowPos(nullptr, 0, 0, 180, 60, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        return true;
    }
    // The map is returned by reference, so it is static, and so is the table it is built from. Its
    // parent is the root map, and ActiveViewChanged is the one notification with an entry here.
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ClassCountingSubDialog::OnViewChanged>(NotificationCode::ActiveViewChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }
    static inline int received = 0;

private:
    void OnViewChanged(UINT_PTR, UINT_PTR) { ++received; }
};

TEST_F(SubDialogStateTest, AShownSubDialogsObjectDeletedBeforeItsWindowLeavesTheNotifications)
{
    // An owner may delete the object while the window lives: the window then goes from the base's
    // destructor (the floating frame) or the window's own, after the derived class is gone.
    const struct {
        const char* name;
        bool floating;
    } cases[] = {{"docked", false}, {"floating", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing the page shows, and so registers, the sub-dialogs it holds.
        CToolsRollupCtrl* page = AddPage(0, L"Tools", false);
        ASSERT_NE(page, nullptr);
        // The test owns the object itself, so that it can delete it while the window still exists.
        auto subDialog = std::make_unique<ClassCountingSubDialog>();
        ASSERT_TRUE(subDialog->CreateIn(*page));
        ASSERT_GE(page->InsertSubDialog(L"Gone", subDialog.get(), -1), 0);
        page->ShowWindow(SW_SHOW);
        if (c.floating) {
            subDialog->Undock(true);
            ASSERT_TRUE(subDialog->IsFloating());
        }
        // The handle is kept apart because the object is gone when IsWindow is asked about it.
        const HWND window = subDialog->GetSafeHwnd();
        ClassCountingSubDialog::received = 0;
        SendViewChanged();
        ASSERT_EQ(ClassCountingSubDialog::received, 1) << "shown, so registered";

        {
            // A notification sent while the windows go (a neighbour answering their
            // destruction) finds the object half destroyed already.
            const DestroyWatch watch(window, [this] { SendViewChanged(); });
            // No DestroyWindow comes first: the window goes while the object's destructors run.
            // The watch then sends a notification, which would raise the class's count to 2 if the
            // manager still held the object.
            subDialog.reset();
        }
        EXPECT_EQ(::IsWindow(window), FALSE);
        SendViewChanged();
        // One check covers both sends, the one during the destruction and the one after it.
        EXPECT_EQ(ClassCountingSubDialog::received, 1) << "no delivery to the deleted object";
        // The next case adds page 0 again and starts without the pages of this one.
        DestroyPages();
    }
}

TEST_F(SubDialogStateTest, InitialisationGivesTheDarkLookAndNoDefaultButtons)
{
    TestSubDialog* subDialog = MakeSubDialog(
        m_panel, {.buttons = {{100, L"Apply", BS_DEFPUSHBUTTON}, {101, L"Reset"}, {102, L"Auto", BS_AUTOCHECKBOX}}});
    ASSERT_NE(subDialog, nullptr);
    EXPECT_TRUE(subDialog->IsDarkLookDialog());
    for (const int id : {100, 101}) {
        SCOPED_TRACE(id);
        CButtonEx* button = subDialog->Button(id);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->IsDefaultCapable());
        // DLGC_BUTTON alone, without DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON, tells the dialog
        // manager that the button takes no part in the default-button handling, even though button
        // 100 was made with BS_DEFPUSHBUTTON.
        EXPECT_EQ(button->SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON));
    }
    ASSERT_NE(subDialog->Button(102), nullptr);
    EXPECT_EQ(subDialog->Button(102)->SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_BUTTON));

    // Enter and Esc never close a sub-dialog.
    subDialog->SendMessage(WM_COMMAND, IDOK, 0);
    subDialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_NE(::IsWindow(subDialog->GetSafeHwnd()), FALSE);
}

TEST_F(SubDialogStateTest, ALookChangeRedrawsTheGroupBoxOfADockedSubDialogOnly)
{
    CToolsRollupCtrl* page = AddPage(0, L"Tools");
    ASSERT_NE(page, nullptr);
    TestSubDialog* docked = AddSubDialog(*page, {.identifier = 0x10001, .name = "WL"});
    ASSERT_NE(docked, nullptr);
    CToolsGroupBox* const group = page->FindGroupBox(docked);
    ASSERT_NE(group, nullptr);
    TestSubDialog* outside = MakeSubDialog(m_panel, {.identifier = 0x10002, .name = "Zoom"});
    ASSERT_NE(outside, nullptr);
    // Paints left over from the creation are worked off before the counting begins.
    qvtest::PumpDialogInput();

    // Painting at once sends WM_PAINT straight to the window, while an invalidated area waits for
    // the message loop. No messages are pumped from here on, so only the first kind is counted.
    qvtest::SentMessageCounter paints(group->GetSafeHwnd(), WM_PAINT);
    ASSERT_TRUE(paints.IsSet());
    // Called directly: this sub-dialog was never shown, so the manager would not deliver the
    // notification to it.
    outside->OnApplicationLookChanged(static_cast<UINT>(NotificationCode::ApplicationLookChanged));
    EXPECT_EQ(paints.Take(), 0) << "a sub-dialog outside a roll-up has no group box to redraw";
    NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged);
    EXPECT_EQ(paints.Take(), 1) << "redrawn at once, not only invalidated";
}

TEST_F(SubDialogStateTest, OnlyAShownSubDialogReceivesNotificationsAndEachShowingRefreshesOnce)
{
    TestSubDialog* subDialog = MakeSubDialog(m_panel, {});
    ASSERT_NE(subDialog, nullptr);
    ASSERT_EQ(subDialog->IsWindowVisible(), FALSE);
    SendViewChanged();
    EXPECT_EQ(subDialog->viewNotifications, 0) << "a hidden sub-dialog is not registered";
    EXPECT_EQ(subDialog->updates, 0);

    subDialog->ShowWindow(SW_SHOW);
    EXPECT_EQ(subDialog->updates, 1);
    // A second report of the same visibility changes nothing.
    subDialog->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(subDialog->updates, 1);
    SendViewChanged();
    EXPECT_EQ(subDialog->viewNotifications, 1);

    subDialog->ShowWindow(SW_HIDE);
    SendViewChanged();
    EXPECT_EQ(subDialog->viewNotifications, 1) << "hiding unregisters";
    // A repeated hide must not disturb the state either: the next showing still refreshes exactly
    // once, from 1 to 2.
    subDialog->SendMessage(WM_SHOWWINDOW, FALSE, 0);
    subDialog->ShowWindow(SW_SHOW);
    EXPECT_EQ(subDialog->updates, 2);

    // Destroying the shown window unregisters it.
    subDialog->DestroyWindow();
    SendViewChanged();
    EXPECT_EQ(subDialog->viewNotifications, 1);
}

TEST_F(SubDialogStateTest, ShowingAPageRegistersAndRefreshesItsSubDialogs)
{
    CToolsRollupCtrl* shown = AddPage(0, L"Tools");
    CToolsRollupCtrl* hidden = AddPage(1, L"Layout", false);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(hidden, nullptr);
    TestSubDialog* onShown = AddSubDialog(*shown, {.identifier = 0x10001, .name = "WL"});
    TestSubDialog* onHidden = AddSubDialog(*hidden, {.identifier = 0x20001, .name = "LAYOUT"});
    ASSERT_NE(onShown, nullptr);
    ASSERT_NE(onHidden, nullptr);
    // Adding the sub-dialog may have refreshed it already, so only the difference counts.
    const int before = onHidden->updates;

    shown->ShowWindow(SW_HIDE);
    // Windows sends children no WM_SHOWWINDOW when their parent is shown or hidden, so the page
    // has to pass the change on for its sub-dialogs to register and leave.
    hidden->ShowWindow(SW_SHOW);
    EXPECT_EQ(onHidden->updates, before + 1);
    onShown->viewNotifications = onHidden->viewNotifications = 0;
    SendViewChanged();
    EXPECT_EQ(onHidden->viewNotifications, 1);
    EXPECT_EQ(onShown->viewNotifications, 0);
}

TEST_F(SubDialogStateTest, StudyCloseEventsReachTheSubDialogOnceInitialised)
{
    TestSubDialog* subDialog = MakeSubDialog(m_panel, {});
    ASSERT_NE(subDialog, nullptr);
    Global_C& global = Global_C::Instance();
    global.BeforeCloseStudy.Emit("1.2.840.1");
    global.AfterCloseStudy.Emit("1.2.840.1");
    // Closing every study names none.
    global.BeforeCloseStudy.Emit(std::string());
    // The size is asserted before the elements are read. Both events before a close arrive, and
    // the empty text of the second becomes nullopt.
    ASSERT_EQ(subDialog->beforeClose.size(), 2u);
    EXPECT_EQ(subDialog->beforeClose[0], std::optional<std::string>("1.2.840.1"));
    EXPECT_EQ(subDialog->beforeClose[1], std::nullopt);
    ASSERT_EQ(subDialog->afterClose.size(), 1u);
    EXPECT_EQ(subDialog->afterClose[0], std::optional<std::string>("1.2.840.1"));

    // A sub-dialog object without a window has not subscribed.
    TestSubDialog unmade({});
    global.AfterCloseStudy.Emit("1.2.840.2");
    EXPECT_TRUE(unmade.afterClose.empty());
    // The sub-dialog with a window got this event, so the empty list above is not due to a missing
    // signal.
    EXPECT_EQ(subDialog->afterClose.size(), 2u);
}

TEST_F(SubDialogStateTest, TheDescriptionTellsTheSlotsAndTheDockState)
{
    struct Case {
        bool collapsible;
        bool dockable;
        const wchar_t* description;
    };
    for (const Case& entry : {Case{true, true, L"{\"collapsible\":true,\"dockable\":true,\"docked\":true}\n"},
                              Case{false, false, L"{\"collapsible\":false,\"dockable\":false,\"docked\":true}\n"}}) {
        // Designated initialisers follow the order in which the members are declared, so dockable
        // stands before collapsible here although the description lists them the other way round.
        TestSubDialog* subDialog =
            MakeSubDialog(m_panel, {.dockable = entry.dockable, .collapsible = entry.collapsible});
        ASSERT_NE(subDialog, nullptr);
        const toolstest::AccessibleText description = toolstest::AccessibleDescriptionOf(subDialog->GetSafeHwnd());
        EXPECT_EQ(description.result, S_OK);
        EXPECT_EQ(description.text, entry.description);
    }
}

TEST_F(SubDialogStateTest, BadAccessibilityArgumentsAreRefused)
{
    TestSubDialog* subDialog = MakeSubDialog(m_panel, {});
    ASSERT_NE(subDialog, nullptr);
    const platform::ComRef<IAccessible> object = toolstest::ClientObjectOf(subDialog->GetSafeHwnd());
    ASSERT_TRUE(object);
    // A child is named by a number (VT_I4), so a VARIANT holding a string cannot mean one. Its
    // null string needs no freeing.
    VARIANT text{};
    text.vt = VT_BSTR;
    BSTR out = nullptr;
    EXPECT_EQ(object->get_accName(text, &out), E_INVALIDARG);
    EXPECT_EQ(object->get_accDescription(text, &out), E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(object->get_accName(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
    EXPECT_EQ(object->get_accDescription(platform::VariantOfLong(CHILDID_SELF), nullptr), E_INVALIDARG);
    EXPECT_EQ(object->accSelect(2, text), E_INVALIDARG);
}

TEST_F(SubDialogStateTest, SelectingADockedSubDialogActivatesItInThePanel)
{
    CToolsRollupCtrl* page = AddPage(0, L"Tools");
    ASSERT_NE(page, nullptr);
    TestSubDialog* docked = MakeSubDialog(*page, {.identifier = 0x10002, .name = "Zoom"});
    TestSubDialog* outside = MakeSubDialog(m_panel, {.identifier = 0x10003, .name = "Rotate"});
    ASSERT_NE(docked, nullptr);
    ASSERT_NE(outside, nullptr);
    EXPECT_EQ(docked->GetRollup(), page);
    EXPECT_EQ(outside->GetRollup(), nullptr);

    struct Case {
        TestSubDialog* subDialog;
        LONG flags;
        bool activates;
    };
    // Activation needs both a place in a roll-up and flag 2. The other two requests still answer
    // S_OK and activate nothing.
    for (const Case& entry : {Case{docked, 1, false}, Case{outside, 2, false}, Case{docked, 2, true}}) {
        SCOPED_TRACE(testing::Message() << entry.subDialog->GetName() << " flags " << entry.flags);
        m_host.activated.clear();
        const platform::ComRef<IAccessible> object = toolstest::ClientObjectOf(entry.subDialog->GetSafeHwnd());
        ASSERT_TRUE(object);
        EXPECT_EQ(object->accSelect(entry.flags, platform::VariantOfLong(CHILDID_SELF)), S_OK);
        EXPECT_EQ(m_host.activated, entry.activates ? std::vector<int>{0x10002} : std::vector<int>{});
    }
}

TEST_F(SubDialogStateTest, SelectionScrollsTheDockedGroupToThePageTop)
{
    CToolsRollupCtrl* page = AddPage(0, L"Tools");
    ASSERT_NE(page, nullptr);
    // The middle group of three has enough of the stack below it to reach the page's top.
    TestSubDialog* first = AddSubDialog(*page, {.identifier = 0x10001, .name = "WL", .height = 200});
    TestSubDialog* middle = AddSubDialog(*page, {.identifier = 0x10002, .name = "Zoom", .height = 200});
    TestSubDialog* last = AddSubDialog(*page, {.identifier = 0x10003, .name = "Rotate", .height = 200});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(page->FindGroupBox(middle), nullptr);
    const platform::ComRef<IAccessible> object = toolstest::ClientObjectOf(middle->GetSafeHwnd());
    ASSERT_TRUE(object);
    EXPECT_EQ(object->accSelect(2, platform::VariantOfLong(CHILDID_SELF)), S_OK);
    CRect group;
    page->FindGroupBox(middle)->GetWindowRect(&group);
    CRect pageRect;
    page->GetWindowRect(&pageRect);
    // Both tops are in screen coordinates, so equal values mean that the group has been scrolled
    // to the page's upper edge.
    EXPECT_EQ(group.top, pageRect.top);
    EXPECT_TRUE(page->IsExpanded(page->IndexOf(middle)));
}

TEST_F(SubDialogStateTest, ASubDialogThatChangesItsHeightMovesTheGroupsBelow)
{
    CToolsRollupCtrl* page = AddPage(0, L"Tools");
    ASSERT_NE(page, nullptr);
    TestSubDialog* first = AddSubDialog(*page, {.identifier = 0x10001, .name = "WL"});
    TestSubDialog* second = AddSubDialog(*page, {.identifier = 0x10002, .name = "Zoom"});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(page->FindGroupBox(second), nullptr);
    CRect before;
    page->FindGroupBox(second)->GetWindowRect(&before);
    CRect client;
    first->GetClientRect(&client);
    first->SetWindowPos(nullptr, 0, 0, client.Width(), client.Height() + 20,
                        SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // Pending messages are handled before measuring, so a re-layout that was posted has taken
    // place too.
    qvtest::PumpDialogInput();
    CRect after;
    page->FindGroupBox(second)->GetWindowRect(&after);
    EXPECT_EQ(after.top, before.top + 20);
}

}
