#include "views/render/DirectDrawMonitorList.h"

#include "platform/resources/ResourceModule.h"

DirectDrawMonitor::DirectDrawMonitor(HMONITOR monitor, const CRect& monitorRect)
    : m_monitor(monitor), m_monitorRect(monitorRect)
{
}

utility::intrusive_ptr<DirectDrawMonitor> DirectDrawMonitor::Create(HMONITOR, const RECT*)
{
    // A record needs a DirectDraw object with a primary and an off-screen surface, and this layer
    // declares no DirectDraw interface to make them with.
    return nullptr;
}

DirectDrawMonitorList& DirectDrawMonitorList::Instance()
{
    static DirectDrawMonitorList list;
    return list;
}

void DirectDrawMonitorList::Clear()
{
    std::list<utility::intrusive_ptr<DirectDrawMonitor>> dropped;
    {
        std::lock_guard lock(m_lock);
        dropped.swap(m_monitors);
    }
    // Released outside the lock: a record's last release frees its display objects.
}

bool DirectDrawMonitorList::Enumerate()
{
    Clear();
    HMODULE library = ::LoadLibraryW(L"ddraw.dll");
    if (library == nullptr)
        return false;
    // A module of that name could only be one that some part of the program registered; its
    // drivers could not be made into records (see DirectDrawMonitor::Create), so the enumeration
    // counts as failed and the draws keep to the memory DC.
    ::FreeLibrary(library);
    return false;
}

bool DirectDrawMonitorList::IsEnumerated()
{
    std::lock_guard lock(m_lock);
    return m_enumerated;
}

utility::intrusive_ptr<DirectDrawMonitor> DirectDrawMonitorList::Acquire(const RECT& screenRect)
{
    std::lock_guard lock(m_lock);
    const CRect wanted(screenRect);
    for (auto found = m_monitors.begin(); found != m_monitors.end(); ++found) {
        CRect inside;
        if (!inside.IntersectRect(&(*found)->GetMonitorRect(), &wanted) || inside != wanted)
            continue;
        utility::intrusive_ptr<DirectDrawMonitor> record = *found;
        m_monitors.splice(m_monitors.end(), m_monitors, found);
        if (auto sized = DirectDrawMonitor::Create(record->GetMonitor(), &screenRect))
            return sized;
        return record;
    }
    return nullptr;
}

std::size_t DirectDrawMonitorList::GetCount()
{
    std::lock_guard lock(m_lock);
    return m_monitors.size();
}

bool RefreshDirectDrawMonitors()
{
    return DirectDrawMonitorList::Instance().Enumerate();
}
