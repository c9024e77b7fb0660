// Frame windows: loading from a frame resource, keys through the loop, command routing to the
// application, idle updates, modal state, the MDI client's layout and the frame implementation.
#include "platform/mfc/frames/CFrameWnd.h"

#include "platform/mfc/core/CCmdUI.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWndMaps.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/threads/Threads.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/CurrentResourceModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kFileOpen = 57601;

// Frames load their resources from the test program's own pack.
class FrameTest : public ::testing::Test {
protected:
    // Key state is shared by all tests in the process, so it is reset both before and after each
    // one. A Ctrl left down when a test stops early would otherwise turn a later plain O into
    // Ctrl+O.
    void SetUp() override
    {
        platform::ResetInputState();
    }
    void TearDown() override
    {
        platform::ResetInputState();
        MSG message;
        // Whatever a test left in the thread's queue is thrown away undispatched. The next test
        // runs on the same thread, and a left-over WM_QUIT would end its loop before its own keys
        // were handled.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

private:
    // A member rather than a local of SetUp, so the test program's module stays the current one
    // for the whole life of the fixture, teardown included. Without it LoadFrame(128) would have
    // to find its resource elsewhere.
    const mfctest::CurrentResourceModule m_programModule{GetModuleHandleW(nullptr)};
};

// Runs the calling thread's loop until the queue is empty (instead of waiting for more).
class DrainingApp : public CWinApp {
public:
    DrainingApp() : CWinApp(L"Frame Tests") {}
    // Returning FALSE is what makes Run come back once nothing is waiting. The peek uses
    // PM_NOREMOVE so that the message stays queued for the base class, which does the real
    // fetching, translating and dispatching.
    BOOL PumpMessage() override
    {
        MSG waiting;
        if (!PeekMessageW(&waiting, nullptr, 0, 0, PM_NOREMOVE))
            return FALSE;
        return CWinApp::PumpMessage();
    }
    // FALSE says that no idle work is left, so the loop goes straight on to PumpMessage and no
    // idle update pass mixes with the messages a test counts.
    BOOL OnIdle(LONG) override { return FALSE; }
};

// A frame that records the commands it receives, with the frame object going with its window.
class RecordingFrame : public CFrameWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Commands are noted here, ahead of the message map, to keep the raw wParam and lParam
        // that a map handler without parameters never sees. The call to the base must follow,
        // since it is what leads to OnFileOpen.
        if (message == WM_COMMAND)
            commands.push_back({wParam, lParam});
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
    void OnFileOpen() { ++opened; }
    std::vector<std::pair<WPARAM, LPARAM>> commands;
    int opened = 0;
};

const MessageMap* RecordingFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kFileOpen, &RecordingFrame::OnFileOpen>(),
    };
    // The map holds a pointer to the base class's map function, so a message without an entry here
    // is looked up in CFrameWnd next. Both tables are static because the caller keeps using the
    // returned pointer after this function ends.
    static constexpr MessageMap map{&CFrameWnd::GetThisMessageMap, entries};
    return &map;
}

// Delivers one key transition as if it came from the keyboard and returns what DeliverInput
// answers. Characters travel with the press alone: for a release the argument is ignored and an
// empty text is sent.
bool Key(UINT key, bool down, const wchar_t* characters = L"")
{
    platform::InputRecord record;
    record.kind = down ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
    record.virtualKey = key;
    record.time = 100;
    record.characters = down ? characters : L"";
    return platform::DeliverInput(record);
}

TEST_F(FrameTest, LoadFrameTakesTitleIconAndAcceleratorsOfTheResource)
{
    // Made with new and never deleted here, because the frame deletes itself once its window is
    // gone. Nothing may use the pointer after DestroyWindow, which is why that call comes last.
    auto* frame = new RecordingFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    EXPECT_EQ(frame->GetTitle(), L"Sample Frame");
    std::wstring text;
    frame->GetWindowText(text);
    EXPECT_EQ(text, L"Sample Frame");
    EXPECT_NE(frame->GetStyle() & FWS_ADDTOTITLE, 0u);
    EXPECT_EQ(frame->m_nIDHelp, 128u);

    wchar_t className[100] = {};
    ASSERT_GT(GetClassNameW(frame->m_hWnd, className, 100), 0);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    ASSERT_TRUE(GetClassInfoExW(nullptr, className, &windowClass));
    EXPECT_NE(windowClass.hIcon, nullptr);
    // Handles can be compared directly: LoadIconW shares its icons, so loading the same resource
    // twice gives the same handle.
    EXPECT_EQ(windowClass.hIcon, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128)));

    const HACCEL table = frame->GetDefaultAccelerator();
    ASSERT_NE(table, nullptr);
    ACCEL entries[4] = {};
    // The buffer has room for 4 entries although 2 are expected, so a surplus entry would raise
    // the count instead of being cut off unnoticed.
    ASSERT_EQ(CopyAcceleratorTableW(table, entries, 4), 2);
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[0].cmd, kFileOpen);
    // The mask leaves just the two bits that matter, so other flags in the entry cannot fail the
    // comparison.
    EXPECT_EQ(entries[0].fVirt & (FVIRTKEY | FCONTROL), FVIRTKEY | FCONTROL);

    frame->SetTitle(L"Renamed");
    // No loop runs in this test, so the idle update is sent by hand. The window text is read after
    // it, which allows the frame to put off showing a new title until then.
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    frame->GetWindowText(text);
    EXPECT_EQ(text, L"Renamed");
    frame->DestroyWindow();
}

TEST_F(FrameTest, CtrlOThroughTheLoopBecomesACommandFromAnAccelerator)
{
    DrainingApp application;
    auto* frame = new RecordingFrame;
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    application.m_pMainWnd = frame;
    // Keyboard messages go to the window with the focus, so without this the frame would not be
    // the target of the keys delivered below.
    frame->SetFocus();

    ASSERT_TRUE(Key(VK_CONTROL, true));
    // Ctrl with a letter yields the letter's place in the alphabet as a control character: O is
    // the 15th, hence 0x0F. The accelerator has to win over this character.
    ASSERT_TRUE(Key('O', true, L"\x0F"));
    ASSERT_TRUE(Key('O', false));
    ASSERT_TRUE(Key(VK_CONTROL, false));
    // The four records are only queued so far. The accelerator lookup takes place while this loop
    // pumps them, and the loop returns when the queue is empty.
    application.Run();

    ASSERT_EQ(frame->commands.size(), 1u);
    // The high word 1 marks a command that came from an accelerator (a menu would give 0), and
    // lParam is 0 because no control sent it. The size of 1 checked before shows that releasing
    // the keys adds no second command.
    EXPECT_EQ(frame->commands[0].first, static_cast<WPARAM>(MAKELONG(kFileOpen, 1)));
    EXPECT_EQ(frame->commands[0].second, 0);
    // The command went on through the frame's message map.
    EXPECT_EQ(frame->opened, 1);
    frame->DestroyWindow();
}

// A child that consumes Esc before translation, as edit boxes of the program do.
class EscapeEatingChild : public CWnd {
public:
    // TRUE tells the loop that the message is dealt with, so it is neither translated nor
    // dispatched. Since WM_CHAR is made by translation, eating the key press also suppresses the
    // Esc character.
    BOOL PreTranslateMessage(MSG* message) override
    {
        if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE)
            return TRUE;
        return CWnd::PreTranslateMessage(message);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Key releases are left out on purpose: the release of Esc is not eaten by
        // PreTranslateMessage, and recording it would blur what the test compares.
        if (message == WM_KEYDOWN || message == WM_CHAR)
            seen.push_back({message, wParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, WPARAM>> seen;
};

TEST_F(FrameTest, EscapeConsumedByAChildIsNeverDispatchedNorTranslated)
{
    DrainingApp application;
    auto* frame = new RecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    application.m_pMainWnd = frame;
    // Unlike the frames, this object lives on the stack, so its window is destroyed explicitly
    // while the object still exists, and before the parent frame goes.
    EscapeEatingChild child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, RECT{10, 10, 100, 50}, frame, 100));
    child.SetFocus();

    ASSERT_TRUE(Key(VK_ESCAPE, true, L"\x1B"));
    ASSERT_TRUE(Key(VK_ESCAPE, false));
    ASSERT_TRUE(Key('A', true, L"a"));
    ASSERT_TRUE(Key('A', false));
    application.Run();

    // The A key arrives as its virtual key, the capital 'A', and then as the character L'a' that
    // translation made of it. Nothing from Esc may stand before them; A also proves that the child
    // does receive keys.
    const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, 'A'}, {WM_CHAR, L'a'}};
    EXPECT_EQ(child.seen, expected);
    child.DestroyWindow();
    frame->DestroyWindow();
}

// The application answers the update requests no window handles.
constexpr UINT kAppCommand = 32800;
// No message map here has an entry for this one, so it shows what a request looks like when nobody
// answers it.
constexpr UINT kUnhandledCommand = 32801;

class UpdatingApp : public CWinApp {
public:
    QV_DECLARE_MESSAGE_MAP()
    UpdatingApp() : CWinApp(L"Update Tests") {}
    void OnUpdateAppCommand(CCmdUI* item)
    {
        ++updates;
        // Disabling gives an answer that can be recognised: ProbeCmdUI starts at -1, so a 0 there
        // can only have been set by a handler.
        item->Enable(FALSE);
    }
    int updates = 0;
};

const MessageMap* UpdatingApp::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        UpdateCommandUIEntry<kAppCommand, &UpdatingApp::OnUpdateAppCommand>(),
    };
    static constexpr MessageMap map{&CWinApp::GetThisMessageMap, entries};
    return &map;
}

// The program's probe: records what the handlers set.
class ProbeCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override
    {
        enabled = on;
        // The base version is not called, so the override has to set this flag itself. DoUpdate
        // uses it to tell that a handler has decided about enabling.
        m_bEnableChanged = TRUE;
    }
    // Three values are in use: -1 while no handler has spoken, otherwise the FALSE or TRUE that
    // was passed to Enable.
    int enabled = -1;
};

// A bar-like child that updates its commands through its frame at each idle update.
class UpdatingBar : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        for (UINT id : {kAppCommand, kUnhandledCommand}) {
            ProbeCmdUI probe;
            probe.m_nID = id;
            // The FALSE asks DoUpdate not to disable an item that has no handler, otherwise the
            // unanswered command would also read 0 instead of -1. A new probe for each command
            // keeps the first answer from leaking into the second.
            probe.DoUpdate(GetParentFrame(), FALSE);
            answers.push_back(probe.enabled);
        }
        return 0;
    }
    std::vector<int> answers;
};

const MessageMap* UpdatingBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<WM_IDLEUPDATECMDUI, &UpdatingBar::OnIdleUpdateCmdUI>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

int g_idleUpdatesOfPlainChild = 0;

// Belongs to windows made straight from the API, with no CWnd object behind them. The count is a
// global because such a procedure has no object to keep it in, so a test sets it to 0 before
// counting.
LRESULT PlainChildProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_IDLEUPDATECMDUI)
        ++g_idleUpdatesOfPlainChild;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(FrameTest, IdleUpdatePassRoutesTheFramesRequestsToTheApplication)
{
    UpdatingApp application;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    application.m_pMainWnd = frame;
    UpdatingBar bar;
    ASSERT_TRUE(bar.Create(nullptr, L"", WS_VISIBLE, RECT{0, 0, 300, 20}, frame, 200));

    // Only the application has a handler; the frame passes the request on to it.
    ProbeCmdUI direct;
    direct.m_nID = kAppCommand;
    EXPECT_TRUE(frame->OnCmdMsg(kAppCommand, CN_UPDATE_COMMAND_UI, &direct, nullptr));
    EXPECT_EQ(direct.enabled, FALSE);
    ProbeCmdUI nobody;
    // FALSE means that the whole route, frame and application, was tried without finding a
    // handler; the probe keeps its -1.
    EXPECT_FALSE(frame->OnCmdMsg(kUnhandledCommand, CN_UPDATE_COMMAND_UI, &nobody, nullptr));
    EXPECT_EQ(nobody.enabled, -1);
    // The direct request above already ran the application's handler once, and the check after the
    // idle pass is to count that pass alone.
    application.updates = 0;

    EXPECT_TRUE(application.OnIdle(0));
    // One pass sends the bar one WM_IDLEUPDATECMDUI. The bar asks for two commands through its
    // parent frame, and the application handles the first of them, so its count is 1 and the
    // answers are 0 and -1.
    EXPECT_EQ(application.updates, 1);
    EXPECT_EQ(bar.answers, (std::vector<int>{FALSE, -1}));
    bar.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(FrameTest, IdleUpdateReachesATemporaryChildObjectThatALaterIdleCallFrees)
{
    CWinApp application(L"Temporaries");
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    application.m_pMainWnd = frame;
    // Created by handle, so no CWnd is attached to it. The idle pass has to make a temporary
    // object to reach it, and that is what the map checks below observe.
    const HWND child = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvPlainChild", PlainChildProcedure), L"",
                                       WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame->m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    g_idleUpdatesOfPlainChild = 0;

    // TRUE asks for another idle call. The temporary object has to outlive this first one, since
    // the map is examined right after it.
    EXPECT_TRUE(application.OnIdle(0));
    EXPECT_EQ(g_idleUpdatesOfPlainChild, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(child), nullptr);
    EXPECT_EQ(platform::ThreadWndMaps().temporary.count(child), 1u);

    // The next idle call, with count 1, frees the temporary objects and answers FALSE because
    // nothing is left to do. Code that keeps a pointer to a temporary CWnd across idle time would
    // hold a dead object.
    EXPECT_FALSE(application.OnIdle(1));
    EXPECT_EQ(platform::ThreadWndMaps().temporary.count(child), 0u);
    frame->DestroyWindow();
}

// A window object that may carry the modal flag.
class OwnedPopup : public CWnd {
public:
    BOOL Make(CWnd* owner, bool enabled)
    {
        // WS_DISABLED is set at creation, so such a window is already disabled when the modal
        // state begins and has never carried the modal flag.
        return CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE | (enabled ? 0 : WS_DISABLED), RECT{0, 0, 40, 40}, owner,
                        0);
    }
};

TEST_F(FrameTest, ModalStateDisablesAndMarksExactlyTheEnabledWindowsTheFrameOwns)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    OwnedPopup owned, ownedThroughOwner, disabledBefore, unrelated;
    ASSERT_TRUE(owned.Make(frame, true));
    // Its owner is another popup and not the frame, so it is reached only by following the chain
    // of owners: this window, then owned, then the frame.
    ASSERT_TRUE(ownedThroughOwner.Make(&owned, true));
    ASSERT_TRUE(disabledBefore.Make(frame, false));
    ASSERT_TRUE(unrelated.Make(nullptr, true));
    // A window with no object of this library is disabled and enabled all the same.
    const HWND plain = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvPlainChild", PlainChildProcedure), L"",
                                       WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);

    frame->BeginModalState();
    EXPECT_TRUE(frame->InModalState());
    EXPECT_TRUE(frame->IsWindowEnabled());
    for (OwnedPopup* window : {&owned, &ownedThroughOwner}) {
        EXPECT_FALSE(window->IsWindowEnabled());
        // The flag separates windows disabled by the modal state from those that were disabled
        // before it. disabledBefore stays without the flag, and it must also still be disabled
        // when the modal state has ended.
        EXPECT_EQ(window->m_nFlags & WF_MODALDISABLE, WF_MODALDISABLE);
    }
    EXPECT_FALSE(IsWindowEnabled(plain));
    EXPECT_FALSE(disabledBefore.IsWindowEnabled());
    EXPECT_EQ(disabledBefore.m_nFlags & WF_MODALDISABLE, 0u);
    EXPECT_TRUE(unrelated.IsWindowEnabled());
    EXPECT_EQ(unrelated.m_nFlags & WF_MODALDISABLE, 0u);

    // Nested begins count; only the end that brings the count back to 0 enables them.
    frame->BeginModalState();
    frame->EndModalState();
    // The count went 1, 2, 1, so the frame is still modal and its popups must stay disabled.
    EXPECT_TRUE(frame->InModalState());
    EXPECT_FALSE(owned.IsWindowEnabled());
    frame->EndModalState();
    EXPECT_FALSE(frame->InModalState());
    for (OwnedPopup* window : {&owned, &ownedThroughOwner}) {
        EXPECT_TRUE(window->IsWindowEnabled());
        EXPECT_EQ(window->m_nFlags & WF_MODALDISABLE, 0u);
    }
    EXPECT_TRUE(IsWindowEnabled(plain));
    EXPECT_FALSE(disabledBefore.IsWindowEnabled());

    // Disabling by EnableWindow alone sets no flag.
    owned.EnableWindow(FALSE);
    EXPECT_EQ(owned.m_nFlags & WF_MODALDISABLE, 0u);
    // An end without a begin changes nothing.
    frame->EndModalState();
    // owned serves as the witness here: it is disabled but carries no modal flag, so an unmatched
    // end that enabled windows anyway would show on it.
    EXPECT_FALSE(owned.IsWindowEnabled());

    DestroyWindow(plain);
    // Owned windows go before their owners, because destroying an owner destroys the windows it
    // owns as well. ownedThroughOwner therefore precedes owned, and the frame comes last.
    for (OwnedPopup* window : {&ownedThroughOwner, &owned, &disabledBefore, &unrelated})
        window->DestroyWindow();
    frame->DestroyWindow();
}

// The main frame's class: the class the frame would get, registered again under a new name.
class RenamedClassFrame : public CFrameWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCTW& create) override
    {
        // The base has to run first: it fills in lpszClass, and the class of that name is the one
        // copied below. Icon, window procedure and styles come along with the copy; just the name
        // is changed.
        if (!CFrameWnd::PreCreateWindow(create))
            return FALSE;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        if (!GetClassInfoExW(nullptr, create.lpszClass, &windowClass))
            return FALSE;
        windowClass.lpszClassName = L"QvRenamedFrameClass";
        RegisterClassExW(&windowClass);   // a second frame finds it registered already
        create.lpszClass = L"QvRenamedFrameClass";
        return TRUE;
    }
    ~RenamedClassFrame() override
    {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    // Points to a counter outside the object, since the object no longer exists when the count is
    // read. It may stay null, and then nothing is counted.
    std::atomic<int>* destroyed = nullptr;
};

TEST_F(FrameTest, FrameCreatedUnderARenamedCopyOfItsClass)
{
    std::atomic<int> destroyed{0};
    // The first round registers the renamed class. The second finds it there, so its registration
    // fails harmlessly and the window must still be created under that name.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* frame = new RenamedClassFrame;
        frame->destroyed = &destroyed;
        ASSERT_TRUE(frame->LoadFrame(128));
        // Kept in a local because the frame object is deleted while WM_CLOSE is handled; the
        // checks after that can use the handle but not the frame.
        const HWND window = frame->m_hWnd;
        wchar_t className[100] = {};
        ASSERT_GT(GetClassNameW(window, className, 100), 0);
        EXPECT_STREQ(className, L"QvRenamedFrameClass");
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        ASSERT_TRUE(GetClassInfoExW(nullptr, L"QvRenamedFrameClass", &windowClass));
        EXPECT_EQ(windowClass.hIcon, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128)));
        // The object still receives its window's messages: closing destroys it, and the
        // object goes with its window.
        EXPECT_EQ(CWnd::FromHandlePermanent(window), frame);
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(window));
        // SendMessageW returns after the close is complete, so the destructor has already run: 1
        // after round 0, 2 after round 1. A frame that was not deleted, or was deleted late,
        // breaks the sequence.
        EXPECT_EQ(destroyed, round + 1);
    }
}

// A frame whose working area lies in the MDI client and is fitted to it after each layout.
class WorkingAreaFrame : public CMDIFrameWndEx {
public:
    void AdjustClientArea() override
    {
        // The base call lays out the MDI client, so it has to come before its client rectangle is
        // read; in the other order the working area would get the size of the previous layout. The
        // counter rises even while there is no working area yet.
        CMDIFrameWndEx::AdjustClientArea();
        ++adjustments;
        if (workingArea == nullptr)
            return;
        RECT client{};
        ::GetClientRect(m_hWndMDIClient, &client);
        ::SetWindowPos(workingArea, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND workingArea = nullptr;
    int adjustments = 0;
};

RECT RectIn(HWND window, HWND parent)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates. Mapping from nullptr, the screen, to the parent
    // converts both corners of the rectangle as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST_F(FrameTest, WorkingAreaInTheMdiClientFollowsTheClientAreaAfterEachLayout)
{
    auto* frame = new WorkingAreaFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    ASSERT_NE(frame->m_hWndMDIClient, nullptr);
    wchar_t className[20] = {};
    GetClassNameW(frame->m_hWndMDIClient, className, 20);
    EXPECT_STREQ(className, L"MDICLIENT");

    frame->workingArea = CreateWindowExW(0, qvtest::WindowClassOnce(L"QvPlainChild", PlainChildProcedure), L"",
                                         WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, frame->m_hWnd, nullptr, nullptr,
                                         nullptr);
    ASSERT_NE(frame->workingArea, nullptr);
    // From here on the window's position counts from the MDI client's corner instead of the
    // frame's, which is why AdjustClientArea can place it at 0, 0.
    SetParent(frame->workingArea, frame->m_hWndMDIClient);

    for (const SIZE size : {SIZE{400, 300}, SIZE{640, 480}, SIZE{320, 500}}) {
        SCOPED_TRACE(size.cx);
        const int before = frame->adjustments;
        frame->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        // The first size equals the one the frame was created with, so SetWindowPos need not cause
        // a layout. The explicit call guarantees one for every size.
        frame->RecalcLayout();
        // Compared with greater-than because resizing may already have caused a layout before
        // RecalcLayout adds its own.
        EXPECT_GT(frame->adjustments, before);

        RECT client{};
        frame->GetClientRect(&client);
        // The MDI client's outer rectangle must fill the frame's client area exactly. The working
        // area is measured against the inner rectangle instead, which is smaller when the MDI
        // client has an edge.
        const RECT mdi = RectIn(frame->m_hWndMDIClient, frame->m_hWnd);
        EXPECT_EQ(mdi.left, client.left);
        EXPECT_EQ(mdi.top, client.top);
        EXPECT_EQ(mdi.right, client.right);
        EXPECT_EQ(mdi.bottom, client.bottom);
        RECT inside{};
        ::GetClientRect(frame->m_hWndMDIClient, &inside);
        const RECT area = RectIn(frame->workingArea, frame->m_hWndMDIClient);
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        EXPECT_EQ(area.right, inside.right);
        EXPECT_EQ(area.bottom, inside.bottom);
    }
    frame->DestroyWindow();
}

TEST_F(FrameTest, AnEmptyMdiClientShowsTheApplicationWorkspaceColour)
{
    auto* frame = new WorkingAreaFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
    frame->RecalcLayout();
    // RDW_UPDATENOW paints before the call returns, so the back buffer is complete when it is
    // read. RDW_ALLCHILDREN takes in the MDI client, whose erased background is the thing under
    // test.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    const auto host = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(host);
    std::string error;
    EXPECT_TRUE(host->SaveWindowScreenshot(frame->m_hWnd, qvtest::BesideThisProgram("empty-mdi-client.png"), error))
        << error;
    // The client's inside in the frame's window coordinates, past its sunken edge.
    RECT inside{};
    ::GetClientRect(frame->m_hWndMDIClient, &inside);
    // The route leads through the screen: client coordinates are mapped to screen coordinates, and
    // then the frame's outer corner is subtracted. Mapping to the frame directly would give
    // coordinates of its client area, off by caption and border.
    MapWindowPoints(frame->m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&inside), 2);
    RECT window{};
    ::GetWindowRect(frame->m_hWnd, &window);
    inside.left -= window.left;
    inside.right -= window.left;
    inside.top -= window.top;
    inside.bottom -= window.top;
    ASSERT_GT(inside.right - inside.left, 2);
    ASSERT_GT(inside.bottom - inside.top, 2);
    // Two opposite corners and the middle are sampled. Right and bottom lie just outside the
    // rectangle, so the last pixel is at one less in each direction.
    for (const POINT point :
         {POINT{inside.left, inside.top}, POINT{(inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2},
          POINT{inside.right - 1, inside.bottom - 1}}) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        COLORREF colour = CLR_INVALID;
        ASSERT_TRUE(platform::ReadBackBufferPixel(frame->m_hWnd, point, colour));
        EXPECT_EQ(colour, GetSysColor(COLOR_APPWORKSPACE)) << std::hex << colour;
    }
    frame->DestroyWindow();
}

// A replacement frame implementation that narrows the client area by 5 pixels on each side and
// records what reaches it.
class RecordingFrameImpl : public CFrameImpl {
public:
    // The frame creates its implementation from this runtime class, which therefore has to be a
    // creatable one and to name CFrameImpl as its base.
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    LRESULT OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params) override
    {
        ++s_calcSizes;
        RECT& rect = params->rgrc[0];
        // On entry the first rectangle is the window, on return it is the client area. For a
        // window from (100, 100) to (300, 250) the result is (105, 105) to (295, 245), a client
        // area of 190 by 140.
        rect = RECT{rect.left + 5, rect.top + 5, rect.right - 5, rect.bottom - 5};
        static_cast<void>(calcValidRects);
        return 0;
    }
    UINT OnNcHitTest(CPoint point) override
    {
        ++s_hitTests;
        return CFrameImpl::OnNcHitTest(point);
    }
    BOOL OnMouseMove(CPoint) override
    {
        ++s_moves;
        return TRUE;
    }
    BOOL OnLButtonUp(CPoint) override
    {
        ++s_releases;
        return FALSE;
    }
    // Keeps the frame's left edge at 7 whatever position is asked for.
    void OnWindowPosChanging(WINDOWPOS* position) override
    {
        // With SWP_NOMOVE set the position fields carry no meaning, so x is forced only for a real
        // move. y is left as it was asked for.
        if ((position->flags & SWP_NOMOVE) == 0)
            position->x = 7;
    }
    void OnChangeVisualManager() override { ++s_lookChanges; }
    // The counters are static because the frame makes the object itself, and its first non-client
    // messages arrive while the window is still being created. Each test step resets the ones it
    // reads.
    static int s_calcSizes;
    static int s_hitTests;
    static int s_moves;
    static int s_releases;
    static int s_lookChanges;
};
int RecordingFrameImpl::s_lookChanges = 0;
int RecordingFrameImpl::s_calcSizes = 0;
int RecordingFrameImpl::s_hitTests = 0;
int RecordingFrameImpl::s_moves = 0;
int RecordingFrameImpl::s_releases = 0;
const CRuntimeClass RecordingFrameImpl::kRuntimeClass =
    CreatableRuntimeClassFor<RecordingFrameImpl, CFrameImpl>("RecordingFrameImpl");

// A look of its own for the frame tests' thread.
class CFrameTestVisualManager : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CFrameTestVisualManager::kRuntimeClass =
    CreatableRuntimeClassFor<CFrameTestVisualManager, CMFCVisualManager>("CFrameTestVisualManager");

TEST_F(FrameTest, ReplacedFrameImplementationHandlesTheFramesNonClientMessages)
{
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<RecordingFrameImpl>());
    RecordingFrameImpl::s_calcSizes = 0;
    RecordingFrameImpl::s_hitTests = 0;
    auto* frame = new CFrameWndEx;
    // The class is looked up while the frame is constructed, so the normal one can be put back at
    // once. Doing it before any assertion keeps the replacement from reaching the frames of later
    // tests.
    SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
    ASSERT_NE(dynamic_cast<RecordingFrameImpl*>(frame->GetFrameImpl()), nullptr);
    ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{100, 100, 300, 250}));
    EXPECT_GT(RecordingFrameImpl::s_calcSizes, 0);

    RECT client{};
    frame->GetClientRect(&client);
    EXPECT_EQ(client.right, 190);
    EXPECT_EQ(client.bottom, 140);
    // (150, 150) lies inside the narrowed client area. (102, 102) falls in the 5 pixels cut off
    // around it, where the answer has to match the default procedure's.
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELONG(150, 150)), HTCLIENT);
    EXPECT_EQ(frame->SendMessage(WM_NCHITTEST, 0, MAKELONG(102, 102)),
              DefWindowProcW(frame->m_hWnd, WM_NCHITTEST, 0, MAKELONG(102, 102)));
    // Two, not three: the DefWindowProcW call used for comparison goes past the frame and so does
    // not reach the implementation.
    EXPECT_EQ(RecordingFrameImpl::s_hitTests, 2);

    // The other messages it is handed.
    RecordingFrameImpl::s_moves = 0;
    RecordingFrameImpl::s_releases = 0;
    frame->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELONG(102, 102));
    frame->SendMessage(WM_LBUTTONUP, 0, MAKELONG(10, 10));
    EXPECT_EQ(RecordingFrameImpl::s_moves, 1);
    EXPECT_EQ(RecordingFrameImpl::s_releases, 1);
    frame->SetWindowPos(nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT moved{};
    frame->GetWindowRect(&moved);
    // The move asks for (50, 60). OnWindowPosChanging turns x into 7 before the move is carried
    // out, while y keeps its 60.
    EXPECT_EQ(moved.left, 7);
    EXPECT_EQ(moved.top, 60);

    // A new look of the thread reaches the frame implementation, once per change.
    RecordingFrameImpl::s_lookChanges = 0;
    CMFCVisualManager::SetDefaultManager(&CFrameTestVisualManager::kRuntimeClass);
    EXPECT_EQ(RecordingFrameImpl::s_lookChanges, 1);
    // Null returns the thread to the default look. That counts as a second change, and it also
    // stops the test's own look from staying in force for later tests.
    CMFCVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(RecordingFrameImpl::s_lookChanges, 2);
    frame->DestroyWindow();
}

// A GUI thread whose main window is a frame: closing the frame ends the thread's loop.
class FrameThread : public CWinThread {
public:
    BOOL InitInstance() override
    {
        // The frame is created here because a window belongs to the thread that creates it. Made
        // by the test's thread, it would never get its messages from this thread's loop.
        auto* frame = new CFrameWnd;
        if (!frame->Create(nullptr, L"Thread Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}))
            return FALSE;
        m_pMainWnd = frame;
        window = frame->m_hWnd;
        // Signalled after the handle is stored, so whoever waits for the event can read window
        // straight away.
        SetEvent(ready);
        return TRUE;
    }
    int ExitInstance() override
    {
        mainWindowClearedAtExit = m_pMainWnd == nullptr;
        // The 5 is added to the base result to show in the exit code that this override ran: a
        // normal end gives 0 + 5.
        return CWinThread::ExitInstance() + 5;
    }
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<HWND> window{nullptr};
    std::atomic<bool> mainWindowClearedAtExit{false};
};

TEST_F(FrameTest, DestroyingAThreadsMainWindowEndsItsLoop)
{
    FrameThread thread;
    // The object is on the stack and its thread handle is needed after the thread has ended, so it
    // must not delete itself.
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_EQ(WaitForSingleObject(thread.ready, 10000), WAIT_OBJECT_0);
    // Posted rather than sent, so the thread's own loop picks it up: closing destroys the frame,
    // which ends the loop and leads to ExitInstance. Both waits have a limit of 10 seconds, so a
    // loop that never ends fails the test instead of hanging it.
    ASSERT_TRUE(PostMessageW(thread.window, WM_CLOSE, 0, 0));
    ASSERT_EQ(WaitForSingleObject(thread.m_hThread, 10000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(GetExitCodeThread(thread.m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 5u);
    EXPECT_TRUE(thread.mainWindowClearedAtExit);
    CloseHandle(thread.ready);
}

}
