// The layout store's lookups and its name lists: recent, favourite and other layouts, and the
// defaults the user deleted, kept in memory during the run and written as multi-string values of
// "Layouts".
#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/notify/NotificationCode.h"
#include "settings/LayoutStoreValues.h"
#include "workspace/segments/SegmentNotifications.h"

#include <algorithm>
#include <cstring>

namespace {

// Finds layouts by index, name or uid and keeps the lists that group them. The lists hold names
// rather than pointers, so an entry is resolved through FindByName when it is read and may lead to
// no layout. Pointers handed out still belong to m_layouts and end with the layout's removal.
// Stored lists are filtered against the loaded layouts, so m_layouts has to be filled before a
// list is loaded. The recent and favourite lists are read once and written only after that, while
// changes in between stay in memory.
void RemoveFirstListedName(std::vector<std::wstring>& list, const std::wstring& name)
{
    if (const auto found = std::find(list.begin(), list.end(), name); found != list.end())
        list.erase(found);
}

bool NameListHolds(const std::vector<std::wstring>& list, const std::wstring& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

}

// Use the full count for loops over GetAt, whose index runs over hidden layouts too.
std::int32_t CLayoutInfoManager::GetCount(bool all) const
{
    if (all)
        return static_cast<std::int32_t>(m_layouts.size());
    return static_cast<std::int32_t>(
        std::count_if(m_layouts.begin(), m_layouts.end(), [](const auto& layout) { return layout->hidden == 0; }));
}

::Layouts::LAYOUTINFO* CLayoutInfoManager::GetAt(std::int32_t index) const
{
    // An index out of range gives null. The pointer stays good while m_layouts grows, because the
    // vector moves only the owning pointers.
    if (index < 0 || static_cast<std::size_t>(index) >= m_layouts.size())
        return nullptr;
    return m_layouts[static_cast<std::size_t>(index)].get();
}

::Layouts::LAYOUTINFO* CLayoutInfoManager::FindByName(const std::wstring& name) const
{
    const auto found =
        std::find_if(m_layouts.begin(), m_layouts.end(), [&name](const auto& layout) { return layout->name == name; });
    return found != m_layouts.end() ? found->get() : nullptr;
}

::Layouts::LAYOUTINFO* CLayoutInfoManager::FindByUid(const char* uid) const
{
    // Comparing a string with a null pointer is undefined, so null is answered here.
    if (uid == nullptr)
        return nullptr;
    const auto found = std::find_if(m_layouts.begin(), m_layouts.end(),
                                    [uid](const auto& layout) { return layout->GetUidText() == uid; });
    return found != m_layouts.end() ? found->get() : nullptr;
}

// ImportLayouts asks this after removing the layout being replaced, so an imported layout with the
// same uid can keep it, and shortcuts bound to that uid still find their layout.
bool CLayoutInfoManager::IsUidFree(const std::string& uid) const
{
    return FindByUid(uid.c_str()) == nullptr;
}

// Null for a kind without a list of its own, kAllLists included, so callers have to test the
// result.
std::vector<std::wstring>* CLayoutInfoManager::ListOfKind(std::int32_t kind)
{
    switch (kind) {
    case kRecentList:
        return &m_recent;
    case kFavouriteList:
        return &m_favourites;
    case kOtherList:
        return &m_others;
    default:
        return nullptr;
    }
}

// Not const, because the first call may read the stored lists. Loading comes before counting, as
// LoadFavourites also takes names out of m_others.
std::int32_t CLayoutInfoManager::GetListCount(std::int32_t kind)
{
    LoadFavourites();
    LoadRecent();
    // A sum of entries, not of layouts: one that is both recent and favourite counts twice.
    if (kind == kAllLists)
        return static_cast<std::int32_t>(m_recent.size() + m_favourites.size() + m_others.size());
    const std::vector<std::wstring>* list = ListOfKind(kind);
    return list != nullptr ? static_cast<std::int32_t>(list->size()) : 0;
}

::Layouts::LAYOUTINFO* CLayoutInfoManager::GetListLayout(std::int32_t kind, std::int32_t index)
{
    const std::vector<std::wstring>* list = ListOfKind(kind);
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->size())
        return nullptr;
    // With A, B and C in the recent list, index 0 reads entry 3 - 1 - 0 = 2, which is C. The
    // result is null when no layout has the name any more.
    const auto position = static_cast<std::size_t>(index);
    // The recent list is kept oldest first and read newest first.
    return FindByName(kind == kRecentList ? (*list)[list->size() - 1 - position] : (*list)[position]);
}

bool CLayoutInfoManager::IsFavourite(const ::Layouts::LAYOUTINFO& layout) const
{
    return NameListHolds(m_favourites, layout.name);
}

void CLayoutInfoManager::AddRecent(const ::Layouts::LAYOUTINFO& layout)
{
    // Taking the name out first moves a layout used again to the newest end instead of listing it
    // twice.
    RemoveFirstListedName(m_recent, layout.name);
    m_recent.push_back(layout.name);
    // The front holds the oldest name, so that is the one to go.
    if (m_recent.size() > kRecentLimit)
        m_recent.erase(m_recent.begin());
    SendSegmentNotification(NotificationCode::LayoutListChanged);
}

// Does nothing for an unknown kind or a name already listed. The change is neither written nor
// notified here.
void CLayoutInfoManager::AddToList(std::int32_t kind, const ::Layouts::LAYOUTINFO& layout)
{
    if (std::vector<std::wstring>* list = ListOfKind(kind); list != nullptr && !NameListHolds(*list, layout.name))
        list->push_back(layout.name);
}

void CLayoutInfoManager::RemoveFromList(std::int32_t kind, const std::wstring& name)
{
    if (std::vector<std::wstring>* list = ListOfKind(kind))
        RemoveFirstListedName(*list, name);
}

void CLayoutInfoManager::RemoveLayoutFromList(std::int32_t kind, const ::Layouts::LAYOUTINFO& layout)
{
    RemoveFromList(kind, layout.name);
}

namespace {

// The names of a multi-string value of "Layouts", up to the length the value gives: a value that
// lost its final terminator still reads its names, and nothing past its length.
std::vector<std::wstring> ReadNameList(const wchar_t* valueName)
{
    std::vector<std::wstring> names;
    DWORD length = 0;
    // The first call passes no buffer and only asks for the length, in characters.
    if (!Settings::ReadLayoutsValue(nullptr, length, valueName) || length == 0)
        return names;
    // Zeroed, so that a read refused for a missing terminator leaves no stale characters; the
    // refusal still fills the characters the value holds.
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 2, L'\0');
    DWORD capacity = length + 2;
    Settings::ReadLayoutsValue(buffer.data(), capacity, valueName);
    std::wstring name;
    // For A, 0, B, 0, 0 the length is 5: the zeros at 1 and 3 complete A and B, and the one at 4
    // finds an empty name and ends the list.
    for (DWORD index = 0; index < length; ++index) {
        if (buffer[index] != L'\0') {
            name += buffer[index];
            continue;
        }
        // An empty string ends the list.
        if (name.empty())
            return names;
        names.push_back(std::move(name));
        // A string that was moved from has an unspecified content, so it is cleared before the
        // next name.
        name.clear();
    }
    // Reached with a name in hand when the last terminator is missing: A, 0, B still gives B.
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

}

void CLayoutInfoManager::LoadRecent()
{
    // A second read would throw away the changes made during the run.
    if (m_recentLoaded)
        return;
    m_recent.clear();
    for (std::wstring& name : ReadNameList(L"RecentLayouts")) {
        // Names whose layout is gone are dropped, and of duplicates the first stays, so the next
        // save writes a cleaned list.
        if (Exists(name) && !NameListHolds(m_recent, name))
            m_recent.push_back(std::move(name));
    }
    m_recentLoaded = true;
}

void CLayoutInfoManager::LoadFavourites()
{
    if (m_favouritesLoaded)
        return;
    m_favourites.clear();
    for (std::wstring& name : ReadNameList(L"FavouriteLayouts")) {
        if (!Exists(name) || NameListHolds(m_favourites, name))
            continue;
        // Keeps a layout from being both a favourite and an other one. It comes before the move
        // below, which empties the name.
        RemoveFirstListedName(m_others, name);
        m_favourites.push_back(std::move(name));
    }
    m_favouritesLoaded = true;
}

// Collects the visible layouts that are not favourites; recent ones are included. LoadFavourites
// has to run first, since IsFavourite sees only the list in memory. Running it again adds no
// duplicates.
void CLayoutInfoManager::BuildOtherList()
{
    for (const auto& layout : m_layouts) {
        if (layout->hidden == 0 && !IsFavourite(*layout) && !NameListHolds(m_others, layout->name))
            m_others.push_back(layout->name);
    }
}

// A deleted default is hidden, not removed: FindByName and GetAt still return it, but the visible
// count, BuildOtherList and the three lists leave it out.
void CLayoutInfoManager::LoadDeletedDefaults()
{
    m_deletedDefaults.clear();
    for (std::wstring& name : ReadNameList(L"DeletedDefaultLayouts")) {
        ::Layouts::LAYOUTINFO* layout = FindByName(name);
        // A name without a layout is forgotten and is missing from the next save.
        if (layout == nullptr)
            continue;
        layout->hidden = 1;
        RemoveFirstListedName(m_others, name);
        RemoveFirstListedName(m_favourites, name);
        RemoveFirstListedName(m_recent, name);
        if (!NameListHolds(m_deletedDefaults, name))
            m_deletedDefaults.push_back(std::move(name));
    }
}

void CLayoutInfoManager::WriteNameList(const std::vector<std::wstring>& names, const wchar_t* valueName)
{
    // Each name with its terminator, then the one that ends the list; an empty list is the
    // terminator alone.
    std::vector<wchar_t> joined;
    // The names A and BC become A, 0, B, C, 0, 0. Names must not be empty, because ReadNameList
    // takes an empty one for the end of the list.
    for (const std::wstring& name : names) {
        joined.insert(joined.end(), name.begin(), name.end());
        joined.push_back(L'\0');
    }
    joined.push_back(L'\0');
    Settings::WriteLayoutsValue(joined.data(), valueName);
}

void CLayoutInfoManager::SaveRecent() const
{
    // Before loading, m_recent does not hold the stored names, and writing it would wipe them.
    if (m_recentLoaded)
        WriteNameList(m_recent, L"RecentLayouts");
}

void CLayoutInfoManager::SaveFavourites() const
{
    if (m_favouritesLoaded)
        WriteNameList(m_favourites, L"FavouriteLayouts");
}

// No flag guards this list: what is in memory replaces the stored names, even when it is empty.
// After RestoreDefaults that is what keeps the defaults from being hidden again.
void CLayoutInfoManager::SaveDeletedDefaults() const
{
    WriteNameList(m_deletedDefaults, L"DeletedDefaultLayouts");
}
