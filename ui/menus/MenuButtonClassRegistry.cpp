#include "ui/menus/MenuButtonClassRegistry.h"

#include "ui/menus/CQuenryCustomMenuButton.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The registered markers in the order they were first registered: a look-up answers the first
// marker found in a text, so the order must not depend on hashing. Few markers exist (about a
// dozen), so a linear list is also the fastest form.
class MenuButtonClassTable {
public:
    void Set(std::wstring_view marker, const CRuntimeClass* runtimeClass)
    {
        const std::lock_guard lock(m_lock);
        for (auto& [known, knownClass] : m_entries) {
            if (known == marker) {
                knownClass = runtimeClass;
                return;
            }
        }
        m_entries.emplace_back(std::wstring(marker), runtimeClass);
    }

    const CRuntimeClass* Find(std::wstring_view text) const
    {
        const std::lock_guard lock(m_lock);
        for (const auto& [marker, runtimeClass] : m_entries) {
            if (text.find(marker) != std::wstring_view::npos)
                return runtimeClass;
        }
        return nullptr;
    }

private:
    mutable std::mutex m_lock; // Guards m_entries; entries are only added or replaced.
    std::vector<std::pair<std::wstring, const CRuntimeClass*>> m_entries;
};

MenuButtonClassTable& Table()
{
    static MenuButtonClassTable table;
    return table;
}

} // namespace

void RegisterMenuButtonClass(std::wstring_view marker, const CRuntimeClass* runtimeClass)
{
    // An empty marker would occur in every text and turn every menu item into this class.
    if (marker.empty() || runtimeClass == nullptr ||
        !runtimeClass->IsDerivedFrom(&CQuenryCustomMenuButton::kRuntimeClass))
        return;
    Table().Set(marker, runtimeClass);
}

const CRuntimeClass* FindMenuButtonClass(std::wstring_view text)
{
    return Table().Find(text);
}
