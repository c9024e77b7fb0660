// The skinned message box run modally through the process's message box, each box ended from
// inside its modal loop by keys or commands.
#include "ui/dialogs/CMessageBoxDlg.h"

#include "app/core/CGuiThread.h"
#include "app/core/DialogFramework.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/controls/StaticMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWndMaps.h"
#include "platform/resources/DialogStyles.h"
#include "platform/resources/MenuTemplate.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "tests/ui/dialogs/TextLines.h"
#include "ui/UiStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace messageboxtest {

namespace {

// The width of one line in the box's own font, as its text control shows it.
int LineWidth(HWND box, const std::wstring& line)
{
    HDC dc = ::GetDC(box);
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(box, WM_GETFONT, 0, 0)));
    RECT rect{};
    ::DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &rect, DT_CALCRECT | DT_NOPREFIX);
    ::SelectObject(dc, old);
    ::ReleaseDC(box, dc);
    return rect.right - rect.left;
}

bool IsGreyed(HWND box, WPARAM command)
{
    const UINT state = GetMenuState(GetSystemMenu(box, FALSE), static_cast<UINT>(command), MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & MF_GRAYED) != 0;
}

bool IsDefaultButton(HWND button)
{
    auto* object = dynamic_cast<CButtonEx*>(CWnd::FromHandlePermanent(button));
    return object != nullptr && object->IsDefault();
}

std::wstring HundredWords()
{
    const wchar_t* const words[] = {L"measurement", L"of", L"series"};
    std::wstring text;
    for (int word = 0; word < 100; ++word)
        text += std::wstring(word > 0 ? L" " : L"") + words[word % 3];
    return text;
}

}

TEST_F(MessageBoxTest, EdgeCasesOfTheSkinnedBox)
{
    struct Case {
        const char* what;
        UINT style;
        const wchar_t* caption;
        std::wstring text;
        std::function<void(MessageBoxTest&, CMessageBoxDlg&)> whileShown; // null: the box is the system's
        int expected;
    };
    const Case cases[] = {
        {"yes-no: Escape and closing do nothing and the close item is greyed", MB_YESNO, L"Question", L"Go on?",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             EXPECT_FALSE(box.IsClosable());
             EXPECT_TRUE(IsGreyed(box.GetSafeHwnd(), SC_CLOSE));
             qvtest::PressKey(VK_ESCAPE);
             ::SendMessageW(box.GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
             ::SendMessageW(box.GetSafeHwnd(), WM_CLOSE, 0, 0);
             qvtest::PumpDialogInput();
             PostCommand(box, IDNO);
         },
         IDNO},
        {"OK: Escape ends the box with Cancel", MB_OK, L"Note", L"Done.",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             EXPECT_TRUE(box.IsClosable());
             EXPECT_FALSE(IsGreyed(box.GetSafeHwnd(), SC_CLOSE));
             qvtest::PressKey(VK_ESCAPE);
             PostCommand(box, IDOK);
         },
         IDCANCEL},
        {"a default button past the set makes the first the default", MB_OKCANCEL | MB_DEFBUTTON3, L"Choice", L"Sure?",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             const std::vector<HWND> buttons = Buttons(box.GetSafeHwnd());
             ASSERT_EQ(buttons.size(), 2u);
             EXPECT_TRUE(IsDefaultButton(buttons[0]));
             EXPECT_FALSE(IsDefaultButton(buttons[1]));
             EXPECT_EQ(::GetFocus(), buttons[0]);
             qvtest::PressKey(VK_RETURN, L"\r");
             PostCommand(box, IDCANCEL);
         },
         IDOK},
        {"the help bit leaves the box to the system", MB_ICONINFORMATION | MB_HELP, L"Help", L"Read this.", nullptr,
         IDOK},
        {"a null caption gives the application's name and the question icon", MB_YESNO, nullptr, L"Delete?",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             EXPECT_EQ(TextOf(box.GetSafeHwnd()), L"Box Test");
             EXPECT_EQ(box.GetStyle() & MB_ICONMASK, MB_ICONQUESTION);
             const std::vector<HWND> statics = ChildrenWithId(box.GetSafeHwnd(), 0xFFFF);
             ASSERT_EQ(statics.size(), 2u) << "the icon and the text";
             EXPECT_EQ(std::ranges::count_if(
                           statics, [](HWND control) { return ::SendMessageW(control, STM_GETICON, 0, 0) != 0; }),
                       1)
                 << "the question icon is shown";
             qvtest::PressKey(VK_RETURN, L"\r");
             PostCommand(box, IDNO);
         },
         IDYES},
        {"the report of a failed post, null caption and OK, gets the warning icon", MB_OK, nullptr,
         L"PostThreadMessage failed!",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             EXPECT_EQ(TextOf(box.GetSafeHwnd()), L"Box Test");
             EXPECT_EQ(box.GetStyle() & MB_ICONMASK, MB_ICONEXCLAMATION);
             PostCommand(box, IDOK);
         },
         IDOK},
        {"a hundred words wrap at 444 pixels keeping the blanks at the breaks", MB_OK, L"Long", HundredWords(),
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             const std::vector<std::wstring> lines = qvtest::TextLines(box.GetText());
             ASSERT_GT(lines.size(), 2u);
             std::wstring joined;
             for (std::size_t index = 0; index < lines.size(); ++index) {
                 SCOPED_TRACE(index);
                 EXPECT_LE(LineWidth(box.GetSafeHwnd(), lines[index]), 444);
                 if (index + 1 < lines.size()) {
                     EXPECT_EQ(lines[index].back(), L' ') << "the blank stays at the end of a broken line";
                     const std::wstring next = lines[index + 1].substr(0, lines[index + 1].find(L' '));
                     EXPECT_GT(LineWidth(box.GetSafeHwnd(), lines[index] + next), 444) << "the line is full";
                 }
                 joined += lines[index];
             }
             EXPECT_EQ(joined, HundredWords());
             PostCommand(box, IDOK);
         },
         IDOK},
        {"a word of 200 characters is cut into pieces that fill the width", MB_OK, L"Word", std::wstring(200, L'W'),
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             const std::vector<std::wstring> lines = qvtest::TextLines(box.GetText());
             ASSERT_GT(lines.size(), 1u);
             for (std::size_t index = 0; index + 1 < lines.size(); ++index) {
                 SCOPED_TRACE(index);
                 EXPECT_LE(LineWidth(box.GetSafeHwnd(), lines[index]), 444);
                 EXPECT_GT(LineWidth(box.GetSafeHwnd(), lines[index] + L"W"), 444);
             }
             PostCommand(box, IDOK);
         },
         IDOK},
        {"the control-name query with a 4-byte buffer gets the name's start and its length", MB_OK, L"Name", L"x",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             unsigned char buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
             EXPECT_EQ(::SendMessageW(box.GetSafeHwnd(), GetControlNameMessage(), 4, reinterpret_cast<LPARAM>(buffer)),
                       34);
             EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + 6),
                       std::vector<unsigned char>({'M', 0, 'E', 0, 0xAA, 0xAA}));
             PostCommand(box, IDOK);
         },
         IDOK},
        {"a second box while the first is open is the system's", MB_OKCANCEL, L"Outer", L"First",
         [](MessageBoxTest&, CMessageBoxDlg& box) {
             platform::ClearRecordedMessageBoxCalls();
             EXPECT_EQ(MessageBoxW(box.GetSafeHwnd(), L"Second", L"Inner", MB_OK), IDOK);
             const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
             ASSERT_EQ(calls.size(), 1u);
             EXPECT_EQ(calls[0].text, L"Second");
             PostCommand(box, IDCANCEL);
         },
         IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearRecordedMessageBoxCalls();
        if (c.whileShown)
            WhenShown([this, &c](CMessageBoxDlg& box) { c.whileShown(*this, box); });
        EXPECT_EQ(MessageBoxW(nullptr, c.text.c_str(), c.caption, c.style), c.expected);
        const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
        if (c.whileShown) {
            EXPECT_TRUE(std::ranges::none_of(calls, [&c](const platform::MessageBoxCall& call) {
                return call.text == c.text;
            })) << "the skinned box answered";
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].style, c.style);
            EXPECT_EQ(calls[0].text, c.text);
        }
        EXPECT_EQ(CMessageBoxDlg::CountOnThread(), 0);
    }
}

TEST_F(MessageBoxTest, TheBoxAfterANestedOneIsSkinnedAgain)
{
    WhenShown([](CMessageBoxDlg& box) {
        EXPECT_EQ(MessageBoxW(nullptr, L"Inner", L"Inner", MB_YESNO), IDYES);
        PostCommand(box, IDOK);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Outer", L"Outer", MB_OK), IDOK);
    platform::ClearRecordedMessageBoxCalls();
    WhenShown([](CMessageBoxDlg& box) { PostCommand(box, IDRETRY); });
    EXPECT_EQ(MessageBoxW(nullptr, L"Again", L"Again", MB_RETRYCANCEL), IDRETRY);
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
}

TEST_F(MessageBoxTest, EveryButtonSetHasItsIdsCaptionsAndNames)
{
    const struct {
        UINT set;
        std::vector<int> ids;
        std::vector<std::wstring> captions;
        std::vector<std::wstring> names;
    } cases[] = {
        {MB_OK, {IDOK}, {L"OK"}, {L"IDOK"}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, {L"OK", L"Cancel"}, {L"IDOK", L"IDCANCEL"}},
        {MB_ABORTRETRYIGNORE,
         {IDABORT, IDRETRY, IDIGNORE},
         {L"&Abort", L"&Retry", L"&Ignore"},
         {L"IDABORT", L"IDRETRY", L"IDIGNORE"}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, {L"&Yes", L"&No", L"Cancel"}, {L"IDYES", L"IDNO", L"IDCANCEL"}},
        {MB_YESNO, {IDYES, IDNO}, {L"&Yes", L"&No"}, {L"IDYES", L"IDNO"}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, {L"&Retry", L"Cancel"}, {L"IDRETRY", L"IDCANCEL"}},
        {MB_CANCELTRYCONTINUE,
         {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
         {L"Cancel", L"&Try Again", L"&Continue"},
         {L"IDCANCEL", L"IDTRYAGAIN", L"IDCONTINUE"}},
        {7, {IDOK}, {L"OK"}, {L"IDOK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        WhenShown([&c](CMessageBoxDlg& box) {
            const std::vector<HWND> buttons = Buttons(box.GetSafeHwnd());
            ASSERT_EQ(buttons.size(), c.ids.size());
            for (std::size_t index = 0; index < buttons.size(); ++index) {
                EXPECT_EQ(::GetDlgCtrlID(buttons[index]), c.ids[index]);
                EXPECT_EQ(TextOf(buttons[index]), c.captions[index]);
                EXPECT_EQ(CWnd::FromHandlePermanent(buttons[index])->GetControlName(), c.names[index]);
            }
            EXPECT_EQ(box.GetControlName(), L"MESSAGEBOX_WINDOW");
            PostCommand(box, c.ids.back());
        });
        EXPECT_EQ(MessageBoxW(nullptr, L"Which?", L"Buttons", c.set), c.ids.back());
    }
}

TEST_F(MessageBoxTest, WithoutTheLanguageTextsTheButtonsKeepTheirFixedCaptions)
{
    AfxSetResourceHandle(AfxGetInstanceHandle());
    WhenShown([](CMessageBoxDlg& box) {
        const std::vector<HWND> buttons = Buttons(box.GetSafeHwnd());
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(TextOf(buttons[0]), L"Cancel");
        EXPECT_EQ(TextOf(buttons[1]), L"Try Again");
        EXPECT_EQ(TextOf(buttons[2]), L"Continue");
        const std::vector<HWND> statics = ChildrenWithId(box.GetSafeHwnd(), 0xFFFF);
        ASSERT_EQ(statics.size(), 1u) << "no icon group: only the text";
        RECT text{};
        ::GetWindowRect(statics[0], &text);
        RECT window{};
        ::GetWindowRect(box.GetSafeHwnd(), &window);
        EXPECT_GT(text.left - window.left, 32) << "the icon's room stays";
        PostCommand(box, IDCONTINUE);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Fixed", L"Texts", MB_CANCELTRYCONTINUE | MB_ICONHAND), IDCONTINUE);
}

TEST_F(MessageBoxTest, BoxesFromWorkersOrFromInsideACreationAreTheSystems)
{
    int answer = 0;
    std::thread worker([&answer] { answer = MessageBoxW(nullptr, L"From a worker", L"Worker", MB_YESNO); });
    worker.join();
    EXPECT_EQ(answer, IDYES);

    CWnd creating;
    platform::ThreadWndMaps().creating = &creating;
    EXPECT_EQ(MessageBoxW(nullptr, L"While creating", L"Creating", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    platform::ThreadWndMaps().creating = nullptr;

    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, L"From a worker");
    EXPECT_EQ(calls[1].text, L"While creating");
}

// Asked of the decision itself, so that a condition it forgets fails the test rather than leave a
// skinned box open that no one ends. (The resource module is never missing: without one set, the
// program's own module is the current one.)
TEST_F(MessageBoxTest, OnlyAnInterfaceThreadCanShowTheBox)
{
    EXPECT_TRUE(CanShowSkinnedBox(MB_OK, 0)) << "the application's own thread";

    const auto onThread = [](bool asInterfaceThread) {
        bool could = !asInterfaceThread;
        std::thread([&could, asInterfaceThread] {
            if (!asInterfaceThread) {
                could = CanShowSkinnedBox(MB_OK, 0);
                return;
            }
            // As the thread's own start makes it the thread's object.
            CGuiThread thread;
            platform::SetCurrentThreadObject(&thread);
            if (thread.InitInstance())
                could = CanShowSkinnedBox(MB_OK, 0);
            static_cast<void>(thread.ExitInstance());
            platform::SetCurrentThreadObject(nullptr);
        }).join();
        return could;
    };
    EXPECT_TRUE(onThread(true)) << "an interface thread of its own";
    EXPECT_FALSE(onThread(false)) << "a worker";
}

TEST_F(MessageBoxTest, TheApplicationCoreInstallsAndDisablesTheRegisteredBox)
{
    DisableMessageBoxHooks();
    RegisterUserInterface();
    InstallMessageBoxReplacement();
    WhenShown([](CMessageBoxDlg& box) { PostCommand(box, IDNO); });
    EXPECT_EQ(MessageBoxW(nullptr, L"Through the core", L"Core", MB_YESNO), IDNO);
    EXPECT_TRUE(platform::RecordedMessageBoxCalls().empty());
    DisableMessageBoxReplacement();
    EXPECT_EQ(MessageBoxW(nullptr, L"After the core", L"Core", MB_YESNO), IDYES);
    ASSERT_EQ(platform::RecordedMessageBoxCalls().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxCalls()[0].text, L"After the core");
}

TEST_F(MessageBoxTest, AfterDisablingTheSystemsBoxAnswersAgain)
{
    DisableMessageBoxHooks();
    EXPECT_EQ(MessageBoxW(nullptr, L"After", L"Disabled", MB_OK), IDOK);
    EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), 1u);
    // The skinned box can still be asked for directly.
    WhenShown([](CMessageBoxDlg& box) { PostCommand(box, IDOK); });
    EXPECT_EQ(SkinnedMessageBox(L"Direct", L"Direct", MB_OK), IDOK);
    EXPECT_EQ(platform::RecordedMessageBoxCalls().size(), 1u);
}

TEST_F(MessageBoxTest, TheExFormTakesOnlyTheNeutralLanguages)
{
    const struct {
        WORD language;
        bool skinned;
    } cases[] = {{0x0000, true}, {0x0400, true}, {0x0800, true}, {0x0C00, false}, {0x0409, false}, {0x0407, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        platform::ClearRecordedMessageBoxCalls();
        if (c.skinned)
            WhenShown([](CMessageBoxDlg& box) { PostCommand(box, IDOK); });
        EXPECT_EQ(MessageBoxExW(nullptr, L"Language", L"Ex", MB_OK, c.language), IDOK);
        EXPECT_EQ(platform::RecordedMessageBoxCalls().empty(), c.skinned);
    }
}

TEST_F(MessageBoxTest, OnlyTheHandledStyleBitsGetTheSkinnedBox)
{
    const struct {
        UINT style;
        bool skinned;
    } cases[] = {
        {MB_OK | MB_ICONHAND | MB_DEFBUTTON1, true},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_TOPMOST, true},
        {MB_OK | MB_SETFOREGROUND, true},
        {0x7 | 0x70, true},
        {MB_OK | MB_USERICON, false},
        {MB_OK | MB_SYSTEMMODAL, false},
        {MB_OK | MB_TASKMODAL, false},
        {MB_OK | MB_NOFOCUS, false},
        {MB_OK | MB_DEFAULT_DESKTOP_ONLY, false},
        {MB_OK | MB_RIGHT, false},
        {MB_OK | MB_RTLREADING, false},
        {MB_OK | MB_SERVICE_NOTIFICATION, false},
        {0x8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(CanShowSkinnedBox(c.style, 0), c.skinned);
    }
}

}

namespace messageboxtest {

namespace {

// Refuses every window made on the thread while it is set.
class RefuseWindows {
public:
    RefuseWindows() : m_hook(SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {}
    ~RefuseWindows() { UnhookWindowsHookEx(m_hook); }
    RefuseWindows(const RefuseWindows&) = delete;
    RefuseWindows& operator=(const RefuseWindows&) = delete;

private:
    static LRESULT Refuse(int code, WPARAM, LPARAM) { return code == HCBT_CREATEWND ? 1 : 0; }
    HHOOK m_hook;
};

}

TEST_F(MessageBoxTest, ABoxThatCannotComeUpFallsBackToTheSystemsBox)
{
    const struct {
        const char* what;
        const wchar_t* caption;
        const wchar_t* recordedCaption;
    } cases[] = {
        {"with a caption, the call as it was", L"Mine", L"Mine"},
        {"without, the class library's box with the application's name", nullptr, L"Box Test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearRecordedMessageBoxCalls();
        {
            const RefuseWindows refuse;
            EXPECT_EQ(SkinnedMessageBox(L"Not shown", c.caption, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
        }
        const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, L"Not shown");
        EXPECT_EQ(calls[0].caption, c.recordedCaption);
        EXPECT_EQ(calls[0].style, static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2));
        EXPECT_EQ(CMessageBoxDlg::CountOnThread(), 0);
    }
}

TEST_F(MessageBoxTest, AnInterfaceThreadWhoseWindowStateIsGoneUsesTheSystemsBox)
{
    // Destroyed after the thread's window maps, since it is made before them.
    struct AtThreadEnd {
        bool armed = false;
        bool* couldShow = nullptr;
        ~AtThreadEnd()
        {
            if (!armed)
                return;
            *couldShow = CanShowSkinnedBox(MB_YESNO, 0);
            MessageBoxW(nullptr, L"At the thread's end", L"Ending", MB_YESNO);
        }
    };
    bool couldShowAtEnd = true;
    CWinApp* application = AfxGetApp();
    ASSERT_NE(application, nullptr);
    const DWORD mainThread = application->m_nThreadID;
    std::thread ending([application, &couldShowAtEnd] {
        // The thread counts as the application's own for the decision.
        application->m_nThreadID = GetCurrentThreadId();
        static thread_local AtThreadEnd atEnd;
        atEnd.armed = true;
        atEnd.couldShow = &couldShowAtEnd;
        platform::ThreadWndMaps();
        EXPECT_TRUE(CanShowSkinnedBox(MB_YESNO, 0)) << "while its state lives the thread could show one";
    });
    ending.join();
    application->m_nThreadID = mainThread;
    EXPECT_FALSE(couldShowAtEnd);
    const std::vector<platform::MessageBoxCall> calls = platform::RecordedMessageBoxCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, L"At the thread's end");
    EXPECT_EQ(calls[0].answer, IDYES);
}

}

namespace messageboxtest {

namespace {

std::wstring ItemText(HMENU menu, UINT command)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, command, text, 128, MF_BYCOMMAND);
    return text;
}

}

TEST_F(MessageBoxTest, TheSystemMenuGetsTheInterfaceTextsAndNoSizeItem)
{
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, SC_MOVE, L"move");
    AppendMenuW(menu, MF_STRING, SC_CLOSE, L"close");
    AppendMenuW(menu, MF_STRING, 0x1234, L"mine");
    CMessageBoxDlg::RelabelSystemMenu(nullptr, menu);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(ItemText(menu, static_cast<UINT>(SC_MOVE)), L"&Move");
    EXPECT_EQ(ItemText(menu, static_cast<UINT>(SC_CLOSE)), L"&Close\tAlt+F4");
    EXPECT_EQ(ItemText(menu, 0x1234), L"mine");

    // Without the interface texts the items keep theirs.
    AfxSetResourceHandle(AfxGetInstanceHandle());
    ModifyMenuW(menu, static_cast<UINT>(SC_MOVE), MF_BYCOMMAND | MF_STRING, SC_MOVE, L"move");
    CMessageBoxDlg::RelabelSystemMenu(nullptr, menu);
    EXPECT_EQ(ItemText(menu, static_cast<UINT>(SC_MOVE)), L"move");
    DestroyMenu(menu);
}

// The buttons sit at the model button's size, right-aligned with the model's gaps, below the
// content; the box is as wide as the widest of its parts.
TEST_F(MessageBoxTest, TheButtonsFollowTheModelButton)
{
    for (const std::wstring& text : {std::wstring(L"x"), std::wstring(300, L'M')}) {
        SCOPED_TRACE(text.size());
        WhenShown([](CMessageBoxDlg& box) {
            const HWND top = box.GetSafeHwnd();
            const HWND model = ::GetDlgItem(top, 992);
            ASSERT_NE(model, nullptr);
            EXPECT_FALSE(::IsWindowVisible(model));
            EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(top, 991)));
            RECT modelRect{};
            ::GetWindowRect(model, &modelRect);
            const std::vector<HWND> buttons = Buttons(top);
            ASSERT_EQ(buttons.size(), 3u);
            RECT client{};
            ::GetClientRect(top, &client);
            std::vector<RECT> places;
            for (HWND button : buttons) {
                RECT place{};
                ::GetWindowRect(button, &place);
                ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&place), 2);
                EXPECT_EQ(place.right - place.left, modelRect.right - modelRect.left);
                EXPECT_EQ(place.bottom - place.top, modelRect.bottom - modelRect.top);
                places.push_back(place);
            }
            const int gap = places[1].left - places[0].right;
            EXPECT_GT(gap, 0);
            EXPECT_EQ(places[2].left - places[1].right, gap);
            EXPECT_EQ(client.right - places[2].right, gap);
            EXPECT_EQ(client.bottom - places[0].bottom, client.bottom - places[2].bottom);
            for (HWND control : ChildrenWithId(top, 0xFFFF)) {
                RECT place{};
                ::GetWindowRect(control, &place);
                ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&place), 2);
                EXPECT_LE(place.right, client.right);
                EXPECT_LE(place.bottom, places[0].top) << "the content lies above the buttons";
            }
            PostCommand(box, IDABORT);
        });
        EXPECT_EQ(MessageBoxW(nullptr, text.c_str(), L"Layout", MB_ABORTRETRYIGNORE | MB_ICONHAND), IDABORT);
    }
}

}

namespace messageboxtest {

// At an explicit scale of 1.5 on a 96-dpi screen the dialog point size is 12: the box's font, its
// icon and its wrapping width grow with it.
TEST_F(MessageBoxTest, TheBoxGrowsWithTheInterfaceScale)
{
    GetGlobalData().SetInterfaceScale(1.5);
    WhenShown([](CMessageBoxDlg& box) {
        EXPECT_EQ(box.GetFontSize(), box.GetFontFace() == L"Segoe UI" ? 13 : 12);
        HWND icon = nullptr;
        for (HWND control : ChildrenWithId(box.GetSafeHwnd(), 0xFFFF)) {
            if (::SendMessageW(control, STM_GETICON, 0, 0) != 0)
                icon = control;
        }
        ASSERT_NE(icon, nullptr);
        RECT room{};
        ::GetClientRect(icon, &room);
        EXPECT_EQ(room.right, 48) << "the 48-pixel image at its own size";
        EXPECT_EQ(room.bottom, 48);
        int widest = 0;
        for (const std::wstring& line : qvtest::TextLines(box.GetText()))
            widest = std::max(widest, LineWidth(box.GetSafeHwnd(), line));
        EXPECT_LE(widest, 666);
        EXPECT_GT(widest, 444) << "wrapped at 444 x 1.5";
        PostCommand(box, IDOK);
    });
    EXPECT_EQ(MessageBoxW(nullptr, HundredWords().c_str(), L"Scaled", MB_OK | MB_ICONASTERISK), IDOK);
    GetGlobalData().SetInterfaceScale(0);
}

}

namespace messageboxtest {

TEST_F(MessageBoxTest, ChildrenArePaintedOnTheirArea)
{
    const auto colourOf = [](HBRUSH brush) {
        LOGBRUSH description{};
        return GetObjectW(brush, sizeof(description), &description) == sizeof(description) ? description.lbColor
                                                                                           : CLR_INVALID;
    };
    WhenShown([&colourOf](CMessageBoxDlg& box) {
        const std::vector<HWND> buttons = Buttons(box.GetSafeHwnd());
        ASSERT_FALSE(buttons.empty());
        EXPECT_EQ(colourOf(box.GetControlBrush(CWnd::FromHandlePermanent(buttons[0]))), GetSysColor(COLOR_BTNFACE));
        for (HWND control : ChildrenWithId(box.GetSafeHwnd(), 0xFFFF))
            EXPECT_EQ(colourOf(box.GetControlBrush(CWnd::FromHandlePermanent(control))), RGB(255, 255, 255));
        // The hidden model button is no created control: it keeps the dialog's brush.
        CWnd* model = CWnd::FromHandlePermanent(::GetDlgItem(box.GetSafeHwnd(), 992));
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(box.GetControlBrush(model), box.GetControlBrush(nullptr));
        PostCommand(box, IDOK);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"Colours", L"Areas", MB_OKCANCEL | MB_ICONERROR), IDOK);
}

}
