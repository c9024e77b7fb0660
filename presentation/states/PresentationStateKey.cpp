#include "presentation/states/PresentationStateKey.h"

std::strong_ordering operator<=>(const PresentationStateKey& a, const PresentationStateKey& b)
{
    if (const auto order = a.kind <=> b.kind; std::is_neq(order))
        return order;
    // Newest first: the operands are swapped, so that a missing date or time (-1) sorts last.
    if (const auto order = b.creationDate <=> a.creationDate; std::is_neq(order))
        return order;
    if (const auto order = b.creationTime <=> a.creationTime; std::is_neq(order))
        return order;
    // std::string compares its characters as unsigned bytes, a shorter common prefix first.
    if (const auto order = a.sopInstanceUid.compare(b.sopInstanceUid); order != 0)
        return order < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.itemIndex <=> b.itemIndex;
}
