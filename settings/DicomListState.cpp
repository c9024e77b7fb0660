/*
 * Reads and writes the sort column of a list through a map keyed by the UTF-8 list name, which is
 * widened just for the section path. Both functions hold the settings lock across map and store,
 * so a reader cannot cache an old stored column over one that is being set.
 */
#include "settings/DicomListState.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"

#include "platform/base/Utf8.h"

#include <map>
#include <mutex>

namespace Settings {
namespace {

// Touched only under the settings lock.
std::map<std::string, int>& TheSortColumns()
{
    static auto* columns = new std::map<std::string, int>; // Lives until the process ends.
    return *columns;
}

const CacheResetStep g_forgetSortColumns{[] { TheSortColumns().clear(); }};

std::wstring ListSection(const std::string& listName)
{
    return L"DICOM\\" + platform::Utf8ToWide(listName);
}

}

int GetDicomListSortColumn(const std::string& listName)
{
    std::lock_guard lock(GetSettingsLock());
    auto& columns = TheSortColumns();
    const auto found = columns.find(listName);
    if (found != columns.end() && found->second != -1)
        return found->second;
    const int column = static_cast<int>(Profile::ReadInt(ListSection(listName).c_str(), L"SortColumn", -5));
    // The default -5 is cached too, so a list without a stored column is not read again on each
    // call.
    columns[listName] = column;
    return column;
}

void SetDicomListSortColumn(const std::string& listName, int column)
{
    std::lock_guard lock(GetSettingsLock());
    TheSortColumns()[listName] = column;
    Profile::WriteInt(ListSection(listName).c_str(), L"SortColumn", column);
}

}
