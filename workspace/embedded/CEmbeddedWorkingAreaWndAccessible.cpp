// What the area answers to accessibility clients: itself, its title bar, each caption button and
// its inner working area.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Variant.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <stdexcept>
#include <string>

namespace {

// The hit codes of the caption buttons that have accessible names of their own.
constexpr UINT kAccessibleMenuHit = 8;
constexpr UINT kAccessiblePinHit = 9;

// What a child identifier names: the area itself (0), its title bar (1), caption button
// `button` (2 to N + 1), the inner working area (N + 2), or nothing.
struct AccessibleChildOfArea {
    enum class Kind { None, Self, TitleBar, Button, Inner };
    // A default-built result means None, so a refused identifier needs no further fields.
    Kind kind = Kind::None;
    // Index into m_buttons, meaningful only for Kind::Button; it stays 0 for the other kinds.
    std::size_t button = 0;
};

// Sorts an identifier by range. With three buttons, 0 is the area, 1 the title bar, 2 to 4 are
// buttons 0 to 2, 5 is the inner working area and 6 names nothing. The methods below pass
// m_buttons.size(), so a returned button index lies within the list, though the record there can
// still hold no button.
AccessibleChildOfArea ResolveAccessibleChild(const VARIANT& child, std::size_t buttons)
{
    using Kind = AccessibleChildOfArea::Kind;
    // Only a non-negative VT_I4 counts as an identifier. A VT_EMPTY or VT_DISPATCH variant
    // resolves to None, which the methods below answer with E_INVALIDARG.
    if (child.vt != VT_I4 || child.lVal < 0)
        return {};
    const auto id = static_cast<std::size_t>(child.lVal);
    if (id == 0)
        return {Kind::Self, 0};
    if (id == 1)
        return {Kind::TitleBar, 0};
    // 0 and 1 have been dealt with by now, so id - 2 cannot wrap around; with three buttons, id 4
    // gives button 2. Moving this test up would break that.
    if (id < buttons + 2)
        return {Kind::Button, id - 2};
    if (id == buttons + 2)
        return {Kind::Inner, 0};
    return {};
}

// Hands out a newly allocated BSTR, which the accessibility client frees with SysFreeString. The
// copy goes through c_str(), so it ends at the first embedded zero.
HRESULT AnswerAccessibleText(const std::wstring& text, BSTR* out)
{
    *out = SysAllocString(text.c_str());
    // The source pointer is never null, so a null result can only mean that the allocation failed.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT AnswerAccessibleNumber(LONG number, VARIANT* out)
{
    *out = platform::VariantOfLong(number);
    return S_OK;
}

// Fixed, untranslated words chosen by hit code. A code outside the three cases gets an empty name
// instead of an error.
std::wstring AccessibleButtonName(UINT hit)
{
    switch (hit) {
    case CEmbeddedWorkingAreaWnd::kCloseHit:
        return L"CloseButton";
    case kAccessiblePinHit:
        return L"PinButton";
    case kAccessibleMenuHit:
        return L"MenuButton";
    default:
        return {};
    }
}

// Supplies the area's own value for get_accValue. A kind outside these cases gives an empty
// string, which is still a successful answer.
std::wstring AccessibleKindWord(int kind)
{
    switch (kind) {
    case CEmbeddedWorkingAreaWnd::kKindOrthogonalMPR:
        return L"OrthogonalMPR";
    case CEmbeddedWorkingAreaWnd::kKindManualRegistration:
        return L"ManualRegistration";
    case CEmbeddedWorkingAreaWnd::kKindMIR:
        return L"MIR";
    case CEmbeddedWorkingAreaWnd::kKindCurvedMPR:
        return L"CurvedMPR";
    case CEmbeddedWorkingAreaWnd::kKindWaveform:
        return L"Waveform";
    default:
        return {};
    }
}

// Turns edges into the origin and size that accLocation reports: left 100, top 50, right 500,
// bottom 71 becomes 100, 50, 400, 21. The rectangle must already be in screen coordinates and the
// four pointers non-null; accLocation sees to both.
HRESULT AnswerAccessibleLocation(const RECT& rect, LONG* left, LONG* top, LONG* width, LONG* height)
{
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

// The inner working area's object, asked about itself; E_INVALIDARG when there is none.
template <class Call>
HRESULT AskInnerAccessible(IAccessible* inner, Call call)
{
    if (inner == nullptr)
        return E_INVALIDARG;
    // GetClientAccessible hands over a counted reference, and held keeps it for the length of the
    // call.
    const platform::ComRef<IAccessible> held(inner);
    // The client's identifier (N + 2) belongs to this area's numbering, so the inner object is
    // asked with CHILDID_SELF instead.
    call(*inner, platform::VariantOfLong(CHILDID_SELF));
    return S_OK;
}

// The questions the title bar and the buttons have nothing to say to (help, shortcut, action):
// S_FALSE for them, the base's answer for the area, the inner working area's for it.
template <class Self, class Inner>
HRESULT AnswerAccessibleNothing(AccessibleChildOfArea::Kind kind, Self self, Inner inner)
{
    using Kind = AccessibleChildOfArea::Kind;
    // Only the chosen callable runs, so the inner object is fetched just for Kind::Inner and the
    // base is asked just for Kind::Self.
    switch (kind) {
    case Kind::Self:
        return self();
    case Kind::TitleBar:
    case Kind::Button:
        // S_FALSE says that the part exists but has nothing to tell, unlike E_INVALIDARG for an
        // identifier that names no part.
        return S_FALSE;
    case Kind::Inner:
        return inner();
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

}

// Counts the title bar, the buttons and the inner working area but not the area itself: three
// buttons give 5, the highest identifier ResolveAccessibleChild accepts. The inner working area is
// counted even while it has no window. A change to the numbering must be made in both places.
HRESULT CEmbeddedWorkingAreaWnd::get_accChildCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(m_buttons.size()) + 2;
    return S_OK;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_INVALIDARG;
    *object = nullptr;
    // Only the inner working area has an object of its own. The title bar and the buttons are
    // simple elements, which a client reaches through this object with their identifiers.
    if (ResolveAccessibleChild(child, m_buttons.size()).kind != AccessibleChildOfArea::Kind::Inner)
        return E_INVALIDARG;
    IAccessible* const inner = GetClientAccessible();
    if (inner == nullptr)
        return E_INVALIDARG;
    *object = inner; // the reference goes to the caller
    return S_OK;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accName(VARIANT child, BSTR* name)
{
    using Kind = AccessibleChildOfArea::Kind;
    if (name == nullptr)
        return E_INVALIDARG;
    *name = nullptr;
    // The output is cleared before the identifier is resolved, so a refused one leaves a null
    // string and not the client's old pointer.
    const AccessibleChildOfArea part = ResolveAccessibleChild(child, m_buttons.size());
    switch (part.kind) {
    case Kind::Self:
        // A name set on the area wins; without one the base class answers. The CWnd:: qualifier
        // matters here and in the other methods: an unqualified call would come straight back to
        // this override.
        return m_accessibleName.empty() ? CWnd::get_accName(child, name) : AnswerAccessibleText(m_accessibleName, name);
    case Kind::TitleBar:
        return AnswerAccessibleText(L"TitleBar", name);
    case Kind::Button: {
        // The index is in range, but the record may have no button; hit code 0 then stands in for
        // it.
        const CMFCCaptionButton* button = m_buttons[part.button].button.get();
        return AnswerAccessibleText(AccessibleButtonName(button != nullptr ? button->GetHit() : 0), name);
    }
    case Kind::Inner:
        return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
            return object.get_accName(self, name);
        });
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accValue(VARIANT child, BSTR* value)
{
    using Kind = AccessibleChildOfArea::Kind;
    if (value == nullptr)
        return E_INVALIDARG;
    *value = nullptr;
    switch (ResolveAccessibleChild(child, m_buttons.size()).kind) {
    case Kind::Self:
        // The area's value is the word for its kind, while the caption text is the value of the
        // title bar.
        return AnswerAccessibleText(AccessibleKindWord(GetKind()), value);
    case Kind::TitleBar: {
        std::wstring text;
        // Without a window there is no caption to read, so the title bar answers with an empty
        // string.
        if (GetSafeHwnd() != nullptr)
            GetWindowText(text);
        return AnswerAccessibleText(text, value);
    }
    case Kind::Inner:
        return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
            return object.get_accValue(self, value);
        });
    // Buttons have a name and a role but no value, so they are refused just like an unknown
    // identifier.
    case Kind::Button:
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accDescription(VARIANT child, BSTR* description)
{
    using Kind = AccessibleChildOfArea::Kind;
    if (description == nullptr)
        return E_INVALIDARG;
    *description = nullptr;
    switch (ResolveAccessibleChild(child, m_buttons.size()).kind) {
    case Kind::Self:
        // The identifier is passed on unchanged; it is CHILDID_SELF here, so the base describes
        // the area as a whole.
        return CWnd::get_accDescription(child, description);
    case Kind::Inner:
        return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
            return object.get_accDescription(self, description);
        });
    // Unlike help, shortcut and action, a description asked of the title bar or a button is
    // refused with E_INVALIDARG and not answered with S_FALSE.
    case Kind::TitleBar:
    case Kind::Button:
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accRole(VARIANT child, VARIANT* role)
{
    using Kind = AccessibleChildOfArea::Kind;
    if (role == nullptr)
        return E_INVALIDARG;
    // Makes the result VT_EMPTY first, so that an error return leaves a valid variant. VariantInit
    // frees nothing: whatever the client had stored there is overwritten.
    VariantInit(role);
    const AccessibleChildOfArea part = ResolveAccessibleChild(child, m_buttons.size());
    switch (part.kind) {
    case Kind::Self:
        return CWnd::get_accRole(child, role);
    case Kind::TitleBar:
        return AnswerAccessibleNumber(ROLE_SYSTEM_STATICTEXT, role);
    case Kind::Button: {
        const CMFCCaptionButton* button = m_buttons[part.button].button.get();
        // The menu button is announced as a drop-down, since pressing it is expected to open
        // something; other buttons, and a record without a button, are plain push buttons.
        const bool menu = button != nullptr && button->GetHit() == kAccessibleMenuHit;
        return AnswerAccessibleNumber(menu ? ROLE_SYSTEM_BUTTONDROPDOWN : ROLE_SYSTEM_PUSHBUTTON, role);
    }
    case Kind::Inner:
        return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
            return object.get_accRole(self, role);
        });
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accState(VARIANT child, VARIANT* state)
{
    using Kind = AccessibleChildOfArea::Kind;
    if (state == nullptr)
        return E_INVALIDARG;
    VariantInit(state);
    switch (ResolveAccessibleChild(child, m_buttons.size()).kind) {
    case Kind::Self:
        return CWnd::get_accState(child, state);
    case Kind::TitleBar:
    case Kind::Button:
        // Zero is STATE_SYSTEM_NORMAL: no state flag is reported for the title bar or for any
        // button.
        return AnswerAccessibleNumber(0, state);
    case Kind::Inner:
        return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
            return object.get_accState(self, state);
        });
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

HRESULT CEmbeddedWorkingAreaWnd::get_accHelp(VARIANT child, BSTR* help)
{
    if (help == nullptr)
        return E_INVALIDARG;
    *help = nullptr;
    // The two callables capture by reference, which is sound because AnswerAccessibleNothing calls
    // them before it returns and does not store them.
    return AnswerAccessibleNothing(
        ResolveAccessibleChild(child, m_buttons.size()).kind, [&] { return CWnd::get_accHelp(child, help); },
        [&] {
            return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
                return object.get_accHelp(self, help);
            });
        });
}

HRESULT CEmbeddedWorkingAreaWnd::get_accHelpTopic(BSTR* helpFile, VARIANT child, LONG* topic)
{
    // Both outputs are checked before either is written, so a refused call changes neither.
    if (helpFile == nullptr || topic == nullptr)
        return E_INVALIDARG;
    *helpFile = nullptr;
    *topic = 0;
    return AnswerAccessibleNothing(
        ResolveAccessibleChild(child, m_buttons.size()).kind,
        [&] { return CWnd::get_accHelpTopic(helpFile, child, topic); },
        [&] {
            return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
                return object.get_accHelpTopic(helpFile, self, topic);
            });
        });
}

HRESULT CEmbeddedWorkingAreaWnd::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (shortcut == nullptr)
        return E_INVALIDARG;
    *shortcut = nullptr;
    return AnswerAccessibleNothing(
        ResolveAccessibleChild(child, m_buttons.size()).kind,
        [&] { return CWnd::get_accKeyboardShortcut(child, shortcut); },
        [&] {
            return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
                return object.get_accKeyboardShortcut(self, shortcut);
            });
        });
}

HRESULT CEmbeddedWorkingAreaWnd::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_INVALIDARG;
    *action = nullptr;
    return AnswerAccessibleNothing(
        ResolveAccessibleChild(child, m_buttons.size()).kind, [&] { return CWnd::get_accDefaultAction(child, action); },
        [&] {
            return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
                return object.get_accDefaultAction(self, action);
            });
        });
}

HRESULT CEmbeddedWorkingAreaWnd::accSelect(LONG flags, VARIANT child)
{
    // There is no output to clear here: selection goes to the base or to the inner object, and a
    // title bar or button answers S_FALSE.
    return AnswerAccessibleNothing(
        ResolveAccessibleChild(child, m_buttons.size()).kind, [&] { return CWnd::accSelect(flags, child); },
        [&] {
            return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
                return object.accSelect(flags, self);
            });
        });
}

HRESULT CEmbeddedWorkingAreaWnd::accDoDefaultAction(VARIANT child)
{
    // A client cannot press a caption button this way: its identifier gets S_FALSE and no command
    // runs.
    return AnswerAccessibleNothing(
        ResolveAccessibleChild(child, m_buttons.size()).kind, [&] { return CWnd::accDoDefaultAction(child); },
        [&] {
            return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
                return object.accDoDefaultAction(self);
            });
        });
}

HRESULT CEmbeddedWorkingAreaWnd::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    using Kind = AccessibleChildOfArea::Kind;
    // The four outputs are needed together, and zeroing them afterwards means that a failed lookup
    // reports an empty rectangle.
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_INVALIDARG;
    *left = *top = *width = *height = 0;
    const AccessibleChildOfArea part = ResolveAccessibleChild(child, m_buttons.size());
    switch (part.kind) {
    case Kind::Self:
        return CWnd::accLocation(left, top, width, height, child);
    case Kind::TitleBar: {
        // From the window's top to the client area's top, in screen coordinates.
        CRect window;
        GetWindowRect(&window);
        // The client area's origin, converted to screen coordinates, marks where the caption ends.
        // For a window from (100, 50) to (500, 400) whose client area starts at y = 71, the title
        // bar is at (100, 50) and measures 400 by 21.
        CPoint clientTop{0, 0};
        ClientToScreen(&clientTop);
        window.bottom = clientTop.y;
        return AnswerAccessibleLocation(window, left, top, width, height);
    }
    case Kind::Button: {
        const CMFCCaptionButton* button = m_buttons[part.button].button.get();
        // Name and role can do without the button itself, but a place cannot, so an empty record
        // is refused here.
        if (button == nullptr)
            return E_INVALIDARG;
        // Button places are kept relative to the window's top-left corner.
        CRect window;
        GetWindowRect(&window);
        CRect rect = button->GetRect();
        // A button at (2, 2) in a window at (100, 50) is reported at (102, 52), with its size
        // unchanged.
        rect.OffsetRect(window.left, window.top);
        return AnswerAccessibleLocation(rect, left, top, width, height);
    }
    case Kind::Inner:
        return AskInnerAccessible(GetClientAccessible(), [&](IAccessible& object, const VARIANT& self) {
            return object.accLocation(left, top, width, height, self);
        });
    case Kind::None:
        break;
    }
    return E_INVALIDARG;
}

// Names the main window's client object as the parent, whichever window really hosts the area.
// Without a living main window the answer is S_FALSE and a null parent.
HRESULT CEmbeddedWorkingAreaWnd::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_INVALIDARG;
    *parent = nullptr;
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow == nullptr || mainWindow->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return AccessibleObjectFromWindow(mainWindow->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
}

// Returns a new reference that the caller must release or pass on: get_accChild gives it to the
// client, the other methods give it to AskInnerAccessible. Null means that there is no inner
// working area, no window for it yet, or no accessible object behind that window.
IAccessible* CEmbeddedWorkingAreaWnd::GetClientAccessible()
{
    CWorkingAreaWnd* inner = m_innerWorkingArea.get();
    if (inner == nullptr || inner->GetSafeHwnd() == nullptr)
        return nullptr;
    IUnknown* object = nullptr;
    // Asked for as IUnknown first, so that the separate query below can tell a missing IAccessible
    // from a real failure.
    if (FAILED(AccessibleObjectFromWindow(inner->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT), IID_IUnknown,
                                          reinterpret_cast<void**>(&object))) ||
        object == nullptr)
        return nullptr;
    IAccessible* accessible = nullptr;
    const HRESULT query = object->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&accessible));
    // Released before the result is looked at, so that neither the null returns nor the throw
    // below can leak it.
    object->Release();
    // Lacking the interface counts as having no accessible object. Any other failure is thrown,
    // with its HRESULT as a signed decimal: E_FAIL appears as -2147467259.
    if (query == E_NOINTERFACE)
        return nullptr;
    if (FAILED(query))
        throw std::runtime_error("the inner working area's accessible object failed its interface query: " +
                                 std::to_string(static_cast<long>(query)));
    return accessible;
}
