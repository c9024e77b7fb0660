/*
 * Sends window messages, commands, notifications and update requests to a window whose class chain
 * has three message maps, and checks which handler answers. Handlers append a tag to calls, while
 * RecordingProcedure notes in g_defaultSeen what arrives at the window's own procedure, so a test
 * can tell a handled message from one left to default processing. CRoutingWnd tries its own maps
 * first and then the target in next, which gives the tests a second stop for commands and update
 * requests. Both records have to be cleared after the window is created and between cases, since
 * they otherwise keep growing.
 */
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPrivateMessage = WM_USER + 36;
constexpr UINT kUnhandledMessage = WM_USER + 99;
constexpr UINT kThreadMessage = WM_USER + 14;
constexpr UINT kFirstRangeCommand = 0x8100;
// Both ends belong to the range, so it covers five ids and the last one is logged as "two:range4".
constexpr UINT kLastRangeCommand = 0x8104;
constexpr UINT kOpenCommand = 0xE101;
constexpr UINT kPassedOnCommand = 0x8200;
constexpr UINT kKeptCommand = 0x8201;
constexpr UINT kButtonId = 0x300;
// Negative, so it changes form on its way: NMHDR::code holds it as an unsigned number, and packed
// into the low word of a command code it becomes 65536 - 530 = 65006.
constexpr int kToolTipNeedsText = -530;
constexpr UINT kFirstToolId = 0x400;
constexpr UINT kLastToolId = 0x4FF;
// Just a recognisable value to compare with the message result; nothing paints with it.
const HBRUSH kStaticBrush = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(0x5150));

// The system assigns the number at run time, so it cannot be a compile-time constant like the ids
// above.
const UINT g_endModalLoop = RegisterWindowMessageW(L"WM_ENDMODALLOOP");

// What reaches the window's own procedure: the default processing of the message map.
std::vector<UINT> g_defaultSeen;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_defaultSeen.push_back(message);
    // 77 differs from the 0 that DefWindowProcW returns for a message it does not know, so the
    // result itself shows that this procedure answered.
    if (message == kUnhandledMessage)
        return 77;
    return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR RecordingClass()
{
    return qvtest::WindowClassOnce(L"MessageMapRecording", &RecordingProcedure);
}

// Three levels: each handles messages of its own, and the derived levels hide some of their
// bases' entries with their own.
class CLevelOne : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    std::vector<std::string> calls;
    // -1 is no possible client size, so it shows that OnSize has not run yet.
    int sizeX = -1;
    int sizeY = -1;

    void OnSize(UINT, int cx, int cy)
    {
        calls.push_back("one:size");
        sizeX = cx;
        sizeY = cy;
    }
    void OnTimer(UINT_PTR id) { calls.push_back("one:timer" + std::to_string(id)); }
    void OnLButtonDown(UINT flags, POINT point)
    {
        // The coordinates are signed: a high word of -4 must come out as "-4" and not as 65532.
        calls.push_back("one:down" + std::to_string(flags) + "@" + std::to_string(point.x) + "," +
                        std::to_string(point.y));
    }
    HBRUSH OnCtlColor(HDC, HWND, UINT type)
    {
        // The type is the message's distance from the first of the control colour messages:
        // WM_CTLCOLORSTATIC gives 0x138 - 0x132 = 6.
        calls.push_back("one:ctlcolor" + std::to_string(type));
        return kStaticBrush;
    }
    void OnOpen() { calls.push_back("one:open"); }
};

class CLevelTwo : public CLevelOne {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    void OnTimerTwo(UINT_PTR id) { calls.push_back("two:timer" + std::to_string(id)); }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back("two:private");
        return static_cast<LRESULT>(wParam) + lParam;
    }
    void OnRange(UINT id) { calls.push_back("two:range" + std::to_string(id - kFirstRangeCommand)); }
    BOOL OnPassedOn(UINT)
    {
        // Logs the call and then returns FALSE, which leaves the command unhandled, so routing
        // goes on to the next target or, without one, to default processing.
        calls.push_back("two:passed");
        return FALSE;
    }
    bool OnKept(UINT)
    {
        calls.push_back("two:kept");
        // The opposite of OnPassedOn: true ends the routing here. The return type is bool instead
        // of BOOL, so both forms of CommandExEntry handlers are exercised.
        return true;
    }
};

class CLevelThree : public CLevelTwo {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    bool openEnabled = true;

    LRESULT OnEndModalLoop(WPARAM wParam, LPARAM)
    {
        calls.push_back("three:endmodal");
        return static_cast<LRESULT>(wParam) * 2;
    }
    void OnOpenThree() { calls.push_back("three:open"); }
    void OnUpdateOpen(CCmdUI* commandUI)
    {
        calls.push_back("three:update");
        commandUI->Enable(openEnabled);
    }
    void OnUpdateKeptAskingOn(CCmdUI* commandUI)
    {
        calls.push_back("three:update-kept");
        // Gives the request back as unanswered although a handler ran, so routing goes on to
        // further targets.
        commandUI->ContinueRouting();
    }
    void OnButtonDoubleClicked() { calls.push_back("three:doubleclicked"); }
    void OnNeedText(NMHDR* header, LRESULT* result)
    {
        calls.push_back("three:needtext" + std::to_string(header->idFrom));
        *result = 5;
    }
    BOOL OnAnyToolNeedsText(UINT id, NMHDR*, LRESULT* result)
    {
        // The tool's distance from the start of the range is logged: id 0x403 gives
        // "three:anytool3".
        calls.push_back("three:anytool" + std::to_string(id - kFirstToolId));
        *result = 6;
        return TRUE;
    }
};

const CRuntimeClass CLevelOne::kRuntimeClass = RuntimeClassFor<CLevelOne, CWnd>("CLevelOne");
const CRuntimeClass CLevelTwo::kRuntimeClass = RuntimeClassFor<CLevelTwo, CLevelOne>("CLevelTwo");
const CRuntimeClass CLevelThree::kRuntimeClass = RuntimeClassFor<CLevelThree, CLevelTwo>("CLevelThree");

// The next command target of a routing chain, as a frame passes commands on to the application.
class CNextTarget : public CCmdTarget {
public:
    QV_DECLARE_MESSAGE_MAP()

    std::vector<std::string> calls;
    void OnPassedOn() { calls.push_back("next:passed"); }
    void OnUpdateRange(CCmdUI* commandUI)
    {
        calls.push_back("next:update");
        commandUI->Enable(FALSE);
    }
    void OnUpdateKept(CCmdUI* commandUI)
    {
        calls.push_back("next:update-kept");
        commandUI->SetText(L"kept");
    }
    void OnThreadMessage(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back("next:thread" + std::to_string(wParam) + "," + std::to_string(lParam));
    }
};

// Routes to its own map, then to the next target.
class CRoutingWnd : public CLevelThree {
public:
    CCmdTarget* next = nullptr;
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // The window's own maps come first, and a handler that takes the command ends the search.
        // Otherwise the same extra pointer goes to the next target, so both can write to one
        // CCmdUI.
        if (CLevelThree::OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
        return next != nullptr ? next->OnCmdMsg(id, code, extra, handlerInfo) : FALSE;
    }
};

}

const MessageMap* CLevelOne::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CLevelOne::OnSize>(),
        WindowMessageEntry<WM_TIMER, &CLevelOne::OnTimer>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CLevelOne::OnLButtonDown>(),
        WindowMessageEntry<WM_CTLCOLOR, &CLevelOne::OnCtlColor>(),
        CommandEntry<kOpenCommand, &CLevelOne::OnOpen>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CLevelTwo::GetThisMessageMap()
{
    // The WM_TIMER entry hides the one of CLevelOne because this map is searched first. Messages
    // without an entry here, such as WM_LBUTTONDOWN, are looked up in the base map named below.
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CLevelTwo::OnTimerTwo>(),
        MessageEntry<kPrivateMessage, &CLevelTwo::OnPrivate>(),
        CommandRangeEntry<kFirstRangeCommand, kLastRangeCommand, &CLevelTwo::OnRange>(),
        CommandExEntry<kPassedOnCommand, &CLevelTwo::OnPassedOn>(),
        CommandExEntry<kKeptCommand, &CLevelTwo::OnKept>(),
    };
    static constexpr MessageMap map{&CLevelOne::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CLevelThree::GetThisMessageMap()
{
    // The table is constexpr but g_endModalLoop gets its value at run time, so the entry can only
    // refer to the variable; its number is read later, during lookup.
    static constexpr MessageMapEntry entries[] = {
        RegisteredMessageEntry<&CLevelThree::OnEndModalLoop>(g_endModalLoop),
        CommandEntry<kOpenCommand, &CLevelThree::OnOpenThree>(),
        UpdateCommandUIEntry<kOpenCommand, &CLevelThree::OnUpdateOpen>(),
        UpdateCommandUIEntry<kKeptCommand, &CLevelThree::OnUpdateKeptAskingOn>(),
        ControlEntry<BN_DOUBLECLICKED, kButtonId, &CLevelThree::OnButtonDoubleClicked>(),
        NotifyEntry<kToolTipNeedsText, kButtonId, &CLevelThree::OnNeedText>(),
        NotifyRangeExEntry<kToolTipNeedsText, kFirstToolId, kLastToolId, &CLevelThree::OnAnyToolNeedsText>(),
    };
    static constexpr MessageMap map{&CLevelTwo::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CNextTarget::GetThisMessageMap()
{
    // The range entry disables five ids whose command handler lives in CLevelTwo, so the answer to
    // an update request can come from another target than the command's own handler.
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kPassedOnCommand, &CNextTarget::OnPassedOn>(),
        UpdateCommandUIRangeEntry<kFirstRangeCommand, kLastRangeCommand, &CNextTarget::OnUpdateRange>(),
        UpdateCommandUIEntry<kKeptCommand, &CNextTarget::OnUpdateKept>(),
        ThreadMessageEntry<kThreadMessage, &CNextTarget::OnThreadMessage>(),
    };
    static constexpr MessageMap map{&CCmdTarget::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Records what the virtual calls of the update pass set.
class CProbeCmdUI : public CCmdUI {
public:
    // A list and not a flag, so that "never called" ({}) differs from "called with FALSE" ({0}),
    // and a second call would show as well.
    std::vector<int> enabled;
    void Enable(BOOL on) override
    {
        enabled.push_back(on ? 1 : 0);
        // This override replaces the base version, so it has to set the flag itself. As in MFC,
        // DoUpdate applies its own default when the flag is unset; a command disabled by its
        // handler would then record {0, 1} instead of {0}.
        m_bEnableChanged = TRUE;
    }
};

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_defaultSeen.clear();
        ASSERT_TRUE(m_window.CreateEx(0, RecordingClass(), L"three", WS_OVERLAPPED, 0, 0, 120, 90, nullptr, nullptr));
        // Set only after creation, so messages sent while the window is being made never reach
        // m_next.
        m_window.next = &m_next;
        m_window.calls.clear();
        // Creation sends messages of its own, WM_SIZE among them; without clearing both records
        // again they would show up in the first comparison of a test.
        g_defaultSeen.clear();
    }
    void TearDown() override { m_window.DestroyWindow(); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return SendMessageW(m_window.m_hWnd, message, wParam, lParam);
    }
    bool ReachedDefault(UINT message) const
    {
        return std::find(g_defaultSeen.begin(), g_defaultSeen.end(), message) != g_defaultSeen.end();
    }

    // Declared before m_window and so destroyed after it, which keeps the window's next pointer
    // valid for as long as the window exists.
    CNextTarget m_next;
    CRoutingWnd m_window;
};

TEST_F(MessageMapTest, MessagesReachTheEntryOfTheMostDerivedLevelThatHasOne)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* call;   // null: no handler, the window's own procedure answers
        LRESULT result;
    };
    const Case cases[] = {
        {"level one unpacks the point", WM_LBUTTONDOWN, 1, MAKELONG(17, static_cast<WORD>(-4)), "one:down1@17,-4", 0},
        {"level two hides level one's timer", WM_TIMER, 9, 0, "two:timer9", 0},
        {"a private message by number", kPrivateMessage, 40, 2, "two:private", 42},
        {"a registered message by its run-time number", g_endModalLoop, 21, 0, "three:endmodal", 42},
        {"the control colours share one entry", WM_CTLCOLORSTATIC, 0, 0, "one:ctlcolor6",
         reinterpret_cast<LRESULT>(kStaticBrush)},
        {"nobody handles it", kUnhandledMessage, 0, 0, nullptr, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window.calls.clear();
        g_defaultSeen.clear();
        EXPECT_EQ(Send(c.message, c.wParam, c.lParam), c.result);
        if (c.call != nullptr) {
            // Comparing the whole list also proves that a hidden base handler did not run in
            // addition: the timer case must give "two:timer9" alone, without "one:timer9".
            EXPECT_EQ(m_window.calls, std::vector<std::string>{c.call});
            EXPECT_FALSE(ReachedDefault(c.message));
        } else {
            EXPECT_TRUE(m_window.calls.empty());
            EXPECT_TRUE(ReachedDefault(c.message));
        }
    }
}

TEST_F(MessageMapTest, SizeMessagesOfCreationReachTheObject)
{
    CLevelOne window;
    // WM_SIZE arrives while CreateEx is still running, so the handle must already be tied to the
    // object by then; otherwise sizeX and sizeY would stay at -1.
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"one", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
    EXPECT_EQ(window.sizeX, 100);
    EXPECT_EQ(window.sizeY, 80);
}

TEST_F(MessageMapTest, CommandsByIdRangeAndCodeReachTheirHandlers)
{
    const HWND button = m_window.m_hWnd;   // any window stands for the control sending the code
    struct Case {
        const char* what;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> calls;
        bool reachesDefault;
    };
    // A WM_COMMAND with lParam 0 comes from a menu (high word 0) or an accelerator (high word 1),
    // and the update handler is asked before the command runs, hence "three:update" ahead of
    // "three:open". With a window in lParam the high word is the control's notification code.
    const Case cases[] = {
        {"the derived entry hides the base's", kOpenCommand, 0, {"three:update", "three:open"}, false},
        {"first of the range", kFirstRangeCommand, 0, {"two:range0"}, false},
        {"last of the range", kLastRangeCommand, 0, {"two:range4"}, false},
        {"an accelerator's command", MAKELONG(static_cast<WORD>(kLastRangeCommand - 1), 1), 0, {"two:range3"},
         false},
        {"past the range", kLastRangeCommand + 1, 0, {}, true},
        {"the bool form keeps it, after asking whether it is enabled", kKeptCommand, 0,
         {"three:update-kept", "two:kept"}, false},
        {"a control's code", MAKELONG(static_cast<WORD>(kButtonId), static_cast<WORD>(BN_DOUBLECLICKED)),
         reinterpret_cast<LPARAM>(button), {"three:doubleclicked"}, false},
        {"a code nobody handles", MAKELONG(static_cast<WORD>(kButtonId), 7), reinterpret_cast<LPARAM>(button), {},
         true},
    };
    // With m_next in place its update range would disable ids 0x8100 to 0x8104, and the range
    // commands would not run.
    m_window.next = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window.calls.clear();
        g_defaultSeen.clear();
        Send(WM_COMMAND, c.wParam, c.lParam);
        EXPECT_EQ(m_window.calls, c.calls);
        EXPECT_EQ(ReachedDefault(WM_COMMAND), c.reachesDefault);
    }
}

TEST_F(MessageMapTest, TheBoolFormPassesAnUnhandledCommandOn)
{
    // OnCmdMsg is called directly, so no update request comes first and the lists hold the command
    // handlers alone. The result is TRUE because m_next took what the window had passed on.
    EXPECT_TRUE(m_window.OnCmdMsg(kPassedOnCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"two:passed"});
    EXPECT_EQ(m_next.calls, std::vector<std::string>{"next:passed"});

    // Without a next target the command reaches the default processing.
    m_window.next = nullptr;
    m_window.calls.clear();
    Send(WM_COMMAND, kPassedOnCommand, 0);
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"two:passed"});
    EXPECT_TRUE(ReachedDefault(WM_COMMAND));
}

TEST_F(MessageMapTest, ADisabledCommandDoesNotRunFromAMenuOrAccelerator)
{
    m_window.openEnabled = false;
    // The high word 1 marks an accelerator, so the command is subject to the update check.
    Send(WM_COMMAND, MAKELONG(static_cast<WORD>(kOpenCommand), 1), 0);
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"three:update"});
    EXPECT_FALSE(ReachedDefault(WM_COMMAND));   // a disabled command is still taken
    // Through OnCmdMsg the command itself is not asked about its state.
    EXPECT_TRUE(m_window.OnCmdMsg(kOpenCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(m_window.calls.back(), "three:open");
}

TEST_F(MessageMapTest, UpdateRequestsAreAnsweredOnlyWhereAnUpdateHandlerExists)
{
    struct Case {
        UINT id;
        bool answered;
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {kOpenCommand, true, {1}},           // the window's own update handler
        {kFirstRangeCommand, true, {0}},     // the next target's update range
        {kPassedOnCommand, false, {}},       // command handlers only
        {0x9999, false, {}},                 // nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A new probe for each case, as flags such as m_bEnableChanged would otherwise carry over
        // from the one before.
        CProbeCmdUI probe;
        probe.m_nID = c.id;
        // The result tells whether an update handler answered, not whether the command is enabled:
        // kFirstRangeCommand is answered and disabled at once. kPassedOnCommand has command
        // handlers in both targets and still counts as unanswered.
        EXPECT_EQ(m_window.OnCmdMsg(c.id, CN_UPDATE_COMMAND_UI, &probe, nullptr) != FALSE, c.answered);
        EXPECT_EQ(probe.enabled, c.enabled);
    }
}

TEST_F(MessageMapTest, DoUpdateEnablesByHandlerOrByTheCommandsExistence)
{
    struct Case {
        UINT id;
        BOOL disableIfNoHandler;
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {kOpenCommand, TRUE, {0}},        // the update handler disables it
        {kPassedOnCommand, TRUE, {1}},    // no update handler, but a command handler
        {0x9999, TRUE, {0}},              // no handler at all
        {0x9999, FALSE, {}},              // ... and left alone when asked to
        {kKeptCommand, TRUE, {1}},        // the update handler only asks on: the command decides
    };
    m_window.openEnabled = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CProbeCmdUI probe;
        probe.m_nID = c.id;
        // For kKeptCommand the window's handler asks on and m_next's handler only sets a text.
        // Nobody has called Enable by then, so the existence of OnKept decides and the probe
        // records {1}.
        probe.DoUpdate(&m_window, c.disableIfNoHandler);
        EXPECT_EQ(probe.enabled, c.enabled);
    }
    // DoUpdate has to find out whether a command handler exists without running it; otherwise
    // merely updating a menu would carry out its commands.
    EXPECT_EQ(std::count(m_window.calls.begin(), m_window.calls.end(), "two:passed"), 0);
}

TEST_F(MessageMapTest, AnUpdateHandlerMayLeaveTheRequestToTheNextTargets)
{
    class CTextProbe : public CCmdUI {
    public:
        std::wstring text;
        void SetText(LPCWSTR value) override { text = value; }
    } probe;
    probe.m_nID = kKeptCommand;
    EXPECT_TRUE(m_window.OnCmdMsg(kKeptCommand, CN_UPDATE_COMMAND_UI, &probe, nullptr));
    // Both targets see the same request, the window first, and the text set by the second one
    // arrives in the probe.
    EXPECT_EQ(m_window.calls, std::vector<std::string>{"three:update-kept"});
    EXPECT_EQ(m_next.calls, std::vector<std::string>{"next:update-kept"});
    EXPECT_EQ(probe.text, L"kept");
    EXPECT_FALSE(probe.m_bContinueRouting);   // cleared for the next request

    // Without its record an update request or notification reaches no handler.
    m_window.calls.clear();
    EXPECT_FALSE(m_window.OnCmdMsg(kOpenCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    // A notification's command code carries the notification code in the low word and WM_NOTIFY in
    // the high word. The id and code match OnNeedText, so the missing record is the sole reason
    // that nothing is called.
    EXPECT_FALSE(m_window.OnCmdMsg(kButtonId, static_cast<int>(MAKELONG(static_cast<WORD>(kToolTipNeedsText), WM_NOTIFY)),
                                   nullptr, nullptr));
    EXPECT_TRUE(m_window.calls.empty());
}

TEST_F(MessageMapTest, NotificationsGoByIdAndCode)
{
    NMHDR header{m_window.m_hWnd, kButtonId, static_cast<UINT>(kToolTipNeedsText)};
    // The value a handler stores through its result pointer becomes the answer to the message: 5
    // from OnNeedText, 6 from the range handler.
    EXPECT_EQ(Send(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header)), 5);
    header.idFrom = kFirstToolId + 3;
    EXPECT_EQ(Send(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)), 6);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(m_window.calls, (std::vector<std::string>{"three:needtext" + std::to_string(kButtonId), "three:anytool3"}));

    // The id still lies in the tool range, but no entry has this code, so id and code must both
    // match.
    header.code = 12345;
    EXPECT_EQ(Send(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_TRUE(ReachedDefault(WM_NOTIFY));
    g_defaultSeen.clear();
    EXPECT_EQ(Send(WM_NOTIFY, 0, 0), 0);   // no header: left to the default
    EXPECT_TRUE(ReachedDefault(WM_NOTIFY));
}

TEST_F(MessageMapTest, ThreadMessagesReachOnlyThreadEntries)
{
    // A message without a window belongs to the thread; DispatchThreadMessage considers thread
    // entries alone and reports whether one was found.
    const MSG threadMessage{nullptr, kThreadMessage, 3, 4, 0, POINT{}};
    EXPECT_TRUE(m_next.DispatchThreadMessage(threadMessage));
    EXPECT_EQ(m_next.calls, std::vector<std::string>{"next:thread3,4"});
    // CLevelTwo has an entry for this number, but m_next does not, so it stays undispatched.
    const MSG other{nullptr, kPrivateMessage, 0, 0, 0, POINT{}};
    EXPECT_FALSE(m_next.DispatchThreadMessage(other));
    EXPECT_FALSE(m_window.DispatchThreadMessage(threadMessage));
    // The kind is part of the lookup: the number that was found as a thread message has no entry
    // as a window message.
    EXPECT_EQ(m_next.FindMessageEntry(kThreadMessage, MessageMapEntryKind::WindowMessage), nullptr);
}

}
