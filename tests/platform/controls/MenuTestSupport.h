#pragma once
// The menu loop tests' fixture: a headless screen of 800 x 600, the fixed menu painter, an
// owner window that records what the menus tell it, and the script that feeds the loop.
#include "platform/controls/PopupMenuLoop.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/window/WindowFunctions.h"
#include "tests/MenuScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace menutest {

using FixedPainter = qvtest::FixedMenuPainter;
using Step = qvtest::MenuStep;

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible top-level owner of the calling thread, focused, with `style`.
    HWND Owner(DWORD style = WS_POPUP);
    // The input fed to the loops that run next.
    void Script(std::vector<Step> steps)
    {
        m_script.reset();
        m_script = std::make_unique<qvtest::MenuScript>(std::move(steps));
    }
    bool ScriptUsedUp() const { return m_script && m_script->UsedUp(); }

    static void Key(UINT key, const wchar_t* characters = L"") { qvtest::InjectKey(key, characters); }
    static void Click(POINT screen) { qvtest::InjectClick(screen); }
    static POINT ItemCentre(HWND popup, int index, int separatorsAbove = 0)
    {
        return qvtest::MenuItemCentre(popup, index, separatorsAbove);
    }

    // What the owner received, in order.
    static std::vector<Seen> Received(UINT message);
    static std::vector<Seen> All();

    std::shared_ptr<platform::DisplayHeadless> m_host;
    std::unique_ptr<qvtest::MenuScript> m_script;
    HWND m_owner = nullptr;
};

}
