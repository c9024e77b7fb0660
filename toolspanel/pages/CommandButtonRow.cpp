/*
 * Works on a page's table of control and command pairs together with a parallel span of buttons,
 * where the same index means the same button. ExchangeCommandButtons has to attach the controls
 * first; the tooltip, picture and state passes then run over the attached buttons. Clicks go the
 * other way, from a control identifier back to its command.
 */
#include "toolspanel/pages/CommandButtonRow.h"

#include "app/core/LanguagePacks.h"
#include "platform/mfc/dialogs/CDataExchange.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace toolspanel {

void ExchangeCommandButtons(CDataExchange* exchange, std::span<const CommandButtonRow> rows,
                            std::span<CButtonEx> buttons)
{
    // The loop is bounded by the rows alone, so there must be a button for each row; the passes
    // below stop at the shorter span instead.
    assert(rows.size() == buttons.size());
    for (std::size_t index = 0; index < rows.size(); ++index)
        DDX_Control(exchange, static_cast<int>(rows[index].control), buttons[index]);
}

std::wstring PromptAfterFirstBreak(UINT command)
{
    const std::wstring prompt = LoadResourceStringPart(command, -1);
    // A prompt "Long text\nShort" gives "Short"; a prompt that ends with its first break gives an
    // empty string.
    const std::size_t lineBreak = prompt.find(L'\n');
    return lineBreak == std::wstring::npos ? prompt : prompt.substr(lineBreak + 1);
}

void SetCommandTooltips(std::span<const CommandButtonRow> rows, std::span<CButtonEx> buttons, int promptPart)
{
    for (std::size_t index = 0; index < rows.size() && index < buttons.size(); ++index)
        buttons[index].SetTooltip(LoadResourceStringPart(rows[index].command, promptPart).c_str(),
                                  kCommandTooltipWidth);
}

void TakeCommandPictures(std::span<const CommandButtonRow> rows, std::span<CButtonEx> buttons)
{
    // The result is dropped on purpose: a command without an image is no error here.
    for (std::size_t index = 0; index < rows.size() && index < buttons.size(); ++index)
        static_cast<void>(buttons[index].SetImageFromCommand(rows[index].command));
}

void QueryCommandStates(CToolsRollUpSubDialog& page, std::span<const CommandButtonRow> rows,
                        std::span<CButtonEx> buttons)
{
    for (std::size_t index = 0; index < rows.size() && index < buttons.size(); ++index) {
        // A refresh can come before the dialog's controls exist, so buttons without a window are
        // passed over.
        if (buttons[index].GetSafeHwnd() != nullptr)
            page.QueryMainFrameCommandUI(rows[index].command, &buttons[index]);
    }
}

const CommandButtonRow* FindCommandButtonRow(std::span<const CommandButtonRow> rows, UINT control)
{
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [control](const CommandButtonRow& row) { return row.control == control; });
    // The pointer leads into the caller's table and is valid only as long as that table. With a
    // control listed twice, the first row wins.
    return found != rows.end() ? &*found : nullptr;
}

bool ForwardCommandButtonClick(CToolsRollUpSubDialog& page, std::span<const CommandButtonMember> members, UINT control)
{
    for (const CommandButtonMember& member : members) {
        // The first member with the control ends the search, so one click forwards at most one
        // command. The return value says that a member matched, not that the command succeeded.
        if (member.control == control) {
            page.ForwardCommand(member.command, member.button);
            return true;
        }
    }
    return false;
}
}
