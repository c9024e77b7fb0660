// The children a container makes of the templates of its view's kind.
#include "views/drawers/CInformationContainerDrawer.h"

#include "settings/DynamicTexts.h"
#include "views/base/CBaseView.h"
#include "views/image/DPView.h"

#include <climits>
#include <optional>
#include <string_view>

namespace views {

namespace {

constexpr std::wstring_view kPatientOrientation = L"%Patient_Orientation";

// The information type a template item's type text starts with; none when it does not start
// with a decimal digit or the number does not fit an int (templates are user data).
std::optional<int> LeadingTypeNumber(std::wstring_view text)
{
    long long number = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9'; ++digits) {
        number = number * 10 + (text[digits] - L'0');
        if (number > INT_MAX)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return static_cast<int>(number);
}

// The letter placeholder the orientation item of an edge cell shows; empty for a corner cell,
// where the item stays as it is.
std::wstring_view EdgePlaceholder(int column, int row)
{
    if (column == 1 && row == 0)
        return L"%TOP";
    if (column == 1 && row == 2)
        return L"%BOTTOM";
    if (column == 0 && row == 1)
        return L"%LEFT";
    if (column == 2 && row == 1)
        return L"%RIGHT";
    return {};
}

}

std::wstring CInformationContainerDrawer::TemplateKindOf(CBaseView& view)
{
    if (auto* cell = dynamic_cast<DPView*>(&view); cell != nullptr && cell->IsMammography())
        return Settings::kMammographyViewKind;
    return view.GetViewKindName();
}

void CInformationContainerDrawer::CreateChildrenFromTemplates()
{
    const std::wstring kind = TemplateKindOf(*m_view);
    for (int column = 0; column < kGridSize; ++column)
        for (int row = 0; row < kGridSize; ++row)
            if (column != 1 || row != 1)
                CreateChildrenOfCell(kind, column, row);
}

void CInformationContainerDrawer::CreateChildrenOfCell(const std::wstring& viewKind, int column, int row)
{
    const std::wstring line = Settings::GetDynamicTextLine(viewKind, column, row);
    const std::wstring_view cell = line;
    // One walk over the template, however many items it holds.
    std::size_t start = 0;
    while (start < cell.size()) {
        const std::size_t bar = cell.find(L'|', start);
        const std::size_t end = bar == std::wstring_view::npos ? cell.size() : bar;
        const std::wstring_view item = cell.substr(start, end - start);
        start = bar == std::wstring_view::npos ? cell.size() : bar + 1;

        const std::size_t colon = item.find(L':');
        const std::wstring_view typeText = item.substr(0, colon);
        std::wstring text(colon == std::wstring_view::npos ? std::wstring_view() : item.substr(colon + 1));
        const std::optional<int> type = LeadingTypeNumber(typeText);
        if (!type)
            continue;
        if (text == kPatientOrientation) {
            if (const std::wstring_view edge = EdgePlaceholder(column, row); !edge.empty())
                text = edge;
        }
        if (*type == static_cast<int>(InformationType::ImageIterator))
            continue;
        // A child the view refuses goes inside AddDrawer.
        if (std::unique_ptr<CInformationDrawer> child = CreateDrawer(*type, text))
            AddDrawer(std::move(child), column, row);
    }
}

}
