#pragma once
// The buttons of a tool page that each send one main-frame command: the control and its command,
// and the set-up and refresh every such page does over its table of them.
#include "platform/base/Types.h"

#include <span>
#include <string>

class CButtonEx;
class CDataExchange;
class CToolsRollUpSubDialog;

namespace toolspanel {

struct CommandButtonRow {
    UINT control;
    UINT command;
};

// The tooltips of the tool pages' command buttons wrap at this width.
inline constexpr int kCommandTooltipWidth = 50;
// The skinned buttons' arrangement with the picture left of the text, and their centred text.
inline constexpr int kImageLeftOfText = 3;
inline constexpr int kTextCentred = 0;

// Each row's control of the dialog becomes the button at the same index.
void ExchangeCommandButtons(CDataExchange* exchange, std::span<const CommandButtonRow> rows,
                            std::span<CButtonEx> buttons);
// Which text of a command's prompt its button's tooltip shows: the first line of the whole prompt,
// or the first of the prompt's non-empty lines (its first part, read past leading line breaks).
inline constexpr int kWholePrompt = -1;
inline constexpr int kFirstPromptPart = 0;
// The part of a command's prompt string after its first line break; the whole prompt when it has
// none. The buttons' tooltips and the menus' entries of the commands show it.
std::wstring PromptAfterFirstBreak(UINT command);
// Each button's tooltip from its command's prompt string.
void SetCommandTooltips(std::span<const CommandButtonRow> rows, std::span<CButtonEx> buttons,
                        int promptPart = kWholePrompt);
// Each button's picture from its command's image in the toolbars' image map; a command without
// an image leaves its button with its text alone.
void TakeCommandPictures(std::span<const CommandButtonRow> rows, std::span<CButtonEx> buttons);
// The main frame's update rule of each row's command decides whether its button is enabled and
// checked.
void QueryCommandStates(CToolsRollUpSubDialog& page, std::span<const CommandButtonRow> rows,
                        std::span<CButtonEx> buttons);
// The row whose control is `control`; null for none.
const CommandButtonRow* FindCommandButtonRow(std::span<const CommandButtonRow> rows, UINT control);

// A command button the page holds as a member of its own: the control, its command and the button.
struct CommandButtonMember {
    UINT control;
    UINT command;
    CButtonEx* button;
};
// A click on `control`: the page forwards the command of the member with that control; false when
// no member has it (the click is not one of these buttons').
bool ForwardCommandButtonClick(CToolsRollUpSubDialog& page, std::span<const CommandButtonMember> members, UINT control);
}
