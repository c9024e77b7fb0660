#include "objectmodel/DimensionIndex.h"

#include "objectmodel/Image.h"

#include <algorithm>
#include <cstddef>

namespace DimensionIndex {

bool Equals(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    return a == b;
}

bool Less(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    return Compare(a, b) < 0;
}

std::int32_t Compare(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // The last entry is the most significant.
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool Matches(const std::vector<std::int32_t>& index, const std::vector<std::int32_t>& pattern)
{
    if (index.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < index.size(); ++i) {
        if (pattern[i] != -1 && pattern[i] != index[i])
            return false;
    }
    return true;
}

std::int32_t Find(const std::vector<std::int32_t>& index, std::int32_t value)
{
    const auto found = std::find(index.begin(), index.end(), value);
    return found == index.end() ? -1 : static_cast<std::int32_t>(found - index.begin());
}

std::int32_t At(const std::vector<std::int32_t>& index, std::int32_t position)
{
    const auto unsignedPosition = static_cast<std::uint32_t>(position);
    return unsignedPosition < index.size() ? index[unsignedPosition] : -1;
}

void Set(std::vector<std::int32_t>& index, std::int32_t position, std::int32_t value)
{
    const auto unsignedPosition = static_cast<std::uint32_t>(position);
    if (unsignedPosition < index.size())
        index[unsignedPosition] = value;
}

namespace {

// The single differing position of two indexes, -1 when there is none or more than one.
std::int32_t SingleDifferenceOf(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b)
{
    if (a.size() != b.size())
        return -1;
    std::int32_t difference = -1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (difference != -1)
            return -1;
        difference = static_cast<std::int32_t>(i);
    }
    return difference;
}

}

std::int32_t SingleDifference(const odm::Image* a, const odm::Image* b)
{
    if (a == nullptr || b == nullptr)
        return -1;
    return SingleDifferenceOf(a->GetDimensionIndexValues(), b->GetDimensionIndexValues());
}

std::vector<std::int32_t> OpenAtDifference(const odm::Image* a, const odm::Image* b)
{
    if (a == nullptr || b == nullptr)
        return {};
    std::vector<std::int32_t> index = a->GetDimensionIndexValues();
    const std::int32_t difference = SingleDifferenceOf(index, b->GetDimensionIndexValues());
    if (difference == -1)
        return {};
    index[static_cast<std::size_t>(difference)] = -1;
    return index;
}

}
