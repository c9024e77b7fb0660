#pragma once
// The menu texts of the layout and hanging-protocol preview entries: the shown name, the marker,
// one separator ("#"), the number of the entry's object in the calling thread's menu-payload
// table and, for entries that only show a layout, " 0". The object itself never travels in the
// text: names come from users and from imported layout files, so whatever they hold can at most
// make an entry without a layout.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CHangingProtocol;
namespace Layouts {
struct LAYOUTINFO;
}

namespace pickers {

inline constexpr std::wstring_view kLayoutPreviewMarker = L"# LAYOUT PREVIEW #";
inline constexpr std::wstring_view kHPPreviewMarker = L"# HP PREVIEW #";

// What choosing a layout entry does.
enum class PreviewEntryUse { Choose, ShowOnly };

// The layout copy the payload table keeps for a layout entry's text until the menu's chain
// closes; the entry made from the text clones it again.
class CountedLayout final : public counted_base<CountedLayout> {
public:
    explicit CountedLayout(std::unique_ptr<Layouts::LAYOUTINFO> layout);
    ~CountedLayout();

    const Layouts::LAYOUTINFO* Get() const { return m_layout.get(); }

private:
    std::unique_ptr<Layouts::LAYOUTINFO> m_layout;
};

// Registers CLayoutPreviewMenuButton and CHPPreviewMenuButton under their markers (every call
// leaves the same registry). The two format functions below call it first.
void RegisterPreviewMenuButtons();

// The text of a layout entry: a copy of `layout` goes into the calling thread's payload table.
// Write it right before the menu that shows it is built.
std::wstring FormatLayoutPreviewEntryText(std::wstring_view name, const Layouts::LAYOUTINFO& layout,
                                          PreviewEntryUse use);
// The text of a protocol entry; `protocol` is not owned and must outlive the menu.
std::wstring FormatHPPreviewEntryText(std::wstring_view name, CHangingProtocol* protocol);

struct PreviewEntryText {
    std::wstring name;                   // what stands before the marker: the name shown
    std::optional<std::uint32_t> number; // none: no marker, or what follows it is malformed
    bool choosable = true;               // false for the " 0" form
};

// Reads the text after the last `marker`: one separator character, a decimal number of at most
// 32 bits, then the end or a blank and a decimal flag (0: show only) ending the text. Anything
// else after the marker gives no number.
PreviewEntryText ReadPreviewEntryText(std::wstring_view text, std::wstring_view marker);

// The objects of the numbers, looked up for their own kind only: null for a number that is
// missing, was never issued, is of another kind or belongs to a closed menu.
utility::intrusive_ptr<CountedLayout> FindPreviewLayout(std::optional<std::uint32_t> number);
CHangingProtocol* FindPreviewProtocol(std::optional<std::uint32_t> number);
}
