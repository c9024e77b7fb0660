#include "ui/menus/MenuPayloadTable.h"

#include "core/events/ThreadLocal.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace menus {

namespace {

struct PayloadEntry {
    MenuPayloadKind kind;
    void* pointer;
    std::shared_ptr<void> counted;
    const std::type_info* countedType;
    const void* readInChain = nullptr; // the first popup of the open chain that read it last
};

struct PayloadTable {
    PayloadTable() = default;
    PayloadTable(const PayloadTable&) = delete;
    PayloadTable& operator=(const PayloadTable&) = delete;
    // A counted object's destructor may register or look up entries again: the entries leave
    // the table before any of them is released.
    ~PayloadTable() { auto leaving = std::move(entries); }

    MenuPayloadNumber next = 1;
    std::unordered_map<MenuPayloadNumber, PayloadEntry> entries;
    // The open chains' first popups (compared only) with the first number issued after each
    // opened.
    std::vector<std::pair<const void*, MenuPayloadNumber>> openChains;
};

threadlocal::ThreadLocal<PayloadTable> t_payloads;

// Made for the thread even before its first entry: the entries its open chain goes on to read
// must go with that chain.
void NotePayloadChainOpened(CMFCPopupMenu* first)
{
    PayloadTable& table = t_payloads.Get();
    std::erase_if(table.openChains, [first](const auto& chain) { return chain.first == first; });
    table.openChains.emplace_back(first, table.next);
}

// A chain reads its entries while its popups fill, up to the last sub-popup it opens: what it read
// stays until it closes.
void NoteRead(const PayloadTable& table, PayloadEntry& entry)
{
    if (!table.openChains.empty())
        entry.readInChain = table.openChains.back().first;
}

// The closing chain's entries are those issued before it opened and those it read (the texts of
// a popup that fills itself, of a sub-menu built as it opens). An entry issued while it was open
// and not read in it stays: it may be a text of the menu about to replace it (a neighbouring
// drop-down whose texts were written before this chain closed). A chain not seen opening (it
// opened before the first entry of the process) takes every entry.
void DropPayloadsOfClosedChain(CMFCPopupMenu* first)
{
    PayloadTable* table = t_payloads.GetIfMade();
    if (table == nullptr)
        return;
    MenuPayloadNumber end = table->next;
    const auto opened = std::find_if(table->openChains.begin(), table->openChains.end(),
                                     [first](const auto& chain) { return chain.first == first; });
    if (opened != table->openChains.end()) {
        end = opened->second;
        table->openChains.erase(opened);
    }
    // Released outside the table, which a releasing destructor may reach again.
    std::vector<PayloadEntry> leaving;
    for (auto entry = table->entries.begin(); entry != table->entries.end();) {
        if (entry->first < end || entry->second.readInChain == first) {
            leaving.push_back(std::move(entry->second));
            entry = table->entries.erase(entry);
        } else {
            ++entry;
        }
    }
}

}

MenuPayloadNumber MenuPayloadTable::AddPointer(MenuPayloadKind kind, void* object)
{
    return AddEntry(kind, object, nullptr, nullptr);
}

MenuPayloadNumber MenuPayloadTable::AddEntry(MenuPayloadKind kind, void* pointer, std::shared_ptr<void> counted,
                                             const std::type_info* countedType)
{
    // Popup chains run on any interface thread; the handler acts on the thread that closes one.
    static std::once_flag chainWatch;
    std::call_once(chainWatch,
                   [] { CMFCPopupMenu::SetChainHandlers(&NotePayloadChainOpened, &DropPayloadsOfClosedChain); });
    PayloadTable& table = t_payloads.Get();
    const MenuPayloadNumber number = table.next++;
    table.entries.emplace(number, PayloadEntry{kind, pointer, std::move(counted), countedType});
    return number;
}

void* MenuPayloadTable::FindPointer(MenuPayloadKind kind, MenuPayloadNumber number)
{
    PayloadTable* table = t_payloads.GetIfMade();
    if (table == nullptr)
        return nullptr;
    const auto found = table->entries.find(number);
    if (found == table->entries.end() || found->second.kind != kind || found->second.countedType != nullptr)
        return nullptr;
    NoteRead(*table, found->second);
    return found->second.pointer;
}

std::shared_ptr<void> MenuPayloadTable::FindHolder(MenuPayloadKind kind, MenuPayloadNumber number,
                                                   const std::type_info& countedType)
{
    PayloadTable* table = t_payloads.GetIfMade();
    if (table == nullptr)
        return nullptr;
    const auto found = table->entries.find(number);
    if (found == table->entries.end() || found->second.kind != kind || found->second.countedType == nullptr ||
        *found->second.countedType != countedType)
        return nullptr;
    NoteRead(*table, found->second);
    return found->second.counted;
}

void MenuPayloadTable::DropAll()
{
    PayloadTable* table = t_payloads.GetIfMade();
    if (table == nullptr)
        return;
    // Released outside the table, which a releasing destructor may reach again.
    auto leaving = std::move(table->entries);
    table->entries.clear();
}

std::size_t MenuPayloadTable::Count()
{
    const PayloadTable* table = t_payloads.GetIfMade();
    return table != nullptr ? table->entries.size() : 0;
}

std::optional<MenuPayloadNumber> MenuPayloadTable::ParseNumber(std::wstring_view text)
{
    constexpr MenuPayloadNumber kMost = std::numeric_limits<MenuPayloadNumber>::max();
    MenuPayloadNumber number = 0;
    std::size_t digits = 0;
    for (; digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9'; ++digits) {
        const auto digit = static_cast<MenuPayloadNumber>(text[digits] - L'0');
        if (number > (kMost - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    if (digits == 0 || (digits < text.size() && text[digits] != L':'))
        return std::nullopt;
    return number;
}

}
