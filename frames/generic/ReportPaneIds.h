#pragma once
// The control identifiers of the report edit panes, shared by the frames of every interface
// thread: 39000 to 39020, the lowest free one first. A pane keeps its identifier until its frame
// closes it; at most 21 report panes are open in the process at once.
#include "platform/base/Types.h"

#include <mutex>
#include <set>

namespace frames {

class ReportPaneIds {
public:
    static constexpr int kFirst = 39000;
    static constexpr int kLast = 39020;

    // The lowest free identifier, marked in use; -1 when every one is in use.
    [[nodiscard]] int Allocate();
    // Gives an identifier back; one not in use (or outside the range) changes nothing.
    void Release(int id);

    // The identifiers of the process.
    static ReportPaneIds& Instance();

private:
    std::mutex m_lock; // guards m_inUse
    std::set<int> m_inUse;
};

// The process's identifiers: the lowest free one, marked in use, or -1; and its release.
[[nodiscard]] int AllocateReportPaneId();
void ReleaseReportPaneId(int id);

}
