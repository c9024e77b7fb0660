#include "workspace/pickers/PreviewEntryText.h"

#include "ui/menus/MenuButtonClassRegistry.h"
#include "ui/menus/MenuPayloadTable.h"
#include "workspace/layouts/Layouts.h"
#include "workspace/pickers/CHPPreviewMenuButton.h"
#include "workspace/pickers/CLayoutPreviewMenuButton.h"

#include <limits>
#include <mutex>
#include <utility>

namespace pickers {

namespace {

// Reads decimal digits at `at` into `value`, advancing `at`; false without a digit or when the
// value passes `most`.
bool ReadEntryDecimal(std::wstring_view text, std::size_t& at, std::uint64_t most, std::uint64_t& value)
{
    value = 0;
    const std::size_t start = at;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - L'0');
        if (value > most)
            return false;
    }
    return at > start;
}

void RegisterPreviewMenuButtonsOnce()
{
    static std::once_flag registered;
    std::call_once(registered, &RegisterPreviewMenuButtons);
}

std::wstring JoinEntryText(std::wstring_view name, std::wstring_view marker, menus::MenuPayloadNumber number)
{
    RegisterPreviewMenuButtonsOnce();
    std::wstring text{name};
    text += marker;
    text += L'#';
    text += std::to_wstring(number);
    return text;
}

}

void RegisterPreviewMenuButtons()
{
    RegisterMenuButtonClass(kLayoutPreviewMarker, &CLayoutPreviewMenuButton::kRuntimeClass);
    RegisterMenuButtonClass(kHPPreviewMarker, &CHPPreviewMenuButton::kRuntimeClass);
}

CountedLayout::CountedLayout(std::unique_ptr<Layouts::LAYOUTINFO> layout) : m_layout(std::move(layout)) {}

CountedLayout::~CountedLayout() = default;

std::wstring FormatLayoutPreviewEntryText(std::wstring_view name, const Layouts::LAYOUTINFO& layout,
                                          PreviewEntryUse use)
{
    utility::intrusive_ptr<CountedLayout> copy{new CountedLayout(layout.Clone())};
    std::wstring text =
        JoinEntryText(name, kLayoutPreviewMarker,
                      menus::MenuPayloadTable::AddCounted(menus::MenuPayloadKind::LayoutPreview, std::move(copy)));
    if (use == PreviewEntryUse::ShowOnly)
        text += L" 0";
    return text;
}

std::wstring FormatHPPreviewEntryText(std::wstring_view name, CHangingProtocol* protocol)
{
    return JoinEntryText(name, kHPPreviewMarker,
                         menus::MenuPayloadTable::AddPointer(menus::MenuPayloadKind::HangingProtocol, protocol));
}

PreviewEntryText ReadPreviewEntryText(std::wstring_view text, std::wstring_view marker)
{
    const std::size_t at = marker.empty() ? std::wstring_view::npos : text.rfind(marker);
    if (at == std::wstring_view::npos)
        return {std::wstring{text}, std::nullopt, true};
    PreviewEntryText entry{std::wstring{text.substr(0, at)}, std::nullopt, true};
    const std::wstring_view argument = text.substr(at + marker.size());
    // The separator: any one character, as the builders' "#".
    std::size_t position = 1;
    std::uint64_t number = 0;
    if (argument.empty() || !ReadEntryDecimal(argument, position, std::numeric_limits<std::uint32_t>::max(), number))
        return entry;
    if (position < argument.size()) {
        if (argument[position] != L' ')
            return entry;
        ++position;
        const bool negative = position < argument.size() && argument[position] == L'-';
        if (negative)
            ++position;
        std::uint64_t flag = 0;
        constexpr auto kMostFlag = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
        if (!ReadEntryDecimal(argument, position, kMostFlag, flag) || position != argument.size() ||
            (!negative && flag == kMostFlag))
            return entry;
        entry.choosable = flag != 0;
    }
    entry.number = static_cast<std::uint32_t>(number);
    return entry;
}

utility::intrusive_ptr<CountedLayout> FindPreviewLayout(std::optional<std::uint32_t> number)
{
    if (!number)
        return nullptr;
    return menus::MenuPayloadTable::FindCounted<CountedLayout>(menus::MenuPayloadKind::LayoutPreview, *number);
}

CHangingProtocol* FindPreviewProtocol(std::optional<std::uint32_t> number)
{
    if (!number)
        return nullptr;
    return static_cast<CHangingProtocol*>(
        menus::MenuPayloadTable::FindPointer(menus::MenuPayloadKind::HangingProtocol, *number));
}

}
