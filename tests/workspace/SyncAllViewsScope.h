#pragma once
// "SyncAllViews" set for one test (or one case of a table) and put back to what it was after.
#include "settings/BehaviourSettings.h"

namespace workspacetest {

class SyncAllViewsScope {
public:
    explicit SyncAllViewsScope(bool value) : m_previous(Settings::GetSyncAllViews())
    {
        Settings::SetSyncAllViews(value);
    }
    SyncAllViewsScope(const SyncAllViewsScope&) = delete;
    SyncAllViewsScope& operator=(const SyncAllViewsScope&) = delete;
    ~SyncAllViewsScope() { Settings::SetSyncAllViews(m_previous); }

private:
    bool m_previous;
};

}
