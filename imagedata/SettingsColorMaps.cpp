/*
 * Wraps a built-in map as the settings' IColorMap and unwraps it again, with the inverted flag
 * carried beside the map in both directions.
 */
#include "imagedata/SettingsColorMaps.h"

#include "imagedata/ColorMaps.h"

#include <memory>

namespace ColorMaps {
namespace {

// Holds the map itself; the reference's own flag selects the form.
class SettingsColorMap final : public IColorMap {
public:
    explicit SettingsColorMap(utility::intrusive_ptr<detail::InvertibleColorMap> map) : m_map(std::move(map)) {}
    int GetIdentifier(bool inverted) const override { return m_map->GetForm(inverted).identifier; }
    const utility::intrusive_ptr<detail::InvertibleColorMap>& GetMap() const { return m_map; }

private:
    utility::intrusive_ptr<detail::InvertibleColorMap> m_map; // never null
};

ColorMapRef LookUp(int number)
{
    return ToSettingsColorMap(GetColorMap(number));
}

}

void RegisterSettingsColorMapLookup()
{
    SetColorMapLookup(&LookUp);
}

ColorMapRef ToSettingsColorMap(const ColorMap& map)
{
    // Keeps the wrapper's map non-null, which GetIdentifier relies on when it dereferences it
    // unchecked.
    if (!map)
        return {};
    // Each call makes a new wrapper, so two references to one map hold different pointers.
    return ColorMapRef{std::make_shared<const SettingsColorMap>(map.map), map.inverted};
}

ColorMap FromSettingsColorMap(const ColorMapRef& reference)
{
    const auto* ours = dynamic_cast<const SettingsColorMap*>(reference.map.get());
    return ours != nullptr ? ColorMap{ours->GetMap(), reference.inverted} : ColorMap{};
}

}
