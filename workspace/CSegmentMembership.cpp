// A segment's own side of a synchronisation: joining, leaving, handing over and taking over a
// group, and what other code asks about the segment's place in one.
#include "workspace/CSegment.h"

#include "workspace/CSegmentSyncGroup.h"

bool CSegment::LinkSecondary(std::int32_t, CSegment*)
{
    return false;
}

void CSegment::StopSynchronisation(bool) {}
void CSegment::RemoveSecondary(CSegment*, bool) {}
void CSegment::RemoveSecondariesOfType(std::int32_t) {}
void CSegment::MarkUnsynced() {}

bool CSegment::BecomePrimary(PackedPosition, PackedPosition)
{
    return false;
}

bool CSegment::BecomePrimaryFromView(const ISegmentView*)
{
    return true;
}

bool CSegment::Resynchronise(PackedPosition, PackedPosition)
{
    return false;
}

void CSegment::CopyPaneGridsFromPrimary() {}
void CSegment::Unlink() {}
void CSegment::SetPaneGrid(std::int32_t, std::int32_t, std::int32_t) {}

CSegment::ImagePtr CSegment::FindMatchingImage(const ImagePtr&, std::vector<ImagePtr>*) const
{
    return nullptr;
}

bool CSegment::IsPrimaryOf(const CSegment* segment) const
{
    return m_syncGroup && segment && m_syncGroup->FindLink(segment) != m_syncGroup->End();
}

std::int32_t CSegment::GetSyncType() const
{
    return 0;
}

std::vector<CSegment*> CSegment::GetSecondaries() const
{
    return {};
}
