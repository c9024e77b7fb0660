#pragma once
// Driving popup-menu loops in tests: each time the calling thread's menu loop waits for input
// (WM_ENTERIDLE), the next scripted step injects some; once the steps are used up the loop is
// ended, so that a test that goes wrong cannot hang. A painter lays every item out at a known
// size, so that steps know where each item lies on the screen.
#include "platform/base/SystemInfo.h"
#include "platform/controls/PopupMenuLoop.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace qvtest {

// Every item 100 pixels wide and 20 high, separators 6 high, inside a border of 2.
class FixedMenuPainter : public platform::MenuPainter {
public:
    static constexpr int kWidth = 100;
    static constexpr int kItemHeight = 20;
    static constexpr int kSeparatorHeight = 6;
    static constexpr int kBorder = 2;
    SIZE MeasureItem(HDC, const platform::MenuItemView& item) override
    {
        return SIZE{kWidth, (item.flags & MF_SEPARATOR) != 0 ? kSeparatorHeight : kItemHeight};
    }
    int BorderWidth() const override { return kBorder; }
};

// The screen centre of item `index` of the pop-up window `popup` laid out by FixedMenuPainter;
// `separatorsAbove` of the items above it are separators.
inline POINT MenuItemCentre(HWND popup, int index, int separatorsAbove = 0)
{
    RECT rect{};
    GetWindowRect(popup, &rect);
    const int top = FixedMenuPainter::kBorder + (index - separatorsAbove) * FixedMenuPainter::kItemHeight +
                    separatorsAbove * FixedMenuPainter::kSeparatorHeight;
    return POINT{rect.left + FixedMenuPainter::kBorder + FixedMenuPainter::kWidth / 2,
                 rect.top + top + FixedMenuPainter::kItemHeight / 2};
}

inline void InjectKey(UINT key, const wchar_t* characters = L"")
{
    platform::InputRecord record;
    record.kind = platform::InputKind::KeyDown;
    record.virtualKey = key;
    record.time = 100;
    record.characters = characters;
    EXPECT_TRUE(platform::DeliverInput(record));
    record.kind = platform::InputKind::KeyUp;
    record.characters.clear();
    platform::DeliverInput(record);
}

inline void InjectMouse(platform::InputKind kind, POINT screen, platform::MouseButton button = platform::MouseButton::None)
{
    platform::InputRecord record;
    record.kind = kind;
    record.point = screen;
    record.button = button;
    record.time = 100;
    platform::DeliverInput(record);
}

inline void InjectClick(POINT screen, platform::MouseButton button = platform::MouseButton::Left)
{
    InjectMouse(platform::InputKind::ButtonDown, screen, button);
    InjectMouse(platform::InputKind::ButtonUp, screen, button);
}

using MenuStep = std::function<void(HWND popup)>;

// Feeds the steps to the calling thread's menu loops while it lives; one at a time.
class MenuScript {
public:
    explicit MenuScript(std::vector<MenuStep> steps) : m_steps(std::move(steps))
    {
        s_current = this;
        m_hook = SetWindowsHookExW(WH_CALLWNDPROC, &MenuScript::Hook, nullptr, GetCurrentThreadId());
        EXPECT_NE(m_hook, nullptr);
    }
    ~MenuScript()
    {
        UnhookWindowsHookEx(m_hook);
        if (s_current == this)
            s_current = nullptr;
    }
    MenuScript(const MenuScript&) = delete;
    MenuScript& operator=(const MenuScript&) = delete;

    bool UsedUp() const { return m_usedUp; }

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        MenuScript* script = s_current;
        if (script != nullptr && code >= 0 && sent != nullptr && sent->message == WM_ENTERIDLE &&
            sent->wParam == MSGF_MENU) {
            if (script->m_next < script->m_steps.size()) {
                script->m_steps[script->m_next++](reinterpret_cast<HWND>(sent->lParam));
            } else {
                script->m_usedUp = true;
                EndMenu();
            }
        }
        return CallNextHookEx(script != nullptr ? script->m_hook : nullptr, code, wParam, lParam);
    }

    inline static MenuScript* s_current = nullptr;
    std::vector<MenuStep> m_steps;
    std::size_t m_next = 0;
    bool m_usedUp = false;
    HHOOK m_hook = nullptr;
};

}
