// Accessible windows and panes as an automation client sees them over the channel: the elements'
// numbering, names, states, locations, navigation and hit testing, over stand-in pane facts.
#include "tests/app/automation/AccessiblePaneTestSupport.h"
#include "tests/app/automation/AutomationTestSupport.h"

#include "app/automation/AutomationChannel.h"
#include "platform/access/AutomationServer.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/InputFunctions.h"
#include "tests/WindowClassOnce.h"

#include <unistd.h>

#include <memory>

using automationtest::CStandInPane;
using automationtest::Number;
using automationtest::StandInPaneFacts;

namespace {

// E_INVALIDARG as a signed number, because replies carry their result as a signed integer:
// 0x80070057 reads as -2147024809.
constexpr LONG kInvalidArg = static_cast<LONG>(0x80070057);

// A window whose elements are rectangles on the screen with a name each.
class RectElement final : public CAccessibleChild {
public:
    RectElement(std::wstring name, RECT rect) : m_name(std::move(name)), m_rect(rect) {}
    HRESULT get_accName(BSTR* name) override { return automation::WriteText(name, m_name); }
    HRESULT get_accRole(VARIANT* role) override
    {
        *role = platform::VariantOfLong(ROLE_SYSTEM_GRAPHIC);
        return S_OK;
    }
    HRESULT get_accState(VARIANT* state) override
    {
        *state = platform::VariantOfLong(0);
        return S_OK;
    }
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override
    {
        return automation::WriteLocation(left, top, width, height, m_rect);
    }

private:
    std::wstring m_name;
    // In screen coordinates, not relative to the window that lists the element.
    RECT m_rect;
};

// A window whose elements are whatever the test puts in `elements`. Indexes here start at 0 while
// a client's child identifiers start at 1, so child 2 is `elements[1]`; identifier 0 stands for
// the window.
class CElementsWnd final : public CAccessibleWnd<CWnd> {
public:
    int GetAccessibleChildCount() override { return static_cast<int>(elements.size()); }
    CAccessibleChild* GetAccessibleChild(int index) override
    {
        // The sign is tested before the cast. An index of -1 would otherwise turn into a huge
        // unsigned value.
        return index >= 0 && index < GetAccessibleChildCount() ? elements[static_cast<std::size_t>(index)] : nullptr;
    }
    // Not owned. The pointers refer to objects made with New, which live until TearDown.
    std::vector<CAccessibleChild*> elements;
};

// A child window that lets the pointer through to what lies under it.
class CTransparentWnd final : public CWnd {
    QV_DECLARE_MESSAGE_MAP()
public:
    // HTTRANSPARENT makes the system look on for another window of the same thread under the
    // point.
    LRESULT OnNcHitTest(WPARAM, LPARAM) { return HTTRANSPARENT; }
};

}

const MessageMap* CTransparentWnd::GetThisMessageMap()
{
    // Static, because the returned map refers to this array long after the function has ended.
    static constexpr MessageMapEntry entries[] = {
        MessageEntry<WM_NCHITTEST, &CTransparentWnd::OnNcHitTest>(),
    };
    // The link to CWnd's map passes messages not listed here on to the base class.
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

class AccessibleWindows : public automationtest::ChannelTest {
protected:
    void TearDown() override
    {
        // A window can only be destroyed by the thread that created it, hence the detour. Going
        // backwards destroys children before the parents they were made in.
        thread.RunVoid([this] {
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                (*it)->DestroyWindow();
        });
        // The client and then the server are shut down before the objects are released, so no call
        // can arrive for an object that is gone.
        client.Disconnect();
        server->Stop();
        // Released one at a time from the back, so that an object goes before those it refers to:
        // a pane keeps a reference to the facts that were made before it.
        while (!objects.empty())
            objects.pop_back();
    }

    // An object that lives until the test's windows are gone.
    template <class T, class... Args>
    T& New(Args&&... args)
    {
        // A `shared_ptr<void>` made from a `shared_ptr<T>` still runs T's destructor, which lets
        // objects of unrelated types share one list. The returned reference stays valid when the
        // list grows, as only the pointers move.
        auto object = std::make_shared<T>(std::forward<Args>(args)...);
        objects.push_back(object);
        return *object;
    }

    // Makes `window` on the test's interface thread: a visible pop-up at `rect`, or a child.
    HWND Make(CWnd& window, RECT rect, CWnd* parent = nullptr, LPCWSTR text = L"Window")
    {
        // The lambda refers to this function's locals and `m_hWnd` is read right after, so both
        // rely on RunVoid having finished the work when it returns. A child's `rect` is relative
        // to its parent's client area, a pop-up's is on the screen.
        thread.RunVoid([&] {
            const DWORD style = parent != nullptr ? WS_CHILD | WS_VISIBLE : WS_POPUP | WS_VISIBLE;
            window.CreateEx(0, AfxRegisterWndClass(0), text, style, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr, nullptr, nullptr);
        });
        made.push_back(&window);
        return window.m_hWnd;
    }

    // Makes one call on the window's client object and returns the whole reply. Only the transport
    // and the reply's own "ok" are checked here; the method's result stays in "hr" for the caller,
    // so tests can expect refusals too.
    Json::Value Acc(HWND window, const std::string& method, Json::Value args = Json::Value(Json::objectValue))
    {
        Json::Value reply;
        EXPECT_EQ(client.Accessible(Number(window), OBJID_CLIENT, method, std::move(args), reply),
                  platform::AutomationCallStatus::Ok);
        EXPECT_TRUE(reply["ok"].asBool()) << platform::WriteJson(reply);
        return reply;
    }
    // `child` is a JSON value and not an int, so that tests can also send identifiers of the wrong
    // type.
    Json::Value AccOf(HWND window, const std::string& method, Json::Value child)
    {
        Json::Value args(Json::objectValue);
        args["child"] = std::move(child);
        return Acc(window, method, args);
    }
    // Name, State and LocationOf read only the answer and leave "hr" unchecked. Use AccOf where
    // the result code matters.
    std::string Name(HWND window, int child) { return AccOf(window, "get_accName", child)["text"].asString(); }
    LONG State(HWND window, int child) { return AccOf(window, "get_accState", child)["variant"]["value"].asInt(); }
    std::string LocationOf(HWND window, int child)
    {
        return platform::WriteJson(AccOf(window, "accLocation", child)["location"]);
    }

    std::vector<CWnd*> made;
    std::vector<std::shared_ptr<void>> objects;
};

TEST_F(AccessibleWindows, APaneDescribesItsDockingStateAsCompactJson)
{
    struct Case {
        const char* what;
        DWORD alignment;
        bool autoHide;
        bool hiding;
        bool sliding;
        bool floating;
        const char* description;
    };
    // The last row sets two alignment bits at once, 0x1000 for left and 0x2000 for top. That is no
    // single edge, so the name becomes "None". The hiding and sliding entries are expected only in
    // the row with auto-hide on.
    const Case cases[] = {
        {"docked left", 0x1000, false, false, false, false,
         "{\"alignment\":\"Left\",\"autohide\":false,\"floating\":false,\"visible\":true}\n"},
        {"auto-hide sliding", 0x1000, true, false, true, false,
         "{\"alignment\":\"Left\",\"autohide\":true,\"floating\":false,\"hiding\":false,\"sliding\":true,\"visible\":true}\n"},
        {"top", 0x2000, false, false, false, false,
         "{\"alignment\":\"Top\",\"autohide\":false,\"floating\":false,\"visible\":true}\n"},
        {"right", 0x4000, false, false, false, false,
         "{\"alignment\":\"Right\",\"autohide\":false,\"floating\":false,\"visible\":true}\n"},
        {"bottom floating", 0x8000, false, false, false, true,
         "{\"alignment\":\"Bottom\",\"autohide\":false,\"floating\":true,\"visible\":true}\n"},
        {"two edges", 0x3000, false, false, false, false,
         "{\"alignment\":\"None\",\"autohide\":false,\"floating\":false,\"visible\":true}\n"},
    };
    auto& facts = New<StandInPaneFacts>();
    auto& pane = New<CStandInPane>(facts, PaneNumbering::Pane);
    const HWND window = Make(pane, facts.windowRect);
    // One pane serves all rows. Its facts change only between calls, since each call waits for its
    // reply, and every description has to reflect the values just set.
    for (const Case& c : cases) {
        facts.alignment = c.alignment;
        facts.autoHide = c.autoHide;
        facts.hiding = c.hiding;
        facts.sliding = c.sliding;
        facts.floating = c.floating;
        const Json::Value reply = AccOf(window, "get_accDescription", 0);
        EXPECT_EQ(reply["hr"].asInt(), S_OK) << c.what;
        EXPECT_EQ(reply["text"].asString(), c.description) << c.what;
    }
}

TEST_F(AccessibleWindows, HiddenCaptionButtonsAreSkippedButTheCloseButtonOfAFloatingPaneStays)
{
    auto& facts = New<StandInPaneFacts>();
    facts.Button(AFX_HTCLOSE).m_bHidden = TRUE;
    // Buttons are placed relative to the pane's window, which starts at 100,50 on the screen.
    facts.Button(AFX_HTPIN).Move(CPoint{150, 3});
    facts.Button(AFX_HTMENU).Move(CPoint{170, 3});
    facts.Button(AFX_HTMENU).m_bPushed = TRUE;
    auto& pane = New<CStandInPane>(facts, PaneNumbering::Pane);
    const HWND window = Make(pane, facts.windowRect);

    // Docked: the hidden close button is not listed.
    EXPECT_EQ(Acc(window, "get_accChildCount")["count"].asInt(), 3);
    // The caption bar is always listed first. With the close button left out, the pin button moves
    // up from 3 to 2 and the menu button from 4 to 3.
    EXPECT_EQ(Name(window, 1), "CaptionBar");
    EXPECT_EQ(Name(window, 2), "PinButton");
    EXPECT_EQ(Name(window, 3), "MenuButton");
    EXPECT_EQ(AccOf(window, "get_accRole", 1)["variant"]["value"].asInt(), ROLE_SYSTEM_TITLEBAR);
    EXPECT_EQ(AccOf(window, "get_accRole", 2)["variant"]["value"].asInt(), 43);
    EXPECT_EQ(AccOf(window, "get_accRole", 3)["variant"]["value"].asInt(), 56);
    // Compared as a whole and not through a mask: the pushed button must report no other state.
    EXPECT_EQ(State(window, 3), STATE_SYSTEM_PRESSED);
    EXPECT_EQ(LocationOf(window, 1), "[100,50,200,20]");
    // Window origin plus button position: 100 + 150 = 250 and 50 + 3 = 53. The size comes from the
    // facts' button size, 16 by 14.
    EXPECT_EQ(LocationOf(window, 2), "[250,53,16,14]");

    // Floating in a mini frame whose close button the frame reports: listed, shown, located there.
    facts.floating = true;
    // The frame's rectangle is on the screen, 18 is its caption height, and the close button's
    // rectangle is relative to the frame.
    facts.miniFrame = PaneMiniFrameFacts{RECT{400, 300, 640, 700}, 18, RECT{220, 2, 236, 16}};
    EXPECT_EQ(Acc(window, "get_accChildCount")["count"].asInt(), 4);
    EXPECT_EQ(Name(window, 2), "CloseButton");
    // The button's own `m_bHidden` is still TRUE. While the pane floats and may close, that flag
    // counts neither for the listing nor for the state.
    EXPECT_EQ(State(window, 2), 0);
    // 400 + 220 = 620 and 300 + 2 = 302, with a size of 236 - 220 = 16 by 16 - 2 = 14. The caption
    // bar and the pane now take the mini frame's rectangle too, 240 wide and 400 high.
    EXPECT_EQ(LocationOf(window, 2), "[620,302,16,14]");
    EXPECT_EQ(LocationOf(window, 1), "[400,300,240,18]");
    EXPECT_EQ(LocationOf(window, 0), "[400,300,240,400]");
    EXPECT_EQ(State(window, 0) & STATE_SYSTEM_FLOATING, STATE_SYSTEM_FLOATING);

    // A mini frame that reports no close button: still listed, located nowhere.
    facts.miniFrame->closeButton.reset();
    EXPECT_EQ(LocationOf(window, 2), "[0,0,0,0]");

    // A floating pane that may not close lists no hidden close button.
    facts.canClose = false;
    // The hidden flag counts again, so the list is back to caption bar, pin and menu although the
    // pane still floats.
    EXPECT_EQ(Acc(window, "get_accChildCount")["count"].asInt(), 3);
    EXPECT_EQ(Name(window, 2), "PinButton");
}

TEST_F(AccessibleWindows, AHiddenPaneIsInvisibleAndLocatedNowhere)
{
    auto& facts = New<StandInPaneFacts>();
    auto& pane = New<CStandInPane>(facts, PaneNumbering::Pane);
    const HWND window = Make(pane, facts.windowRect);
    // The starting point: with everything visible the bit is clear, so the cases below are what
    // sets it.
    EXPECT_EQ(State(window, 0) & STATE_SYSTEM_INVISIBLE, 0);
    struct Case {
        const char* what;
        bool windowVisible;
        bool autoHide;
        bool hiding;
        bool sliding;
    };
    // Each case has one cause for being hidden. Sliding counts as well, as the window is then
    // still on its way and has no settled place.
    for (const Case& c : {Case{"window hidden", false, false, false, false},
                          Case{"auto-hide hiding", true, true, true, false},
                          Case{"auto-hide sliding", true, true, false, true}}) {
        facts.windowVisible = c.windowVisible;
        facts.autoHide = c.autoHide;
        facts.hiding = c.hiding;
        facts.sliding = c.sliding;
        // Identifiers 0 to 4 are the pane, its caption bar and its three buttons, none of them
        // hidden by its own flag.
        for (int child = 0; child <= 4; ++child)
            EXPECT_EQ(LocationOf(window, child), "[0,0,0,0]") << c.what << " " << child;
        EXPECT_EQ(State(window, 0) & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE) << c.what;
    }
    facts.windowVisible = true;
    facts.autoHide = false;
    // The pane's visibility differs from its window's: it sets the invisible state but leaves the
    // location alone. The window rectangle 100,50 to 300,450 is still reported, as 200 by 400.
    facts.paneVisible = false;
    EXPECT_EQ(State(window, 0) & STATE_SYSTEM_INVISIBLE, STATE_SYSTEM_INVISIBLE);
    EXPECT_EQ(LocationOf(window, 0), "[100,50,200,400]");
    // The buttons of a hidden window report themselves invisible and unavailable.
    facts.windowVisible = false;
    EXPECT_EQ(State(window, 2), STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(AccessibleWindows, TheControlNameIsTheAccessibleNameWhenTheFlagSaysSo)
{
    auto& plain = New<CElementsWnd>();
    const HWND window = Make(plain, RECT{10, 10, 110, 110}, nullptr, L"Thumbnails");
    thread.RunVoid([&] { plain.SetControlName(L"ThumbnailsPalette"); });
    // The control name is already set but the flag is not, so the window text still wins.
    EXPECT_EQ(Name(window, 0), "Thumbnails");
    thread.RunVoid([&] { plain.SetControlNameFlag(true); });
    EXPECT_EQ(Name(window, 0), "ThumbnailsPalette");
    // The flag stays on here. An empty control name counts as none, and the name falls back to the
    // window text.
    thread.RunVoid([&] { plain.SetControlName(L""); });
    EXPECT_EQ(Name(window, 0), "Thumbnails");

    // A dockable pane names itself by any control name it has; a pane dialog only by the flag.
    auto& facts = New<StandInPaneFacts>();
    auto& pane = New<CStandInPane>(facts, PaneNumbering::Pane);
    // Both windows share the same facts and differ only in their numbering, so that alone accounts
    // for the different naming rule.
    auto& dialog = New<CStandInPane>(facts, PaneNumbering::Dialog);
    const HWND paneWindow = Make(pane, facts.windowRect, nullptr, L"Pane");
    const HWND dialogWindow = Make(dialog, facts.windowRect, nullptr, L"Dialog");
    thread.RunVoid([&] {
        pane.SetControlName(L"ToolsPane");
        dialog.SetControlName(L"ToolsDialog");
    });
    EXPECT_EQ(Name(paneWindow, 0), "ToolsPane");
    EXPECT_EQ(Name(dialogWindow, 0), "Dialog");
    thread.RunVoid([&] { dialog.SetControlNameFlag(true); });
    EXPECT_EQ(Name(dialogWindow, 0), "ToolsDialog");
}

TEST_F(AccessibleWindows, APaneDialogNumbersItsControlsFirst)
{
    auto& facts = New<StandInPaneFacts>();
    // The facts announce three controls, and three real child windows are made below to match. The
    // numbering is then 1 to 3 for the controls, 4 for the caption bar, and 5, 6 and 7 for close,
    // pin and menu.
    facts.libraryChildren = 3;
    facts.Button(AFX_HTCLOSE).Move(CPoint{180, 3});
    auto& dialog = New<CStandInPane>(facts, PaneNumbering::Dialog);
    const HWND window = Make(dialog, facts.windowRect);
    CWnd* controls[3] = {&New<CWnd>(), &New<CWnd>(), &New<CWnd>()};
    for (int i = 0; i < 3; ++i)
        Make(*controls[i], RECT{10, 30 + 30 * i, 100, 50 + 30 * i}, &dialog, L"Control");
    EXPECT_EQ(Acc(window, "get_accChildCount")["count"].asInt(), 3 + 4);
    EXPECT_EQ(Name(window, 4), "CaptionBar");
    EXPECT_EQ(Name(window, 5), "CloseButton");
    EXPECT_EQ(Name(window, 7), "MenuButton");
    EXPECT_EQ(AccOf(window, "get_accHelpTopic", 2)["hr"].asInt(), S_FALSE);
    // The code is DISP_E_MEMBERNOTFOUND: a dialog does not answer which child has the focus.
    EXPECT_EQ(Acc(window, "get_accFocus")["hr"].asInt(), static_cast<LONG>(0x80020003));
    // The hit test answers the elements after the controls; the caption bar, tried first, holds
    // the buttons.
    Json::Value args(Json::objectValue);
    // Window origin, button position and 2 more to be inside: 282,55. The point lies in the close
    // button, element 5, and also in the caption bar, element 4, which is the answer expected.
    args["x"] = 100 + 180 + 2;
    args["y"] = 50 + 3 + 2;
    EXPECT_EQ(platform::WriteJson(Acc(window, "accHitTest", args)["variant"]), R"({"value":4,"vt":"I4"})");
    Json::Value last(Json::objectValue);
    last["direction"] = NAVDIR_LASTCHILD;
    last["start"] = 0;
    // Three controls and four caption elements make 7 the last identifier.
    EXPECT_EQ(Acc(window, "accNavigate", last)["variant"]["value"].asInt(), 7);
}

TEST_F(AccessibleWindows, IdentifiersOutsideTheElementsAreRefused)
{
    auto& window = New<CElementsWnd>();
    auto& a = New<RectElement>(L"A", RECT{0, 0, 10, 10});
    auto& b = New<RectElement>(L"B", RECT{10, 0, 20, 10});
    window.elements = {&a, &b};
    const HWND handle = Make(window, RECT{0, 0, 50, 50});
    EXPECT_EQ(Name(handle, 2), "B");
    Json::Value text(Json::objectValue);
    text["vt"] = "BSTR";
    text["text"] = "1";
    Json::Value empty(Json::objectValue);
    empty["vt"] = "EMPTY";
    // With two elements, 3 is the first number past the end. The text "1" must not be converted to
    // a number, and an empty variant must not pass for 0, the window itself.
    for (const Json::Value& child : {Json::Value(3), Json::Value(-1), text, empty}) {
        EXPECT_EQ(AccOf(handle, "get_accName", child)["hr"].asInt(), kInvalidArg) << platform::WriteJson(child);
        EXPECT_EQ(AccOf(handle, "get_accRole", child)["hr"].asInt(), kInvalidArg) << platform::WriteJson(child);
        EXPECT_EQ(AccOf(handle, "accLocation", child)["hr"].asInt(), kInvalidArg) << platform::WriteJson(child);
    }
    // Elsewhere 0 names the window itself, but as a child to fetch it is refused.
    EXPECT_EQ(AccOf(handle, "get_accChild", 0)["hr"].asInt(), kInvalidArg);
    // An element without an object of its own has none to give.
    EXPECT_EQ(AccOf(handle, "get_accChild", 1)["hr"].asInt(), kInvalidArg);
    // S_FALSE is a success code that says there is nothing to report, unlike the refusals above.
    EXPECT_EQ(Acc(handle, "get_accSelection")["hr"].asInt(), S_FALSE);
}

TEST_F(AccessibleWindows, NavigationFollowsTheNumberingOfTheElements)
{
    auto& window = New<CElementsWnd>();
    // All three rectangles are empty, so the positions cannot help: the order in `elements` alone
    // decides who is next.
    auto& first = New<RectElement>(L"A", RECT{});
    auto& second = New<RectElement>(L"B", RECT{});
    auto& third = New<RectElement>(L"C", RECT{});
    window.elements = {&first, &second, &third};
    const HWND handle = Make(window, RECT{0, 0, 50, 50});
    // Not a valid identifier, so it cannot be confused with 0, the window, or with an element.
    constexpr int kNothing = -1;
    struct Case {
        LONG start;
        LONG direction;
        int expected;   // an identifier, or nothing
    };
    // From an element, up and previous step one back and down and next step one on, so 3 up gives
    // 2 and 1 down gives 2. Left and right give nothing, and neither do first and last child, as
    // elements have no children.
    const Case cases[] = {
        {0, NAVDIR_FIRSTCHILD, 1}, {0, NAVDIR_LASTCHILD, 3},
        {1, NAVDIR_UP, kNothing}, {1, NAVDIR_PREVIOUS, kNothing}, {1, NAVDIR_DOWN, 2}, {1, NAVDIR_NEXT, 2},
        {1, NAVDIR_LEFT, kNothing}, {1, NAVDIR_RIGHT, kNothing}, {1, NAVDIR_FIRSTCHILD, kNothing},
        {1, NAVDIR_LASTCHILD, kNothing},
        {3, NAVDIR_UP, 2}, {3, NAVDIR_PREVIOUS, 2}, {3, NAVDIR_DOWN, kNothing}, {3, NAVDIR_NEXT, kNothing},
        {3, NAVDIR_LEFT, kNothing}, {3, NAVDIR_RIGHT, kNothing}, {3, NAVDIR_FIRSTCHILD, kNothing},
        {3, NAVDIR_LASTCHILD, kNothing},
    };
    for (const Case& c : cases) {
        Json::Value args(Json::objectValue);
        args["direction"] = c.direction;
        args["start"] = c.start;
        const Json::Value reply = Acc(handle, "accNavigate", args);
        if (c.expected == kNothing) {
            EXPECT_EQ(reply["hr"].asInt(), S_FALSE) << c.start << " " << c.direction;
            // The variant must be empty as well, so that a client which reads it without looking
            // at the result finds no identifier.
            EXPECT_EQ(reply["variant"]["vt"].asString(), "EMPTY") << c.start << " " << c.direction;
        } else {
            EXPECT_EQ(reply["hr"].asInt(), S_OK) << c.start << " " << c.direction;
            EXPECT_EQ(reply["variant"]["value"].asInt(), c.expected) << c.start << " " << c.direction;
        }
    }
    // The other directions from the window itself are the standard object's: they never name
    // an element.
    for (const LONG direction : {NAVDIR_UP, NAVDIR_DOWN, NAVDIR_LEFT, NAVDIR_RIGHT, NAVDIR_NEXT, NAVDIR_PREVIOUS}) {
        Json::Value args(Json::objectValue);
        args["direction"] = direction;
        args["start"] = 0;
        // Only the type is ruled out. The standard object may answer with another object or with
        // nothing, depending on the windows around.
        EXPECT_NE(Acc(handle, "accNavigate", args)["variant"]["vt"].asString(), "I4") << direction;
    }
    // The values just below and just above the defined directions, which run from 1 to 8. An
    // unknown direction is an error, while a known one that leads nowhere gives S_FALSE.
    for (const LONG direction : {0, 9}) {
        Json::Value args(Json::objectValue);
        args["direction"] = direction;
        args["start"] = 1;
        EXPECT_EQ(Acc(handle, "accNavigate", args)["hr"].asInt(), kInvalidArg) << direction;
    }
    // A window without elements has no first or last child: child 1 would name nothing.
    auto& empty = New<CElementsWnd>();
    const HWND emptyHandle = Make(empty, RECT{0, 0, 50, 50});
    // With a count of 0, taking the count as the last child would answer 0, which names the window
    // itself.
    for (const LONG direction : {NAVDIR_FIRSTCHILD, NAVDIR_LASTCHILD}) {
        Json::Value args(Json::objectValue);
        args["direction"] = direction;
        args["start"] = 0;
        const Json::Value reply = Acc(emptyHandle, "accNavigate", args);
        EXPECT_EQ(reply["hr"].asInt(), S_FALSE) << direction;
        EXPECT_EQ(reply["variant"]["vt"].asString(), "EMPTY") << direction;
    }
}

TEST_F(AccessibleWindows, HitTestingPrefersSolidThenInnerTransparentChildrenThenElements)
{
    auto& parent = New<CElementsWnd>();
    // Given in screen coordinates, like the hit points. The child windows below are placed
    // relative to the parent's corner at 200,200.
    auto& element = New<RectElement>(L"E", RECT{300, 300, 320, 320});
    parent.elements = {&element};
    const HWND handle = Make(parent, RECT{200, 200, 500, 500});
    auto& outer = New<CTransparentWnd>();
    auto& inner = New<CTransparentWnd>();
    auto& solid = New<CWnd>();
    // The outer one first in z-order, the inner one after it.
    const HWND outerHandle = Make(outer, RECT{0, 0, 80, 80}, &parent);
    // On the screen the inner window covers 210 to 240 and the outer one 200 to 280, both ways.
    // The point 220,220 is in both, 260,260 only in the outer one.
    const HWND innerHandle = Make(inner, RECT{10, 10, 40, 40}, &parent);
    auto hit = [&](LONG x, LONG y) {
        Json::Value args(Json::objectValue);
        args["x"] = x;
        args["y"] = y;
        return Acc(handle, "accHitTest", args)["variant"];
    };
    EXPECT_EQ(hit(220, 220)["hwnd"].asUInt64(), Number(innerHandle));
    EXPECT_EQ(hit(220, 220)["objid"].asInt(), OBJID_WINDOW);
    EXPECT_EQ(hit(260, 260)["hwnd"].asUInt64(), Number(outerHandle));
    // Made inner first, outer after: still the inner one.
    thread.RunVoid([&] { ::SetWindowPos(innerHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); });
    EXPECT_EQ(hit(220, 220)["hwnd"].asUInt64(), Number(innerHandle));
    // Covers 200 to 260 and therefore 220,220 as well. A window that accepts the pointer wins over
    // the transparent ones, even though the inner one is smaller.
    const HWND solidHandle = Make(solid, RECT{0, 0, 60, 60}, &parent);
    EXPECT_EQ(hit(220, 220)["hwnd"].asUInt64(), Number(solidHandle));
    // Elements by their locations, right and bottom edges outside.
    EXPECT_EQ(platform::WriteJson(hit(300, 319)), R"({"value":1,"vt":"I4"})");
    EXPECT_EQ(platform::WriteJson(hit(320, 310)), R"({"value":0,"vt":"I4"})");
    EXPECT_EQ(hit(100, 100)["vt"].asString(), "EMPTY");
}

TEST_F(AccessibleWindows, AChildWindowListedAsAnElementIsHitAsItsOwnObjectAndTheParentIsTheParentsClient)
{
    auto& parent = New<CElementsWnd>();
    auto& listed = New<CWnd>();
    // The element is made before its window has a handle. It is given the CWnd object, so it can
    // stand for the window created further down.
    auto& standing = New<CAccessibleChildWnd>(&listed);
    parent.elements = {&standing};
    const HWND handle = Make(parent, RECT{200, 200, 500, 500});
    const HWND listedHandle = Make(listed, RECT{0, 0, 50, 50}, &parent);
    Json::Value args(Json::objectValue);
    args["x"] = 210;
    args["y"] = 210;
    const Json::Value hit = Acc(handle, "accHitTest", args)["variant"];
    EXPECT_EQ(hit["hwnd"].asUInt64(), Number(listedHandle));
    // A child window that is not listed is answered with OBJID_WINDOW, as in the test before. A
    // listed one is answered through its element, whose identifier is OBJID_CLIENT unless changed.
    EXPECT_EQ(hit["objid"].asInt(), OBJID_CLIENT);

    auto& child = New<CElementsWnd>();
    const HWND childHandle = Make(child, RECT{100, 100, 150, 150}, &parent);
    const Json::Value up = Acc(childHandle, "get_accParent")["variant"];
    EXPECT_EQ(up["hwnd"].asUInt64(), Number(handle));
    // The parent is given as its client object, the one that lists elements, and not as its window
    // object.
    EXPECT_EQ(up["objid"].asInt(), OBJID_CLIENT);
}

TEST_F(AccessibleWindows, TheHitTestGivesUpPastTheLimitOfChildren)
{
    auto& parent = New<CElementsWnd>();
    const HWND handle = Make(parent, RECT{0, 0, 100, 100});
    std::vector<HWND> children;
    thread.RunVoid([&] {
        // Exactly as many children as the limit allows. They are invisible and lie in the corner,
        // away from the tested point, so only their number can affect the answer. They are not
        // recorded in `made`: destroying the parent destroys them too.
        for (int i = 0; i < automation::kMaxHitTestChildren; ++i)
            children.push_back(CreateWindowExW(0, qvtest::WindowClassOnce(L"QvHitTestChild", DefWindowProcW), L"", WS_CHILD, 0, 0, 5, 5, handle, nullptr,
                                               nullptr, nullptr));
    });
    Json::Value args(Json::objectValue);
    args["x"] = 50;
    args["y"] = 50;
    // At the limit the search still runs to its end and, finding no child there, answers the
    // window itself.
    EXPECT_EQ(platform::WriteJson(Acc(handle, "accHitTest", args)["variant"]), R"({"value":0,"vt":"I4"})");
    thread.RunVoid([&] {
        children.push_back(CreateWindowExW(0, qvtest::WindowClassOnce(L"QvHitTestChild", DefWindowProcW), L"", WS_CHILD, 0, 0, 5, 5, handle, nullptr,
                                           nullptr, nullptr));
    });
    // One child more and the answer is empty instead of 0, although the point still lies inside
    // the window. A client can thus tell a search given up from a hit on the window.
    EXPECT_EQ(Acc(handle, "accHitTest", args)["variant"]["vt"].asString(), "EMPTY");
}

}
