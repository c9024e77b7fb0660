/*
 * Normalises and compares slot identifiers made of four integers, in which -1 marks a missing
 * index or position. The constructor and Normalized bring the fields into a common form, so that
 * slots described differently can compare equal; Equals and Less then look at the same four
 * fields.
 */
#include "workspace/pickers/CHPSequenceID.h"

#include <array>
#include <cstring>

CHPSequenceID::CHPSequenceID(std::int32_t number, std::int32_t index, std::int32_t firstPosition,
                             std::int32_t secondPosition, bool hasPosition, bool dropIndexWhenPositioned)
    : number(number),
      index(index),
      firstPosition(hasPosition ? firstPosition : -1),
      secondPosition(hasPosition ? secondPosition : -1)
{
    if (dropIndexWhenPositioned && HasPosition())
        this->index = -1;
}

void CHPSequenceID::Reset()
{
    number = 0;
    index = -1;
    firstPosition = -1;
    secondPosition = -1;
}

bool CHPSequenceID::IsSet() const
{
    return index >= 0 || number != 0;
}

bool CHPSequenceID::HasPosition() const
{
    return firstPosition >= 0 && secondPosition >= 0;
}

CHPSequenceID CHPSequenceID::Normalized() const
{
    if (HasPosition())
        return *this;
    // A half-set position is dropped. Number 5 with index 2 becomes number 0, index 2; with index
    // -1 the 5 stays.
    return CHPSequenceID(index < 0 ? number : 0, index, -1, -1, false, false);
}

bool CHPSequenceID::Equals(const CHPSequenceID& other) const
{
    return number == other.number && index == other.index && firstPosition == other.firstPosition &&
           secondPosition == other.secondPosition;
}

bool CHPSequenceID::Differs(const CHPSequenceID& other) const
{
    return !Equals(other);
}

bool CHPSequenceID::Less(const CHPSequenceID& other) const
{
    // The fields' bytes as they lie in memory, not their numeric values: sets and maps of slots
    // need only a strict order, and comparing the bytes gives one without a field-by-field chain.
    const std::array<std::int32_t, 4> mine{number, index, firstPosition, secondPosition};
    const std::array<std::int32_t, 4> theirs{other.number, other.index, other.firstPosition, other.secondPosition};
    // On a little-endian machine 256 sorts before 1, as its first byte is 0, and -1 sorts after
    // both. Equal bytes mean equal fields, so the order agrees with Equals.
    return std::memcmp(mine.data(), theirs.data(), sizeof(mine)) < 0;
}
