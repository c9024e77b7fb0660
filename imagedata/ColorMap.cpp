/*
 * Stores the two forms of a map and answers a ColorMap's queries from the form it selects, falling
 * back to -1 or an empty string without a map.
 */
#include "imagedata/ColorMap.h"

#include <utility>

namespace ColorMaps {
namespace detail {

InvertibleColorMap::InvertibleColorMap(ColorMapForm normal, ColorMapForm inverted)
    : m_normal(std::move(normal)), m_inverted(std::move(inverted))
{
}

InvertibleColorMap::~InvertibleColorMap() = default;

}

std::int32_t ColorMap::GetIdentifier() const
{
    const ColorMapForm* form = GetForm();
    return form != nullptr ? form->identifier : -1;
}

std::string ColorMap::GetDisplayName() const
{
    const ColorMapForm* form = GetForm();
    return form != nullptr ? form->displayName : std::string();
}

}
