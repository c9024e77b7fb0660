// The tooltips the tool pages' command buttons take from their commands' prompts: the first line
// of the whole prompt, or the prompt's first part read past the line breaks it starts with.
#include "toolspanel/pages/CommandButtonRow.h"

#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "ui/controls/CButtonEx.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace command_button_row_tests {

// The tooltip text the button shows; empty without a tooltip.
std::wstring TooltipOf(CButtonEx& button)
{
    std::wstring text;
    if (CToolTipCtrl* tip = button.GetToolTip())
        tip->GetText(text, &button);
    return text;
}

TEST(CommandTooltips, TheButtonsShowTheLineOrThePartOfThePromptTheyAreGiven)
{
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), L"Page", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    // A prompt of one line, and one of the English pack that starts with a line break.
    const std::array<toolspanel::CommandButtonRow, 2> rows{{{101, ID_HP_2V}, {102, IDS_MEASAREA_AREA_X}}};
    struct Case {
        int part;
        std::wstring oneLine;
        std::wstring leadingBreak;
    };
    const Case cases[] = {
        {toolspanel::kWholePrompt, L"Split the segment into two columns", L""},
        {toolspanel::kFirstPromptPart, L"Split the segment into two columns", L"Area: %.2lf %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        std::array<CButtonEx, 2> buttons;
        for (std::size_t index = 0; index < buttons.size(); ++index)
            ASSERT_TRUE(buttons[index].Create(
                L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                CRect(10, 10 + 40 * static_cast<int>(index), 110, 40 + 40 * static_cast<int>(index)), &host,
                rows[index].control));
        toolspanel::SetCommandTooltips(rows, buttons, c.part);
        EXPECT_EQ(TooltipOf(buttons[0]), c.oneLine);
        EXPECT_EQ(TooltipOf(buttons[1]), c.leadingBreak);
        for (CButtonEx& button : buttons)
            button.DestroyWindow();
    }
    host.DestroyWindow();
}

// The text after a prompt's first line break, as the buttons' tooltips and the menus' entries
// show it: a prompt of one line whole, a leading break dropped, a second line alone.
TEST(CommandPrompts, ThePartAfterTheFirstLineBreakOrTheWholePrompt)
{
    const struct {
        UINT command;
        std::wstring after;
    } cases[] = {
        {ID_HP_2V, L"Split the segment into two columns"},
        {IDS_MEASAREA_AREA_X, L"Area: %.2lf %s"},
        {ID_SELECT_CONTOUR, L"Select Contour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(toolspanel::PromptAfterFirstBreak(c.command), c.after);
    }
}
}
