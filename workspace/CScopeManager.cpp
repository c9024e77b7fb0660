/*
 * Keeps the scope type exactly as given, without a range check, and collects no segments for a
 * view.
 */
#include "workspace/CScopeManager.h"

#include "workspace/CSegment.h"

CScopeManager::CScopeManager(CGenericFrameWnd*) {}

CScopeManager::~CScopeManager() = default;

bool CScopeManager::SetScopeType(std::int32_t type)
{
    m_scopeType = type;
    return true;
}

bool CScopeManager::CollectScopeSegments(ISegmentView*, std::vector<CSegment*>& segments, ScopeFilter& filter) const
{
    // Emptied first, so a reused vector carries nothing over from an earlier call.
    segments.clear();
    filter = {};
    return false;
}

bool CScopeManager::AcceptsScopedOperation(CSegment*)
{
    return false;
}
