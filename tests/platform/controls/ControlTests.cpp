// What every predefined control shares: the registered classes, the state object its window
// owns, subclassing, the notifications to the parent and the colours the parent chooses.
#include "platform/controls/ButtonControl.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/Control.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control of the tests' own: counts its states and destroys its window on WM_APP, then still
// reads its members.
struct CountingControl : platform::Control {
    static inline int live = 0;
    static inline int handledAfterDestroy = 0;
    explicit CountingControl(HWND window) : Control(window) { ++live; }
    ~CountingControl() override { --live; }
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP) {
            DestroyWindow(Window());
            m_afterDestroy = 42;
            handledAfterDestroy += m_afterDestroy == 42 ? 1 : 0;
            return 0;
        }
        return Default(message, wParam, lParam);
    }
    int m_afterDestroy = 0;
};

LRESULT CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return platform::ControlWindowProcedure<CountingControl>(window, message, wParam, lParam);
}

// The parent of the tests: records the notifications and answers WM_CTLCOLORBTN with the brush
// the test sets.
struct ParentLog {
    std::vector<MSG> commands;   // WM_COMMAND and WM_NOTIFY
    UINT notifyCode = 0;
    HWND notifyFrom = nullptr;
    UINT_PTR notifyId = 0;
    HBRUSH brush = nullptr;
    COLORREF text = 0;
};
ParentLog g_parent;

LRESULT ParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        g_parent.commands.push_back(MSG{window, message, wParam, lParam, 0, {}});
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        g_parent.commands.push_back(MSG{window, message, wParam, lParam, 0, {}});
        g_parent.notifyCode = header->code;
        g_parent.notifyFrom = header->hwndFrom;
        g_parent.notifyId = header->idFrom;
        return 7;
    }
    case WM_CTLCOLORBTN:
        if (g_parent.brush != nullptr) {
            SetTextColor(reinterpret_cast<HDC>(wParam), g_parent.text);
            return reinterpret_cast<LRESULT>(g_parent.brush);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class ControlFramework : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_parent = ParentLog{};
        ASSERT_NE(qvtest::WindowClassOnce(L"ControlFrameworkParent", &ParentProcedure), nullptr);
        ASSERT_NE(qvtest::WindowClassOnce(L"CountingControl", &CountingProcedure), nullptr);
        m_parent = CreateWindowExW(0, L"ControlFrameworkParent", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
    }
    HWND Child(LPCWSTR className, int id, DWORD style = 0)
    {
        return CreateWindowExW(0, className, L"Text", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 24, m_parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    HWND m_parent = nullptr;
};

}

TEST_F(ControlFramework, PredefinedClassesAreGlobalFoundWithoutCaseAndNamedAsRegistered)
{
    for (const wchar_t* asked : {L"Button", L"button", L"BUTTON"}) {
        SCOPED_TRACE(std::wstring(asked).size());
        WNDCLASSW plain{};
        ASSERT_TRUE(GetClassInfoW(nullptr, asked, &plain));
        EXPECT_EQ(plain.lpfnWndProc, &platform::ButtonWindowProcedure);
        EXPECT_NE(plain.style & CS_GLOBALCLASS, 0u);
        EXPECT_NE(plain.style & CS_DBLCLKS, 0u);
        WNDCLASSEXW extended{};
        extended.cbSize = sizeof extended;
        ASSERT_TRUE(GetClassInfoExW(nullptr, asked, &extended));
        EXPECT_EQ(extended.lpfnWndProc, &platform::ButtonWindowProcedure);

        const HWND button = Child(asked, 5);
        ASSERT_NE(button, nullptr);
        wchar_t name[32]{};
        EXPECT_EQ(GetClassNameW(button, name, 32), 6);
        EXPECT_EQ(std::wstring(name), L"Button");
        DestroyWindow(button);
    }
    WNDCLASSW none{};
    EXPECT_FALSE(GetClassInfoW(nullptr, L"NoSuchControlClass", &none));
    // A second registration changes nothing.
    platform::RegisterControlClasses();
    EXPECT_TRUE(GetClassInfoW(nullptr, L"Button", &none));
}

TEST_F(ControlFramework, StateLivesFromCreationToDestructionEvenWhenAMessageDestroysTheWindow)
{
    const int before = CountingControl::live;
    const HWND first = Child(L"CountingControl", 1);
    const HWND second = Child(L"CountingControl", 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CountingControl::live, before + 2);
    EXPECT_NE(dynamic_cast<CountingControl*>(platform::GetControlState(first).get()), nullptr);

    DestroyWindow(first);
    EXPECT_EQ(CountingControl::live, before + 1);
    // The handler goes on with its state after its window went; the state goes when it returns.
    const int handled = CountingControl::handledAfterDestroy;
    SendMessageW(second, WM_APP, 0, 0);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(CountingControl::handledAfterDestroy, handled + 1);
    EXPECT_EQ(CountingControl::live, before);

    // The parent takes its children's states with it.
    Child(L"CountingControl", 3);
    EXPECT_EQ(CountingControl::live, before + 1);
    DestroyWindow(m_parent);
    EXPECT_EQ(CountingControl::live, before);
}

namespace {

std::vector<UINT> g_subclassSaw;
WNDPROC g_original = nullptr;

LRESULT SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_subclassSaw.push_back(message);
    return CallWindowProcW(g_original, window, message, wParam, lParam);
}

}

TEST_F(ControlFramework, TheProcedureServesASubclassThroughCallWindowProc)
{
    const HWND button = Child(L"Button", 4);
    g_subclassSaw.clear();
    g_original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProcedure)));
    ASSERT_EQ(g_original, &platform::ButtonWindowProcedure);

    LOGFONTW description{};
    description.lfHeight = -13;
    const HFONT font = CreateFontIndirectW(&description);
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), 0);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(g_subclassSaw, (std::vector<UINT>{WM_GETFONT, WM_SETFONT, WM_GETFONT}));

    // A null text is the empty text.
    SendMessageW(button, WM_SETTEXT, 0, 0);
    EXPECT_EQ(GetWindowTextLengthW(button), 0);
    DestroyWindow(button);
    DeleteObject(font);
}

TEST_F(ControlFramework, NotificationsReachTheParentAndNoOneWithoutIt)
{
    const HWND control = Child(L"CountingControl", 0x1234);
    EXPECT_EQ(platform::SendCommandToParent(control, BN_DOUBLECLICKED), 0);
    ASSERT_EQ(g_parent.commands.size(), 1u);
    EXPECT_EQ(g_parent.commands[0].message, WM_COMMAND);
    EXPECT_EQ(g_parent.commands[0].wParam, MAKELONG(0x1234, BN_DOUBLECLICKED));
    EXPECT_EQ(g_parent.commands[0].lParam, reinterpret_cast<LPARAM>(control));

    NMBCDROPDOWN record{};
    record.hdr.code = BCN_DROPDOWN;
    EXPECT_EQ(platform::SendNotifyToParent(control, record.hdr), 7);
    ASSERT_EQ(g_parent.commands.size(), 2u);
    EXPECT_EQ(g_parent.commands[1].wParam, 0x1234u);
    EXPECT_EQ(g_parent.notifyCode, BCN_DROPDOWN);
    EXPECT_EQ(g_parent.notifyFrom, control);
    EXPECT_EQ(g_parent.notifyId, 0x1234u);

    const HWND alone = CreateWindowExW(0, L"CountingControl", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr);
    EXPECT_EQ(platform::SendCommandToParent(alone, BN_CLICKED), 0);
    EXPECT_EQ(platform::SendNotifyToParent(alone, record.hdr), 0);
    EXPECT_EQ(g_parent.commands.size(), 2u);
    DestroyWindow(alone);
}

TEST_F(ControlFramework, TheParentChoosesTheColoursElseTheButtonFace)
{
    const HWND control = Child(L"CountingControl", 9);
    HDC dc = CreateCompatibleDC(nullptr);
    // The parent answers nothing of its own: DefWindowProc's colours.
    EXPECT_EQ(platform::ControlColorBrush(control, dc, WM_CTLCOLORBTN), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));

    g_parent.brush = CreateSolidBrush(RGB(1, 2, 3));
    g_parent.text = RGB(200, 0, 0);
    EXPECT_EQ(platform::ControlColorBrush(control, dc, WM_CTLCOLORBTN), g_parent.brush);
    EXPECT_EQ(GetTextColor(dc), RGB(200, 0, 0));
    // A message the parent does not answer falls back, and so does a control without a parent.
    EXPECT_EQ(platform::ControlColorBrush(control, dc, WM_CTLCOLORSTATIC), GetSysColorBrush(COLOR_BTNFACE));
    const HWND alone = CreateWindowExW(0, L"CountingControl", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                       nullptr);
    EXPECT_EQ(platform::ControlColorBrush(alone, dc, WM_CTLCOLORSCROLLBAR), GetSysColorBrush(COLOR_BTNFACE));
    DestroyWindow(alone);
    DeleteDC(dc);
    DeleteObject(g_parent.brush);
}
