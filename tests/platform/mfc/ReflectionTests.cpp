#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kControlId = 0x510;
constexpr int kItemChanged = -101;
constexpr int kKeyDown = -155;
constexpr UINT kChangeCode = 0x0300;
const HBRUSH kControlBrush = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(0xB00));

std::vector<std::string> g_reflectionCalls;

// A control that answers some of what it tells its parent itself.
class CReflectingControl : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    bool ownColours = true;

    void OnItemChanged(NMHDR*, LRESULT* result)
    {
        g_reflectionCalls.push_back("control:itemchanged");
        *result = 11;
    }
    BOOL OnKeyDownNotify(NMHDR*, LRESULT*)
    {
        g_reflectionCalls.push_back("control:keydown");
        return FALSE;   // the parent wants it too
    }
    void OnChange() { g_reflectionCalls.push_back("control:change"); }
    HBRUSH CtlColor(HDC, UINT type)
    {
        g_reflectionCalls.push_back("control:colour" + std::to_string(type));
        return ownColours ? kControlBrush : nullptr;
    }
    void HScroll(UINT code, UINT position)
    {
        g_reflectionCalls.push_back("control:hscroll" + std::to_string(code) + "@" + std::to_string(position));
    }
    void VScroll(UINT code, UINT position)
    {
        g_reflectionCalls.push_back("control:vscroll" + std::to_string(code) + "@" + std::to_string(position));
    }
};

// A parent whose own entries for the control messages run first and then call the default
// handling, which reflects.
class CHandlingParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type)
    {
        g_reflectionCalls.push_back("parent:colour" + std::to_string(type));
        return CWnd::OnCtlColor(dc, control, type);
    }
    void OnHScroll(UINT code, UINT position, HWND bar)
    {
        g_reflectionCalls.push_back("parent:hscroll");
        CWnd::OnHScroll(code, position, bar);
    }
    void OnVScroll(UINT code, UINT position, HWND bar)
    {
        g_reflectionCalls.push_back("parent:vscroll");
        CWnd::OnVScroll(code, position, bar);
    }
};

class CReflectingParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnItemChanged(NMHDR*, LRESULT*) { g_reflectionCalls.push_back("parent:itemchanged"); }
    void OnKeyDownNotify(NMHDR*, LRESULT* result)
    {
        g_reflectionCalls.push_back("parent:keydown");
        *result = 22;
    }
    void OnChange() { g_reflectionCalls.push_back("parent:change"); }
};

}

const MessageMap* CReflectingControl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyReflectEntry<kItemChanged, &CReflectingControl::OnItemChanged>(),
        NotifyReflectExEntry<kKeyDown, &CReflectingControl::OnKeyDownNotify>(),
        ControlReflectEntry<kChangeCode, &CReflectingControl::OnChange>(),
        WindowMessageEntry<WM_REFLECT_BASE + WM_CTLCOLOR, &CReflectingControl::CtlColor>(),
        WindowMessageEntry<WM_REFLECT_BASE + WM_HSCROLL, &CReflectingControl::HScroll>(),
        WindowMessageEntry<WM_REFLECT_BASE + WM_VSCROLL, &CReflectingControl::VScroll>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CReflectingParent::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<kItemChanged, kControlId, &CReflectingParent::OnItemChanged>(),
        NotifyEntry<kKeyDown, kControlId, &CReflectingParent::OnKeyDownNotify>(),
        ControlEntry<kChangeCode, kControlId, &CReflectingParent::OnChange>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CHandlingParent::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CTLCOLOR, &CHandlingParent::OnCtlColor>(),
        WindowMessageEntry<WM_HSCROLL, &CHandlingParent::OnHScroll>(),
        WindowMessageEntry<WM_VSCROLL, &CHandlingParent::OnVScroll>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(Reflection, TheControlAnswersFirstAndTheParentOnlyWhenLeftTo)
{
    CReflectingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CReflectingControl control;
    ASSERT_TRUE(control.Create(nullptr, L"control", WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, kControlId));
    const auto controlHandle = reinterpret_cast<LPARAM>(control.m_hWnd);

    NMHDR changed{control.m_hWnd, kControlId, static_cast<UINT>(kItemChanged)};
    NMHDR key{control.m_hWnd, kControlId, static_cast<UINT>(kKeyDown)};
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::vector<std::string> calls;
        LRESULT result;
    };
    const Case cases[] = {
        {"a reflected notification stays with the control", WM_NOTIFY, kControlId,
         reinterpret_cast<LPARAM>(&changed), {"control:itemchanged"}, 11},
        {"the bool form passes it on to the parent", WM_NOTIFY, kControlId, reinterpret_cast<LPARAM>(&key),
         {"control:keydown", "parent:keydown"}, 22},
        {"a reflected command code", WM_COMMAND, MAKELONG(static_cast<WORD>(kControlId), static_cast<WORD>(kChangeCode)),
         controlHandle, {"control:change"}, 1},
        {"the control's own colours", WM_CTLCOLOREDIT, 0, controlHandle, {"control:colour1"},
         reinterpret_cast<LRESULT>(kControlBrush)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_reflectionCalls.clear();
        EXPECT_EQ(parent.SendMessage(c.message, c.wParam, c.lParam), c.result);
        EXPECT_EQ(g_reflectionCalls, c.calls);
    }

    // A control without colours of its own leaves them to the default processing.
    control.ownColours = false;
    g_reflectionCalls.clear();
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, 0, controlHandle),
              DefWindowProcW(parent.m_hWnd, WM_CTLCOLORSTATIC, 0, controlHandle));
    EXPECT_EQ(g_reflectionCalls, std::vector<std::string>{"control:colour6"});

    // A window's notification about itself is not reflected to itself.
    NMHDR own{parent.m_hWnd, kControlId, static_cast<UINT>(kItemChanged)};
    g_reflectionCalls.clear();
    parent.SendMessage(WM_NOTIFY, kControlId, reinterpret_cast<LPARAM>(&own));
    EXPECT_EQ(g_reflectionCalls, std::vector<std::string>{"parent:itemchanged"});
}

}

namespace {

TEST(Reflection, ScrollNotificationsReachTheBarsObject)
{
    CReflectingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CReflectingControl bar;
    ASSERT_TRUE(bar.Create(nullptr, L"bar", WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, kControlId));
    g_reflectionCalls.clear();
    parent.SendMessage(WM_HSCROLL, MAKELONG(2, 40), reinterpret_cast<LPARAM>(bar.m_hWnd));
    parent.SendMessage(WM_VSCROLL, MAKELONG(5, 0x7FFF), reinterpret_cast<LPARAM>(bar.m_hWnd));
    // A window's own scroll bars name no control: nothing is reflected.
    parent.SendMessage(WM_VSCROLL, MAKELONG(1, 0), 0);
    EXPECT_EQ(g_reflectionCalls, (std::vector<std::string>{"control:hscroll2@40", "control:vscroll5@32767"}));
}

TEST(Reflection, AParentsOwnHandlerReflectsThroughItsDefault)
{
    CHandlingParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CReflectingControl control;
    ASSERT_TRUE(control.Create(nullptr, L"control", WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, kControlId));
    const auto controlHandle = reinterpret_cast<LPARAM>(control.m_hWnd);

    g_reflectionCalls.clear();
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORBTN, 0, controlHandle), reinterpret_cast<LRESULT>(kControlBrush));
    parent.SendMessage(WM_HSCROLL, MAKELONG(3, 0), controlHandle);
    parent.SendMessage(WM_VSCROLL, MAKELONG(4, 9), controlHandle);
    EXPECT_EQ(g_reflectionCalls,
              (std::vector<std::string>{"parent:colour3", "control:colour3", "parent:hscroll", "control:hscroll3@0",
                                        "parent:vscroll", "control:vscroll4@9"}));

    // A control without a brush of its own leaves the answer to the default procedure.
    control.ownColours = false;
    g_reflectionCalls.clear();
    EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, 0, controlHandle),
              DefWindowProcW(parent.m_hWnd, WM_CTLCOLORSTATIC, 0, controlHandle));
    EXPECT_EQ(g_reflectionCalls, (std::vector<std::string>{"parent:colour6", "control:colour6"}));

    // A window that is not a control of the class library gets the default answer.
    const HWND plain = CreateWindowExW(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, nullptr, nullptr,
                                       nullptr);
    ASSERT_NE(plain, nullptr);
    g_reflectionCalls.clear();
    parent.SendMessage(WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(plain));
    EXPECT_EQ(g_reflectionCalls, std::vector<std::string>{"parent:colour1"});
    DestroyWindow(plain);
}

}

namespace {

constexpr UINT kListId = 0x520;
std::vector<std::string> g_ownerDrawCalls;

// An owner-drawn list's object, which draws, measures, orders and frees its items itself.
class COwnerDrawnList : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void DrawItem(DRAWITEMSTRUCT* item) { g_ownerDrawCalls.push_back("list:draw" + std::to_string(item->itemID)); }
    void MeasureItem(MEASUREITEMSTRUCT* item)
    {
        g_ownerDrawCalls.push_back("list:measure" + std::to_string(item->itemID));
        item->itemHeight = 23;
    }
    int CompareItem(COMPAREITEMSTRUCT* item)
    {
        g_ownerDrawCalls.push_back("list:compare");
        return item->itemData1 < item->itemData2 ? -1 : 1;
    }
    void DeleteItem(DELETEITEMSTRUCT* item) { g_ownerDrawCalls.push_back("list:delete" + std::to_string(item->itemID)); }
};

// A parent with its own owner-draw handlers, which call the default handling after their own.
class COwnerDrawParent : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnDrawItem(int id, DRAWITEMSTRUCT* item)
    {
        g_ownerDrawCalls.push_back("parent:draw");
        CWnd::OnDrawItem(id, item);
    }
    void OnMeasureItem(int id, MEASUREITEMSTRUCT* item)
    {
        g_ownerDrawCalls.push_back("parent:measure");
        CWnd::OnMeasureItem(id, item);
    }
    int OnCompareItem(int id, COMPAREITEMSTRUCT* item)
    {
        g_ownerDrawCalls.push_back("parent:compare");
        return CWnd::OnCompareItem(id, item);
    }
    void OnDeleteItem(int id, DELETEITEMSTRUCT* item)
    {
        g_ownerDrawCalls.push_back("parent:delete");
        CWnd::OnDeleteItem(id, item);
    }
};

// A control's procedure that measures its first item with its parent while it is being made,
// as owner-drawn lists of fixed height do, and keeps the height it was given.
UINT g_heightMeasuredAtCreation = 0;

LRESULT MeasuringControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        MEASUREITEMSTRUCT item{ODT_LISTBOX, static_cast<UINT>(GetWindowLongPtrW(window, GWLP_ID)), 0, 0, 16, 0};
        SendMessageW(GetParent(window), WM_MEASUREITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        g_heightMeasuredAtCreation = item.itemHeight;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}

const MessageMap* COwnerDrawnList::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_REFLECT_BASE + WM_DRAWITEM, &COwnerDrawnList::DrawItem>(),
        WindowMessageEntry<WM_REFLECT_BASE + WM_MEASUREITEM, &COwnerDrawnList::MeasureItem>(),
        WindowMessageEntry<WM_REFLECT_BASE + WM_COMPAREITEM, &COwnerDrawnList::CompareItem>(),
        WindowMessageEntry<WM_REFLECT_BASE + WM_DELETEITEM, &COwnerDrawnList::DeleteItem>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* COwnerDrawParent::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DRAWITEM, &COwnerDrawParent::OnDrawItem>(),
        WindowMessageEntry<WM_MEASUREITEM, &COwnerDrawParent::OnMeasureItem>(),
        WindowMessageEntry<WM_COMPAREITEM, &COwnerDrawParent::OnCompareItem>(),
        WindowMessageEntry<WM_DELETEITEM, &COwnerDrawParent::OnDeleteItem>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(Reflection, OwnerDrawRecordsReachTheControlNamedInThem)
{
    for (bool parentHandles : {false, true}) {
        SCOPED_TRACE(parentHandles ? "through the parent's handlers" : "a parent without handlers");
        CWnd plainParent;
        COwnerDrawParent handlingParent;
        CWnd& parent = parentHandles ? static_cast<CWnd&>(handlingParent) : plainParent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
        COwnerDrawnList list;
        ASSERT_TRUE(list.Create(nullptr, L"list", WS_VISIBLE, RECT{0, 0, 50, 50}, &parent, kListId));

        DRAWITEMSTRUCT draw{ODT_LISTBOX, kListId, 4, ODA_DRAWENTIRE, 0, list.m_hWnd, nullptr, RECT{}, 0};
        MEASUREITEMSTRUCT measure{ODT_LISTBOX, kListId, 5, 0, 16, 0};
        COMPAREITEMSTRUCT compare{ODT_LISTBOX, kListId, list.m_hWnd, 0, 9, 1, 3, 0};
        DELETEITEMSTRUCT removed{ODT_LISTBOX, kListId, 6, list.m_hWnd, 0};
        struct Case {
            UINT message;
            void* record;
            LRESULT answer;
            std::vector<std::string> calls;
        };
        const Case cases[] = {
            {WM_DRAWITEM, &draw, TRUE, {"parent:draw", "list:draw4"}},
            {WM_MEASUREITEM, &measure, TRUE, {"parent:measure", "list:measure5"}},
            {WM_COMPAREITEM, &compare, 1, {"parent:compare", "list:compare"}},
            {WM_DELETEITEM, &removed, TRUE, {"parent:delete", "list:delete6"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            g_ownerDrawCalls.clear();
            const LRESULT answer = parent.SendMessage(c.message, kListId, reinterpret_cast<LPARAM>(c.record));
            std::vector<std::string> expected = c.calls;
            if (!parentHandles)
                expected.erase(expected.begin());
            EXPECT_EQ(g_ownerDrawCalls, expected);
            if (!parentHandles) {   // a parent's void handlers answer 0 themselves
                EXPECT_EQ(answer, c.answer);
            }
        }
        EXPECT_EQ(measure.itemHeight, 23u);

        // A menu's records name a menu, not a window: nothing is reflected.
        DRAWITEMSTRUCT menuDraw{ODT_MENU, 0, 7, ODA_DRAWENTIRE, 0, list.m_hWnd, nullptr, RECT{}, 0};
        MEASUREITEMSTRUCT menuMeasure{ODT_MENU, kListId, 7, 0, 16, 0};
        g_ownerDrawCalls.clear();
        parent.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&menuDraw));
        parent.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menuMeasure));
        EXPECT_EQ(g_ownerDrawCalls.size(), parentHandles ? 2u : 0u);
        EXPECT_EQ(menuMeasure.itemHeight, 16u);
    }
}

TEST(Reflection, AControlMeasuringItsItemsWhileBeingCreatedReachesItsObject)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    const LPCWSTR measuringClass = qvtest::WindowClassOnce(L"ReflectionTestsMeasuring", &MeasuringControlProcedure);
    g_ownerDrawCalls.clear();
    g_heightMeasuredAtCreation = 0;
    COwnerDrawnList list;
    ASSERT_TRUE(list.Create(measuringClass, L"list", WS_VISIBLE, RECT{0, 0, 50, 50}, &parent, kListId));
    EXPECT_EQ(g_ownerDrawCalls, std::vector<std::string>{"list:measure0"});
    EXPECT_EQ(g_heightMeasuredAtCreation, 23u);
}

TEST(Reflection, AnOwnedPopupsNotificationsReachItsObjectToo)
{
    // A tip window is no child of the window it tells: it is found by the handle it sends.
    CReflectingParent owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    CReflectingControl tip;
    ASSERT_TRUE(tip.CreateEx(0, nullptr, L"tip", WS_POPUP, 0, 0, 30, 10, owner.m_hWnd, nullptr));
    ASSERT_FALSE(owner.IsChild(&tip));
    NMHDR shown{tip.m_hWnd, kControlId, static_cast<UINT>(kItemChanged)};
    g_reflectionCalls.clear();
    EXPECT_EQ(owner.SendMessage(WM_NOTIFY, kControlId, reinterpret_cast<LPARAM>(&shown)), 11);
    EXPECT_EQ(g_reflectionCalls, std::vector<std::string>{"control:itemchanged"});
}

}
