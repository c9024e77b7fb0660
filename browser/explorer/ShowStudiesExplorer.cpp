#include "browser/explorer/ShowStudiesExplorer.h"

#include "browser/explorer/CStudiesExplorer.h"
#include "browser/explorer/LocalStudiesToCheck.h"

#include <atomic>
#include <memory>

namespace {

// Above -1 exactly while a call is under way; the explorer's modal loop dispatches messages, so
// a second call can come from inside the first.
std::atomic<std::int32_t> g_entries{-1};

// Leaves the count as the call found it, whichever way the call ends.
class EntryCount {
public:
    EntryCount() : m_value(++g_entries) {}
    ~EntryCount() { --g_entries; }
    EntryCount(const EntryCount&) = delete;
    EntryCount& operator=(const EntryCount&) = delete;
    bool IsFirst() const { return m_value <= 0; }

private:
    const std::int32_t m_value;
};

bool IsOpenCommand(INT_PTR result)
{
    return result == static_cast<INT_PTR>(CStudiesExplorer::kOpenStudyCommand) ||
           result == static_cast<INT_PTR>(CStudiesExplorer::kOpenWorklistStudyCommand) ||
           result == static_cast<INT_PTR>(CStudiesExplorer::kOpenReceivedSentStudyCommand);
}

}

namespace browser {

void ShowStudiesExplorer(CWnd* owner, std::int32_t initialPage, std::int32_t pageMask)
{
    ApplicationLocalStudies store;
    ShowStudiesExplorer(owner, initialPage, pageMask, store);
}

void ShowStudiesExplorer(CWnd* owner, std::int32_t initialPage, std::int32_t pageMask, LocalStudiesToCheck& store)
{
    const EntryCount entry;
    if (!entry.IsFirst() || !CheckLocalStudies(store))
        return;
    // The command is carried out once the window is gone but while the explorer, with the
    // search page and its chosen studies, still exists.
    const auto explorer = std::make_unique<CStudiesExplorer>(owner, initialPage, pageMask);
    const INT_PTR result = explorer->DoModal();
    if (IsOpenCommand(result))
        explorer->CarryOutCommand(static_cast<UINT>(result));
}

}
