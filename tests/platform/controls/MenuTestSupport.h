#pragma once
// An owner window for the menu tests that records what the menus tell it and feeds the menu
// loop scripted input each time the loop waits (WM_ENTERIDLE), and a painter that lays every
// item out at a known size, so that tests know where each item lies on the screen.
#include "platform/controls/PopupMenuLoop.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/InputRecord.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace menutest {

// Every item 100 pixels wide and 20 high, separators 6 high, inside a border of 2.
class FixedPainter : public platform::MenuPainter {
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

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

using Step = std::function<void(HWND popup)>;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level owner of the calling thread, focused, with `style`.
    HWND Owner(DWORD style = WS_POPUP);
    // The input fed to the loop, one step each time it waits. Once the steps are used up the
    // loop is ended, so that a test that goes wrong cannot hang.
    void Script(std::vector<Step> steps);
    [[nodiscard]] bool ScriptUsedUp() const;

    static void Key(UINT key, const wchar_t* characters = L"");
    static void Click(POINT screen, platform::MouseButton button = platform::MouseButton::Left);
    static void Move(POINT screen);
    // The screen centre of item `index` of the pop-up window `popup` laid out by FixedPainter,
    // given the items above it: `separatorsAbove` of them are separators.
    static POINT ItemCentre(HWND popup, int index, int separatorsAbove = 0);

    // What the owner received, in order.
    static std::vector<Seen> Received(UINT message);
    static std::vector<Seen> All();

    std::shared_ptr<platform::DisplayHeadless> m_host;
    HWND m_owner = nullptr;
};

}
