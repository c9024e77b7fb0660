#pragma once
// The interface texts of the system menu's standard items, by command.
#include "platform/base/Types.h"
#include "platform/window/NonClientArea.h"

struct SystemMenuText {
    WPARAM command;
    UINT text;
};

inline constexpr SystemMenuText kSystemMenuTexts[] = {
    {SC_SIZE, 13641},     {SC_MOVE, 13642},  {SC_MINIMIZE, 13643},
    {SC_MAXIMIZE, 13644}, {SC_CLOSE, 13645}, {SC_RESTORE, 13646},
};

// Gives the item at `position` of `menu` the interface text `textId`; an item whose text the
// interface language lacks keeps its own.
void SetSystemMenuItemText(HMENU menu, int position, UINT textId);
