/*
 * Keeps a process-wide table from sub-dialog identifier to maker, behind three free functions.
 * Registration first checks the identifier against the identifier table, then stores the maker;
 * look-up and removal go straight to the table. One mutex guards each access to the map.
 */
#include "toolspanel/panel/SubDialogMakers.h"

#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/SubDialogIdentifiers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace toolspanel {

namespace {

class MakerTable {
public:
    bool Add(int identifier, SubDialogMaker maker)
    {
        std::lock_guard guard(m_lock);
        m_makers[identifier] = std::move(maker);
        return true;
    }
    // Hands out a copy, so the caller runs the maker after the lock is released, and a maker
    // removed meanwhile stays usable for that caller.
    SubDialogMaker Find(int identifier)
    {
        std::lock_guard guard(m_lock);
        const auto found = m_makers.find(identifier);
        return found != m_makers.end() ? found->second : SubDialogMaker{};
    }
    void Remove(int identifier)
    {
        std::lock_guard guard(m_lock);
        // Erasing an identifier that has no maker does nothing.
        m_makers.erase(identifier);
    }

private:
    std::mutex m_lock; // Guards m_makers.
    std::map<int, SubDialogMaker> m_makers;
};

MakerTable& Makers()
{
    // Never destroyed: sub-dialogs may be made and makers dropped while the statics go.
    static auto* table = new MakerTable;
    return *table;
}

bool NamesASubDialog(int identifier)
{
    const auto rows = GetSubDialogIdentifiers();
    return std::any_of(rows.begin(), rows.end(), [identifier](const SubDialogIdentifierRow& row) {
        // A row with a negative page is a name without a page and does not count.
        return row.identifier == identifier && row.page >= 0;
    });
}

}

bool RegisterSubDialogMaker(int identifier, SubDialogMaker maker)
{
    if (!maker || !NamesASubDialog(identifier))
        return false;
    return Makers().Add(identifier, std::move(maker));
}

SubDialogMaker FindSubDialogMaker(int identifier)
{
    return Makers().Find(identifier);
}

void UnregisterSubDialogMaker(int identifier)
{
    Makers().Remove(identifier);
}

}
