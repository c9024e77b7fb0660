#pragma once
// The letter name the identify mode gives the segment at a place in the manager's list.
#include <cstddef>
#include <string>

// Bijective base 26 over A-Z: 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA"; any index has a name.
std::wstring SegmentLetterName(std::size_t index);
