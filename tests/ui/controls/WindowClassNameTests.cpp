// Window classes told by name as the window manager tells them: without regard to case, the
// whole name and nothing but it.
#include "ui/controls/WindowClassName.h"

#include "tests/ui/controls/SkinnedControlFixture.h"

#include <gtest/gtest.h>

namespace classnametest {
namespace {

class WindowClassName : public skintest::SkinnedControlTest {};

}

TEST_F(WindowClassName, TheWholeNameMatchesInAnyCase)
{
    const HWND box = Child(L"ComboBox", 0, RECT{10, 10, 110, 30});
    const struct {
        const wchar_t* name;
        bool matches;
    } cases[] = {
        {L"ComboBox", true},    {L"combobox", true}, {L"COMBOBOX", true}, {L"Combo", false},
        {L"ComboBoxEx", false}, {L"Edit", false},    {L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        EXPECT_EQ(IsWindowOfClass(box, c.name), c.matches);
    }
    DestroyWindow(box);
    EXPECT_FALSE(IsWindowOfClass(box, L"ComboBox")) << "a window that is gone";
    EXPECT_FALSE(IsWindowOfClass(nullptr, L"")) << "no window";
}

}
