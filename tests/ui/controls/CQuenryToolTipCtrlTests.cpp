// The program's tooltip as accessibility clients see it: its name, its JSON description of what
// it shows (also of a toolbar button's tip), its answers for children it does not have, and its
// parent, the thread's main window.
#include "ui/controls/CQuenryToolTipCtrl.h"

#include "app/tables/ResourceSymbols.h"
#include "platform/access/AccessibleBase.h"
#include "platform/access/Variant.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tooltiptests {
namespace {

// The literal has its top bit set and is an unsigned constant, so the cast gives it the negative
// value that an HRESULT answer is compared with.
constexpr HRESULT kInvalidArg = static_cast<HRESULT>(0x80070057);
constexpr HRESULT kPointer = static_cast<HRESULT>(0x80004003);

// A string answer, freed here; "<none>" when the call left none.
std::wstring Take(BSTR text)
{
    // A null BSTR also counts as an empty string, so it gets a text of its own here. Otherwise a
    // call that left nothing would pass for one that answered "".
    if (text == nullptr)
        return L"<none>";
    // The length comes from the BSTR's own prefix and not from a search for the terminator, so an
    // embedded null character would show up in a comparison. The copy has to be made before the
    // string is freed.
    std::wstring taken(text, SysStringLen(text));
    SysFreeString(text);
    return taken;
}

// CHILDID_SELF in the child argument asks about the element itself. The variant holds a plain
// number, so it can be passed by value and needs no VariantClear.
VARIANT Self()
{
    return platform::VariantOfLong(CHILDID_SELF);
}

// A tip of the test's main window, shown at (200, 200) as a tracked tip of the main window.
class ProgramTooltip : public ::testing::Test {
protected:
    // The headless screen comes first because the windows are created on it, and the main window
    // comes before the tip, which is created for it. If an ASSERT fails here, googletest skips the
    // test body but still runs TearDown.
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        // Kept so that TearDown can put it back: m_thread is a member of the fixture and must not
        // stay the current thread object once the fixture is gone.
        m_previousThread = AfxGetThread();
        platform::SetCurrentThreadObject(&m_thread);
        ASSERT_TRUE(m_main.CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
        m_thread.m_pMainWnd = &m_main;
        ASSERT_TRUE(m_tip.Create(&m_main, TTS_ALWAYSTIP | TTS_NOPREFIX));
    }
    // The windows go in the reverse order of their creation. The queue is drained after that, so
    // messages they left behind do not reach the next test, and the thread object is replaced
    // last.
    void TearDown() override
    {
        m_tip.DestroyWindow();
        // Only the toolbar test creates the bar, so in the other tests there is no window to
        // destroy.
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        m_main.DestroyWindow();
        qvtest::DrainQueue();
        m_thread.m_pMainWnd = nullptr;
        platform::SetCurrentThreadObject(m_previousThread);
        qvtest::UseStandardHeadlessDisplay();
    }

    // Makes the tool `id` of `window` (with `text`) the tip's current one, as a show does.
    void ShowTool(CWnd& window, UINT_PTR id, LPCWSTR text)
    {
        const RECT rect{0, 0, 20, 20};
        ASSERT_TRUE(m_tip.AddTool(&window, text, &rect, id));
        // The tracking message finds the tool by the pair of window and id, so both must equal
        // what AddTool was given just before.
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = window.GetSafeHwnd();
        tool.uId = id;
        // The position is sent before the activation, so the tip appears at (200, 200) at once.
        // MAKELONG packs x into the low word and y into the high one.
        m_tip.SendMessage(TTM_TRACKPOSITION, 0, static_cast<LPARAM>(MAKELONG(200, 200)));
        m_tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    }

    std::wstring Description()
    {
        BSTR text = nullptr;
        EXPECT_EQ(m_tip.get_accDescription(Self(), &text), S_OK);
        return Take(text);
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    CWinThread* m_previousThread = nullptr;
    CWinThread m_thread;
    CWnd m_main;
    CMFCToolBar m_bar;
    CQuenryToolTipCtrl m_tip;
};

TEST_F(ProgramTooltip, DescribesItsLabelAndDescriptionAsCompactJson)
{
    struct Case {
        const char* name;
        const wchar_t* label;
        const wchar_t* description;
        const wchar_t* json;
    };
    // The expected texts fix the format: keys in alphabetical order, no spaces, a newline at the
    // end. An empty description is left out altogether, while an empty label is still written.
    const Case cases[] = {
        {"label only", L"Open", L"", L"{\"label\":\"Open\"}\n"},
        {"label and description", L"Open", L"Opens a study",
         L"{\"description\":\"Opens a study\",\"label\":\"Open\"}\n"},
        {"empty label", L"", L"", L"{\"label\":\"\"}\n"},
        {"letters beyond ASCII", L"M\u00fcller", L"\u00c4rger",
         L"{\"description\":\"\u00c4rger\",\"label\":\"M\u00fcller\"}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The label is the tip's window text and the description is set separately. Both are set
        // in each round, so the empty description of the third case also has to clear "Opens a
        // study" from the second.
        ASSERT_TRUE(::SetWindowTextW(m_tip.GetSafeHwnd(), c.label));
        m_tip.SetDescription(c.description);
        EXPECT_EQ(Description(), c.json);
    }
}

TEST_F(ProgramTooltip, ATipOfAToolBarButtonWithAnImageNamesItsCommandAsIcon)
{
    constexpr UINT kNamelessCommand = 61234;
    // These two checks guard the premise of the cases: one command must be missing from the symbol
    // table and the other present. If the table ever gains the number, the test stops here instead
    // of failing on a puzzling icon.
    ASSERT_EQ(LookupCommandName(static_cast<int>(kNamelessCommand)), nullptr);
    ASSERT_STREQ(LookupCommandName(IDOK), "IDOK");
    ASSERT_TRUE(m_bar.CreateEx(&m_main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(1, 1, 1, 1), 500));
    const UINT ids[] = {IDOK, kNamelessCommand, IDCANCEL};
    ASSERT_TRUE(m_bar.SetButtons(ids, 3));
    // Takes the image from the third button, so that the icon missing in its case is due to the
    // image and not to the command.
    m_bar.GetButton(2)->SetImage(-1);

    struct Case {
        const char* name;
        int hot; // -1: no hot button
        const wchar_t* json;
    };
    const Case cases[] = {
        {"the first button, by its symbolic name", 0, L"{\"icon\":\"IDOK\",\"label\":\"Open\"}\n"},
        {"a command without name, in decimal digits", 1, L"{\"icon\":\"61234\",\"label\":\"Open\"}\n"},
        {"a button without image", 2, L"{\"label\":\"Open\"}\n"},
        {"no hot button", -1, L"{\"label\":\"Open\"}\n"},
    };
    // The tool is shown once and stays current through the loop. Only the hot button changes, so
    // the description has to be worked out anew at each query and not when the tip appears.
    ShowTool(m_bar, 1, L"Open");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_bar.SetHot(c.hot >= 0 ? m_bar.GetButton(c.hot) : nullptr));
        EXPECT_EQ(Description(), c.json);
    }

    // The same hot button under a tip of another window is no toolbar button's tip.
    ASSERT_TRUE(m_bar.SetHot(m_bar.GetButton(0)));
    m_tip.SendMessage(TTM_TRACKACTIVATE, FALSE, 0);
    ShowTool(m_main, 7, L"Open");
    EXPECT_EQ(Description(), L"{\"label\":\"Open\"}\n");
}

TEST_F(ProgramTooltip, AnswersForItselfAsTheAccessibleWindowTableSays)
{
    BSTR text = nullptr;
    EXPECT_EQ(m_tip.get_accName(Self(), &text), S_OK);
    // Take frees the first string before the variable is used again for the next answer.
    EXPECT_EQ(Take(text), L"ToolTip");
    // Whatever it shows, its name stays.
    ::SetWindowTextW(m_tip.GetSafeHwnd(), L"Zoom");
    EXPECT_EQ(m_tip.get_accName(Self(), &text), S_OK);
    EXPECT_EQ(Take(text), L"ToolTip");

    EXPECT_EQ(m_tip.get_accDescription(Self(), nullptr), kInvalidArg);

    // Starts at -1 so that the expected 0 must have been written by the call.
    LONG count = -1;
    EXPECT_EQ(m_tip.get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_tip.get_accChildCount(nullptr), kPointer);
    IDispatch* object = nullptr;
    // Here even the tip's own id is refused, unlike in the name and description queries: the
    // element is not its own child.
    EXPECT_EQ(m_tip.get_accChild(Self(), &object), kInvalidArg);
    EXPECT_EQ(object, nullptr);

    // The variant goes in filled, so VT_EMPTY afterwards shows that the call reset it. S_FALSE
    // means there is nothing to report, which is not a failure.
    VARIANT answer = platform::VariantOfLong(5);
    EXPECT_EQ(m_tip.get_accFocus(&answer), S_FALSE);
    EXPECT_EQ(answer.vt, VT_EMPTY);
    answer = platform::VariantOfLong(5);
    EXPECT_EQ(m_tip.get_accSelection(&answer), S_FALSE);
    EXPECT_EQ(answer.vt, VT_EMPTY);

    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    // One missing place out of four is enough for a refusal. The child is valid, so the answer can
    // only be about the pointer.
    EXPECT_EQ(m_tip.accLocation(&left, &top, &width, nullptr, Self()), kInvalidArg);

    // Its parent is the client object of the thread's main window, not of the tip's owner.
    IDispatch* parent = nullptr;
    ASSERT_EQ(m_tip.get_accParent(&parent), S_OK);
    ASSERT_NE(parent, nullptr);
    HWND origin = nullptr;
    LONG objectId = 0;
    EXPECT_TRUE(platform::AccessibleOriginOf(parent, origin, objectId));
    EXPECT_EQ(origin, m_main.GetSafeHwnd());
    EXPECT_EQ(objectId, OBJID_CLIENT);
    // The parent was handed out with a reference that belongs to the caller.
    parent->Release();

    // Without a main window there is no parent to give. The pointer is cleared first so that the
    // old address is not taken for an answer.
    m_thread.m_pMainWnd = nullptr;
    parent = nullptr;
    EXPECT_EQ(m_tip.get_accParent(&parent), kPointer);
    EXPECT_EQ(parent, nullptr);
}

TEST_F(ProgramTooltip, NavigatesAndHitTestsAsAWindowWithoutChildren)
{
    ShowTool(m_main, 7, L"Open");
    RECT shown{};
    ASSERT_TRUE(::GetWindowRect(m_tip.GetSafeHwnd(), &shown));
    // The hit point lies one pixel inside the corner, so the tip must have a real size for the
    // test to mean anything.
    ASSERT_GT(shown.right, shown.left);

    VARIANT hit{};
    EXPECT_EQ(m_tip.accHitTest(shown.left + 1, shown.top + 1, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    // The same variant still holds the previous hit, so this also checks that a miss empties it.
    EXPECT_EQ(m_tip.accHitTest(shown.right + 5, shown.bottom + 5, &hit), S_FALSE);
    EXPECT_EQ(hit.vt, VT_EMPTY);

    struct Case {
        const char* name;
        LONG direction;
        VARIANT start;
        HRESULT result;
        VARTYPE type;
        LONG id;
    };
    const Case cases[] = {
        // A tip holds nothing: child 1 would name no element, and the count 0 is the tip itself.
        {"first child", NAVDIR_FIRSTCHILD, Self(), S_FALSE, VT_EMPTY, 0},
        {"last child", NAVDIR_LASTCHILD, Self(), S_FALSE, VT_EMPTY, 0},
        {"a direction outside 1..8", 9, Self(), kInvalidArg, VT_EMPTY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT end{};
        EXPECT_EQ(m_tip.accNavigate(c.direction, c.start, &end), c.result);
        EXPECT_EQ(end.vt, c.type);
        if (c.type == VT_I4) {
            EXPECT_EQ(end.lVal, c.id);
        }
        // Releases whatever navigation may have put there, as an answer could also be an object.
        VariantClear(&end);
    }
}

TEST_F(ProgramTooltip, RefusesEveryChildButItself)
{
    VARIANT named{};
    VariantInit(&named);
    named.vt = VT_BSTR;
    // The text reads like a child id, so the test also shows that a string is not converted into a
    // number.
    named.bstrVal = SysAllocString(L"1");
    struct Child {
        const char* name;
        VARIANT value;
    };
    // Copying a VARIANT copies the pointer to the text and not the text itself. The list and the
    // original share one string, which is therefore freed once, at the end.
    const Child children[] = {{"child id 1", platform::VariantOfLong(1)}, {"a text child", named}};

    using Query = std::function<HRESULT(CQuenryToolTipCtrl&, VARIANT)>;
    struct Member {
        const char* name;
        Query call;
    };
    // Real places for the answers, captured by reference below, so that a refusal comes from the
    // child and not from a null pointer.
    BSTR text = nullptr;
    VARIANT value{};
    LONG number = 0;
    IDispatch* object = nullptr;
    // The wrappers give the members one signature, although they take the child at different
    // places in their argument lists. Two children times thirteen members makes 26 calls.
    const Member members[] = {
        {"get_accName", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accName(child, &text); }},
        {"get_accValue", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accValue(child, &text); }},
        {"get_accDescription",
         [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accDescription(child, &text); }},
        {"get_accRole", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accRole(child, &value); }},
        {"get_accState", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accState(child, &value); }},
        {"get_accHelp", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accHelp(child, &text); }},
        {"get_accHelpTopic",
         [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accHelpTopic(&text, child, &number); }},
        {"get_accKeyboardShortcut",
         [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accKeyboardShortcut(child, &text); }},
        {"get_accDefaultAction",
         [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accDefaultAction(child, &text); }},
        {"accDoDefaultAction", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.accDoDefaultAction(child); }},
        {"accSelect", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.accSelect(1, child); }},
        {"accLocation", [&](CQuenryToolTipCtrl& tip,
                            VARIANT child) { return tip.accLocation(&number, &number, &number, &number, child); }},
        {"get_accChild", [&](CQuenryToolTipCtrl& tip, VARIANT child) { return tip.get_accChild(child, &object); }},
    };
    for (const Child& child : children) {
        for (const Member& member : members) {
            SCOPED_TRACE(std::string(child.name) + ", " + member.name);
            EXPECT_EQ(member.call(m_tip, child.value), kInvalidArg);
        }
    }
    SysFreeString(named.bstrVal);
}

}
}
