/*
 * Splits a marked menu text into its entry number and its visible text.
 */
#include "ui/menus/MarkerTextPayload.h"

namespace menus {

MarkerTextPayload ReadMarkerTextPayload(std::wstring_view text, std::wstring_view marker)
{
    const std::size_t at = text.find(marker);
    if (marker.empty() || at == std::wstring_view::npos)
        return {std::nullopt, std::wstring{text}};
    const std::wstring_view rest = text.substr(at + marker.size());
    const std::size_t colon = rest.find(L':');
    // The parts are judged apart: "12x:Open" after the marker gives no number but still "Open".
    return {MenuPayloadTable::ParseNumber(rest),
            std::wstring{colon != std::wstring_view::npos ? rest.substr(colon + 1) : rest}};
}

}
