#include "platform/mfc/CWnd.h"
#include "platform/window/MessageFunctions.h"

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
