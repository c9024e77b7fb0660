// Events of engine windows driven with injected input.
#include "platform/html/SciterEventHandler.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/html/ElementProbe.h"
#include "tests/platform/html/EngineTestWindow.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform::html;
using htmltest::Api;
using htmltest::AttributeOf;
using htmltest::CentreOf;
using htmltest::FindOne;
using htmltest::PageScript;

// Holds ids instead of handles, because a handler may replace the element or leave its page before
// the test looks at the record.
struct Seen {
    UINT group;
    UINT cmd;
    std::string target; // the target's id
    std::string source; // behaviour events: the source's id
    UINT code = 0;      // keys: the key code
    UINT state = 0;     // keys: the keyboard state
};

// An element without an id and a handle that cannot be read both give an empty string.
std::string IdOf(ElementHandle element)
{
    return AttributeOf(element, "id").value_or("");
}

// The script and the records are members, so they are still there when TearDown destroys the
// window whose callbacks point at them.
class EngineEvents : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr); }
    void TearDown() override
    {
        if (IsWindow(m_window))
            DestroyWindow(m_window);
        // Comes after the window is gone and clears the injected input, so that a key left down by
        // a failed test does not count as held in the next one.
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
    }
    // Opens the elements page; every mouse, key and behaviour event the window handler sees is
    // recorded, then `answer` (if any) gives the handler's answer.
    HWND Open(std::function<bool(ElementHandle, UINT, LPVOID)> answer = {})
    {
        m_script.page = "this://app/elements/page.html";
        m_answer = std::move(answer);
        // Set before the window is created, since the first events come during creation. Recording
        // comes before the answer, so an event is in the list even if the answer then throws,
        // replaces the element or destroys the window.
        m_script.onEvent = [this](ElementHandle element, UINT group, LPVOID parameters) {
            Record(group, parameters);
            return m_answer && m_answer(element, group, parameters);
        };
        // m_window is still null while the page loads; an answer that uses it can do so only for
        // events after Open has returned.
        m_window = htmltest::CreateEngineWindow(m_script, 400, 260);
        return m_window;
    }
    // Other groups are left out of the list, though the answer is still asked about them.
    void Record(UINT group, LPVOID parameters)
    {
        if (group == kHandleMouse) {
            const auto* mouse = static_cast<MouseParameters*>(parameters);
            m_seen.push_back(Seen{group, mouse->cmd, IdOf(mouse->target), ""});
        } else if (group == kHandleKey) {
            // Keys are recorded without a target; their code and keyboard state are what the tests
            // compare.
            const auto* key = static_cast<KeyParameters*>(parameters);
            m_seen.push_back(Seen{group, key->cmd, "", "", key->keyCode, key->altState});
        } else if (group == kHandleBehaviorEvent) {
            const auto* event = static_cast<BehaviorEventParameters*>(parameters);
            m_seen.push_back(Seen{group, event->cmd, IdOf(event->target), IdOf(event->element)});
        }
    }
    // The sinking bit is masked off, so an event that makes the full way gives two entries, in the
    // order they came. The records keep the bit in cmd, which tells the two apart.
    std::vector<Seen> Behaviour(UINT code) const
    {
        std::vector<Seen> found;
        for (const Seen& seen : m_seen)
            if (seen.group == kHandleBehaviorEvent && (seen.cmd & ~kSinking) == code)
                found.push_back(seen);
        return found;
    }
    void Click(POINT at)
    {
        // Client coordinates with x in the low word and y in the high word.
        const LPARAM where = static_cast<LPARAM>(MAKELONG(at.x, at.y));
        // SendMessageW returns only after the window has handled the message, so all handlers of
        // the click have run when Click returns.
        SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, where);
        SendMessageW(m_window, WM_LBUTTONUP, 0, where);
    }
    static void Pump()
    {
        MSG message{};
        // Takes messages for any window of this thread until none is left, and never blocks as
        // GetMessageW would.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Goes in as input and not as a message to the window, so the keyboard state changes too; the
    // messages it causes need Pump.
    static void Key(platform::InputKind kind, UINT key)
    {
        platform::InputRecord record;
        record.kind = kind;
        record.virtualKey = key;
        record.time = 100;
        EXPECT_TRUE(platform::DeliverInput(record));
    }

    PageScript m_script;
    HWND m_window = nullptr;
    std::function<bool(ElementHandle, UINT, LPVOID)> m_answer;
    std::vector<Seen> m_seen;
};

TEST_F(EngineEvents, AButtonClickSinksThenBubbles)
{
    std::optional<std::string> name;
    std::optional<std::string> index;
    const HWND window = Open([&](ElementHandle, UINT group, LPVOID parameters) {
        if (group == kHandleBehaviorEvent) {
            const auto* event = static_cast<BehaviorEventParameters*>(parameters);
            // The attributes are read from the target during the sinking phase, while the handler
            // is being called.
            if (event->cmd == (kButtonClick | kSinking)) {
                name = AttributeOf(event->target, "name");
                index = AttributeOf(event->target, "idx");
            }
        }
        return false;
    });
    ASSERT_TRUE(m_script.loaded);
    Click(CentreOf(FindOne(window, "#cert")));
    const auto clicks = Behaviour(kButtonClick);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].cmd, kButtonClick | kSinking);
    EXPECT_EQ(clicks[1].cmd, kButtonClick);
    EXPECT_EQ(clicks[0].target, "cert");
    EXPECT_EQ(name, "display-certificate");
    EXPECT_EQ(index, "2");

    // A press on the button released elsewhere is no click.
    m_seen.clear();
    // The release at 350, 250 is still inside the 400 x 260 window but outside the page's 300 x
    // 200 body, and so away from the button.
    const POINT on = CentreOf(FindOne(window, "#cert"));
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(MAKELONG(on.x, on.y)));
    SendMessageW(window, WM_LBUTTONUP, 0, static_cast<LPARAM>(MAKELONG(350, 250)));
    EXPECT_TRUE(Behaviour(kButtonClick).empty());
}

// An element handler on the helper base, as the pager attaches one to its element.
class ButtonRow final : public sciter::event_handler {
public:
    int attached = 0;
    std::vector<UINT> clicks;

protected:
    bool handle_initialization(ElementHandle, InitializationParameters& parameters) override
    {
        // Only attaching is counted, so the notice of a detach leaves the number alone.
        attached += parameters.cmd == kBehaviorAttach ? 1 : 0;
        return false;
    }
    bool handle_behavior_event(ElementHandle element, BehaviorEventParameters& parameters) override
    {
        // The command is stored with its sinking bit, so the list shows both the phases and their
        // order.
        if ((parameters.cmd & ~kSinking) == kButtonClick)
            clicks.push_back(parameters.cmd);
        // Called for the element it is attached to, with the button as the target.
        EXPECT_EQ(AttributeOf(element, "id"), "row");
        EXPECT_EQ(AttributeOf(parameters.target, "id"), "cert");
        // Answering false lets the event go on; the window's handler would otherwise miss the
        // bubbling phase that the test expects it to see.
        return false;
    }
};

TEST_F(EngineEvents, AnElementHandlerSeesTheEventsOfTheElementsInsideIt)
{
    const HWND window = Open();
    ButtonRow row;
    ElementHandle parent = nullptr;
    ASSERT_EQ(Api().SciterGetParentElement(FindOne(window, "#cert"), &parent), kDomOk);
    // The object itself is the tag registered with the static procedure. The attach notice comes
    // within this call, as the count is checked right after it.
    ASSERT_EQ(Api().SciterAttachEventHandler(parent, &sciter::event_handler::element_proc, &row), kDomOk);
    EXPECT_EQ(row.attached, 1);
    Click(CentreOf(FindOne(window, "#cert")));
    EXPECT_EQ(row.clicks, (std::vector<UINT>{kButtonClick | kSinking, kButtonClick}));
    // Between the window's handler on the way down and on the way back up.
    const auto clicks = Behaviour(kButtonClick);
    // Both phases still reach the window's handler, because the row's handler claimed neither.
    EXPECT_EQ(clicks.size(), 2u);

    // Elsewhere on the page it sees nothing.
    row.clicks.clear();
    Click(CentreOf(FindOne(window, "#inlink")));
    EXPECT_TRUE(row.clicks.empty());
}

// The one event that is answered true is itself recorded, as recording comes first; a second entry
// would mean that bubbling had still taken place.
TEST_F(EngineEvents, AHandlerAnsweringTrueOnTheWayDownStopsTheEvent)
{
    const HWND window = Open([](ElementHandle, UINT group, LPVOID parameters) {
        return group == kHandleBehaviorEvent &&
               static_cast<BehaviorEventParameters*>(parameters)->cmd == (kButtonClick | kSinking);
    });
    Click(CentreOf(FindOne(window, "#cert")));
    const auto clicks = Behaviour(kButtonClick);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].cmd, kButtonClick | kSinking);
}

TEST_F(EngineEvents, AClickInsideALinkIsAHyperlinkClickOfTheLink)
{
    std::optional<std::string> href;
    const HWND window = Open([&](ElementHandle, UINT group, LPVOID parameters) {
        if (group == kHandleBehaviorEvent) {
            const auto* event = static_cast<BehaviorEventParameters*>(parameters);
            // Compared without the sinking bit, so the reference is read once, on the way up. It
            // comes from the event's source, the link, and not from the target, which may be an
            // element inside it.
            if (event->cmd == kHyperlinkClick)
                href = AttributeOf(event->element, "href");
        }
        return false;
    });
    Click(CentreOf(FindOne(window, "#inlink")));
    const auto clicks = Behaviour(kHyperlinkClick);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].cmd, kHyperlinkClick | kSinking);
    EXPECT_EQ(href, "ref:show-licenses");
    // The page stays: no navigation follows.
    EXPECT_NE(FindOne(window, "#inlink"), nullptr);
}

TEST_F(EngineEvents, ThePointerCrossingElementsEntersMovesAndLeavesInOrder)
{
    const HWND window = Open();
    // The centres are worked out before the records are cleared, and the clearing drops whatever
    // the load had recorded.
    const POINT cells[] = {CentreOf(FindOne(window, "#h1")), CentreOf(FindOne(window, "#h2")),
                           CentreOf(FindOne(window, "#h3"))};
    m_seen.clear();
    for (const POINT at : cells)
        SendMessageW(window, WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(at.x, at.y)));
    // No mouse move follows the last cell, so this message is what makes the pointer leave h3.
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    std::vector<std::pair<UINT, std::string>> bubbling;
    // Sinking entries are skipped, which leaves one entry for each step.
    for (const Seen& seen : m_seen)
        if (seen.group == kHandleMouse && (seen.cmd & kSinking) == 0)
            bubbling.emplace_back(seen.cmd, seen.target);
    // Each cell gets enter, move and leave, and the leave of one comes before the enter of the
    // next.
    const std::vector<std::pair<UINT, std::string>> expected = {
        {kMouseEnter, "h1"}, {kMouseMove, "h1"},  {kMouseLeave, "h1"}, {kMouseEnter, "h2"}, {kMouseMove, "h2"},
        {kMouseLeave, "h2"}, {kMouseEnter, "h3"}, {kMouseMove, "h3"},  {kMouseLeave, "h3"},
    };
    EXPECT_EQ(bubbling, expected);
}

TEST_F(EngineEvents, KeysCarryTheirCodeAndTheKeyboardState)
{
    const HWND window = Open();
    // Injected keys go to the window with the focus, so without these two calls the page would see
    // none.
    SetActiveWindow(window);
    SetFocus(window);
    struct Case {
        const char* what;
        std::vector<UINT> held;
        UINT key;
        UINT state;
    };
    const Case cases[] = {
        {"Ctrl+D", {VK_CONTROL}, 'D', kControlKeyPressed},
        {"Ctrl+P", {VK_CONTROL}, 'P', kControlKeyPressed},
        {"Escape", {}, VK_ESCAPE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_seen.clear();
        for (UINT held : c.held)
            Key(platform::InputKind::KeyDown, held);
        Key(platform::InputKind::KeyDown, c.key);
        // The key's messages are dispatched while the held keys are still down, before any release
        // is injected; the state expected for Ctrl+D depends on that.
        Pump();
        Key(platform::InputKind::KeyUp, c.key);
        for (UINT held : c.held)
            Key(platform::InputKind::KeyUp, held);
        Pump();
        // Without this flag the test would pass when no key event arrived at all, since the state
        // is compared only inside the loop.
        bool found = false;
        for (const Seen& seen : m_seen) {
            // Matching the code leaves out the events of Ctrl itself, which are recorded as well.
            // For letters the virtual key code equals the capital letter.
            if (seen.group == kHandleKey && seen.cmd == (kKeyDown | kSinking) && seen.code == c.key) {
                found = true;
                EXPECT_EQ(seen.state, c.state);
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(EngineEvents, DocumentReadyComesOncePerLoad)
{
    const HWND window = Open();
    EXPECT_EQ(m_script.readyEvents, 1);
    // One load gives two records, sinking and bubbling, while readyEvents counts the sinking one
    // alone.
    EXPECT_EQ(Behaviour(kDocumentReady).size(), 2u);
    ASSERT_TRUE(Api().SciterLoadFile(window, L"this://app/elements/other.html"));
    // Loading into an existing window does not go through the wait at creation, so the test passes
    // the idle messages itself. There are three, to show that further ones do not repeat the
    // event; the counter runs on from the first page, hence 2.
    for (int i = 0; i < 3; ++i)
        htmltest::PassIdle(window);
    EXPECT_EQ(m_script.readyEvents, 2);
}

// The check runs for every event the window's handler gets, those of the load included, and not
// just for the click.
TEST_F(EngineEvents, HandlersHoldTheElementTheyAreCalledFor)
{
    int calls = 0;
    int unheld = 0;
    const HWND window = Open([&](ElementHandle element, UINT, LPVOID) {
        ++calls;
        // Releasing succeeds only while a use is counted; the use is given back at once.
        if (Api().Sciter_UnuseElement(element) != kDomOk)
            ++unheld;
        else
            EXPECT_EQ(Api().Sciter_UseElement(element), kDomOk);
        return false;
    });
    Click(CentreOf(FindOne(window, "#cert")));
    // Guards against a pass without a single call, in which case no missing use could have been
    // noticed.
    EXPECT_GT(calls, 0);
    EXPECT_EQ(unheld, 0);
}

// Neither the recording wrapper nor EventProc catches the exception, so it leaves the handler and
// reaches the engine. The second record shows that the event still went on to its bubbling phase.
TEST_F(EngineEvents, AHandlerThatThrowsCountsAsNotHandled)
{
    const HWND window = Open([](ElementHandle, UINT group, LPVOID parameters) -> bool {
        if (group == kHandleBehaviorEvent &&
            static_cast<BehaviorEventParameters*>(parameters)->cmd == (kButtonClick | kSinking))
            throw std::runtime_error("planted");
        return false;
    });
    Click(CentreOf(FindOne(window, "#cert")));
    EXPECT_EQ(Behaviour(kButtonClick).size(), 2u);
}

TEST_F(EngineEvents, AHandlerMayReplaceItsOwnButton)
{
    // Stays empty if the bubbling phase never comes, so the comparison below fails in that case
    // too.
    std::optional<UINT> afterwards;
    const HWND window = Open([&](ElementHandle, UINT group, LPVOID parameters) {
        if (group != kHandleBehaviorEvent)
            return false;
        const auto* event = static_cast<BehaviorEventParameters*>(parameters);
        // Runs on the second call: the sinking call further down has by then replaced the button.
        if (event->cmd == kButtonClick) {
            // The event goes on with the old button, held, out of its document.
            afterwards = Api().SciterGetAttributeByNameCB(
                event->target, "id", [](LPCWSTR, UINT, LPVOID) {}, nullptr);
        }
        if (event->cmd != (kButtonClick | kSinking))
            return false;
        const std::string markup = "<button id=\"again\" style=\"width: 90px\">Again</button>";
        EXPECT_EQ(Api().SciterSetElementHtml(event->target, reinterpret_cast<const BYTE*>(markup.data()),
                                             static_cast<UINT>(markup.size()), kReplaceElement),
                  kDomOk);
        return false;
    });
    Click(CentreOf(FindOne(window, "#cert")));
    EXPECT_EQ(Behaviour(kButtonClick).size(), 2u);
    // Passive and not invalid: the old button is out of the document but kept alive while its
    // event is under way.
    EXPECT_EQ(afterwards, kDomPassiveHandle);
    htmltest::PassIdle(window);
    const ElementHandle again = FindOne(window, "#again");
    ASSERT_NE(again, nullptr);
    // The border box takes in padding and border, so with a style width of 90 it may be wider,
    // hence at least 90.
    const RECT box = htmltest::LocationOf(again, kBorderBox | kRootRelative);
    EXPECT_GE(box.right - box.left, 90);
    EXPECT_EQ(FindOne(window, "#cert"), nullptr);
}

TEST_F(EngineEvents, AHandlerMayLoadAnotherPage)
{
    const HWND window = Open([this](ElementHandle, UINT group, LPVOID parameters) {
        if (group == kHandleBehaviorEvent &&
            static_cast<BehaviorEventParameters*>(parameters)->cmd == (kButtonClick | kSinking)) {
            EXPECT_TRUE(Api().SciterLoadFile(m_window, L"this://app/elements/other.html"));
        }
        return false;
    });
    Click(CentreOf(FindOne(window, "#cert")));
    // The click runs through both phases although its page was replaced during the first.
    EXPECT_EQ(Behaviour(kButtonClick).size(), 2u);
    htmltest::PassIdle(window);
    EXPECT_NE(FindOne(window, "#other"), nullptr);
    EXPECT_EQ(FindOne(window, "#cert"), nullptr);
}

TEST_F(EngineEvents, AHandlerMayDestroyTheWindow)
{
    int after = 0;
    const HWND window = Open([&](ElementHandle, UINT group, LPVOID parameters) {
        if (group != kHandleBehaviorEvent)
            return false;
        const auto* event = static_cast<BehaviorEventParameters*>(parameters);
        // The button is clicked at the release of the mouse, so the window goes away inside the
        // last message Click sends and no message follows to a dead handle.
        if (event->cmd == (kButtonClick | kSinking))
            DestroyWindow(m_window);
        else if (event->cmd == kButtonClick)
            ++after;
        return false;
    });
    Click(CentreOf(FindOne(window, "#cert")));
    EXPECT_FALSE(IsWindow(window));
    // With the window gone the bubbling phase must not be delivered. TearDown finds the handle no
    // longer valid and leaves it alone.
    EXPECT_EQ(after, 0);
}

}
