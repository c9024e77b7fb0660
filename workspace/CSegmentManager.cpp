// The segment manager's list: creation, registration, replacement, look-ups, clearing, the
// broadcasts, the predicates and the update-group guard.
#include "workspace/CSegmentManager.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/CSegment.h"

// The guard stores the address of the caller's multiset, not a copy, so the set has to outlive the
// guard. Construction records the group number and that address and leaves the set's content as it
// was.
CSegmentManager::CLockUpdateGroup::CLockUpdateGroup(std::uint32_t group, std::multiset<std::uint32_t>& lockedGroups)
    : m_group(group), m_lockedGroups(&lockedGroups)
{
}

CSegmentManager::CLockUpdateGroup::~CLockUpdateGroup() = default;

CSegmentManager::CSegmentManager() = default;

// The manager owns its segments through raw pointers, so a pointer to one of them kept elsewhere
// dangles once this destructor has run.
CSegmentManager::~CSegmentManager()
{
    // The list keeps its entries until the loop has ended. Code reached from a segment's
    // destructor must therefore not add or remove entries, which could invalidate the loop's
    // iterator, nor follow an entry, which may already be deleted. A null entry does no harm,
    // since delete ignores it.
    for (CSegment* segment : m_segments)
        delete segment;
    m_segments.clear();
}

CSegment* CSegmentManager::CreateSegment(std::int32_t)
{
    return nullptr;
}

std::int32_t CSegmentManager::GetDefaultSegmentKind()
{
    // CSegment_Image::GetSegmentType returns 0 too, so the default kind is the 2D image segment.
    return 0;
}

CSegment* CSegmentManager::CreateSegmentForPane(std::int32_t, ISegmentPane*)
{
    return nullptr;
}

void CSegmentManager::AddSegment(CSegment*) {}

void CSegmentManager::AssignPanes(CSegment*, const std::vector<ISegmentPane*>&) {}

bool CSegmentManager::ReplaceSegment(CSegment*, CSegment*)
{
    return false;
}

CSegment* CSegmentManager::ConvertToDefaultKind(CSegment*)
{
    return nullptr;
}

void CSegmentManager::RebuildSegment(CSegment*) {}

// A miss is reported as m_segments.end(), here and in the two look-ups below, so callers must
// compare with the end of the list before they dereference the result.
CSegmentManager::SegmentList::iterator CSegmentManager::FindSegmentOfView(const ISegmentView*)
{
    return m_segments.end();
}

CSegmentManager::SegmentList::iterator CSegmentManager::FindSegmentOfPane(const ISegmentPane*)
{
    return m_segments.end();
}

CSegmentManager::SegmentList::iterator CSegmentManager::FindSegment(const CSegment*)
{
    return m_segments.end();
}

std::int32_t CSegmentManager::GetSegmentIndexOfPane(const ISegmentPane*)
{
    // List indexes start at 0, so -1 cannot be mistaken for one; callers must test for it before
    // indexing.
    return -1;
}

// On false neither output has been written, so a caller must test the result before it reads the
// two numbers.
bool CSegmentManager::GetPaneLocation(const ISegmentPane*, std::int32_t*, std::int32_t*)
{
    return false;
}

CSegment* CSegmentManager::GetActiveSegment() const
{
    return nullptr;
}

CSegment* CSegmentManager::FindSynchronisedSegment(std::int32_t) const
{
    return nullptr;
}

bool CSegmentManager::ClearSegmentAt(SegmentList::iterator)
{
    return false;
}

bool CSegmentManager::ClearSegment(CSegment*)
{
    return false;
}

bool CSegmentManager::ClearView(ISegmentView*)
{
    return false;
}

void CSegmentManager::OnImageRemoved(const ImagePtr&) {}

void CSegmentManager::OnStudyClosing(const std::string&) {}

void CSegmentManager::OnViewDestroyed(ISegmentView*) {}

void CSegmentManager::GoToSelectedPointInAll() {}

void CSegmentManager::RebuildSegmentsOfStudy(const std::string&) {}

void CSegmentManager::RefreshSegmentsShowingSeries(const odm::Series*) {}

void CSegmentManager::ScrollActiveSegment(std::uint32_t, std::uint32_t, std::uint32_t) {}

void CSegmentManager::SetDisplayMode(ISegmentView*, std::int32_t) {}

void CSegmentManager::SetDisplayModeOfAll(std::int32_t) {}

bool CSegmentManager::HasSynchronisedSegments() const
{
    return false;
}

bool CSegmentManager::HasSeveralSegmentsWithPanes() const
{
    return false;
}

bool CSegmentManager::CanSynchronisePanes() const
{
    return false;
}

bool CSegmentManager::HasMultiPaneSegment() const
{
    return false;
}

void CSegmentManager::JoinRunningSynchronisation(CSegment*) {}

void CSegmentManager::UpdateGroup(CSegment*) {}

void CSegmentManager::UpdateReferenceLines(CSegment*) {}

bool CSegmentManager::PinView(ISegmentView*, std::int32_t, bool, std::int32_t)
{
    return false;
}

ISegmentView* CSegmentManager::FindQuantitativeAnalysisView(const CSegment*) const
{
    return nullptr;
}

void CSegmentManager::SetQuantitativeAnalysisView(ISegmentView*, CSegment*) {}

void CSegmentManager::RefreshQuantitativeAnalysisView(CSegment*) {}
