/*
 * Copies a container's display attributes without its tiles, and hands out the optional colour and
 * grey values.
 */
#include "objectmodel/OverlayTileContainer.h"

namespace odm {

OverlayTileContainer::OverlayTileContainer(const OverlayTileContainer& other)
    : colour(other.colour), grey(other.grey), description(other.description), order(other.order)
{
}

// When no colour is set, value stays untouched.
bool OverlayTileContainer::GetColour(std::uint32_t& value) const
{
    if (!colour)
        return false;
    value = *colour;
    return true;
}

bool OverlayTileContainer::GetGrey(std::uint32_t& value) const
{
    if (!grey)
        return false;
    value = *grey;
    return true;
}

}
