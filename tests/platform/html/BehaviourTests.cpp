// Native page behaviours: functions the host calls, attributes their style sheet follows, and
// popups opened by anchors.
#include "platform/html/PageBehaviour.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/Messages.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/html/ElementProbe.h"
#include "tests/platform/html/EngineTestWindow.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::html;
using htmltest::Api;
using htmltest::CentreOf;
using htmltest::FindOne;
using htmltest::PageScript;
using htmltest::PixelAt;

// The tests take this colour at a pixel as the sign that a popup is showing there.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The timer ids #state's timer events carried, of the last page made.
std::vector<UINT_PTR> g_timerEvents;

// The test page's behaviour: "Data.Set" copies the map's "status" onto #state, a click on an
// anchor opens the popup that follows it, and #state has a timer (id 7).
class TestBehaviour final : public PageBehaviour {
public:
    explicit TestBehaviour(PageContext& context) : m_context(context)
    {
        // The list is global and outlives a test, so a new page has to start it empty.
        g_timerEvents.clear();
        const ElementHandle timed = context.Select(nullptr, "#state").at(0);
        // 7 is the id the timer event hands back to the page. The window's own timer runs under a
        // different id, kFirstElementTimer, as the timer test shows.
        EXPECT_TRUE(context.SetTimer(timed, 1000, 7));
        // The handler captures nothing, so it reports through the global list, which the tests can
        // read without access to this object.
        context.Subscribe("#state", kHandleTimer, [](ElementHandle, UINT, LPVOID parameters) {
            g_timerEvents.push_back(static_cast<TimerParameters*>(parameters)->timerId);
            return true;
        });
        // Each string entry of the map becomes an attribute of #state, whatever its key: {status:
        // failed} sets status to "failed", which the style sheet then follows. The lambda keeps
        // `this`, so the behaviour must live as long as the function can be called.
        context.RegisterFunction("Data.Set", [this](const SciterValue* arguments, UINT count, SciterValue*) {
            if (count != 1)
                return false;
            for (UINT i = 0; i < ValueMapSize(&arguments[0]); ++i) {
                LPCWSTR key = nullptr;
                UINT keyLength = 0;
                LPCWSTR text = nullptr;
                UINT textLength = 0;
                // An entry whose key or item is not a string is skipped, and the remaining entries
                // still apply.
                if (ValueStringData(ValueMapKey(&arguments[0], i), &key, &keyLength) != kValueOk ||
                    ValueStringData(ValueMapItem(&arguments[0], i), &text, &textLength) != kValueOk)
                    continue;
                // Looked up at each use instead of kept from the constructor, so an element that
                // has since replaced the first #state is found too.
                const ElementHandle state = m_context.Select(nullptr, "#state").at(0);
                // The strings are built from pointer and length, so nothing here relies on a
                // terminating zero.
                m_context.SetAttribute(state, platform::WideToUtf8(std::wstring(key, keyLength)),
                                       platform::WideToUtf8(std::wstring(text, textLength)));
            }
            return true;
        });
        context.OnClick(".popup-anchor", [this](ElementHandle anchor) {
            const std::string id = m_context.GetAttribute(anchor, "id").value_or("");
            // The + combinator matches only the sibling directly after the anchor: id "left" gives
            // "#left + popup". An anchor without such a popup does nothing.
            const auto popups = m_context.Select(nullptr, "#" + id + " + popup");
            if (!popups.empty())
                m_context.ShowPopup(popups.front(), anchor);
        });
    }

private:
    // Not owned: the context has to outlive the behaviour.
    PageContext& m_context;
};

// Gives each test a headless screen and a page served by TestBehaviour. A test calls Open first,
// then acts on the window, and calls Show before it reads pixels.
class EngineBehaviours : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(qvtest::UseHeadlessScreen(), nullptr);
        // Must come before Open, because the behaviour is made for the page when it loads.
        RegisterPageBehaviour("elements/behaviour.html",
                              [](PageContext& context) { return std::make_unique<TestBehaviour>(context); });
    }
    void TearDown() override
    {
        // The window goes first, while the registration and the display it was made with are still
        // in place. A test that never opened one leaves null here, which IsWindow rejects.
        if (IsWindow(m_window))
            DestroyWindow(m_window);
        // The registration is global; an empty factory replaces this one so that it does not reach
        // later tests.
        RegisterPageBehaviour("elements/behaviour.html", {});
        qvtest::UseStandardHeadlessDisplay();
    }
    HWND Open(int width = 300)
    {
        m_script.page = "this://app/elements/behaviour.html";
        m_window = htmltest::CreateEngineWindow(m_script, width, 200);
        return m_window;
    }
    void Click(POINT at)
    {
        // Client coordinates, x in the low word and y in the high word. Down and up land on the
        // same point, so they count as one click.
        const auto where = static_cast<LPARAM>(MAKELONG(at.x, at.y));
        SendMessageW(m_window, WM_LBUTTONDOWN, MK_LBUTTON, where);
        SendMessageW(m_window, WM_LBUTTONUP, 0, where);
    }
    void Show()
    {
        // Idle work runs before the repaint, so that the pixels read next include its results.
        htmltest::PassIdle(m_window);
        htmltest::Repaint(m_window);
    }

    PageScript m_script;
    HWND m_window = nullptr;
};

TEST_F(EngineBehaviours, DataSetChangesWhatTheStyleSheetShows)
{
    const HWND window = Open();
    ASSERT_TRUE(m_script.loaded);
    htmltest::Repaint(window);
    EXPECT_EQ(PixelAt(window, 50, 5), RGB(0, 0, 255));

    SciterValue map{};
    ASSERT_EQ(ValueInit(&map), kValueOk);
    SciterValue key{};
    SciterValue item{};
    ASSERT_EQ(ValueInit(&key), kValueOk);
    ASSERT_EQ(ValueInit(&item), kValueOk);
    ASSERT_EQ(ValueStringDataSet(&key, L"status", 6, kStringPlain), kValueOk);
    // The lengths count characters without the terminator. The item is a symbol while the key is a
    // plain string, so the behaviour must be able to read both kinds as text.
    ASSERT_EQ(ValueStringDataSet(&item, L"failed", 6, kStringSymbol), kValueOk);
    ASSERT_EQ(ValueSetValueToKey(&map, &key, &item), kValueOk);
    SciterValue result{};
    ASSERT_EQ(ValueInit(&result), kValueOk);
    EXPECT_TRUE(Api().SciterCallScriptingFunction(htmltest::RootOf(window), "Data.Set", &map, 1, &result));
    Show();
    htmltest::SaveScreenshot(window, "engine-behaviour-data-set");
    EXPECT_EQ(PixelAt(window, 50, 5), RGB(255, 0, 0));

    // An unknown name: FALSE and the error string.
    EXPECT_FALSE(Api().SciterCallScriptingFunction(htmltest::RootOf(window), "Nope", nullptr, 0, &result));
    LPCWSTR text = nullptr;
    UINT length = 0;
    ASSERT_EQ(ValueStringData(&result, &text, &length), kValueOk);
    EXPECT_EQ(std::wstring(text, length), L"Nope is not a function");
    // The unit, not the text, tells an error string from an ordinary one.
    EXPECT_EQ(result.u, kStringError);
    EXPECT_FALSE(Api().SciterCallScriptingMethod(htmltest::RootOf(window), "print", nullptr, 0, &result));
    // Every value set up with ValueInit is cleared, including the result that now holds the error
    // text.
    for (SciterValue* value : {&map, &key, &item, &result})
        EXPECT_EQ(ValueClear(value), kValueOk);
}

TEST_F(EngineBehaviours, ElementTimersReachTheirElementWhileItIsInTheDocument)
{
    const HWND window = Open();
    // Sending WM_TIMER directly spares the test the wait of a real interval. The engine turns its
    // window timer id into the element's own id 7.
    SendMessageW(window, WM_TIMER, kFirstElementTimer, 0);
    EXPECT_EQ(g_timerEvents, std::vector<UINT_PTR>{7});
    // Another window timer is not the engine's.
    BOOL handled = TRUE;
    // Called directly to see the handled flag, which starts TRUE so that the engine has to clear
    // it.
    Api().SciterProcND(window, WM_TIMER, kFirstElementTimer + 1, 0, &handled);
    EXPECT_FALSE(handled);

    // Its element replaced, the timer ends.
    const ElementHandle state = FindOne(window, "#state");
    // The same markup goes back in, so the page still has a #state, but as a new element. The
    // timer must follow the element and not the selector.
    const std::string outer = htmltest::MarkupOf(state, true);
    ASSERT_EQ(Api().SciterSetElementHtml(state, reinterpret_cast<const BYTE*>(outer.data()),
                                         static_cast<UINT>(outer.size()), kReplaceElement),
              kDomOk);
    // Both ticks must add nothing: the list still holds just the 7 from before the replacement.
    SendMessageW(window, WM_TIMER, kFirstElementTimer, 0);
    SendMessageW(window, WM_TIMER, kFirstElementTimer, 0);
    EXPECT_EQ(g_timerEvents, std::vector<UINT_PTR>{7});
}

TEST_F(EngineBehaviours, ElementMethodsAnswerTheirCalls)
{
    const HWND window = Open();
    const ElementHandle state = FindOne(window, "#state");
    // Answers with the length of its text, so one number proves that both argument and result got
    // through: "report" gives 6.
    ASSERT_TRUE(
        RegisterElementMethod(state, "loadDocument", [](const SciterValue* arguments, UINT count, SciterValue* result) {
            LPCWSTR text = nullptr;
            UINT length = 0;
            if (count != 1 || ValueStringData(&arguments[0], &text, &length) != kValueOk)
                return false;
            return ValueIntDataSet(result, static_cast<INT>(length), kValueInteger, 0) == kValueOk;
        }));
    SciterValue argument{};
    SciterValue result{};
    ASSERT_EQ(ValueInit(&argument), kValueOk);
    ASSERT_EQ(ValueInit(&result), kValueOk);
    ASSERT_EQ(ValueStringDataSet(&argument, L"report", 6, kStringPlain), kValueOk);
    EXPECT_TRUE(Api().SciterCallScriptingMethod(state, "loadDocument", &argument, 1, &result));
    INT answer = 0;
    EXPECT_EQ(ValueIntData(&result, &answer), kValueOk);
    EXPECT_EQ(answer, 6);
    // Methods belong to their element.
    EXPECT_FALSE(Api().SciterCallScriptingMethod(htmltest::RootOf(window), "loadDocument", &argument, 1, &result));
    EXPECT_EQ(ValueClear(&argument), kValueOk);
    EXPECT_EQ(ValueClear(&result), kValueOk);
}

TEST_F(EngineBehaviours, AnAnchorOpensItsPopupBelowIt)
{
    const HWND window = Open();
    htmltest::Repaint(window);
    // #left is 40 x 20 at (0, 20); its popup 80 x 30.
    EXPECT_FALSE(htmltest::HasColour(window, RECT{0, 40, 80, 70}, kMagenta));
    Click(CentreOf(FindOne(window, "#left")));
    Show();
    htmltest::SaveScreenshot(window, "engine-behaviour-popup");
    // The popup starts at the anchor's bottom, 20 + 20 = 40, and covers x 0 to 79 and y 40 to 69.
    // Two probes lie inside, beyond the anchor's width of 40; the third, at y 72, lies just below.
    EXPECT_EQ(PixelAt(window, 70, 60), kMagenta);
    EXPECT_EQ(PixelAt(window, 78, 41), kMagenta);
    EXPECT_NE(PixelAt(window, 2, 72), kMagenta);

    // A click inside the popup leaves it open.
    Click(POINT{70, 60});
    Show();
    EXPECT_EQ(PixelAt(window, 70, 60), kMagenta);

    // The popup's button closes it.
    ASSERT_EQ(Api().SciterHidePopup(FindOne(window, "#close")), kDomOk);
    Show();
    EXPECT_FALSE(htmltest::HasColour(window, RECT{0, 40, 80, 70}, kMagenta));
}

TEST_F(EngineBehaviours, APopupNearAnEdgeStaysInsideTheWindow)
{
    const HWND window = Open(300);
    // #right is at (270, 40): its popup would end at 350.
    Click(CentreOf(FindOne(window, "#right")));
    Show();
    // Moved left by the 50 that would stick out, the popup covers x 220 to 299, so both probes sit
    // at its side edges.
    EXPECT_EQ(PixelAt(window, 299, 70), kMagenta);
    EXPECT_EQ(PixelAt(window, 221, 70), kMagenta);

    // #low is at (100, 170) in a window 200 high: no room below, so above it.
    Click(CentreOf(FindOne(window, "#low")));
    Show();
    // Above the anchor the popup's 30 rows end at y 170, so it covers 140 to 169. The last probe
    // checks the place below the anchor, where it would not have fitted.
    EXPECT_EQ(PixelAt(window, 170, 142), kMagenta);
    EXPECT_EQ(PixelAt(window, 178, 168), kMagenta);
    EXPECT_NE(PixelAt(window, 110, 195), kMagenta);
}

TEST_F(EngineBehaviours, AClickOutsideAndEscapeClosePopups)
{
    const HWND window = Open();
    struct Case {
        const char* what;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"a click outside",
         [&] {
             Click(POINT{200, 150});
         }},
        {"Escape", [&] { SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0); }},
    };
    // Each round opens the popup again and asserts that it shows, so its absence afterwards can
    // only come from the close step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(CentreOf(FindOne(window, "#left")));
        Show();
        ASSERT_EQ(PixelAt(window, 70, 60), kMagenta);
        c.close();
        Show();
        EXPECT_NE(PixelAt(window, 70, 60), kMagenta);
    }
}

}
