// The toolbar base: its accessible view over the class library's bar, the parent mini frame of
// a bar in an own dock site, and the buttons of a bar taken from a toolbar resource.
#include "frames/bars/CQuenryToolBar.h"

#include "app/automation/CompactJson.h"
#include "app/tables/ResourceSymbols.h"
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CDockSiteEx.h"
#include "platform/access/Variant.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/bars/ToolBarResource.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"

#include <json/value.h>

#include <stdexcept>
#include <string>
#include <unordered_map>

// Presents a toolbar to accessibility clients as child 0 with its buttons as children 1 to N, so
// child n is the button at index n - 1. Questions about single buttons are mostly answered here
// from the command and the style, while many about the bar itself go on to CMFCToolBar. The
// remaining code decides which mini frame counts as a bar's parent and fills a bar with commands
// whose images follow the item order of a toolbar resource. The runtime class defined here must
// precede its registration, which runs during static initialisation.
const CRuntimeClass CQuenryToolBar::kRuntimeClass =
    CreatableRuntimeClassFor<CQuenryToolBar, CMFCToolBar>("CQuenryToolBar");

namespace {

// Made by name like the other bars and panes of the program.
const bool g_quenryToolBarRegistered = AfxClassInit(&CQuenryToolBar::kRuntimeClass);

bool IsOwnDockSite(const CDockSite& site)
{
    return dynamic_cast<const CDockSiteEx*>(&site) != nullptr;
}

// The nearest window holding `window` that is a frame or a floating pane frame: the window a
// modal dialog disables while the bar stays enabled.
CWnd* HoldingFrameOf(const CWnd& window)
{
    // The walk starts at the parent, so the bar itself is never the answer. FromHandlePermanent
    // gives null for a window without a permanent C++ object; both casts then fail and the walk
    // goes on. For a popup window ::GetParent returns the owner, so the walk can also step from a
    // floating window to its owner.
    for (HWND parent = ::GetParent(window.GetSafeHwnd()); parent != nullptr; parent = ::GetParent(parent)) {
        CWnd* held = CWnd::FromHandlePermanent(parent);
        if (dynamic_cast<CFrameWnd*>(held) != nullptr || dynamic_cast<CPaneFrameWnd*>(held) != nullptr)
            return held;
    }
    return nullptr;
}

// S_OK with an empty VARIANT tells the client that there is nothing in that place. Callers check
// `end` for null first.
HRESULT AnswerNothing(VARIANT* end)
{
    end->vt = VT_EMPTY;
    return S_OK;
}

// Also used for roles and state bits, which travel in the same VT_I4 form as a child number.
HRESULT AnswerChild(VARIANT* end, LONG child)
{
    *end = platform::VariantOfLong(child);
    return S_OK;
}

// The order of the tests decides when several styles are set: a button with both the checkbox and
// the dropdown style is reported as a check button. Command 0 makes an item a separator whatever
// its style.
LONG ButtonRole(UINT command, UINT style)
{
    if (command == 0 || (style & TBBS_SEPARATOR) != 0)
        return ROLE_SYSTEM_SEPARATOR;
    if ((style & TBBS_CHECKBOX) != 0)
        return ROLE_SYSTEM_CHECKBUTTON;
    if ((style & TBBS_GROUP) != 0)
        return ROLE_SYSTEM_GROUPING;
    if ((style & TBBS_DROPDOWN) != 0)
        return ROLE_SYSTEM_BUTTONDROPDOWN;
    return ROLE_SYSTEM_PUSHBUTTON;
}

}

CQuenryToolBar::CQuenryToolBar() : CAccessibleChildWnd(this) {}

// The upper bound is inclusive because child 0 is the bar: with 3 buttons, 0 to 3 are valid. After
// this test a non-zero child minus 1 is a valid button index.
bool CQuenryToolBar::IsChildInRange(const VARIANT& child) const
{
    return child.vt == VT_I4 && child.lVal >= 0 && child.lVal <= GetCount();
}

HRESULT CQuenryToolBar::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr || child.vt != VT_I4 || child.lVal > GetCount())
        return E_INVALIDARG;
    // Neither the bar nor a button is reached as an object of its own through its parent.
    *object = nullptr;
    return S_FALSE;
}

HRESULT CQuenryToolBar::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_INVALIDARG;
    // A child out of range is left to the base class and not refused here.
    if (!IsChildInRange(child))
        return CMFCToolBar::get_accName(child, name);
    if (child.lVal == CHILDID_SELF) {
        // The bar's control name is used only when it has been set; otherwise the base class names
        // the bar.
        if (GetControlName().empty())
            return CMFCToolBar::get_accName(child, name);
        return automation::WriteText(name, GetControlName());
    }
    const UINT command = GetItemID(child.lVal - 1);
    // Symbolic names are plain identifiers, so their bytes read the same in any code page.
    if (const char* symbol = LookupCommandName(static_cast<std::int32_t>(command)); symbol != nullptr)
        return automation::WriteText(name, platform::Utf8ToWide(symbol));
    // A command without a symbol is named by its number, read as signed: 0xFFFFFFFF becomes
    // "Button_-1".
    return automation::WriteText(name, L"Button_" + std::to_wstring(static_cast<int>(command)));
}

HRESULT CQuenryToolBar::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr || child.vt != VT_I4 || child.lVal > GetCount())
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return CMFCToolBar::get_accValue(child, value);
    *value = nullptr;
    // A button has no value, which is reported as success with a null string.
    return S_OK;
}

HRESULT CQuenryToolBar::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    // Only the bar describes its state as JSON. Every other child, valid or not, is passed to the
    // base class.
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF)
        return automation::WriteText(description, DescribeState());
    return CMFCToolBar::get_accDescription(child, description);
}

HRESULT CQuenryToolBar::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr || !IsChildInRange(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return CMFCToolBar::get_accRole(child, role);
    const int index = child.lVal - 1;
    return AnswerChild(role, ButtonRole(GetItemID(index), GetButtonStyle(index)));
}

HRESULT CQuenryToolBar::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || !IsChildInRange(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return CMFCToolBar::get_accState(child, state);
    const int index = child.lVal - 1;
    LONG bits = 0;
    // An item with command 0 keeps the state 0, so it is not even focusable.
    if (GetItemID(index) != 0) {
        const UINT style = GetButtonStyle(index);
        bits = STATE_SYSTEM_FOCUSABLE;
        // Being held down and being checked are both reported as pressed.
        if ((style & (TBBS_PRESSED | TBBS_CHECKED)) != 0)
            bits |= STATE_SYSTEM_PRESSED;
        const CWnd* frame = HoldingFrameOf(*this);
        // The bits add up: a checked button in a disabled frame is focusable, pressed and
        // unavailable at once. The frame is asked because the button's own style does not show
        // that the frame is disabled.
        if ((style & TBBS_DISABLED) != 0 || (frame != nullptr && frame->IsWindowEnabled() == FALSE))
            bits |= STATE_SYSTEM_UNAVAILABLE;
    }
    return AnswerChild(state, bits);
}

HRESULT CQuenryToolBar::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr || !IsChildInRange(child))
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return CMFCToolBar::get_accDefaultAction(child, action);
    return automation::WriteText(action, L"Push");
}

HRESULT CQuenryToolBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr || child.vt != VT_I4 ||
        child.lVal > GetCount())
        return E_INVALIDARG;
    return CMFCToolBar::accLocation(left, top, width, height, child);
}

HRESULT CQuenryToolBar::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr || !IsChildInRange(start))
        return E_INVALIDARG;
    // Emptied before the direction is checked, so that the client gets a well-formed VARIANT even
    // with E_INVALIDARG.
    end->vt = VT_EMPTY;
    // The range test relies on the NAVDIR constants being consecutive from NAVDIR_UP to
    // NAVDIR_LASTCHILD.
    if (direction < NAVDIR_UP || direction > NAVDIR_LASTCHILD)
        return E_INVALIDARG;
    const LONG count = GetCount();
    const LONG from = start.lVal;
    // The buttons are treated as one row, so up and down lead nowhere, from the bar as well as
    // from a button.
    if (direction == NAVDIR_UP || direction == NAVDIR_DOWN)
        return AnswerNothing(end);
    if (from == CHILDID_SELF) {
        if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
            // A bar without buttons has no child to go to.
            if (count == 0)
                return AnswerNothing(end);
            return AnswerChild(end, direction == NAVDIR_FIRSTCHILD ? 1 : count);
        }
        // Moves from the bar to its neighbours concern the windows around it, which the base class
        // handles.
        return CMFCToolBar::accNavigate(direction, start, end);
    }
    // Navigation neither wraps nor returns to the bar. With 3 buttons, left from 2 gives 1 and
    // left from 1 gives nothing; right from 3 gives nothing, as 4 exceeds the count.
    if (direction == NAVDIR_LEFT || direction == NAVDIR_PREVIOUS)
        return from >= 2 ? AnswerChild(end, from - 1) : AnswerNothing(end);
    if (direction == NAVDIR_RIGHT || direction == NAVDIR_NEXT)
        return from + 1 <= count ? AnswerChild(end, from + 1) : AnswerNothing(end);
    // What remains is first or last child asked of a button, and a button has no children.
    return AnswerNothing(end);
}

HRESULT CQuenryToolBar::accHitTest(LONG x, LONG y, VARIANT* child)
{
    if (child == nullptr)
        return E_INVALIDARG;
    // The point and the window rectangle are both brought into client coordinates, because the
    // item rectangles are compared in them too.
    CPoint point{x, y};
    ScreenToClient(&point);
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    if (!window.PtInRect(point))
        return AnswerNothing(child);
    for (int i = 0; i < GetCount(); ++i) {
        CRect item;
        GetItemRect(i, &item);
        if (item.PtInRect(point))
            return AnswerChild(child, i + 1);
    }
    // The point is inside the bar but on no item, for example on its border, so the bar itself is
    // hit.
    return AnswerChild(child, CHILDID_SELF);
}

CPaneFrameWnd* CQuenryToolBar::GetParentMiniFrame(BOOL noAssert) const
{
    CPaneFrameWnd* miniFrame = CMFCToolBar::GetParentMiniFrame(noAssert);
    if (miniFrame == nullptr)
        return nullptr;
    // The dock site's panes lie in the dock site's own parent window.
    const CDockSite* site = GetParentDockSite();
    // The mini frame is dropped only if it is the direct parent of the program's own kind of dock
    // site. The bar is then docked inside that window, and callers must not take the window for
    // the bar's floating frame.
    if (site != nullptr && IsOwnDockSite(*site) && site->GetSafeHwnd() != nullptr &&
        ::GetParent(site->GetSafeHwnd()) == miniFrame->GetSafeHwnd())
        return nullptr;
    return miniFrame;
}

// The result is a JSON object with a single key, for example {"docked":true}.
std::wstring CQuenryToolBar::DescribeState() const
{
    Json::Value state(Json::objectValue);
    state["docked"] = IsDocked() != FALSE;
    return platform::Utf8ToWide(automation::WriteCompactJson(state));
}

void SetToolBarButtonsFromResource(CMFCToolBar& toolbar, UINT resourceId, const std::vector<UINT>& commands)
{
    // Only the low 16 bits form the identifier, so 0x10000 is refused although it is not zero. The
    // check comes before the bar is changed.
    if (LOWORD(resourceId) == 0)
        throw std::invalid_argument("a toolbar resource needs a non-zero identifier");
    // The buttons are set before the resource is read, so a missing resource still leaves a bar
    // with its commands; only the image assignment is skipped.
    toolbar.SetButtons(commands.data(), static_cast<int>(commands.size()), FALSE);
    const std::optional<platform::ToolBarResource> resource = platform::ReadToolBarResource(nullptr, resourceId);
    if (!resource)
        return;
    // Every item counts, separators too; a command listed again takes its later position.
    std::unordered_map<UINT, int> positions;
    // For the items 10, 0, 20 command 20 gets position 2, not 1, because the separator is counted.
    for (std::size_t i = 0; i < resource->items.size(); ++i)
        positions[resource->items[i]] = static_cast<int>(i);
    for (int i = 0; i < toolbar.GetCount(); ++i) {
        CMFCToolBarButton* button = toolbar.GetButton(i);
        if (button == nullptr || button->m_nID == 0)
            continue;
        const auto found = positions.find(button->m_nID);
        // A command that the resource does not list falls back to image 0, the same image as the
        // resource's first item.
        button->SetImage(found != positions.end() ? found->second : 0);
    }
}

CAutoHidePaneFrameWnd* GetAutoHidePaneFrame(const CBasePane* pane)
{
    const auto* bar = dynamic_cast<const CPane*>(pane);
    if (bar == nullptr)
        return nullptr;
    // The qualified call bypasses overrides such as CQuenryToolBar::GetParentMiniFrame, which can
    // hide the mini frame of a docked bar. The cast gives null when there is no mini frame or it
    // is of another kind.
    return dynamic_cast<CAutoHidePaneFrameWnd*>(bar->CPane::GetParentMiniFrame(TRUE));
}

bool IsInAutoHidePaneFrame(const CBasePane* pane)
{
    return GetAutoHidePaneFrame(pane) != nullptr;
}
