#include "presentation/states/PresentationStateKey.h"

std::strong_ordering operator<=>(const PresentationStateKey& a, const PresentationStateKey& b)
{
    if (const auto order = a.kind <=> b.kind; order != 0)
        return order;
    // Newest first: the operands are swapped, so that a missing date or time (-1) sorts last.
    if (const auto order = b.creationDate <=> a.creationDate; order != 0)
        return order;
    if (const auto order = b.creationTime <=> a.creationTime; order != 0)
        return order;
    // std::string compares its characters as unsigned bytes, a shorter common prefix first.
    if (const auto order = a.sopInstanceUid.compare(b.sopInstanceUid); order != 0)
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.itemIndex <=> b.itemIndex;
}
