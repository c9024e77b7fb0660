#include "thumbnails/model/LessStudyBlocks.h"

#include "studies/ThumbnailStudyOrder.h"
#include "thumbnails/model/CThmbStudyInfo.h"

bool thumbnails::LessStudyBlocks(const CThmbStudyInfo* a, const CThmbStudyInfo* b)
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    // Held for the comparison: the order reads both studies' fields under their own locks.
    const CThmbStudyInfo::StudyPtr first = a->m_study;
    const CThmbStudyInfo::StudyPtr second = b->m_study;
    return ThumbnailStudyOrder::Less(first, second);
}
