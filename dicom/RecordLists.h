#pragma once
// Assignment of the lists inside listed-study records.
#include <cstddef>
#include <vector>

namespace RecordLists {

// Assigns `source` to `target` element by element: the records already in `target` are
// assigned in place, missing ones appended, surplus ones erased from the end.
template <class T>
void AssignInPlace(std::vector<T>& target, const std::vector<T>& source)
{
    const std::size_t common = target.size() < source.size() ? target.size() : source.size();
    for (std::size_t i = 0; i < common; ++i)
        target[i] = source[i];
    if (target.size() > source.size())
        target.erase(target.begin() + static_cast<std::ptrdiff_t>(source.size()), target.end());
    else
        target.insert(target.end(), source.begin() + static_cast<std::ptrdiff_t>(common), source.end());
}

}
