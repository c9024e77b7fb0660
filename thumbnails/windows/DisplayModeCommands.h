#pragma once
// The menu commands of the thumbnails' display modes and the values they stand for, in the order
// the menus search them: the images display modes (which frames of a series the grids show) and
// the series display modes (how a block arranges its series).
#include "platform/resources/ResourceIdentifiers.h"

#include <array>
#include <cstdint>
#include <optional>

namespace thumbnails {

struct DisplayModeCommand {
    std::int32_t mode;
    UINT command;
};

inline constexpr std::array<DisplayModeCommand, 14> kImagesDisplayModeCommands{{
    {-1, ID_DISPLAYITEMS_FIRST},
    {12, ID_DISPLAYITEMS_MIDDLE},
    {11, ID_DISPLAYITEMS_FM},
    {0, ID_DISPLAYITEMS_FML},
    {1, ID_DISPLAYITEMS_ALL},
    {2, ID_DISPLAYITEMS_1OF2},
    {3, ID_DISPLAYITEMS_1OF3},
    {4, ID_DISPLAYITEMS_1OF4},
    {5, ID_DISPLAYITEMS_1OF5},
    {6, ID_DISPLAYITEMS_1OF6},
    {7, ID_DISPLAYITEMS_1OF7},
    {8, ID_DISPLAYITEMS_1OF8},
    {9, ID_DISPLAYITEMS_1OF9},
    {10, ID_DISPLAYITEMS_1OF10},
}};

inline constexpr std::array<DisplayModeCommand, 3> kSeriesDisplayModeCommands{{
    {0, ID_SHOWSERIES_TABBED},
    {1, ID_SHOWSERIES_SEPARATED},
    {2, ID_SHOWSERIES_ALL},
}};

// The mode of the first pair of `table` with `command`; none when no pair has it.
template <std::size_t N>
constexpr std::optional<std::int32_t> ModeOfCommand(const std::array<DisplayModeCommand, N>& table, UINT command)
{
    for (const DisplayModeCommand& pair : table) {
        if (pair.command == command)
            return pair.mode;
    }
    return std::nullopt;
}

}
