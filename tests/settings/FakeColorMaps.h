#pragma once
// Colour maps standing in for the image pipeline's.
#include "settings/ColorMapLookup.h"

#include <memory>

namespace qvtest {

// Maps 0 to 29 exist; the normal form of map n is n + 100, so that a stored number can be told
// from a map number. Map 29 has no inverted form.
class FakeMap final : public ColorMaps::IColorMap {
public:
    explicit FakeMap(int number) : m_number(number) {}
    int GetIdentifier(bool inverted) const override
    {
        if (inverted)
            return m_number == 29 ? -1 : m_number + 200;
        return m_number + 100;
    }
    int m_number;
};

inline ColorMaps::ColorMapRef FakeLookup(int number)
{
    if (number < 0 || number > 29)
        return {};
    return {std::make_shared<FakeMap>(number), false};
}

inline int MapNumber(const ColorMaps::ColorMapRef& map)
{
    return map ? static_cast<const FakeMap&>(*map.map).m_number : -1;
}

}
