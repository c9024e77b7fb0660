#include "presentation/states/PresentationStateKey.h"

std::strong_ordering operator<=>(const PresentationStateKey& a, const PresentationStateKey& b)
{
    return a.kind <=> b.kind;
}
