#pragma once
// How a mammography segment splits its whole set: one set per mammogram, one per tomosynthesis
// stack (by the stack's mammography key), in the order the groups are first met. A whole set of
// a key object selection groups each referenced stack from its series.
#include <memory>
#include <vector>

class CImageSet;

// Runs under the whole set's lock; an empty whole set gives no sets.
std::vector<std::unique_ptr<CImageSet>> BuildMammographySplitSets(CImageSet& wholeSet);
