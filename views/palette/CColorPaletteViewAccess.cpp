// The palette as automation clients and screen readers see it: its name, and its state as a
// compact JSON description.
#include "views/palette/CColorPaletteView.h"

#include "app/automation/CAccessibleChild.h"
#include "app/automation/CompactJson.h"
#include "settings/ViewToolSettings.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <json/value.h>

#include <cstdint>

namespace {

bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

Json::Value RectValue(const RECT& rect)
{
    Json::Value value(Json::objectValue);
    value["left"] = static_cast<Json::Int>(rect.left);
    value["top"] = static_cast<Json::Int>(rect.top);
    value["right"] = static_cast<Json::Int>(rect.right);
    value["bottom"] = static_cast<Json::Int>(rect.bottom);
    return value;
}

// The identifier text of the map's selected form; null for an empty map or one made from a
// colour table.
const char* IdentifierTextOf(const ColorMaps::ColorMap& map)
{
    const ColorMaps::ColorMapForm* form = map.GetForm();
    return form != nullptr ? form->identifierText : nullptr;
}

}

std::wstring CColorPaletteView::GetDescription()
{
    if (m_needsUpdate)
        UpdateFromView();
    Json::Value state(Json::objectValue);
    state["visible"] = Settings::GetWorkingAreaColorPaletteShowColorPalette();
    state["segmentHandle"] =
        Json::Int64(reinterpret_cast<std::intptr_t>(m_pane != nullptr ? m_pane->GetSafeHwnd() : nullptr));
    state["vertical"] = IsVertical();
    state["invert"] = m_invert;
    // The type names the map's own form: the bar shows the other one while the view inverts.
    if (const char* first = IdentifierTextOf(m_firstColorMap)) {
        const char* second = IdentifierTextOf(m_secondColorMap);
        const bool split = second != nullptr;
        Json::Value maps(Json::arrayValue);
        Json::Value entry(Json::objectValue);
        entry["type"] = first;
        entry["rect"] = RectValue(GetBarRect(true, split));
        maps.append(entry);
        if (split) {
            entry["type"] = second;
            entry["rect"] = RectValue(GetBarRect(false, true));
            maps.append(entry);
        }
        state["colormaps"] = maps;
    }
    return automation::WriteCompactJsonWide(state);
}

HRESULT CColorPaletteView::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || !IsSelf(child))
        return E_INVALIDARG;
    return automation::WriteText(name, L"ColorPalette");
}

HRESULT CColorPaletteView::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr || !IsSelf(child))
        return E_INVALIDARG;
    return automation::WriteText(description, GetDescription());
}
