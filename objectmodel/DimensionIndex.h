#pragma once
// Operations on dimension indexes: an image's position along each dimension of its series, one
// 32-bit value per dimension. -1 in a position means any value there (the dimension is open);
// an index with one position open is the key of the group of images that differ only there.
#include <cstdint>
#include <vector>

namespace odm {
class Image;
}

namespace DimensionIndex {

// Same length and every entry equal.
bool Equals(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);
// The key order of the dimension tables: the shorter index first; for equal lengths the entries
// are compared from the last one backwards and the first difference decides, smaller first.
bool Less(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);
// -1, 0 or 1 in the order of Less.
std::int32_t Compare(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b);
// Same length, and every entry of `pattern` that is not -1 equals the entry of `index`.
bool Matches(const std::vector<std::int32_t>& index, const std::vector<std::int32_t>& pattern);
// The position of the first entry equal to `value`, else -1.
std::int32_t Find(const std::vector<std::int32_t>& index, std::int32_t value);
// Entry `position`, or -1 when the position (taken as unsigned) is not below the length.
std::int32_t At(const std::vector<std::int32_t>& index, std::int32_t position);
// Sets entry `position` when it (taken as unsigned) is below the length, else nothing.
void Set(std::vector<std::int32_t>& index, std::int32_t position, std::int32_t value);

// The one position in which the two images' indexes differ, -1 when either image is missing,
// the lengths differ, or the indexes differ in no position or in more than one. Takes each
// image's lock in turn to copy its index.
std::int32_t SingleDifference(const odm::Image* a, const odm::Image* b);
// The key of the group that holds both images: a's index with the position of SingleDifference
// opened; empty when there is no such single position.
std::vector<std::int32_t> OpenAtDifference(const odm::Image* a, const odm::Image* b);

// Less as the comparator of ordered containers.
struct KeyLess {
    bool operator()(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) const
    {
        return Less(a, b);
    }
};

}
