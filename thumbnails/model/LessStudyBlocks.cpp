#include "thumbnails/model/LessStudyBlocks.h"

#include "studies/ThumbnailStudyOrder.h"
#include "thumbnails/model/CThmbStudyInfo.h"

#include <functional>

bool thumbnails::LessStudyBlocks(const CThmbStudyInfo* a, const CThmbStudyInfo* b)
{
    if (a == b)
        return false;
    // Held for the comparison: the order reads both studies' fields under their own locks.
    const CThmbStudyInfo::StudyPtr first = a != nullptr ? a->m_study : nullptr;
    const CThmbStudyInfo::StudyPtr second = b != nullptr ? b->m_study : nullptr;
    if (first != nullptr && second != nullptr)
        return ThumbnailStudyOrder::Less(first, second);
    if (first != nullptr || second != nullptr)
        return first != nullptr;
    return std::less<const CThmbStudyInfo*>()(a, b);
}
