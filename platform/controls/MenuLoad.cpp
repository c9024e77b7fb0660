// Menus built from the templates packs hold. A template is outside input: it is read whole into
// a plain description first, and menus are made only from a template that reads cleanly.
#include "platform/controls/MenuFunctions.h"

#include "platform/base/LastError.h"
#include "platform/controls/MenuStore.h"
#include "platform/resources/ResourceModule.h"

#include <cstring>
#include <span>

namespace {

// Menus nest a few levels; a template nesting deeper is taken as broken.
constexpr int kMaxNesting = 16;

struct TemplateItem {
    UINT flags = 0;
    UINT id = 0;
    std::wstring text;
    std::vector<TemplateItem> children;
};

class MenuTemplateReader {
public:
    explicit MenuTemplateReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    bool ReadLevel(std::vector<TemplateItem>& items, int depth)
    {
        if (depth > kMaxNesting)
            return false;
        for (;;) {
            TemplateItem item;
            std::uint32_t length = 0;
            if (!Read(item.flags) || !Read(item.id) || !Read(length))
                return false;
            // The text and its terminating 0 must fit in what is left.
            if (length >= (m_bytes.size() - m_offset) / 4)
                return false;
            item.text.reserve(length);
            for (std::uint32_t index = 0; index <= length; ++index) {
                std::uint32_t unit = 0;
                Read(unit);
                if (index == length ? unit != 0 : (unit == 0 || unit > 0x10FFFF))
                    return false;
                if (index < length)
                    item.text.push_back(static_cast<wchar_t>(unit));
            }
            const bool last = (item.flags & MF_END) != 0;
            if ((item.flags & MF_POPUP) != 0 && !ReadLevel(item.children, depth + 1))
                return false;
            items.push_back(std::move(item));
            if (last)
                return true;
        }
    }

private:
    bool Read(std::uint32_t& value)
    {
        if (m_bytes.size() - m_offset < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof value);
        m_offset += sizeof value;
        return true;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_offset = 0;
};

void BuildFromTemplate(platform::MenuStore& store, HMENU menu, const std::vector<TemplateItem>& items)
{
    platform::MenuRecord* record = store.Find(menu);
    for (const TemplateItem& item : items) {
        platform::MenuItemRecord built;
        built.flags = item.flags & (MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED |
                                    MF_MENUBREAK | MF_MENUBARBREAK | MF_HELP);
        built.id = item.id;
        built.text = item.text;
        if ((item.flags & MF_POPUP) != 0) {
            built.subMenu = store.Create(true);
            BuildFromTemplate(store, built.subMenu, item.children);
            record = store.Find(menu);   // creating may have moved the records
        }
        record->items.push_back(std::move(built));
    }
}

}

HMENU LoadMenuIndirectW(const void* bytes, DWORD size)
{
    if (bytes == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    std::vector<TemplateItem> items;
    MenuTemplateReader reader({static_cast<const std::uint8_t*>(bytes), size});
    if (!reader.ReadLevel(items, 0)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    auto& store = platform::MenuStore::Instance();
    std::lock_guard guard(store.Lock());
    const HMENU menu = store.Create(false);
    BuildFromTemplate(store, menu, items);
    return menu;
}

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name)
{
    if (name == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Through the look-up every resource takes, so that the filters of higher folders see it.
    const HRSRC found = FindResourceW(module, name, RT_MENU);
    if (found == nullptr)
        return nullptr;
    const HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = LockResource(loaded);
    const DWORD size = SizeofResource(module, found);
    if (bytes == nullptr) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return LoadMenuIndirectW(bytes, size);
}
