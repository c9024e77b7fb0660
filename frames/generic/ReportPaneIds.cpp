#include "frames/generic/ReportPaneIds.h"

namespace frames {

int ReportPaneIds::Allocate()
{
    const std::lock_guard hold(m_lock);
    for (int candidate = kFirst; candidate <= kLast; ++candidate) {
        if (m_inUse.insert(candidate).second)
            return candidate;
    }
    return -1;
}

void ReportPaneIds::Release(int id)
{
    const std::lock_guard hold(m_lock);
    m_inUse.erase(id);
}

ReportPaneIds& ReportPaneIds::Instance()
{
    static ReportPaneIds ids;
    return ids;
}

int AllocateReportPaneId()
{
    return ReportPaneIds::Instance().Allocate();
}

void ReleaseReportPaneId(int id)
{
    ReportPaneIds::Instance().Release(id);
}

}
