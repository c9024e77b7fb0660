#include "AccessTestSupport.h"

#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

#include <string>

using accesstest::AccessTest;
using accesstest::Self;

namespace {

// A parent at (100, 100) with three children: one hidden, one disabled, one focused.
class StandardObjects : public AccessTest {
protected:
    void SetUp() override
    {
        parent = Popup({100, 100, 300, 250}, L"Parent");
        hidden = Child(parent, {10, 10, 50, 40}, 0, L"Hidden");
        disabled = Child(parent, {60, 10, 100, 40}, WS_VISIBLE | WS_DISABLED, L"Disabled");
        focused = Child(parent, {110, 10, 150, 40}, WS_VISIBLE, L"Focused");
        SetFocus(focused);
        ASSERT_EQ(GetFocus(), focused);
    }

    static std::vector<HWND> ChildrenInZOrder(HWND window)
    {
        std::vector<HWND> children;
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            children.push_back(child);
        return children;
    }

    static std::wstring Name(HWND window, LONG objectId)
    {
        BSTR name = nullptr;
        EXPECT_EQ(ObjectOf(window, objectId)->get_accName(Self(), &name), S_OK);
        std::wstring result(name, SysStringLen(name));
        SysFreeString(name);
        return result;
    }

    static LONG LongOf(HRESULT (IAccessible::*query)(VARIANT, VARIANT*), HWND window, LONG objectId)
    {
        VARIANT value;
        VariantInit(&value);
        EXPECT_EQ((ObjectOf(window, objectId).Get()->*query)(Self(), &value), S_OK);
        EXPECT_EQ(value.vt, VT_I4);
        return value.lVal;
    }

    HWND parent = nullptr;
    HWND hidden = nullptr;
    HWND disabled = nullptr;
    HWND focused = nullptr;
};

}

TEST_F(StandardObjects, NameRoleAndStateOfBothObjects)
{
    for (const LONG objectId : {OBJID_WINDOW, OBJID_CLIENT}) {
        EXPECT_EQ(Name(parent, objectId), L"Parent");
        EXPECT_EQ(LongOf(&IAccessible::get_accRole, parent, objectId),
                  objectId == OBJID_WINDOW ? ROLE_SYSTEM_WINDOW : ROLE_SYSTEM_CLIENT);
    }
    const struct {
        HWND* window;
        LONG state;
    } states[] = {
        {&parent, STATE_SYSTEM_FOCUSABLE},
        {&hidden, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE},
        {&disabled, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_UNAVAILABLE},
        {&focused, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED},
    };
    for (const auto& s : states) {
        EXPECT_EQ(LongOf(&IAccessible::get_accState, *s.window, OBJID_WINDOW), s.state);
        EXPECT_EQ(LongOf(&IAccessible::get_accState, *s.window, OBJID_CLIENT), s.state);
    }
}

TEST_F(StandardObjects, LocationsAreInScreenCoordinates)
{
    const struct {
        HWND* window;
        LONG objectId;
        LONG expected[4];
    } cases[] = {
        {&parent, OBJID_WINDOW, {100, 100, 200, 150}},
        {&parent, OBJID_CLIENT, {100, 100, 200, 150}},
        {&disabled, OBJID_WINDOW, {160, 110, 40, 30}},
        {&disabled, OBJID_CLIENT, {160, 110, 40, 30}},
    };
    for (const auto& c : cases) {
        LONG got[4] = {-1, -1, -1, -1};
        EXPECT_EQ(ObjectOf(*c.window, c.objectId)->accLocation(&got[0], &got[1], &got[2], &got[3], Self()), S_OK);
        EXPECT_EQ(std::vector<LONG>(got, got + 4), std::vector<LONG>(c.expected, c.expected + 4));
    }
}

TEST_F(StandardObjects, TheClientObjectHasTheChildWindowsInZOrder)
{
    const std::vector<HWND> children = ChildrenInZOrder(parent);
    ASSERT_EQ(children.size(), 3u);
    LONG count = -1;
    EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ObjectOf(parent, OBJID_WINDOW)->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 0);

    for (LONG index = 1; index <= 3; ++index) {
        IDispatch* child = nullptr;
        EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->get_accChild(platform::VariantOfLong(index), &child), S_OK);
        EXPECT_EQ(OriginOf(child), std::make_pair(children[static_cast<std::size_t>(index) - 1], OBJID_WINDOW));
    }
    for (const LONG index : {0, 4, -1}) {
        IDispatch* child = nullptr;
        EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->get_accChild(platform::VariantOfLong(index), &child), E_INVALIDARG);
        EXPECT_EQ(child, nullptr);
    }
}

TEST_F(StandardObjects, NavigationAmongChildrenAndSiblings)
{
    const std::vector<HWND> children = ChildrenInZOrder(parent);
    const struct {
        HWND window;
        LONG objectId;
        LONG direction;
        HWND expected;   // null: nothing there
    } cases[] = {
        {parent, OBJID_CLIENT, NAVDIR_FIRSTCHILD, children[0]},
        {parent, OBJID_CLIENT, NAVDIR_LASTCHILD, children[2]},
        {parent, OBJID_CLIENT, NAVDIR_NEXT, nullptr},
        {children[0], OBJID_WINDOW, NAVDIR_NEXT, children[1]},
        {children[1], OBJID_WINDOW, NAVDIR_PREVIOUS, children[0]},
        {children[2], OBJID_WINDOW, NAVDIR_NEXT, nullptr},
        {children[0], OBJID_WINDOW, NAVDIR_PREVIOUS, nullptr},
        {children[0], OBJID_WINDOW, NAVDIR_FIRSTCHILD, nullptr},
    };
    for (const auto& c : cases) {
        VARIANT end;
        const HRESULT hr = ObjectOf(c.window, c.objectId)->accNavigate(c.direction, Self(), &end);
        if (c.expected) {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(OriginOf(end), std::make_pair(c.expected, OBJID_WINDOW));
        } else {
            EXPECT_EQ(hr, S_FALSE);
            EXPECT_EQ(end.vt, VT_EMPTY);
        }
        VariantClear(&end);
    }
    VARIANT end;
    EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->accNavigate(99, Self(), &end), E_INVALIDARG);
}

TEST_F(StandardObjects, HitTestsFindTheChildUnderThePoint)
{
    VARIANT hit;
    // On the disabled child: the client object names its window object.
    EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->accHitTest(170, 120, &hit), S_OK);
    EXPECT_EQ(OriginOf(hit), std::make_pair(disabled, OBJID_WINDOW));
    VariantClear(&hit);
    // On the hidden child's place: no child there, the client itself.
    EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->accHitTest(120, 120, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    EXPECT_EQ(ObjectOf(parent, OBJID_WINDOW)->accHitTest(170, 120, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    for (const LONG objectId : {OBJID_WINDOW, OBJID_CLIENT}) {
        EXPECT_EQ(ObjectOf(parent, objectId)->accHitTest(99, 120, &hit), S_FALSE);
        EXPECT_EQ(hit.vt, VT_EMPTY);
        EXPECT_EQ(ObjectOf(parent, objectId)->accHitTest(300, 250, &hit), S_FALSE);
    }
}

TEST_F(StandardObjects, ParentsInBothDirectionsAndFocus)
{
    IDispatch* up = nullptr;
    EXPECT_EQ(ObjectOf(focused, OBJID_WINDOW)->get_accParent(&up), S_OK);
    EXPECT_EQ(OriginOf(up), std::make_pair(parent, OBJID_CLIENT));
    EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->get_accParent(&up), S_OK);
    EXPECT_EQ(OriginOf(up), std::make_pair(parent, OBJID_WINDOW));
    EXPECT_EQ(ObjectOf(parent, OBJID_WINDOW)->get_accParent(&up), S_FALSE) << "a top-level window";
    EXPECT_EQ(up, nullptr);

    VARIANT focus;
    EXPECT_EQ(ObjectOf(parent, OBJID_CLIENT)->get_accFocus(&focus), S_OK);
    EXPECT_EQ(OriginOf(focus), std::make_pair(focused, OBJID_WINDOW));
    VariantClear(&focus);
    EXPECT_EQ(ObjectOf(focused, OBJID_WINDOW)->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    EXPECT_EQ(ObjectOf(disabled, OBJID_WINDOW)->get_accFocus(&focus), S_FALSE);
    EXPECT_EQ(focus.vt, VT_EMPTY);
}

TEST_F(StandardObjects, OtherMembersAndOtherChildrenAreRefused)
{
    const platform::ComRef<IAccessible> object = ObjectOf(parent, OBJID_CLIENT);
    BSTR text = nullptr;
    LONG topic = 0;
    VARIANT value;
    EXPECT_EQ(object->get_accValue(Self(), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->get_accDescription(Self(), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->get_accHelp(Self(), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->get_accHelpTopic(&text, Self(), &topic), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->get_accKeyboardShortcut(Self(), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->get_accDefaultAction(Self(), &text), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->get_accSelection(&value), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, Self()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accDoDefaultAction(Self()), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(text, nullptr);

    VARIANT empty;
    VariantInit(&empty);
    VARIANT byName;
    VariantInit(&byName);
    byName.vt = VT_BSTR;
    byName.bstrVal = SysAllocString(L"1");
    for (const VARIANT& child : {empty, byName, platform::VariantOfLong(1)})
        EXPECT_EQ(object->get_accName(child, &text), E_INVALIDARG);
    VariantClear(&byName);
    EXPECT_EQ(object->get_accName(Self(), nullptr), E_POINTER);
}

TEST_F(StandardObjects, OnlyTheWindowAndClientIdsAndLiveWindowsGiveObjects)
{
    platform::ComRef<IAccessible> object;
    for (const LONG objectId : {-1, -3, 1, -10}) {
        EXPECT_EQ(AccessibleObjectFromWindow(parent, static_cast<DWORD>(objectId), IID_IAccessible,
                                             reinterpret_cast<void**>(object.Out())),
                  E_INVALIDARG);
        EXPECT_FALSE(object);
    }
    EXPECT_EQ(AccessibleObjectFromWindow(nullptr, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(object.Out())),
              E_INVALIDARG);
}

TEST_F(StandardObjects, EveryCallOfAKeptObjectFailsOnceItsWindowIsGone)
{
    const platform::ComRef<IAccessible> kept = ObjectOf(disabled, OBJID_CLIENT);
    DestroyWindow(disabled);
    BSTR text = nullptr;
    VARIANT value;
    LONG count = 0;
    IDispatch* object = nullptr;
    EXPECT_EQ(kept->get_accName(Self(), &text), E_FAIL);
    EXPECT_EQ(kept->get_accRole(Self(), &value), E_FAIL);
    EXPECT_EQ(kept->get_accState(Self(), &value), E_FAIL);
    EXPECT_EQ(kept->get_accChildCount(&count), E_FAIL);
    EXPECT_EQ(kept->get_accParent(&object), E_FAIL);
    EXPECT_EQ(kept->get_accFocus(&value), E_FAIL);
    EXPECT_EQ(kept->accHitTest(170, 120, &value), E_FAIL);
    EXPECT_EQ(kept->accLocation(&count, &count, &count, &count, Self()), E_FAIL);
    EXPECT_EQ(kept->accNavigate(NAVDIR_FIRSTCHILD, Self(), &value), E_FAIL);
    EXPECT_EQ(kept->get_accValue(Self(), &text), E_FAIL);
    EXPECT_EQ(kept->accDoDefaultAction(Self()), E_FAIL);
}
