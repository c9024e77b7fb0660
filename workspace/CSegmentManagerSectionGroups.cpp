// Update-group numbers of the section-view segments of a working area, and the section view
// that computes with a given section.
#include "workspace/CSegmentManager.h"

void CSegmentManager::NumberSectionViewGroups(const ISegmentWorkingArea*, bool) {}

ISegmentView* CSegmentManager::FindSectionViewOfSection(const CSection*) const
{
    return nullptr;
}
